/*
 * Two matchmaking components run against one in-process service, each in a world of its own, so a
 * match can be followed from both ends within one thread. A player's tick advances its world, and
 * answers from the service reach its component that way. The tests therefore start an action
 * through Do, run some Frames, and then read the state, the captured log and the client's view of
 * its lobby. Sign-in needs frames as well, so the tests run a few before matchmaking is expected
 * to start. Latency and injected failures on the shared service place an answer before or after a
 * chosen step.
 */
#include "online/join_lobby.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "online/in_process_service.h"
#include "online/lobby_attributes.h"
#include "online/online_services.h"

namespace online {
namespace {

using State = EosJoinLobby::StateType;
using Logic = EosJoinLobby::LogicType;

// One game: its own world, connection, matchmaking component and log.
struct Player {
  // CreateDeviceId and Login are sent back to back, and neither is answered until the player
  // ticks. The log capture is made before the object, so it also catches what the components log
  // while they are added. The login callback keeps this, so a Player has to stay at one address;
  // the fixture holds both as plain members.
  Player(InProcessService& service, const std::string& device, const std::string& name) {
    engine::WorldScope scope(world);
    logs = std::make_unique<engine::testing::LogCapture>();
    object = world.CreateGameObject("Online");
    services = object->AddComponent<OnlineServicesManager>();
    services->SetClient(std::make_unique<OnlineClient>(service.Connect(), device));
    join = object->AddComponent<EosJoinLobby>();
    client().CreateDeviceId("PC", nullptr);
    client().Login(name, [this](const Response& r) { token = r.continuanceToken; });
  }
  // Destroying the members in reverse order would also release the capture before the world, but
  // only after this scope had ended. The explicit reset does it while the player's world is still
  // in scope.
  ~Player() {
    engine::WorldScope scope(world);
    logs.reset();
  }
  OnlineClient& client() { return *services->client(); }
  void Tick(float seconds = 1.f / 60.f) {
    engine::WorldScope scope(world);
    world.Tick(seconds);
    // The login callback only stores the token; the user is created here, after the world's tick
    // has returned. Clearing the token makes this happen once per login answer.
    if (!token.empty()) {
      client().CreateUser(token, nullptr);
      token.clear();
    }
  }
  // Both worlds live in one process, so a call on the component has to run with its own player's
  // world in scope.
  template <class F>
  void Do(F action) {
    engine::WorldScope scope(world);
    action(*join);
  }
  bool Logged(const std::string& text) const { return logs->Has(engine::LogType::Log, text); }
  // Null has three causes here: no current lobby, a lobby that does not list this user, or an
  // attribute not written yet. Tests assert that the result is not null before reading a value
  // from it.
  const Attribute* Own(const std::string& key) {
    const Lobby* lobby = client().CurrentLobby();
    const LobbyMember* me = lobby ? lobby->FindMember(client().UserId()) : nullptr;
    return me ? me->Find(key) : nullptr;
  }

  // Declared first, so it is destroyed last, after the log capture; the raw pointers below refer
  // to things made in it.
  engine::World world;
  std::unique_ptr<engine::testing::LogCapture> logs;
  engine::GameObject* object = nullptr;
  OnlineServicesManager* services = nullptr;
  EosJoinLobby* join = nullptr;
  // Not empty only between a login answer that asks for a new user and the end of that same Tick.
  std::string token;
};

class JoinLobbyTest : public ::testing::Test {
 protected:
  // Players are ticked in turn within a frame, so neither runs ahead of the other. A player left
  // out of the list stands still: its world gets no time and its client takes no answers.
  void Frames(int count, std::vector<Player*> players, float seconds = 1.f / 60.f) {
    for (int i = 0; i < count; ++i)
      for (auto* player : players) player->Tick(seconds);
  }
  // Must stay above the players: they connect to it in their constructors, and it has to outlive
  // their clients.
  InProcessService service;
  Player a{service, "device-a", "Ann"};
  Player b{service, "device-b", "Bo"};
};

// Ann starts alone, so her search finds nothing and she creates the lobby and waits. Bo's later
// search finds it, which makes Ann the owner and the game host.
TEST_F(JoinLobbyTest, RandomMatchMeetsInAHiddenFullLobbyWithTheMembersAttributes) {
  Frames(5, {&a, &b});
  ASSERT_TRUE(a.client().HasUser() && b.client().HasUser());
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(5, {&a, &b});
  ASSERT_EQ(a.join->CurrentState(), State::Wait);
  EXPECT_TRUE(a.Logged("No valid lobby to join, and I'm not in any lobby. Create my lobby and wait other member."));
  EXPECT_TRUE(a.Logged("CreateMyLobby: BucketId = random"));

  b.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(20, {&a, &b});
  for (Player* p : {&a, &b}) {
    EXPECT_TRUE(p->Logged("Lobby is full. Prepare lobby to play."));
    EXPECT_EQ(p->join->CurrentState(), State::LobbyReadyToPlay);
    // The attributes are read from each player's own copy of the lobby, so this also shows that
    // the writes came back to the client that made them.
    ASSERT_NE(p->Own("SKIN"), nullptr);
    EXPECT_EQ(p->Own("SKIN")->asInt64, 0);
    ASSERT_NE(p->Own("H_WIN"), nullptr);
    ASSERT_NE(p->Own("SCORE_B"), nullptr);
    EXPECT_EQ(p->Own("SCORE_B")->asInt64, 0);
    ASSERT_NE(p->Own("DISPLAYNAME"), nullptr);
  }
  EXPECT_TRUE(a.Logged("I'm not in any lobby. Join target lobby.") ||
              b.Logged("I'm not in any lobby. Join target lobby."));
  EXPECT_TRUE(a.Logged("As the owner, I'll hide the lobby."));
  EXPECT_FALSE(b.Logged("As the owner, I'll hide the lobby."));
  EXPECT_EQ(b.Own("DISPLAYNAME")->asString, "Bo");
  const Lobby* lobby = b.client().CurrentLobby();
  EXPECT_TRUE(EosLobbyAttributeUtilities::GetMemberIsGameHost(lobby->FindMember(a.client().UserId())));
  EXPECT_FALSE(EosLobbyAttributeUtilities::GetMemberIsGameHost(lobby->FindMember(b.client().UserId())));
  // Hiding the lobby means making it invite-only, which takes it out of later searches. Bo's copy
  // shows the change although Ann made it.
  EXPECT_EQ(lobby->permission, LobbyPermission::InviteOnly);
  EXPECT_EQ(EosLobbyAttributeUtilities::GetMatchTypeFromLobby(lobby), RemoteMatchType::RandomMatch);
  // A ready pair is not broken up by Cancel.
  a.Do([](EosJoinLobby& j) { j.Cancel(); });
  EXPECT_TRUE(a.logs->Has(engine::LogType::Warning, "Cannot Cancel in state LobbyReadyToPlay"));
  EXPECT_EQ(a.join->CurrentState(), State::LobbyReadyToPlay);
}

// The code is used as the lobby's bucket id, so 04218 cannot find a lobby made under 04217. The
// creating side makes a lobby and waits in it, while the joining side makes none and goes on
// searching.
TEST_F(JoinLobbyTest, AnInviteCodeMatchesItsCreatorAndAWrongCodeSearchesEveryFiveSeconds) {
  Frames(5, {&a, &b});
  a.Do([](EosJoinLobby& j) {
    j.SetCustomizedLobbyBucketId("04217");
    j.SetLogicTypeToCreateCustomized();
    j.JoinRandomLobby();
  });
  b.Do([](EosJoinLobby& j) {
    j.SetCustomizedLobbyBucketId("04218");
    j.SetLogicTypeToJoinCustomized();
    j.JoinRandomLobby();
  });
  Frames(5, {&a, &b});
  EXPECT_TRUE(b.Logged("No valid customized lobby to join. Wait."));
  EXPECT_EQ(b.join->CurrentState(), State::Wait);
  // Without this, the message of the first search would satisfy the same check after the time-out.
  b.logs->Clear();
  Frames(9, {&a, &b}, 0.5f);  // 4.5 s: still waiting
  EXPECT_FALSE(b.Logged("Wait time out. Back to search."));
  // Three more half seconds bring the wait to about 6 s. The frames left after the five-second
  // mark carry the new search and its empty answer, which logs the second message.
  Frames(3, {&a, &b}, 0.5f);
  EXPECT_TRUE(b.Logged("Wait time out. Back to search."));
  EXPECT_TRUE(b.Logged("No valid customized lobby to join. Wait."));
  Frames(60, {&a, &b}, 0.5f);  // the creator waits without limit
  EXPECT_EQ(a.join->CurrentState(), State::Wait);

  // JoinRandomLobby is refused while an attempt is running, so the old one is cancelled first. The
  // logic type is not set again; the test relies on the joining type chosen above.
  b.Do([](EosJoinLobby& j) {
    j.Cancel();
    j.SetCustomizedLobbyBucketId("04217");
    j.JoinRandomLobby();
  });
  Frames(20, {&a, &b});
  EXPECT_EQ(a.join->CurrentState(), State::LobbyReadyToPlay);
  EXPECT_EQ(b.join->CurrentState(), State::LobbyReadyToPlay);
  EXPECT_EQ(EosLobbyAttributeUtilities::GetMatchTypeFromLobby(b.client().CurrentLobby()),
            RemoteMatchType::CustomizedMatch);
}

TEST_F(JoinLobbyTest, CallsInTheWrongStateAreRefused) {
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });  // not signed in yet
  EXPECT_TRUE(a.logs->Has(engine::LogType::Error, "User is not logged in."));
  EXPECT_EQ(a.join->CurrentState(), State::Idle);
  Frames(5, {&a, &b});
  // The delay leaves the create request unanswered long enough for the test to cancel in the
  // middle of it.
  service.SetLatency(3);
  // No tick runs between the two calls, so the second one meets the Search state that the first
  // one set.
  a.Do([](EosJoinLobby& j) {
    j.JoinRandomLobby();
    j.JoinRandomLobby();
  });
  EXPECT_TRUE(a.logs->Has(engine::LogType::Warning, "Cannot JoinRandomLobby in state Search"));

  // Cancel while the create is in flight: Idle at once, and the lobby is left when it arrives.
  Frames(6, {&a});
  ASSERT_EQ(a.join->CurrentState(), State::CreateLobby);
  a.Do([](EosJoinLobby& j) { j.Cancel(); });
  EXPECT_EQ(a.join->CurrentState(), State::Idle);
  // Twelve frames cover the rest of the create's delay and then the leave that follows it. The
  // service ends with no lobby at all, so a cancelled create leaves nothing behind for others to
  // find.
  Frames(12, {&a});
  EXPECT_TRUE(a.Logged("Lobby created but it's idle now. Leave the lobby."));
  EXPECT_EQ(a.client().CurrentLobby(), nullptr);
  EXPECT_EQ(service.LobbyCount(), 0u);
  EXPECT_EQ(a.join->CurrentState(), State::Idle);
}

// Two players waiting in lobbies of their own search at the same moment, each finds the other's
// lobby and leaves its own to join it: both joins find their lobby gone. Each searches again after
// a wait of its own, and they meet.
TEST_F(JoinLobbyTest, TwoPlayersWhoLeaveTheirLobbiesForEachOthersAtOnceStillMeet) {
  // Different seeds give the players different waits after a failed join. With equal draws they
  // would search in step again and could miss each other again.
  a.world.random().InitState(1);
  b.world.random().InitState(2);
  Frames(5, {&a, &b});
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  b.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(5, {&a, &b});
  ASSERT_EQ(a.join->CurrentState(), State::Wait);
  ASSERT_EQ(b.join->CurrentState(), State::Wait);
  // Both searches went out before either lobby existed, so both players created one. Two different
  // ids are the starting point this test needs.
  ASSERT_NE(a.client().CurrentLobby()->id, b.client().CurrentLobby()->id);
  // The waits end together, and the answers take long enough for both searches to go out first.
  service.SetLatency(3);
  // 21 steps of 0.5 s make 10.5 s, which takes both players past the end of their wait. Ten steps
  // of 0.25 s then give the delayed answers frames to arrive in.
  Frames(21, {&a, &b}, 0.5f);
  Frames(10, {&a, &b}, 0.25f);
  service.SetLatency(0);
  Frames(20, {&a, &b}, 0.25f);
  // Both logs must show the lost target. Otherwise the test would also pass if the players had
  // simply met without crossing.
  for (Player* p : {&a, &b}) EXPECT_TRUE(p->Logged("The target lobby is gone (NotFound). Search again soon."));
  EXPECT_EQ(a.join->CurrentState(), State::LobbyReadyToPlay);
  EXPECT_EQ(b.join->CurrentState(), State::LobbyReadyToPlay);
}

TEST_F(JoinLobbyTest, ALateSearchResultDoesNotBreakUpAMatchedPair) {
  Frames(5, {&a, &b});
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(5, {&a});
  ASSERT_EQ(a.join->CurrentState(), State::Wait);
  service.SetLatency(200);  // the search the wait's end starts comes back late
  // Time and polls are separate here: 10.5 s pass and end the wait, but in only 21 polls, so the
  // search with a latency of 200 stays unanswered.
  Frames(21, {&a}, 0.5f);
  ASSERT_EQ(a.join->CurrentState(), State::Search);
  // The search already sent keeps its long delay, while the calls made from here on are answered
  // quickly. Ann is still in her advertised lobby, so Bo can find and join it while her own search
  // is open.
  service.SetLatency(0);
  b.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(20, {&a, &b});
  ASSERT_EQ(a.join->CurrentState(), State::LobbyReadyToPlay);
  // With the 21 and 20 frames before, this makes 241 polls, more than the 200 the search was held
  // for. Its answer now meets a state that did not ask for it.
  Frames(200, {&a, &b});
  EXPECT_TRUE(
      a.logs->Has(engine::LogType::Warning,
                  "OnSearchCompleted arrived in state LobbyReadyToPlay, after the state that issued it. Ignore it."));
  EXPECT_EQ(a.join->CurrentState(), State::LobbyReadyToPlay);
  EXPECT_EQ(b.join->CurrentState(), State::LobbyReadyToPlay);
}

TEST_F(JoinLobbyTest, TheSafeSetterRetriesFailuresAndANewerWriteDropsThePendingOne) {
  Frames(5, {&a, &b});
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  Frames(5, {&a});
  ASSERT_NE(a.client().CurrentLobby(), nullptr);
  // The first two attempts take the injected failures and the third succeeds, hence exactly two
  // retry warnings below. The whole warning list is compared, so any other warning fails the test
  // too.
  service.InjectFailures(Operation::SetMemberAttribute, 2, OnlineResult::UnexpectedError);
  {
    engine::WorldScope scope(a.world);
    EosLobbyMemberAttributeSafeSetter::Replace(a.object, &a.client(), Attribute::String("MATCH", "first"));
  }
  Frames(20, {&a}, 0.1f);
  EXPECT_EQ(
      a.logs->Texts(engine::LogType::Warning),
      (std::vector<std::string>(2, "SetMemberAttribute failed: result = UnexpectedError. Retry SetMemberAttribute")));
  EXPECT_TRUE(a.Logged("SetMemberAttribute success: key = MATCH"));
  EXPECT_EQ(a.Own("MATCH")->asString, "first");

  a.logs->Clear();
  // Far more failures than three frames can use up, so the write of "second" is still being
  // retried when "third" replaces it.
  service.InjectFailures(Operation::SetMemberAttribute, 1000, OnlineResult::RateLimited);
  {
    engine::WorldScope scope(a.world);
    EosLobbyMemberAttributeSafeSetter::Replace(a.object, &a.client(), Attribute::String("MATCH", "second"));
  }
  Frames(3, {&a}, 0.1f);
  // A count of 0 withdraws the failures that are left. No frame runs between this and the next
  // Replace, so "second" gets no chance to succeed first.
  service.InjectFailures(Operation::SetMemberAttribute, 0, OnlineResult::RateLimited);
  {
    engine::WorldScope scope(a.world);
    EosLobbyMemberAttributeSafeSetter::Replace(a.object, &a.client(), Attribute::String("MATCH", "third"));
  }
  Frames(20, {&a}, 0.1f);
  EXPECT_EQ(a.Own("MATCH")->asString, "third");
  // A setter is a component on the object while its write is pending. None may remain, neither the
  // finished one nor the one that was replaced.
  EXPECT_EQ(a.object->GetComponents<EosLobbyMemberAttributeSafeSetter>().size(), 0u);
  // rfind at position 0 is a prefix test. The log was cleared after "first", so a single success
  // means that "second" was never written before or after "third".
  std::vector<std::string> attempts;
  for (const auto& text : a.logs->Texts(engine::LogType::Log))
    if (text.rfind("SetMemberAttribute success", 0) == 0) attempts.push_back(text);
  EXPECT_EQ(attempts, std::vector<std::string>{"SetMemberAttribute success: key = MATCH"});
}

TEST(LobbyAttributeReaders, SkinsAndHostsReadTheirDefaults) {
  Lobby lobby;
  lobby.id = "l";
  lobby.members = {{"me", "", {Attribute::Int64("SKIN", 4)}}, {"other", "", {Attribute::Bool("HOST", false)}}};
  // The other member has no SKIN yet, which reads as 255, the same as for a null lobby. My own
  // skin 4 must not be returned in its place.
  EXPECT_EQ(EosLobbyAttributeUtilities::ReadOtherMemberSkinId(&lobby, "me"), 255);
  EXPECT_EQ(EosLobbyAttributeUtilities::ReadOtherMemberSkinId(nullptr, "me"), 255);
  lobby.members[1].attributes.push_back(Attribute::Int64("SKIN", 7));
  EXPECT_EQ(EosLobbyAttributeUtilities::ReadOtherMemberSkinId(&lobby, "me"), 7);
  EXPECT_FALSE(EosLobbyAttributeUtilities::GetMemberIsGameHost(&lobby.members[1]));
  EXPECT_FALSE(EosLobbyAttributeUtilities::GetMemberIsGameHost(nullptr));
  EXPECT_EQ(EosLobbyAttributeUtilities::GetMatchTypeFromLobby(nullptr), RemoteMatchType::RandomMatch);
  // An invite code as bucket id reads as a customized match, whereas the lobby in the bucket
  // "random" above reads as a random one.
  lobby.bucketId = "04217";
  EXPECT_EQ(EosLobbyAttributeUtilities::GetMatchTypeFromLobby(&lobby), RemoteMatchType::CustomizedMatch);
}

}  // namespace
}  // namespace online
