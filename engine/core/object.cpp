/*
 * Ties each Object's lifetime to a slot in the current engine's registry: construction takes a
 * slot, destruction frees it, and ResolveHandle looks it up. An engine must exist before an Object
 * is created, while destruction and lookup tolerate its absence.
 */
#include "engine/core/object.h"

#include "engine/core/check.h"
#include "engine/core/engine.h"

namespace airside {

Handle ObjectRegistry::Register(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectRegistry::Unregister(Handle h) {
  // Ignoring stale handles also keeps a repeated call from putting the same index on the free list
  // twice.
  if (h.index >= slots_.size() || slots_[h.index].generation != h.generation) return;
  Slot& s = slots_[h.index];
  s.object = nullptr;
  // On wraparound 0 is skipped, because it marks the null handle.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(h.index);
  --live_;
}

Object::Object() {
  Engine* e = Engine::CurrentOrNull();
  AIRSIDE_ASSERT(e, "create an Engine before creating scene objects");
  handle_ = e->objects.Register(this);
}

Object::~Object() {
  if (Engine* e = Engine::CurrentOrNull()) e->objects.Unregister(handle_);
}

Object* ResolveHandle(Handle h) {
  Engine* e = Engine::CurrentOrNull();
  return e ? e->objects.Resolve(h) : nullptr;
}

}  // namespace airside
