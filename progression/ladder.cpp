#include "progression/ladder.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/world.h"

namespace wx {

void LadderDownloader::OnDownloadCompleted(bool success, std::vector<LadderEntry> entries) {
  DownloadCompleted.Invoke(this, success, std::move(entries));
}

void WeGameLadderDownloader::Download() {
  if (request_) request_->Cancel();
  engine::Ref<WeGameLadderDownloader> self(this);
  request_ = engine::Leaderboards::Download(
      engine::World::Current(), leaderboardName, ladder.rankStart, ladder.rankEnd,
      [self](bool success, std::vector<engine::LeaderboardRow> rows) {
        if (!self) return;
        self->request_.reset();
        std::vector<LadderEntry> entries;
        for (engine::LeaderboardRow& row : rows)
          entries.push_back(LadderEntry{std::move(row.userName), row.isLocalUser, row.score, row.rank});
        self->OnDownloadCompleted(success, std::move(entries));
      });
}

void WeGameLadderDownloader::OnDestroy() {
  if (request_) request_->Cancel();
  request_.reset();
}

void LadderEntryVisibility::Start() {
  LadderDownloader* shown =
      downloader ? downloader.get() : gameObject()->GetComponentInChildren<LadderDownloader>(true);
  gameObject()->SetActive(shown && shown->IsAvailable());
}

}  // namespace wx
