/*
 * Tests the client's calls, completions and notifications against an in-process service, from the
 * first sign-in to lobbies, statistics and the loss of a sign-in. A call only sends a request; its
 * callback runs from a later Tick of the same client, so the usual pattern is call, Settle, check.
 * A client has to be in the fixture's list to be ticked, otherwise its callbacks never run. Two
 * orders matter throughout: device id, login and user creation come before other calls, and a
 * lobby must have been found by a search before it can be joined.
 */
#include "online/online_client.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "online/in_process_service.h"
#include "online/protocol/names.h"

namespace online {
namespace {

class OnlineClientTest : public engine::testing::EngineTest {
 protected:
  std::unique_ptr<OnlineClient> NewClient(const std::string& device) {
    return std::make_unique<OnlineClient>(service.Connect(), device);
  }
  void TickAll(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      for (auto* client : clients) client->Tick();
  }
  // Device id, login (a new user), create the user: the whole first sign-in.
  void SignIn(OnlineClient& client, const std::string& name) {
    // Starts as a failure, so a callback that never runs is noticed. The callbacks here write to
    // local variables by reference, so each call is settled before the function returns.
    OnlineResult created = OnlineResult::UnexpectedError;
    client.CreateDeviceId("PC", [&](const Response& r) { created = r.result; });
    Settle();
    ASSERT_EQ(created, OnlineResult::Success);
    std::string token;
    client.Login(name, [&](const Response& r) {
      // InvalidUser is the expected answer to a first login: the device is known but has no user
      // yet. The answer carries the token that CreateUser needs.
      ASSERT_EQ(r.result, OnlineResult::InvalidUser);
      token = r.continuanceToken;
    });
    Settle();
    client.CreateUser(token, [](const Response& r) { ASSERT_EQ(r.result, OnlineResult::Success); });
    Settle();
    ASSERT_TRUE(client.HasUser());
  }
  // A device that signed in before: its device id and user may or may not be known still.
  void SignInAgain(OnlineClient& client, const std::string& name) {
    // Its result is ignored, because a device id that exists already is answered with
    // DuplicateNotAllowed, which is no obstacle to the login that follows. A user is created only
    // if the login finds none.
    client.CreateDeviceId("PC", nullptr);
    client.Login(name, [&client](const Response& r) {
      if (r.result == OnlineResult::InvalidUser) client.CreateUser(r.continuanceToken, nullptr);
    });
    Settle();
    ASSERT_TRUE(client.HasUser());
  }
  // Eight frames leave room for a call made from inside another call's callback, and for the
  // latency of 2 that one test sets.
  void Settle() { TickAll(8); }
  // Gives an empty id if the creation failed, since an ASSERT inside the callback leaves only the
  // callback and not the test.
  std::string CreateLobby(OnlineClient& owner, const std::string& bucket, std::uint32_t size = 2) {
    std::string id;
    owner.CreateLobby(bucket, size, LobbyPermission::PublicAdvertised, [&](const Response& r) {
      ASSERT_EQ(r.result, OnlineResult::Success);
      id = r.lobby.id;
    });
    Settle();
    return id;
  }
  // The search is what entitles the client to join. If it finds nothing, the join goes out with an
  // empty id, and the service's refusal is returned.
  OnlineResult SearchAndJoin(OnlineClient& client, const std::string& bucket) {
    std::string found;
    client.SearchLobbies(bucket, 10, [&](const Response& r) {
      if (!r.lobbies.empty()) found = r.lobbies.front().id;
    });
    Settle();
    OnlineResult result = OnlineResult::UnexpectedError;
    client.JoinLobby(found, [&](const Response& r) { result = r.result; });
    Settle();
    return result;
  }

  InProcessService service;
  // Plain pointers to clients that the tests own. The order in the list is the order in which they
  // are ticked within a frame.
  std::vector<OnlineClient*> clients;
};

TEST_F(OnlineClientTest, SignInByDeviceIdCreatesTheUserOnceAndLogsOut) {
  auto a = NewClient("device-a");
  clients = {a.get()};
  bool called = false;
  a->CreateDeviceId("PC", [&](const Response&) { called = true; });
  EXPECT_FALSE(called) << "completions come only from Tick";
  Settle();
  EXPECT_TRUE(called);

  auto b = NewClient("device-b");
  clients.push_back(b.get());
  SignIn(*b, "bee");  // another device is unaffected
  // The first device id was made above, so this second request has to come back as a duplicate;
  // the starting value differs from that on purpose. The login sent right behind it still works.
  OnlineResult again = OnlineResult::Success;
  a->CreateDeviceId("PC", [&](const Response& r) { again = r.result; });
  std::string token;
  a->Login("Ann", [&](const Response& r) { token = r.continuanceToken; });
  Settle();
  EXPECT_EQ(again, OnlineResult::DuplicateNotAllowed);
  a->CreateUser(token, nullptr);
  Settle();
  ASSERT_TRUE(a->HasUser());
  EXPECT_EQ(a->DisplayName(), "Ann");
  std::string firstId = a->UserId();

  OnlineResult out = OnlineResult::UnexpectedError;
  a->Logout([&](const Response& r) { out = r.result; });
  Settle();
  EXPECT_EQ(out, OnlineResult::Success);
  EXPECT_FALSE(a->HasUser());
  // The same device logs in again as the same user, with no new user made.
  OnlineResult back = OnlineResult::UnexpectedError;
  // Success, where the very first login gave InvalidUser: logging out ends the session, but the
  // user stays tied to the device.
  a->Login("Ann", [&](const Response& r) { back = r.result; });
  Settle();
  EXPECT_EQ(back, OnlineResult::Success);
  EXPECT_EQ(a->UserId(), firstId);
}

// The limit counts characters. One three-byte character followed by 31 letters is 32 characters,
// so the last letter goes and 31 characters in 33 bytes remain. Control characters are removed,
// and an opening angle bracket is replaced by another character while the closing one stays.
TEST(DisplayNames, AreCutToThirtyOneCharactersWithControlsDroppedAndAngleNeutralised) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {std::string(32, 'x'), std::string(31, 'x')},
      {"Ann\n\t\x1b", "Ann"},
      {"<script>",
       "\xEF\xBC\x9C"
       "script>"},
      {std::string(40, 'a') + "\x01", std::string(31, 'a')},
      {"\xE4\xBA\x94" + std::string(31, 'b'), "\xE4\xBA\x94" + std::string(30, 'b')},  // characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(CleanDisplayName(c.in), c.out) << c.in;
}

TEST_F(OnlineClientTest, LobbyRulesOwnerModifiesMembersWriteTheirOwnJoinOnlyAfterSearch) {
  auto a = NewClient("a"), b = NewClient("b"), c = NewClient("c");
  clients = {a.get(), b.get(), c.get()};
  SignIn(*a, "A");
  SignIn(*b, "B");
  SignIn(*c, "C");
  std::string lobby = CreateLobby(*a, "random");
  ASSERT_FALSE(lobby.empty());

  // B has made no search yet, so even the right id is refused.
  OnlineResult blind = OnlineResult::Success;
  b->JoinLobby(lobby, [&](const Response& r) { blind = r.result; });
  Settle();
  EXPECT_EQ(blind, OnlineResult::NotFound) << "a lobby id not given by a search is not joinable";
  OnlineResult outsider = OnlineResult::Success;
  b->SetMemberAttribute(lobby, Attribute::Bool("HOST", true), [&](const Response& r) { outsider = r.result; });
  Settle();
  EXPECT_EQ(outsider, OnlineResult::NotInLobby);

  EXPECT_EQ(SearchAndJoin(*b, "random"), OnlineResult::Success);
  // The lobby holds two, the owner and B. C's search still finds it, since a full lobby stays
  // advertised until its owner hides it, and the refusal comes from the join.
  EXPECT_EQ(SearchAndJoin(*c, "random"), OnlineResult::LobbyFull);

  OnlineResult notOwner = OnlineResult::Success;
  b->ModifyLobby(lobby, LobbyPermission::InviteOnly, 0, [&](const Response& r) { notOwner = r.result; });
  Settle();
  EXPECT_EQ(notOwner, OnlineResult::NotOwner);
  // Read from the service itself, because a client's copy could merely be out of date.
  EXPECT_EQ(service.FindLobby(lobby)->permission, LobbyPermission::PublicAdvertised);

  // Both changes go out before anything is settled. The owner's copy is then checked for both,
  // which shows that B's write reached A as well.
  b->SetMemberAttribute(lobby, Attribute::Int64("SKIN", 3), nullptr);
  a->ModifyLobby(lobby, LobbyPermission::InviteOnly, 0, nullptr);
  Settle();
  const Lobby* seen = a->CurrentLobby();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->permission, LobbyPermission::InviteOnly);
  const LobbyMember* guest = seen->FindMember(b->UserId());
  ASSERT_NE(guest, nullptr);
  ASSERT_NE(guest->Find("SKIN"), nullptr);
  EXPECT_EQ(guest->Find("SKIN")->asInt64, 3);
  EXPECT_EQ(seen->FindMember(a->UserId())->Find("SKIN"), nullptr) << "a write lands on the writer's member only";

  // An empty result list is recorded as NotFound, so that one value tells a search without hits
  // from one that found something.
  OnlineResult hidden = OnlineResult::Success;
  c->SearchLobbies("random", 10,
                   [&](const Response& r) { hidden = r.lobbies.empty() ? OnlineResult::NotFound : r.result; });
  Settle();
  EXPECT_EQ(hidden, OnlineResult::NotFound) << "an invite-only lobby is not found by search";

  b->LeaveLobby(lobby, nullptr);
  Settle();
  EXPECT_EQ(b->CurrentLobby(), nullptr);
  EXPECT_EQ(a->CurrentLobby()->members.size(), 1u);
}

TEST_F(OnlineClientTest, OversizedAndEmptyValuesAreRefused) {
  auto a = NewClient("a");
  clients = {a.get()};
  SignIn(*a, "A");
  std::string lobby = CreateLobby(*a, "random", 1000);
  // Too large a size is not refused but cut down to the limit, unlike the values below.
  EXPECT_EQ(service.FindLobby(lobby)->maxMembers, kMaxLobbyMembers);
  std::vector<OnlineResult> results;
  auto record = [&](const Response& r) { results.push_back(r.result); };
  // Four calls break one limit each: a value one byte too long, an empty key, a key one byte too
  // long and an empty bucket. The length cases sit exactly one byte over, so they would notice a
  // limit that had moved.
  a->SetMemberAttribute(lobby, Attribute::String("MATCH", std::string(kMaxAttributeStringBytes + 1, 'x')), record);
  a->SetMemberAttribute(lobby, Attribute::String("", "x"), record);
  a->SetMemberAttribute(lobby, Attribute::String(std::string(kMaxAttributeKeyBytes + 1, 'k'), "x"), record);
  a->CreateLobby("", 2, LobbyPermission::PublicAdvertised, record);
  Settle();
  EXPECT_EQ(results, std::vector<OnlineResult>(4, OnlineResult::InvalidParameters));
  // The refused writes must not have left a part of themselves behind.
  EXPECT_TRUE(service.FindLobby(lobby)->members.front().attributes.empty());
}

TEST_F(OnlineClientTest, ACompletionComesBeforeTheNotificationsItCausedUnderLatencyAndReordering) {
  auto a = NewClient("a"), b = NewClient("b");
  clients = {a.get(), b.get()};
  SignIn(*a, "A");
  SignIn(*b, "B");
  std::string lobby = CreateLobby(*a, "random");
  ASSERT_EQ(SearchAndJoin(*b, "random"), OnlineResult::Success);
  service.SetLatency(2);
  // Reordering is on so that the order checked below has to come from the client's and service's
  // own rules and not from lucky timing.
  service.SetReorder(true);
  std::vector<std::string> order;
  // B hears of its own write twice, as the completion of the call and as a lobby update. The
  // update text records the value seen, so "update 1" also shows that the copy was current when
  // the listener ran.
  b->AddLobbyListener([&](const Lobby& l) {
    const Attribute* match = l.FindMember(b->UserId())->Find("MATCH");
    order.push_back("update " + (match ? match->asString : std::string("-")));
  });
  b->SetMemberAttribute(lobby, Attribute::String("MATCH", "1"), [&](const Response&) { order.push_back("done 1"); });
  EXPECT_TRUE(order.empty());
  TickAll(1);
  EXPECT_TRUE(order.empty()) << "latency holds the answer back";
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"done 1", "update 1"}));
  int seenByOwner = 0;
  // Added only now, so it counts the second write alone: one change gives one notification.
  a->AddLobbyListener([&](const Lobby&) { ++seenByOwner; });
  b->SetMemberAttribute(lobby, Attribute::String("MATCH", "2"), nullptr);
  Settle();
  EXPECT_EQ(seenByOwner, 1) << "every member hears of an attribute change";
  EXPECT_EQ(a->CurrentLobby()->FindMember(b->UserId())->Find("MATCH")->asString, "2");
}

// Three calls are tied to an engine object, to a shared owner and to nothing. The first two lose
// their receiver before any tick, so their callbacks are dropped and only the third one counts.
TEST_F(OnlineClientTest, CallbacksOfDestroyedReceiversAreDropped) {
  auto a = NewClient("a");
  clients = {a.get()};
  int calls = 0;
  engine::GameObject* object = Make("receiver");
  auto owner = std::make_shared<int>(0);
  a->CreateDeviceId(
      "PC", [&](const Response&) { ++calls; }, object);
  a->Login(
      "A", [&](const Response&) { ++calls; }, std::weak_ptr<const void>(owner));
  a->Login("A", [&](const Response&) { ++calls; });
  engine::DestroyImmediate(object);
  // This was the last strong reference, so the weak one passed to Login can no longer be locked.
  owner.reset();
  Settle();
  EXPECT_EQ(calls, 1);
}

TEST_F(OnlineClientTest, InjectedFailuresAndNoConnectionAreReportedByName) {
  auto a = NewClient("a");
  clients = {a.get()};
  SignIn(*a, "A");
  // One failure is set up for two calls: the first create takes it and the second goes through,
  // which is why one lobby exists at the end.
  service.InjectFailures(Operation::CreateLobby, 1, OnlineResult::UnexpectedError);
  std::vector<std::string> results;
  auto record = [&](const Response& r) { results.push_back(ResultName(r.result)); };
  a->CreateLobby("random", 2, LobbyPermission::PublicAdvertised, record);
  a->CreateLobby("random", 2, LobbyPermission::PublicAdvertised, record);
  Settle();
  // An unreachable service still has to complete the call, with NoConnection, so that a caller is
  // not left waiting.
  service.SetReachable(false);
  a->SearchLobbies("random", 10, record);
  Settle();
  EXPECT_EQ(results, (std::vector<std::string>{"UnexpectedError", "Success", "NoConnection"}));
  EXPECT_EQ(service.LobbyCount(), 1u);
}

// The ways a sign-in is lost while its player is in a lobby; each ends it with the lobby on this
// side, and signing in again works.
struct LossCase {
  const char* name;
  std::function<void(InProcessService&)> lose;  // before the next call
  // What SignInLost must give after the loss. It gives Success as long as the sign-in stands.
  OnlineResult lostBy;
};
// Uses the fixture of the tests above, so its helpers serve each way of losing the sign-in.
class SignInLossTest : public OnlineClientTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(SignInLossTest, ALostSignInEndsItAndItsLobbyAndSigningInAgainWorks) {
  auto a = NewClient("a"), b = NewClient("b");
  clients = {a.get(), b.get()};
  SignIn(*a, "A");
  SignIn(*b, "B");
  CreateLobby(*a, "random");
  ASSERT_EQ(SearchAndJoin(*b, "random"), OnlineResult::Success);
  ASSERT_EQ(a->SignInLost(), OnlineResult::Success);

  GetParam().lose(service);
  // The loss shows when the client next deals with the service, so a call is made here. The call's
  // own result does not matter, only that the user and the lobby are gone from the client
  // afterwards.
  a->SetMemberAttribute(a->CurrentLobby()->id, Attribute::Int64("SKIN", 1), nullptr);
  Settle();
  EXPECT_EQ(a->SignInLost(), GetParam().lostBy);
  EXPECT_FALSE(a->HasUser());
  EXPECT_EQ(a->CurrentLobby(), nullptr);

  SignInAgain(*a, "A");
  EXPECT_EQ(a->SignInLost(), OnlineResult::Success);
  OnlineResult searched = OnlineResult::UnexpectedError;
  a->SearchLobbies("random", 10, [&](const Response& r) { searched = r.result; });
  Settle();
  EXPECT_EQ(searched, OnlineResult::Success);
}
// The result tells the losses apart: a restart and a call that was not carried are seen as
// NoConnection, while Restart(false) leaves a service that no longer knows the sign-in and answers
// InvalidAuth. The names become part of the test names, so they consist of letters only.
INSTANTIATE_TEST_SUITE_P(Losses, SignInLossTest,
                         ::testing::Values(LossCase{"ServiceRestarts", [](InProcessService& s) { s.Restart(); },
                                                    OnlineResult::NoConnection},
                                           LossCase{"CallNotCarried",
                                                    [](InProcessService& s) {
                                                      s.InjectFailures(Operation::SetMemberAttribute, 1,
                                                                       OnlineResult::NoConnection);
                                                    },
                                                    OnlineResult::NoConnection},
                                           LossCase{"StoreLostItsData", [](InProcessService& s) { s.Restart(false); },
                                                    OnlineResult::InvalidAuth}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here no call follows the restart. The ticks alone have to bring the news, or a player waiting in
// a lobby would go on waiting in one that no longer exists.
TEST_F(OnlineClientTest, AClientThatOnlyWaitsHearsThatTheServiceLostItsSignIn) {
  auto a = NewClient("a");
  clients = {a.get()};
  SignIn(*a, "A");
  CreateLobby(*a, "random");
  service.Restart(false);
  Settle();
  EXPECT_FALSE(a->HasUser());
  EXPECT_EQ(a->SignInLost(), OnlineResult::InvalidAuth);
  EXPECT_EQ(a->CurrentLobby(), nullptr);
}

TEST_F(OnlineClientTest, StatsAddUpAndLeaderboardsRankThem) {
  auto a = NewClient("a"), b = NewClient("b");
  clients = {a.get(), b.get()};
  SignIn(*a, "A");
  SignIn(*b, "B");
  // Amounts are added to what is stored: A's wins are 2 + 3 = 5. The queries below are sent before
  // anything is settled and still see these sums.
  a->IngestStats({{"WINS", 2}, {"SCORE", 10}}, nullptr);
  a->IngestStats({{"WINS", 3}}, nullptr);
  b->IngestStats({{"WINS", 7}}, nullptr);
  std::vector<StatValue> stats;
  a->QueryStats({"WINS"}, [&](const Response& r) { stats = r.stats; });
  std::vector<LeaderboardRecord> top, mine;
  a->QueryLeaderboardRanks("WINS", 10, [&](const Response& r) { top = r.records; });
  // The rank is the one in the whole leaderboard. A stays second behind B's 7 wins although A is
  // the only user asked for.
  a->QueryLeaderboardUserScores("WINS", {a->UserId()}, [&](const Response& r) { mine = r.records; });
  Settle();
  EXPECT_EQ(stats, (std::vector<StatValue>{{"WINS", 5}}));
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0], (LeaderboardRecord{1, b->UserId(), "B", 7}));
  EXPECT_EQ(top[1], (LeaderboardRecord{2, a->UserId(), "A", 5}));
  EXPECT_EQ(mine, (std::vector<LeaderboardRecord>{{2, a->UserId(), "A", 5}}));
  OnlineResult anonymous = OnlineResult::Success;
  auto c = NewClient("c");
  clients.push_back(c.get());
  // This client never signed in, and a query that asks for no stat by name is refused all the
  // same.
  c->QueryStats({}, [&](const Response& r) { anonymous = r.result; });
  Settle();
  EXPECT_EQ(anonymous, OnlineResult::InvalidAuth) << "no call but sign-in before a sign-in";
}

TEST(OnlineMessages, TravelAsJsonText) {
  Envelope envelope;
  envelope.isNotification = true;
  envelope.notification.causeId = 9;
  envelope.notification.lobby.id = "lobby-1";
  envelope.notification.lobby.members.push_back(
      LobbyMember{"user-1", "Ann", {Attribute::Bool("HOST", true), Attribute::Double("T", 0.5)}});
  auto back = engine::FromJson<Envelope>(engine::ToJson(envelope));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->notification.lobby, envelope.notification.lobby);
  EXPECT_EQ(back->notification.causeId, 9u);
  // The id is given as text where a request does not take one, so parsing has to report an error
  // instead of filling in a default.
  EXPECT_FALSE(engine::FromJson<Request>(R"({"id":"x"})").ok());
}

}  // namespace
}  // namespace online
