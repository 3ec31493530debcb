#pragma once
// The branded loading screen: sky over an airfield with its tower, a climbing airliner, the game's title
// and a centred "Loading" whose dots grow without moving it. The start-up scene and the game scene's
// start-up both build it, so a player sees one screen from the first frame until the HUD is ready.
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace airside::game {

struct LoadingScreen {
  ui::RectTransform* root = nullptr;  // full screen; the label is its direct child
  ui::Text* label = nullptr;          // "Loading", "Loading.", ... set by whoever animates it
};

LoadingScreen BuildLoadingScreen(ui::RectTransform* canvas);

}  // namespace airside::game
