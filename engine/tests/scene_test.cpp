/*
 * Checks the loading and unloading of scenes, then the lookup of resources and the copying of
 * object hierarchies. A scene is registered under a name with a function that builds its objects,
 * and a component on those objects notes their disabling and destruction in a journal, so a test
 * can see what a load took away. The later tests copy templates and prefabs and follow references
 * and event bindings, to show which are moved into the copy and which stay shared with the
 * original.
 */
#include "engine/scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene_event.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Puts the object's name before each entry, so one journal can serve several objects. When its
// object is destroyed, OnDisable is noted before OnDestroy.
class Noter : public Behaviour {
 public:
  Noter(std::vector<std::string>* j) : j_(j) {}
  void OnDisable() override { j_->push_back(name() + ".OnDisable"); }
  void OnDestroy() override { j_->push_back(name() + ".OnDestroy"); }
  std::vector<std::string>* j_;
};

class SceneTest : public testing::EngineTest {
 protected:
  SceneTest() {
    // The order of registration gives the build index: Home is 0 and Duel is 1. The function runs
    // when its scene is loaded, not here.
    world().scenes().Register("Home", [this] { Make("home-object")->AddComponent<Noter>(&journal); });
    world().scenes().Register("Duel", [this] { Make("duel-object")->AddComponent<Noter>(&journal); });
  }
  SceneManager& scenes() { return world().scenes(); }
  std::vector<std::string> journal;
};

TEST_F(SceneTest, SingleLoadDestroysEverythingNotMarkedToSurvive) {
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  auto* keeper = Make("keeper");
  keeper->AddComponent<Noter>(&journal);
  // The keeper carries a Noter too, so its absence from the journal shows that it was neither
  // disabled nor destroyed by the load.
  world().DontDestroyOnLoad(keeper);
  std::vector<std::pair<std::string, LoadSceneMode>> loaded;
  // Added after Home was loaded, so the list holds the Duel load alone.
  scenes().sceneLoaded.Add([&](Scene s, LoadSceneMode m) { loaded.emplace_back(s.name(), m); });
  ASSERT_TRUE(scenes().LoadScene("Duel").ok());
  EXPECT_THAT(journal, ElementsAre("home-object.OnDisable", "home-object.OnDestroy"));
  EXPECT_EQ(world().Find("home-object"), nullptr);
  EXPECT_NE(world().Find("keeper"), nullptr);
  EXPECT_NE(world().Find("duel-object"), nullptr);
  EXPECT_EQ(scenes().GetActiveScene().name(), "Duel");
  EXPECT_EQ(scenes().GetActiveScene().buildIndex(), 1);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].first, "Duel");
  EXPECT_EQ(loaded[0].second, LoadSceneMode::Single);
}

TEST_F(SceneTest, AdditiveLoadKeepsWhatIsLoaded) {
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  ASSERT_TRUE(scenes().LoadScene("Duel", LoadSceneMode::Additive).ok());
  EXPECT_TRUE(journal.empty());
  EXPECT_NE(world().Find("home-object"), nullptr);
  EXPECT_EQ(scenes().sceneCount(), 2);
  // An additive load leaves the active scene as it was. The new object belongs to Duel even so,
  // and goes when Duel is unloaded.
  EXPECT_EQ(scenes().GetActiveScene().name(), "Home");
  EXPECT_EQ(world().Find("duel-object")->scene().name(), "Duel");
  ASSERT_TRUE(scenes().UnloadScene("Duel").ok());
  EXPECT_EQ(world().Find("duel-object"), nullptr);
}

TEST_F(SceneTest, LoadsAskedForDuringAFrameHappenAtItsEnd) {
  class Loader : public Behaviour {
   public:
    void Update() override {
      world().scenes().LoadScene("Duel");
      sawDuelDuringFrame = world().Find("duel-object") != nullptr;
    }
    // Starts as true so that the check fails if Update never runs.
    bool sawDuelDuringFrame = true;
  };
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  auto* loader = Make("loader")->AddComponent<Loader>();
  // The load asked for in Update is a single one and would destroy the loader, which the test
  // still reads after the tick.
  world().DontDestroyOnLoad(loader->gameObject());
  Tick();
  EXPECT_FALSE(loader->sawDuelDuringFrame);
  EXPECT_NE(world().Find("duel-object"), nullptr);
}

TEST_F(SceneTest, AsyncProgressHoldsAtNinetyPercentUntilActivationIsAllowed) {
  // Three frames bring the progress to 0.3, 0.6 and 0.9. The last two ticks leave it there,
  // because activation is not allowed yet.
  scenes().asyncProgressPerFrame = 0.3f;
  auto op = scenes().LoadSceneAsync("Duel");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed.Add([&](AsyncOperation&) { completed = true; });
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    Tick();
    progress.push_back(op->progress());
  }
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[4], 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world().Find("duel-object"), nullptr);
  op->allowSceneActivation = true;
  Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_TRUE(completed);
  EXPECT_NE(world().Find("duel-object"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
  EXPECT_FALSE(scenes().LoadScene("Nowhere").ok());
  // Only 0 and 1 are registered. The direct load reports the failure in its result, while the
  // asynchronous one returns nullptr, so callers must check before using the operation.
  EXPECT_FALSE(scenes().LoadScene(7).ok());
  EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(scenes().LoadSceneAsync(7), nullptr);
}

TEST_F(SceneTest, AsyncLoadsByBuildIndexTakeTheSceneAtThatPlace) {
  auto op = scenes().LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // With asyncProgressPerFrame left at its default, a single tick completes the load.
  Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes().GetActiveScene().name(), "Duel");
}

TEST_F(SceneTest, HooksRunAroundTheFirstLoadOnly) {
  std::vector<std::string> hooks;
  // Each hook writes 1 if home-object exists and 0 if not, so before:0 and after:1 place them on
  // either side of the building of the scene. Loading Duel adds no further entries.
  scenes().AddBeforeFirstSceneLoad(
      [&] { hooks.push_back("before:" + std::to_string(world().Find("home-object") != nullptr)); });
  scenes().AddAfterFirstSceneLoad(
      [&] { hooks.push_back("after:" + std::to_string(world().Find("home-object") != nullptr)); });
  ASSERT_TRUE(scenes().LoadScene("Home").ok());
  ASSERT_TRUE(scenes().LoadScene("Duel").ok());
  EXPECT_THAT(hooks, ElementsAre("before:0", "after:1"));
}

// ---- Resources and templates --------------------------------------------------------------

class Settings : public Asset {
 public:
  using Asset::Asset;
  int value = 0;
};

class Linked : public Behaviour {
 public:
  // Has to be asked for, because declaring the copy constructor below takes away the implicit
  // default one.
  Linked() = default;
  // A copy takes the references and starts its own counts.
  Linked(const Linked& other) : Behaviour(other), partner(other.partner), settings(other.settings) {}
  Ref<Linked> partner;
  Ref<Settings> settings;
  void Awake() override { ++awakes_; }
  void OnEnable() override { ++enables_; }
  int awakes() const { return awakes_; }
  int enables() const { return enables_; }

 private:
  int awakes_ = 0, enables_ = 0;
};

TEST_F(SceneTest, ResourcesLoadByPathAndFolderInRegistrationOrder) {
  auto& res = world().resources();
  auto* b = res.CreateAt<Settings>("Spells/b", "b");
  auto* a = res.CreateAt<Settings>("Spells/a", "a");
  // Begins with the same letters as the folder but lies outside it. Matching by bare prefix would
  // bring it into LoadAll's result.
  res.CreateAt<Settings>("Spellsbook", "not in the folder");
  EXPECT_EQ(res.Load<Settings>("Spells/a"), a);
  EXPECT_EQ(res.Load<Settings>("Spells/missing"), nullptr);
  EXPECT_THAT(res.LoadAll<Settings>("Spells"), ElementsAre(b, a));
  world().Destroy(a);
  Tick();
  EXPECT_EQ(res.Load<Settings>("Spells/a"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesAHierarchyWithItsReferencesInside) {
  auto* settings = world().resources().Create<Settings>("shared");
  auto* parent = Make("parent");
  Make("first", parent);
  auto* original = Make("template", parent);
  auto* child = Make("child", original);
  auto* a = original->AddComponent<Linked>();
  auto* b = child->AddComponent<Linked>();
  // The two components refer to each other, so whichever is copied first points at one that has no
  // copy yet. Both references must still end up inside the copy.
  a->partner = b;
  b->partner = a;
  a->settings = settings;

  GameObject* copy = Instantiate(original, parent->transform());
  ASSERT_NE(copy, nullptr);
  auto* ca = copy->GetComponent<Linked>();
  auto* cb = copy->transform()->GetChild(0)->gameObject()->GetComponent<Linked>();
  ASSERT_NE(ca, nullptr);
  ASSERT_NE(cb, nullptr);
  EXPECT_TRUE(ca->partner == cb);
  EXPECT_TRUE(cb->partner == ca);
  EXPECT_TRUE(ca->settings == settings);  // assets stay shared
  // The parent already has two children, so the copy comes in as the third and last.
  EXPECT_EQ(parent->transform()->GetChild(parent->transform()->childCount() - 1), copy->transform());
  EXPECT_EQ(ca->awakes(), 1);  // woken inside the call
  EXPECT_EQ(cb->enables(), 1);
  EXPECT_EQ(a->awakes(), 1);
}

// Counts the charges it receives through its message and raises its own events when fired.
class Charged : public Behaviour {
 public:
  Charged() {
    RegisterMessage("Charge", &Charged::Charge);
    RegisterMessage("Take", &Charged::Take);
  }
  // Takes over both events, while charges and taken start afresh. It does not register the
  // messages itself, yet the copy answers to them in the test below.
  Charged(const Charged& other) : Behaviour(other), fired(other.fired), handed(other.handed) {}
  void Charge() { ++charges; }
  void Take(Ref<Object> object) { taken = object; }
  SceneEvent<void> fired;
  SceneEvent<Ref<Object>> handed;
  int charges = 0;
  Ref<Object> taken;
};

TEST_F(SceneTest, InstantiatePointsTheCopiedEventBindingsIntoTheCopy) {
  auto* outside = Make("outside")->AddComponent<Charged>();
  auto* original = Make("template");
  auto* root = original->AddComponent<Charged>();
  auto* child = Make("child", original)->AddComponent<Charged>();
  // The child and the root lie inside the template, so the copied event must call their copies.
  // The third target lies outside and is called as it is.
  root->fired.AddBinding(child, "Charge");
  root->fired.AddBinding(root, "Charge");
  root->fired.AddBinding(outside, "Charge");
  root->handed.AddBinding(outside, "Take", Ref<Object>(child));

  GameObject* copy = Instantiate(original);
  auto* copyRoot = copy->GetComponent<Charged>();
  auto* copyChild = copy->transform()->GetChild(0)->gameObject()->GetComponent<Charged>();
  copyRoot->fired.Invoke();
  // The raised nullptr does not arrive, because the binding passes its constant. In the copied
  // event that constant refers to the copied child.
  copyRoot->handed.Invoke(nullptr);
  EXPECT_EQ(copyChild->charges, 1);
  EXPECT_EQ(copyRoot->charges, 1);
  EXPECT_EQ(outside->charges, 1);  // what lies outside stays shared
  EXPECT_EQ(child->charges, 0);
  EXPECT_EQ(root->charges, 0);
  EXPECT_TRUE(outside->taken == copyChild);  // a bound constant is a reference like the others
  EXPECT_TRUE(copyRoot->fired.GetBindingTarget(0) == copyChild);

  root->fired.Invoke();  // the template keeps its own bindings
  EXPECT_EQ(child->charges, 1);
  EXPECT_EQ(copyChild->charges, 1);
}

TEST_F(SceneTest, AnInactiveTemplateGivesAnInactiveCopy) {
  auto* original = Make("template");
  original->AddComponent<Linked>();
  // The original was already woken when its component was added. The copy keeps its own count,
  // which stays at 0 until its first activation.
  original->SetActive(false);
  GameObject* copy = Instantiate(original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->GetComponent<Linked>()->awakes(), 0);
  copy->SetActive(true);
  EXPECT_EQ(copy->GetComponent<Linked>()->awakes(), 1);
}

TEST_F(SceneTest, PrefabBuildsANewCopyEachTime) {
  // The function receives a root that already exists and adds to it; the child is attached by
  // passing that root as its parent.
  auto* prefab = world().resources().CreateAt<Prefab>("Prefabs/pair", "pair", [](GameObject& root) {
    auto* a = root.AddComponent<Linked>();
    auto* b = GameObject::Create("child", &root)->AddComponent<Linked>();
    a->partner = b;
  });
  auto* parent = Make("parent");
  GameObject* one = Instantiate(prefab, parent->transform());
  GameObject* two = Instantiate(prefab, parent->transform());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->name(), "pair(Clone)");
  EXPECT_FALSE(one->GetComponent<Linked>()->partner == two->GetComponentInChildren<Linked>());
  EXPECT_EQ(two->GetComponent<Linked>()->awakes(), 1);
  // The parent had no children before, so the first copy sits at index 0 and the second at 1.
  EXPECT_EQ(parent->transform()->GetChild(1), two->transform());
}

}  // namespace
}  // namespace engine
