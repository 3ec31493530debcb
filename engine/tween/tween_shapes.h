#pragma once
// The motion of shakes and punches, and the text of a typing tween at a given progress.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace airside {

class RandomSource;

namespace tween_shapes {

// Waypoints of a shake: about vibrato per second, each swinging back past the centre with up to
// `randomness` degrees of deviation, shrinking to nothing when fadeOut is set; the last one is the centre.
// Axes with zero strength stay still.
void BuildShakePoints(std::vector<vec3>& out, float duration, vec3 strength, int vibrato, float randomness,
                      bool fadeOut, RandomSource& random);
// Offset at progress p (0..1): the centre at 0, through the points, the centre again at 1.
vec3 ShakeOffset(const std::vector<vec3>& points, float p);

// A punch towards `punch` that springs back and forth `vibrato` times and settles; elasticity 0..1 scales
// the swings past the centre. Zero at p = 0 and p = 1.
vec3 PunchOffset(vec3 punch, int vibrato, float elasticity, float p);

// The text typed from `from` towards `to` at progress p: the common beginning stays, the new characters
// appear one by one over the old ones, each half-way through its share of the time (counted in UTF-8
// characters, never splitting one); at p >= 1 it is exactly `to`.
// Writes into `out`, reusing its storage.
void TypeText(const std::string& from, const std::string& to, float p, std::string& out);

}  // namespace tween_shapes
}  // namespace airside
