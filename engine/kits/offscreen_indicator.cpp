/*
 * Keeps an arrow near the screen edge for each tracked target that is out of view. LateUpdate
 * drops entries whose target is gone, then stores each remaining target's placement in its entry,
 * where ArrowOf reads it. An arrow is made the first time its target leaves the view, on a canvas
 * shared by all of them, and is hidden rather than destroyed when the target comes back.
 */
#include "engine/kits/offscreen_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace airside {

EdgeArrow PlaceEdgeArrow(vec3 vp, vec2 screen, float margin) {
  EdgeArrow a;
  bool inFront = vp.z > 0;
  if (inFront && vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1) return a;
  a.offScreen = true;
  vec2 center = screen * 0.5f;
  vec2 p = vec2(vp.x, vp.y) * screen - center;
  if (!inFront) p = -p;  // behind the camera the projection is mirrored
  // A target straight behind the camera gives no direction, so the arrow goes to the bottom edge
  // instead of the screen centre.
  if (glm::length(p) < 1e-4f) p = vec2(0, -1);
  // At least 1, so a margin wider than half the screen cannot turn the rectangle inside out.
  vec2 half = glm::max(center - vec2(margin), vec2(1));
  // The smaller ratio belongs to the edge met first. On a 1000 x 600 screen with margin 60,
  // viewport (1.5, 0.5) gives p = (1000, 0) and half = (440, 240), so s = 0.44 and the arrow lands
  // at (940, 300).
  float s = std::min(half.x / std::max(std::fabs(p.x), 1e-6f), half.y / std::max(std::fabs(p.y), 1e-6f));
  a.position = center + p * s;
  a.angle = glm::degrees(std::atan2(p.y, p.x));
  return a;
}

void OffScreenIndicator::AddIndicator(Transform* target, int styleIndex) {
  // Adding a target again changes nothing, not even its style.
  if (!target || IsTracking(target)) return;
  tracked_.push_back({Ref<Transform>(target), styleIndex, nullptr, {}});
}

void OffScreenIndicator::RemoveIndicator(Transform* target) {
  for (auto it = tracked_.begin(); it != tracked_.end(); ++it)
    if (it->target.Get() == target) {
      if (ui::Image* img = it->arrow.Get()) GameObject::Destroy(img->gameObject());
      tracked_.erase(it);
      return;
    }
}

bool OffScreenIndicator::IsTracking(const Transform* target) const {
  for (auto& t : tracked_)
    if (t.target.Get() == target) return true;
  return false;
}

EdgeArrow OffScreenIndicator::ArrowOf(const Transform* target) const {
  for (auto& t : tracked_)
    if (t.target.Get() == target) return t.last;
  // An untracked target reads the same as one in view.
  return {};
}

ui::Image* OffScreenIndicator::MakeArrow(int style) {
  if (!canvas_) {
    ui::Canvas* c = ui::Canvas::Create(name() + " Indicators", 50);
    c->transform()->SetParent(transform(), false);
    canvas_ = c->gameObject();
  }
  GameObject* go = GameObject::Create("Arrow", canvas_->transform());
  auto* rt = go->AddComponent<ui::RectTransform>();
  // Anchored to the bottom left corner, the origin PlaceEdgeArrow measures from.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->sizeDelta = vec2(arrowSize, arrowSize * 0.6f);
  auto* img = go->AddComponent<ui::Image>();
  // With four styles, 7 becomes 3 and -1 becomes 0. The empty test must come first, as the clamp's
  // upper bound would be -1.
  img->color = styles.empty() ? Color::White() : styles[size_t(std::clamp(style, 0, int(styles.size()) - 1))];
  img->cornerRadius = arrowSize * 0.25f;
  img->raycastTarget = false;
  return img;
}

void OffScreenIndicator::LateUpdate() {
  Camera* cam = Camera::main();
  // Done before the camera check, so arrows of vanished targets go even without a camera; the loop
  // below then uses each target unchecked.
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [](Tracked& t) {
                                  if (t.target) return false;
                                  if (ui::Image* img = t.arrow.Get()) GameObject::Destroy(img->gameObject());
                                  return true;
                                }),
                 tracked_.end());
  if (!cam) return;
  vec2 screen{float(Screen::width()), float(Screen::height())};
  for (auto& t : tracked_) {
    t.last = PlaceEdgeArrow(cam->WorldToViewportPoint(t.target->position()), screen, margin);
    ui::Image* img = t.arrow.Get();
    if (!t.last.offScreen) {
      if (img) img->gameObject()->SetActive(false);
      continue;
    }
    if (!img) {
      img = MakeArrow(t.style);
      t.arrow = img;
    }
    img->gameObject()->SetActive(true);
    auto* rt = img->GetComponent<ui::RectTransform>();
    auto* canvas = canvas_ ? canvas_->GetComponent<ui::Canvas>() : nullptr;
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Placement is in screen pixels, the anchored position in canvas units: 940 pixels at scale 2
    // become 470.
    rt->anchoredPosition = t.last.position / std::max(scale, 1e-4f);
    img->transform()->SetLocalEulerAngles({0, 0, t.last.angle});
  }
}

void OffScreenIndicator::OnDestroy() { tracked_.clear(); }

}  // namespace airside
