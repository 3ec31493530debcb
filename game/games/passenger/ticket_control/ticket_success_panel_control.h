#pragma once
// One row of the indicator: a mark per traveller to check, coloured by the verdict.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace airside::game {

class TicketSuccessPanelControl : public Component {
 public:
  std::vector<Ref<Transform>> images;

  // Colours mark i; an index outside the row is logged and ignored.
  void SetMark(int index, Color color);
  Color MarkColor(int index) const;
};

}  // namespace airside::game
