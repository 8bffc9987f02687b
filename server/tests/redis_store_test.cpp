/*
 * Holds the Redis store to the answers of the in-memory one, then sets two Redis stores against
 * each other. Scenario plays a fixed list of calls on a store and turns the answers into text
 * lines; later steps read what earlier ones wrote, so their order matters. The in-memory run
 * supplies the expected lines, a few of which are also checked against literals, and the Redis run
 * must match them all. The fixture opens two stores on one server, so that one can change a lobby
 * behind the other's back. The last test covers the parsing of addresses.
 */
#include "server/redis_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "online/protocol/memory_store.h"
#include "server/tests/redis_test_support.h"

namespace lobby {
namespace {

using online::Lobby;
using online::LobbyMember;
using online::OnlineResult;
using online::ServiceStore;

// The owner is also put in as the first member, so a new lobby has one of its two places taken.
// Tests that take members.front() to be the owner rely on this.
Lobby NewLobby(const std::string& id, const std::string& bucket, const std::string& owner,
               online::LobbyPermission permission = online::LobbyPermission::PublicAdvertised) {
  Lobby lobby;
  lobby.id = id;
  lobby.bucketId = bucket;
  lobby.ownerId = owner;
  lobby.maxMembers = 2;
  lobby.permission = permission;
  lobby.members.push_back(LobbyMember{owner, owner + "'s name", {}});
  return lobby;
}

// The same uses of a store, each answer as a line.
std::vector<std::string> Scenario(testing::SyncStore store) {
  std::vector<std::string> lines;
  auto say = [&](const std::string& line) { lines.push_back(line); };
  // The quotes keep an empty text, shown as '', apart from no answer at all, shown as none.
  auto optional = [](const std::optional<std::string>& text) { return text ? "'" + *text + "'" : std::string("none"); };
  bool added = store.AddDevice("d1");
  bool again = store.AddDevice("d1");
  say(std::to_string(added) + std::to_string(again));
  say(optional(store.DeviceUser("d1")) + " " + optional(store.DeviceUser("d-unknown")));
  store.PutContinuance("c1", online::Continuance{"d1", "Ann"});
  auto taken = store.TakeContinuance("c1");
  say(taken ? taken->deviceId + "/" + taken->displayName : "none");
  // Takes the same token a second time, to show whether the first take used it up.
  say(store.TakeContinuance("c1") ? "again" : "gone");
  store.PutUser(online::StoredUser{"u1", "Ann"}, "d1");
  store.PutUser(online::StoredUser{"u2", "Bo"}, "d2");
  // Stores u2 again under a new name and without a device. The leaderboard lines at the end must
  // then say Bob, not Bo.
  store.PutUser(online::StoredUser{"u2", "Bob"});
  say(optional(store.DeviceUser("d1")) + " " + store.FindUser("u2")->displayName + " " +
      (store.FindUser("u9") ? "u9" : "no u9"));

  // Writes the lobby whole, whatever was stored under its id before; a new id reaches the change
  // as an empty optional.
  auto put = [&](const Lobby& lobby) {
    return store.UpdateLobby(lobby.id, [&](std::optional<Lobby>& l) {
      l = lobby;
      return OnlineResult::Success;
    });
  };
  auto ids = [&](const std::string& bucket) {
    std::string text;
    for (const auto& lobby : store.SearchLobbies(bucket, 10)) text += lobby.id + " ";
    return text;
  };
  // lobby-1 is invite-only, so a search of "random" must give lobby-2 and lobby-3 but leave it
  // out. With the other bucket and an unknown one, the line reads "lobby-2 lobby-3 | lobby-4 | ".
  put(NewLobby("lobby-2", "random", "u1"));
  put(NewLobby("lobby-1", "random", "u2", online::LobbyPermission::InviteOnly));
  put(NewLobby("lobby-3", "random", "u4"));
  put(NewLobby("lobby-4", "04217", "u5"));
  say(ids("random") + "| " + ids("04217") + "| " + ids("none"));
  say(std::to_string(store.SearchLobbies("random", 1).size()));
  say(online::ResultName(store.UpdateLobby("lobby-2", [](std::optional<Lobby>& l) {
    l->maxMembers = 9;  // refused: not written
    return OnlineResult::NotOwner;
  })));
  store.UpdateLobby("lobby-2", [](std::optional<Lobby>& l) {
    l->members.push_back(LobbyMember{"u3", "Cy", {online::Attribute::Double("T", 0.25)}});
    return OnlineResult::Success;
  });
  // The whole lobby goes into the line as JSON, so a store that had kept the refused maxMembers of
  // 9 would differ here from one that had not.
  say(engine::ToJson(*store.FindLobby("lobby-2")) + " " + optional(store.LobbyOf("u3")));
  store.UpdateLobby("lobby-2", [](std::optional<Lobby>& l) {
    std::erase_if(l->members, [](const LobbyMember& m) { return m.userId == "u1"; });
    return OnlineResult::Success;
  });
  // Emptying the optional and answering Success is how a change deletes a lobby.
  store.UpdateLobby("lobby-1", [](std::optional<Lobby>& l) {
    l.reset();
    return OnlineResult::Success;
  });
  // Covers three cases of the member-to-lobby lookup: u1 was removed from a lobby that lives on,
  // u2's lobby was deleted, and u3 is still in lobby-2.
  say(optional(store.LobbyOf("u1")) + " " + optional(store.LobbyOf("u2")) + " " + optional(store.LobbyOf("u3")) + " " +
      (store.FindLobby("lobby-1") ? "lobby-1" : "no lobby-1"));
  say(online::ResultName(store.UpdateLobby(
      "lobby-9", [](std::optional<Lobby>& l) { return l ? OnlineResult::Success : OnlineResult::NotFound; })));

  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  // Amounts add up: u1 ends with 3 + 2 = 5 wins. u3 adds the largest int64 twice and must stay at
  // that value instead of wrapping round, while u2's losses are pushed one below the smallest.
  store.AddStats("u1", {{"WINS", 3}, {"LOSSES", 1}});
  store.AddStats("u1", {{"WINS", 2}});
  store.AddStats("u2", {{"WINS", 9}, {"LOSSES", kMin}});
  store.AddStats("u2", {{"LOSSES", -1}});
  store.AddStats("u3", {{"WINS", kMax}});
  store.AddStats("u3", {{"WINS", kMax}});
  for (const char* user : {"u1", "u2", "u3", "u9"}) {
    std::string text = user;
    for (const auto& stat : store.Stats(user)) text += " " + stat.name + "=" + std::to_string(stat.value);
    say(text);
  }
  auto records = [&](const std::vector<online::LeaderboardRecord>& list) {
    std::string text;
    for (const auto& r : list)
      text += std::to_string(r.rank) + ":" + r.userId + ":" + r.displayName + ":" + std::to_string(r.score) + " ";
    return text;
  };
  say(records(store.Leaderboard("WINS", 2)));
  say(records(store.Leaderboard("WINS", 50)));
  // Ranks come from the whole board and not from the ids asked for: u3 holds rank 1, so u2 with 9
  // is 2 and u1 with 5 is 3. The answer follows rank, not the order of the ids, and u9, who has no
  // score, is left out.
  say(records(store.LeaderboardOf("WINS", {"u1", "u9", "u2"})));
  say(records(store.Leaderboard("NONE", 5)));
  return lines;
}

TEST(RedisStoreTest, AnswersAsTheStoreInMemoryDoes) {
  LocalRedis redis;
  WX_REQUIRE_REDIS(redis);
  boost::asio::io_context io;
  auto store = RedisStore::Open(io, redis.Url());
  ASSERT_TRUE(store.ok()) << store.error();
  online::MemoryStore memory;
  // No loop is passed, since tasks of the store in memory end within the call. The Redis run below
  // needs io, which Wait drives.
  std::vector<std::string> expected = Scenario(testing::SyncStore(memory));
  // A few of the answers, as they must be.
  EXPECT_EQ(expected[0], "10");
  // The indexes count the calls of say in Scenario, so a line added or removed there shifts them.
  EXPECT_EQ(expected[5], "lobby-2 lobby-3 | lobby-4 | ");
  EXPECT_EQ(expected[13], "u3 WINS=9223372036854775807");
  EXPECT_EQ(expected[17], "2:u2:Bob:9 3:u1:Ann:5 ");
  EXPECT_EQ(Scenario(testing::SyncStore(**store, &io)), expected);
}

// Two servers' stores on one Redis, the first having made a lobby of one member.
class TwoRedisStoresTest : public ::testing::Test {
 protected:
  // A skip or a failed assertion in SetUp also keeps the test body from running, so the tests may
  // use first and second without checking them.
  void SetUp() override {
    WX_REQUIRE_REDIS(redis);
    firstStore = RedisStore::Open(firstLoop, redis.Url());
    secondStore = RedisStore::Open(secondLoop, redis.Url());
    ASSERT_TRUE(firstStore.ok() && secondStore.ok());
    first.emplace(**firstStore, &firstLoop);
    second.emplace(**secondStore, &secondLoop);
    first->UpdateLobby(lobby.id, [&](std::optional<Lobby>& l) {
      l = lobby;
      return OnlineResult::Success;
    });
  }

  // Members are destroyed in reverse order: the stores go before the loops they were opened on,
  // and the server goes last.
  LocalRedis redis;
  // Each store has its own loop because a change made through the first may call the second and
  // wait for it. On a shared loop that wait would restart a context that is still running, which
  // asio forbids.
  boost::asio::io_context firstLoop;
  boost::asio::io_context secondLoop;
  engine::Result<std::unique_ptr<RedisStore>> firstStore = engine::Error{"not open"};
  engine::Result<std::unique_ptr<RedisStore>> secondStore = engine::Error{"not open"};
  std::optional<testing::SyncStore> first;
  std::optional<testing::SyncStore> second;
  Lobby lobby = NewLobby("lobby-1", "random", "u1");
};

TEST_F(TwoRedisStoresTest, AChangeThatAnotherServerChangedUnderIsMadeAgainOnTheNewLobby) {
  int attempts = 0;
  OnlineResult result = first->UpdateLobby(lobby.id, [&](std::optional<Lobby>& l) {
    // Only the first attempt provokes the conflict. Without this test every retry would meet
    // another new change and add u2 once more.
    if (++attempts == 1)
      second->UpdateLobby(lobby.id, [](std::optional<Lobby>& other) {
        other->members.push_back(LobbyMember{"u2", "Bo", {}});
        return OnlineResult::Success;
      });
    l->members.front().attributes.push_back(online::Attribute::Bool("HOST", true));
    return OnlineResult::Success;
  });
  EXPECT_EQ(result, OnlineResult::Success);
  EXPECT_EQ(attempts, 2);
  auto stored = second->FindLobby(lobby.id);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->members.size(), 2u);
  // The first attempt's attribute went into a copy that was not written; finding it beside u2
  // shows that the second attempt kept both changes.
  EXPECT_NE(stored->members.front().Find("HOST"), nullptr);
  EXPECT_EQ(first->LobbyOf("u2"), "lobby-1");
}

// A store changes a lobby from the one it wrote last, without reading it, while nothing newer is
// known; what that stale lobby would refuse is decided again on the lobby as Redis holds it.
TEST_F(TwoRedisStoresTest, AChangeRefusedOnTheLobbyKeptHereIsMadeOnTheLobbyAsItIs) {
  // The other server's join is not told to the first store.
  second->UpdateLobby(lobby.id, [](std::optional<Lobby>& other) {
    other->members.push_back(LobbyMember{"u2", "Bo", {}});
    return OnlineResult::Success;
  });
  std::vector<std::size_t> seen;
  OnlineResult result = first->UpdateLobby(lobby.id, [&](std::optional<Lobby>& l) {
    seen.push_back(l->members.size());
    auto member =
        std::find_if(l->members.begin(), l->members.end(), [](const LobbyMember& m) { return m.userId == "u2"; });
    if (member == l->members.end()) return OnlineResult::NotInLobby;
    member->attributes.push_back(online::Attribute::Int64("SKIN", 3));
    return OnlineResult::Success;
  });
  EXPECT_EQ(result, OnlineResult::Success);
  // The first call saw the kept lobby with one member and answered NotInLobby; the second saw the
  // two members in Redis and succeeded. The caller hears only the second answer.
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
  auto stored = second->FindLobby(lobby.id);
  ASSERT_TRUE(stored && stored->FindMember("u2"));
  EXPECT_NE(stored->FindMember("u2")->Find("SKIN"), nullptr);
}

TEST(RedisStoreTest, AnAddressThatIsNotRedisIsRefused) {
  // In turn: a foreign scheme, no host, a port above 65535, and a database that is not a number.
  for (const char* url : {"http://127.0.0.1:6379", "redis://", "redis://host:99999", "redis://host:1/x"})
    EXPECT_FALSE(ParseRedisUrl(url).ok()) << url;
  auto parsed = ParseRedisUrl("redis://127.0.0.1:7001/2");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->port, 7001);
  EXPECT_EQ(parsed->database, 2);
}

}  // namespace
}  // namespace lobby
