#pragma once
// An achievement: a settings asset whose progress points are kept in the save document under
// "medal_" + its name + "_p"; it is unlocked once the points reach its maximum.
#include <memory>

#include "engine/resources.h"
#include "persistence/values/savable_int.h"

namespace wx {

class Medal : public engine::Asset {
 public:
  using Asset::Asset;

  // Counts up to maxProgressPoints; otherwise the maximum is 1.
  bool progressive = true;
  int maxProgressPoints = 1;

  int MaxProgressPoints() const { return progressive ? maxProgressPoints : 1; }
  int ProgressPoints() const;
  // Clamped to 0..MaxProgressPoints.
  void SetProgressPoints(int value);
  bool IsUnlocked() const { return ProgressPoints() >= MaxProgressPoints(); }
  // A change to true takes the points to the maximum, to false back to 0.
  void SetIsUnlocked(bool value);
  SavableInt& ProgressPointsSaver() const;

 private:
  mutable std::unique_ptr<SavableInt> progressPointsSaver_;
};

}  // namespace wx
