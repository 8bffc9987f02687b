/*
 * Stores a medal's progress as points and tells listeners and the achievement manager when they
 * change. Setters end in SetProgressPoints, which clamps and writes to the saver; the saver's
 * change event then runs OnProgressPointsChanged, which raises the medal's events and reports. A
 * second saved record lists the unique ids that have scored, so that an id counts once, and the
 * points it earns are added to the same total. That record is checked before each use, since the
 * save may hold one that is unreadable or too long.
 */
#include "progression/medal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/log.h"
#include "engine/storage_notices.h"
#include "persistence/document/json_object_aside.h"
#include "platform/store/haoyou_achievement_manager.h"

namespace wx {

namespace {

int SaturatingAdd(int value, int amount) {
  // Summed in 64 bits because int overflow is undefined: the largest int plus 1 stays the largest
  // int.
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void MedalPointsByUniqueIds::Add(const std::string& id) {
  // Empty ids and ids beyond the limit are dropped silently; the caller notices only that the
  // number of points has not moved.
  if (id.empty() || Points() >= kMaxUniqueIds) return;
  if (std::find(uniqueIds.begin(), uniqueIds.end(), id) != uniqueIds.end()) return;
  uniqueIds.push_back(id);
}

std::string MedalPointsByUniqueIds::ToString() const {
  std::string ids;
  for (const std::string& id : uniqueIds) {
    if (!ids.empty()) ids += '\n';
    ids += id;
  }
  return engine::Format("{0} = {1}:\n{2}", "MedalPointsByUniqueIds", Points(), ids);
}

Medal::~Medal() = default;

SavableInt& Medal::ProgressPointsSaver() const {
  if (!progressPointsSaver_) {
    progressPointsSaver_ = std::make_unique<SavableInt>("medal_" + name() + "_p", 0, SaveLocation::SaveData);
    // Subscribed once, when the saver is made. The medal reaches the saver through this method, so
    // no change of its own can come before the subscription.
    progressPointsSaver_->ValueChanged.Add(const_cast<Medal*>(this), &Medal::OnProgressPointsChanged);
  }
  return *progressPointsSaver_;
}

SavableJsonObject<MedalPointsByUniqueIds>& Medal::PointsByUniqueIdsSaver() const {
  if (!pointsByUniqueIdsSaver_)
    pointsByUniqueIdsSaver_ = std::make_unique<SavableJsonObject<MedalPointsByUniqueIds>>("medal_" + name() + "_p_uid",
                                                                                          SaveLocation::SaveData);
  return *pointsByUniqueIdsSaver_;
}

int Medal::ProgressPoints() const {
  // The inner max keeps the upper bound from falling below 0, as clamp is undefined with crossed
  // bounds. A saved 12 reads as 10 when the maximum is 10.
  return std::clamp(ProgressPointsSaver().Value(), 0, std::max(MaxProgressPoints(), 0));
}

void Medal::SetProgressPoints(int value) {
  ProgressPointsSaver().SetValue(std::clamp(value, 0, std::max(MaxProgressPoints(), 0)));
}

void Medal::SetIsUnlocked(bool value) {
  // Asking for the state the medal already has writes nothing, so locking a medal that is still
  // locked keeps its partial points.
  if (value == IsUnlocked()) return;
  SetProgressPoints(value ? (progressive ? maxProgressPoints : 1) : 0);
}

float Medal::Progress() const {
  const int max = MaxProgressPoints();
  if (max <= 0) return 0;
  return std::clamp(static_cast<float>(ProgressPoints()) / static_cast<float>(max), 0.f, 1.f);
}

void Medal::SetProgress(float value) {
  // Clamp lets a NaN through, and casting one to int is undefined.
  if (std::isnan(value)) value = 0;
  // Rounded down, so only a full 1 reaches the maximum: 0.55 of 10 points gives 5.
  SetProgressPoints(
      static_cast<int>(std::floor(std::clamp(value, 0.f, 1.f) * static_cast<float>(MaxProgressPoints()))));
}

void Medal::SetProgressPointsKeepMax(int value) { SetProgressPoints(std::max(ProgressPoints(), value)); }

void Medal::ChangeProgressPointsBy(int amount) { SetProgressPoints(SaturatingAdd(ProgressPoints(), amount)); }

std::shared_ptr<MedalPointsByUniqueIds> Medal::CheckedPointsByUniqueIds() const {
  SavableJsonObject<MedalPointsByUniqueIds>& saver = PointsByUniqueIdsSaver();
  // Nothing saved is no fault: it returns none without a warning, as a refused record does after
  // one.
  if (!saver.HasBeenSaved()) return nullptr;
  std::shared_ptr<SaveData> document = savable_detail::CurrentSaveFileData();
  std::string reason = "nothing can be read";
  // The text is first read into a scratch record, which shows whether it parses and fits the
  // limit. On success the saver's own object is returned instead, because
  // AddProgressPointByUniqueId changes the result in place and makes no set call.
  if (const std::optional<std::string> text = StoredJsonText(*document, saver.saveKey)) {
    MedalPointsByUniqueIds record;
    if (engine::Status read = save_data_detail::Overwrite(record, *text); !read) {
      reason = read.error();
    } else if (record.Points() > MedalPointsByUniqueIds::kMaxUniqueIds) {
      reason = engine::Format("{0} ids, more than {1}", record.Points(), MedalPointsByUniqueIds::kMaxUniqueIds);
    } else {
      return saver.Value();
    }
  }
  auto aside = KeepJsonObjectAside(*document, saver.saveKey);
  if (!aside) {
    engine::Log::WarningFormat(this, "Medal record {0} is refused ({1}) and cannot be kept aside: {2}.", saver.saveKey,
                               reason, aside.error());
    // With no copy possible the record is deleted, so the same text is not refused again at the
    // next call. The storage notice is left to the other path, where a copy exists to report.
    document->DeleteJsonObject(saver.saveKey);
    return nullptr;
  }
  engine::Log::WarningFormat(this, "Medal record {0} is refused ({1}) and kept aside as {2}.", saver.saveKey, reason,
                             *aside);
  engine::StorageNotices::Current().ReportKeptAside(saver.saveKey, *aside);
  return nullptr;
}

void Medal::AddProgressPointByUniqueId(const std::string& uniqueId) {
  std::shared_ptr<MedalPointsByUniqueIds> record = CheckedPointsByUniqueIds();
  // Covers both a first id and a refused record. After a refusal the ids start again from nothing,
  // while the points already earned stay, being saved under another key.
  if (!record) record = PointsByUniqueIdsSaver().ValueNotNull();
  const int before = record->Points();
  record->Add(uniqueId);
  // 1 for a new id; 0 for a repeated or empty one, or when the record is full.
  const int difference = record->Points() - before;
  if (logInfo)
    engine::Log::InfoFormat(this, "{0} ({1}), points change = {2}", "AddProgressPointByUniqueId", uniqueId, difference);
  if (difference != 0) ChangeProgressPointsBy(difference);
}

void Medal::ClearProgressPointsByUniqueIds() {
  std::shared_ptr<MedalPointsByUniqueIds> record = CheckedPointsByUniqueIds();
  // Counted before the delete, which empties the record. With 7 points, 3 of them from ids, 4
  // remain; a refused record counts as 0 and takes no points away.
  const int count = record ? record->Points() : 0;
  PointsByUniqueIdsSaver().Delete();
  if (logInfo) engine::Log::InfoFormat(this, "{0}, reduce points by {1}", "ClearProgressPointsByUniqueIds", count);
  ChangeProgressPointsBy(-count);
}

void Medal::Clear() {
  ProgressPointsSaver().Delete();
  PointsByUniqueIdsSaver().Delete();
}

void Medal::OnProgressPointsChanged(Savable<int>*, int oldValue) {
  const int max = MaxProgressPoints();
  // The old value is clamped like the current one, so a damaged save does not inflate the change:
  // from a saved -5 to 1 the change is 1, not 6.
  const int old = std::clamp(oldValue, 0, std::max(max, 0));
  const int points = ProgressPoints();
  // Set before ReportProgress runs, which sends this amount for incremental medals.
  lastProgressPointsChangeAmount_ = points - old;
  const float oldProgress = max <= 0 ? 0.f : std::clamp(static_cast<float>(old) / static_cast<float>(max), 0.f, 1.f);
  ProgressChanged.Invoke(this, oldProgress);
  // Fires on reaching the maximum, not on staying there: 9 to 10 of 10 unlocks, 10 to 10 does not.
  // With a maximum of 0 it never fires.
  if (points >= max && old < max) Unlocked.Invoke(this);
  ReportProgress();
}

void Medal::ReportProgress() {
  const int points = ProgressPoints();
  const int max = MaxProgressPoints();
  if (logInfo)
    engine::Log::InfoFormat(this, "{0} {1}: Progress = {2}/{3}, Unlocked = {4}", name(), "ReportProgress", points, max,
                            IsUnlocked());
  if (!reportProgressEnabled) return;
  HaoYouAchievementManager* manager = HaoYouAchievementManager::Instance();
  if (!manager) {
    engine::Log::Warning("Achievement manager has no instance. Cannot ReportProgress.", this);
    return;
  }
  if (IsIncremental()) {
    if (points < max) {
      // Only gains are sent: 4 to 7 of 10 sends 3, while 7 to 5 sends nothing.
      if (lastProgressPointsChangeAmount_ > 0) manager->Increment(name(), lastProgressPointsChangeAmount_);
    } else {
      manager->Increment(name(), maxProgressPoints);
    }
  } else if (points >= max) {
    manager->Increment(name(), 1);
  }
}

void Medal::LogInfo() const {
  std::string line = engine::Format("{0} {1} = {2}, {3} = {4}/{5}, {6} = {7:p1}", this, "IsUnlocked", IsUnlocked(),
                                    "ProgressPoints", ProgressPoints(), MaxProgressPoints(), "Progress", Progress());
  if (std::string ids = PointsByUniqueIdsToString(); !ids.empty()) line += ", " + ids;
  engine::Log::Info(line, this);
}

std::string Medal::PointsByUniqueIdsToString() const {
  // Although const, this can change the save: the check moves a refused record aside, so even
  // LogInfo may do so.
  std::shared_ptr<MedalPointsByUniqueIds> record = CheckedPointsByUniqueIds();
  return record ? record->ToString() : std::string();
}

void Medal::OnSocialReportProgressCompleted(bool success) const {
  if (logInfo)
    engine::Log::Info(std::string("Social ReportProgress result: ") + (success ? "Success" : "Failed"), this);
}

}  // namespace wx
