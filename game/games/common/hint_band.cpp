/*
 * Builds the band as an image stretched across the area's width, with a text child stretched over
 * it, and returns the band's rectangle so the caller can move or remove both together.
 */
#include "game/games/common/hint_band.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace airside::game::props {

ui::RectTransform* HintBand(ui::RectTransform* area, const std::string& name, const std::string& line, float anchorY,
                            float y, float height, float fontSize) {
  ui::RectTransform* holder = ui::RectTransform::Create(name, area);
  holder->SetAnchors({0, anchorY}, {1, anchorY});
  // The pivot follows the anchor, so with anchorY 1 the band's top edge hangs there, and y = -200
  // puts that edge 200 below the area's top.
  holder->pivot = {0.5f, anchorY};
  holder->anchoredPosition = {0, y};
  // The anchors span the full width, so -120 is an inset: an area 1080 wide gives a band of 960.
  holder->sizeDelta = {-120, height};
  auto* back = holder->gameObject()->AddComponent<ui::Image>();
  back->color = Color(0.1f, 0.14f, 0.22f, 0.6f);
  back->cornerRadius = 60;
  back->raycastTarget = false;
  ui::RectTransform* rt = ui::RectTransform::Create("Text", holder);
  rt->SetAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {-50, -20};
  auto* text = rt->gameObject()->AddComponent<ui::Text>();
  text->text = line;
  text->fontSize = fontSize;
  text->bold = true;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->outline = true;
  text->raycastTarget = false;
  return holder;
}

}  // namespace airside::game::props
