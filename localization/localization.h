#pragma once
// The one language the whole game shows: the language the player chose (the saved option "loc_lang"
// holds the language value plus one), else the device's language mapped to an offered one, else
// the default language. It is worked out lazily, at most once per frame, by whichever code reads
// it first in that frame, and every change is announced through LanguageChanged.
#include <string_view>

#include "engine/event.h"
#include "engine/platform.h"
#include "engine/world.h"
#include "localization/localization_language_types.h"

namespace wx {

class SavableInt;

class Localization {
 public:
  using Language = LocalizationLanguageTypes;

  static constexpr std::string_view LanguageOptionKey = "loc_lang";

  // The language in force (worked out again at the first read of every frame).
  static Language CurrentLanguage();
  // A language that is not offered is refused with a warning. Otherwise it becomes current and
  // is stored as the player's option, also when it already was the current language.
  static void SetCurrentLanguage(Language language);
  // (newLanguage, oldLanguage), after every change of the current language.
  static engine::Event<Language, Language>& LanguageChanged();

  // The device's language mapped to an offered language (else the default one), worked out once.
  static Language SystemDesiredLanguage();
  // The device's language mapped to a language of the game, without an availability check.
  static Language GetSystemDesiredLanguage();

  static bool HasSavedLanguageOption();
  // The next evaluation takes the system-desired language again.
  static void DeleteLanguageOption();
  // The saved option, made on first use in the settings' save location of that moment.
  static SavableInt& LanguageSaver();
  static bool LogInfo();
  // Logs the change when logging is on, then raises LanguageChanged.
  static void OnLanguageChanged(Language newLanguage, Language oldLanguage);
};

// Lets the save file carry the language option across clearing and reverting its document. The
// first use of the current language in a world does this as well; the game calls it at start-up,
// before any save document can be cleared.
void InstallLocalization(engine::World& world);

}  // namespace wx
