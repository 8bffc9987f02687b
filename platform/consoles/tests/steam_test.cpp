/*
 * Checks how the Steam adapters behave when no Steam client answers: direct calls return false or
 * nothing, while an asynchronous cloud save reports its failure later through an event. The cases
 * run in the fixture's world, and Tick moves that world on so that deferred completions and
 * destroyed objects can be observed. The replacement of one stats proxy by a newer one and the
 * lookup of the application id in a settings asset are covered too.
 */
#include "platform/consoles/steam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"

namespace wx {
namespace {

using engine::LogType;

using SteamTest = engine::testing::EngineTest;

TEST_F(SteamTest, ACloudSaveEndsOnceAfterSaveAsyncReturnedFailedAndItsObjectGoes) {
  auto* saveFile = world().resources().CreateAt<SaveFile>("Save/main", "main");
  std::vector<bool> ends;
  SteamCloudStorageAsyncSaver* saver = SteamCloudStorageProxy::SaveAsync(saveFile, "{\"五行\":1}");
  ASSERT_NE(saver, nullptr);
  // The raw saver pointer must not be used once its object is gone; the Ref can still be asked,
  // and turns false.
  const engine::Ref<engine::GameObject> object(saver->gameObject());
  EXPECT_EQ(object->name(), "Cloud save main");
  // Bytes are counted, not characters: in UTF-8 the two Chinese characters take 3 bytes each, so
  // these 8 characters make 12 bytes.
  EXPECT_EQ(saver->byteDatas.size(), std::string("{\"五行\":1}").size());
  saver->Completed.Add([&](SteamCloudStorageAsyncSaver* from) {
    EXPECT_EQ(from, saver);
    ends.push_back(from->IsSuccessful());
  });
  EXPECT_TRUE(ends.empty()) << "never inside the call";
  Tick();
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FALSE(object);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(ends.size(), 1u) << "once";
}

TEST_F(SteamTest, WithoutTheClientEveryCallReportsFailure) {
  EXPECT_FALSE(SteamManager::Initialized());
  EXPECT_FALSE(SteamUserStatsProxy::Ready());
  EXPECT_FALSE(SteamCloudStorageProxy::Save("a.txt", "text"));
  EXPECT_EQ(SteamCloudStorageProxy::Load("a.txt"), std::nullopt);
  EXPECT_FALSE(SteamCloudStorageProxy::Delete("a.txt"));
  auto* proxy = Make("Stats")->AddComponent<SteamUserStatsProxy>();
  EXPECT_EQ(proxy->autoStoreStatsInterval, 60u);
  EXPECT_FALSE(proxy->SetAchievement("first_duel"));
  EXPECT_FALSE(proxy->ClearAchievement("first_duel"));
  EXPECT_FALSE(proxy->ChangeStat("duels", 1));
  EXPECT_FALSE(proxy->SetStat("duels", 3));
  EXPECT_FALSE(proxy->DoStoreStats());
  EXPECT_FALSE(Make("Condition")->AddComponent<SwitchConditionSteamworks>()->HasMetCondition());
}

TEST_F(SteamTest, TheNewestStatsProxyWinsAndDestroysTheFirstOnesObject) {
  auto* first = Make("First")->AddComponent<SteamUserStatsProxy>();
  const engine::Ref<engine::GameObject> firstObject(first->gameObject());
  auto* second = Make("Second")->AddComponent<SteamUserStatsProxy>();
  Tick();
  EXPECT_EQ(SteamUserStatsProxy::Instance(), second);
  EXPECT_FALSE(firstObject);
  // No Tick follows: Instance has to be null as soon as the registered proxy is destroyed.
  world().DestroyImmediate(second->gameObject());
  EXPECT_EQ(SteamUserStatsProxy::Instance(), nullptr);
}

TEST_F(SteamTest, TheApplicationIdComesFromTheSettingsAsset) {
  EXPECT_EQ(SteamManagerSettings::AppId(), 0u);
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
  auto* settings =
      world().resources().CreateAt<SteamManagerSettings>("steam_manager_settings", "steam_manager_settings");
  // The asset appears only after a lookup has already returned 0, so an earlier miss must not be
  // remembered as the answer.
  settings->appId = 480;
  EXPECT_EQ(SteamManagerSettings::AppId(), 480u);
}

}  // namespace
}  // namespace wx
