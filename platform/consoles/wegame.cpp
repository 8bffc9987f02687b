/*
 * Carries out leaderboard downloads and uploads as components on short-lived scene objects. The
 * proxy creates the object, fills in the request's fields and returns the component; the
 * component's Start runs later and ends the request. A download ends through Finish, which tells
 * the listeners and then destroys the object, while an upload just destroys its object. Callers
 * therefore add listeners right after the proxy call and do not keep the pointer beyond the end.
 */
#include "platform/consoles/wegame.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

void WeGameLeaderboardScoresDownloader::Start() {
  // Without the platform the request ends at once, failed.
  Finish(false);
}

// The single way a download ends, shared by Start and TimeOut. Whichever comes first decides the
// result, and later calls return at once.
void WeGameLeaderboardScoresDownloader::Finish(bool success) {
  if (finished_) return;
  // Set before the listeners run, so a listener that calls Finish again cannot raise Completed
  // twice.
  finished_ = true;
  engine::Log::InfoFormat(this, "Downloader finished! leaderboardName = {0}, success = {1}", leaderboardName, success);
  if (timeOutCall_) StopRoutine(timeOutCall_);
  timeOutCall_ = {};
  // A listener may destroy this downloader. The Ref notices that, and the return below then keeps
  // the code from touching members of a destroyed object.
  const engine::Ref<WeGameLeaderboardScoresDownloader> self(this);
  Completed.Invoke(this, success);
  if (!self) return;
  engine::Log::Info("Downloader will be destoryed! leaderboardName = " + leaderboardName, this);
  engine::Destroy(gameObject());
}

// The message is logged even if the download has already ended; the flag in Finish then stops
// anything further.
void WeGameLeaderboardScoresDownloader::TimeOut() {
  engine::Log::InfoFormat(this, "Time out after {0} seconds name={1}", timeOut, leaderboardName);
  Finish(false);
}

void WeGameLeaderboardScoreUploader::Start() {
  // Without the platform nothing is sent: the request goes at once.
  engine::Destroy(gameObject());
}

WeGameLeaderboardScoresDownloader* WeGameLeaderboardProxy::DownloadLeaderboardScores(const std::string& leaderboardName,
                                                                                     bool isAroundUser, int rankStart,
                                                                                     int rankEnd) {
  // The name describes the request: "duels", true, -2, 3 gives "WeGame Leaderboard duels download
  // AroundUser scores rank from -2 to 3".
  engine::GameObject* object = engine::GameObject::Create(
      engine::Format("WeGame Leaderboard {0} download {1} scores rank from {2} to {3}", leaderboardName,
                     isAroundUser ? "AroundUser" : "Top", rankStart, rankEnd));
  auto* downloader = object->AddComponent<WeGameLeaderboardScoresDownloader>();
  // The fields can be set after AddComponent because Start has not run yet; it and the log texts
  // of Finish see the final values.
  downloader->leaderboardName = leaderboardName;
  downloader->rangeStart = rankStart;
  downloader->rangeEnd = rankEnd;
  downloader->downloadRequestType = isAroundUser ? WeGameLeaderboardScoresDownloader::DownloadRequestTypes::AroundUser
                                                 : WeGameLeaderboardScoresDownloader::DownloadRequestTypes::Global;
  engine::Log::InfoFormat(
      object, "Download leaderboard scores: object = {0}, leaderboardName = {1}, range = {2} to {3}, type = {4}",
      object->name(), leaderboardName, rankStart, rankEnd, isAroundUser ? "AroundUser" : "Global");
  return downloader;
}

WeGameLeaderboardScoreUploader* WeGameLeaderboardProxy::UploadToLeaderboard(const std::string& leaderboardName,
                                                                            int score) {
  engine::GameObject* object =
      engine::GameObject::Create(engine::Format("WeGame Leaderboard {0} upload score {1}", leaderboardName, score));
  auto* uploader = object->AddComponent<WeGameLeaderboardScoreUploader>();
  uploader->leaderboardName = leaderboardName;
  uploader->score = score;
  engine::Log::InfoFormat(object, "Upload to leaderboard: object = {0}, leaderboardName = {1}, score = {2}",
                          object->name(), leaderboardName, score);
  return uploader;
}

}  // namespace wx
