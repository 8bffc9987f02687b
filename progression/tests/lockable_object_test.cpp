/*
 * Tests how a lockable's state follows from its medal and from a stored mark of whether the unlock
 * is still new, and how that state orders spawned entries and drives a number display. Each
 * lockable made by the fixture has a medal of its own, and once enabled it announces that medal's
 * unlocking. The mark enters the save document only when the unlock is set as no longer new.
 */
#include "progression/lockable_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "progression/lockable_object_agents.h"
#include "progression/lockable_object_list.h"

namespace wx {
namespace {

class LockableObjectTest : public engine::testing::EngineTest {
 protected:
  LockableObjectTest() { world().resources().CreateAt<SaveFile>("Save/save", "save"); }

  LockableObject* MakeLockable(const std::string& name, bool locked) {
    auto* lockable = world().resources().Create<LockableObject>(name);
    lockable->lockMedal = world().resources().Create<Medal>(name + " medal");
    // There is no achievement manager here, so a reporting medal would only add warnings to the
    // log.
    lockable->lockMedal->reportProgressEnabled = false;
    if (!locked) lockable->lockMedal->SetIsUnlocked(true);
    return lockable;
  }
  static std::string Names(const std::vector<engine::Ref<LockableObject>>& list) {
    std::string names;
    for (const auto& lockable : list) names += lockable->name();
    return names;
  }
};

TEST_F(LockableObjectTest, ALockableGoesFromLockedToNewlyUnlockedToUnlockedAnnouncingItsUnlockOnce) {
  LockableObject* lockable = MakeLockable("skin", true);
  // From this call until OnDisable the lockable follows its medal and raises Unlocked.
  lockable->OnEnable();
  int unlocked = 0;
  lockable->Unlocked.Add([&](LockableObject*) { ++unlocked; });
  EXPECT_EQ(lockable->State(), LockableObject::LockState::Locked);

  lockable->Unlock();
  EXPECT_EQ(lockable->State(), LockableObject::LockState::NewlyUnlocked);
  EXPECT_EQ(unlocked, 1);
  std::shared_ptr<SaveData> document = SaveFile::Instance()->Data();
  // New is what an unlocked lockable is by default, so nothing is stored until SetNotNew writes a
  // 0.
  EXPECT_FALSE(document->HasInt("skin_new"));

  lockable->SetNotNew();
  EXPECT_TRUE(document->HasInt("skin_new"));
  EXPECT_EQ(document->GetInt("skin_new"), 0);
  EXPECT_EQ(lockable->State(), LockableObject::LockState::Unlocked);

  lockable->Unlock();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Cannot Unlock in state Unlocked"));
  EXPECT_EQ(unlocked, 1);

  // Once disabled, the medal's unlocking is no longer followed; clearing it locks again.
  lockable->OnDisable();
  lockable->lockMedal->Clear();
  EXPECT_EQ(lockable->State(), LockableObject::LockState::Locked);
  lockable->lockMedal->SetIsUnlocked(true);
  EXPECT_EQ(unlocked, 1);
}

TEST_F(LockableObjectTest, WithoutAMedalALockableIsUnlockedAndStoresNothing) {
  auto* lockable = world().resources().Create<LockableObject>("free");
  EXPECT_EQ(lockable->State(), LockableObject::LockState::Unlocked);
  // With no medal there is no unlock that could be new, so the call must leave the document alone.
  lockable->SetNotNew();
  EXPECT_FALSE(SaveFile::Instance()->Data()->HasInt("free_new"));
}

TEST_F(LockableObjectTest, TheSpawnerPutsUnlockedFirstThenAppliesCustomIndexes) {
  auto* list = world().resources().Create<LockableObjectList>("list");
  LockableObject* a = MakeLockable("A", true);
  LockableObject* c = MakeLockable("C", true);
  list->lockableObjects = {a, MakeLockable("B", false), c, MakeLockable("D", false)};
  auto* spawner = Make("entries")->AddComponent<LockableObjectAgentsSpawner>();
  spawner->lockableObjectList = list;
  spawner->sortByUnlocked = true;
  // B and D are unlocked, A and C locked; within each group the order of the list is kept.
  EXPECT_EQ(Names(spawner->LockableObjectsToSpawn()), "BDAC");
  // Applied to the sorted BDAC: C moves to the front, giving CBDA, and index 4 for A lies past the
  // last place, 3, so A ends up last.
  spawner->customIndexes = {{c, 0}, {a, 4}};
  EXPECT_EQ(Names(spawner->LockableObjectsToSpawn()), "CBDA");
}

TEST_F(LockableObjectTest, TheNumberSyncShowsTheStateBetweenMinusOneAndOne) {
  LockableObject* lockable = MakeLockable("arena", false);
  auto* sync = Make("state")->AddComponent<LockableObjectNumberSync>();
  sync->SetActor(lockable);
  // The medal is unlocked but SetNotNew has not been called, so the lockable is newly unlocked,
  // shown as the lowest value.
  EXPECT_FLOAT_EQ(sync->ValueAsFloat(), -1.f);
  EXPECT_FLOAT_EQ(sync->MinValueAsFloat(), -1.f);
  EXPECT_FLOAT_EQ(sync->MaxValueAsFloat(), 1.f);
}

}  // namespace
}  // namespace wx
