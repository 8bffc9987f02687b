/*
 * Keeps one language state per world and works the language out from the saved option, the
 * device's language and the default. CurrentLanguage does this at the first read of a frame, while
 * SetCurrentLanguage stores a choice and takes effect at once; both raise the change event after
 * the state has been updated. The state is reached through S, which also hands the save file its
 * access to the option on first use in a world.
 */
#include "localization/localization.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/cross_platform_system_language.h"
#include "engine/log.h"
#include "localization/localization_settings.h"
#include "persistence/document/save_file_values_protector.h"
#include "persistence/values/savable_int.h"

namespace wx {

namespace {

using Language = LocalizationLanguageTypes;
using engine::CrossPlatformSystemLanguage;
using engine::SystemLanguage;

struct State {
  engine::Event<Language, Language> languageChanged;
  Language currentLanguage = Language::English;
  bool hasSetSystemDesiredLanguage = false;
  Language systemDesiredLanguage = Language::English;
  std::unique_ptr<SavableInt> languageSaver;
  // The frame of the last evaluation; -1 stands for none yet.
  int lastUpdateCurrentLanguageFrameCount = -1;
  bool installed = false;
  // The last fallback warned about: the unavailable language and the languages offered then. The
  // same fallback warns once, not again in every frame in which the language is read.
  std::optional<std::pair<Language, std::string>> warnedFallback;
};
engine::PerWorld<State> gState;

void InstallLanguageOptionAccess() {
  // The language passes through here as its plain enum value, not as the saved option, which is
  // one higher.
  SaveFileValuesProtector::SetLanguageOptionAccess({
      [] { return Localization::HasSavedLanguageOption(); },
      [] { return static_cast<int>(Localization::CurrentLanguage()); },
      [](int language) { Localization::SetCurrentLanguage(static_cast<Language>(language)); },
      [](int language) { return engine::EnumToString(static_cast<Language>(language)); },
  });
}

State& S() {
  State& state = *gState;
  if (!state.installed) {
    // Set before installing, so that a call of S from within the installation would not install
    // again.
    state.installed = true;
    InstallLanguageOptionAccess();
  }
  return state;
}

bool Contains(const std::vector<Language>& languages, Language language) {
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

// The option is the language value plus one. Saturating: an option from an edited save must not
// overflow.
int OptionOf(Language language) {
  // A value of 3 is stored as 4; INT_MAX stays as it is.
  const int value = static_cast<int>(language);
  return value == INT_MAX ? value : value + 1;
}
// The inverse: option 4 gives value 3, and INT_MIN is kept, since subtracting one would overflow.
Language LanguageOfOption(int option) { return static_cast<Language>(option == INT_MIN ? option : option - 1); }

int FrameCount() { return engine::Time().frameCount(); }

void WarnFallback(State& state, LocalizationSettings& settings, Language candidate) {
  std::string names = settings.AvailableLanguageNames();
  // Silent only when both the language and the list of offered names match the last warning, so a
  // changed list warns again.
  if (state.warnedFallback && state.warnedFallback->first == candidate && state.warnedFallback->second == names) return;
  engine::Log::WarningFormat(
      &settings, "Language now ({0}) is not included in available langs: {1}. Fall back to default lang {2}.",
      candidate, names, settings.DefaultLanguage());
  state.warnedFallback.emplace(candidate, std::move(names));
}

}  // namespace

Language Localization::CurrentLanguage() {
  State& state = S();
  const int frame = FrameCount();
  if (frame == state.lastUpdateCurrentLanguageFrameCount) return state.currentLanguage;
  // Stamped before the work, so that listeners that read the language during the change event
  // below get the stored value instead of starting another evaluation.
  state.lastUpdateCurrentLanguageFrameCount = frame;
  LocalizationSettings& settings = *LocalizationSettings::Instance();
  if (settings.logInfo) engine::Log::InfoFormat("Get and update {0} at frame {1}.", "CurrentLanguage", frame);

  SavableInt& saver = LanguageSaver();
  // A saved choice wins over the device's language, even when it turns out not to be offered: the
  // fallback is then the default language, not the device's.
  Language candidate = saver.HasBeenSaved() ? LanguageOfOption(saver.Value()) : SystemDesiredLanguage();
  if (Contains(settings.AvailableLanguageTypes(), candidate)) {
    // Forgets the last warning, so that the same fallback warns again if it comes back.
    state.warnedFallback.reset();
  } else {
    WarnFallback(state, settings, candidate);
    candidate = settings.DefaultLanguage();
  }
  // The state starts as English, so a first evaluation that gives French raises a change from
  // English, and one that gives English raises none.
  if (candidate != state.currentLanguage) {
    if (settings.logInfo)
      engine::Log::InfoFormat("{0} updated to {1} in [get] at frame {2}", "CurrentLanguage", candidate, frame);
    const Language previous = state.currentLanguage;
    state.currentLanguage = candidate;
    OnLanguageChanged(candidate, previous);
  }
  // Not the candidate, because a listener may have set another language during the event.
  return state.currentLanguage;
}

void Localization::SetCurrentLanguage(Language language) {
  State& state = S();
  LocalizationSettings& settings = *LocalizationSettings::Instance();
  if (!Contains(settings.AvailableLanguageTypes(), language)) {
    engine::Log::WarningFormat(&settings, "Cannot set language to {0}. It's not included in available languages: {1}.",
                               language, settings.AvailableLanguageNames());
    return;
  }
  // Evaluated first, so a pending change is announced on its own and the old language is the one
  // really in force.
  const Language old = CurrentLanguage();
  state.currentLanguage = language;
  state.lastUpdateCurrentLanguageFrameCount = FrameCount();
  // Stored before the event, so that listeners already find the new option.
  LanguageSaver().SetValue(OptionOf(language));
  if (old != language) OnLanguageChanged(language, old);
}

engine::Event<Language, Language>& Localization::LanguageChanged() { return S().languageChanged; }

Language Localization::SystemDesiredLanguage() {
  State& state = S();
  if (state.hasSetSystemDesiredLanguage) return state.systemDesiredLanguage;
  LocalizationSettings& settings = *LocalizationSettings::Instance();
  const Language mapped = GetSystemDesiredLanguage();
  // Only for the log lines; the mapping asks for the device's language itself.
  const SystemLanguage system = CrossPlatformSystemLanguage::Current();
  if (Contains(settings.AvailableLanguageTypes(), mapped)) {
    state.systemDesiredLanguage = mapped;
    if (settings.logInfo)
      engine::Log::InfoFormat("{0} is set to {1} by SystemLanguage {2}.", "SystemDesiredLanguage", mapped, system);
  } else {
    state.systemDesiredLanguage = settings.DefaultLanguage();
    if (settings.logInfo)
      engine::Log::InfoFormat(
          "{0} ({1} by SystemLanguage {2}) is not included in available languages. Fall back to default language "
          "({3}) in {4}.",
          "SystemDesiredLanguage", mapped, system, state.systemDesiredLanguage, "LocalizationSettings");
  }
  state.hasSetSystemDesiredLanguage = true;
  return state.systemDesiredLanguage;
}

// Both the general and the simplified Chinese of the device become Chinese; a device language
// without a case becomes English, even if English isn't offered.
Language Localization::GetSystemDesiredLanguage() {
  switch (CrossPlatformSystemLanguage::Current()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return Language::Chinese;
    case SystemLanguage::ChineseTraditional:
      return Language::ChsTraditional;
    case SystemLanguage::French:
      return Language::French;
    case SystemLanguage::German:
      return Language::German;
    case SystemLanguage::Italian:
      return Language::Italian;
    case SystemLanguage::Spanish:
      return Language::Spanish;
    case SystemLanguage::Japanese:
      return Language::Japanese;
    case SystemLanguage::Russian:
      return Language::Russian;
    case SystemLanguage::Portuguese:
      return Language::Portuguese;
    case SystemLanguage::Turkish:
      return Language::Turkish;
    case SystemLanguage::Polish:
      return Language::Polish;
    case SystemLanguage::Norwegian:
      return Language::Norwegian;
    case SystemLanguage::Finnish:
      return Language::Finnish;
    case SystemLanguage::Dutch:
      return Language::Dutch;
    case SystemLanguage::Danish:
      return Language::Danish;
    case SystemLanguage::Korean:
      return Language::Korean;
    case SystemLanguage::Arabic:
      return Language::Arabic;
    // Hungarian players reach their language only by choosing it.
    default:
      return Language::English;
  }
}

bool Localization::HasSavedLanguageOption() { return LanguageSaver().HasBeenSaved(); }

// The frame stamp stays, so a language already evaluated in this frame remains until a read in a
// later one.
void Localization::DeleteLanguageOption() { LanguageSaver().Delete(); }

SavableInt& Localization::LanguageSaver() {
  State& state = S();
  if (!state.languageSaver)
    state.languageSaver =
        std::make_unique<SavableInt>(std::string(LanguageOptionKey), -1, LocalizationSettings::Instance()->saveMethod);
  return *state.languageSaver;
}

bool Localization::LogInfo() { return LocalizationSettings::Instance()->logInfo; }

void Localization::OnLanguageChanged(Language newLanguage, Language oldLanguage) {
  if (LogInfo()) engine::Log::InfoFormat("Localization language changed to {0} from {1}.", newLanguage, oldLanguage);
  S().languageChanged.Invoke(newLanguage, oldLanguage);
}

void InstallLocalization(engine::World& world) {
  // Makes the given world the current one, so that S reaches that world's state.
  engine::WorldScope scope(world);
  S();
}

}  // namespace wx
