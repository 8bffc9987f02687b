/*
 * Runs whole games against a lobby server over loopback, then checks the text that goes over the
 * wire. In the first part each NetworkGame has its own world and moves on only while Frames ticks
 * it, so a test starts an action with Do and then ticks every game involved until a state, a log
 * line or an answer shows the result. The second part works below the games: a raw client splits
 * messages into frames, and the server's own reading and writing of JSON is held against the
 * engine's general one.
 */
#include "server/lobby_server.h"

#include <gtest/gtest.h>

#include "online/lobby_attributes.h"
#include "server/tests/lobby_test_support.h"
#include "server/wire.h"

namespace lobby {
namespace {

using online::EosJoinLobby;
using online::OnlineResult;
using State = EosJoinLobby::StateType;
using online::Operation;
using online::Request;
using testing::Frames;
using testing::NetworkGame;
using testing::Of;
using testing::RawClient;
using testing::ServerThread;

// NetworkGame's constructor only starts the sign-in. It finishes over later frames, so both games
// are ticked until each has a user, or until RunUntil gives up after five seconds.
bool SignedIn(NetworkGame& a, NetworkGame& b) {
  return Frames({&a, &b}, [&] { return a.client().HasUser() && b.client().HasUser(); });
}

TEST(LobbyServerTest, TwoGamesMeetByRandomMatchInAFullLobbyWithTheMembersAttributes) {
  ServerThread server;
  NetworkGame a(server.Url(), "device-a", "Ann");
  // A name of 32 characters, one more than is kept: the client shows 31 of them.
  NetworkGame b(server.Url(), "device-b", std::string(32, 'B'));
  ASSERT_TRUE(SignedIn(a, b));
  EXPECT_EQ(b.client().DisplayName(), std::string(31, 'B'));

  // Ann's game goes first and is waited for until it has its lobby. Started together, both might
  // find none and each create one.
  a.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  ASSERT_TRUE(Frames({&a, &b}, [&] { return a.join->CurrentState() == State::Wait; }));
  EXPECT_TRUE(a.Logged("No valid lobby to join, and I'm not in any lobby. Create my lobby and wait other member."));
  EXPECT_TRUE(a.Logged("CreateMyLobby: BucketId = random"));

  b.Do([](EosJoinLobby& j) { j.JoinRandomLobby(); });
  // The state can be reached before a game sees its own attributes, so this waits for DISPLAYNAME
  // as well. The checks after it expect SKIN, H_WIN and SCORE_B without a wait of their own, so
  // those must be written no later.
  auto ready = [&] {
    for (NetworkGame* game : {&a, &b})
      if (game->join->CurrentState() != State::LobbyReadyToPlay || !game->Own("DISPLAYNAME")) return false;
    return true;
  };
  ASSERT_TRUE(Frames({&a, &b}, ready));
  for (NetworkGame* game : {&a, &b}) {
    EXPECT_TRUE(game->Logged("Lobby is full. Prepare lobby to play."));
    for (const char* key : {"SKIN", "H_WIN", "SCORE_B", "DISPLAYNAME"}) EXPECT_NE(game->Own(key), nullptr) << key;
  }
  EXPECT_TRUE(a.Logged("As the owner, I'll hide the lobby."));
  // Once every attribute is written, what each game sees of both is what the server holds.
  auto settled = [&] {
    // Three things must hold at once: both games see the same lobby, the owner carries HOST, and
    // each member has the four attributes. Equal copies alone would not do, as both may lack the
    // same late write.
    const online::Lobby* seen = a.client().CurrentLobby();
    if (!seen || !b.client().CurrentLobby() || !(*seen == *b.client().CurrentLobby())) return false;
    const online::LobbyMember* owner = seen->FindMember(seen->ownerId);
    if (!owner || !owner->Find("HOST")) return false;
    for (const auto& member : seen->members)
      for (const char* key : {"SKIN", "H_WIN", "SCORE_B", "DISPLAYNAME"})
        if (!member.Find(key)) return false;
    return true;
  };
  ASSERT_TRUE(Frames({&a, &b}, settled));
  const online::Lobby* lobby = b.client().CurrentLobby();
  // Compared by value with the server's lobby. The pointer is into the client, so no game is
  // ticked between reading it and the checks below.
  EXPECT_EQ(server.server().FindLobby(lobby->id), *lobby);
  EXPECT_TRUE(online::EosLobbyAttributeUtilities::GetMemberIsGameHost(lobby->FindMember(a.client().UserId())));
  EXPECT_EQ(lobby->FindMember(a.client().UserId())->Find("DISPLAYNAME")->asString, "Ann");
  // The hiding that the owner logged, seen from the other game: the change went to the server and
  // came back.
  EXPECT_EQ(lobby->permission, online::LobbyPermission::InviteOnly);
}

TEST(LobbyServerTest, AnInviteCodeBringsTheJoinerToItsCreator) {
  ServerThread server;
  NetworkGame a(server.Url(), "device-a", "Ann");
  NetworkGame b(server.Url(), "device-b", "Bo");
  ASSERT_TRUE(SignedIn(a, b));
  // The code and the kind of match are set before the start, which is the same JoinRandomLobby
  // call as for a random match.
  a.Do([](EosJoinLobby& j) {
    j.SetCustomizedLobbyBucketId("04217");
    j.SetLogicTypeToCreateCustomized();
    j.JoinRandomLobby();
  });
  ASSERT_TRUE(Frames({&a, &b}, [&] { return a.join->CurrentState() == State::Wait; }));
  // A code one digit off. The joiner must not meet the creator, and must wait and not open a lobby
  // of its own.
  b.Do([](EosJoinLobby& j) {
    j.SetCustomizedLobbyBucketId("04218");
    j.SetLogicTypeToJoinCustomized();
    j.JoinRandomLobby();
  });
  ASSERT_TRUE(Frames({&a, &b}, [&] { return b.Logged("No valid customized lobby to join. Wait."); }));
  // Only the code is set again after Cancel. The logic type is not, so this also tests what Cancel
  // leaves of it.
  b.Do([](EosJoinLobby& j) {
    j.Cancel();
    j.SetCustomizedLobbyBucketId("04217");
    j.JoinRandomLobby();
  });
  ASSERT_TRUE(Frames({&a, &b}, [&] {
    return a.join->CurrentState() == State::LobbyReadyToPlay && b.join->CurrentState() == State::LobbyReadyToPlay;
  }));
  // Read from the joiner's copy of the lobby, so the kind of match has travelled from the creator.
  EXPECT_EQ(online::EosLobbyAttributeUtilities::GetMatchTypeFromLobby(b.client().CurrentLobby()),
            online::RemoteMatchType::CustomizedMatch);
}

// A game whose connection is refused, or dropped, hears NoConnection for every call waiting and
// every later one.
TEST(LobbyServerTest, ARefusedOrDroppedConnectionAnswersEveryCallWithNoConnection) {
  // The address of a server that has started and stopped again: well formed, but nobody listens
  // there, so connecting is refused.
  std::string closedUrl;
  {
    ServerThread gone;
    closedUrl = gone.Url();
  }
  for (bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "refused");
    ServerThread server;
    std::string url = dropped ? server.Url() : closedUrl;
    NetworkGame game(url, "device-a", "Ann");
    std::vector<OnlineResult> results;
    // Keeps the results in the order they are heard, so the count tells which call has been
    // answered.
    auto record = [&](const online::Response& r) { results.push_back(r.result); };
    if (dropped) {
      // The game must be signed in before the server stops, or this would be the refused case
      // again. Stop joins the server's thread, so the server no longer runs when the first call is
      // made.
      ASSERT_TRUE(Frames({&game}, [&] { return game.client().HasUser(); }));
      server.Stop();
    }
    game.client().SearchLobbies("random", 0, record);
    ASSERT_TRUE(Frames({&game}, [&] { return results.size() == 1; }));
    // Made after the first call has failed: a call on a connection already known to be lost must
    // still get its answer.
    game.client().CreateLobby("random", 2, online::LobbyPermission::PublicAdvertised, record);
    EXPECT_TRUE(results.empty() || results.size() == 1);  // never inside the call
    ASSERT_TRUE(Frames({&game}, [&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<OnlineResult>{OnlineResult::NoConnection, OnlineResult::NoConnection}));
    if (!dropped) {
      // With the connection refused, the sign-in begun in the constructor got no user.
      EXPECT_FALSE(game.client().HasUser());
    }
  }
}

TEST(LobbyServerTest, AccountAndStoreSignInsAreAnsweredAsNotSupportedAndTheDeviceUserStays) {
  ServerThread server;
  NetworkGame game(server.Url(), "device-a", "Ann");
  ASSERT_TRUE(Frames({&game}, [&] { return game.client().HasUser(); }));
  std::vector<OnlineResult> results;
  auto record = [&](const online::Response& r) { results.push_back(r.result); };
  // Five calls are made without waiting between them, and each must be answered once. The results
  // are the same for all, so the test does not depend on their order.
  game.client().AccountLogin("AccountPortal", "", "", record);
  game.client().PersistentAccountLogin(record);
  game.client().LinkAccount("continue-1", record);
  game.client().AccountLogout(record);
  game.client().LoginWithCredential("AppleIdToken", "token-1", "Ann", record);
  ASSERT_TRUE(Frames({&game}, [&] { return results.size() == 5; }));
  EXPECT_EQ(results, std::vector<OnlineResult>(5, OnlineResult::NotSupported));
  // None of the refused calls, the logout among them, signs out the user of the device.
  EXPECT_TRUE(game.client().HasUser());
  EXPECT_EQ(game.client().AccountId(), "");
}

}  // namespace

TEST(LobbyServerTest, AMessageInManyFramesWithAPingAmongThemIsReadWholeAndThePingAnswered) {
  ServerThread server;
  RawClient game(server.Url());
  game.SignIn("device-pieces", "Ann");
  Request create = Of(Operation::CreateLobby);
  create.bucketId = "random";
  create.maxMembers = 2;
  // Frames of seven bytes, with a ping after the first. WebSocket allows a control frame between
  // the pieces of a message, so the server must answer it without losing the piece it has.
  const std::uint64_t id = game.SendInPieces(create, 7);
  online::Response created = game.Answer();
  EXPECT_EQ(created.id, id);
  EXPECT_EQ(created.result, OnlineResult::Success);
  EXPECT_EQ(created.lobby.bucketId, "random");
  // Pongs are counted while reading, so this comes after Answer. It also comes before the loop,
  // where every message sends a ping of its own.
  EXPECT_EQ(game.pongs, 1);
  // Messages one after the other in pieces of every size a head may have.
  for (std::size_t piece : {1, 125, 126, 70000}) {
    SCOPED_TRACE(piece);
    Request write = Of(Operation::SetMemberAttribute, created.lobby.id);
    // The 300 characters make the text longer than 126 bytes, so it takes several frames at 125
    // and at 126, the sizes between which a frame's head changes from a length in one byte to a
    // longer form. A piece larger than the text sends it as one frame.
    write.attribute = online::Attribute::String("SKIN", std::string(300, 's'));
    const std::uint64_t sent = game.SendInPieces(write, piece);
    online::Response written = game.Answer();
    EXPECT_EQ(written.id, sent);
    EXPECT_EQ(written.result, OnlineResult::Success);
  }
}

TEST(LobbyServerWireTest, ANotificationWrittenFromTheLobbysTextIsTheEnvelopesText) {
  online::Lobby plain;
  plain.id = "lobby-1";
  online::Lobby full = plain;
  // The quotes have to be escaped in the lobby's text. The names, the line end and the nested JSON
  // in the members below test the same.
  full.ownerId = "user-\"7\"";
  full.members.push_back({"user-7", "Ann \xe6\x9c\xa8\n", {online::Attribute::Int64("T", -5)}});
  full.members.push_back(
      {"user-8", "Bo", {online::Attribute::String("move", "{\"x\":1}"), online::Attribute::Double("d", 0.5)}});
  for (const online::Lobby& lobby : {online::Lobby{}, plain, full})
    for (std::uint64_t cause : {std::uint64_t{0}, std::uint64_t{42}, ~std::uint64_t{0}}) {
      // The expected text comes from the general writer. NotificationText is given the lobby
      // already written and must put the same envelope around it.
      online::Envelope envelope;
      envelope.isNotification = true;
      envelope.notification.causeId = cause;
      envelope.notification.lobby = lobby;
      // Equal to the byte, so the order of fields counts as well: a field added to the envelope
      // must be added to NotificationText too.
      EXPECT_EQ(NotificationText(cause, engine::ToJson(lobby)), engine::ToJson(envelope));
    }
}

// Requests as games write them, and as a client outside the game might: each read as the general
// JSON reading reads it, or refused.
TEST(LobbyServerWireTest, ARequestReadsAsItsJsonSaysOrIsRefused) {
  online::Request move;
  // The largest 64-bit number. Read by way of a double it would come out changed.
  move.id = 18446744073709551615u;
  move.operation = Operation::SetMemberAttribute;
  move.sessionToken = "0123456789abcdef0123456789abcdef";
  move.lobbyId = "lobby-12";
  move.attribute = online::Attribute::Double("pace", 0.1);
  online::Request named = move;
  named.operation = Operation::QueryStats;
  named.displayName = "Ann \xe6\x9c\xa8 \"the\" \\ \n";
  named.names = {"wins", "score"};
  named.stats = {{"wins", 3}};
  named.attribute = online::Attribute::Int64("T", std::numeric_limits<std::int64_t>::min());
  const std::string compact =
      R"({"operation":9,"id":7,"lobbyId":"lobby-1","sessionToken":"s","attribute":{"key":"m0","type":1,"asInt64":-42}})";
  // Odd but valid texts: spaces and line ends, 5.0 as a whole number, an id given twice, and a
  // double of 2^64, one more than the largest id.
  for (const std::string& text :
       {engine::ToJson(move), engine::ToJson(named), compact, std::string(" \t{ \"id\" : 1 ,\r\n\"operation\":0 } \n"),
        std::string(R"({"id":1,"operation":9,"attribute":{"asDouble":-0}})"),
        std::string(R"({"id":1,"operation":9,"attribute":{"asDouble":-0.0,"asBool":true}})"),
        std::string(R"({"id":1,"operation":9,"attribute":{"asDouble":1e300,"asInt64":9223372036854775807}})"),
        std::string(R"({"id":1,"operation":9,"attribute":{"asDouble":18446744073709551616}})"),
        std::string(R"({"id":5.0,"operation":1})"), std::string(R"({"id":1,"operation":1,"id":2})"),
        std::string(R"({"id":1,"operation":1,"names":[],"stats":[],"attribute":{}})")}) {
    SCOPED_TRACE(text);
    auto read = ParseRequest(text);
    auto general = engine::FromJson<online::Request>(text);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(general.ok()) << general.error();
    // Both results are written out again and compared as text, which covers every field that is
    // written. For the doubled id the two readers must therefore settle on the same one.
    EXPECT_EQ(engine::ToJson(*read), engine::ToJson(*general));
  }
  // Each text breaks one rule. Several are just past a range: 18446744073709551616 for the 64-bit
  // id, 4294967296 for maxMembers and 2147483648 for the operation. Others lack a required member,
  // name an unknown one, give the wrong kind of value, or are not valid JSON, as with the leading
  // zero in 01 or a raw control character in a string.
  for (const char* text : {R"({"id":18446744073709551616,"operation":1})",
                           R"({"id":-1,"operation":1})",
                           R"({"id":1.5,"operation":1})",
                           R"({"id":1,"operation":99})",
                           R"({"id":1,"operation":-1})",
                           R"({"id":1,"operation":1,"maxMembers":4294967296})",
                           R"({"id":1,"operation":1,"rounds":-0.5})",
                           R"({"id":1,"operation":2147483648})",
                           R"({"id":1})",
                           R"({"operation":1})",
                           R"({})",
                           R"({"id":1,"operation":1,"lobby":""})",
                           R"({"id":1,"operation":1,"attribute":{"colour":1}})",
                           R"({"id":1,"operation":1} x)",
                           R"({"id":1,"operation":1,})",
                           R"({"id":01,"operation":1})",
                           "{\"id\":1,\"operation\":1,\"lobbyId\":\"a\x01\"}",
                           R"({"id":1,"operation":1,"lobbyId":7})",
                           R"({"id":1,"operation":9,"attribute":{"type":9}})",
                           R"({"id":1,"operation":1,"permission":2})",
                           R"({"id":1,"operation":1,"attribute":{"asBool":"yes"}})",
                           R"({"id":1,"operation":1,"names":[1]})",
                           R"([{"id":1,"operation":1}])",
                           R"({"id":1,"operation":1)"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseRequest(text).ok());
  }
}

TEST(LobbyServerWireTest, AnAnswerWrittenFromTheLobbysTextIsTheEnvelopesText) {
  online::Lobby full;
  full.id = "lobby-1";
  full.ownerId = "user-\"7\"";
  // The name holds what looks like the lobby's own key, and must stay part of the name.
  full.members.push_back({"user-7", "Ann \"lobby\":{}\n", {online::Attribute::Int64("T", -5)}});
  for (const online::Lobby& lobby : {online::Lobby{}, full}) {
    online::Envelope envelope;
    envelope.response.id = 9;
    // Texts before the lobby that look like one: escaped, they are not taken for it.
    envelope.response.userId = "\"lobby\":" + engine::ToJson(online::Lobby{});
    envelope.response.displayName = "\n\"";
    // Copied before the lobby is set, so the answer still holds an empty one, and AnswerText has
    // to put the given text in its place. Copying after the next line would test nothing for the
    // full lobby.
    online::Envelope answer = envelope;
    envelope.response.lobby = lobby;
    // The look-alike in userId comes with escaped quotes, so a search for the plain key does not
    // match inside it.
    EXPECT_EQ(AnswerText(answer, engine::ToJson(lobby)), engine::ToJson(envelope));
  }
}

}  // namespace lobby
