/*
 * Tests a World as a self-contained game instance: posted work, preferences, data folder, clock,
 * object ownership and hooks. Static calls such as GameObject::Create and
 * Files::SetPersistentDataPath act on a current world, which WorldScope switches until the scope
 * ends. Several tests therefore run a second World beside the fixture's and check that work done
 * in one scope reaches the intended world. Frames advance when a test calls Tick, so update counts
 * and hook runs can be predicted exactly.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"

namespace engine {
namespace {

class WorldTest : public testing::EngineTest {};

TEST_F(WorldTest, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  int ran = 0;
  std::thread other([&] { world().mainThread().Post([&] { ++ran; }); });
  // Joining first means the work has surely been posted, so the 0 below shows that Post queues it
  // and does not run it.
  other.join();
  EXPECT_EQ(ran, 0);
  Tick();
  EXPECT_EQ(ran, 1);
}

TEST_F(WorldTest, PreferencesAreSavedOnQuitInTheTestsOwnDataFolder) {
  EXPECT_EQ(Files::PersistentDataPath(), dataFolder());
  world().prefs().SetInt("volume", 7);
  world().Quit();
  // A second Preferences object reads the file itself, so the value cannot come from the quitting
  // world's memory.
  Preferences reread(dataFolder() / "preferences.json");
  EXPECT_EQ(reread.GetInt("volume"), 7);
}

// A world that quits with the values its file holds writes nothing: a text put in by hand stays
// as it is. One that changed a value writes them all.
TEST_F(WorldTest, QuitWritesThePreferencesOnlyWhenTheyDifferFromTheFile) {
  const std::filesystem::path file = dataFolder() / "preferences.json";
  const std::string byHand = "{ \"ints\": { \"volume\": 7 } }";
  ASSERT_TRUE(Files::WriteAllText(file, byHand).ok());
  // Each call is a fresh world that loads the file, sets one value and quits. The check for 7
  // shows that the file was really read before anything was set.
  const auto quitWorld = [&](int volume) {
    World other;
    WorldScope scope(other);
    Files::SetPersistentDataPath(dataFolder());
    EXPECT_EQ(other.prefs().GetInt("volume"), 7);
    other.prefs().SetInt("volume", volume);
    other.Quit();
  };
  // Setting the value the file already holds is no difference, so the text must keep its hand-made
  // spacing.
  quitWorld(7);
  EXPECT_EQ(Files::ReadAllText(file).value_or(""), byHand);
  quitWorld(8);
  EXPECT_EQ(Preferences(file).GetInt("volume"), 8);
}

TEST_F(WorldTest, TwoWorldsUseTheirOwnDataFoldersAndClocks) {
  World other;
  {
    // Inside this block the static Files call acts on the second world; afterwards the fixture's
    // world is current again and must still have its own path.
    WorldScope scope(other);
    Files::SetPersistentDataPath(dataFolder() / "other");
    other.Tick(0.25f);
  }
  EXPECT_EQ(Files::PersistentDataPath(), dataFolder());
  EXPECT_FLOAT_EQ(world().time().time(), 0.f);
  EXPECT_FLOAT_EQ(other.time().time(), 0.25f);
}

class Counter : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Two game instances in one process: world B's code touches objects of world A.
class TwoWorldsTest : public WorldTest {
 protected:
  // GameObject::Create takes no world, so the scope decides where the counters are made.
  std::vector<Counter*> MakeCounters(World& in, int count) {
    WorldScope scope(in);
    std::vector<Counter*> counters;
    for (int i = 0; i < count; ++i) counters.push_back(GameObject::Create("counter")->AddComponent<Counter>());
    return counters;
  }
  void TickBoth() {
    world().Tick(0.1f);
    other.Tick(0.1f);
  }
  // Every instance id of the world's objects and components.
  static std::vector<int> Ids(World& in) {
    std::vector<int> ids;
    for (GameObject* go : in.gameObjects()) {
      // The list may hold null entries, which have no id.
      if (!go) continue;
      ids.push_back(go->GetInstanceID());
      for (Component* c : go->components()) ids.push_back(c->GetInstanceID());
    }
    return ids;
  }
  World other;
};

TEST_F(TwoWorldsTest, DestroyingFromAnotherWorldsScopeActsOnTheObjectsOwnWorld) {
  std::vector<Counter*> a = MakeCounters(world(), 4);
  std::vector<Counter*> b = MakeCounters(other, 3);
  TickBoth();
  // The objects behind the raw pointers are about to be destroyed, so their state is read through
  // Refs, which turn false.
  Ref<Counter> deferred(a[1]), immediate(a[2]), byOtherWorld(a[3]);
  {
    WorldScope scope(other);
    Destroy(a[1]->gameObject());
    DestroyImmediate(a[2]->gameObject());
    // This destroys the component alone, and through the wrong world on purpose: the object's own
    // world must carry it out.
    other.DestroyImmediate(a[3]);
    EXPECT_FALSE(immediate);
    EXPECT_FALSE(byOtherWorld);
    EXPECT_TRUE(deferred) << "destroyed at the end of its own world's frame";
  }
  // A frame of the other world must not carry out the pending destruction; a frame of the object's
  // own world does.
  other.Tick(0.1f);
  EXPECT_TRUE(deferred);
  world().Tick(0.1f);
  EXPECT_FALSE(deferred);
  for (int frame = 0; frame < 3; ++frame) TickBoth();
  // One frame together, one alone and three together make 5 updates in either world.
  EXPECT_EQ(a[0]->updates, 5);
  for (Counter* counter : b) EXPECT_EQ(counter->updates, 5);
}

TEST_F(TwoWorldsTest, CopiesAndNewComponentsBelongToTheOriginalsWorldAndTakeItsIds) {
  std::vector<Counter*> a = MakeCounters(world(), 1);
  MakeCounters(other, 1);
  // The prefab belongs to the first world through its resources, although it is instantiated in
  // the other's scope.
  auto* prefab = world().resources().Create<Prefab>("spinner", [](GameObject& root) { root.AddComponent<Counter>(); });
  GameObject* copy = nullptr;
  GameObject* built = nullptr;
  GameObject* child = nullptr;
  Counter* added = nullptr;
  {
    WorldScope scope(other);
    // The copy is made before the second Counter is added to the original, so it has one Counter
    // of its own.
    copy = Instantiate(a[0]->gameObject());
    built = Instantiate(prefab);
    added = a[0]->gameObject()->AddComponent<Counter>();
    child = GameObject::Create("child", a[0]->gameObject());
  }
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(built, nullptr);
  for (Object* object : std::vector<Object*>{copy, copy->GetComponent<Counter>(), built, built->GetComponent<Counter>(),
                                             added, child, child->transform()})
    EXPECT_EQ(&object->OwnerWorld(), &world()) << object->ToString();
  // Ids handed out by the second world's counter could repeat ones already used here.
  const std::vector<int> ids = Ids(world());
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "ids are unique in their world";

  TickBoth();
  TickBoth();
  EXPECT_EQ(copy->GetComponent<Counter>()->updates, 2);
  EXPECT_EQ(built->GetComponent<Counter>()->updates, 2);
  EXPECT_EQ(added->updates, 2);
  // The second world finds just the counter made for it, so none of the new objects ended up
  // there.
  EXPECT_EQ(other.FindObjectsOfType<Counter>().size(), 1u);
}

// Each kind of hook: added, removed by its id before and while the hooks run, and added while
// they run.
TEST_F(WorldTest, HooksAreRemovedByTheirIdAndChangesWhileTheyRunTakeEffectAsTheySay) {
  // Describes one kind of hook by the member function that adds it and a call that makes it run.
  // Quit is run a single time, hence runsAgain.
  struct Kind {
    const char* name;
    HookId (World::*add)(std::function<void()>);
    void (*run)(World&);
    bool runsAgain;
  };
  const auto frame = [](World& w) { w.Tick(0.02f); };
  const Kind kinds[] = {
      {"frame start", &World::AddFrameStartHook, frame, true},
      {"physics step", &World::AddPhysicsStepHook, frame, true},
      {"before LateUpdate", &World::AddPreLateUpdateHook, frame, true},
      {"draw", &World::AddDrawHook, frame, true},
      {"quit", &World::AddQuitHook, [](World& w) { w.Quit(); }, false},
  };
  // A fixed step as long as the frame lets a Tick of 0.02 run the physics hook once, which the
  // exact strings below need.
  world().time().SetFixedDeltaTime(0.02f);
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::string ran;
    const auto add = [&](std::function<void()> hook) { return (world().*kind.add)(std::move(hook)); };
    const HookId before = add([&] { ran += "x"; });
    // Declared ahead because the hook captures them by reference and reads them when it runs,
    // after self and later have been assigned.
    HookId self, later, added;
    const HookId kept = add([&] { ran += "a"; });
    self = add([&] {
      ran += "s";
      EXPECT_TRUE(world().RemoveHook(self));
      EXPECT_TRUE(world().RemoveHook(later));  // still to come in this run: not called
      added = add([&] { ran += "n"; });        // first runs the next time
    });
    later = add([&] { ran += "l"; });
    EXPECT_TRUE(world().RemoveHook(before));
    EXPECT_FALSE(world().RemoveHook(before));
    kind.run(world());
    // Hooks run in the order they were added: x was removed beforehand, l was removed by s during
    // the run, and n was added too late for it.
    EXPECT_EQ(ran, "as");
    if (kind.runsAgain) {
      ran.clear();
      kind.run(world());
      // The hook that removed itself is gone, and the one it added now runs after the older one.
      EXPECT_EQ(ran, "an");
    }
    // The hooks hold references to locals of this pass, and a frame runs several kinds, so
    // leftovers would be called with dead references in the next pass.
    EXPECT_TRUE(world().RemoveHook(kept));
    EXPECT_TRUE(world().RemoveHook(added));
  }
  // An empty function is not registered and gives an id that tests false; removing such an id
  // reports false as well.
  EXPECT_FALSE(world().AddDrawHook({}));
  EXPECT_FALSE(world().RemoveHook({}));
}

TEST_F(WorldTest, TheCalendarIsTheTestsOwn) {
  EXPECT_EQ(Calendar::Current().UtcNow().Year(), 2020);
  // This is one day in seconds. The day becoming 2 shows that the date follows the test's calendar
  // and not the machine's clock.
  calendar().AdvanceSeconds(86400);
  EXPECT_EQ(Calendar::Current().UtcNow().Day(), 2);
}

}  // namespace
}  // namespace engine
