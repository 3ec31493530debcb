/*
 * Turns anchors, pivot and offsets into a box around the pivot plus a Transform position.
 * ApplyLayout does this for one element from its parent's box, and RefreshFromRoot repeats it from
 * the topmost ancestor down. The size, corner and screen queries refresh first, since rect_
 * depends on the whole chain above. written_ holds the position last stored, which tells an
 * outside move of the Transform from the layout's own.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"

namespace airside::ui {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
  return Create(std::move(name), parent ? parent->transform() : nullptr);
}

void RectTransform::SetOffsetMin(vec2 v) {
  vec2 change = v - offsetMin();
  sizeDelta -= change;
  // The size shrinks by change, so moving the pivot by the (1 - pivot) share leaves offsetMax
  // where it was.
  anchoredPosition += change * (vec2(1) - pivot);
}

void RectTransform::SetOffsetMax(vec2 v) {
  vec2 change = v - offsetMax();
  sizeDelta += change;
  anchoredPosition += change * pivot;
}

void RectTransform::Stretch(vec2 insetMin, vec2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin(insetMin);
  // Negated because offsetMax points outwards: an inset of 10 is an offset of -10.
  SetOffsetMax(-insetMax);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  AIRSIDE_ASSERT(axis == 0 || axis == 1, "SetSizeWithCurrentAnchors takes axis 0 (width) or 1 (height)");
  // The parent's rect_ is read directly below, so it has to be current first.
  RefreshFromRoot();
  Rect parent = parentRect() ? parentRect()->rect_ : Rect{};
  float span = (anchorMax[axis] - anchorMin[axis]) * (axis == 0 ? parent.width : parent.height);
  sizeDelta[axis] = size - span;
}

RectTransform* RectTransform::parentRect() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (RectTransform* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
  return nullptr;
}

void RectTransform::ApplyLayout(const Rect& parent) {
  Transform* t = transform();
  vec3 local = t->localPosition();
  // Someone moved the Transform since the last pass (a tween, SetParent): the move becomes ours.
  if (vec2(local) != written_) anchoredPosition += vec2(local) - written_;
  vec2 pmin{parent.x, parent.y}, psize{parent.width, parent.height};
  // Parent {-100, -50, 200, 100}, anchors (0, 0) to (1, 1), sizeDelta (-20, -20) and a centred
  // pivot give size 180 x 80 with the pivot at (0, 0).
  vec2 amin = pmin + anchorMin * psize, amax = pmin + anchorMax * psize;
  vec2 size = (amax - amin) + sizeDelta;
  vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  if (pivotPos != vec2(local)) t->SetLocalPosition({pivotPos, local.z});
  // Without this the next pass would take the layout's own move for an outside one and add it to
  // anchoredPosition again.
  written_ = pivotPos;
}

void RectTransform::SetAsRoot(vec2 size) {
  anchorMin = anchorMax = {0, 0};
  pivot = {0.5f, 0.5f};
  sizeDelta = size;
  anchoredPosition = vec2(0);
  rect_ = {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  // Adopts the Transform's position as it is, so placing the canvas is not counted as a move of
  // this element.
  written_ = vec2(transform()->localPosition());
}

void RectTransform::RefreshFromRoot() {
  RectTransform* chain[64];
  int n = 0;
  for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  RectTransform* root = chain[n - 1];
  Canvas* canvas = root->GetComponent<Canvas>();
  if (canvas && canvas->isRootCanvas()) canvas->ApplyScreen();
  else root->ApplyLayout(Rect{});  // not under a canvas: laid out against an empty box
  // Goes from parent to child. The group must run before the child's ApplyLayout, because it
  // writes the anchors, size and position that ApplyLayout reads.
  for (int i = n - 2; i >= 0; --i) {
    RectTransform* parent = chain[i + 1];
    if (LayoutGroup* group = parent->GetComponent<LayoutGroup>(); group && group->enabled() &&
                                                                    parent->gameObject()->activeInHierarchy())
      group->SetLayout(*parent);
    chain[i]->ApplyLayout(parent->rect_);
  }
}

Rect RectTransform::rect() {
  RefreshFromRoot();
  return rect_;
}

void RectTransform::GetWorldCorners(vec3 out[4]) {
  RefreshFromRoot();
  const mat4& m = transform()->localToWorldMatrix();
  const vec2 c[4] = {{rect_.x, rect_.y}, {rect_.x + rect_.width, rect_.y}, {rect_.x + rect_.width, rect_.y + rect_.height},
                     {rect_.x, rect_.y + rect_.height}};
  for (int i = 0; i < 4; ++i) out[i] = vec3(m * vec4(c[i], 0, 1));
}

Rect RectTransform::screenRect() {
  vec3 c[4];
  GetWorldCorners(c);
  vec2 lo{c[0]}, hi{c[0]};
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, vec2(c[i]));
    hi = glm::max(hi, vec2(c[i]));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

vec2 RectTransform::ScreenToLocalPoint(vec2 screenPoint) {
  RefreshFromRoot();
  return vec2(transform()->worldToLocalMatrix() * vec4(screenPoint, 0, 1));
}

bool RectTransform::ContainsScreenPoint(vec2 screenPoint) {
  vec2 p = ScreenToLocalPoint(screenPoint);
  // Tested in local space, so a rotated box is hit by its real shape and not by its screen bounds.
  return rect_.Contains(p);
}

}  // namespace airside::ui
