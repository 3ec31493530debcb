/*
 * Builds the money counter of the HUD: a coin pill in the top right corner, labels for money
 * changes below it, and a coin burst that flies towards the pill. The coin template is registered
 * first, because the burst refers to it by name. The widgets are then created under one panel
 * root, and those that change at run time are handed to the MoneyHolderPanel through its fields.
 */
#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "game/content/panels/level_panels.h"
#include "game/content/panels/panel_widgets.h"
#include "game/ui/hud_frame.h"
#include "game/ui/money_holder_panel.h"
#include "game/ui/replay_effect.h"
#include "engine/ui/ui_sprites.h"

namespace airside::game {

using namespace widgets;

namespace {

constexpr const char* kCoinIconTemplate = "CoinIcon";

void RegisterCoinIcon() {
  Templates::Register(kCoinIconTemplate, [](GameObject& root) {
    auto* rt = root.AddComponent<ui::RectTransform>();
    rt->sizeDelta = {86, 86};
    auto* image = root.AddComponent<ui::Image>();
    image->sprite = airside::ui::UiSprites::Load("coin");
    image->raycastTarget = false;
  });
}

}  // namespace

MoneyHolderPanel* BuildMoneyHolderPanel() {
  RegisterCoinIcon();
  ui::RectTransform* root = PanelRoot("MoneyHolderPanel", 40);
  auto* panel = root->gameObject()->AddComponent<MoneyHolderPanel>();

  // The pivot is the pill's own top right corner, so the negative offsets inset it by kEdge to the
  // left and downwards.
  ui::RectTransform* pill = Box(root, "Counter", TopRight({-hud::kEdge, -hud::kEdge}, hud::kCoinCounterSize));
  ui::Image* flash = Icon(pill, "Flash", "disc", Center({-130, 0}, {190, 190}), Color::FromHex(0xFFF2B0));
  auto* flashEffect = flash->gameObject()->AddComponent<ReplayEffect>();
  flashEffect->scaleFrom = 0.6f;
  flashEffect->scaleTo = 1.2f;
  flashEffect->duration = 0.3f;
  flashEffect->ease = Ease::OutQuad;
  flashEffect->fadeOut = true;
  // The flash starts hidden and the panel keeps its object in `background`.
  flash->gameObject()->SetActive(false);
  panel->background = flash->gameObject();

  ui::RectTransform* body = Box(pill, "Body", Center({0, 0}, hud::kCoinCounterSize));
  Shape(body, Color(0.1f, 0.14f, 0.22f, 0.55f), 55);
  Icon(pill, "CoinIcon", "coin", Center({hud::kCoinIconOffset, 0}, vec2(hud::kCoinIconSize)));
  panel->currentMoneyText =
      Label(pill, "CurrentMoney", "0", Center({46, 2}, {196, 100}), 64, true, Color::White(), ui::TextAnchor::MiddleCenter);
  panel->currentMoneyText->shrinkToFit = true;  // a long run's savings stay inside the pill
  // The collected, added and removed labels share one rectangle, with its right edge 70 units from
  // the screen's edge and its top 165 below it. Two texts shown together would overlap, so the
  // added and removed labels start inactive while this one starts active but empty.
  panel->collectedText = Label(root, "Collected", "", TopRight({-70, -165}, {260, 60}), 46, true,
                               Color::FromHex(0xFFE58A), ui::TextAnchor::MiddleRight);
  panel->addedMoneyText = Label(root, "Added", "", TopRight({-70, -165}, {260, 60}), 46, true,
                                Color::FromHex(0xFFE58A), ui::TextAnchor::MiddleRight);
  panel->addedMoneyText->gameObject()->SetActive(false);
  panel->removedMoneyText = Label(root, "Removed", "", TopRight({-70, -165}, {260, 60}), 46, true,
                                  Color::FromHex(0xFF6B6B), ui::TextAnchor::MiddleRight);
  auto* removedEffect = panel->removedMoneyText->gameObject()->AddComponent<ReplayEffect>();
  removedEffect->scaleFrom = 1.3f;
  removedEffect->duration = 1.0f;
  removedEffect->ease = Ease::OutQuad;
  removedEffect->fadeOut = true;
  panel->removedMoneyText->gameObject()->SetActive(false);

  // Coins burst from the middle of the screen, where the level-end panel shows the award, and fly here.
  ui::RectTransform* holder = Fill(root, "FlyingCoins");
  // An invisible 10 x 10 anchor, 260 units above the centre of the screen, carries the burst
  // component.
  ui::RectTransform* source = Box(root, "CoinSource", Center({0, 260}, {10, 10}));
  auto* burst = source->gameObject()->AddComponent<Generate2dCollectableItem>();
  burst->item = kCoinIconTemplate;
  burst->moveToUi = true;
  burst->maxDistance = 230;
  burst->interval = 0.04f;
  burst->moveDuration = 0.6f;
  burst->collectDuration = 0.7f;
  burst->xEndPosition = 0.69f;
  burst->yEndPosition = 0.95f;
  burst->newMoneyHolder = holder;
  // PanelRoot puts the panel on a canvas of its own, which this search through the parents finds.
  burst->canvas = root->gameObject()->GetComponentInParent<ui::Canvas>();
  panel->moneyCollect = burst;
  return panel;
}

}  // namespace airside::game
