#include "persistence/document/save_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/text_asset.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/temp_save_engine.h"
#include "persistence/tests/save_test_support.h"
#include "persistence/values/savable_int_asset.h"

namespace wx::save_file_test {

struct Note {
  std::string text;
};
ENGINE_JSON_FIELDS(Note, text);

}  // namespace wx::save_file_test

namespace wx {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogType;
using save_file_test::Note;
using save_test::MakeSaveFile;
using save_test::ManualSaveEngine;
using save_test::StartSaveSystem;

// What the save file announced, in order: "refreshed", "loaded true ", "saved false disk full".
class Recorder {
 public:
  explicit Recorder(SaveFile* file) {
    file->DataRefreshed.Add([this](SaveFile*) { events.push_back("refreshed"); });
    file->LoadCompleted.Add([this](SaveFile*, bool success, const std::string& message) {
      events.push_back(std::string("loaded ") + (success ? "true " : "false ") + message);
    });
    file->SaveCompleted.Add([this](SaveFile*, bool success, const std::string& message) {
      events.push_back(std::string("saved ") + (success ? "true " : "false ") + message);
    });
  }
  std::vector<std::string> events;
};

class SaveFileTest : public engine::testing::EngineTest {
 protected:
  // Started on the memory engine: the first load finds nothing and leaves a cleared document.
  void StartOnMemory() { StartSaveSystem(memory); }

  SaveFile* file = MakeSaveFile();
  TempSaveEngine* memory = world().resources().Create<TempSaveEngine>("memory");
};

// ---- meta data ----------------------------------------------------------------------------

TEST_F(SaveFileTest, SaveWritesTheMetaDataRecord) {
  StartOnMemory();
  calendar().SetUtcNow(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  file->Save();
  const std::string stored = *memory->dataStringDict.Find("save");
  SaveData read(stored);
  EXPECT_EQ(*read.JsonStrings().Find("meta_data"),
            R"({"lastSaveUtcDateTimeBinaryString":"5250082658427387904","playTimeInSeconds":0})");
  const SaveFile::MetaData meta = file->RootMetaData();
  EXPECT_EQ(meta.LastSaveUtcDateTime(), DateTime(2024, 1, 1));
  EXPECT_EQ(meta.LastSaveUtcDateTime().Kind(), DateTimeKind::Utc);
}

TEST_F(SaveFileTest, NeverSavedDocumentHasTheZeroMetaData) {
  StartOnMemory();
  const SaveFile::MetaData meta = file->RootMetaData();
  EXPECT_EQ(meta.LastSaveUtcDateTime(), DateTime(1985, 5, 9));
  EXPECT_EQ(meta.PlayTimeInSeconds(), 0);
  EXPECT_EQ(SaveFile::GetMetaDataFromSaveData(nullptr).playTimeInSeconds, 0);
}

TEST_F(SaveFileTest, PlayTimeAddsTheSecondsBetweenSavesRoundedHalfToEven) {
  StartOnMemory();
  // A lead-in that makes every clock reading below an exact float.
  Tick(0.6f);
  file->Save();
  struct Case {
    float apart;
    int added;
  };
  const Case cases[] = {{10.4f, 10}, {10.5f, 10}, {11.5f, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apart);
    const int before = file->RootMetaData().PlayTimeInSeconds();
    Tick(c.apart);
    file->Save();
    EXPECT_EQ(file->RootMetaData().PlayTimeInSeconds() - before, c.added);
  }
}

TEST_F(SaveFileTest, MetaDataValuesAndText) {
  SaveFile::MetaData meta;
  meta.SetPlayTimeInSeconds(-5);
  EXPECT_EQ(meta.PlayTimeInSeconds(), 0);
  meta.lastSaveUtcDateTimeBinaryString = "yesterday";
  EXPECT_EQ(meta.LastSaveUtcDateTime(), DateTime(1985, 5, 9));
  meta.SetLastSaveUtcDateTime(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(meta.lastSaveUtcDateTimeBinaryString, "5250082658427387904");
  meta.SetPlayTimeInSeconds(5400);
  calendar().SetLocalOffsetSeconds(8 * 3600);
  EXPECT_EQ(meta.ToString(), "(lastSaveLocalTime = 2024-01-01 08:00:00, playTime = 5400s / 1.500h)");
}

// ---- slots --------------------------------------------------------------------------------

TEST_F(SaveFileTest, ActiveSlotMakesItsDocumentCurrent) {
  StartOnMemory();
  Recorder recorder(file);
  file->SetActiveSlotName("a");
  auto slot = file->Data();
  EXPECT_NE(slot, file->RootData());
  EXPECT_EQ(slot, file->RootData()->GetJsonObject<SaveData>("slot-a"));
  file->Data()->SetInt("level", 3);
  file->SetActiveSlotName("a");
  EXPECT_EQ(recorder.events, std::vector<std::string>{"refreshed"});
  file->SetActiveSlotName("");
  EXPECT_EQ(file->Data(), file->RootData());
  file->Save();
  SaveData stored(*memory->dataStringDict.Find("save"));
  EXPECT_EQ(stored.GetJsonObject<SaveData>("slot-a")->GetInt("level"), 3);
}

// ---- clear and revert ---------------------------------------------------------------------

// A save file with one value of each protected kind and one unprotected value of each kind.
class ProtectedValuesTest : public SaveFileTest {
 protected:
  ProtectedValuesTest() {
    gold = world().resources().Create<SavableIntAsset>("gold");
    auto& protector = file->valuesProtector;
    protector.savableIntAssets = {gold};
    protector.intKeys = {"kept_int"};
    protector.floatKeys = {"kept_float"};
    protector.stringKeys = {"kept_string"};
    protector.jsonKeys = {"kept_object", "kept_text"};
    SaveFileValuesProtector::SetLanguageOptionAccess({
        [this] { return languageSaved; },
        [this] { return language; },
        [this](int value) { languageSets.push_back(value); },
        [](int value) { return "language " + std::to_string(value); },
    });
    StartOnMemory();
  }

  void Fill() {
    auto data = file->Data();
    gold->SetValue(5);
    data->SetInt("kept_int", 1);
    data->SetFloat("kept_float", 1.5f);
    data->SetString("kept_string", "kept");
    note->text = "live";
    data->SetJsonObject("kept_object", note);
    data->JsonStrings().Set("kept_text", R"({"text":"stored"})");
    data->SetInt("other_int", 2);
    data->SetFloat("other_float", 2.5f);
    data->SetString("other_string", "gone");
    data->SetJsonObject("other_object", std::make_shared<Note>());
    file->GetSaveDataAtSlot("a")->SetInt("level", 4);
  }

  void ExpectProtectedKept() {
    auto data = file->Data();
    EXPECT_EQ(gold->Value(), 5);
    EXPECT_EQ(data->GetInt("kept_int"), 1);
    EXPECT_EQ(data->GetFloat("kept_float"), 1.5f);
    EXPECT_EQ(data->GetString("kept_string"), "kept");
    EXPECT_EQ(data->GetJsonObject<Note>("kept_object"), note);
    EXPECT_EQ(data->GetJsonObject<Note>("kept_text")->text, "stored");
  }

  SavableIntAsset* gold = nullptr;
  std::shared_ptr<Note> note = std::make_shared<Note>();
  bool languageSaved = true;
  int language = 3;
  std::vector<int> languageSets;  // what the protector set the language to
};

TEST_F(ProtectedValuesTest, ClearKeepsOnlyTheProtectedValues) {
  Fill();
  file->Save();
  Recorder recorder(file);
  languageSets.clear();
  file->Clear();
  ExpectProtectedKept();
  EXPECT_EQ(languageSets, std::vector<int>{3});
  auto data = file->Data();
  EXPECT_FALSE(data->HasInt("other_int"));
  EXPECT_FALSE(data->HasFloat("other_float"));
  EXPECT_FALSE(data->HasString("other_string"));
  EXPECT_FALSE(data->HasJsonObject("other_object"));
  EXPECT_FALSE(data->HasJsonObject("slot-a"));
  EXPECT_FALSE(data->HasJsonObject("meta_data"));
  EXPECT_EQ(recorder.events, std::vector<std::string>{"refreshed"});
  EXPECT_EQ(file->LastJson(), data->Json());
}

TEST_F(ProtectedValuesTest, ClearRestoresTheLanguageOnlyWhenOneWasSaved) {
  languageSets.clear();
  languageSaved = false;
  file->Clear();
  file->valuesProtector.protectLocalizationLanguageOption = false;
  languageSaved = true;
  file->Clear();
  EXPECT_TRUE(languageSets.empty());
}

TEST_F(ProtectedValuesTest, RevertRestoresTheLastSaveExceptTheProtectedValues) {
  Fill();
  file->Save();
  auto data = file->Data();
  data->SetInt("other_int", 20);
  data->SetInt("kept_int", 10);
  data->SetString("new", "unsaved");
  file->RevertUnsavedChanges();
  data = file->Data();
  EXPECT_EQ(data->GetInt("other_int"), 2);
  EXPECT_EQ(data->GetInt("kept_int"), 10);
  EXPECT_FALSE(data->HasString("new"));
}

TEST_F(SaveFileTest, RevertWithoutAnyTextDoesNothing) {
  Recorder recorder(file);
  file->RevertUnsavedChanges();
  EXPECT_TRUE(recorder.events.empty());
}

// ---- clipboard and imports ----------------------------------------------------------------

TEST_F(SaveFileTest, CopyAndPasteThroughTheClipboard) {
  StartOnMemory();
  file->RootData()->SetInt("gold", 7);
  file->CopyToClipboard();
  EXPECT_EQ(engine::Clipboard::GetText(), file->RootData()->Json());
  EXPECT_TRUE(logs().Has(LogType::Log, "SaveFile <save> json data copied to clipboard. Size = 0.14 KB"));

  file->RootData()->SetInt("gold", 1);
  Recorder recorder(file);
  file->PasteFromClipboard();
  EXPECT_EQ(file->RootData()->GetInt("gold"), 7);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"refreshed", "loaded true "}));
}

TEST_F(SaveFileTest, PastingTextThatIsNoDocumentChangesNothing) {
  StartOnMemory();
  file->RootData()->SetInt("gold", 1);
  const std::string lastJson = file->LastJson();
  engine::Clipboard::SetText("gold = 7");
  Recorder recorder(file);
  file->PasteFromClipboard();
  EXPECT_EQ(file->RootData()->GetInt("gold"), 1);
  EXPECT_EQ(file->LastJson(), lastJson);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_TRUE(recorder.events[0].starts_with("loaded false "));
}

TEST_F(SaveFileTest, TextAssetImportSavesAndReloadsTheActiveScene) {
  StartOnMemory();
  int builds = 0;
  world().scenes().Register("Home", [&] { ++builds; });
  ASSERT_TRUE(world().scenes().LoadScene("Home").ok());
  auto* asset = world().resources().Create<engine::TextAsset>("backup", R"({"ints":{"keys":["gold"],"values":[9]}})");
  file->LoadFromTextAsset(asset);
  EXPECT_EQ(file->RootData()->GetInt("gold"), 9);
  EXPECT_EQ(SaveData(*memory->dataStringDict.Find("save")).GetInt("gold"), 9);
  EXPECT_EQ(builds, 2);
  file->LoadFromTextAsset(nullptr);
  EXPECT_EQ(builds, 2);
}

// ---- guarded saves and loads --------------------------------------------------------------

TEST_F(SaveFileTest, SaveBeforeTheFirstLoadIsRefusedAndWritesNothing) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");
  StartSaveSystem(manual);
  ASSERT_EQ(manual->loads.size(), 1u);  // the start-up load, not completed yet
  Recorder recorder(file);
  file->Save();
  EXPECT_TRUE(manual->saves.empty());
  EXPECT_EQ(recorder.events,
            std::vector<std::string>{"saved false Cannot save SaveFile <save> before it has been loaded."});
  EXPECT_TRUE(logs().Has(LogType::Warning, "Cannot save SaveFile <save> before it has been loaded."));
}

TEST_F(SaveFileTest, SaveAndLoadWhileTheEngineIsNotInstalledAreRefused) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");
  manual->holdInstallation = true;
  StartSaveSystem(manual);
  Recorder recorder(file);
  file->Load();
  file->Save();
  EXPECT_TRUE(manual->loads.empty());
  EXPECT_TRUE(manual->saves.empty());
  EXPECT_EQ(file->LoadedTimes(), 0);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"loaded false Cannot load SaveFile <save> while SaveEngine is not installed.",
                                      "saved false Cannot save SaveFile <save> before it has been loaded."}));
}

TEST_F(SaveFileTest, EachSaveInFlightGetsItsOwnCompletion) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");
  HybridSaveEngine* hybrid = StartSaveSystem(manual);
  manual->CompleteLoad(0, true, "");
  file->RootData()->SetInt("gold", 1);
  file->Save();
  file->RootData()->SetInt("gold", 2);
  file->Save();
  ASSERT_EQ(manual->saves.size(), 2u);
  EXPECT_EQ(hybrid->SaveCompleted.Count(), 1);  // one handler however many are in flight

  Recorder recorder(file);
  manual->CompleteSave(1, true);
  EXPECT_EQ(file->LastJson(), manual->saves[1].text);
  manual->CompleteSave(0, false);
  EXPECT_EQ(file->LastJson(), manual->saves[1].text);  // a failed save leaves it
  manual->CompleteSave(0, true);                        // completed already: ignored
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"saved true ", "saved false disk full"}));
  EXPECT_EQ(hybrid->SaveCompleted.Count(), 0);
}

TEST_F(SaveFileTest, AnEngineThatNeverCompletesKeepsOneHandler) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");
  HybridSaveEngine* hybrid = StartSaveSystem(manual);
  manual->CompleteLoad(0, true, "");
  for (int i = 0; i < 40; ++i) file->Save();
  EXPECT_EQ(hybrid->SaveCompleted.Count(), 1);
}

TEST_F(SaveFileTest, LoadCompletedForAnotherSaveFileChangesNothingHere) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");
  StartSaveSystem(manual);
  auto* other = world().resources().Create<SaveFile>("other");
  Recorder recorder(file);
  manual->loads[0].saveFile = other;
  manual->CompleteLoad(0, true, R"({"ints":{"keys":["gold"],"values":[1]}})");
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(file->LoadedTimes(), 0);
  EXPECT_FALSE(file->RootData()->HasInt("gold"));
}

TEST_F(SaveFileTest, FirstStartWithNothingStoredEndsWithAClearedDocument) {
  Recorder recorder(file);
  StartOnMemory();
  EXPECT_EQ(file->LoadedTimes(), 1);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"refreshed", "loaded false TempSaveEngine Dictionary doesn't has key: save"}));
  EXPECT_EQ(logs().Count(LogType::Warning), 0);
  file->Save();
  EXPECT_EQ(recorder.events.back(), "saved true ");
}

TEST_F(SaveFileTest, UnreadableStoredTextIsKeptAsideBeforeTheFreshStart) {
  memory->dataStringDict.Set("save", "{\"ints\":{\"keys\":[\"gold\"");
  Recorder recorder(file);
  StartOnMemory();
  EXPECT_EQ(file->LoadedTimes(), 1);
  EXPECT_TRUE(file->RootData()->Ints().Empty());
  ASSERT_NE(memory->dataStringDict.Find("save.bad"), nullptr);
  EXPECT_EQ(*memory->dataStringDict.Find("save.bad"), "{\"ints\":{\"keys\":[\"gold\"");
  EXPECT_TRUE(logs().Has(LogType::Warning, "Unreadable save data of save (SaveFile) is kept aside as save.bad"));
  ASSERT_FALSE(recorder.events.empty());
  EXPECT_TRUE(recorder.events.back().starts_with("loaded false The stored save data cannot be read: "));
  file->Save();
  EXPECT_EQ(*memory->dataStringDict.Find("save.bad"), "{\"ints\":{\"keys\":[\"gold\"");
}

// One bit of a slot's text flipped on disk: the root still reads, the slot does not. Saving keeps
// the slot's stored text exactly as it is, until game code clears the slot on purpose.
TEST_F(SaveFileTest, ASlotWhoseStoredTextCannotBeReadIsSavedUnchangedUntilCleared) {
  auto* local = world().resources().Create<LocalFileSaveEngine>("local");
  StartSaveSystem(local);
  file->SetActiveSlotName("a");
  file->Data()->SetInt("level", 42);
  file->Save();
  const std::filesystem::path path = local->FilePath("save");
  std::string stored = engine::Files::ReadAllText(path).value_or("");
  const std::size_t at = stored.find("[42]");
  ASSERT_NE(at, std::string::npos) << stored;
  stored[at + 1] ^= 0x10;  // "[$2]": no longer JSON
  ASSERT_TRUE(engine::Files::WriteAllText(path, stored).ok());
  const std::string slotText = *SaveData(stored).JsonStrings().Find("slot-a");

  file->Load();
  logs().Clear();
  file->Data()->SetInt("level", 43);  // goes nowhere: the slot holds what it could not read
  file->Save();
  const std::string saved = engine::Files::ReadAllText(path).value_or("");
  EXPECT_EQ(*SaveData(saved).JsonStrings().Find("slot-a"), slotText);
  EXPECT_NE(saved.find("[$2]"), std::string::npos) << "byte for byte";
  const auto warnings = logs().Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_TRUE(warnings[0].starts_with("SaveData cannot read the text: ")) << warnings[0];
  EXPECT_TRUE(warnings[1].starts_with("Cannot read the JSON object slot-a as SaveData: ")) << warnings[1];
  EXPECT_EQ(warnings[2],
            "SaveData writes the stored text it could not read back unchanged; what was set in it is not saved until "
            "it is cleared or replaced");

  file->Data()->Clear();
  file->Data()->SetInt("level", 1);
  file->Save();
  SaveData cleared(engine::Files::ReadAllText(path).value_or(""));
  EXPECT_EQ(cleared.GetJsonObject<SaveData>("slot-a")->GetInt("level"), 1);
}

// A stored save too long to parse is refused as unreadable before it is read into memory, kept
// aside whole, and never overwritten.
TEST_F(SaveFileTest, AStoredSaveTooLongToParseIsKeptAsideUnread) {
  auto* local = world().resources().Create<LocalFileSaveEngine>("local");
  const std::filesystem::path path = local->FilePath("save");
  ASSERT_TRUE(engine::Files::CreateDirectory(path.parent_path()).ok());
  ASSERT_TRUE(engine::Files::WriteAllText(path, R"({"ints":{"keys":["gold"],"values":[1]}})").ok());
  std::filesystem::resize_file(path, engine::kMaxJsonTextBytes + 1);  // sparse: takes no room on disk
  Recorder recorder(file);
  StartSaveSystem(local);
  EXPECT_FALSE(file->RootData()->HasInt("gold"));
  EXPECT_EQ(recorder.events.back(), "loaded false ");
  EXPECT_TRUE(logs().Has(LogType::Warning,
                         "Unreadable save data of save (SaveFile) is kept aside as " + path.string() + ".bad"));
  const auto warnings = logs().Texts(LogType::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings[0].find("larger than " + std::to_string(engine::kMaxJsonTextBytes) + " bytes"), std::string::npos)
      << warnings[0];
  file->Save();
  EXPECT_EQ(recorder.events.back(), "saved true ");
  EXPECT_EQ(std::filesystem::file_size(path.string() + ".bad"), engine::kMaxJsonTextBytes + 1);
}

TEST_F(SaveFileTest, SavingIsRefusedWhileUnreadableDataCannotBeKeptAside) {
  auto* manual = world().resources().Create<ManualSaveEngine>("manual");  // cannot move anything
  StartSaveSystem(manual);
  manual->CompleteLoad(0, true, "not a document");
  Recorder recorder(file);
  file->Save();
  EXPECT_TRUE(manual->saves.empty());
  EXPECT_EQ(recorder.events, std::vector<std::string>{
                                 "saved false Cannot save SaveFile <save> over stored data that could not be read."});
}

// ---- saved integer assets ----------------------------------------------------------------

TEST_F(SaveFileTest, IntegerAssetStoresOnlyValuesOtherThanItsDefault) {
  StartOnMemory();
  auto* gold = world().resources().Create<SavableIntAsset>("gold");
  gold->defaultValue = 5;
  EXPECT_EQ(gold->Value(), 5);
  gold->SetValue(7);
  EXPECT_EQ(file->Data()->GetInt("gold"), 7);
  gold->SetValue(5);
  EXPECT_FALSE(file->Data()->HasInt("gold"));
  gold->SetValue(9);
  gold->Delete();
  EXPECT_EQ(gold->Value(), 5);
}

// ---- the instance -------------------------------------------------------------------------

TEST_F(SaveFileTest, InstanceIsTheAssetAtItsResourcePath) { EXPECT_EQ(SaveFile::Instance(), file); }

class SaveFileInstanceTest : public engine::testing::EngineTest {};

TEST_F(SaveFileInstanceTest, LegacyPathWarns) {
  auto* legacy = world().resources().CreateAt<SaveFile>("Save/Files/save", "save");
  EXPECT_EQ(SaveFile::Instance(), legacy);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"SaveFile instance is loaded from legacy path: Save/Files/save. Please consider "
                                     "moving it to suggested path: Save/save"});
}

TEST_F(SaveFileInstanceTest, MissingAssetIsReplacedByADefaultOne) {
  SaveFile* created = SaveFile::Instance();
  EXPECT_EQ(created->name(), "save");
  EXPECT_EQ(SaveFile::Instance(), created);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{
                "Failed to load SaveFile at Resources paths: Save/save, Save/Files/save, Save/Slots/save",
                "Default SaveFile is created: save (SaveFile)"}));
}

}  // namespace
}  // namespace wx
