/*
 * Reads one entry of the current level's palette and writes it into the materials of the listed
 * renderers, skipping renderers or materials that are gone.
 */
#include "game/core/change_to_level_color.h"

#include "game/core/sub_game.h"

namespace Mirel::Runtime {

void ChangeToLevelColor::ChangeColor() {
  airside::game::SubGame* subGame = airside::game::SubGame::current();
  if (!subGame) return;
  const Mirel::Data::LevelColor& palette = subGame->runtimeLevel.colors;
  // There is no default case: a value outside the enum keeps the previous chosenColor, and the
  // loop below applies that again.
  switch (colorElement) {
    case ColorElement::background: chosenColor = palette.background; break;
    case ColorElement::player: chosenColor = palette.player; break;
    case ColorElement::ground: chosenColor = palette.ground; break;
    case ColorElement::obstacle: chosenColor = palette.obstacle; break;
    case ColorElement::safe: chosenColor = palette.safe; break;
  }
  for (auto& renderer : meshRenderers) {
    if (!renderer) continue;
    airside::Material* material = renderer->material();
    if (!material) continue;
    if (changeEmission) material->SetColor("_EmissionColor", chosenColor);
    material->color = chosenColor;
  }
}

}  // namespace Mirel::Runtime
