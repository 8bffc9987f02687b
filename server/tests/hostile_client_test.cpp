// Clients that send what no game sends: each message is refused with its error, the server goes
// on serving and the lobby stays as it was.
#include <gtest/gtest.h>

#include "server/tests/lobby_test_support.h"

namespace lobby {
namespace {

using online::OnlineResult;
using online::Operation;
using online::Request;
using testing::RawClient;
using testing::ServerThread;

using testing::Meet;
using testing::Of;

// An owner and a member in a lobby of three, and an outsider, all signed in.
class HostileClientTest : public ::testing::Test {
 protected:
  // The order matters. The owner's HOST is written while it is alone, and the member searches
  // before it joins, since a join of a lobby the client has not found is answered NotFound. The
  // lobby holds two of three, so a refused join of the outsider cannot be blamed on a full lobby.
  // The outsider does not search here, which one of the cases below depends on.
  void SetUp() override {
    owner.SignIn("device-owner", "Ann");
    member.SignIn("device-member", "Bo");
    outsider.SignIn("device-outsider", "Cy");
    Request create = Of(Operation::CreateLobby);
    create.bucketId = "random";
    create.maxMembers = 3;
    lobbyId = owner.Call(create).lobby.id;
    Request write = Of(Operation::SetMemberAttribute, lobbyId);
    write.attribute = online::Attribute::Bool("HOST", true);
    ASSERT_EQ(owner.Call(write).result, OnlineResult::Success);
    Request search = Of(Operation::SearchLobbies);
    search.bucketId = "random";
    ASSERT_EQ(member.Call(search).lobbies.size(), 1u);
    ASSERT_EQ(member.Call(Of(Operation::JoinLobby, lobbyId)).result, OnlineResult::Success);
    // Taken last, after every write of the setup, since the tests compare the whole lobby with it.
    before = server.server().FindLobby(lobbyId);
    ASSERT_TRUE(before && before->members.size() == 2);
  }

  // Declared before the clients: their initializers need its Url(), and they are destroyed before
  // it stops.
  ServerThread server;
  RawClient owner{server.Url()};
  RawClient member{server.Url()};
  RawClient outsider{server.Url()};
  std::string lobbyId;
  std::optional<online::Lobby> before;
};

// One connection sends every case and reads each answer before the next message, so a server that
// closed the connection on a bad message would fail the case after it.
TEST_F(HostileClientTest, BadMessagesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::string text;
    bool binary;
    std::uint64_t answeredId;  // 0 when the message has no readable number
    OnlineResult result;
  };
  // 70 * 1024 is 71680 characters of value alone, past the 65536 of 64 KiB. The JSON around it is
  // well formed, so the size is what gets it refused.
  std::string big = R"({"id":1,"operation":9,"attribute":{"key":"SKIN","type":3,"asString":")" +
                    std::string(70 * 1024, 'x') + R"("}})";
  // The expected id shows how far the server read. A whole object gives its own number back even
  // when refused, such as 7 for operation 99, while the text cut short after its id 2 is answered
  // with 0, as are the array, the oversized text and the binary message.
  const std::vector<Case> cases = {
      {"larger than 64 KiB", big, false, 0, OnlineResult::InvalidParameters},
      {"not JSON", R"({"id":2,"operation":)", false, 0, OnlineResult::InvalidParameters},
      {"not an object", "[2,3]", false, 0, OnlineResult::InvalidParameters},
      {"without an operation", R"({"id":4})", false, 4, OnlineResult::InvalidParameters},
      {"a member no request has", R"({"id":5,"operation":5,"admin":true})", false, 5, OnlineResult::InvalidParameters},
      {"a field of the wrong kind", R"({"id":6,"operation":"JoinLobby"})", false, 6, OnlineResult::InvalidParameters},
      {"no such operation", R"({"id":7,"operation":99})", false, 7, OnlineResult::InvalidParameters},
      {"no such attribute type", R"({"id":8,"operation":9,"attribute":{"key":"K","type":7}})", false, 8,
       OnlineResult::InvalidParameters},
      {"a binary message", R"({"id":9,"operation":5})", true, 0, OnlineResult::InvalidParameters},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SendText goes around Send, so no id or token is put into the text and the number in the case
    // is what the server sees. It also sets the stream back to text after the binary case.
    outsider.SendText(c.text, c.binary);
    online::Response answer = outsider.Answer();
    EXPECT_EQ(answer.id, c.answeredId);
    EXPECT_EQ(answer.result, c.result);
  }
  // Compares every field, and fails too if the lobby is gone, since FindLobby then gives no lobby.
  EXPECT_EQ(server.server().FindLobby(lobbyId), before);
}

// Here the messages are well formed and the sender is what is wrong. Each case names its
// connection, and Send puts that connection's own token into the request.
TEST_F(HostileClientTest, WritesOutOfTurnOrOfOthersAreRefusedAndChangeNothing) {
  // Has no token, as it does not sign in. The client after it does not sign in either but carries
  // the owner's token, so its refusal shows that a session counts on its own connection and not
  // for whoever knows the token.
  RawClient anonymous(server.Url());
  RawClient thief(server.Url());
  thief.token = owner.token;  // a token stolen from another connection
  // The setup wrote HOST as true. Writing false means that a write which slipped through to the
  // owner would show in the comparison at the end.
  Request ownersAttribute = Of(Operation::SetMemberAttribute, lobbyId);
  ownersAttribute.attribute = online::Attribute::Bool("HOST", false);
  Request hide = Of(Operation::ModifyLobby, lobbyId);
  hide.permission = online::LobbyPermission::InviteOnly;
  struct Case {
    const char* what;
    RawClient* from;
    Request request;
    OnlineResult result;
  };
  // Both outsider and member lack ownership, but the outsider hears NotInLobby where the member
  // hears NotOwner: membership is answered first. The last case has a free place to join, so
  // NotFound comes from the missing search.
  const std::vector<Case> cases = {
      {"a write before signing in", &anonymous, ownersAttribute, OnlineResult::InvalidAuth},
      {"a lobby before signing in", &anonymous, Of(Operation::CreateLobby), OnlineResult::InvalidAuth},
      {"another connection's session", &thief, ownersAttribute, OnlineResult::InvalidAuth},
      {"a member modifying the lobby", &member, hide, OnlineResult::NotOwner},
      {"an outsider writing an attribute", &outsider, ownersAttribute, OnlineResult::NotInLobby},
      {"an outsider modifying the lobby", &outsider, hide, OnlineResult::NotInLobby},
      {"an outsider leaving for a member", &outsider, Of(Operation::LeaveLobby, lobbyId), OnlineResult::NotInLobby},
      {"a join no search found", &outsider, Of(Operation::JoinLobby, lobbyId), OnlineResult::NotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Send takes the request by value and numbers its copy, so a request used in several cases
    // starts out the same in each.
    std::uint64_t id = c.from->Send(c.request);
    online::Response answer = c.from->Answer();
    EXPECT_EQ(answer.id, id);
    EXPECT_EQ(answer.result, c.result);
  }
  EXPECT_EQ(server.server().FindLobby(lobbyId), before);
  // The server still serves the lobby's own members.
  Request write = Of(Operation::SetMemberAttribute, lobbyId);
  // This write comes after the comparison, because it changes the lobby.
  write.attribute = online::Attribute::Int64("SKIN", 3);
  online::Response written = member.Call(write);
  EXPECT_EQ(written.result, OnlineResult::Success);
  // The answer carries the lobby as the write left it, so no second lookup is needed.
  EXPECT_EQ(written.lobby.FindMember(member.userId)->Find("SKIN")->asInt64, 3);
}

TEST(LobbyServerDropTest, AGameThatDropsItsConnectionLeavesItsLobbyAndTheOtherMemberHearsIt) {
  ServerThread server;
  // On the heap so that the test can destroy this client, and with it its socket, while the other
  // lives on.
  auto owner = std::make_unique<RawClient>(server.Url());
  RawClient member(server.Url());
  owner->SignIn("device-owner", "Ann");
  member.SignIn("device-member", "Bo");
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  std::string lobbyId = owner->Call(create).lobby.id;
  Request search = Of(Operation::SearchLobbies);
  search.bucketId = "random";
  member.Call(search);
  ASSERT_EQ(member.Call(Of(Operation::JoinLobby, lobbyId)).result, OnlineResult::Success);
  // Sends no LeaveLobby and no WebSocket close, so the server has to notice the end of the
  // connection by itself.
  owner.reset();  // gone without a word
  // Notifications that still show both members may come first, so the loop reads on to the one
  // with a single member. It also stops at a closed connection, at the end of the wait or at an
  // answer, and the assertion after it turns each of these into a failure.
  auto heard = member.Next();
  while (heard && heard->isNotification && heard->notification.lobby.members.size() != 1) heard = member.Next();
  ASSERT_TRUE(heard && heard->isNotification);
  // The lobby outlives its owner: ownership passes to the member who stays.
  EXPECT_EQ(heard->notification.lobby.ownerId, member.userId);
  EXPECT_EQ(server.server().FindLobby(lobbyId), heard->notification.lobby);
}

TEST(LobbyServerRateTest, AFloodIsRefusedPastItsBurstAndServedAgainOnceItCalms) {
  ServerOptions options;
  // SignIn spends three of these five, so about two searches are served at once, plus what a pace
  // of ten a second gives back while the rest arrive.
  options.burst = 5;
  options.messagesPerSecond = 10;
  ServerThread server(options);
  RawClient flood(server.Url());
  flood.SignIn("device-flood", "Fl");  // three messages of the burst
  Request search = Of(Operation::SearchLobbies);
  search.bucketId = "random";
  std::vector<OnlineResult> results;
  // Everything is sent before an answer is read. With Call each search would wait for the one
  // before, and the flood would slow to a pace that may be allowed.
  for (int i = 0; i < 20; ++i) flood.Send(search);
  // A refused message is answered too, so twenty sends have twenty answers; a missing one would
  // make Answer wait and then fail.
  for (int i = 0; i < 20; ++i) results.push_back(flood.Answer().result);
  EXPECT_EQ(results.front(), OnlineResult::Success);
  EXPECT_EQ(results.back(), OnlineResult::RateLimited);
  // Some eighteen are refused on a quick run. Asking for ten leaves room for a slow one, where
  // more of the burst has come back.
  EXPECT_GE(std::count(results.begin(), results.end(), OnlineResult::RateLimited), 10);
  // At ten messages a second, 250 ms give back about two, enough for the one search after it.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(flood.Call(search).result, OnlineResult::Success);
}

// A member that never reads while the other writes: the server drops it once its queue is full,
// and goes on serving the other.
TEST(LobbyServerStallTest, AMemberThatStopsReadingIsDroppedAndTheOtherGoesOn) {
  ServerOptions options;
  // High enough that the fast writes below are not refused by the rate, as each of them must
  // succeed.
  options.burst = 10000;
  options.messagesPerSecond = 10000;
  // A notification carries the lobby with its 16 KiB value, so once the small socket buffers are
  // full, four unread ones pass the 64 KiB.
  options.maxQueuedBytes = 64 * 1024;
  options.sendBufferBytes = 8 * 1024;
  ServerThread server(options);
  RawClient owner(server.Url());
  // The receive buffer of 4096 bytes is set before connecting, so little can pile up on the
  // client's side before the server's queue has to take it.
  RawClient stalled(server.Url(), true, 4096);
  owner.SignIn("device-owner", "Ann");
  stalled.SignIn("device-stalled", "St");
  // The stalled client reads its last answer in here. From now on nothing reads its socket.
  std::string lobbyId = Meet(owner, {&stalled});
  bool dropped = false;
  // The bound ends a test that would otherwise go on forever: 2000 rounds write about 31 MiB, and
  // without a drop by then the check after the loop fails.
  for (int round = 0; round < 2000 && !dropped; ++round) {
    Request write = Of(Operation::SetMemberAttribute, lobbyId);
    // The letter moves on with the round, so the value differs from the one before it.
    write.attribute = online::Attribute::String("K", std::string(16 * 1024, static_cast<char>('a' + round % 26)));
    // Call also reads the notifications ahead of the answer, which keeps the owner's own queue
    // from filling.
    online::Response answer = owner.Call(write);
    ASSERT_EQ(answer.result, OnlineResult::Success) << "round " << round;
    // The answer shows the lobby's members, so the stalled one missing from it is the sign of the
    // drop.
    dropped = !answer.lobby.FindMember(stalled.userId);
  }
  EXPECT_TRUE(dropped);
  auto lobby = server.server().FindLobby(lobbyId);
  ASSERT_TRUE(lobby);
  EXPECT_EQ(lobby->members.size(), 1u);
  EXPECT_EQ(lobby->ownerId, owner.userId);
}

// Signing in again and again on one connection keeps one session: a write is heard once.
TEST(LobbyServerSignInTest, SigningInAgainOnAConnectionKeepsItsOneSession) {
  ServerOptions options;
  // The fifty logins come back to back and must not run into the rate.
  options.burst = 1000;
  ServerThread server(options);
  RawClient game(server.Url());
  RawClient other(server.Url());
  game.SignIn("device-game", "Ga");
  other.SignIn("device-other", "Ot");
  // The device has its user since SignIn, so this login succeeds directly and needs no CreateUser
  // after it.
  Request login = Of(Operation::Login);
  login.deviceId = "device-game";
  for (int i = 0; i < 50; ++i) {
    online::Response again = game.Call(login);
    ASSERT_EQ(again.result, OnlineResult::Success);
    // The token is that of the first sign-in: a new one would mean a second session.
    EXPECT_EQ(again.sessionToken, game.token);
  }
  std::string lobbyId = Meet(game, {&other});
  // QueryStats serves as a mark. Notifications sent before its answer are read on the way and put
  // aside by Answer, so the clear after it leaves none behind to be counted below.
  ASSERT_EQ(game.Call(Of(Operation::QueryStats)).result, OnlineResult::Success);  // what the join told
  game.notifications.clear();
  Request write = Of(Operation::SetMemberAttribute, lobbyId);
  write.attribute = online::Attribute::Int64("SKIN", 2);
  ASSERT_EQ(game.Call(write).result, OnlineResult::Success);
  // The one notification of the write, and then an answer to mark the end of what came.
  ASSERT_EQ(game.Call(Of(Operation::QueryStats)).result, OnlineResult::Success);
  // The writer hears its own write too. Had the fifty logins left sessions behind, each could have
  // added a notification here.
  EXPECT_EQ(game.notifications.size(), 1u);
}

// A random match of two raw clients on a server that counts a season.
class HostileResultTest : public ::testing::Test {
 protected:
  static ServerOptions Seasons() {
    ServerOptions options;
    // The second string is the stat name that Points looks for, so the two must change together.
    options.seasons = {{"S1", "season_1"}};
    return options;
  }
  void SetUp() override {
    a.SignIn("device-a", "Ann");
    b.SignIn("device-b", "Bo");
    lobbyId = Meet(a, {&b});
  }
  // An empty winner reports a match that ended without a result.
  OnlineResult Report(RawClient& from, const std::string& winner, std::uint32_t rounds) {
    Request report = Of(Operation::ReportMatchResult, lobbyId);
    report.winnerId = winner;
    report.rounds = rounds;
    return from.Call(report).result;
  }
  // Gives 0 both for a stat of zero and for a player who has no such stat yet.
  std::int64_t Points(RawClient& of) {
    for (const auto& stat : of.Call(Of(Operation::QueryStats)).stats)
      if (stat.name == "season_1") return stat.value;
    return 0;
  }

  // Seasons() is static, so it can be called here while the fixture is still being built.
  ServerThread server{Seasons()};
  RawClient a{server.Url()};
  RawClient b{server.Url()};
  std::string lobbyId;
};

TEST_F(HostileResultTest, ClaimingTheWinAndLeavingGivesNoPoints) {
  // The claim is accepted with Success, but accepted is not counted: it waits for the other side's
  // word, and that does not agree.
  EXPECT_EQ(Report(a, a.userId, 9), OnlineResult::Success);
  EXPECT_EQ(a.Call(Of(Operation::LeaveLobby, lobbyId)).result, OnlineResult::Success);
  // The one who stays saw the match end without a result.
  EXPECT_EQ(Report(b, "", 1), OnlineResult::Success);
  // Neither the claim nor the leaving moves points, for the one who left or for the one who
  // stayed.
  EXPECT_EQ(Points(a), 0);
  EXPECT_EQ(Points(b), 0);
}

TEST_F(HostileResultTest, AWinBothSidesReportCountsOnce) {
  EXPECT_EQ(Report(a, b.userId, 4), OnlineResult::Success);
  // The second report agrees with the first, and this decides the match.
  EXPECT_EQ(Report(b, b.userId, 4), OnlineResult::Success);
  EXPECT_EQ(Report(b, b.userId, 4), OnlineResult::NotFound);  // decided, and gone
  // One win is worth 1000 here, so a win counted twice would show as more.
  EXPECT_EQ(Points(b), 1000);
  EXPECT_EQ(Points(a), 0);
}

// The bounds of what one connection may make the server hold, each refused past its setting.
TEST(LobbyServerBoundsTest, EachBoundIsASettingWithARefusalPastIt) {
  ServerOptions options;
  // With the general rate out of the way, RateLimited in the table can come from the pace of
  // invite searches alone.
  options.burst = 10000;
  options.messagesPerSecond = 10000;
  // The clients game and other take two places, which leaves four for the connections opened at
  // the end.
  options.maxConnectionsPerAddress = 6;
  options.limits.maxUsersPerConnection = 2;
  options.limits.maxDevicesPerConnection = 3;
  options.limits.maxStatsPerUser = 4;
  options.limits.maxInviteSearchesPerMinute = 3;
  // Room for two values of 16 KiB, 32 in all, but not for a third, which would make 48.
  options.limits.maxLobbyBytes = 40 * 1024;
  options.limits.maxAnswerBytes = 50 * 1024;
  ServerThread server(options);
  RawClient game(server.Url());
  game.SignIn("device-1", "Ann");
  struct Case {
    const char* what;
    Request request;
    OnlineResult result;
  };
  auto device = [](const std::string& id) {
    Request create = Of(Operation::CreateDeviceId);
    create.deviceId = id;
    return create;
  };
  // The names start at STAT_0 each time, so stats(5) after stats(4) brings a single new name, the
  // fifth, past the bound of four.
  auto stats = [](int count) {
    Request ingest = Of(Operation::IngestStats);
    for (int i = 0; i < count; ++i) ingest.stats.push_back({"STAT_" + std::to_string(i), 1});
    return ingest;
  };
  auto invite = [](const std::string& bucket, online::LobbyPermission permission) {
    Request create = Of(Operation::CreateLobby);
    create.bucketId = bucket;
    create.maxMembers = 2;
    create.permission = permission;
    return create;
  };
  auto search = [](const std::string& bucket) {
    Request find = Of(Operation::SearchLobbies);
    find.bucketId = bucket;
    return find;
  };
  Request signIn = Of(Operation::Login);
  signIn.deviceId = "device-2";
  // The cases run in order on one connection and build on each other. SignIn made device-1, so
  // device-2 and device-3 fill the bound of three and device-4 is past it; the two malformed ids
  // before them take no place. The three searches by code likewise use up the minute before the
  // fourth, so moving or adding a case shifts the later results.
  const std::vector<Case> cases = {
      {"a device id with a line end", device("device\nother"), OnlineResult::InvalidParameters},
      {"a device id too long", device(std::string(200, 'd')), OnlineResult::InvalidParameters},
      {"a second device", device("device-2"), OnlineResult::Success},
      {"a third device", device("device-3"), OnlineResult::Success},
      {"a device past the bound", device("device-4"), OnlineResult::InvalidParameters},
      {"stats within the bound", stats(4), OnlineResult::Success},
      {"a stat name past the bound", stats(5), OnlineResult::InvalidParameters},
      {"an invite lobby in the random bucket", invite("random", online::LobbyPermission::InviteOnly),
       OnlineResult::InvalidParameters},
      {"an invite lobby", invite("123456789", online::LobbyPermission::InviteOnly), OnlineResult::Success},
      {"a search of the code", search("123456789"), OnlineResult::Success},
      {"a search of another code", search("123456788"), OnlineResult::Success},
      {"a search of a third code", search("123456787"), OnlineResult::Success},
      {"a search of codes past the pace", search("123456786"), OnlineResult::RateLimited},
      {"random searches are not paced so", search("random"), OnlineResult::Success},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game.Call(c.request).result, c.result);
  }
  // A second lobby under the code, from another connection, is refused; a search finds the first.
  RawClient other(server.Url());
  // The first client has spent its searches by code, so the search below needs another player.
  other.SignIn("device-other", "Bo");
  EXPECT_EQ(other.Call(invite("123456789", online::LobbyPermission::InviteOnly)).result,
            OnlineResult::DuplicateNotAllowed);
  // The code is taken whatever permission the second lobby asks for.
  EXPECT_EQ(other.Call(invite("123456789", online::LobbyPermission::PublicAdvertised)).result,
            OnlineResult::DuplicateNotAllowed);
  // An invite lobby is found by its exact code. The search also has to come before the join below,
  // which would otherwise be answered NotFound.
  online::Response found = other.Call(search("123456789"));
  ASSERT_EQ(found.lobbies.size(), 1u);
  EXPECT_EQ(found.lobbies.front().permission, online::LobbyPermission::InviteOnly);
  // A write that would make the lobby larger than a notification may be is refused.
  Request big = Of(Operation::SetMemberAttribute, found.lobbies.front().id);
  EXPECT_EQ(other.Call(Of(Operation::JoinLobby, found.lobbies.front().id)).result, OnlineResult::Success);
  big.attribute = online::Attribute::String("A", std::string(16 * 1024, 'x'));
  EXPECT_EQ(other.Call(big).result, OnlineResult::Success);
  big.attribute.key = "B";
  EXPECT_EQ(other.Call(big).result, OnlineResult::Success);
  // A and B are stored by now, so this third value is the one that passes 40 KiB.
  big.attribute.key = "C";
  EXPECT_EQ(other.Call(big).result, OnlineResult::InvalidParameters);
  // A third user on the connection, past the bound of two.
  EXPECT_EQ(game.Call(signIn).result, OnlineResult::InvalidUser);
  // Connections from one address, past the bound: turned away as they come.
  std::vector<std::unique_ptr<RawClient>> more;
  // Two connections are open, so four of these reach the bound of six and the fifth, more[4], is
  // turned away. The vector keeps them open, since a closed one would free its place. Passing
  // false keeps the expected refusal from counting as a failure.
  for (int i = 0; i < 5; ++i) more.push_back(std::make_unique<RawClient>(server.Url(), false));
  EXPECT_TRUE(more[0]->Connected());
  EXPECT_TRUE(more[3]->Connected());
  EXPECT_FALSE(more[4]->Connected());
}

// A search answer stays within its bytes: lobbies past the bound are left out of the page.
TEST(LobbyServerBoundsTest, ASearchAnswerStopsBeforeItsBoundInBytes) {
  ServerOptions options;
  options.burst = 10000;
  options.messagesPerSecond = 10000;
  options.limits.maxAnswerBytes = 100 * 1024;
  ServerThread server(options);
  // Each owner has a connection and a lobby of its own. They are held by pointer because a
  // RawClient cannot be moved.
  std::vector<std::unique_ptr<RawClient>> owners;
  for (int i = 0; i < 6; ++i) {
    owners.push_back(std::make_unique<RawClient>(server.Url()));
    RawClient& owner = *owners.back();
    owner.SignIn("device-" + std::to_string(i), "O");
    Request create = Of(Operation::CreateLobby);
    create.bucketId = "random";
    create.maxMembers = 2;
    std::string lobbyId = owner.Call(create).lobby.id;
    // Two values of 16 KiB make up 32768 bytes of each lobby, so its size is known but for the
    // small fields.
    for (const char* key : {"A", "B"}) {
      Request write = Of(Operation::SetMemberAttribute, lobbyId);
      write.attribute = online::Attribute::String(key, std::string(16 * 1024, 'x'));
      ASSERT_EQ(owner.Call(write).result, OnlineResult::Success);
    }
  }
  RawClient searcher(server.Url());
  searcher.SignIn("device-searcher", "S");
  Request search = Of(Operation::SearchLobbies);
  search.bucketId = "random";
  online::Response found = searcher.Call(search);
  EXPECT_EQ(found.result, OnlineResult::Success);
  // The values of three lobbies take 98304 of the 102400 bytes, and a fourth would need 131072.
  // That leaves 4096 bytes for everything else in the answer, so a lobby whose other fields grow
  // can turn this 3 into a 2.
  EXPECT_EQ(found.lobbies.size(), 3u);  // each some 33 KB
  EXPECT_LT(engine::ToJson(found).size(), options.limits.maxAnswerBytes);
}

}  // namespace
}  // namespace lobby
