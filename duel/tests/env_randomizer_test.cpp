/*
 * Tests how a random duel environment is drawn from the unlocked ones, along with the lookups of
 * environments, weights and skins that rest on the same kind of assets. The fixture puts assets
 * into the test's world, a test adds lockables and weights, and the randomizer reads them at the
 * moment of a draw. A draw also changes state: it marks a newly unlocked environment as ordinary,
 * and with a memory key it weighs later draws by earlier ones. The order of draws and state checks
 * therefore matters, and the log must be cleared wherever a test compares it as a whole after
 * earlier output.
 */
#include "duel/env_randomizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/env_in_randomizer_info_sync.h"
#include "duel/env_settings.h"
#include "duel/env_settings_storage.h"
#include "duel/game_resources.h"
#include "duel/tests/setup_test.h"
#include "presentation/creature_skin.h"
#include "progression/lockable_object.h"
#include "progression/lockable_object_list.h"
#include "progression/medal.h"

namespace wx::duel_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scene's game resources with a list of lockable environments; Default stands first in the
// storage and is never in the list.
class EnvRandomizerTest : public SetupTest {
 protected:
  // Runs before a test body can add its own environments, which is what gives Default the first
  // place that the storage's fallback test relies on.
  EnvRandomizerTest() { MakeEnv(EnvType::Default); }

  enum class Lock { None, Locked, NewlyUnlocked };
  // An environment in the lockable list: never locked, locked by a medal not yet earned, or
  // unlocked by an earned medal and not shown yet.
  LockableObject* AddLockable(EnvType type, Lock lock) {
    EnvSettings* env = MakeEnv(type);
    auto* lockable = world().resources().Create<LockableObject>("lockable " + env->name());
    lockable->lockedObject = env;
    // A lockable without a medal counts as unlocked, and a freshly created medal is not yet
    // earned, so Locked needs the medal and nothing more.
    if (lock != Lock::None) {
      lockable->lockMedal = world().resources().Create<Medal>("medal " + env->name());
      if (lock == Lock::NewlyUnlocked) lockable->lockMedal->SetIsUnlocked(true);
    }
    resources->lockableEnvList->lockableObjects.emplace_back(lockable);
    return lockable;
  }
  // The draws go through the same randomizer one after the other, so the effects of one draw (a
  // lock state that changed, a remembered choice) carry over to the next.
  std::vector<EnvType> Draws(int count) {
    std::vector<EnvType> types;
    for (int i = 0; i < count; ++i) types.push_back(randomizer->GetRandomEnvType());
    return types;
  }

  GameResources* resources = MakeGameResources();
  EnvRandomizer* randomizer = world().resources().Create<EnvRandomizer>("env randomizer");
};

TEST_F(EnvRandomizerTest, ANewlyUnlockedEnvironmentComesFirstEvenAtWeightZeroAndIsThenNoLongerNew) {
  AddLockable(EnvType::ElementFire, Lock::None);
  LockableObject* wood = AddLockable(EnvType::ElementWood, Lock::NewlyUnlocked);
  LockableObject* metal = AddLockable(EnvType::ElementMetal, Lock::NewlyUnlocked);
  // Fire keeps its weight of 1 and the two new ones get 0, so a weighted draw could only give
  // Fire. Wood and Metal can come up solely because they are newly unlocked.
  randomizer->envTypeWeightDict.SetKeyValue(EnvType::ElementWood, 0);
  randomizer->envTypeWeightDict.SetKeyValue(EnvType::ElementMetal, 0);
  randomizer->logInfo = true;
  EXPECT_EQ(randomizer->GetRandomEnvType(), EnvType::ElementWood);
  // One draw uses up one new environment, the earlier in the list. Metal has to stay new, or the
  // second draw would pass it over.
  EXPECT_EQ(wood->State(), LockableObject::LockState::Unlocked);
  EXPECT_EQ(metal->State(), LockableObject::LockState::NewlyUnlocked);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Found newly unlocked env ElementWood. Use it and set not new."));
  EXPECT_EQ(randomizer->GetRandomEnvType(), EnvType::ElementMetal);
  // Both are ordinary now, and at weight 0 never drawn.
  EXPECT_THAT(Draws(10), ::testing::Each(EnvType::ElementFire));
}

TEST_F(EnvRandomizerTest, LockedEnvironmentsTakeNoPartAndNoneUnlockedGivesTheDefaultOne) {
  AddLockable(EnvType::ElementFire, Lock::Locked);
  AddLockable(EnvType::ElementWater, Lock::None);
  // An empty entry in the list must be skipped, not followed.
  resources->lockableEnvList->lockableObjects.emplace_back(nullptr);
  EXPECT_THAT(Draws(5), ::testing::Each(EnvType::ElementWater));

  // The list is Fire (locked), Water, null. Removing index 1 leaves a locked entry and an empty
  // one, so nothing can be drawn although the list is not empty.
  resources->lockableEnvList->lockableObjects.erase(resources->lockableEnvList->lockableObjects.begin() + 1);
  logs().Clear();
  EXPECT_EQ(randomizer->GetRandomEnv()->envType, EnvType::Default);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Failed to get random env. Default env will be returned."));
}

TEST_F(EnvRandomizerTest, WithoutTheListTheDefaultEnvironmentIsReturned) {
  // A missing list takes the same way out as a list with nothing unlocked, so its own warning
  // comes first and the general one follows.
  resources->lockableEnvList = nullptr;
  EXPECT_EQ(randomizer->GetRandomEnvType(), EnvType::Default);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Cannot get lockableEnvList from GameResources. GetRandomEnv won't work properly.",
                          "Failed to get random env. Default env will be returned."));
}

TEST_F(EnvRandomizerTest, TheWeightsDecideAndWhenAllAreZeroTheFirstUnlockedIsDrawn) {
  AddLockable(EnvType::ElementEarth, Lock::None);
  AddLockable(EnvType::ElementWood, Lock::None);
  randomizer->envTypeWeightDict.SetKeyValue(EnvType::ElementEarth, 0);
  // Wood has no entry in the dictionary at this point; a type without one weighs 1.
  EXPECT_EQ(randomizer->GetWeightByEnvType(EnvType::ElementWood), 1);
  EXPECT_EQ(randomizer->GetWeightByEnvType(EnvType::ElementEarth), 0);
  EXPECT_THAT(Draws(10), ::testing::Each(EnvType::ElementWood));
  // The weights now add up to 0, which leaves nothing to draw by. The first unlocked entry, Earth,
  // is taken, and not the default environment, which is kept for the case that nothing is
  // unlocked.
  randomizer->envTypeWeightDict.SetKeyValue(EnvType::ElementWood, 0);
  EXPECT_THAT(Draws(3), ::testing::Each(EnvType::ElementEarth));
}

TEST_F(EnvRandomizerTest, WithAMemoryTheEnvironmentsTakeTurns) {
  AddLockable(EnvType::ElementFire, Lock::None);
  AddLockable(EnvType::ElementWater, Lock::None);
  AddLockable(EnvType::ElementMetal, Lock::None);
  randomizer->randomizerMemorySettings.memoryKey = "env";
  // A scale of 0 takes the whole weight from a past choice. If Fire comes first, the weights
  // become 0, 1, 1, and the third draw has one candidate left. The three draws thus cover all
  // three types, in an order left to chance.
  randomizer->randomizerMemorySettings.pastChoiceWeightScale = 0;
  const std::vector<EnvType> draws = Draws(3);
  EXPECT_THAT(draws,
              ::testing::UnorderedElementsAre(EnvType::ElementFire, EnvType::ElementWater, EnvType::ElementMetal));
}

TEST_F(EnvRandomizerTest, TheStorageFallsBackToItsFirstEnvironment) {
  MakeEnv(EnvType::ElementFire);
  EXPECT_EQ(EnvSettingsStorage::GetEnvSettingsByType(EnvType::ElementFire)->envType, EnvType::ElementFire);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
  // No StoryBoss environment was made. The lookup answers with the first stored one and a warning
  // instead of null, so callers can use the result directly.
  EXPECT_EQ(EnvSettingsStorage::GetEnvSettingsByType(EnvType::StoryBoss)->envType, EnvType::Default);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), ElementsAre("Cannot find EnvSettings with Id: StoryBoss"));
}

TEST_F(EnvRandomizerTest, TheInfoSyncShowsAnEnvironmentsWeight) {
  EnvSettings* fire = MakeEnv(EnvType::ElementFire);
  randomizer->envTypeWeightDict.SetKeyValue(EnvType::ElementFire, 4);
  auto* sync = Make("weight")->AddComponent<EnvInRandomizerInfoSync>();
  std::vector<int> weights;
  // The three values belong to the three SetActor calls: 1 without a randomizer, 1 for no actor,
  // then 4 from the dictionary. Assigning envRandomizer sends nothing by itself, so the actor has
  // to be set again afterwards.
  sync->randomizerWeight.AddListener([&](int weight) { weights.push_back(weight); });
  sync->SetActor(fire);
  sync->envRandomizer = randomizer;
  sync->SetActor(nullptr);
  sync->SetActor(fire);
  EXPECT_THAT(weights, ElementsAre(1, 1, 4));
}

TEST_F(EnvRandomizerTest, ASkinIsFoundByIdAndALockedOneOnlyWhenLockedOnesAreAllowed) {
  auto* skin = world().resources().Create<CreatureSkin>("red");
  skin->id = 3;
  auto* lockable = world().resources().Create<LockableObject>("lockable red");
  lockable->lockedObject = skin;
  lockable->lockMedal = world().resources().Create<Medal>("red medal");
  resources->lockableSkinList = world().resources().Create<LockableObjectList>("skins");
  resources->lockableSkinList->lockableObjects.emplace_back(lockable);

  // The second argument asks for unlocked skins only. With false the locked skin is returned
  // without a warning, which is why the log below holds just the two failed lookups.
  EXPECT_EQ(resources->GetCreatureSkinById(3, false), skin);
  EXPECT_EQ(resources->GetCreatureSkinById(3, true), nullptr);
  EXPECT_EQ(resources->GetCreatureSkinById(4, false), nullptr);
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("Skin with ID 3 is not unlocked. GetCreatureSkinById will return null.",
                          "Cannot find skin with ID 4"));
  // The lock is read from the medal at each lookup, so earning it takes effect without touching
  // the list.
  lockable->lockMedal->SetIsUnlocked(true);
  EXPECT_EQ(resources->GetCreatureSkinById(3, true), skin);
}

}  // namespace
}  // namespace wx::duel_test
