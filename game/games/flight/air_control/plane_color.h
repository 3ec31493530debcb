#pragma once
// The two liveries of the airfield: each aircraft lands only on the runway painted in its own colour.
namespace airside::game {

enum class PlaneColor { Orange = 0, Blue = 1 };

// The off-screen arrow style of each colour: style 0 is the blue aircraft's, style 1 the orange one's.
inline int IndicatorStyleOf(PlaneColor color) { return color == PlaneColor::Blue ? 0 : 1; }

}  // namespace airside::game
