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

Request Of(Operation operation, const std::string& lobbyId = {}) {
  Request request;
  request.operation = operation;
  request.lobbyId = lobbyId;
  return request;
}

// An owner and a member in a lobby of three, and an outsider, all signed in.
class HostileClientTest : public ::testing::Test {
 protected:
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
    before = server.server().FindLobby(lobbyId);
    ASSERT_TRUE(before && before->members.size() == 2);
  }

  ServerThread server;
  RawClient owner{server.Url()};
  RawClient member{server.Url()};
  RawClient outsider{server.Url()};
  std::string lobbyId;
  std::optional<online::Lobby> before;
};

TEST_F(HostileClientTest, BadMessagesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    std::string text;
    bool binary;
    std::uint64_t answeredId;  // 0 when the message has no readable number
    OnlineResult result;
  };
  std::string big = R"({"id":1,"operation":9,"attribute":{"key":"SKIN","type":3,"asString":")" +
                    std::string(70 * 1024, 'x') + R"("}})";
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
    outsider.SendText(c.text, c.binary);
    online::Response answer = outsider.Answer();
    EXPECT_EQ(answer.id, c.answeredId);
    EXPECT_EQ(answer.result, c.result);
  }
  EXPECT_EQ(server.server().FindLobby(lobbyId), before);
}

TEST_F(HostileClientTest, WritesOutOfTurnOrOfOthersAreRefusedAndChangeNothing) {
  RawClient anonymous(server.Url());
  RawClient thief(server.Url());
  thief.token = owner.token;  // a token stolen from another connection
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
    std::uint64_t id = c.from->Send(c.request);
    online::Response answer = c.from->Answer();
    EXPECT_EQ(answer.id, id);
    EXPECT_EQ(answer.result, c.result);
  }
  EXPECT_EQ(server.server().FindLobby(lobbyId), before);
  // The server still serves the lobby's own members.
  Request write = Of(Operation::SetMemberAttribute, lobbyId);
  write.attribute = online::Attribute::Int64("SKIN", 3);
  online::Response written = member.Call(write);
  EXPECT_EQ(written.result, OnlineResult::Success);
  EXPECT_EQ(written.lobby.FindMember(member.userId)->Find("SKIN")->asInt64, 3);
}

TEST(LobbyServerDropTest, AGameThatDropsItsConnectionLeavesItsLobbyAndTheOtherMemberHearsIt) {
  ServerThread server;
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
  owner.reset();  // gone without a word
  auto heard = member.Next();
  while (heard && heard->isNotification && heard->notification.lobby.members.size() != 1) heard = member.Next();
  ASSERT_TRUE(heard && heard->isNotification);
  EXPECT_EQ(heard->notification.lobby.ownerId, member.userId);
  EXPECT_EQ(server.server().FindLobby(lobbyId), heard->notification.lobby);
}

TEST(LobbyServerRateTest, AFloodIsRefusedPastItsBurstAndServedAgainOnceItCalms) {
  ServerOptions options;
  options.burst = 5;
  options.messagesPerSecond = 10;
  ServerThread server(options);
  RawClient flood(server.Url());
  flood.SignIn("device-flood", "Fl");  // three messages of the burst
  Request search = Of(Operation::SearchLobbies);
  search.bucketId = "random";
  std::vector<OnlineResult> results;
  for (int i = 0; i < 20; ++i) flood.Send(search);
  for (int i = 0; i < 20; ++i) results.push_back(flood.Answer().result);
  EXPECT_EQ(results.front(), OnlineResult::Success);
  EXPECT_EQ(results.back(), OnlineResult::RateLimited);
  EXPECT_GE(std::count(results.begin(), results.end(), OnlineResult::RateLimited), 10);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(flood.Call(search).result, OnlineResult::Success);
}

}  // namespace
}  // namespace lobby
