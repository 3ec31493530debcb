#include "game/content/loading_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/font.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_sprites.h"
#include "game/content/panels/ui_icons.h"

namespace airside::game {

namespace {

const Color kSky = Color::FromHex(0x8FD3F4);
const Color kHaze = Color::FromHex(0xBFE6F7);
const Color kGrass = Color::FromHex(0x8CCB7A);
const Color kRunway = Color::FromHex(0x4A5263);
const Color kMarking = Color::FromHex(0xF4F1EA);
const Color kLight = Color::FromHex(0xFFD15C);
constexpr float kLabelSize = 72;

// A band across the screen between two heights (fractions of the screen from the bottom).
ui::Image* Band(ui::RectTransform* parent, const char* name, float from, float to, Color color) {
  ui::RectTransform* r = ui::RectTransform::Create(name, parent);
  r->SetAnchors({0, from}, {1, to});
  r->sizeDelta = {0, 0};
  auto* image = r->gameObject()->AddComponent<ui::Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// An element whose pivot sits at a point given as fractions of the screen.
ui::Image* Piece(ui::RectTransform* parent, const char* name, vec2 at, vec2 pivot, vec2 size, Color color,
                 const char* sprite = nullptr) {
  ui::RectTransform* r = ui::RectTransform::Create(name, parent);
  r->SetAnchors(at, at);
  r->pivot = pivot;
  r->sizeDelta = size;
  auto* image = r->gameObject()->AddComponent<ui::Image>();
  image->color = color;
  image->raycastTarget = false;
  if (sprite) {
    image->sprite = ui::UiSprites::Load(sprite);
    image->preserveAspect = true;
  }
  return image;
}

ui::Text* Words(ui::RectTransform* parent, const char* name, const std::string& text, vec2 at, vec2 size,
                float fontSize, ui::TextAnchor align) {
  ui::RectTransform* r = ui::RectTransform::Create(name, parent);
  r->SetAnchors(at, at);
  r->sizeDelta = size;
  auto* t = r->gameObject()->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bold = true;
  t->color = Color::White();
  t->outline = true;
  t->outlineColor = Color(0.12f, 0.22f, 0.36f, 0.6f);
  t->outlineWidth = 4;
  t->alignment = align;
  t->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
  t->raycastTarget = false;
  return t;
}

}  // namespace

LoadingScreen BuildLoadingScreen(ui::RectTransform* canvas) {
  RegisterUiIcons();
  LoadingScreen screen;
  ui::RectTransform* root = ui::RectTransform::Create("LoadingScreen", canvas);
  root->Stretch();
  root->gameObject()->AddComponent<ui::Image>()->color = kSky;
  screen.root = root;

  // The airfield: haze over the horizon, grass, and a runway with its centre line and edge lights.
  Band(root, "Haze", 0.26f, 0.4f, kHaze);
  Band(root, "Grass", 0, 0.26f, kGrass);
  Band(root, "Runway", 0.08f, 0.18f, kRunway);
  for (int i = 0; i < 6; ++i)
    Piece(root, "CentreLine", {0.08f + 0.17f * float(i), 0.13f}, {0, 0.5f}, {110, 16}, kMarking);
  for (int i = 0; i < 9; ++i) Piece(root, "EdgeLight", {0.06f + 0.11f * float(i), 0.18f}, {0.5f, 0.5f}, {22, 22}, kLight, "disc");
  Piece(root, "Tower", {0.84f, 0.255f}, {0.5f, 0}, {300, 300}, Color::White(), "tower");
  Piece(root, "Plane", {0.44f, 0.7f}, {0.5f, 0.5f}, {620, 620}, Color::White(), "plane");

  ui::Text* title = Words(root, "Title", "Airside", {0.5f, 0.53f}, {1000, 220}, 170, ui::TextAnchor::MiddleCenter);
  title->outlineWidth = 6;
  // The label box is as wide as the longest step ("Loading...") and centred; the text starts at its left
  // edge, so the dots grow to the right and "Loading" never moves.
  float width = ui::Font::Default(true).MeasureWidth("Loading...", kLabelSize) + 12;
  screen.label = Words(root, "LoadingText", "Loading", {0.5f, 0.44f}, {width, 110}, kLabelSize,
                       ui::TextAnchor::MiddleLeft);
  return screen;
}

}  // namespace airside::game
