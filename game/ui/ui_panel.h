#pragma once
// Base of every screen of the interface: a scene object with a canvas group, shown when its object is
// active at alpha 1 and hidden at alpha 0 with its object inactive. Panels are never created at run time;
// the panel manager opens and closes them by type.
#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"

namespace Mirel::UI {

class UIPanel : public airside::Component {
 public:
  airside::Ref<airside::ui::CanvasGroup> canvasGroup;

  void OnEnable() override;
  virtual void Open();
  virtual void Close();

  // Shown: active and fully opaque.
  bool IsOpen() const;

 private:
  airside::ui::CanvasGroup* Group();
};

}  // namespace Mirel::UI
