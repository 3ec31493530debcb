/*
 * Shows landing progress: SetProgressBar hides every slot and then shows the first `count`, at
 * most as many as exist, and UpdateProgressBar animates one fill to full by its zero-based index.
 */
#include "game/games/flight/air_control/air_control_panel.h"

#include "engine/ui/ui_tweens.h"

namespace airside::game {

void AirControlPanel::SetProgressBar(int count) {
  for (const Ref<GameObject>& slot : indicators)
    if (slot) slot->SetActive(false);
  for (int i = 0; i < count && i < int(indicators.size()); ++i)
    if (GameObject* slot = indicators[size_t(i)].Get()) slot->SetActive(true);
}

void AirControlPanel::UpdateProgressBar(int index) {
  if (index < 0 || index >= int(landIndicators.size())) return;
  if (ui::Image* fill = landIndicators[size_t(index)].Get()) ui::UiTweens::FillAmount(fill, 1, 1);
}

}  // namespace airside::game
