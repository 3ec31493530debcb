#pragma once
// Where the HUD's fixed pieces stand on the reference canvas (1080 wide, top-anchored rows), so that the
// sub-game panel's labels and the mini-games' own panels fit between them on every screen. Distances are
// from the screen's top edge and its left or right edge, in canvas units.
#include "engine/core/math.h"

namespace airside::game::hud {

constexpr float kReferenceWidth = 1080;
constexpr float kEdge = 48;  // margin of every corner piece
constexpr float kGap = 20;   // breathing room between a label and its neighbours

// Top row: three key slots on the left, the coin counter on the right.
constexpr float kKeySlot = 100, kKeyStep = 112;
constexpr float kKeysRight = kEdge + 2 * kKeyStep + kKeySlot;  // right edge of the third slot
constexpr float kTopRowY = 56;                                 // top edge of the key slots
constexpr vec2 kCoinCounterSize{330, 110};
constexpr float kCoinIconOffset = -118, kCoinIconSize = 112;  // the icon inside the counter, from its centre
// Left edge of the coin icon, from the right edge of the screen.
constexpr float kCoinIconLeft = kEdge + kCoinCounterSize.x / 2 - kCoinIconOffset + kCoinIconSize / 2;

// Second row: the round store button on the left, the settings button on the right.
constexpr float kRoundButton = 150;
constexpr float kSecondRowY = 190;
constexpr float kStoreRight = kEdge + kRoundButton;
constexpr float kSettingsButton = 140;
constexpr float kSettingsLeft = kEdge + kSettingsButton;

// The level label is centred between the key slots and the coin icon; the sub-game's title between the
// two round buttons. Both are centred on the screen, so each is as wide as its nearer neighbour allows.
constexpr float CentredWidth(float leftEdge, float rightEdge) {
  float half = kReferenceWidth / 2;
  float room = half - (leftEdge > rightEdge ? leftEdge : rightEdge) - kGap;
  return 2 * room;
}
constexpr float kLevelLabelWidth = CentredWidth(kKeysRight, kCoinIconLeft);
constexpr float kLevelLabelY = 60, kLevelLabelHeight = 96;
constexpr float kTitleWidth = CentredWidth(kStoreRight, kSettingsLeft);
constexpr float kTitleY = kSecondRowY + 10, kTitleHeight = 130;
// The first free line below the two rows (a mini-game's own indicators start here).
constexpr float kBelowRows = kSecondRowY + kRoundButton + kGap;

}  // namespace airside::game::hud
