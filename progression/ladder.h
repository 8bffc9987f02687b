#pragma once
// Ladders: one page of a store leaderboard around the player, shown as rows of name, score and
// rank. A downloader asks its store for the window of ranks of its ladder and tells when the rows
// arrive; the WeGame ladder asks through the platform's leaderboard requests, which end without
// rows where the platform is absent.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "platform/consoles/wegame.h"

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

// The WeGame leaderboard of the given name. It follows one request at a time: a newer download
// leaves the older request running unobserved, and only the newer one's result reaches the ladder.
class WeGameLadderDownloader : public LadderDownloader {
 public:
  std::string leaderboardName;

  // The platform's leaderboards can be used: never here.
  bool IsAvailable() const override { return false; }
  void Download() override;
  WeGameLeaderboardScoresDownloader* ActiveDownloader() const { return activeDownloader_.get(); }

  void HandleDownloadCompleted(WeGameLeaderboardScoresDownloader* downloader, bool success);
  void OnDestroy() override { StopListening(); }

 private:
  void StopListening();
  engine::Ref<WeGameLeaderboardScoresDownloader> activeDownloader_;
  engine::Connection completed_;
};

// Shows its object only while the ladder beside or below it can be used.
class LadderEntryVisibility : public engine::Behaviour {
 public:
  engine::Ref<LadderDownloader> downloader;
  void Start() override;
};

}  // namespace wx
