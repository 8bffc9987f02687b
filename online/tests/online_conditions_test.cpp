/*
 * Checks the online components frame by frame against an in-process service: the sign-in and
 * matchmaking conditions, the player name sync, and the lobby follower. The fixture wires one
 * client into a services manager and adds the login components; each test then calls a method,
 * lets frames pass and looks at the outcome. Announcements are counted through Count, so a test
 * can tell a missed change from a repeated one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/fixture.h"
#include "online/in_process_service.h"
#include "online/join_lobby.h"
#include "online/login_listeners.h"
#include "online/online_services.h"

namespace online {
namespace {

using State = EosJoinLobby::StateType;
using Logic = EosJoinLobby::LogicType;

class OnlineConditionsTest : public engine::testing::EngineTest {
 protected:
  // The client is set before the login components are added, and the closing Tick gives them a
  // first frame before a test body runs.
  OnlineConditionsTest() {
    auto* object = Make("Online");
    services = object->AddComponent<OnlineServicesManager>();
    services->SetClient(std::make_unique<OnlineClient>(service.Connect(), "device-1"));
    manager = object->AddComponent<EosLoginManager>();
    object->AddComponent<EosLoginManagerLoginByDeviceId>();
    Tick();
  }
  // Answers come with a later poll, so a step that makes one request after another needs several
  // frames; what takes more than ten fails the check that follows.
  void Settle() {
    for (int i = 0; i < 10; ++i) Tick();
  }
  // A failed ASSERT_TRUE leaves this helper alone; the calling test still goes on.
  void SignIn() {
    manager->Login();
    Settle();
    ASSERT_TRUE(EosLoginManager::HasProductUser());
  }
  void SignOut() {
    manager->Logout();
    Settle();
  }
  // Counts the announcements of a condition.
  int* Count(wx::SwitchCondition* condition) {
    // Each counter has its own allocation, so the pointer held by the listener stays good when a
    // later Count makes the vector grow.
    counts.push_back(std::make_unique<int>(0));
    int* count = counts.back().get();
    condition->ConditionChanged.Add([count](wx::SwitchCondition*) { ++*count; });
    return count;
  }

  InProcessService service;
  OnlineServicesManager* services = nullptr;
  EosLoginManager* manager = nullptr;
  std::vector<std::unique_ptr<int>> counts;
};

TEST_F(OnlineConditionsTest, TheSignedInConditionFollowsTheProductUserAndAnnouncesEachChange) {
  struct Case {
    bool negate;
    const char* description;
    bool metSignedOut;
  } cases[] = {{false, "EOS用户已登录", false}, {true, "EOS用户未登录", true}};
  // Both rounds begin signed out because each ends with SignOut. The plain condition goes false,
  // true, false and the negated one true, false, true, so both count 0, 1, 2.
  for (const auto& c : cases) {
    auto* condition = Make("Condition")->AddComponent<SwitchConditionEosHasProductUser>();
    condition->negateResult = c.negate;
    int* announced = Count(condition);
    Tick();
    EXPECT_EQ(condition->ConditionDescription(), c.description);
    EXPECT_EQ(condition->HasMetCondition(), c.metSignedOut);
    EXPECT_EQ(*announced, 0) << "enabling records the state without announcing";
    SignIn();
    EXPECT_EQ(condition->HasMetCondition(), !c.metSignedOut);
    EXPECT_EQ(*announced, 1);
    SignOut();
    EXPECT_EQ(condition->HasMetCondition(), c.metSignedOut);
    EXPECT_EQ(*announced, 2);
    engine::Destroy(condition->gameObject());
  }
}

TEST_F(OnlineConditionsTest, TheMatchmakingConditionsReadStateAndLogicAndAnnounceOnlyChanges) {
  auto* stateCondition = Make("State")->AddComponent<SwitchConditionEosJoinLobbyState>();
  auto* logicCondition = Make("Logic")->AddComponent<SwitchConditionEosJoinLogicType>();
  // Without a matchmaking component they read its starting values.
  EXPECT_EQ(stateCondition->CurrentValue(), State::Idle);
  EXPECT_EQ(logicCondition->CurrentValue(), Logic::JoinRandom);
  EXPECT_EQ(stateCondition->ValueTypeName(), "EosJoinLobby.CurrentState");
  EXPECT_EQ(logicCondition->ValueTypeName(), "EosJoinLobby逻辑类型");

  auto* join = Make("Join")->AddComponent<EosJoinLobby>();
  stateCondition->joinLobby = join;
  logicCondition->joinLobby = join;
  // Both CreateLobby and Wait are listed, so passing from one to the other leaves the condition
  // met.
  stateCondition->activeValues = {State::CreateLobby, State::Wait};
  logicCondition->activeValues = {Logic::CreateCustomized};
  int* stateChanges = Count(stateCondition);
  int* logicChanges = Count(logicCondition);

  SignIn();
  join->SetLogicTypeToCreateCustomized();
  Tick();
  // Setting the value it already has must not announce again: the count stays at 1.
  join->SetLogicTypeToCreateCustomized();
  Tick();
  EXPECT_TRUE(logicCondition->HasMetCondition());
  EXPECT_EQ(*logicChanges, 1);
  EXPECT_EQ(*stateChanges, 0);

  join->JoinRandomLobby();  // creates a lobby under the code, then waits in it
  Settle();
  ASSERT_EQ(join->CurrentState(), State::Wait);
  EXPECT_TRUE(stateCondition->HasMetCondition());
  EXPECT_EQ(*stateChanges, 1) << "the frame sees the last value only";
  join->Cancel();
  Tick();
  EXPECT_FALSE(stateCondition->HasMetCondition());
  EXPECT_EQ(*stateChanges, 2);
}

TEST_F(OnlineConditionsTest, TheInfoSyncGivesTheDisplayNameAtStartAndOnDemand) {
  auto* sync = Make("Name")->AddComponent<EosPlayerInfoSync>();
  std::vector<std::string> names;
  sync->displayName.AddListener([&names](std::string name) { names.push_back(name); });
  Tick();
  SignIn();
  // Exactly two names are expected, one from the frame before sign-in and one from this call;
  // signing in gives none by itself.
  sync->SyncInfo();
  EXPECT_EQ(names, (std::vector<std::string>{"", "Unkown"}));
  EXPECT_EQ(EosPlayerInfoManager::UserInfoManager(), services->client());
}

TEST_F(OnlineConditionsTest, TheLobbySideForgetsItsLobbyWhenTheServiceSignsTheUserOut) {
  auto* follower = Make("Lobby")->AddComponent<AutoLogInOutEosLobbyManager>();
  SignIn();
  services->client()->CreateLobby("random", 2, LobbyPermission::PublicAdvertised, nullptr);
  Settle();
  ASSERT_NE(services->client()->CurrentLobby(), nullptr);
  // Checked with no Tick in between, so the lobby has to be dropped inside the call.
  follower->OnAuthLogout();
  EXPECT_EQ(services->client()->CurrentLobby(), nullptr);
}

}  // namespace
}  // namespace online
