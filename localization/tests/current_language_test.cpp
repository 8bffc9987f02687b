/*
 * Pins down how the current language follows from the device, the stored option, the configured
 * languages and the lock, and what is stored, announced and logged on the way. Device, Offer and
 * StoreOption set those inputs, Tick moves to the next frame, and changes collects the announced
 * pairs. The language is worked out at the first read of a frame, so a test that alters the option
 * or the offered list after a read needs a Tick before it can expect the new result, while setting
 * or locking a language acts at once. The option holds the language's id plus one, and English has
 * the id -1.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "localization/localization.h"
#include "localization/localization_settings.h"
#include "localization/tests/localization_test_support.h"
#include "persistence/values/savable_int.h"

namespace wx {
namespace {

using engine::LogType;
using engine::SystemLanguage;
using Language = LocalizationLanguageTypes;
using Change = std::pair<Language, Language>;

// ---- the first read -----------------------------------------------------------------------

struct FirstRead {
  SystemLanguage device;
  std::vector<Language> offered;
  Language expected;
  // Pairs of new and previous language. A run starts from English, so a case that ends in English
  // expects none.
  std::vector<Change> changes;
};

class FirstReadTest : public testing::LocalizationTest, public ::testing::WithParamInterface<FirstRead> {};

TEST_P(FirstReadTest, TakesTheDevicesLanguageWhenOfferedWithoutStoringAnOption) {
  const FirstRead& c = GetParam();
  Device(c.device);
  Offer(c.offered);
  EXPECT_EQ(Localization::CurrentLanguage(), c.expected);
  // The desired language already includes the fallback: for a Korean device with only Chinese and
  // English offered it is Chinese, not Korean.
  EXPECT_EQ(Localization::SystemDesiredLanguage(), c.expected);
  EXPECT_EQ(changes, c.changes);
  // Following the device is not a choice of the player. A stored option would win over the device
  // in later reads.
  EXPECT_FALSE(Localization::HasSavedLanguageOption());
  EXPECT_EQ(StoredOption(), std::nullopt);
  // Falling back from the device's language is ordinary and must not warn, unlike a stored option
  // that is not offered.
  EXPECT_EQ(logs().Count(LogType::Warning), 0);
}

// The first offered language is the default, used only when the wish is not offered. Korean is
// missing from its list, so Chinese, listed first, is expected although English is there too. A
// simplified Chinese device gets Chinese although French comes first, and an unknown device wishes
// for English, which is offered, so German is not taken.
INSTANTIATE_TEST_SUITE_P(
    Devices, FirstReadTest,
    ::testing::Values(
        FirstRead{SystemLanguage::ChineseTraditional,
                  {Language::English, Language::Chinese, Language::ChsTraditional},
                  Language::ChsTraditional,
                  {{Language::ChsTraditional, Language::English}}},
        // Hungarian is never the device's wish: the player has to choose it.
        FirstRead{SystemLanguage::Hungarian, {Language::English, Language::Hungarian}, Language::English, {}},
        FirstRead{SystemLanguage::Korean,
                  {Language::Chinese, Language::English},
                  Language::Chinese,
                  {{Language::Chinese, Language::English}}},
        FirstRead{SystemLanguage::ChineseSimplified,
                  {Language::French, Language::Chinese},
                  Language::Chinese,
                  {{Language::Chinese, Language::English}}},
        FirstRead{SystemLanguage::Unknown, {Language::German, Language::English}, Language::English, {}}));

using CurrentLanguageTest = testing::LocalizationTest;

TEST_F(CurrentLanguageTest, MapsEveryDeviceLanguageOfTheGameAndTheRestToEnglish) {
  struct Case {
    SystemLanguage device;
    Language expected;
  };
  // Chinese and ChineseSimplified share one result. Hungarian is a language of the game, yet as a
  // device language it expects English, just as Swedish does.
  const Case cases[] = {
      {SystemLanguage::Chinese, Language::Chinese},
      {SystemLanguage::ChineseSimplified, Language::Chinese},
      {SystemLanguage::ChineseTraditional, Language::ChsTraditional},
      {SystemLanguage::French, Language::French},
      {SystemLanguage::German, Language::German},
      {SystemLanguage::Italian, Language::Italian},
      {SystemLanguage::Spanish, Language::Spanish},
      {SystemLanguage::Japanese, Language::Japanese},
      {SystemLanguage::Russian, Language::Russian},
      {SystemLanguage::Portuguese, Language::Portuguese},
      {SystemLanguage::Turkish, Language::Turkish},
      {SystemLanguage::Polish, Language::Polish},
      {SystemLanguage::Norwegian, Language::Norwegian},
      {SystemLanguage::Finnish, Language::Finnish},
      {SystemLanguage::Dutch, Language::Dutch},
      {SystemLanguage::Danish, Language::Danish},
      {SystemLanguage::Korean, Language::Korean},
      {SystemLanguage::Arabic, Language::Arabic},
      {SystemLanguage::Hungarian, Language::English},
      {SystemLanguage::English, Language::English},
      {SystemLanguage::Swedish, Language::English},
      {SystemLanguage::Unknown, Language::English},
  };
  // GetSystemDesiredLanguage works the wish out at each call, so one test can go through many
  // devices; SystemDesiredLanguage would keep its first answer. No languages are offered here, so
  // the wish is seen before any fallback.
  for (const Case& c : cases) {
    Device(c.device);
    EXPECT_EQ(Localization::GetSystemDesiredLanguage(), c.expected) << engine::EnumName(c.device);
  }
}

TEST_F(CurrentLanguageTest, TheSystemDesiredLanguageIsWorkedOutOnceAndLoggedWhenAsked) {
  LocalizationSettings* settings = Offer({Language::English, Language::French});
  // Has to be on before the first read, because the desired language is worked out and logged just
  // once.
  settings->logInfo = true;
  Device(SystemLanguage::French);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::French);
  // The order of the lines shows the nesting: the read begins, works out the desired language on
  // its way, updates the current one and then announces the change.
  EXPECT_EQ(logs().Texts(LogType::Log), (std::vector<std::string>{
                                            "Get and update CurrentLanguage at frame 0.",
                                            "SystemDesiredLanguage is set to French by SystemLanguage French.",
                                            "CurrentLanguage updated to French in [get] at frame 0",
                                            "Localization language changed to French from English.",
                                        }));

  logs().Clear();
  // The device and the offered list both change to German. The desired language staying French
  // shows that the device is not asked again, so the German read after the tick comes from the
  // fallback to the only offered language.
  settings->availableLanguageTypes = {Language::German};
  Device(SystemLanguage::German);
  EXPECT_EQ(Localization::SystemDesiredLanguage(), Language::French);  // kept for the run
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);  // French is no longer offered
}

TEST_F(CurrentLanguageTest, ADeviceLanguageThatIsNotOfferedFallsBackToTheDefaultLanguage) {
  // Spanish comes first and is the default. English is offered as well, so a fallback fixed to
  // English would fail the test.
  LocalizationSettings* settings = Offer({Language::Spanish, Language::English});
  settings->logInfo = true;
  Device(SystemLanguage::Japanese);
  EXPECT_EQ(Localization::SystemDesiredLanguage(), Language::Spanish);
  // The message names the wish before the fallback, which the returned value no longer shows.
  EXPECT_TRUE(logs().Has(LogType::Log,
                         "SystemDesiredLanguage (Japanese by SystemLanguage Japanese) is not included in available "
                         "languages. Fall back to default language (Spanish) in LocalizationSettings."));
}

// ---- setting the language -----------------------------------------------------------------

TEST_F(CurrentLanguageTest, ALanguageThatIsNotOfferedIsRefused) {
  Offer({Language::English, Language::Chinese});
  // Read first, so that the language is settled and the refusal can be seen to leave it as it is.
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  Localization::SetCurrentLanguage(Language::French);
  // The warning lists the offered languages in their configured order.
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{
                "Cannot set language to French. It's not included in available languages: English, Chinese."});
  // The settings asset is the warning's context, which leads from the log to the list to edit.
  EXPECT_EQ(logs().entries().back().context, "localization_settings (LocalizationSettings)");
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  // A refusal neither announces nor stores anything, so the next frame's read cannot pick French
  // up either.
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(StoredOption(), std::nullopt);
}

TEST_F(CurrentLanguageTest, SettingStoresTheLanguagePlusOneAndAnnouncesOnlyAChange) {
  Offer({Language::English, Language::Chinese, Language::Hungarian});
  Device(SystemLanguage::Chinese);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // Drops the change from English to the device's Chinese, so that only the changes made by
  // setting are counted.
  changes.clear();

  Localization::SetCurrentLanguage(Language::English);
  // English is -1, stored as 0. So 0 is a real choice and differs from having no option, which
  // reads as nullopt.
  EXPECT_EQ(StoredOption(), 0);
  EXPECT_EQ(changes, (std::vector<Change>{{Language::English, Language::Chinese}}));

  Localization::SetCurrentLanguage(Language::Hungarian);
  // Hungarian is 17, stored as 18. A Hungarian device would have led to English, so setting it is
  // the way to reach it.
  EXPECT_EQ(StoredOption(), 18);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Hungarian);
  // The new frame reads the option back. It must give the same language without a third
  // announcement.
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Hungarian);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(CurrentLanguageTest, ChoosingTheLanguageInForceRecordsItAsThePlayersChoice) {
  Offer({Language::English, Language::German});
  Device(SystemLanguage::German);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);
  changes.clear();
  // German is in force from the device alone. Nothing changes, so nothing is announced, yet the
  // option must be written (2 + 1 = 3) or the choice would be lost when the device's language
  // changes.
  Localization::SetCurrentLanguage(Language::German);
  EXPECT_EQ(StoredOption(), 3);
  EXPECT_TRUE(Localization::HasSavedLanguageOption());
  EXPECT_TRUE(changes.empty());
}

TEST_F(CurrentLanguageTest, TheStoredOptionIsReadAgainAtTheFirstReadOfALaterFrame) {
  Offer({Language::English, Language::ChsTraditional, Language::German});
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  // Frame 0 has had its read, so the option is stored after the tick, where the next read is the
  // first of its frame.
  Tick();
  StoreOption(3);  // German + 1
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);
  StoreOption(8);  // ChsTraditional + 1, within the same frame
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);  // the second read agrees with the first
  EXPECT_EQ(changes, (std::vector<Change>{{Language::German, Language::English}}));

  // Only now is the 8 taken up. The announced previous language is German, the one in force until
  // this read.
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::ChsTraditional);
  EXPECT_EQ(changes.back(), (Change{Language::ChsTraditional, Language::German}));
}

TEST_F(CurrentLanguageTest, DeletingTheOptionReturnsToTheDevicesLanguageNextFrame) {
  Offer({Language::English, Language::French, Language::German});
  Device(SystemLanguage::French);
  // Works without an earlier read and leaves German stored, so the deletion below has something to
  // remove.
  Localization::SetCurrentLanguage(Language::German);
  changes.clear();
  Localization::DeleteLanguageOption();
  EXPECT_FALSE(Localization::HasSavedLanguageOption());
  // Deleting touches the option only: the language stays in force for the rest of the frame and
  // nothing is announced yet.
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::French);
  EXPECT_EQ(changes, (std::vector<Change>{{Language::French, Language::German}}));
}

TEST_F(CurrentLanguageTest, AStoredLanguageNoLongerOfferedFallsBackAndWarnsOnce) {
  Offer({Language::English, Language::Chinese});
  StoreOption(6);  // Japanese + 1
  const std::string warning =
      "Language now (Japanese) is not included in available langs: English, Chinese. Fall back to default lang "
      "English.";
  // The option is read again in each of the four frames, but the warning must come just once. The
  // loop ends with a tick, so the option stored below meets a frame without a read and needs no
  // tick of its own.
  for (int frame = 0; frame < 4; ++frame) {
    EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
    Tick();
  }
  EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{warning});
  EXPECT_EQ(StoredOption(), 6);  // the option stays until the player chooses

  StoreOption(2);  // French + 1: another language that is not offered warns again
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  EXPECT_EQ(logs().Count(LogType::Warning), 2);

  // Stores 1, an offered language. With this good option in between, the 2 that has already warned
  // must warn again when it returns.
  Localization::SetCurrentLanguage(Language::Chinese);
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  StoreOption(2);  // after a good option, the same fault again is news
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  EXPECT_EQ(logs().Count(LogType::Warning), 3);
}

TEST_F(CurrentLanguageTest, AnOptionOutsideEveryLanguageFallsBackWithoutOverflow) {
  Offer({Language::English});
  // Undoing the plus one with a plain INT_MIN - 1 would overflow a signed int, which is undefined
  // behaviour. The value must simply count as a language that is not offered.
  StoreOption(INT_MIN);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  EXPECT_EQ(logs().Count(LogType::Warning), 1);
}

TEST_F(CurrentLanguageTest, TheOptionLivesWhereTheSettingsSayWhenItIsFirstMade) {
  LocalizationSettings* settings = Offer({Language::English, Language::Italian});
  settings->saveMethod = SaveLocation::Preferences;
  Localization::SetCurrentLanguage(Language::Italian);
  // Italian is 3, stored as 4. The default of -100 matches no value expected here, so a missing
  // key cannot pass for a stored option.
  EXPECT_EQ(world().prefs().GetInt("loc_lang", -100), 4);
  // StoredOption looks in the save data, which must stay empty while the preferences hold the
  // option.
  EXPECT_EQ(StoredOption(), std::nullopt);

  // The place was fixed when the option was first made, so the later setting moves nothing and
  // English's 0 also lands in the preferences.
  settings->saveMethod = SaveLocation::SaveData;  // the savable is made already
  Localization::SetCurrentLanguage(Language::English);
  EXPECT_EQ(world().prefs().GetInt("loc_lang", -100), 0);
  EXPECT_EQ(Localization::LanguageSaver().SaveLocation(), SaveLocation::Preferences);
}

TEST_F(CurrentLanguageTest, TheOptionSurvivesClearingTheSaveFile) {
  Offer({Language::English, Language::German});
  StoreOption(3);  // as a loaded save holds it, before anything read the language
  saveFile()->valuesProtector.logInfo = true;
  // Clearing empties the save, so the option has to be put aside before and restored after. No
  // language was read until now, so this must work from the stored 3 alone, which the log names as
  // German (3 - 1 = 2).
  saveFile()->Clear();
  EXPECT_EQ(StoredOption(), 3);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::German);
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "SaveProtectedValues: Localization language = German"));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Localization language restored to German"));
}

// ---- the settings -------------------------------------------------------------------------

TEST_F(CurrentLanguageTest, WithoutSettingsADefaultAssetOfferingEnglishServesTheRun) {
  // No settings were offered, so the first call finds no asset, creates the default one and keeps
  // it.
  LocalizationSettings* settings = LocalizationSettings::Instance();
  EXPECT_EQ(settings->availableLanguageTypes, std::vector<Language>{Language::English});
  EXPECT_EQ(settings->saveMethod, SaveLocation::SaveData);
  EXPECT_FALSE(settings->languageLocked);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{
                "Cannot load LocalizationSettings at Resources: localization_settings. Default asset is created."});
  Offer({Language::Chinese});  // too late: the default stays in use
  EXPECT_EQ(LocalizationSettings::Instance(), settings);
  // Chinese would be expected here if the asset offered later were in use.
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
}

TEST_F(CurrentLanguageTest, AnEmptyListOfLanguagesBecomesEnglishOnceWithAWarning) {
  LocalizationSettings* settings = Offer({});
  // The first of three calls that need the list. It puts English in, so the two that follow find a
  // filled list and must not warn again.
  EXPECT_EQ(settings->AvailableLanguageNames(), "English");
  EXPECT_EQ(settings->DefaultLanguage(), Language::English);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"Available languages is null or empty! Add English as available language."});
}

TEST_F(CurrentLanguageTest, NextAndPreviousWrapAroundTheConfiguredLanguages) {
  LocalizationSettings* settings = Offer({Language::English, Language::Chinese, Language::French});
  struct Case {
    Language current;
    int offset;
    Language expected;
  };
  // The result is (index + offset) modulo 3, brought into the range 0 to 2. Chinese + 5 is 1 + 5 =
  // 6, which gives 0, English. English - 4 gives -4; C++'s % yields -1 for it, which has to become
  // 2, French. Chinese + INT_MAX is 2147483648, beyond an int, and leaves 2, French, so the sum
  // needs a wider type or a reduced offset. English + INT_MIN leaves 1, Chinese.
  const Case cases[] = {
      {Language::French, 1, Language::English},        {Language::English, -1, Language::French},
      {Language::Chinese, 1, Language::French},        {Language::Chinese, 5, Language::English},
      {Language::English, -4, Language::French},       {Language::Chinese, INT_MAX, Language::French},
      {Language::English, INT_MIN, Language::Chinese},
  };
  for (const Case& c : cases) {
    Localization::SetCurrentLanguage(c.current);
    EXPECT_EQ(settings->GetAvailableLanguageByOffsetToCurrent(c.offset), c.expected)
        << engine::EnumName(c.current) << " " << c.offset;
  }
  // French is last, so next wraps to the first language, and previous from there wraps back to the
  // last.
  Localization::SetCurrentLanguage(Language::French);
  settings->ChangeCurrentLanguageToNextAvailable();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  settings->ChangeCurrentLanguageToPrevAvailable();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::French);
}

TEST_F(CurrentLanguageTest, LockedToOneLanguageEveryOtherIsRefused) {
  LocalizationSettings* settings = Offer({Language::English, Language::Chinese, Language::French});
  // Starts from French, so that the move to Chinese below can come only from the lock.
  Device(SystemLanguage::French);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::French);
  settings->lockLanguageType = Language::Chinese;
  settings->SetLanguageLocked(true);
  // Locking acts at once, with no tick between it and this read.
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // The lock writes its language as the option, Chinese 0 + 1 = 1, so later reads agree with it.
  EXPECT_EQ(StoredOption(), 1);
  // While locked, the offered list shrinks to the lock language. The configured list is kept and
  // is still used for stepping, which is why next and previous name French and English below and
  // are then refused.
  EXPECT_EQ(settings->AvailableLanguageTypes(), std::vector<Language>{Language::Chinese});

  logs().Clear();
  Localization::SetCurrentLanguage(Language::English);
  settings->ChangeCurrentLanguageToNextAvailable();  // French: refused
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{
                "Cannot set language to English. It's not included in available languages: Chinese.",
                "Cannot set language to French. It's not included in available languages: Chinese.",
            }));
  settings->ChangeCurrentLanguageToPrevAvailable();  // English: refused
  EXPECT_EQ(logs().Count(LogType::Warning), 3);

  // A lock language that is not configured counts as the first configured one.
  settings->SetLockLanguage(Language::Japanese);
  // While locked, a new lock language takes effect at once, even Japanese, which is not
  // configured.
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Japanese);
  // Japanese has no place of its own and counts as index 0, so one step on is index 1, Chinese,
  // not the first language.
  EXPECT_EQ(settings->GetAvailableLanguageByOffsetToCurrent(1), Language::Chinese);

  settings->SetLanguageLocked(false);  // the option holds the lock language, which is not offered
  // The frame still holds Japanese. The next read finds it stored but not offered and falls back
  // to English, the first configured language.
  Tick();
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
}

TEST_F(CurrentLanguageTest, ChangingTheLockLanguageWhileUnlockedChangesNothingAtOnce) {
  LocalizationSettings* settings = Offer({Language::English, Language::Chinese});
  Localization::SetCurrentLanguage(Language::English);
  changes.clear();
  // Unlocked, this only fills in the field; the language waits for the lock.
  settings->SetLockLanguageToChinese();
  EXPECT_EQ(settings->lockLanguageType, Language::Chinese);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  settings->SetLanguageLocked(true);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // The id -1 is English. As the lock is on by now, the change is applied at once.
  settings->SetLockLanguageById(-1);
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);
  // Exactly two changes, one from locking and one from the new lock language. The step made while
  // unlocked must leave no trace.
  EXPECT_EQ(changes,
            (std::vector<Change>{{Language::Chinese, Language::English}, {Language::English, Language::Chinese}}));
}

TEST_F(CurrentLanguageTest, ScenesReachTheMenuOperationsByName) {
  LocalizationSettings* settings = Offer({Language::English, Language::Chinese});
  // True means that a handler of this name was found. The language read next shows that it also
  // ran.
  EXPECT_TRUE(settings->ReceiveMessage("ChangeCurrentLanguageToNextAvailable"));
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  // Arguments travel in a std::any, so the type held matters: an int for the id, a bool for the
  // lock. The id 0 is Chinese, chosen before the lock is turned on so that the lock takes it up.
  EXPECT_TRUE(settings->ReceiveMessage("SetLockLanguageById", std::any(0)));
  EXPECT_TRUE(settings->ReceiveMessage("SetLanguageLocked", std::any(true)));
  EXPECT_EQ(settings->AvailableLanguageTypes(), std::vector<Language>{Language::Chinese});
}

}  // namespace
}  // namespace wx
