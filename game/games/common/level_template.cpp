/*
 * Gives the root its level component, then makes each piece a child primitive whose position,
 * rotation and scale are relative to that root.
 */
#include "game/games/common/level_template.h"

#include "engine/render/mesh_renderer.h"
#include "game/core/level.h"

namespace airside::game {

void BuildLevelTemplate(GameObject& root, const std::vector<LevelPiece>& pieces) {
  root.AddComponent<Mirel::Runtime::Level>();
  for (const LevelPiece& piece : pieces) {
    GameObject* go = CreatePrimitive(piece.type, piece.name, root.transform());
    go->transform()->SetLocalPosition(piece.position);
    go->transform()->SetLocalEulerAngles(piece.euler);
    go->transform()->SetLocalScale(piece.scale);
    // The piece stores a palette slot, not a colour, so the same template can be painted with
    // different palettes.
    auto* paint = go->AddComponent<Mirel::Runtime::ChangeToLevelColor>();
    paint->colorElement = piece.color;
    paint->meshRenderers.push_back(go->GetComponent<MeshRenderer>());
  }
}

}  // namespace airside::game
