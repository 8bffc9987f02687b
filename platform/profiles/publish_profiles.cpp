/*
 * Keeps track of the active publish profile and tells listeners when it changes, and finds the
 * settings for the generated Xcode project. Apply on a root goes through SetActiveProfile, which
 * stores the root and raises ActiveProfileChanged; enabled switch conditions hear that event and
 * read the new value back from the info asset. The info loader and the warning flag are held per
 * world, so one world's state does not reach another.
 */
#include "platform/profiles/publish_profiles.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/finders/object_resources_loader.h"

namespace wx {

namespace {

struct InfoLoader {
  SettingsAssetResourcesLoader<ActivePublishProfileInfo> loader{std::string(ActivePublishProfileInfo::kResourcePath)};
};
const engine::PerWorld<InfoLoader> infoLoader;
// Whether this run has warned of the legacy name already.
const engine::PerWorld<bool> legacyNameWarned;

}  // namespace

// Tried in this order after the current name, so an earlier entry wins over a later one.
const std::vector<std::string> XcodeModifierSettings::legacyInstanceNames = {"xcode_plist_modifier"};

ActivePublishProfileInfo* ActivePublishProfileInfo::Instance() { return infoLoader->loader.Object(); }

void ActivePublishProfileInfo::SetActiveProfile(PublishProfileRoot* profile) {
  if (activeProfile == profile) return;
  // Stored before the event is raised, because listeners read the active profile back from this
  // asset.
  activeProfile = profile;
  ActiveProfileChanged.Invoke();
}

void PublishProfileRoot::Apply() {
  ActivePublishProfileInfo* info = ActivePublishProfileInfo::Instance();
  PublishProfileRoot* previous = info->ActiveProfile();
  // SetActiveProfile would ignore the same root as well, but without this return the log would
  // still report a change from the root to itself.
  if (previous == this) return;
  info->SetActiveProfile(this);
  // Written after the listeners have run, so their own log lines come before this one.
  engine::Log::InfoFormat(this, "<color=green>{0}.{1} changed from {2} to {3}</color>", info->name(), "ActiveProfile",
                          previous, this);
}

engine::Ref<PublishProfileRoot> SwitchConditionActivePublishProfile::CurrentValue() const {
  return ActivePublishProfileInfo::Instance()->activeProfile;
}

bool SwitchConditionActivePublishProfile::HasMetConditionForValueList(
    const std::vector<engine::Ref<PublishProfileRoot>>& valueList) const {
  // No active profile is in no list, even one with an empty entry.
  const engine::Ref<PublishProfileRoot> active = CurrentValue();
  // With no active profile and the list {root, null}, the search alone would match the null entry;
  // testing active first gives false.
  return active && std::find(valueList.begin(), valueList.end(), active) != valueList.end();
}

void SwitchConditionActivePublishProfile::OnEnable() {
  SwitchConditionValueInList::OnEnable();
  ActivePublishProfileInfo::Instance()->ActiveProfileChanged.Add(
      this, &SwitchConditionActivePublishProfile::HandleActiveProfileChanged);
}

void SwitchConditionActivePublishProfile::OnDisable() {
  // Remove names the same object and method as Add in OnEnable, which is how the subscription is
  // recognised. The steps run in the reverse order of OnEnable.
  ActivePublishProfileInfo::Instance()->ActiveProfileChanged.Remove(
      this, &SwitchConditionActivePublishProfile::HandleActiveProfileChanged);
  SwitchConditionValueInList::OnDisable();
}

XcodeModifierSettings* XcodeModifierSettings::Instance() {
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* settings = resources.Load<XcodeModifierSettings>(instanceName)) return settings;
  for (const std::string& legacy : legacyInstanceNames) {
    auto* settings = resources.Load<XcodeModifierSettings>(legacy);
    if (!settings) continue;
    // std::exchange returns the old flag while setting it: false at the first legacy hit, which
    // warns, and true from then on, which stays silent.
    if (!std::exchange(*legacyNameWarned, true))
      engine::Log::Warning("XcodeModifierSettings is using legacy instance name '" + settings->name() +
                               "'. Please rename it to 'xcode_modifier'.",
                           settings);
    return settings;
  }
  // Having no such asset is a normal result, so callers must be ready for null.
  return nullptr;
}

}  // namespace wx
