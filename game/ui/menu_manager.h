#pragma once
// Holds every panel of the scene in a fixed order and opens, closes and switches them by type.
#include <vector>

#include "game/core/singleton.h"
#include "game/ui/ui_panel.h"

namespace airside::game {

class MenuManager : public Singleton<MenuManager> {
 public:
  std::vector<Ref<Mirel::UI::UIPanel>> panels;

  // The data argument is accepted for callers that pass one and is not used.
  template <class T> T* GetPanel(const void* data = nullptr) const {
    for (const auto& p : panels)
      if (T* t = ComponentAs<T>(p.Get())) return t;
    return nullptr;
  }
  // Lays the panel over the open ones.
  template <class T> T* OpenPanel(const void* data = nullptr) {
    T* panel = GetPanel<T>();
    if (panel) panel->Open();
    return panel;
  }
  template <class T> T* ClosePanel(const void* data = nullptr) {
    T* panel = GetPanel<T>();
    if (panel) panel->Close();
    return panel;
  }
  // Closes every panel, then opens this one: exactly one panel of the list stays open.
  template <class T> T* SwitchPanel(const void* data = nullptr) {
    CloseAllPanels();
    return OpenPanel<T>();
  }
  void Awake() override;
  void CloseAllPanels();
  virtual void Init() { SetStatus(Status::ready); }
};

}  // namespace airside::game
