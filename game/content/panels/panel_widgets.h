#pragma once
// Building blocks of the panels' layouts: boxes, labels, icons and the game's button style (rounded, bright,
// a darker bottom edge, a bold white label with a thin dark outline). Sizes are in reference-canvas units
// (1080 x 1920); positions are anchored so tall screens keep the corners and the centre.
#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/custom_action_button.h"

namespace airside::game::widgets {

namespace palette {
inline const Color kGreen = Color::FromHex(0x3CC85A);
inline const Color kOrange = Color::FromHex(0xFF9A1F);
inline const Color kGreyBlue = Color::FromHex(0x6F87A6);
inline const Color kPurple = Color::FromHex(0x9B6CF0);
inline const Color kInk = Color::FromHex(0x2E3A4B);
inline const Color kDim{0.05f, 0.08f, 0.15f, 0.6f};
// Behind a full-screen offer the game must not compete with it.
inline const Color kOfferDim{0.04f, 0.06f, 0.12f, 0.86f};
inline const Color kCard = Color::FromHex(0xFFFFFF);
}  // namespace palette

// Anchor presets: where on the parent the element's pivot sits.
struct Place {
  vec2 anchor{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 position{0};
  vec2 size{100, 100};
};
inline Place TopLeft(vec2 pos, vec2 size) { return {{0, 1}, {0, 1}, pos, size}; }
inline Place TopRight(vec2 pos, vec2 size) { return {{1, 1}, {1, 1}, pos, size}; }
inline Place Top(vec2 pos, vec2 size) { return {{0.5f, 1}, {0.5f, 1}, pos, size}; }
inline Place Bottom(vec2 pos, vec2 size) { return {{0.5f, 0}, {0.5f, 0}, pos, size}; }
inline Place Center(vec2 pos, vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

ui::RectTransform* Box(ui::RectTransform* parent, const std::string& name, const Place& place);
ui::RectTransform* Fill(ui::RectTransform* parent, const std::string& name);
// A root canvas with a full-screen panel object (canvas group) on it.
ui::RectTransform* PanelRoot(const std::string& name, int sortingOrder);

ui::Image* Shape(ui::RectTransform* rect, Color color, float radius = 0, float bottomEdge = 0);
ui::Image* Icon(ui::RectTransform* parent, const std::string& name, const std::string& sprite, const Place& place,
                Color color = Color::White());
ui::Text* Label(ui::RectTransform* parent, const std::string& name, const std::string& text, const Place& place,
                float size, bool bold = true, Color color = Color::White(),
                ui::TextAnchor align = ui::TextAnchor::MiddleCenter, bool outline = true);

struct ButtonStyle {
  Color color = palette::kGreen;
  float labelSize = 66;
  std::string icon;  // a small picture at the left of the label ("play" for the video actions)
  bool delayed = true;
  bool round = false;  // a circle with only the icon
};
// A CustomActionButton bound to `onPress`.
Mirel::UI::CustomActionButton* Button(ui::RectTransform* parent, const std::string& name, const std::string& label,
                                      const Place& place, const ButtonStyle& style, std::function<void()> onPress);

}  // namespace airside::game::widgets
