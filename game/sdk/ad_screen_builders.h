#pragma once
// Small builders for the full-screen ad layouts made in code (the local test mediation's screen and our
// own in-house ads): a placed box, a filled shape, a centred label.
#include "engine/core/math.h"

namespace airside::ui {
class Image;
class RectTransform;
class Text;
}  // namespace airside::ui

namespace MirelSdk::adscreen {

// A box anchored at one point of its parent, placed by its pivot.
airside::ui::RectTransform* Box(const char* name, airside::ui::RectTransform* parent, airside::vec2 anchor,
                                airside::vec2 pivot, airside::vec2 pos, airside::vec2 size);
airside::ui::Image* Fill(airside::ui::RectTransform* r, airside::Color color, float radius = 0,
                         bool catchesPointer = false);
// Centred text that lets touches through.
airside::ui::Text* Label(airside::ui::RectTransform* r, float size, bool bold, airside::Color color = airside::Color::White());

}  // namespace MirelSdk::adscreen
