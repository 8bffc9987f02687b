/*
 * Lets a test call the coroutine-based store as if it were synchronous. SyncStore passes each call
 * on to the store and hands the returned task to Wait, which starts it and, if given a loop, runs
 * that loop on the calling thread until the task ends or time runs out. The macro comes first in a
 * test, before a store is opened.
 */
#pragma once
// Tests on a redis-server of their own (LocalRedis); they skip when redis-server is not installed.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <optional>

#include "online/protocol/service_store.h"
#include "server/local_redis.h"
#include "server/redis_store.h"
#include "server/tests/lobby_test_support.h"

// Both statements can return from the enclosing function, so this belongs directly in a function
// returning void, such as a test body or SetUp.
#define WX_REQUIRE_REDIS(redis)                                                                    \
  if (::lobby::LocalRedis::FindProgram().empty()) GTEST_SKIP() << "redis-server is not installed"; \
  ASSERT_TRUE((redis).Ready()) << "redis-server did not start"

namespace lobby::testing {

// The value of a store's task: at once over the store in memory, or once the loop of a store on
// Redis ran it through (ten seconds at most: the bound of a test that failed).
template <class T>
T Wait(boost::asio::io_context* io, online::Task<T> task) {
  // Stays empty until the task has ended, which keeps "no answer yet" apart from an answer that is
  // false or itself an empty optional.
  std::optional<T> value;
  // The task is a parameter, not a capture: a coroutine keeps its parameters in its frame, while
  // captures would vanish with the temporary lambda at the end of this statement, when the task
  // may still be suspended.
  [](online::Task<T> running, std::optional<T>& out) -> online::Detached { out.emplace(co_await std::move(running)); }(
                                                         std::move(task), value);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!value && io && std::chrono::steady_clock::now() < deadline) {
    // A context that has run out of work stays stopped, and run_for would then return at once. The
    // short slices bring the checks of value and deadline round often.
    io->restart();
    io->run_for(std::chrono::milliseconds(1));
  }
  if (!value) ADD_FAILURE() << "a store's task did not end";
  // The empty T only lets the test carry on after the recorded failure, so T must be
  // default-constructible.
  return value ? std::move(*value) : T{};
}
inline void Wait(boost::asio::io_context* io, online::Task<void> task) {
  bool done = false;
  [](online::Task<void> running, bool& finished) -> online::Detached {
    co_await std::move(running);
    finished = true;
  }(std::move(task), done);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // With no loop there is nothing to wait on: a task that did not end in the call above is
  // reported as a failure at once.
  while (!done && io && std::chrono::steady_clock::now() < deadline) {
    io->restart();
    io->run_for(std::chrono::milliseconds(1));
  }
  if (!done) ADD_FAILURE() << "a store's task did not end";
}

// A store whose calls wait for their answers, as a test reads them.
class SyncStore {
 public:
  // Owns neither the store nor the loop; both must outlive this object and its copies.
  SyncStore(online::ServiceStore& store, boost::asio::io_context* io = nullptr) : store_(&store), io_(io) {}
  bool AddDevice(const std::string& id) { return Wait(io_, store_->AddDevice(id)); }
  std::optional<std::string> DeviceUser(const std::string& id) { return Wait(io_, store_->DeviceUser(id)); }
  void PutContinuance(const std::string& token, const online::Continuance& continuance) {
    Wait(io_, store_->PutContinuance(token, continuance));
  }
  std::optional<online::Continuance> TakeContinuance(const std::string& token) {
    return Wait(io_, store_->TakeContinuance(token));
  }
  void PutUser(const online::StoredUser& user, const std::string& deviceId = {}) {
    Wait(io_, store_->PutUser(user, deviceId));
  }
  std::optional<online::StoredUser> FindUser(const std::string& id) { return Wait(io_, store_->FindUser(id)); }
  std::optional<online::Lobby> FindLobby(const std::string& id) { return Wait(io_, store_->FindLobby(id)); }
  std::optional<std::string> LobbyOf(const std::string& id) { return Wait(io_, store_->LobbyOf(id)); }
  // The change may run more than once before this returns, so whatever it captures must bear a
  // repeat.
  online::OnlineResult UpdateLobby(const std::string& id, const online::ServiceStore::LobbyChange& change) {
    return Wait(io_, store_->UpdateLobby(id, change));
  }
  std::vector<online::Lobby> SearchLobbies(const std::string& bucket, std::uint32_t cap) {
    return Wait(io_, store_->SearchLobbies(bucket, cap));
  }
  std::optional<std::string> InviteLobby(const std::string& bucket) { return Wait(io_, store_->InviteLobby(bucket)); }
  void AddStats(const std::string& id, const std::vector<online::StatValue>& amounts) {
    Wait(io_, store_->AddStats(id, amounts));
  }
  std::vector<online::StatValue> Stats(const std::string& id) { return Wait(io_, store_->Stats(id)); }
  online::StoredMatchRecord ReadMatchRecord(const std::string& id) { return Wait(io_, store_->ReadMatchRecord(id)); }
  bool WriteMatchRecord(const std::string& id, const std::string& version,
                        const std::optional<online::MatchRecord>& record) {
    return Wait(io_, store_->WriteMatchRecord(id, version, record));
  }
  std::vector<online::LeaderboardRecord> Leaderboard(const std::string& stat, std::uint32_t cap) {
    return Wait(io_, store_->Leaderboard(stat, cap));
  }
  std::vector<online::LeaderboardRecord> LeaderboardOf(const std::string& stat, const std::vector<std::string>& ids) {
    return Wait(io_, store_->LeaderboardOf(stat, ids));
  }

 private:
  online::ServiceStore* store_;
  boost::asio::io_context* io_;
};

}  // namespace lobby::testing
