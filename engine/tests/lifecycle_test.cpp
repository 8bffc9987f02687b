/*
 * Checks when a world calls the callbacks of its behaviours: on adding, enabling, activating and
 * destroying, and in which order within a frame. Most tests share one pattern: Recorder components
 * write their callbacks to the fixture's journal, the test acts or ticks, and Take() hands over
 * the lines written since the last call. The fixture's fixed step is so long that FixedUpdate
 * stays out of the journal unless a test shortens it. Further tests cover lookups in the hierarchy
 * and the world, messages, separate worlds, and event listening that follows the enabled state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/scene_event.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Records its callbacks as "tag.Callback".
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Recorders of one test write to the same journal, so the order of calls between different
  // objects shows as well.
  void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
  std::vector<std::string>* journal_;
  std::string tag_;
};

class LifecycleTest : public testing::EngineTest {
 protected:
  // No physics steps unless a test asks for them.
  LifecycleTest() { world().time().SetFixedDeltaTime(1000.f); }
  std::vector<std::string> journal;
  Recorder* Add(GameObject* go, std::string tag) { return go->AddComponent<Recorder>(&journal, std::move(tag)); }
  // Returns the lines and empties the journal in one step, so the next call holds just what
  // happened in between.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

// Awake and OnEnable have run by the time AddComponent returns. Start waits for the next frame and
// comes right before the first Update.
TEST_F(LifecycleTest, AddingToActiveObjectWakesAndEnablesInsideTheCall) {
  auto* go = Make("a");
  Add(go, "a");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, StartWaitsUntilEnabledAndRunsOnce) {
  auto* go = Make("a");
  auto* r = Add(go, "a");
  // The component was already awake and enabled, but its Start had not run. Disabled, it sits out
  // the frame, and the Start stays due until it is enabled again.
  r->SetEnabled(false);
  Take();
  Tick();
  EXPECT_THAT(Take(), ElementsAre());
  r->SetEnabled(true);
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
  // Switching off and on calls both callbacks at once, without waiting for a frame, and does not
  // bring Start back.
  r->SetEnabled(false);
  r->SetEnabled(true);
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtFirstActivation) {
  auto* parent = Make("p");
  parent->SetActive(false);
  auto* child = Make("c", parent);
  // The child itself is active, but its parent is not, so adding the component calls nothing yet.
  Add(child, "c");
  Tick();
  EXPECT_THAT(Take(), ElementsAre());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));
  // Awake belongs to the first activation alone. This second round gives just OnDisable and
  // OnEnable.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(LifecycleTest, DeactivationCascadesDownTheHierarchyAtOnce) {
  auto* root = Make("r");
  auto* mid = Make("m", root);
  auto* leaf = Make("l", mid);
  Add(root, "r");
  Add(mid, "m");
  Add(leaf, "l");
  Take();
  root->SetActive(false);
  // Parents come before children. The cascade leaves each child's own flag alone, which is why
  // activeSelf of the leaf is still true while activeInHierarchy is false.
  EXPECT_THAT(Take(), ElementsAre("r.OnDisable", "m.OnDisable", "l.OnDisable"));
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  Tick();
  EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto* go = Make("a");
  auto* r = Add(go, "a");
  Tick();
  Take();
  Ref<GameObject> goRef(go);
  Ref<Recorder> first(r), second(r);
  // The object is only marked here. It still gets the Update and LateUpdate of the coming frame,
  // and its OnDisable and OnDestroy follow at the end.
  world().Destroy(go);
  EXPECT_TRUE(goRef);  // still there until the frame ends
  Tick();
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
  EXPECT_FALSE(goRef);
  // A Ref to a destroyed object compares equal to null. It still remembers which object it meant,
  // so the two also equal each other.
  EXPECT_TRUE(first == nullptr);
  EXPECT_TRUE(first == second);  // identity kept
  EXPECT_EQ(world().Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto* go = Make("a");
  auto* a = Add(go, "a");
  Add(go, "b");
  Take();
  world().Destroy(a);
  Tick();
  // A phase goes through all components before the next phase begins. The component marked for
  // destruction takes part in the whole frame, its first Start included.
  EXPECT_THAT(Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                  "a.OnDisable", "a.OnDestroy"));
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
  auto* go = Make("a");
  Ref<GameObject> ref(go);
  world().Destroy(go, 1.f);
  // 0.9 seconds fall short of the delay of 1, and the 0.2 that follow make 1.1 and pass it.
  RunFor(0.9f);
  EXPECT_TRUE(ref);
  RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, NeverActiveObjectIsDestroyedWithoutCallbacks) {
  auto* go = Make("a");
  go->SetActive(false);
  Add(go, "a");
  world().DestroyImmediate(go);
  // Without an Awake there is nothing to undo, so neither OnDisable nor OnDestroy is called.
  EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(LifecycleTest, PhysicsStepsPerFrameFollowTheFixedStep) {
  world().time().SetFixedDeltaTime(0.02f);
  auto* go = Make("a");
  Add(go, "a");
  // A frame of no length gets Start out of the way and adds no time toward a step.
  Tick(0.f);
  Take();
  struct Case {
    float frame;
    int steps;
  };
  // Time left over is carried into the next frame: 0.01 is too short for a step of 0.02, the
  // second 0.01 completes one, and 0.06 holds three. The steps come before the frame's single
  // Update.
  for (Case c : {Case{0.01f, 0}, Case{0.01f, 1}, Case{0.06f, 3}}) {
    Tick(c.frame);
    auto j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), c.steps) << c.frame;
    std::vector<std::string> expected(static_cast<size_t>(c.steps), "a.FixedUpdate");
    expected.push_back("a.Update");
    expected.push_back("a.LateUpdate");
    EXPECT_EQ(j, expected);
  }
}

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
  std::vector<std::string> order;
  class Phases : public Behaviour {
   public:
    explicit Phases(std::vector<std::string>* o) : o_(o) {}
    void Start() override {
      o_->push_back("Start");
      // One routine for each kind of wait. Each waits before it writes, so its line marks the
      // moment it is resumed and not the moment it started.
      StartRoutine(Frames());
      StartRoutine(Steps());
      StartRoutine(Ends());
    }
    void FixedUpdate() override { o_->push_back("FixedUpdate"); }
    void Update() override { o_->push_back("Update"); }
    void LateUpdate() override { o_->push_back("LateUpdate"); }
    Routine Frames() {
      while (true) {
        co_await NextFrame();
        o_->push_back("NextFrame");
      }
    }
    Routine Steps() {
      while (true) {
        co_await WaitForFixedUpdate();
        o_->push_back("AfterStep");
      }
    }
    Routine Ends() {
      while (true) {
        co_await WaitForEndOfFrame();
        o_->push_back("EndOfFrame");
      }
    }
    std::vector<std::string>* o_;
  };
  world().time().SetFixedDeltaTime(0.02f);
  Make("a")->AddComponent<Phases>(&order);
  world().AddPhysicsStepHook([&] { order.push_back("Physics"); });
  world().AddDrawHook([&] { order.push_back("Draw"); });
  // With no time passed there is no physics step. The routine started in this frame is not resumed
  // by NextFrame until the following one, but the end of this same frame already resumes the
  // other.
  Tick(0.f);
  EXPECT_THAT(order, ElementsAre("Start", "Update", "LateUpdate", "Draw", "EndOfFrame"));
  order.clear();
  // Exactly one fixed step. The routine waiting for it runs after the physics hook, so it sees the
  // result of the step.
  Tick(0.02f);
  EXPECT_THAT(order, ElementsAre("FixedUpdate", "Physics", "AfterStep", "Update", "NextFrame", "LateUpdate", "Draw",
                                 "EndOfFrame"));
}

TEST_F(LifecycleTest, ComponentQueriesFollowTheHierarchy) {
  auto* root = Make("root");
  auto* a = Make("a", root);
  auto* a1 = Make("a1", a);
  auto* b = Make("b", root);
  auto* ra1 = Add(a1, "a1");
  auto* rb = Add(b, "b");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra1);  // depth-first pre-order
  // The branch under a comes first in the search, but now it is inactive and passed over. The
  // argument true brings inactive objects back in.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), ra1);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(a1->GetComponentInParent<Recorder>(true), ra1);
  EXPECT_EQ(b->transform()->parent(), root->transform());
  // The path is relative to the transform it is asked of, with a slash between levels.
  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), rb);
}

TEST_F(LifecycleTest, WorldQueriesByTagAndName) {
  auto* a = Make("x");
  auto* b = Make("y");
  auto* c = Make("x");
  a->SetTag("Player");
  c->SetTag("Player");
  EXPECT_EQ(world().Find("x"), a);
  // Lookups by name and tag skip inactive objects, so the second "x" now answers in place of the
  // first.
  a->SetActive(false);
  EXPECT_EQ(world().Find("x"), c);
  EXPECT_EQ(world().FindWithTag("Player"), c);
  a->SetActive(true);
  // Active again, a is back in its old place before c.
  EXPECT_THAT(world().FindGameObjectsWithTag("Player"), ElementsAre(a, c));
  EXPECT_EQ(world().FindWithTag("None"), nullptr);
  (void)b;
}

TEST_F(LifecycleTest, WorldQueriesPassOverHiddenObjectsAndWhatIsBelowThem) {
  auto* real = Make("x");
  auto* copy = Make("x");
  auto* below = Make("x", copy);
  for (GameObject* go : {real, copy, below}) {
    go->SetTag("Player");
    Add(go, go->name());
  }
  // The flag is set on copy alone. The object below keeps its own flag at false and is hidden
  // through its parent.
  copy->SetHiddenFromQueries(true);
  EXPECT_TRUE(below->hiddenInHierarchy());
  EXPECT_FALSE(below->hiddenFromQueries());
  // Now one "x" is inactive and the other two are hidden, so no lookup finds a match. Asking for
  // inactive objects too brings back real, but not the hidden ones.
  real->SetActive(false);
  EXPECT_EQ(world().Find("x"), nullptr);
  EXPECT_EQ(world().FindWithTag("Player"), nullptr);
  EXPECT_EQ(world().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_THAT(world().FindObjectsOfType<Recorder>(true), ElementsAre(real->GetComponent<Recorder>()));
  // Hidden, it still lives and is reached through its own hierarchy.
  EXPECT_TRUE(below->activeInHierarchy());
  EXPECT_EQ(copy->GetComponentInChildren<Recorder>(), copy->GetComponent<Recorder>());
  copy->SetHiddenFromQueries(false);
  EXPECT_THAT(world().FindGameObjectsWithTag("Player"), ElementsAre(copy, below));
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentThatHandlesIt) {
  class Hit : public Behaviour {
   public:
    // The handler is registered by name in the constructor, so a message can reach it as soon as
    // the component exists.
    Hit() { RegisterMessage("OnHit", &Hit::OnHit); }
    void OnHit(int amount) { total += amount; }
    int total = 0;
  };
  auto* go = Make("a");
  auto* h1 = go->AddComponent<Hit>();
  auto* h2 = go->AddComponent<Hit>();
  go->SendMessage("OnHit", 3);
  // A message without a handler is ignored: the totals stay at 3.
  go->SendMessage("Missing", 3);
  EXPECT_EQ(h1->total, 3);
  EXPECT_EQ(h2->total, 3);
}

TEST_F(LifecycleTest, TwoWorldsKeepTheirStateApart) {
  // One variable with a separate value for each world. Access goes to the world that is current,
  // which the scope below changes.
  static PerWorld<int> counter;
  World other;
  *counter = 5;
  Make("here");
  {
    // Makes the other world current until the block ends. The value there starts at 0, untouched
    // by the 5 set outside, and the 5 is back after the block.
    WorldScope scope(other);
    EXPECT_EQ(*counter, 0);
    *counter = 7;
    other.CreateGameObject("there");
    other.Tick(1.f);
    EXPECT_EQ(World::Current().Find("here"), nullptr);
  }
  EXPECT_EQ(*counter, 5);
  EXPECT_EQ(world().Find("there"), nullptr);
  // The frame run in the other world does not count here.
  EXPECT_EQ(world().time().frameCount(), 0);
  EXPECT_EQ(other.time().frameCount(), 1);
}

// A behaviour that says in OnEnable what it listens to while enabled, and nothing in OnDisable.
class Source : public Behaviour {
 public:
  Event<int> changed;
  SceneEvent<void> poked;
};
class EnabledListener : public Behaviour {
 public:
  explicit EnabledListener(Source* source) : source_(source) {}
  // The component is not enabled yet, so this request is not added. If it were, the test would
  // hear "11p" or similar instead of "1p".
  void Awake() override { ListenWhileEnabled(source_->changed, this, &EnabledListener::OnChanged); }
  void OnEnable() override {
    // Listening ends with each disable, so it has to be asked for again every time the behaviour
    // is enabled.
    ListenWhileEnabled(source_->changed, this, &EnabledListener::OnChanged);
    ListenWhileEnabled(source_->poked, [this] { heard += "p"; });
  }
  void OnDisable() override {
    // Still listening until OnDisable returns; what it asks for now is not added.
    if (!source_) return;
    // Writes a "0" into heard if the connection still holds, which lets the test see that
    // listening ends after this callback and not before it.
    source_->changed.Invoke(0);
    ListenWhileEnabled(source_->changed, this, &EnabledListener::OnChanged);
  }
  void OnChanged(int value) { heard += std::to_string(value); }
  std::string heard;

 private:
  Ref<Source> source_;
};

TEST_F(LifecycleTest, ABehaviourListensWhileEnabledOnly) {
  struct Case {
    const char* name;
    // Plain function pointers are enough because the lambdas in the table capture nothing.
    void (*stop)(GameObject* parent, EnabledListener* listener);
    void (*resume)(GameObject* parent, EnabledListener* listener);  // null: destroyed
  };
  const Case cases[] = {
      {"disabled", [](GameObject*, EnabledListener* l) { l->SetEnabled(false); },
       [](GameObject*, EnabledListener* l) { l->SetEnabled(true); }},
      {"its object deactivated", [](GameObject*, EnabledListener* l) { l->gameObject()->SetActive(false); },
       [](GameObject*, EnabledListener* l) { l->gameObject()->SetActive(true); }},
      {"its parent deactivated", [](GameObject* p, EnabledListener*) { p->SetActive(false); },
       [](GameObject* p, EnabledListener*) { p->SetActive(true); }},
      {"destroyed", [](GameObject*, EnabledListener* l) { DestroyImmediate(l); }, nullptr},
      {"its object destroyed", [](GameObject*, EnabledListener* l) { DestroyImmediate(l->gameObject()); }, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* source = Make("source")->AddComponent<Source>();
    GameObject* parent = Make("parent");
    auto* listener = Make("listener", parent)->AddComponent<EnabledListener>(source);
    Ref<EnabledListener> alive(listener);
    source->changed.Invoke(1);
    source->poked.Invoke();
    EXPECT_EQ(listener->heard, "1p");  // once: what Awake asked for is not added
    test.stop(parent, listener);
    // Two of the cases destroy the listener, and then its pointer must not be read. The Ref turns
    // false for exactly those.
    if (alive) {
      EXPECT_EQ(std::exchange(listener->heard, ""), "1p0");
    }
    // Holds for a destroyed listener too, and shows that the request made inside OnDisable was not
    // added.
    EXPECT_EQ(source->changed.Count(), 0);
    source->changed.Invoke(2);
    source->poked.Invoke();
    if (test.resume) {
      EXPECT_EQ(listener->heard, "");
      test.resume(parent, listener);
      source->changed.Invoke(3);
      // A plain "3" and not "33": the old connection is gone, and enabling added one new one.
      EXPECT_EQ(listener->heard, "3");  // once, after enabled again
      // Destroys the listener while it is enabled, so the count below checks that this path
      // disconnects as well.
      DestroyImmediate(parent);
    }
    EXPECT_EQ(source->changed.Count(), 0);
    DestroyImmediate(source->gameObject());
  }
}

// The listened event's object is destroyed first; the listener is then disabled and destroyed.
TEST_F(LifecycleTest, AListenerOutlivesTheObjectItListensTo) {
  auto* source = Make("source")->AddComponent<Source>();
  auto* listener = Make("listener")->AddComponent<EnabledListener>(source);
  // The connection must cope with its event going first. Disabling and destroying the listener
  // afterwards may not touch the event any more.
  DestroyImmediate(source->gameObject());
  listener->SetEnabled(false);  // its OnDisable raises nothing: the source is gone
  DestroyImmediate(listener->gameObject());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class LifecycleEdgeTest : public testing::EngineTest {};

TEST_F(LifecycleEdgeTest, DestroyingImmediatelyBeforeStartIsSafe) {
  class Starter : public Behaviour {
   public:
    void Start() override { started = true; }
    bool started = false;
  };
  auto* go = Make("a");
  go->AddComponent<Starter>();
  // The component is still due its Start when it goes. The next frame must drop that pending call
  // instead of making it on a destroyed component.
  world().DestroyImmediate(go->GetComponent<Starter>());
  Tick();
  EXPECT_EQ(go->GetComponent<Starter>(), nullptr);
}

TEST_F(LifecycleEdgeTest, AComponentPrintsAsItsObjectsName) {
  class Named : public Behaviour {};
  auto* n = Make("Keeper")->AddComponent<Named>();
  EXPECT_EQ(n->ToString(), "Keeper (Named)");
  // Namespaces are taken off inside the template arguments as well, not just at the front of the
  // name.
  EXPECT_EQ(detail::ShortTypeName(typeid(std::pair<Behaviour, GameObject>)), "pair<Behaviour, GameObject>");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleEdgeTest, AnActivatedParentWakesWithItsChildrenAlreadyActive) {
  class SeesChild : public Behaviour {
   public:
    // Reads the child's state from within the parent's Awake. It is true only if activation marks
    // the whole branch as active before it calls the first callback.
    void Awake() override { childActive = transform()->GetChild(0)->gameObject()->activeInHierarchy(); }
    bool childActive = false;
  };
  auto* parent = Make("parent");
  parent->SetActive(false);
  Make("child", parent);
  // Added while the parent is inactive, so Awake waits for the activation below, when the child is
  // already in place.
  auto* seer = parent->AddComponent<SeesChild>();
  parent->SetActive(true);
  EXPECT_TRUE(seer->childActive);
}

}  // namespace
}  // namespace engine
