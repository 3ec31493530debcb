#pragma once
// A hint laid over the play: a dark rounded band across the screen with a bold line of white text. It never
// takes touches, so the scene and the HUD under it stay playable.
#include <string>

#include "engine/ui/rect_transform.h"

namespace airside::game::props {

// anchorY is where on the screen the band hangs (0 bottom, 0.5 middle, 1 top); y moves it from there.
ui::RectTransform* HintBand(ui::RectTransform* area, const std::string& name, const std::string& line, float anchorY,
                            float y, float height, float fontSize);

}  // namespace airside::game::props
