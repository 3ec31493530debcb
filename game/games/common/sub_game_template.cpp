/*
 * Assembles camera and interface objects in code under a sub-game's root. BuildSubGameParts copies
 * the settings into the SubGame component, then hangs a virtual camera and an inactive panel
 * canvas under the root and stores both in the component. Label makes the two top rows of that
 * panel, while BuildPanelLabel, BuildHintPlate and BuildOwnPanelCanvas are pieces for a game's own
 * panel; the hint plate gets its text from BuildPanelLabel. Texts and plate are left out of
 * raycasts, so touches pass through them.
 */
#include "game/games/common/sub_game_template.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/display_ui.h"
#include "game/ui/hold_until_camera_settles.h"
#include "game/ui/hud_frame.h"
#include "game/ui/sub_game_panel.h"

namespace airside::game {

namespace {

// A centred label of the top rows that shrinks until it fits between the HUD's corner pieces. It sits
// straight on the scene, which is often a pale wall or sky in full light, so its white letters carry a dark
// ink outline thick enough to read on white.
Mirel::UI::DisplayUI* Label(ui::RectTransform* parent, const char* name, float top, vec2 size, float fontSize) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->pivot = {0.5f, 1};
  // Anchor and pivot both sit at the top middle, so `top` is the gap from the parent's upper edge
  // to the label's; y grows upwards, hence the minus sign.
  rt->anchoredPosition = {0, -top};
  rt->sizeDelta = size;
  auto* text = rt->gameObject()->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->bold = true;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = Color::White();
  text->outline = true;
  text->outlineColor = Color(0.1f, 0.14f, 0.22f, 0.9f);
  // Scales with the font so that both rows keep the same proportions: size 80 gives a width of 5,
  // size 60 gives 3.75.
  text->outlineWidth = fontSize / 16;
  text->shrinkToFit = true;
  text->raycastTarget = false;
  auto* display = rt->gameObject()->AddComponent<Mirel::UI::DisplayUI>();
  display->text = text;
  return display;
}

}  // namespace

ui::Text* BuildPanelLabel(ui::RectTransform* parent, const std::string& name, const std::string& text, float size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  // With the anchors on opposite corners sizeDelta is relative to the parent's size, so zero makes
  // the label exactly as large as the parent and it follows later resizing.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->sizeDelta = {0, 0};
  auto* label = rt->gameObject()->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->bold = true;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->color = Color::White();
  label->outline = true;
  label->raycastTarget = false;
  return label;
}

GameObject* BuildHintPlate(ui::RectTransform* area, const std::string& name, const std::string& text, float y,
                           vec2 size) {
  ui::RectTransform* hint = ui::RectTransform::Create(name, area);
  hint->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // `y` is used as it comes, and positive is up, so a caller passes a negative value to place the
  // plate below the middle of `area`.
  hint->anchoredPosition = {0, y};
  hint->sizeDelta = size;
  auto* plate = hint->gameObject()->AddComponent<ui::Image>();
  plate->color = Color(0.1f, 0.15f, 0.25f, 0.6f);
  plate->cornerRadius = 40;
  plate->raycastTarget = false;
  BuildPanelLabel(hint, "Text", text, 52);
  return hint->gameObject();
}

ui::CanvasGroup* BuildOwnPanelCanvas(GameObject& root, const std::string& name) {
  ui::Canvas* canvas = ui::Canvas::Create(name, 5);
  canvas->transform()->SetParent(root.transform(), false);
  auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
  group->alpha = 0;
  // Zero alpha only makes the group invisible; it could still catch touches without this.
  group->blocksRaycasts = false;
  return group;
}

void BuildSubGameParts(GameObject& root, SubGame& subGame, const SubGameTemplateInfo& info) {
  subGame.levels = Resources::Load<Mirel::Data::LevelList>(info.levelsPath);
  subGame.colors = Resources::Load<Mirel::Data::Colors>(info.colorsPath);
  subGame.hasContinue = info.hasContinue;
  subGame.displayName = info.displayName;
  subGame.startButtonHeight = info.startButtonHeight;

  // Cuts the name at the first parenthesis, so a root called "Game(Clone)" gets "CM_Game". Without
  // a parenthesis find returns npos and substr keeps the whole name.
  GameObject* cameraObject = GameObject::Create("CM_" + root.name.substr(0, root.name.find('(')), root.transform());
  cameraObject->transform()->SetLocalPosition(info.cameraPosition);
  cameraObject->transform()->SetLocalEulerAngles(info.cameraEuler);
  auto* camera = cameraObject->AddComponent<VirtualCamera>();
  camera->lens.fieldOfView = info.fieldOfView;
  subGame.subGameCamera = camera;

  ui::Canvas* canvas = ui::Canvas::Create("SubGamePanel", 5);
  canvas->transform()->SetParent(root.transform(), false);
  canvas->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = 0;
  auto* panel = canvas->gameObject()->AddComponent<Mirel::UI::SubGamePanel>();
  // The labels wait with the HUD for the camera to arrive at the new level's view.
  ui::RectTransform* area = ui::RectTransform::Create("Labels", canvas->rectTransform());
  area->Stretch();
  area->gameObject()->AddComponent<HoldUntilCameraSettles>();
  panel->subGameInfoDisplay = Label(area, "SubGameInfo", hud::kTitleY, {hud::kTitleWidth, hud::kTitleHeight}, 80);
  panel->levelDisplay =
      Label(area, "LevelDisplay", hud::kLevelLabelY, {hud::kLevelLabelWidth, hud::kLevelLabelHeight}, 60);
  canvas->gameObject()->SetActive(false);
  subGame.subGamePanel = panel;
}

}  // namespace airside::game
