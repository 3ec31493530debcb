#pragma once
// The engine context: every piece of engine state (objects, scenes, clock, input, routines, systems) lives
// here. Static facades (Time, Input, Physics, tweens...) forward to Engine::Current(), so a test can make a
// fresh engine and nothing leaks between tests.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/flow/scheduler.h"
#include "engine/input/input.h"

namespace airside {

class GameObject;
class Component;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();
  void MakeCurrent();

  // Runs one frame of realDelta seconds (unscaled).
  void Step(float realDelta);
  // Steps frames of 1/60 s until the predicate holds or maxFrames ran; returns whether it held.
  template <class Pred> bool StepUntil(Pred pred, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step(1.0f / 60.0f);
    }
    return pred();
  }
  void StepFrames(int frames, float dt = 1.0f / 60.0f);
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

  template <class T> T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSystem(SystemTypeIndex<T>(), std::move(owned));
    return *raw;
  }
  // Systems are found by a small number per type (every facade call goes through here), not by type name.
  template <class T> T* FindSystem() const {
    const uint32_t index = SystemTypeIndex<T>();
    return index < systemsByType_.size() ? static_cast<T*>(systemsByType_[index]) : nullptr;
  }

  bool quitRequested = false;
  int exitCode = 0;
  void Quit(int code = 0) {
    quitRequested = true;
    exitCode = code;
  }
  bool inFrame() const { return inFrame_; }
  // Tells every active component that the window gained/lost focus or the app paused/resumed.
  void SendApplicationFocus(bool hasFocus);
  void SendApplicationPause(bool paused);
  bool headless = true;

  // State, in construction order (objects first so everything can register).
  ObjectRegistry objects;
  LogSinks log;
  TimeState time;
  RandomSource random;
  ScreenState screen;
  InputState input;
  Scheduler scheduler;
  std::map<std::string, std::string> settings;

  // Scene bookkeeping (used by GameObject, Scene and SceneManager).
  struct SceneEntry { int buildIndex; std::string name; SceneBuilder builder; };
  std::vector<SceneEntry> sceneRegistry;
  Scene* activeScene() { return active_.get(); }
  Scene* persistentScene() { return persistent_.get(); }
  void RequestSceneLoad(int buildIndex);
  void LoadSceneNow(int buildIndex);

  // Lifecycle plumbing.
  void Adopt(std::unique_ptr<GameObject> go);
  void OnComponentAttached(Component* c);
  void SetActiveState(GameObject* go, bool nowActive);
  void EnableComponent(Component* c, bool enable);
  void MarkForDestroy(GameObject* go);
  void MarkForDestroy(Component* c);
  void DestroyNow(GameObject* go);
  void FlushDestroyed();

 private:
  static uint32_t NextSystemTypeIndex();
  template <class T> static uint32_t SystemTypeIndex() {
    static const uint32_t index = NextSystemTypeIndex();
    return index;
  }
  void AddSystem(uint32_t type, std::unique_ptr<EngineSystem> system);
  void AddToLists(Component* c);
  void RemoveFromLists(Component* c);
  void RunList(int which);
  void RunStarts();
  void CompactLists();
  void DestroyComponentNow(Component* c);
  void UnloadScene(Scene* s);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<GameObject>> storage_;
  std::vector<Component*> lists_[3];
  std::vector<Component*> startQueue_;
  std::vector<Component*> startScratch_;
  bool listsDirty_ = false;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int pendingScene_ = -1;
  bool inFrame_ = false;
  int callbackDepth_ = 0;
  bool flushing_ = false;  // >0 while lifecycle callbacks run: destruction waits until they return
  friend struct CallbackScope;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<EngineSystem>> systemsOwned_;
  std::vector<EngineSystem*> systems_;  // sorted by order()
  std::vector<EngineSystem*> systemsByType_;  // by SystemTypeIndex; null where none was made
  Engine* previous_ = nullptr;
};

}  // namespace airside
