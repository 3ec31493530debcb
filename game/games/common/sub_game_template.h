#pragma once
// The common parts of a sub-game template: the sub-game component with its level list and palettes, its own
// virtual camera and its panel (name and level label). Mini-game templates call it first, then add their own.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/core/sub_game.h"

namespace airside::ui {
class CanvasGroup;
class RectTransform;
class Text;
}

namespace airside::game {

struct SubGameTemplateInfo {
  std::string levelsPath;  // resource path of the LevelList
  std::string colorsPath;  // resource path of the Colors
  vec3 cameraPosition{0, 8, -10};
  vec3 cameraEuler{35, 0, 0};
  float fieldOfView = 45;
  bool hasContinue = false;
  std::string displayName;  // the title the player reads
  float startButtonHeight = SubGame::kDefaultStartButtonHeight;  // see SubGame::startButtonHeight
};

// Fills an instantiated root with the base parts for the given sub-game component.
void BuildSubGameParts(GameObject& root, SubGame& subGame, const SubGameTemplateInfo& info);

// The canvas of a sub-game's own panel (progress marks, hints) under the template root: transparent and
// letting touches through until the panel opens. The panel component goes on the returned group's object.
ui::CanvasGroup* BuildOwnPanelCanvas(GameObject& root, const std::string& name);

// A bold, outlined white label filling its parent.
ui::Text* BuildPanelLabel(ui::RectTransform* parent, const std::string& name, const std::string& text, float size);
// The hint shown until the first touch: a rounded dark plate with its text, `y` below the screen's middle.
GameObject* BuildHintPlate(ui::RectTransform* area, const std::string& name, const std::string& text, float y,
                           vec2 size);

template <class T>
T& BuildSubGameTemplate(GameObject& root, const SubGameTemplateInfo& info) {
  T* subGame = root.AddComponent<T>();
  BuildSubGameParts(root, *subGame, info);
  return *subGame;
}

}  // namespace airside::game
