#pragma once
// A one-line text view of the interface.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace Mirel::UI {

class DisplayUI : public airside::Component {
 public:
  airside::Ref<airside::ui::Text> text;

  void Set(const std::string& message) {
    if (text) text->text = message;
  }
};

}  // namespace Mirel::UI
