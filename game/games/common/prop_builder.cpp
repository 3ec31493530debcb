/*
 * Small builders from which levels assemble their props. PalettePiece and GlowPiece both start
 * from Piece and then change how the result is coloured or lit; labels, markers and confetti start
 * from an empty object instead. Positions and angles are local to the given parent, so a prop
 * built under one transform moves with it.
 */
#include "game/games/common/prop_builder.h"

#include "engine/render/mesh_renderer.h"

namespace airside::game::props {

GameObject* Piece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                  Color color, vec3 euler) {
  GameObject* go = CreatePrimitive(type, name, parent, color);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  return go;
}

GameObject* PalettePiece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                         PaletteSlot slot, vec3 euler) {
  // White is only a starting colour; the component added below holds the slot and the renderer it
  // is to paint.
  GameObject* go = Piece(type, name, parent, position, scale, Color::White(), euler);
  auto* paint = go->AddComponent<Mirel::Runtime::ChangeToLevelColor>();
  paint->colorElement = slot;
  paint->meshRenderers.push_back(go->GetComponent<MeshRenderer>());
  return go;
}

GameObject* GlowPiece(PrimitiveType type, const std::string& name, Transform* parent, vec3 position, vec3 scale,
                      Color color, vec3 euler) {
  GameObject* go = Piece(type, name, parent, position, scale, color, euler);
  // An unlit material shows its colour without scene shading, which makes the piece look as if it
  // glows.
  go->GetComponent<MeshRenderer>()->material()->lit = false;
  return go;
}

TextMesh* Label(const std::string& name, Transform* parent, const std::string& text, vec3 position, float size,
                Color color, vec3 euler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  auto* label = go->AddComponent<TextMesh>();
  label->SetText(text);
  label->SetSize(size);
  label->color = color;
  return label;
}

Transform* Marker(const std::string& name, Transform* parent, vec3 position) {
  // The object has no mesh or text: only its place in the hierarchy matters, so the transform is
  // what callers get.
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  return go->transform();
}

ParticleSystem* Confetti(const std::string& name, Transform* parent, vec3 position, vec3 euler,
                         const ConfettiBurst& burst) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  auto* fx = go->AddComponent<ParticleSystem>();
  fx->loop = false;
  fx->duration = burst.duration;
  // With a zero rate and no looping, the burst at time 0 is the only emission: a count of 30 gives
  // one puff of 30 particles and nothing after it.
  fx->rateOverTime = 0;
  fx->bursts.push_back({0, burst.count});
  fx->startLifetime = burst.lifetime;
  fx->startSpeed = burst.speed;
  fx->startSize = burst.size;
  fx->startColor = MinMaxColor(Color::FromHex(0xFFD447), Color::FromHex(0x3DA5F5));
  fx->gravityModifier = burst.gravity;
  fx->shapeAngle = burst.coneAngle;
  fx->shapeRadius = burst.coneRadius;
  // In world space, particles already emitted stay where they are when the emitter moves; in local
  // space they travel with it.
  fx->simulationSpace = burst.worldSpace ? ParticleSystem::Space::World : ParticleSystem::Space::Local;
  return fx;
}

}  // namespace airside::game::props
