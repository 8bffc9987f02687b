/*
 * Drives an object pool through borrowing and returning, and checks which instance comes out,
 * where it sits in the scene and what the counters say. The first borrow fills the pool if nobody
 * has done so; later borrows take the instance returned last, or make a new one when none is idle.
 * Returned instances are switched off and put under the pool's transform, unless the settings or a
 * full pool prevent it. Tests that need exact control set the initial count to 0, so the instances
 * present are those they borrowed.
 */
#include "motion/scene/scene_object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneObjectPoolTest : public engine::testing::EngineTest {
 protected:
  SceneObjectPoolTest() {
    spark = world().resources().Create<engine::Prefab>("spark", [](GameObject& root) {
      // The template's pose differs from the pool's position of (10, 0, 0), so a local pose can be
      // told from a world pose: under the pool, (1, 2, 3) lies at (11, 2, 3) in the world.
      root.transform()->SetPosition({1, 2, 3});
    });
    engine::GameObject* host = Make("sparks");
    host->transform()->SetPosition({10, 0, 0});
    pool = host->AddComponent<SceneObjectPool>();
    pool->template_ = spark;
  }
  engine::Prefab* spark = nullptr;
  SceneObjectPool* pool = nullptr;
};

TEST_F(SceneObjectPoolTest, SettingsAreBroughtIntoRange) {
  // A negative count becomes 0. A maximum below the initial count is raised to it, so 5 and 2
  // become 5 and 5. A maximum of 0 means no limit and stays 0 even with 3 initial instances.
  const int cases[][4] = {
      // initial, max -> initial, max
      {-3, 2, 0, 2},
      {5, 2, 5, 5},
      {3, 0, 3, 0},
      {3, -4, 3, 0},
  };
  for (const auto& c : cases) {
    pool->initialPooledCount = c[0];
    pool->maxPooledCount = c[1];
    pool->ValidateSettings();
    EXPECT_EQ(pool->initialPooledCount, c[2]) << c[0] << " " << c[1];
    EXPECT_EQ(pool->maxPooledCount, c[3]) << c[0] << " " << c[1];
  }
}

TEST_F(SceneObjectPoolTest, TheFirstBorrowFillsThePoolAndLendsTheLastInstanceMade) {
  GameObject* lent = pool->BorrowInstance();
  ASSERT_NE(lent, nullptr);
  EXPECT_TRUE(pool->hasInitialized);
  // The default fill makes five instances and one is lent, which leaves four. The fill does not
  // count as instantiate calls; that counter is for borrows that find the pool empty.
  EXPECT_EQ(pool->PooledCount(), 4);
  EXPECT_EQ(pool->numInstantiateCalls, 0);
  EXPECT_EQ(pool->numPoolPopCalls, 1);
  EXPECT_EQ(pool->maxPooledCountInHistory, 5);
  EXPECT_THAT(pool->ActiveInstances(), ElementsAre(lent));
  EXPECT_TRUE(lent->activeSelf());
  // It stays where the pool kept it: under the pool, at the template's pose as its local pose.
  EXPECT_EQ(lent->transform()->parent(), pool->transform());
  EXPECT_EQ(lent->transform()->localPosition(), Vector3(1, 2, 3));
  for (const auto& idle : pool->PooledInstances()) {
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(idle->transform()->parent(), pool->transform());
  }
}

TEST_F(SceneObjectPoolTest, TheInstanceReturnedLastIsLentFirstAndAnEmptyPoolMakesNewOnes) {
  pool->initialPooledCount = 0;
  GameObject* first = pool->BorrowInstance();
  GameObject* second = pool->BorrowInstance();
  EXPECT_EQ(pool->numInstantiateCalls, 2);
  ASSERT_NE(first, second);
  // A new instance is made at the template's pose at the scene root; the caller places it.
  EXPECT_EQ(first->transform()->parent(), nullptr);
  EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));

  // At the scene root this is also the world position. After the return the same local numbers
  // apply under the pool at x = 10, which gives (15, 5, 5).
  first->transform()->SetLocalPosition({5, 5, 5});
  pool->ReturnInstance(first);
  pool->ReturnInstance(second);
  EXPECT_THAT(pool->ActiveInstances(), IsEmpty());
  EXPECT_FALSE(first->activeSelf());
  // Its local pose is kept, so it moves with the pool.
  EXPECT_EQ(first->transform()->position(), Vector3(15, 5, 5));

  // Last in, first out: second was returned after first, so it is lent before it. Both were idle
  // together, hence the highest pooled count of 2.
  EXPECT_EQ(pool->BorrowInstance(), second);
  EXPECT_EQ(pool->BorrowInstance(), first);
  EXPECT_EQ(pool->numPoolPopCalls, 2);
  EXPECT_EQ(pool->maxPooledCountInHistory, 2);
  EXPECT_TRUE(first->activeSelf());
}

TEST_F(SceneObjectPoolTest, AFullPoolRefusesAnInstanceAndLeavesItAsItWas) {
  pool->initialPooledCount = 0;
  pool->maxPooledCount = 2;
  std::vector<GameObject*> lent;
  for (int i = 0; i < 3; ++i) lent.push_back(pool->BorrowInstance());
  // Returned in order, so the first two fill the pool and the third is refused. The refused one
  // stays active, at the scene root and in the active list, so the caller still has it to deal
  // with.
  for (GameObject* instance : lent) pool->ReturnInstance(instance);
  EXPECT_TRUE(pool->IsFull());
  EXPECT_EQ(pool->PooledCount(), 2);
  EXPECT_TRUE(lent[2]->activeSelf());
  EXPECT_EQ(lent[2]->transform()->parent(), nullptr);
  EXPECT_THAT(pool->ActiveInstances(), ElementsAre(lent[2]));
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("SceneObjectPool[sparks] is full(2), no more instance can be pooled. You can increase the "
                          "maxPooledCount or set it to 0."));

  // Without a limit the pool takes any number.
  pool->maxPooledCount = 0;
  pool->ReturnInstance(lent[2]);
  // These instances were never borrowed from the pool, yet it accepts them. The total is 2 + 1 +
  // 10 = 13.
  for (int i = 0; i < 10; ++i) pool->ReturnInstance(engine::Instantiate(spark));
  EXPECT_EQ(pool->PooledCount(), 13);
  EXPECT_FALSE(pool->IsFull());
}

TEST_F(SceneObjectPoolTest, WithoutAutoActivateTheCallerSwitchesInstancesOnAndOff) {
  pool->autoActivate = false;
  pool->initialPooledCount = 1;
  pool->Initialize();
  // The initial instances are still switched off while the pool fills.
  ASSERT_EQ(pool->PooledCount(), 1);
  EXPECT_FALSE(pool->PooledInstances()[0]->activeSelf());
  // Lending leaves the active flag alone in this mode, so the instance comes out still switched
  // off. Returning leaves it alone too, so an instance handed back active stays active inside the
  // pool.
  GameObject* lent = pool->BorrowInstance();
  EXPECT_FALSE(lent->activeSelf());
  lent->SetActive(true);
  pool->ReturnInstance(lent);
  EXPECT_TRUE(lent->activeSelf());
}

TEST_F(SceneObjectPoolTest, APoolInitializesAtItsStartWhenAskedAndAgainOnEveryCall) {
  // Setting this after the component was added is early enough, because the start happens in the
  // first Tick.
  pool->initializeOnStart = true;
  pool->initialPooledCount = 2;
  Tick();
  EXPECT_EQ(pool->PooledCount(), 2);
  // A further call does not top up to the initial count but adds it again: 2 + 2 = 4.
  pool->Initialize();
  EXPECT_EQ(pool->PooledCount(), 4);
}

TEST_F(SceneObjectPoolTest, ASceneObjectServesAsTheTemplateToo) {
  GameObject* original = Make("leaf");
  original->transform()->SetPosition({0, 7, 0});
  pool->template_ = original;
  pool->initialPooledCount = 0;
  // The scene object serves as a model to copy: the caller gets a clone at the same world
  // position, and the original is not lent.
  GameObject* lent = pool->BorrowInstance();
  ASSERT_NE(lent, nullptr);
  EXPECT_NE(lent, original);
  EXPECT_EQ(lent->transform()->position(), Vector3(0, 7, 0));
}

TEST_F(SceneObjectPoolTest, WithoutATemplateNothingIsLentAndThePoolSaysWhy) {
  pool->template_ = nullptr;
  EXPECT_EQ(pool->BorrowInstance(), nullptr);
  EXPECT_EQ(pool->PooledCount(), 0);
  EXPECT_THAT(pool->ActiveInstances(), IsEmpty());
  // One borrow logs the warning twice, but not once for each initial instance that could not be
  // made.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("SceneObjectPool[sparks] has no template, no instance can be made.",
                          "SceneObjectPool[sparks] has no template, no instance can be made."));
}

TEST_F(SceneObjectPoolTest, TheDebugOverlayShowsTheCounters) {
  engine::Gui& gui = engine::Gui::Of(world());
  pool->BorrowInstance();
  Tick();
  // The overlay draws nothing while debug is off, even though the pool has been used.
  EXPECT_THAT(gui.commands(), IsEmpty());
  pool->debug = true;
  Tick();
  ASSERT_EQ(gui.commands().size(), 1u);
  EXPECT_EQ(gui.commands()[0].position, engine::Rect(300, 100, 300, 150));
  // One borrow from the default fill explains the numbers: no instantiate calls, one pop, four
  // instances left idle.
  EXPECT_EQ(gui.commands()[0].text, "Instantiate calls:0\nPop calls:1\nPooled count:4/5");
}

}  // namespace
}  // namespace wx
