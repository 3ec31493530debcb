#pragma once
// Object: base of everything that lives in a scene and can be destroyed. Objects are reached across frames
// through Ref<T>, a generation-checked handle that reads null once the object is gone.
#include <cstdint>
#include <string>
#include <vector>

namespace airside {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never matches a live slot
  bool operator==(const Handle&) const = default;
};

class Object;

// Slot table of live objects, owned by the engine. A destroyed slot bumps its generation.
class ObjectRegistry {
 public:
  Handle Register(Object* object);
  void Unregister(Handle handle);
  Object* Resolve(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  size_t liveCount() const { return live_; }

 private:
  struct Slot { Object* object = nullptr; uint32_t generation = 1; };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // Marked for destruction at the end of this frame.
  bool destroyPending() const { return destroyPending_; }
  int GetInstanceID() const { return int(handle_.index); }

 protected:
  friend class Engine;
  friend class GameObject;
  Handle handle_;
  bool destroyPending_ = false;
};

Object* ResolveHandle(Handle h);

// Weak handle to an object of type T (T derives from Object).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  T* Get() const { return handle_.generation ? static_cast<T*>(ResolveHandle(handle_)) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { handle_ = {}; }
  Handle handle() const { return handle_; }

 private:
  Handle handle_;
};

}  // namespace airside
