#include "game/games/common/tall_screen.h"

#include <cmath>

#include "engine/core/screen.h"

namespace airside::game {

void FitTallScreen(VirtualCamera& camera, float screenAspect) {
  if (screenAspect <= 0) screenAspect = float(Screen::width()) / float(std::max(1, Screen::height()));
  if (screenAspect >= kReferenceAspect) return;
  const float vertical = glm::radians(camera.lens.fieldOfView);
  const float halfWidth = std::tan(vertical / 2) * kReferenceAspect;  // tangent of half the reference width
  const float widened = 2 * std::atan(halfWidth / screenAspect);
  camera.lens.fieldOfView = glm::degrees(widened);
  // Looking up by half the extra angle keeps the lower edge of the view where it was.
  Transform* t = camera.transform();
  vec3 euler = t->localEulerAngles();
  euler.x -= glm::degrees(widened - vertical) / 2;
  t->SetLocalEulerAngles(euler);
}

}  // namespace airside::game
