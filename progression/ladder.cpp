/*
 * Requests a ladder's window of ranks and passes the request's end on as the ladder's own event.
 * Download drops the earlier subscription before it connects the next, so an older request that is
 * still running cannot report here.
 */
#include "progression/ladder.h"

#include <functional>
#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

void LadderDownloader::OnDownloadCompleted(bool success, std::vector<LadderEntry> entries) {
  DownloadCompleted.Invoke(this, success, std::move(entries));
}

void WeGameLadderDownloader::Download() {
  StopListening();
  WeGameLeaderboardScoresDownloader* downloader =
      WeGameLeaderboardProxy::DownloadLeaderboardScores(leaderboardName, true, ladder.rankStart, ladder.rankEnd);
  activeDownloader_ = downloader;
  completed_ = downloader->Completed.Connect(std::function<void(WeGameLeaderboardScoresDownloader*, bool)>(
      [this](WeGameLeaderboardScoresDownloader* from, bool success) { HandleDownloadCompleted(from, success); }));
}

void WeGameLadderDownloader::StopListening() {
  completed_.Reset();
  activeDownloader_ = {};
}

void WeGameLadderDownloader::HandleDownloadCompleted(WeGameLeaderboardScoresDownloader* /*downloader*/, bool success) {
  // The platform's rows would become the ladder's here; there are none without the platform.
  std::vector<LadderEntry> entries;
  // Done before the event goes out: a listener may call Download from inside it, and stopping
  // afterwards would cut off the subscription just made.
  StopListening();
  OnDownloadCompleted(success, std::move(entries));
}

void LadderEntryVisibility::Start() {
  LadderDownloader* shown =
      downloader ? downloader.get() : gameObject()->GetComponentInChildren<LadderDownloader>(true);
  gameObject()->SetActive(shown && shown->IsAvailable());
}

}  // namespace wx
