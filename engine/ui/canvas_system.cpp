/*
 * Walks each active root canvas from the top down, handing every node its parent's box, matrices,
 * alpha and raycast blocking. Each graphic met on the way is drawn if asked for and recorded in
 * targets_ with its screen corners. Raycast then reads targets_ backwards, so the last one drawn
 * wins. The pass runs without drawing for hit tests and with drawing late in the frame, and each
 * run rebuilds targets_ from nothing.
 */
#include "engine/ui/canvas_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace airside::ui {

namespace {

mat4 LocalMatrix(const Transform* t) {
  mat4 m = glm::translate(mat4(1), t->localPosition());
  m *= glm::mat4_cast(t->localRotation());
  return glm::scale(m, t->localScale());
}

// For the square (0,0) to (10,10), the point (5,5) gives four positive products; (15,5) gives 50
// on the first edge and -50 on the second, so it is outside. A point on an edge counts as inside,
// while a quad collapsed to a line or point contains nothing.
bool InsideQuad(const vec2 c[4], vec2 p) {
  // Convex quad in either winding: the point is on the same side of all four edges.
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    vec2 a = c[i], b = c[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross == 0) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return sign != 0;
}

}  // namespace

void CanvasSystem::Register(Canvas* canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.Get() == canvas) return;
  canvases_.push_back(canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

void CanvasSystem::SortCanvases() {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  // The raw pointers are refilled from the live references at the start of each pass. Canvases of
  // equal sortingOrder keep the order in which they registered.
  sorted_.clear();
  for (const Ref<Canvas>& c : canvases_) sorted_.push_back(c.Get());
  // Insertion sort: stable, and unlike stable_sort it needs no buffer (there are only a few canvases).
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j]->sortingOrder < sorted_[j - 1]->sortingOrder; --j)
      std::swap(sorted_[j], sorted_[j - 1]);
}

// The draw list is for the back end: a headless run that builds no frames lays out and hit-tests only.
void CanvasSystem::OnLateFrame() { Update(RenderSystem::Current().buildsFrames()); }

const UiDrawList& CanvasSystem::drawList() const { return Engine::Current().System<UiDrawQueue>().list; }

void CanvasSystem::Update(bool draw) {
  SortCanvases();
  targets_.clear();
  // Without draw the list keeps what the last drawing pass put there.
  if (draw) {
    UiDrawList& list = Engine::Current().System<UiDrawQueue>().list;
    list.Clear();
    mesh_.Begin(&list);
  }
  for (Canvas* canvas : sorted_) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    canvas->ApplyScreen();
    Walk(canvas->transform(), Rect{}, Node{}, draw, true);
  }
}

void CanvasSystem::Walk(Transform* t, const Rect& parentBox, const Node& parent, bool draw, bool root) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->destroyPending()) return;

  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  LayoutGroup* layout = nullptr;
  // graphics_ is scratch space shared by the whole walk. This node's entries start here and are
  // cut off again before its children are visited.
  const size_t firstGraphic = graphics_.size();
  go->ForEachComponent([&](Component* c) {
    if (c == t || !c->enabled()) return;  // every node has a Transform: skip the casts
    if (auto* r = ComponentAs<RectTransform>(c)) rt = r;
    else if (auto* g = ComponentAs<Graphic>(c)) graphics_.push_back(g);
    else if (auto* cg = ComponentAs<CanvasGroup>(c)) group = cg;
    else if (auto* lg = ComponentAs<LayoutGroup>(c)) layout = lg;
  });

  // The root is skipped because ApplyScreen has already placed it.
  if (rt && !root) rt->ApplyLayout(parentBox);
  vec3 lp = t->localPosition();
  // A node without a RectTransform passes on its parent's box, shifted into its own space: a box
  // starting at x = -540 starts at -580 for a node at local x = 40.
  Rect box = rt ? rt->cachedRect() : Rect{parentBox.x - lp.x, parentBox.y - lp.y, parentBox.width, parentBox.height};

  Node n;
  mat4 local = root ? t->localToWorldMatrix() : LocalMatrix(t);
  n.hit = parent.hit * local;
  n.drawn = parent.drawn * local;
  // The look's scale works about the box centre and goes into the drawn matrix only, so a shrunken
  // button keeps its full hit area. At 0.95 the left edge of a box from 0 to 100 is drawn at 2.5.
  // Children inherit it through n.drawn.
  if (rt && rt->visualScale != 1) {
    vec3 c{box.center(), 0};
    n.drawn = glm::translate(n.drawn, c);
    n.drawn = glm::scale(n.drawn, vec3(rt->visualScale, rt->visualScale, 1));
    n.drawn = glm::translate(n.drawn, -c);
  }
  n.alpha = parent.alpha;
  n.blocks = parent.blocks;
  if (group) {
    n.alpha = (group->ignoreParentGroups ? 1.0f : parent.alpha) * group->alpha;
    n.blocks = (group->ignoreParentGroups || parent.blocks) && group->blocksRaycasts;
  }
  // Nothing below an invisible group is drawn or can be hit.
  if (n.alpha <= 0) {
    // The walk ends here, so a group further down cannot become visible again through
    // ignoreParentGroups.
    graphics_.resize(firstGraphic);
    return;
  }
  // The children must be arranged before the recursion below applies their own layout against this
  // box.
  if (layout && rt) layout->SetLayout(*rt);

  for (size_t i = firstGraphic; i < graphics_.size(); ++i) {
    Graphic* g = graphics_[i];
    if (draw) {
      mesh_.SetMatrix(n.drawn);
      g->Populate(mesh_, box, n.alpha);
    }
    if (g->raycastTarget && n.blocks) {
      Target target{g, {}};
      const vec2 corners[4] = {{box.x, box.y}, {box.x + box.width, box.y}, {box.x + box.width, box.y + box.height},
                               {box.x, box.y + box.height}};
      for (int k = 0; k < 4; ++k) target.corners[k] = vec2(n.hit * vec4(corners[k], 0, 1));
      targets_.push_back(target);
    }
  }
  graphics_.resize(firstGraphic);

  const auto& kids = t->children();
  for (size_t i = 0; i < kids.size(); ++i) Walk(kids[i], box, n, draw, false);
}

Graphic* CanvasSystem::Raycast(vec2 p) const {
  for (size_t i = targets_.size(); i-- > 0;) {
    Graphic* g = targets_[i].graphic.Get();
    // The targets come from the latest pass, so a graphic may have been destroyed, disabled or
    // switched off since then.
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
    if (InsideQuad(targets_[i].corners, p)) return g;
  }
  return nullptr;
}

}  // namespace airside::ui
