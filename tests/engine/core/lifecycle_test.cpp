// Callback order, per-frame opt-in, deferred destruction and handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

using namespace airside;

namespace {

// Drives an engine by hand and compares the callbacks that components receive with expected lists.
// Recorder writes "tag:callback" through this shared pointer, which the fixture aims at its own
// vector in SetUp and resets in TearDown; Take returns what has gathered and empties the vector,
// so a check sees only events since the previous Take. Small components inside the tests activate,
// create or destroy objects from within a callback. The last parts cover an object that destroys
// itself in Awake and the order in which engine systems go.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  std::string tagName = "r";
  void Rec(const char* what) {
    // Does nothing while the pointer is null, so a Recorder can outlive the test that was
    // listening.
    if (g_events) g_events->push_back(tagName + ":" + what);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// The tag is set in the constructor because Awake and OnEnable already run inside AddComponent on
// an active object; a tag assigned to the returned pointer would come too late for those two
// events.
struct LateRecorder : Recorder {
  LateRecorder() { tagName = "late"; }
};

class Quiet : public Component {};  // overrides nothing: never enters the per-frame lists

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // TearDown runs before the fixture's members are destroyed. As events goes before engine, a
  // callback during the engine's own teardown would otherwise write to a dead vector.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> Take() {
    auto out = events;
    events.clear();
    return out;
  }
  Engine engine;
  std::vector<std::string> events;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksFollowTheFrameOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable"}));

  engine.Step(1 / 60.f);  // 0.0167 s: no fixed step yet
  EXPECT_EQ(Take(), (V{"r:Start", "r:Update", "r:LateUpdate"}));

  engine.Step(1 / 60.f);  // accumulator passes 0.02 s: one fixed step before Update
  // Two frames make 0.0333 s, which holds one fixed step of 0.02 s and leaves 0.0133 s for later
  // frames.
  EXPECT_EQ(Take(), (V{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));

  go->SetActive(false);
  engine.Step(1 / 60.f);
  // OnDisable comes from SetActive itself; the frame after it adds nothing for an inactive object.
  EXPECT_EQ(Take(), (V{"r:OnDisable"}));

  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"r:OnEnable"}));  // Start and Awake are never repeated

  engine.Step(1 / 60.f);
  // Drops this frame's events so that the next list holds just those of the destruction.
  Take();
  GameObject::Destroy(go);  // outside a frame: immediate
  EXPECT_EQ(Take(), (V{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  // Adding a component to an inactive object does not wake it; Awake is held back until the first
  // activation.
  go->AddComponent<Recorder>();
  engine.StepFrames(3);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  engine.Step(1 / 60.f);
  // Four frames make 0.0667 s, past the third fixed step at 0.06 s, yet the list has no
  // FixedUpdate: the component starts only in this frame.
  EXPECT_EQ(Take(), (V{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>()->tagName = "c";
  engine.Step(1 / 60.f);
  Take();
  parent->SetActive(false);
  // activeInHierarchy takes the parents into account, while activeSelf is the object's own flag
  // and does not change when a parent is switched off.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (V{"c:OnDisable"}));
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty());  // the child stays off by itself
}

// A callback of a subtree being switched off switches another subtree on: each object hears its own
// change once, those after it in the outer change included.
TEST_F(LifecycleTest, ActivationInsideAnActivationCallbackReachesEveryone) {
  struct Toggler : Recorder {
    Ref<GameObject> other;
    void OnDisable() override {
      Recorder::OnDisable();
      if (GameObject* g = other.Get()) g->SetActive(true);
    }
  };
  GameObject* parent = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", parent->transform());
  GameObject* b = GameObject::Create("b", parent->transform());
  GameObject* x = GameObject::Create("x");
  GameObject* x1 = GameObject::Create("x1", x->transform());
  auto* toggler = a->AddComponent<Toggler>();
  toggler->tagName = "a";
  toggler->other = x;
  b->AddComponent<Recorder>()->tagName = "b";
  x->AddComponent<Recorder>()->tagName = "x";
  x1->AddComponent<Recorder>()->tagName = "x1";
  // By now x and x1 have already woken, since they were active when their components were added.
  // Switching them on later therefore gives OnEnable without a second Awake.
  x->SetActive(false);
  engine.Step(1 / 60.f);
  Take();
  parent->SetActive(false);
  // The inner change runs to its end between two steps of the outer one: a goes off and switches
  // on x and x1, and only then does b hear that it is off.
  EXPECT_EQ(Take(), (V{"a:OnDisable", "x:OnEnable", "x1:OnEnable", "b:OnDisable"}));
  EXPECT_TRUE(x1->activeInHierarchy());
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  struct Spawner : Component {
    bool spawned = false;
    void Update() override {
      // Without this flag a new object would be made each frame, and the second list would also
      // hold the next one's Awake and OnEnable.
      if (spawned) return;
      spawned = true;
      GameObject::Create("late")->AddComponent<LateRecorder>();
    }
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  engine.Step(1 / 60.f);
  // The new object wakes at once, in the middle of the frame, but gets neither Start nor
  // LateUpdate until the next one.
  EXPECT_EQ(Take(), (V{"late:Awake", "late:OnEnable"}));
  engine.Step(1 / 60.f);
  EXPECT_EQ(Take(), (V{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadNull) {
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawItAfterDestroy = false;
    void Update() override {
      if (GameObject* v = victim.Get()) {
        GameObject::Destroy(v);
        // Read right after Destroy: within a frame the object still resolves, so code later in the
        // same frame may still meet it.
        sawItAfterDestroy = victim.Get() != nullptr;  // still there until the frame ends
      }
    }
  };
  GameObject* victim = GameObject::Create("victim");
  GameObject* child = GameObject::Create("child", victim->transform());
  // Handles to the child and its component show that destroying the parent takes the whole
  // subtree, though only the parent was named.
  Ref<Recorder> rec = child->AddComponent<Recorder>();
  Ref<GameObject> childRef = child;
  Killer* k = GameObject::Create("k")->AddComponent<Killer>();
  k->victim = victim;
  engine.Step(1 / 60.f);
  EXPECT_TRUE(k->sawItAfterDestroy);
  EXPECT_FALSE(k->victim);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(rec);
  EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(LifecycleTest, HandlesDoNotResolveToAReusedSlot) {
  Ref<GameObject> old = GameObject::Create("old");
  GameObject::Destroy(old.Get());
  GameObject* fresh = GameObject::Create("fresh");  // likely takes the freed slot
  // Must read null even if the new object took the same slot; otherwise an old handle would
  // quietly point at a stranger.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  engine.Step(1 / 60.f);
  Take();
  GameObject::Destroy(r);
  // Outside a frame a single component is also destroyed at once, and it is disabled before it is
  // destroyed.
  EXPECT_EQ(Take(), (V{"r:OnDisable", "r:OnDestroy"}));
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsObjectActive) {
  GameObject* go = GameObject::Create("a");
  Recorder* r = go->AddComponent<Recorder>();
  engine.Step(1 / 60.f);
  Take();
  r->SetEnabled(false);
  engine.StepFrames(2);
  // One OnDisable from SetEnabled and nothing from the two frames that follow.
  EXPECT_EQ(Take(), (V{"r:OnDisable"}));
  r->SetEnabled(true);
  EXPECT_EQ(Take(), (V{"r:OnEnable"}));
  engine.Step(1 / 60.f);
  // A fixed step may also fall in this frame, so the test looks for the events it needs instead of
  // comparing the whole list.
  auto next = Take();
  EXPECT_EQ(next.back(), "r:LateUpdate");
  EXPECT_NE(std::find(next.begin(), next.end(), "r:Update"), next.end());
}

TEST_F(LifecycleTest, LookupsByTypeNameAndTag) {
  GameObject* a = GameObject::Create("alpha");
  a->tag = "Player";
  GameObject* b = GameObject::Create("beta", a->transform());
  b->AddComponent<Quiet>();
  EXPECT_EQ(GameObject::Find("beta"), b);
  EXPECT_EQ(GameObject::FindWithTag("Player"), a);
  EXPECT_EQ(FindObjectOfType<Quiet>()->gameObject(), b);
  EXPECT_EQ(a->GetComponentInChildren<Quiet>()->gameObject(), b);
  // The search upwards begins at the object itself, so it returns b's own transform and not that
  // of its parent a.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
  b->SetActive(false);
  // Inactive objects are skipped by default; passing true includes them.
  EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr);
  EXPECT_NE(FindObjectOfType<Quiet>(true), nullptr);
}

}  // namespace

namespace {

struct SelfDestructInAwake : airside::Component {
  void Awake() override { airside::GameObject::Destroy(gameObject()); }
};
struct AddsAfterSelfDestruct : airside::Component {};

TEST_F(LifecycleTest, AnObjectDestroyingItselfInAwakeOutsideAFrameIsSafe) {
  GameObject* go = GameObject::Create("dup");
  Ref<GameObject> ref = go;
  go->AddComponent<SelfDestructInAwake>();  // the destroy waits until Awake has returned
  // The object is gone by the time AddComponent returns, so callers must not use the returned
  // pointer without checking a handle first.
  EXPECT_FALSE(ref);
  engine.Step(1 / 60.f);
  EXPECT_EQ(GameObject::Find("dup"), nullptr);
}

}  // namespace

namespace {

struct LaterSystem : airside::EngineSystem {};
struct EarlierSystem : airside::EngineSystem {
  bool* sawLater = nullptr;
  ~EarlierSystem() override {
    // Asks for the other system while this one is being destroyed, which works only while the
    // engine still counts as the current one.
    if (sawLater) *sawLater = airside::Engine::Current().FindSystem<LaterSystem>() != nullptr;
  }
};

TEST(EngineShutdownTest, ASystemShuttingDownNoLongerFindsOnesAlreadyGone) {
  // Starts as true so that the final false can come only from the destructor having run and found
  // nothing.
  bool sawLater = true;
  {
    airside::Engine engine;
    // The first call for a type creates the system, so the order of these two lines sets the order
    // of destruction, which is the reverse.
    engine.System<EarlierSystem>().sawLater = &sawLater;
    engine.System<LaterSystem>();  // created later, so destroyed first
  }
  EXPECT_FALSE(sawLater);
}

}  // namespace
