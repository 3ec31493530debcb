/*
 * Shows and hides a panel through its canvas group's object and alpha, or through its own object
 * when it has no group.
 */
#include "game/ui/ui_panel.h"

#include "engine/core/game_object.h"

namespace Mirel::UI {

void UIPanel::OnEnable() { canvasGroup = GetComponent<airside::ui::CanvasGroup>(); }

airside::ui::CanvasGroup* UIPanel::Group() {
  // A panel that starts hidden has never been enabled yet: take its group now.
  if (!canvasGroup) canvasGroup = GetComponent<airside::ui::CanvasGroup>();
  return canvasGroup.Get();
}

void UIPanel::Open() {
  airside::ui::CanvasGroup* group = Group();
  if (group) {
    group->gameObject()->SetActive(true);
    group->alpha = 1;
  } else {
    gameObject()->SetActive(true);
  }
}

void UIPanel::Close() {
  airside::ui::CanvasGroup* group = Group();
  if (group) {
    group->alpha = 0;
    group->gameObject()->SetActive(false);
  } else {
    gameObject()->SetActive(false);
  }
}

bool UIPanel::IsOpen() const {
  if (!gameObject()->activeInHierarchy()) return false;
  // A panel in mid-fade, at alpha 0.5 for example, counts as closed; one without a group is open
  // as soon as it is active.
  return !canvasGroup || canvasGroup->alpha >= 1;
}

}  // namespace Mirel::UI
