#pragma once
// Scene managers publish themselves through Singleton<T>::Instance() and report through their status when
// their own initialisation has finished. The start-up sequence waits on those statuses, one manager at a
// time. The published instance lives in the engine context, so a fresh engine starts without managers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/flow/routine.h"
#include "game/core/deferred_destroy.h"

namespace airside::game {

// Instances of every manager type, per engine, by the type's component index (managers are looked up many
// times a frame: an array read, not a search by type name).
class SingletonRegistry : public EngineSystem {
 public:
  Ref<Component>& Slot(uint32_t type) {
    if (instances.size() <= type) instances.resize(size_t(type) + 1);
    return instances[type];
  }
  Component* Find(uint32_t type) const { return type < instances.size() ? instances[type].Get() : nullptr; }
  std::vector<Ref<Component>> instances;
};

class SingletonBase : public Component {
 public:
  enum class Status { wait = 0, ready = 1 };

  Status status = Status::wait;

  void SetStatus(Status _status);
  Status GetStatus() const { return status; }
  // "<color=white>[{instance object's name}]</color> ---> {message}"
  void Log(const std::string& _message) const;

  // Runs the action once (when given), waits until the status is ready, then settles for 0.1 s.
  virtual Routine WaitInit(std::function<void()> _initAction);
  // Re-tests the condition once per frame until it holds, then settles for 0.1 s.
  virtual Routine WaitUntilBoolCheck(std::function<bool()> _boolToCheck);

  static const char* StatusName(Status s) { return s == Status::ready ? "ready" : "wait"; }

 protected:
  virtual Component* PublishedInstance() const = 0;
  bool isDuplicate = false;  // destroyed at creation because another instance is published
};

template <class T>
class Singleton : public SingletonBase {
 public:
  static T* Instance() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    auto* reg = e->FindSystem<SingletonRegistry>();
    return reg ? static_cast<T*>(reg->Find(ComponentTypeIndex<T>())) : nullptr;
  }

  void Awake() override {
    auto& slot = Engine::Current().System<SingletonRegistry>().Slot(ComponentTypeIndex<T>());
    if (!slot) {
      T* first = GameObject::FindObjectOfType<T>();
      slot = first ? static_cast<Component*>(first) : static_cast<Component*>(this);
    } else if (slot.Get() != this) {
      isDuplicate = true;
    }
    gameObject()->DontDestroyOnLoad();
    if (isDuplicate) DestroyFromAwake(gameObject());
  }

  void OnDestroy() override {
    if (Engine* e = Engine::CurrentOrNull())
      if (auto* reg = e->FindSystem<SingletonRegistry>())
        if (reg->Find(ComponentTypeIndex<T>()) == this) reg->Slot(ComponentTypeIndex<T>()).Reset();
  }

 protected:
  Component* PublishedInstance() const override { return Instance(); }
};

}  // namespace airside::game
