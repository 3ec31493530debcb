/*
 * Turns the frame's pointer state into events on interface objects. OnFrameBegin first refreshes
 * the canvas layout, since every raycast here depends on it, then handles hover, press, drag and
 * release in that order. Press remembers the handlers it found, and the drag and release steps
 * work from those until Release clears them. Objects are held through Ref and looked up again
 * before use, because a handler may destroy them in between.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"

namespace airside::ui {

namespace {

// The nearest object from `from` upwards with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* from) {
  // Starts at the hit object itself, so a label inside a button leads to the button. An inactive
  // object on the way ends the search with null, even if a handler sits higher up.
  for (GameObject* g = from; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    if (!g->activeInHierarchy()) return nullptr;
    bool found = false;
    g->ForEachComponent([&](Component* c) {
      if (!found && c->isActiveAndEnabled() && ComponentAs<I>(c)) found = true;
    });
    if (found) return g;
  }
  return nullptr;
}

// Calls fn on every enabled handler I of the object (not its parents).
template <class I, class Fn>
void Send(GameObject* g, Fn&& fn) {
  if (!g || !g->activeInHierarchy()) return;
  g->ForEachComponent([&](Component* c) {
    if (!c->isActiveAndEnabled()) return;
    if (I* h = ComponentAs<I>(c)) fn(h);
  });
}

}  // namespace

EventSystem::EventSystem() {
  // The canvases were laid out for this frame in OnFrameBegin, before the press goes to the world.
  Engine::Current().input.interfaceHitTest = [](vec2 p) {
    return Engine::Current().System<CanvasSystem>().Raycast(p) != nullptr;
  };
}

EventSystem::~EventSystem() {
  // The hit test is removed with the system, so the input does not go on calling into the
  // interface. The engine may already be gone at this point.
  if (Engine* e = Engine::CurrentOrNull()) e->input.interfaceHitTest = nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  Engine* e = Engine::CurrentOrNull();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  return es && es->pointerOverUi();
}

bool EventSystem::IsMousePointerOverGameObject() {
  Engine* e = Engine::CurrentOrNull();
  return e && e->input.source == PointerSource::Mouse && IsPointerOverGameObject();
}

GameObject* EventSystem::currentSelectedGameObject() {
  Engine* e = Engine::CurrentOrNull();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  return es ? es->selected() : nullptr;
}

GameObject* EventSystem::currentHoveredObject() {
  Engine* e = Engine::CurrentOrNull();
  EventSystem* es = e ? e->FindSystem<EventSystem>() : nullptr;
  return es ? es->hovered() : nullptr;
}

GameObject* EventSystem::HitObject(vec2 p) {
  Graphic* g = Engine::Current().System<CanvasSystem>().Raycast(p);
  return g ? g->gameObject() : nullptr;
}

void EventSystem::OnFrameBegin() {
  Engine& engine = Engine::Current();
  const InputState& in = engine.input;
  CanvasSystem& canvases = engine.System<CanvasSystem>();
  canvases.Update(false);

  PointerEventData e;
  e.position = in.position;
  e.delta = in.delta;
  e.pressPosition = in.pressPosition;
  GameObject* hit = HitObject(in.position);
  e.pointerCurrentRaycast = hit;
  hovered_ = hit;
  UpdateHover(hit, e);

  // The press is tested where it began, which can differ from the current position if the pointer
  // moved within the frame.
  if (in.down) Press(HitObject(in.pressPosition), e);

  if (pressActive_ && in.held) {
    GameObject* drag = drag_.Get();
    e.pointerPress = press_.Get();
    // The distance is measured from the press point, not summed along the path: from (100,100) to
    // (106,108) is exactly 10 and starts a drag at the default threshold. OnDrag can follow
    // OnBeginDrag in the same frame.
    if (drag && !dragging_ && glm::length(in.position - in.pressPosition) >= pixelDragThreshold) {
      dragging_ = true;
      e.dragging = true;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
    }
    if (drag && dragging_ && in.delta != vec2(0)) {
      e.dragging = true;
      Send<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(e); });
    }
  }

  // This comes last, so a press and release polled in one frame still give both down and up.
  if (in.up && pressActive_) Release(e);
}

// Builds the chain from the hit object up to its root and compares it with the previous one.
// Moving from an icon to a label in the same button leaves the button in both chains, so it gets
// neither exit nor enter. Exits are sent before enters, and a null hit exits everything.
void EventSystem::UpdateHover(GameObject* hit, PointerEventData& e) {
  newChain_.clear();
  for (GameObject* g = hit; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
    newChain_.push_back(g);
  auto contains = [](const std::vector<Ref<GameObject>>& chain, GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
  };
  for (const Ref<GameObject>& old : enterChain_)
    if (GameObject* g = old.Get(); g && !contains(newChain_, g))
      Send<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(e); });
  for (const Ref<GameObject>& now : newChain_)
    if (GameObject* g = now.Get(); g && !contains(enterChain_, g))
      Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler* h) { h->OnPointerEnter(e); });
  // Swapping keeps both vectors' storage for the next frame.
  enterChain_.swap(newChain_);
}

void EventSystem::Press(GameObject* hit, PointerEventData& e) {
  dragging_ = false;
  pressActive_ = true;
  // The searches run separately, so the down, click and drag handlers can be three different
  // objects, or null.
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  GameObject* click = FindHandler<IPointerClickHandler>(hit);
  press_ = down ? down : click;
  click_ = click;
  selected_ = click;
  drag_ = FindHandler<IDragHandler>(hit);
  e.pointerPress = press_.Get();
  Send<IPointerDownHandler>(down, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
}

void EventSystem::Release(PointerEventData& e) {
  pressActive_ = false;
  GameObject* press = press_.Get();
  e.pointerPress = press;
  e.dragging = dragging_;
  // The up event goes to the object that took the press, wherever the pointer is now.
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
  // A click needs the release on the element that took the press.
  GameObject* clickNow = FindHandler<IPointerClickHandler>(HitObject(e.position));
  if (clickNow && clickNow == click_.Get())
    Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
  if (dragging_)
    Send<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler* h) { h->OnEndDrag(e); });
  dragging_ = false;
  press_.Reset();
  click_.Reset();
  drag_.Reset();
}

// Drops a press or drag in progress without sending up or end-drag events.
void EventSystem::OnSceneUnloaded() {
  hovered_.Reset();
  selected_.Reset();
  enterChain_.clear();
  press_.Reset();
  click_.Reset();
  drag_.Reset();
  pressActive_ = dragging_ = false;
}

}  // namespace airside::ui
