#pragma once
// Small helpers for building props out of primitives: a coloured piece, a piece painted from the level
// palette, a 3D label.
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/render/mesh.h"
#include "engine/render/text_mesh.h"
#include "game/core/change_to_level_color.h"

namespace airside::game::props {

using PaletteSlot = Mirel::Runtime::ChangeToLevelColor::ColorElement;

GameObject* Piece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                  Color color, vec3 euler = vec3(0));
// A piece that takes one colour of the level palette whenever it is enabled.
GameObject* PalettePiece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                         PaletteSlot slot, vec3 euler = vec3(0));
// A flat, unlit piece (screens, glows, overlays).
GameObject* GlowPiece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                      Color color, vec3 euler = vec3(0));
TextMesh* Label(const std::string& name, Transform* parent, const std::string& text, vec3 position, float size,
                Color color, vec3 euler = vec3(0));
// An empty marker (queue node, reading point).
Transform* Marker(const std::string& name, Transform* parent, vec3 position);

// One burst of gold-and-blue confetti, fired by Play() on a win. The defaults are the burst over a gate;
// a burst in front of the eye flies slower and stays local to the camera.
struct ConfettiBurst {
  int count = 80;
  float duration = 1.5f;
  MinMax lifetime{1.2f, 2.0f};
  MinMax speed{3, 6};
  MinMax size{0.06f, 0.12f};
  float gravity = 0.5f;
  float coneAngle = 35;
  float coneRadius = 0.2f;
  bool worldSpace = true;
};
ParticleSystem* Confetti(const std::string& name, Transform* parent, vec3 position, vec3 euler,
                         const ConfettiBurst& burst = {});

}  // namespace airside::game::props
