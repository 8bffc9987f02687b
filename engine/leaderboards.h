#pragma once
// The store's leaderboard service, as the platform offers it. This build is tied to no store: the
// service is never available, and a request ends, on the main thread at the next frame, with
// failure and no rows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

struct LeaderboardRow {
  std::string userName;
  bool isLocalUser = false;
  int score = 0;
  int rank = 1;
};

class Leaderboards {
 public:
  using Completion = std::function<void(bool success, std::vector<LeaderboardRow> rows)>;

  // One request under way; dropping it (or calling Cancel) means its completion never runs.
  class Request {
   public:
    void Cancel() { *cancelled_ = true; }
    bool cancelled() const { return *cancelled_; }

   private:
    friend class Leaderboards;
    std::shared_ptr<bool> cancelled_ = std::make_shared<bool>(false);
  };

  static bool IsAvailable() { return false; }
  // The rows from rankStart to rankEnd around the local user of the named board.
  static std::shared_ptr<Request> Download(World& world, const std::string& leaderboardName, int rankStart, int rankEnd,
                                           Completion completion);
};

}  // namespace engine
