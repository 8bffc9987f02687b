/*
 * Turns the season manager's rank, stat and records into values for scene events. The info
 * component compares the two refreshing flags on every Update and sends its values again when one
 * flips, while a language change resends the leaderboard name alone. The spawner keeps a start
 * index, copies one page of the manager's records into its own list and then fires its event, so
 * listeners read the finished page. The manager is looked up anew in each call and may be null,
 * which gives false flags, an invalid rank or an empty page.
 */
#include "online/match/leaderboard_presentation.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/log.h"
#include "engine/world.h"
#include "localization/localization.h"
#include "localization/localization_text_asset.h"
#include "online/login_manager.h"
#include "online/match/season_leaderboard.h"
#include "online/online_client.h"
#include "online/online_services.h"
#include "online/protocol/names.h"

namespace online {

namespace {

// Always returns at least one word, even for empty text, so the first index is valid. Neighbouring
// separators give empty words: "a__b" becomes "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == separator)
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

// An empty part is found at position 0 forever, so it has to return early. Each search starts
// again from the front, so a match that forms when the text closes up is removed too: taking "ab"
// out of "aabb" leaves nothing.
void RemoveAll(std::string& text, const std::string& part) {
  if (part.empty()) return;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

// Values outside the int range stop at its ends instead of wrapping, since the events carry int
// and the service data 64 bits.
int ToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string LocalUserId() {
  OnlineClient* client = OnlineServicesManager::Client();
  return client ? client->UserId() : std::string();
}

}  // namespace

EosSeasonLeaderboardTextUtilities* EosSeasonLeaderboardTextUtilities::Instance() {
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* loaded = resources.Load<EosSeasonLeaderboardTextUtilities>(ResourcesFileName)) return loaded;
  return resources.CreateAt<EosSeasonLeaderboardTextUtilities>(ResourcesFileName, ResourcesFileName);
}

// Built once, on the first call; words added to the list later are not picked up. The map points
// into leaderboardWords, so that vector must not be resized or replaced afterwards. With the
// default removals an asset named "leaderboard_word_spring_shared" gets the key "spring"; of two
// assets with one key the later wins.
const std::map<std::string, const wx::LocalizedText*>&
EosSeasonLeaderboardTextUtilities::LeaderboardWordByKeywordsDict() {
  if (built_) return words_;
  built_ = true;
  for (const wx::LocalizedText& word : leaderboardWords) {
    if (!word.textAsset) continue;
    std::string key = word.textAsset->name();
    for (const std::string& part : leaderboardWordKeyToRemoveTexts) RemoveAll(key, part);
    words_[key] = &word;
  }
  return words_;
}

std::string EosSeasonLeaderboardTextUtilities::LocalizeLeaderboardName(const std::string& leaderboardId) {
  if (leaderboardId.empty()) return {};
  // With "2024_x_Spring_cup" the year "2024" is kept as it is, "x" at index 1 is dropped, and
  // "spring" and "cup" are looked up.
  const std::vector<std::string> words = Split(leaderboardId, LeaderboardKeywordSeperator);
  std::vector<std::string> kept{words[LeaderboardKeywordYearIndex]};
  for (std::size_t i = LeaderboardLocalizableKeywordsStartIndex; i < words.size(); ++i) {
    std::string word = words[i];
    // The lookup uses the lower-cased word, so only dictionary keys in lower case can match. A
    // word without an entry is shown in lower case.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word.empty()) continue;
    const auto& dict = LeaderboardWordByKeywordsDict();
    if (auto found = dict.find(word); found != dict.end()) word = found->second->ToString();
    kept.push_back(word);
  }
  const std::string separator = leaderboardWordsSeperator.ToString();
  std::string name;
  for (std::size_t i = 0; i < kept.size(); ++i) name += (i ? separator : std::string()) + kept[i];
  return name;
}

std::string EosSeasonLeaderboardTextUtilities::MakeDisplayNameNotEmpty(const std::string& displayName,
                                                                       bool isCurrentUserRecord) const {
  if (isCurrentUserRecord) {
    std::string own = EosPlayerInfoManager::GetCurrentDisplayName();
    return own.empty() ? "Me" : own;
  }
  // Falls through in steps: the cleaned name, the localized default, then a fixed word for when
  // the default text is itself empty. The result is therefore never empty.
  if (std::string cleaned = CleanDisplayName(displayName); !cleaned.empty()) return cleaned;
  std::string fallback = defaultDisplayName.ToString();
  return fallback.empty() ? "Guest" : fallback;
}

EosSeasonLeaderboardManager* EosSeasonLeaderboardInfoSync::Manager() { return EosSeasonLeaderboardManager::Instance(); }

void EosSeasonLeaderboardInfoSync::OnEnable() {
  // The handler captures this object, so OnDisable has to remove it by the kept id.
  languageHandler_ = wx::Localization::LanguageChanged().Add(
      std::function<void(wx::Localization::Language, wx::Localization::Language)>(
          [this](wx::Localization::Language, wx::Localization::Language) { SyncLocalizedInfo(); }),
      this);
  // Taking the flags before the first sync keeps the next Update from seeing a change that
  // SyncInfo has already sent.
  if (auto* manager = Manager()) {
    rankIsRefreshingLastFrame_ = manager->UserRank().IsRefreshing();
    statIsRefreshingLastFrame_ = manager->UserStat().IsRefreshing();
  }
  SyncInfo();
}

void EosSeasonLeaderboardInfoSync::OnDisable() { wx::Localization::LanguageChanged().Remove(languageHandler_); }

void EosSeasonLeaderboardInfoSync::Update() {
  auto* manager = Manager();
  const bool rankRefreshing = manager && manager->UserRank().IsRefreshing();
  const bool statRefreshing = manager && manager->UserStat().IsRefreshing();
  // Both the start and the end of a refresh count as a change, so listeners can show the wait and
  // then the result. A manager that goes away in mid-refresh reads as false and also triggers a
  // sync.
  const bool changed = rankRefreshing != rankIsRefreshingLastFrame_ || statRefreshing != statIsRefreshingLastFrame_;
  rankIsRefreshingLastFrame_ = rankRefreshing;
  statIsRefreshingLastFrame_ = statRefreshing;
  if (changed) SyncInfo();
}

void EosSeasonLeaderboardInfoSync::SyncLocalizedInfo() {
  auto* manager = Manager();
  // The override wins over the manager's id and works without a manager. With neither, the id is
  // empty and so is the name sent.
  const std::string id = !overrideLeaderboardId.empty() ? overrideLeaderboardId
                         : manager                      ? manager->UserRank().id
                                                        : std::string();
  leaderboardName.Invoke(EosSeasonLeaderboardTextUtilities::Instance()->LocalizeLeaderboardName(id));
}

void EosSeasonLeaderboardInfoSync::SyncInfo() {
  auto* manager = Manager();
  SyncLocalizedInfo();
  isReady.Invoke(manager && manager->IsReady());
  isForbidden.Invoke(manager && manager->IsForbidden());
  rankIsValid.Invoke(manager && manager->UserRank().ValueIsValid());
  rankIsRefreshing.Invoke(manager && manager->UserRank().IsRefreshing());
  rank.Invoke(manager ? ToInt(manager->UserRank().value) : ToInt(EosSeasonLeaderboardRankData::Invalid));
  stat.Invoke(manager ? ToInt(manager->UserStat().value) : 0);
  statIsRefreshing.Invoke(manager && manager->UserStat().IsRefreshing());
}

void EosSeasonLeaderboardRecordInfoSync::SetActor(const LeaderboardRecord& record) {
  actor_ = record;
  SyncInfo();
}

void EosSeasonLeaderboardRecordInfoSync::SyncInfo() {
  const std::string me = LocalUserId();
  // Without a client the local id is empty, so a record with no user id would otherwise match it
  // and be shown as the player's own.
  const bool mine = !actor_.userId.empty() && actor_.userId == me;
  displayName.Invoke(EosSeasonLeaderboardTextUtilities::Instance()->MakeDisplayNameNotEmpty(actor_.displayName, mine));
  rank.Invoke(ToInt(actor_.rank));
  score.Invoke(ToInt(actor_.score));
  isCurrentUser.Invoke(mine);
}

void EosSeasonLeaderboardRecordsSpawner::OnEnable() { StartRoutine("PrepareAndDisplay", PrepareAndDisplay()); }

engine::Routine EosSeasonLeaderboardRecordsSpawner::PrepareAndDisplay() {
  auto* manager = EosSeasonLeaderboardManager::Instance();
  if (!manager) {
    Spawn();
    co_return;
  }
  if (refreshRankWhenEnabled) {
    const double now = engine::Time().realtimeSinceStartup();
    // The last time starts at -1000, so with the default cool-down of 60 seconds the first
    // enabling always queries. Later ones within the cool-down show the records already held.
    if (now - lastRefreshRankTime_ >= refreshRankCoolDownTime) {
      lastRefreshRankTime_ = now;
      manager->QueryCurrentUserRank();
    }
    // Waits at least one frame, even when the cool-down skipped the query, and then until the rank
    // is no longer refreshing. The manager is fetched again after every wait because it may have
    // gone meanwhile.
    do {
      co_await engine::NextFrame();
      manager = EosSeasonLeaderboardManager::Instance();
    } while (manager && manager->UserRank().IsRefreshing());
  }
  if (manager && manager->UserRank().ValueIsValid()) {
    DisplayUser();
  } else {
    startIndex_ = 0;
    Spawn();
  }
}

void EosSeasonLeaderboardRecordsSpawner::DisplayUser() {
  auto* manager = EosSeasonLeaderboardManager::Instance();
  std::int64_t index = 0;
  // Rank counts from 1 and the index from 0, hence the extra 1: rank 25 with 10 records before it
  // starts at index 14. Rank 5 gives -6, which SetStartIndex raises to 0.
  if (manager && manager->UserRank().ValueIsValid()) index = manager->UserRank().value - displayUserPrevCount - 1;
  SetStartIndex(ToInt(index));
  Spawn();
}

void EosSeasonLeaderboardRecordsSpawner::DisplayTop() {
  startIndex_ = 0;
  Spawn();
}

void EosSeasonLeaderboardRecordsSpawner::PageUp() {
  if (startIndex_ == 0) return;
  // A short step back ends at the top: from index 30 with pages of 50 the page starts at 0. At the
  // top already, nothing is spawned and no event fires.
  SetStartIndex(std::max(startIndex_ - maxCount, 0));
  Spawn();
}

void EosSeasonLeaderboardRecordsSpawner::PageDown() {
  auto* manager = EosSeasonLeaderboardManager::Instance();
  // During a refresh the count is taken as 0, so paging down does nothing until the records are
  // settled.
  const std::size_t count = manager && !manager->UserRank().IsRefreshing() ? manager->UserRank().records.size() : 0;
  // Moves only if a record lies beyond this page. With 120 records and pages of 50 the start goes
  // 0, 50, 100 and stays there; with exactly 100 it stops at 50, so no empty page follows.
  if (static_cast<std::size_t>(startIndex_) + static_cast<std::size_t>(std::max(maxCount, 0)) >= count) return;
  startIndex_ += maxCount;
  Spawn();
}

void EosSeasonLeaderboardRecordsSpawner::Spawn() {
  shown_.clear();
  auto* manager = EosSeasonLeaderboardManager::Instance();
  if (manager && manager->IsReady()) {
    const auto& records = manager->UserRank().records;
    const auto first = static_cast<std::size_t>(startIndex_);
    // A start index past the end shows nothing, and a negative maxCount counts as 0 instead of
    // becoming a huge unsigned number.
    for (std::size_t i = first; i < records.size() && i < first + static_cast<std::size_t>(std::max(maxCount, 0)); ++i)
      shown_.push_back(records[i]);
  }
  // Fires for an empty page too, so that listeners clear what they showed before.
  onSpawn.Invoke();
}

}  // namespace online
