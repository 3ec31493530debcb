/*
 * Registers, for each of three sub-games, a root template with data paths and camera settings, and
 * two levels described as lists of coloured primitive pieces. The small helpers turn such a list
 * into a registered builder and supply the ground and the characters. Heights are worked out so
 * that pieces rest on each other, with the ground's top at y = 0.
 */
#include "game/games/placeholder/placeholder_templates.h"

#include "engine/content/templates.h"
#include "game/games/common/level_template.h"
#include "game/games/common/sub_game_template.h"
#include "game/games/placeholder/placeholder_games.h"

namespace airside::game {

namespace {

using Element = Mirel::Runtime::ChangeToLevelColor::ColorElement;
using P = PrimitiveType;

// The list is taken by value and moved into the builder, which outlives this call. The builder
// cannot change its copy, so each level made from the template gets the same pieces.
void RegisterLevel(const std::string& name, std::vector<LevelPiece> pieces) {
  Templates::Register(name, [pieces = std::move(pieces)](GameObject& root) { BuildLevelTemplate(root, pieces); });
}

// Half a unit thick and centred at -0.25, so its upper face is at y = 0 and other pieces can count
// their height from there.
LevelPiece Ground(float width, float depth) {
  return {P::Cube, "Ground", {0, -0.25f, 0}, {width, 0.5f, depth}, Element::ground};
}
// Takes the point under the feet, not the centre: the capsule is two units tall at scale 1, so its
// centre is raised by one. The default colour suits the player's figure; opponents pass another.
LevelPiece Character(const char* name, vec3 at, Element color = Element::player) {
  return {P::Capsule, name, at + vec3(0, 1, 0), {0.8f, 1, 0.8f}, color};
}

}  // namespace

void RegisterBalanceGameTemplates() {
  // The braces fill the template info by position: levels path, colours path, camera position,
  // camera angles, field of view. Both paths are text, so swapping them would still compile.
  Templates::Register("BalanceGame", [](GameObject& root) {
    BuildSubGameTemplate<BalanceGame>(root, {"_data/balance_game_levels", "_data/balance_game_colors",
                                             {0, 6, -9}, {30, 0, 0}, 45});
  });
  // The pivot is one unit tall and carries the beam, whose top is at 1.1 + 0.1 = 1.2. That is the
  // height passed for the walker, who therefore stands on the beam.
  RegisterLevel("BalanceLevel_Beam", {Ground(8, 8),
                                      {P::Cylinder, "Pivot", {0, 0.5f, 0}, {0.6f, 0.5f, 0.6f}, Element::safe},
                                      {P::Cube, "Beam", {0, 1.1f, 0}, {5, 0.2f, 0.6f}, Element::obstacle},
                                      Character("Walker", {0, 1.2f, 0})});
  // The weight has radius 0.3 and its centre at 1.5, so it rests on the beam's top at 1.2, near
  // the end at x = 3. The walker starts on the other side of the pivot.
  RegisterLevel("BalanceLevel_Narrow", {Ground(8, 8),
                                        {P::Cylinder, "Pivot", {0, 0.5f, 0}, {0.4f, 0.5f, 0.4f}, Element::safe},
                                        {P::Cube, "Beam", {0, 1.1f, 0}, {6, 0.2f, 0.35f}, Element::obstacle},
                                        {P::Sphere, "Weight", {2.6f, 1.5f, 0}, {0.6f, 0.6f, 0.6f}, Element::obstacle},
                                        Character("Walker", {-1, 1.2f, 0})});
}

void RegisterChopGameTemplates() {
  Templates::Register("ChopGame", [](GameObject& root) {
    BuildSubGameTemplate<ChopGame>(root, {"_data/chop_game_levels", "_data/chop_game_colors",
                                          {0, 5, -8}, {25, 0, 0}, 50});
  });
  // The trunk ends at y = 3 and the crown begins at 2.6, an overlap that leaves no gap between
  // them. The tree stands beyond the chopper as seen from the camera at z = -8.
  RegisterLevel("ChopLevel_Tree", {Ground(10, 10),
                                   {P::Cylinder, "Trunk", {0, 1.5f, 2}, {0.8f, 1.5f, 0.8f}, Element::obstacle},
                                   {P::Sphere, "Crown", {0, 3.8f, 2}, {2.4f, 2.4f, 2.4f}, Element::safe},
                                   Character("Chopper", {0, 0, 0})});
  // The right tree is taller and further back; its crown is raised with the trunk, from 3.7 to
  // 4.2, to keep the two joined.
  RegisterLevel("ChopLevel_TwoTrees", {Ground(10, 10),
                                       {P::Cylinder, "TrunkLeft", {-1.5f, 1.5f, 2}, {0.7f, 1.5f, 0.7f}, Element::obstacle},
                                       {P::Cylinder, "TrunkRight", {1.5f, 1.8f, 2.5f}, {0.7f, 1.8f, 0.7f}, Element::obstacle},
                                       {P::Sphere, "CrownLeft", {-1.5f, 3.7f, 2}, {2, 2, 2}, Element::safe},
                                       {P::Sphere, "CrownRight", {1.5f, 4.2f, 2.5f}, {2, 2, 2}, Element::safe},
                                       Character("Chopper", {0, 0, 0})});
}

void RegisterFightGameTemplates() {
  Templates::Register("FightGame", [](GameObject& root) {
    BuildSubGameTemplate<FightGame>(root, {"_data/fight_game_levels", "_data/fight_game_colors",
                                           {0, 7, -10}, {32, 0, 0}, 45});
  });
  // The ring replaces the ground slab. Its centre at -0.25 and half height of 0.25 again put the
  // surface at y = 0, where both fighters stand.
  RegisterLevel("FightLevel_Ring", {{P::Cylinder, "Ring", {0, -0.25f, 0}, {7, 0.25f, 7}, Element::ground},
                                    Character("Player", {-1.5f, 0, 0}),
                                    Character("Rival", {1.5f, 0, 0}, Element::obstacle)});
  // Ropes run only along the front and back, at z = 3 and -3; the sides stay open.
  RegisterLevel("FightLevel_Arena", {Ground(12, 12),
                                     {P::Cube, "RopeBack", {0, 0.6f, 3}, {8, 0.15f, 0.15f}, Element::safe},
                                     {P::Cube, "RopeFront", {0, 0.6f, -3}, {8, 0.15f, 0.15f}, Element::safe},
                                     Character("Player", {-2, 0, 0}),
                                     Character("Rival", {2, 0, 0}, Element::obstacle)});
}

void RegisterPlaceholderTemplates() {
  RegisterBalanceGameTemplates();
  RegisterChopGameTemplates();
  RegisterFightGameTemplates();
}

}  // namespace airside::game
