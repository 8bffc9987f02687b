#pragma once
// An achievement: a settings asset whose progress points are kept in the save document under
// "medal_" + its name + "_p" (and the ids it counted once each under that key + "_uid"). It is
// unlocked once the points reach its maximum; every change of the points is announced and
// reported to the store's achievement service.
//
// The saved state is read from outside the game: points are read back within 0..the maximum,
// and an id record that cannot be read or holds more ids than a medal may count is refused with
// a warning and kept aside under a ".bad" key, the medal counting on from an empty record.
#include <memory>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "localization/i_localized_texts_source.h"
#include "localization/localized_text.h"
#include "persistence/values/savable_int.h"
#include "persistence/values/savable_json_object.h"

namespace wx {

// The ids a medal counted one point each for.
struct MedalPointsByUniqueIds {
  // The most ids a record may hold; a longer one is refused when read, and no id is added past it.
  static constexpr int kMaxUniqueIds = 4096;

  std::vector<std::string> uniqueIds;

  int Points() const { return static_cast<int>(uniqueIds.size()); }
  // Nothing for an empty id, one already there, or a full record.
  void Add(const std::string& id);
  // "MedalPointsByUniqueIds = <count>:\n<ids, one a line>".
  std::string ToString() const;
};
ENGINE_JSON_FIELDS(MedalPointsByUniqueIds, uniqueIds);

class Medal : public engine::Asset, public ILocalizedTextsSource {
 public:
  enum class GradeType { Bronze = 0, Silver = 1, Gold = 2, Platinum = 3 };
  ENGINE_ENUM_NAMES(GradeType, "Medal.GradeType", Bronze, Silver, Gold, Platinum)

  using Asset::Asset;
  ~Medal() override;

  // The points crossed the maximum upwards.
  engine::Event<Medal*> Unlocked;
  // After every change or deletion of the saved points, with the progress before it.
  engine::Event<Medal*, float> ProgressChanged;

  int id = 0;
  GradeType grade = GradeType::Bronze;
  int score = 0;
  // Counts up to maxProgressPoints; otherwise the maximum is 1.
  bool progressive = true;
  int maxProgressPoints = 1;
  // Reported to the store step by step (progressive medals of more than one point).
  bool isIncremental = false;
  bool reportProgressEnabled = true;
  bool isHidden = false;
  bool inGameCenterGroup = false;
  std::string googlePlayServicesId;
  std::string gameCoreLocalizedId;
  std::string steamToken;
  LocalizedText title;
  std::string alternateTitle;
  // How to earn it, in full and short.
  LocalizedText detail;
  LocalizedText detailShort;
  bool logInfo = false;

  int MaxProgressPoints() const { return progressive ? maxProgressPoints : 1; }
  // The saved points, read back within 0..MaxProgressPoints.
  int ProgressPoints() const;
  // Clamped to 0..MaxProgressPoints.
  void SetProgressPoints(int value);
  bool IsUnlocked() const { return ProgressPoints() >= MaxProgressPoints(); }
  // A change to true takes the points to the maximum, to false back to 0.
  void SetIsUnlocked(bool value);
  // 0..1 of the maximum (0 for a maximum of 0).
  float Progress() const;
  // Points = floor(clamp(value, 0, 1) x MaxProgressPoints).
  void SetProgress(float value);
  bool IsIncremental() const { return isIncremental && progressive && maxProgressPoints > 1; }
  int LastProgressPointsChangeAmount() const { return lastProgressPointsChangeAmount_; }

  // The keys of the store's platforms.
  const std::string& SteamAchievementId() const { return name(); }
  int GameCoreAchievementId() const { return id; }
  int PsTrophyId() const { return id; }
  std::string GameCenterAchievementId() const { return inGameCenterGroup ? "grp." + name() : name(); }

  void SetProgressPointsKeepMax(int value);
  // Negative amounts lower the points.
  void ChangeProgressPointsBy(int amount);
  // One point per distinct id.
  void AddProgressPointByUniqueId(const std::string& uniqueId);
  // Deletes the id record and takes its points back.
  void ClearProgressPointsByUniqueIds();
  // Tells the store where the medal stands.
  void ReportProgress();
  // Deletes the saved points, then the id record.
  void Clear();

  std::vector<LocalizedText*> GetAllLocalizedTexts() override { return {&title, &detail, &detailShort}; }
  void LogInfo() const;
  // The saved record's text; empty when none is saved.
  std::string PointsByUniqueIdsToString() const;
  void OnSocialReportProgressCompleted(bool success) const;

  SavableInt& ProgressPointsSaver() const;
  SavableJsonObject<MedalPointsByUniqueIds>& PointsByUniqueIdsSaver() const;

 private:
  void OnProgressPointsChanged(Savable<int>* savable, int oldValue);
  // The saved id record after its check; none when nothing (trustworthy) is saved.
  std::shared_ptr<MedalPointsByUniqueIds> CheckedPointsByUniqueIds() const;

  mutable std::unique_ptr<SavableInt> progressPointsSaver_;
  mutable std::unique_ptr<SavableJsonObject<MedalPointsByUniqueIds>> pointsByUniqueIdsSaver_;
  int lastProgressPointsChangeAmount_ = 0;
};

}  // namespace wx
