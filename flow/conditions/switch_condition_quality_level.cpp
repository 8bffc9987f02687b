/*
 * Looks the world's current quality level up in a list of level numbers, and turns the settings'
 * change event into announcements between enable and disable. The settings are shared through the
 * world rather than owned here, so OnDisable has to take the handler off again.
 */
#include "flow/conditions/switch_condition_quality_level.h"

#include <algorithm>

#include "engine/format.h"
#include "engine/render/quality_settings.h"
#include "flow/conditions/condition_text.h"

namespace wx {

bool SwitchConditionQualityLevel::HasMetCondition() const {
  const int level = engine::QualitySettings::Of(world()).GetQualityLevel();
  return std::find(qualityLevels.begin(), qualityLevels.end(), level) != qualityLevels.end();
}

std::string SwitchConditionQualityLevel::ConditionDescription() const {
  if (qualityLevels.empty()) return "<color=red>未指定任何画质！永远为false！</color>";
  const auto& names = engine::QualitySettings::Of(world()).names();
  return "在以下画质: " + condition_text::Join(qualityLevels, ", ", [&names](int level) {
           // A listed level may lie outside the known names. With three names, 2 shows its name,
           // while 3 and -1 show the placeholder text; the check also guards the cast, which would
           // turn -1 into a huge index.
           const bool valid = level >= 0 && level < static_cast<int>(names.size());
           return engine::Format("({0}){1}", level,
                                 valid ? names[static_cast<size_t>(level)] : std::string("无效画质"));
         });
}

void SwitchConditionQualityLevel::OnEnable() {
  OnConditionChanged();
  auto& changed = engine::QualitySettings::Of(world()).activeQualityLevelChanged;
  // Removing before adding keeps one subscription even if OnEnable runs again without OnDisable in
  // between.
  changed.Remove(this, &SwitchConditionQualityLevel::HandleQualityLevelChanged);
  changed.Add(this, &SwitchConditionQualityLevel::HandleQualityLevelChanged);
}

void SwitchConditionQualityLevel::OnDisable() {
  engine::QualitySettings::Of(world()).activeQualityLevelChanged.Remove(
      this, &SwitchConditionQualityLevel::HandleQualityLevelChanged);
}

void SwitchConditionQualityLevel::HandleQualityLevelChanged(int, int) { OnConditionChanged(); }

}  // namespace wx
