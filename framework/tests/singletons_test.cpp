/*
 * Pins down how three singleton bases behave when an instance is looked up, duplicated, destroyed,
 * carried across scene loads or asked for after quitting. The two global bases share a typed suite
 * for the rules they have in common; plain tests cover where they differ and how the third base
 * works. The static Instance() calls answer for the current world, and Tick() is what lets
 * deferred destruction happen. Where an object is expected to die it is held by Ref, which then
 * turns false, while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "framework/singletons/global_nullable_singleton_behaviour.h"
#include "framework/singletons/global_singleton_behaviour.h"
#include "framework/singletons/singleton_behaviour.h"

// Named namespace: the services' type names appear in object names and log lines.
namespace wx::singleton_test_types {
// The services are empty, so all behaviour under test comes from their bases.
class SaveProxy : public GlobalSingletonBehaviour<SaveProxy> {};
class StoreManager : public GlobalNullableSingletonBehaviour<StoreManager> {};
class RuntimeManager : public SingletonBehaviour<RuntimeManager> {};
}  // namespace wx::singleton_test_types

namespace wx {
namespace {

using engine::LogType;
using engine::Ref;
using namespace singleton_test_types;

class SingletonsTest : public engine::testing::EngineTest {
 protected:
  SingletonsTest() {
    // Both scenes build nothing, so a load only shows what it destroys and what it keeps.
    world().scenes().Register("Home", [] {});
    world().scenes().Register("Duel", [] {});
  }
  // A failed ASSERT_TRUE returns from this helper only: the failure is recorded, but the calling
  // test goes on.
  void Load(const char* scene, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
    ASSERT_TRUE(world().scenes().LoadScene(scene, mode).ok());
  }
};

template <class T>
class GlobalSingletonsTest : public SingletonsTest {};
using GlobalBases = ::testing::Types<SaveProxy, StoreManager>;
TYPED_TEST_SUITE(GlobalSingletonsTest, GlobalBases);

TYPED_TEST(GlobalSingletonsTest, ANewcomerLosesOnlyItsComponentWithAWarning) {
  using Service = TypeParam;
  // The fixture is a dependent base in a typed test, so its members need this-> and the member
  // template call needs the template keyword.
  auto* first = this->Make("first")->template AddComponent<Service>();
  auto* secondObject = this->Make("second");
  Ref<Service> second = secondObject->template AddComponent<Service>();
  this->Tick();

  EXPECT_EQ(Service::Instance(), first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(engine::IsAlive(secondObject));
  const std::string name = engine::detail::ShortTypeName(typeid(Service));
  ASSERT_EQ(this->logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Only one instance is allowed for " + name + "! Keep first (" + name +
                                      ") (current), destroy second (" + name + ") (new)."}));
  // The Ref still gives its id after the component has died, so the warning can be matched to the
  // newcomer.
  EXPECT_EQ(this->logs().entries().back().contextId, second.id());
}

TYPED_TEST(GlobalSingletonsTest, ARootInstanceSurvivesSceneLoadsAndANestedOneDoesNot) {
  using Service = TypeParam;
  this->Load("Home");
  Ref<Service> root = this->Make("root")->template AddComponent<Service>();
  this->Load("Duel");
  EXPECT_TRUE(root);
  EXPECT_EQ(Service::Instance(), root.get());

  // Takes effect at once, without a Tick, so the place is free before the nested component is
  // added.
  engine::DestroyImmediate(root->gameObject());
  auto* parent = this->Make("parent");
  Ref<Service> nested = this->Make("nested", parent)->template AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), nested.get()) << "a later newcomer is accepted";
  // The nested instance goes with its parent when the scene is replaced, whereas the root one
  // above lived through such a load.
  this->Load("Home");
  EXPECT_FALSE(nested);
}

TEST_F(SingletonsTest, TheGlobalInstanceIsCreatedOnDemandAsAPersistentRootNamedLikeTheType) {
  Load("Home");
  Ref<SaveProxy> created = SaveProxy::Instance();
  ASSERT_TRUE(created);
  EXPECT_EQ(created->gameObject()->name(), "SaveProxy");
  EXPECT_EQ(created->transform()->parent(), nullptr);
  EXPECT_EQ(SaveProxy::Instance(), created.get());

  Load("Duel");
  EXPECT_TRUE(created) << "kept across scene loads";
  // Creating the instance on demand and keeping it across loads are both silent.
  EXPECT_TRUE(logs().entries().empty());

  engine::DestroyImmediate(created->gameObject());
  Ref<SaveProxy> fresh = SaveProxy::Instance();
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, created);
}

TEST_F(SingletonsTest, NothingIsCreatedOnDemandWhileQuittingOrForTheNullableBase) {
  // Asked before Quit(), so this null comes from the base itself and not from quitting.
  EXPECT_EQ(StoreManager::Instance(), nullptr);
  world().Quit();
  EXPECT_EQ(SaveProxy::Instance(), nullptr);
  // A null result alone would not prove that nothing was built, so the world is searched as well.
  EXPECT_TRUE(world().FindObjectsOfType<SaveProxy>(true).empty());
  EXPECT_TRUE(world().FindObjectsOfType<StoreManager>(true).empty());
}

TEST_F(SingletonsTest, InstancesBelongToTheirWorld) {
  SaveProxy* here = SaveProxy::Instance();
  engine::World other;
  {
    // Makes the other world the current one for static calls until the block closes; after that
    // the fixture's world answers again.
    engine::WorldScope scope(other);
    SaveProxy* there = SaveProxy::Instance();
    ASSERT_NE(there, nullptr);
    EXPECT_NE(there, here);
    EXPECT_EQ(&there->world(), &other);
  }
  EXPECT_EQ(SaveProxy::Instance(), here);
}

TEST_F(SingletonsTest, ThePlainInstancePrefersAnActiveObjectOfTheLoadedScenes) {
  auto* hidden = Make("hidden");
  hidden->SetActive(false);
  // Added while the object is inactive, so this component does not wake or register.
  hidden->AddComponent<RuntimeManager>();
  auto* placed = Make("placed");
  placed->SetActive(false);
  auto* manager = placed->AddComponent<RuntimeManager>();
  placed->SetActive(true);  // wakes and registers
  EXPECT_EQ(RuntimeManager::Instance(), manager);

  engine::Destroy(placed);
  // The first Tick ends with the destruction. The second moves on to a later frame, because no new
  // instance is spawned in the frame of the death.
  Tick();
  Tick();
  Ref<RuntimeManager> spawned = RuntimeManager::Instance();
  ASSERT_TRUE(spawned) << "the inactive one is not found";
  EXPECT_EQ(spawned->gameObject()->name(), "Singleton [RuntimeManager]");
  Load("Home");
  EXPECT_FALSE(spawned) << "not kept across scene loads";
}

TEST_F(SingletonsTest, APlainDuplicateLosesItsWholeObjectSilently) {
  auto* first = Make("first")->AddComponent<RuntimeManager>();
  Ref<engine::GameObject> second = Make("second");
  second->AddComponent<RuntimeManager>();
  Tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(RuntimeManager::Instance(), first);
  EXPECT_TRUE(logs().entries().empty());
}

TEST_F(SingletonsTest, ThePlainInstanceIsNotRespawnedInTheFrameAndSceneOfItsDeath) {
  Load("Home");
  engine::Destroy(RuntimeManager::Instance());
  Tick();  // destroyed at the end of this frame
  // No new frame has begun since the one that ended with the death, so the lookup gives null. The
  // next Tick lifts the block.
  EXPECT_EQ(RuntimeManager::Instance(), nullptr) << "same frame, same scene";
  Tick();
  Ref<RuntimeManager> second = RuntimeManager::Instance();
  EXPECT_TRUE(second) << "a later frame";

  engine::Destroy(second.get());
  Tick();
  EXPECT_EQ(RuntimeManager::Instance(), nullptr);
  // No Tick runs between the death and the last lookup, so only the change of active scene can
  // lift the block.
  Load("Duel", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(world().scenes().SetActiveScene(world().scenes().GetSceneByName("Duel")));
  EXPECT_NE(RuntimeManager::Instance(), nullptr) << "same frame, another active scene";
}

TEST_F(SingletonsTest, AfterQuittingThePlainInstanceIsFoundButNeverCreated) {
  Ref<RuntimeManager> first = RuntimeManager::Instance();
  Tick();
  world().Quit();
  EXPECT_EQ(RuntimeManager::Instance(), first.get()) << "unregistered, then found again";
  engine::Destroy(first->gameObject());
  // Two Ticks rule out the same-frame block as the reason for the null below, which leaves
  // quitting as its cause.
  Tick();
  Tick();
  EXPECT_EQ(RuntimeManager::Instance(), nullptr);
}

TEST_F(SingletonsTest, QuittingStopsSpawningEvenWhenTheInstanceMissedTheQuitStep) {
  Ref<RuntimeManager> first = RuntimeManager::Instance();
  // Must come before Quit(): the component then gets no quit step, so the null at the end cannot
  // depend on the component having handled one.
  first->SetEnabled(false);  // a disabled behaviour is not told about the quit
  world().Quit();
  engine::Destroy(first->gameObject());
  Tick();
  Tick();
  EXPECT_EQ(RuntimeManager::Instance(), nullptr);
}

}  // namespace
}  // namespace wx
