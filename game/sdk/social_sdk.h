#pragma once
// The social-network SDK: initialise with two callbacks, then activate the app.
#include <functional>

namespace MirelSdk {

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual bool IsInitialized() const = 0;
  // initCallback when initialised; hideGame(isGameShown) when the SDK covers or uncovers the game.
  virtual void Init(std::function<void()> initCallback, std::function<void(bool)> hideGame) = 0;
  virtual void ActivateApp() = 0;
  // The window gained or lost focus: the SDK reports the game shown or covered through hideGame.
  virtual void OnAppFocus(bool hasFocus) {}
};

}  // namespace MirelSdk
