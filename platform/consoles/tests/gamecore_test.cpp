/*
 * Checks the engaged user, the runtime manager, the gamertag sync and the suspend handling where
 * no platform user is valid. Listeners write what they receive into local counters and vectors,
 * and Tick() moves the world on by a frame, so a test can tell what happens inside a call from
 * what waits for a later one.
 */
#include "platform/consoles/gamecore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/fixture.h"
#include "flow/commands/instant_command.h"

namespace wx {
namespace {

using engine::LogType;
using UserData = GameCoreUserManager::UserData;

using GameCoreTest = engine::testing::EngineTest;

TEST_F(GameCoreTest, SettingTheEngagedUserRaisesOnlyAChange) {
  std::vector<std::pair<std::shared_ptr<UserData>, std::shared_ptr<UserData>>> changes;
  GameCoreSinglePlayerEngager::EngagedUserChanged().Add(
      [&](std::shared_ptr<UserData> now, std::shared_ptr<UserData> old) { changes.emplace_back(now, old); });
  // No user is engaged at the start, so setting null is not a change and must leave neither an
  // event nor a log line.
  GameCoreSinglePlayerEngager::SetEngagedUser(nullptr);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(logs().Count(LogType::Log), 0);

  auto user = std::make_shared<UserData>(UserData{7, "Mage"});
  GameCoreSinglePlayerEngager::SetEngagedUser(user);
  // The same pointer again is not a change either: two calls, but one event and, as the exact list
  // below shows, one log line.
  GameCoreSinglePlayerEngager::SetEngagedUser(user);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, user);
  EXPECT_EQ(changes[0].second, nullptr);
  EXPECT_EQ(logs().Texts(LogType::Log), std::vector<std::string>{"EngagedUser changed to UserData(7, Mage) from null"});
  // Being engaged is not the same as being valid: the user set above is still engaged when this
  // answers false.
  EXPECT_FALSE(GameCoreSinglePlayerEngager::HasValidEngagedUser()) << "no platform user is valid here";
}

TEST_F(GameCoreTest, EngagingMakesTheRuntimeManagerAndNothingElse) {
  auto* engager = Make("Engager")->AddComponent<GameCoreSinglePlayerEngager>();
  int engaged = 0;
  int failed = 0;
  engager->onNewUserEngaged.AddListener([&] { ++engaged; });
  engager->onEngageFailed.AddListener([&] { ++failed; });
  // Looked up before the calls, to show that adding the engager alone does not make the manager.
  EXPECT_EQ(world().Find("Singleton [GameCoreRuntimeManager]"), nullptr);
  engager->Engage();
  engager->SwitchEngagedUser();
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(world().Find("Singleton [GameCoreRuntimeManager]"), GameCoreRuntimeManager::Instance()->gameObject());
  EXPECT_EQ(GameCoreRuntimeManager::Instance()->UserManager(), nullptr);
  // Both counters only grow, so a sum of zero means that neither event was raised, in the calls or
  // in the three frames.
  EXPECT_EQ(engaged + failed, 0);
  EXPECT_EQ(GameCoreSinglePlayerEngager::EngagedUser(), nullptr);
}

TEST_F(GameCoreTest, WhatTheDispatchThreadReportsRunsOnTheGamesThreadInTheNextFrame) {
  auto* engager = Make("Engager")->AddComponent<GameCoreSinglePlayerEngager>();
  engager->engageOnStart = false;
  engager->Engage();  // finds the run-time manager, whose queue the answers take
  GameCoreRuntimeManager* runtime = GameCoreRuntimeManager::Instance();
  int failed = 0;
  engager->onEngageFailed.AddListener([&] { ++failed; });
  std::vector<std::thread::id> ranOn;
  // The manager was fetched beforehand on the game's thread, so this thread does nothing but hand
  // over two answers.
  std::thread dispatch([&] {
    engager->AddUserCompleted(GameCoreUserManager::UserOperationResult::NoDefaultUser);
    runtime->PostFromDispatchThread([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // After the join both answers have been handed over, so the zero counts below show that they are
  // waiting for a frame and not merely late.
  dispatch.join();
  EXPECT_EQ(failed, 0) << "nothing runs on the dispatch thread";
  EXPECT_TRUE(ranOn.empty());
  Tick();
  EXPECT_EQ(failed, 1);
  // One entry equal to this thread's id proves two things: the callback ran once, and it ran here.
  EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
  Tick();
  EXPECT_EQ(failed, 1) << "once";
}

TEST_F(GameCoreTest, TheGamertagSyncRaisesTheEmptyTextEachTimeItIsEnabled) {
  engine::GameObject* object = Make("Gamertag");
  auto* sync = object->AddComponent<GameCoreUserDataInfoSync>();
  std::vector<std::string> gamertags;
  sync->userGamertag.AddListener([&](std::string tag) { gamertags.push_back(tag); });
  // The listener was added after the component, so a text raised while adding it goes unseen. The
  // two off-and-on pairs account for the two empty texts.
  sync->SetEnabled(false);
  sync->SetEnabled(true);
  sync->SetEnabled(false);
  sync->SetEnabled(true);
  EXPECT_EQ(gamertags, (std::vector<std::string>{"", ""}));
  sync->userDataSource = GameCoreUserDataInfoSync::UserDataSource::SpecifyByScript;
  // The user carries the name NotSignedIn, yet the third text is empty too: the name is not what
  // gets raised.
  sync->SetActor(std::make_shared<UserData>(UserData{3, "NotSignedIn"}));
  EXPECT_EQ(gamertags.size(), 3u) << "a new actor syncs again";
  EXPECT_EQ(gamertags.back(), "");
}

TEST_F(GameCoreTest, TwoSuspendNoticesLeaveOneRunningPrepareToSuspend) {
  engine::GameObject* object = Make("Plm");
  auto* plm = object->AddComponent<GameCorePlmManager>();
  auto* command = Make("Save Before Suspend")->AddComponent<InstantCommand>();
  // The delay keeps the first run unfinished when the second notice arrives in the same frame. Six
  // ticks then leave room for the three-frame delay of the second run to pass.
  command->delayFrames = 3;
  int started = 0;
  int ended = 0;
  command->started.AddListener([&] { ++started; });
  command->ended.AddListener([&] { ++ended; });
  plm->commandBeforeReadyToSuspend = command;
  plm->HandleSuspendingEvent();
  plm->HandleSuspendingEvent();
  for (int i = 0; i < 6; ++i) Tick();
  EXPECT_EQ(started, 2) << "each notice begins the command anew";
  EXPECT_EQ(ended, 1) << "the first run was halted";
  EXPECT_FALSE(plm->HasRunningRoutines());

  auto* preferences = object->AddComponent<GameCorePreferencesInitializer>();
  preferences->OnPreferencesInit();
  // The message and the component's removal are both checked after this frame. The object itself
  // stays, as the lookup on it needs.
  Tick();
  EXPECT_TRUE(logs().Has(LogType::Log, "The preference store is ready."));
  EXPECT_EQ(object->GetComponent<GameCorePreferencesInitializer>(), nullptr);
}

}  // namespace
}  // namespace wx
