#pragma once
// The loading screen and the game scene's start-up: brings the managers up one after another behind the
// screen, then hides it once the first level is loaded.
#include "engine/core/component.h"
#include "engine/flow/routine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace airside::game {

class Loader : public Component {
 public:
  static constexpr const char* kTweenId = "loading_sequence";

  Ref<ui::CanvasGroup> canvasGroup;
  Ref<ui::Text> displayText;
  // Set when the start-up has finished and the screen is hidden.
  bool finished = false;

  void Start() override;
  void Open();
  void Close();

 private:
  Routine LoadGame();
};

}  // namespace airside::game
