#pragma once
// A level template made of coloured primitives: each piece takes one colour of the level palette.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "game/core/change_to_level_color.h"

namespace airside::game {

struct LevelPiece {
  PrimitiveType type;
  std::string name;
  vec3 position{0};
  vec3 scale{1};
  Mirel::Runtime::ChangeToLevelColor::ColorElement color = Mirel::Runtime::ChangeToLevelColor::ColorElement::ground;
  vec3 euler{0};
};

// Adds the level component and the pieces to an instantiated root.
void BuildLevelTemplate(GameObject& root, const std::vector<LevelPiece>& pieces);

}  // namespace airside::game
