#pragma once
// Ladders: one page of a store leaderboard around the player, shown as rows of name, score and
// rank. A downloader asks its store for the window of ranks of its ladder and tells when the rows
// arrive; the one store adapter of this game reports itself unavailable.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/leaderboards.h"

namespace wx {

struct Ladder {
  int rankStart = -4;
  int rankEnd = 5;
};

struct LadderEntry {
  std::string userName;
  bool isLocalUser = false;
  int score = 0;
  int rank = 1;
};

class LadderDownloader : public engine::Behaviour {
 public:
  // (the downloader, whether the request succeeded, the rows)
  engine::Event<LadderDownloader*, bool, std::vector<LadderEntry>> DownloadCompleted;
  Ladder ladder;

  virtual bool IsAvailable() const = 0;
  virtual void Download() = 0;

 protected:
  LadderDownloader() = default;
  void OnDownloadCompleted(bool success, std::vector<LadderEntry> entries);
};

// The platform store's leaderboard of the given name.
class WeGameLadderDownloader : public LadderDownloader {
 public:
  std::string leaderboardName;

  bool IsAvailable() const override { return engine::Leaderboards::IsAvailable(); }
  // Drops a request under way and starts a new one.
  void Download() override;

  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Leaderboards::Request> request_;
};

// Shows its object only while the ladder beside or below it can be used.
class LadderEntryVisibility : public engine::Behaviour {
 public:
  engine::Ref<LadderDownloader> downloader;
  void Start() override;
};

}  // namespace wx
