/*
 * Runs the store kept in the process through the tasks the service would await, with RunNow taking
 * each value on the spot, since this store never has to wait. One test drives a clock of its own
 * past the life of device ids and continuances; the other makes and removes lobbies to see which
 * of them holds a bucket.
 */
#include "online/protocol/memory_store.h"

#include <gtest/gtest.h>

namespace online {
namespace {

// What a client leaves in the store before it signs in goes after a while, as in Redis.
TEST(MemoryStoreTest, UnclaimedDeviceIdsAndContinuancesExpire) {
  auto now = std::chrono::steady_clock::time_point{};
  MemoryStore store;
  // The store reads the time through this reference, so adding to `now` ages its entries without
  // any sleeping.
  store.SetClock([&now] { return now; });
  ASSERT_TRUE(RunNow(store.AddDevice("d1")));
  ASSERT_TRUE(RunNow(store.AddDevice("d2")));
  RunNow(store.PutUser(StoredUser{"u2", "Bo"}, "d2"));
  RunNow(store.PutContinuance("c1", Continuance{"d1", "Ann"}));
  // 599 seconds on, both entries still stand; the 2 seconds added later make 601, past the 600 of
  // both constants.
  now += std::chrono::seconds(kContinuanceSeconds - 1);
  EXPECT_EQ(RunNow(store.DeviceUser("d1")), "");
  EXPECT_EQ(store.ContinuanceCount(), 1u);
  now += std::chrono::seconds(2);
  EXPECT_EQ(RunNow(store.DeviceUser("d1")), std::nullopt);  // never taken by a user
  EXPECT_EQ(RunNow(store.DeviceUser("d2")), "u2");          // its user keeps it
  EXPECT_FALSE(RunNow(store.TakeContinuance("c1")));
  EXPECT_EQ(store.ContinuanceCount(), 0u);
  EXPECT_TRUE(RunNow(store.AddDevice("d1")));  // free again
}

TEST(MemoryStoreTest, AnInviteLobbyHoldsItsBucketWhileItLasts) {
  MemoryStore store;
  auto put = [&](const std::string& id, const std::string& bucket, LobbyPermission permission) {
    return RunNow(store.UpdateLobby(id, [&](std::optional<Lobby>& lobby) {
      lobby.emplace();
      lobby->id = id;
      lobby->bucketId = bucket;
      lobby->permission = permission;
      lobby->members.push_back({"u-" + id, "", {}});
      return OnlineResult::Success;
    }));
  };
  EXPECT_EQ(put("lobby-1", "123456789", LobbyPermission::InviteOnly), OnlineResult::Success);
  EXPECT_EQ(put("lobby-2", "123456789", LobbyPermission::InviteOnly), OnlineResult::DuplicateNotAllowed);
  EXPECT_EQ(RunNow(store.InviteLobby("123456789")), "lobby-1");
  EXPECT_EQ(put("lobby-3", "random", LobbyPermission::InviteOnly), OnlineResult::Success);
  EXPECT_EQ(RunNow(store.InviteLobby("random")), std::nullopt);  // random is nobody's
  RunNow(store.UpdateLobby("lobby-1", [](std::optional<Lobby>& lobby) {
    lobby.reset();
    return OnlineResult::Success;
  }));
  EXPECT_EQ(RunNow(store.InviteLobby("123456789")), std::nullopt);
  // The refused change wrote nothing: the lobby its callback had filled in never reached the
  // store.
  EXPECT_EQ(RunNow(store.FindLobby("lobby-2")), std::nullopt);
}

}  // namespace
}  // namespace online
