#pragma once
// Framing for screens taller than the reference 9:16: the camera keeps the horizontal view it has on the
// reference screen (so nothing at the sides is lost) and the lower edge of the view where it was (so the
// controls at the foot stay put); the extra height opens up above, on the scene, instead of adding floor.
#include "engine/camera/virtual_camera.h"

namespace airside::game {

constexpr float kReferenceAspect = 1080.0f / 1920.0f;  // width / height

// Widens the camera's vertical field of view for the screen's aspect and raises its pitch by the same
// amount below, so the bottom edge of the view does not move. Does nothing on a screen as wide as the
// reference or wider. The screen's aspect comes from the engine's screen unless given.
void FitTallScreen(VirtualCamera& camera, float screenAspect = 0);

}  // namespace airside::game
