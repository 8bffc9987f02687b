#include "progression/medal.h"

#include <algorithm>

namespace wx {

SavableInt& Medal::ProgressPointsSaver() const {
  if (!progressPointsSaver_)
    progressPointsSaver_ = std::make_unique<SavableInt>("medal_" + name() + "_p", 0, SaveLocation::SaveData);
  return *progressPointsSaver_;
}

int Medal::ProgressPoints() const { return ProgressPointsSaver().Value(); }

void Medal::SetProgressPoints(int value) {
  ProgressPointsSaver().SetValue(std::clamp(value, 0, std::max(MaxProgressPoints(), 0)));
}

void Medal::SetIsUnlocked(bool value) {
  if (value == IsUnlocked()) return;
  SetProgressPoints(value ? (progressive ? maxProgressPoints : 1) : 0);
}

}  // namespace wx
