/*
 * Creates the pieces of ad screens in code: Box makes and places a rectangle, then Fill or Label
 * adds an image or a text to that rectangle's object.
 */
#include "game/sdk/ad_screen_builders.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace MirelSdk::adscreen {

using airside::ui::RectTransform;

RectTransform* Box(const char* name, RectTransform* parent, airside::vec2 anchor, airside::vec2 pivot,
                   airside::vec2 pos, airside::vec2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  // Both anchors are the same point, so the box keeps its given size instead of stretching with
  // the parent.
  r->SetAnchors(anchor, anchor);
  r->pivot = pivot;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

airside::ui::Image* Fill(RectTransform* r, airside::Color color, float radius, bool catchesPointer) {
  auto* img = r->gameObject()->AddComponent<airside::ui::Image>();
  img->color = color;
  img->cornerRadius = radius;
  // Off unless asked for, so a decorative shape doesn't take touches meant for something else.
  img->raycastTarget = catchesPointer;
  return img;
}

airside::ui::Text* Label(RectTransform* r, float size, bool bold, airside::Color color) {
  auto* t = r->gameObject()->AddComponent<airside::ui::Text>();
  t->fontSize = size;
  t->bold = bold;
  t->color = color;
  t->alignment = airside::ui::TextAnchor::MiddleCenter;
  // A caption on a button must not catch the touch itself.
  t->raycastTarget = false;
  return t;
}

}  // namespace MirelSdk::adscreen
