/*
 * Exercises the lazy lookup helpers, the resource loaders and the object pool inside a simulated
 * engine world. The shared fixture loads a scene on construction, so a test body starts in frame 0
 * with a scene change still fresh. Tests then move frames on, swap scenes or destroy objects, and
 * read the same helper again to see whether it hands back its cached result or looks again. Where
 * a repeated lookup can't be told from the result alone, the captured log entries or the address
 * of the returned list give it away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "framework/finders/component_getter.h"
#include "framework/finders/object_instance_finder.h"
#include "framework/finders/object_pool.h"
#include "framework/finders/object_resources_loader.h"

// Named namespace: the type names appear in log lines.
namespace wx::finder_test_types {
class Controller : public engine::Behaviour {};
// Derives from Controller so that a getter declared for the base type can be asked to add a
// derived one.
class SpecialController : public Controller {};
class Board : public engine::Behaviour {};
class CastSettings : public engine::Asset {};
}  // namespace wx::finder_test_types

namespace wx {
namespace {

using engine::LogType;
using engine::Ref;
using namespace finder_test_types;
using Finder = ObjectInstanceFinder<Controller>;

class FindersTest : public engine::testing::EngineTest {
 protected:
  // Uses EXPECT because the ASSERT macros return from the function, which a constructor doesn't
  // allow. This load is the scene change that the first finder log line reports in frame 0.
  FindersTest() {
    world().scenes().Register("Home", [] {});
    world().scenes().Register("Duel", [] {});
    EXPECT_TRUE(world().scenes().LoadScene("Home").ok());
  }
  // A failing ASSERT in here leaves only this helper; the calling test runs on.
  void Load(const char* scene, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
    ASSERT_TRUE(world().scenes().LoadScene(scene, mode).ok());
  }
  Controller* MakeController(const std::string& name = "controller") { return Make(name)->AddComponent<Controller>(); }
};

// The reads fall in frames 0, 1 and 3. lastFindFrame stays 0 although frame 1 searches too, so it
// marks the frame in which the scene change was seen, and the window is that frame and the one
// after it.
TEST_F(FindersTest, OncePerSceneSearchesOnlyInTheFramesOfASceneChange) {
  Finder finder(Finder::FindFrequency::OncePerScene, true);
  EXPECT_EQ(finder.Instance(), nullptr) << "the first read searches";
  Tick();
  EXPECT_EQ(finder.Instance(), nullptr) << "the next frame searches too";
  Tick();
  Tick();
  Controller* late = MakeController();
  EXPECT_EQ(finder.Instance(), nullptr) << "made after the search window";
  EXPECT_EQ(
      logs().Texts(LogType::Log),
      (std::vector<std::string>{
          "canFind = True, sceneChanged = True, scene = Home, sceneCount = 1, lastFindFrame = 0, currentFrame = 0",
          "canFind = True, sceneChanged = False, scene = Home, sceneCount = 1, lastFindFrame = 0, currentFrame = 1",
          "canFind = False, sceneChanged = False, scene = Home, sceneCount = 1, lastFindFrame = 0, currentFrame = 3",
      }));

  // Refresh reopens the search within frame 3, with no scene change needed.
  finder.Refresh();
  EXPECT_EQ(finder.Instance(), late);
}

TEST_F(FindersTest, LoadingAnAdditionalSceneAllowsANewSearch) {
  Finder finder;
  EXPECT_EQ(finder.Instance(), nullptr);
  RunFor(1);
  Controller* late = MakeController();
  EXPECT_EQ(finder.Instance(), nullptr);
  // Additive, so that Home and the controller in it stay loaded and can be found.
  Load("Duel", engine::LoadSceneMode::Additive);
  EXPECT_EQ(finder.Instance(), late);
}

// Frame 0 finds the first controller, frame 1 destroys it without a read, and frame 2 reads when
// the window has shut. The second controller is therefore not picked up, although it is alive.
TEST_F(FindersTest, ADestroyedInstanceIsSearchedAgainOnlyAfterASceneChange) {
  Finder finder;
  Ref<Controller> first = MakeController("first");
  EXPECT_EQ(finder.Instance(), first.get());
  Tick();
  engine::Destroy(first->gameObject());
  MakeController("second");
  Tick();
  EXPECT_EQ(finder.Instance(), nullptr) << "the frame after the search was the last to search";

  // A new scene opens a new window, so this read may search again.
  Load("Duel");
  Controller* third = MakeController("third");
  EXPECT_EQ(finder.Instance(), third);
}

TEST_F(FindersTest, WithinTheSearchWindowADestroyedInstanceIsReplaced) {
  Finder finder;
  Ref<Controller> first = MakeController("first");
  EXPECT_EQ(finder.Instance(), first.get());
  Controller* second = MakeController("second");
  // Destroys the component alone and takes effect by the next frame. That read is in frame 1,
  // still inside the window opened in frame 0, so the finder can move on to the second controller.
  engine::Destroy(first.get());
  Tick();
  EXPECT_EQ(finder.Instance(), second);
}

TEST_F(FindersTest, AlwaysSearchesOnEveryReadWithoutAnInstance) {
  Finder finder(Finder::FindFrequency::Always, true);
  EXPECT_EQ(finder.Instance(), nullptr);
  // Runs far past the two-frame window, where a OncePerScene finder would return null.
  RunFor(1);
  Controller* late = MakeController();
  EXPECT_EQ(finder.Instance(), late);
  EXPECT_TRUE(logs().entries().empty()) << "nothing is logged for Always";
}

TEST_F(FindersTest, ATaggedSearchSkipsTaggedObjectsWithoutTheComponent) {
  auto* untagged = MakeController("untagged");
  // Carries the tag but no Controller and is made before the tagged match, so a search that gave
  // up at the first tagged object would return null.
  auto* bare = Make("bare");
  bare->SetTag("GameController");
  auto* tagged = MakeController("tagged");
  tagged->gameObject()->SetTag("GameController");
  Finder finder("GameController", Finder::FindFrequency::Always);
  EXPECT_EQ(finder.Instance(), tagged);
  EXPECT_NE(finder.Instance(), untagged);
}

// The getter holds one cached component, shared by all its lookup methods. While that component
// lives, neither the target nor the method called makes a difference.
TEST_F(FindersTest, AComponentGetterLooksUpOnlyWhileNothingLiveIsCached) {
  auto* root = Make("root");
  auto* child = Make("child", root);
  ComponentGetter<Controller> getter;
  EXPECT_EQ(getter.GetComponent(root->transform()), nullptr);
  // A null target gives null and isn't remembered as an answer.
  EXPECT_EQ(getter.GetComponentInChildren(nullptr), nullptr);
  Ref<Controller> below = child->AddComponent<Controller>();
  EXPECT_EQ(getter.GetComponentInChildren(root->transform()), below.get()) << "a failed lookup is retried";

  auto* other = Make("other")->AddComponent<Controller>();
  EXPECT_EQ(getter.GetComponent(other), below.get()) << "cached, whatever the target";
  // Takes effect within the call, so no Tick is needed before the next read.
  engine::DestroyImmediate(below.get());
  EXPECT_EQ(getter.GetComponent(other), other) << "a destroyed one is looked up again";
  // The component on the other object is alive and cached, so without this the parent lookup would
  // return it instead of null.
  getter.Refresh();
  EXPECT_EQ(getter.GetComponentInParent(child->transform()), nullptr);

  // An inactive child is passed over unless the second argument is true. The null from the first
  // of these reads isn't cached, so the second can still find the component.
  child->SetActive(false);
  auto* hidden = child->AddComponent<Controller>();
  EXPECT_EQ(getter.GetComponentInChildren(root->transform()), nullptr);
  EXPECT_EQ(getter.GetComponentInChildren(root->transform(), true), hidden);
}

// Unlike the single getter, this one counts an empty list as an answer and keeps it until Refresh.
TEST_F(FindersTest, AComponentsGetterKeepsTheListOfItsFirstCall) {
  auto* go = Make("board");
  auto* first = go->AddComponent<Board>();
  ComponentsGetter<Board> getter;
  const auto& empty = getter.GetComponents(nullptr);
  EXPECT_TRUE(empty.empty());
  // Comparing addresses shows that the stored list itself comes back, although this target does
  // have a Board.
  EXPECT_EQ(&getter.GetComponents(go->transform()), &empty);
  EXPECT_TRUE(getter.GetComponentsInChildren(go->transform()).empty());

  getter.Refresh();
  auto* second = Make("child", go)->AddComponent<Board>();
  // The target's own component comes before the child's.
  const auto& all = getter.GetComponentsInChildren(go->transform());
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(all[1], second);
}

TEST_F(FindersTest, ARequiredComponentGetterAddsTheComponentOnceWhileItLives) {
  auto* go = Make("creature");
  RequiredComponentGetter<Controller> getter;
  // The cast selects the GameObject overload; the getter also accepts a transform.
  EXPECT_EQ(getter.GetComponent(static_cast<engine::GameObject*>(nullptr)), nullptr);
  // The template argument names the type to add, while the getter caches it as a Controller. The
  // later calls without an argument are satisfied by that derived component and add no second one.
  Ref<Controller> added = getter.GetComponent<SpecialController>(go);
  ASSERT_TRUE(added);
  EXPECT_NE(dynamic_cast<SpecialController*>(added.get()), nullptr) << "the requested type is added";
  EXPECT_EQ(getter.GetComponent(go->transform()), added.get());
  EXPECT_EQ(go->GetComponents<Controller>().size(), 1u);

  engine::DestroyImmediate(added.get());
  Controller* again = getter.GetComponent(go);
  ASSERT_NE(again, nullptr) << "a destroyed component is never handed out";
  EXPECT_EQ(go->GetComponents<Controller>().size(), 1u);

  // A fresh getter has nothing cached, so it must look on the object before adding.
  RequiredComponentGetter<Controller> existing;
  EXPECT_EQ(existing.GetComponent(go), again) << "one already there is used";
}

// A failure isn't cached: two reads give two warnings, and once the asset exists a third read
// finds it and the count stays at 2.
TEST_F(FindersTest, AResourceLoaderWarnsOnEveryFailedRead) {
  ObjectResourcesLoader<CastSettings> loader("Action Settings/cast_spell");
  EXPECT_EQ(loader.Object(), nullptr);
  EXPECT_EQ(loader.Object(), nullptr);
  const std::string warning = "Failed to load CastSettings in Resources path: Action Settings/cast_spell";
  EXPECT_EQ(logs().Texts(LogType::Warning), (std::vector<std::string>{warning, warning}));

  auto* asset = world().resources().CreateAt<CastSettings>("Action Settings/cast_spell");
  EXPECT_EQ(loader.Object(), asset);
  EXPECT_EQ(logs().Count(LogType::Warning), 2);
}

// The first read logs the failed load, then creates a stand-alone asset named after its type and
// logs that as well. The created asset is cached, so a real one appearing later at the same path
// is ignored.
TEST_F(FindersTest, ASettingsLoaderMakesOneEmptyAssetForAMissingResource) {
  SettingsAssetResourcesLoader<CastSettings> loader("Action Settings/cast_spell");
  CastSettings* made = loader.Object();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "CastSettings");
  world().resources().CreateAt<CastSettings>("Action Settings/cast_spell");
  EXPECT_EQ(loader.Object(), made) << "no load once it exists";
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Failed to load CastSettings in Resources path: Action Settings/cast_spell",
                                      "Dynamic CastSettings asset is created."}));
  // The creation warning carries the id of the new asset as its context.
  EXPECT_EQ(logs().entries().back().contextId, made->GetInstanceID());

  auto* present = world().resources().CreateAt<CastSettings>("Found/settings");
  SettingsAssetResourcesLoader<CastSettings> found("Found/settings");
  EXPECT_EQ(found.Object(), present);
}

// The first read fixes the list: an asset added to the folder later doesn't show up, and one in
// another folder is left out. An empty folder gives an empty list without a warning.
TEST_F(FindersTest, AFolderLoaderKeepsWhatItsFirstReadFound) {
  auto* fire = world().resources().CreateAt<CastSettings>("Env/fire");
  world().resources().CreateAt<CastSettings>("Other/water");
  ObjectsResourcesLoader<CastSettings> loader("Env");
  const auto& list = loader.Objects();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0], fire);
  world().resources().CreateAt<CastSettings>("Env/wood");
  EXPECT_EQ(&loader.Objects(), &list);
  EXPECT_EQ(loader.Objects().size(), 1u);

  ObjectsResourcesLoader<CastSettings> none("Missing");
  EXPECT_TRUE(none.Objects().empty());
  EXPECT_TRUE(logs().entries().empty());
}

class ObjectPoolTest : public FindersTest {
 protected:
  // The base constructor has loaded Home by now, so the template is an ordinary live object in
  // that scene.
  ObjectPoolTest() { templateObject = Make("spark")->AddComponent<Board>(); }
  Board* templateObject = nullptr;
};

// The pool is a queue. The second instance is disposed first and so is handed out first.
TEST_F(ObjectPoolTest, PooledObjectsComeBackInTheOrderTheyWereDisposed) {
  ObjectPool<Board> pool(templateObject);
  Board* a = pool.GetInstance();
  Board* b = pool.GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, templateObject);
  EXPECT_EQ(a->gameObject()->name(), "spark(Clone)");
  pool.DisposeObjectAndDeactivate(b);
  pool.DisposeObject(a);
  EXPECT_FALSE(b->gameObject()->activeSelf());

  EXPECT_EQ(pool.GetInstanceAndActivate(), b);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_EQ(pool.GetInstance(), a);
  EXPECT_TRUE(pool.Pool().empty());
}

// Disposing null or an object already in the pool changes nothing, so four calls leave two
// entries.
TEST_F(ObjectPoolTest, AnObjectIsNeverHandedOutTwice) {
  ObjectPool<Board> pool(templateObject);
  Board* a = pool.GetInstance();
  Ref<Board> b = pool.GetInstance();
  pool.DisposeObject(nullptr);
  pool.DisposeObject(a);
  pool.DisposeObject(a);
  pool.DisposeObject(b.get());
  EXPECT_EQ(pool.Pool().size(), 2u);

  // Destroyed while waiting in the pool. The first request takes the live entry; the second
  // discards this dead one and clones the template instead.
  engine::DestroyImmediate(b->gameObject());
  EXPECT_EQ(pool.GetInstance(), a);
  Board* fresh = pool.GetInstance();
  EXPECT_NE(fresh, nullptr) << "a pooled object destroyed meanwhile is dropped";
  EXPECT_NE(fresh, a);
  EXPECT_TRUE(pool.Pool().empty());

  // With a null template there is nothing to clone, and the activating variant must cope with the
  // null it gets.
  ObjectPool<Board> empty(nullptr);
  EXPECT_EQ(empty.GetInstanceAndActivate(), nullptr);
}

}  // namespace
}  // namespace wx
