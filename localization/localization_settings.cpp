/*
 * Answers which languages may be used and moves the current language within them. Every question
 * about the offer goes through AvailableLanguageTypes, which picks either the configured list or a
 * cached list holding just the lock language. The setters change the lock first, drop that cache,
 * and only then hand a language to Localization, because the default language is read from the
 * list that the lock selects.
 */
#include "localization/localization_settings.h"

#include <algorithm>
#include <cstdint>

#include "engine/log.h"
#include "engine/world.h"
#include "localization/localization.h"

namespace wx {

namespace {

using Language = LocalizationLanguageTypes;

engine::PerWorld<engine::Ref<LocalizationSettings>> gInstance;

bool Contains(const std::vector<Language>& languages, Language language) {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

}  // namespace

LocalizationSettings::LocalizationSettings(std::string name) : Asset(std::move(name)) {
  RegisterMessage("ChangeCurrentLanguageToNextAvailable", &LocalizationSettings::ChangeCurrentLanguageToNextAvailable);
  RegisterMessage("ChangeCurrentLanguageToPrevAvailable", &LocalizationSettings::ChangeCurrentLanguageToPrevAvailable);
  RegisterMessage("SetLanguageLocked", &LocalizationSettings::SetLanguageLocked);
  RegisterMessage("SetLockLanguage", &LocalizationSettings::SetLockLanguage);
  RegisterMessage("SetLockLanguageById", &LocalizationSettings::SetLockLanguageById);
  RegisterMessage("SetLockLanguageToChinese", &LocalizationSettings::SetLockLanguageToChinese);
}

LocalizationSettings* LocalizationSettings::Instance() {
  // Once the slot is filled, later calls return the held asset without another load. The default
  // asset made below goes into the same slot, so edits to it are seen by later callers.
  engine::Ref<LocalizationSettings>& held = *gInstance;
  if (held) return held.get();
  engine::Resources& resources = engine::World::Current().resources();
  if (auto* found = resources.Load<LocalizationSettings>(ResourcesPath)) {
    held = found;
    return found;
  }
  auto* created = resources.Create<LocalizationSettings>();
  created->availableLanguageTypes = {Language::English};
  held = created;
  engine::Log::Warning(std::string("Cannot load ") + "LocalizationSettings" +
                           " at Resources: " + std::string(ResourcesPath) + ". Default asset is created.",
                       created);
  return created;
}

// The returned reference points into this asset. The locked list is destroyed when the lock
// changes, so copy the result if it has to outlive such a change.
const std::vector<Language>& LocalizationSettings::AvailableLanguageTypes() {
  if (languageLocked) return LockedLanguageTypes();
  if (availableLanguageTypes.empty()) {
    engine::Log::Warning("Available languages is null or empty! Add English as available language.", this);
    availableLanguageTypes = {Language::English};
  }
  return availableLanguageTypes;
}

std::string LocalizationSettings::AvailableLanguageNames() {
  std::string names;
  for (Language language : AvailableLanguageTypes()) {
    if (!names.empty()) names += ", ";
    names += engine::EnumToString(language);
  }
  return names;
}

// front() needs a list with at least one entry, and both branches of AvailableLanguageTypes give
// one.
Language LocalizationSettings::DefaultLanguage() { return AvailableLanguageTypes().front(); }

const std::vector<Language>& LocalizationSettings::LockedLanguageTypes() {
  // Builds a vector of one element. The cached copy does not follow a direct write to
  // lockLanguageType; SetLockLanguage is what drops it.
  if (!lockedLanguageTypes_) lockedLanguageTypes_.emplace(1, lockLanguageType);
  return *lockedLanguageTypes_;
}

void LocalizationSettings::ChangeCurrentLanguageToNextAvailable() {
  Localization::SetCurrentLanguage(GetAvailableLanguageByOffsetToCurrent(1));
}

void LocalizationSettings::ChangeCurrentLanguageToPrevAvailable() {
  Localization::SetCurrentLanguage(GetAvailableLanguageByOffsetToCurrent(-1));
}

Language LocalizationSettings::GetAvailableLanguageByOffsetToCurrent(int indexOffset) {
  const Language current = Localization::CurrentLanguage();
  // The first call fills an empty configured list with English when there is no lock. While locked
  // it leaves that list alone, so the list is tested as well, since a count of zero would make the
  // remainder below undefined.
  if (AvailableLanguageTypes().empty() || availableLanguageTypes.empty()) return current;
  const auto found = std::find(availableLanguageTypes.begin(), availableLanguageTypes.end(), current);
  const std::int64_t position = found == availableLanguageTypes.end() ? 0 : found - availableLanguageTypes.begin();
  // In 64 bits, so that no offset can overflow.
  const auto count = static_cast<std::int64_t>(availableLanguageTypes.size());
  // The remainder of a negative number is negative in C++, hence the added count. With three
  // languages, position 0 and offset -1: -1 % 3 is -1, plus 3 is 2, so the last language follows.
  const std::int64_t wrapped = ((position + indexOffset) % count + count) % count;
  return availableLanguageTypes[static_cast<std::size_t>(wrapped)];
}

void LocalizationSettings::SetLanguageLocked(bool value) {
  if (languageLocked == value) return;
  languageLocked = value;
  // Must come before DefaultLanguage, which would otherwise read a list cached for an earlier lock
  // language. Switching the lock off leaves the current language as it is.
  lockedLanguageTypes_.reset();
  if (value) Localization::SetCurrentLanguage(DefaultLanguage());
}

void LocalizationSettings::SetLockLanguage(Language language) {
  const Language current = Localization::CurrentLanguage();
  lockLanguageType = language;
  lockedLanguageTypes_.reset();
  // While locked, the list holds only the new lock language, so any other current language is
  // replaced by it. Without a lock the configured list is tested, and a current language found
  // there stays.
  if (!Contains(AvailableLanguageTypes(), current)) Localization::SetCurrentLanguage(DefaultLanguage());
}

void LocalizationSettings::SetLockLanguageById(int idValue) { SetLockLanguage(static_cast<Language>(idValue)); }

void LocalizationSettings::SetLockLanguageToChinese() { SetLockLanguage(Language::Chinese); }

}  // namespace wx
