#pragma once
// Darkens a colour by a percentage of its brightness (HSV value); used for pressed-button shades.
#include "engine/core/math.h"

namespace MR::Mirel {

// Pure black (value below 0.001) comes back unchanged, alpha included; any other colour comes back opaque.
airside::Color DarkColor(airside::Color getColor, int percantage);

}  // namespace MR::Mirel
