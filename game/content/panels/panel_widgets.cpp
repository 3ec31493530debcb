/*
 * Creates the UI objects from which the panel layouts are composed. PanelRoot makes the canvas and
 * its full-screen panel, and Box places a fixed-size child that Icon, Label and Button build on.
 * Shape adds the image behind icons and button bodies, with touches off until a caller enables
 * them.
 */
#include "game/content/panels/panel_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_sprites.h"

namespace airside::game::widgets {

// Both anchors are the same point, so sizeDelta is the real size and does not follow the parent's.
// The position is measured from that point to the pivot.
ui::RectTransform* Box(ui::RectTransform* parent, const std::string& name, const Place& place) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->SetAnchors(place.anchor, place.anchor);
  rt->pivot = place.pivot;
  rt->anchoredPosition = place.position;
  rt->sizeDelta = place.size;
  return rt;
}

ui::RectTransform* Fill(ui::RectTransform* parent, const std::string& name) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->Stretch();
  return rt;
}

// Returns the panel and not the canvas: "SettingsPanel" becomes a child of "SettingsPanelCanvas",
// and components added by the callers land on the child.
ui::RectTransform* PanelRoot(const std::string& name, int sortingOrder) {
  ui::Canvas* canvas = ui::Canvas::Create(name + "Canvas", sortingOrder);
  ui::RectTransform* panel = Fill(canvas->rectTransform(), name);
  panel->gameObject()->AddComponent<ui::CanvasGroup>();
  return panel;
}

ui::Image* Shape(ui::RectTransform* rect, Color color, float radius, float bottomEdge) {
  auto* image = rect->gameObject()->AddComponent<ui::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->bottomEdge = bottomEdge;
  image->raycastTarget = false;
  return image;
}

ui::Image* Icon(ui::RectTransform* parent, const std::string& name, const std::string& sprite, const Place& place,
                Color color) {
  ui::RectTransform* rt = Box(parent, name, place);
  ui::Image* image = Shape(rt, color);
  image->sprite = airside::ui::UiSprites::Load(sprite);
  image->preserveAspect = true;
  return image;
}

ui::Text* Label(ui::RectTransform* parent, const std::string& name, const std::string& text, const Place& place,
                float size, bool bold, Color color, ui::TextAnchor align, bool outline) {
  ui::RectTransform* rt = Box(parent, name, place);
  auto* label = rt->gameObject()->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = bold;
  label->color = color;
  label->alignment = align;
  label->outline = outline;
  label->outlineColor = Color(0.1f, 0.14f, 0.22f, 0.8f);
  label->raycastTarget = false;
  return label;
}

Mirel::UI::CustomActionButton* Button(ui::RectTransform* parent, const std::string& name, const std::string& label,
                                      const Place& place, const ButtonStyle& style, std::function<void()> onPress) {
  ui::RectTransform* rt = Box(parent, name, place);
  float height = place.size.y;
  // A round button gets half its height as radius, which is a circle when the place is square.
  // Others use 35% of the height up to 40 units: a height of 100 gives 35, and 190 would give 66.5
  // but is held at 40.
  ui::Image* body = Shape(rt, style.color, style.round ? height * 0.5f : std::min(40.0f, height * 0.35f),
                          style.round ? 10 : 14);
  if (style.round) body->sprite = 0;
  body->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<ui::Button>();
  button->targetGraphic = body;
  auto* custom = rt->gameObject()->AddComponent<Mirel::UI::CustomActionButton>();
  custom->delayed = style.delayed;
  // An empty function is not added as a listener, so a button may be built without an action.
  if (onPress) custom->action.AddListener(std::move(onPress));

  float iconSize = style.round ? height * 0.56f : height * 0.42f;
  // Round buttons end here, so a label passed for one is ignored.
  if (style.round) {
    if (!style.icon.empty()) Icon(rt, "Icon", style.icon, Center({0, 4}, vec2(iconSize)));
    return custom;
  }
  // Measured with the bold font because Label draws bold by default; a different weight would put
  // the icon and text off centre.
  float textWidth = ui::Font::Default(true).MeasureWidth(label, style.labelSize);
  float gap = style.icon.empty() ? 0 : iconSize + 18;
  // Icon, gap and text are centred as one group. With a height of 190 the icon is 79.8 wide and
  // the gap value 97.8; a text 300 wide then starts the group at -198.9, puts the icon's centre at
  // -159 and the text's at 48.9, and ends at 198.9.
  float start = -(textWidth + gap) * 0.5f;
  if (!style.icon.empty()) Icon(rt, "Icon", style.icon, Center({start + iconSize * 0.5f, 4}, vec2(iconSize)));
  Label(rt, "Label", label, Center({start + gap + textWidth * 0.5f, 4}, {textWidth + 20, height}), style.labelSize);
  return custom;
}

}  // namespace airside::game::widgets
