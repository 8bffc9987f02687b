/*
 * Tests the save engines that work on the desktop: the install states and results of the base, the
 * hybrid engine that selects and wraps another engine, and the engines that store in a local file,
 * in the preferences or in memory. Start-up selects an engine, installs it and then loads the save
 * file, and the loaded text travels back from the engine through the hybrid one to the file. Two
 * helpers run one save or load and return the completion raised during the call. A manually
 * controlled engine serves the tests that decide themselves how an installation or a load ends.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/platform.h"
#include "engine/special_folder.h"
#include "engine/testing/fixture.h"
#include "engine/testing/log_capture.h"
#include "engine/world.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/local_file_path_configure.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/document/preferences_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/document/temp_save_engine.h"
#include "persistence/tests/save_test_support.h"

namespace wx {
namespace {

using engine::Files;
using engine::LogType;
using engine::RuntimePlatform;
using save_test::MakeSaveFile;
using save_test::ManualSaveEngine;
using save_test::StartSaveSystem;
using StateTypes = SaveEngine::StateTypes;
using Result = SaveEngine::SaveFileOperationResult;

// What one save or load reported.
struct Completion {
  bool called = false;
  Result result;
  std::string text;
};

class SaveEnginesTest : public engine::testing::EngineTest {
 protected:
  template <class T>
  T* Make(std::string name) {
    return world().resources().Create<T>(std::move(name));
  }
  // Runs a save on the engine and returns its completion.
  Completion SaveWith(SaveEngine* engine, SaveFile* saveFile, std::string_view text) {
    // Catches a completion raised inside the request and no later one: the handler is removed as
    // soon as RequestSave returns, and no frame is ticked. That fits the engines it is used with
    // here, which answer at once; an engine that answers later would leave the completion at its
    // defaults.
    Completion completion;
    auto id = engine->SaveCompleted.Add([&](SaveEngine*, Result result) {
      completion = {true, std::move(result), {}};
    });
    engine->RequestSave(saveFile, text);
    engine->SaveCompleted.Remove(id);
    return completion;
  }
  Completion LoadWith(SaveEngine* engine, SaveFile* saveFile) {
    Completion completion;
    auto id = engine->LoadCompleted.Add([&](SaveEngine*, Result result, std::string text) {
      completion = {true, std::move(result), std::move(text)};
    });
    engine->RequestLoad(saveFile);
    engine->LoadCompleted.Remove(id);
    return completion;
  }
  std::filesystem::path SavePath() const { return dataFolder() / "Saves" / "save.dat"; }

  SaveFile* file = MakeSaveFile();
};

// ---- the engine base ----------------------------------------------------------------------

TEST_F(SaveEnginesTest, InstallStateMachine) {
  auto* engine = Make<ManualSaveEngine>("manual");
  engine->holdInstallation = true;
  std::vector<std::string> changes;
  engine->StateChanged.Add([&](SaveEngine*, StateTypes current, StateTypes previous) {
    changes.push_back(engine::Format("{0}->{1}", previous, current));
  });
  engine->Install();
  // A failed installation goes back to NotInstalled, which is why the second Install() is
  // accepted. The third meets an installed engine and the second Uninstall() one already removed:
  // both are refused with a warning and without a state change, so six changes remain.
  engine->FinishInstallation(false);
  engine->Install();
  engine->FinishInstallation(true);
  engine->Install();
  engine->Uninstall();
  engine->Uninstall();
  EXPECT_EQ(changes, (std::vector<std::string>{"NotInstalled->Installing", "Installing->NotInstalled",
                                               "NotInstalled->Installing", "Installing->Installed",
                                               "Installed->Uninstalling", "Uninstalling->NotInstalled"}));
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Cannot install SaveEngine on State: Installed",
                                      "Cannot uninstall SaveEngine on State: NotInstalled"}));
}

TEST_F(SaveEnginesTest, ResultTexts) {
  Result result(file, false, "");
  EXPECT_EQ(result.ToString(), "Fail");
  result.FailWithMessageOfNullSaveFile();
  EXPECT_EQ(result.ToString(), "Fail (message = SaveFile is null.)");
  result.Succeed();
  EXPECT_EQ(result.ToString(), "Success");
}

TEST_F(SaveEnginesTest, RequestsCarryTheirIdToTheCompletion) {
  auto* memory = Make<TempSaveEngine>("memory");
  std::vector<std::uint64_t> completed;
  memory->SaveCompleted.Add([&](SaveEngine*, const Result& result) { completed.push_back(result.requestId); });
  const std::uint64_t first = memory->RequestSave(file, "a");
  // The memory engine completes before RequestSave returns, so a handler that has to recognise its
  // own request cannot wait for the returned id; it needs one drawn beforehand and passed in.
  const std::uint64_t chosen = SaveEngine::NewRequestId();
  EXPECT_EQ(memory->RequestSave(file, "b", chosen), chosen);
  EXPECT_NE(first, chosen);
  EXPECT_EQ(completed, (std::vector<std::uint64_t>{first, chosen}));
}

// ---- choosing the engine ------------------------------------------------------------------

TEST_F(SaveEnginesTest, SettingForTheRunningPlatformIsChosen) {
  struct Case {
    RuntimePlatform running;
    const char* chosen;
  };
  const Case cases[] = {
      {RuntimePlatform::LinuxPlayer, "desktop"},
      {RuntimePlatform::Android, "android"},
      {RuntimePlatform::PS4, "android"},  // no setting for it: the first one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.running));
    // Each row has a world of its own, because start-up looks up the hybrid engine and the save
    // file in the current world; a shared one would carry one row's choice into the next.
    engine::World run;
    engine::WorldScope scope(run);
    engine::testing::LogCapture capture;
    Files::SetPersistentDataPath(dataFolder());
    run.platform().platform = c.running;
    MakeSaveFile();
    auto* hybrid = run.resources().CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid");
    // The android setting stands first, which makes it the answer for PS4, a platform that neither
    // setting lists. That fallback is silent, as the warning count below shows.
    hybrid->engineSettings = {
        {run.resources().Create<TempSaveEngine>("android"), {RuntimePlatform::Android}, true},
        {run.resources().Create<TempSaveEngine>("desktop"),
         {RuntimePlatform::WindowsPlayer, RuntimePlatform::LinuxPlayer, RuntimePlatform::OSXPlayer},
         true},
    };
    HybridSaveEngine::InitializeOnLoad();
    ASSERT_NE(hybrid->ActiveSaveEngine(), nullptr);
    EXPECT_EQ(hybrid->ActiveSaveEngine()->name(), c.chosen);
    EXPECT_EQ(capture.Count(LogType::Warning), 0);
    EXPECT_EQ(hybrid->State(), StateTypes::Installed);
  }
}

TEST_F(SaveEnginesTest, TheFirstValidSettingIsChosenElseTheFirstSettingElseAMemoryEngine) {
  auto* unavailable = Make<ManualSaveEngine>("unavailable");
  unavailable->available = false;
  auto* memory = Make<TempSaveEngine>("memory");
  auto* hybrid = world().resources().CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid");
  const std::vector<RuntimePlatform> here{RuntimePlatform::LinuxPlayer};
  const std::vector<RuntimePlatform> elsewhere{RuntimePlatform::PS4};
  // Both settings list the running platform, but the first engine is unavailable, so the search
  // goes on to the second. A valid setting needs both the platform and an available engine.
  hybrid->engineSettings = {{unavailable, here, true}, {memory, here, true}};
  hybrid->AutoSelect();
  EXPECT_EQ(hybrid->ActiveSaveEngine(), memory);

  // Without a valid setting, the first one is taken whatever its platforms and availability.
  auto* other = Make<HybridSaveEngine>("other");
  other->engineSettings = {{unavailable, here, false}, {memory, elsewhere, true}};
  other->AutoSelect();
  EXPECT_EQ(other->ActiveSaveEngine(), unavailable);

  // With no setting, or a first setting without engine, the run saves in memory.
  for (const bool withEmptySetting : {false, true}) {
    auto* none = Make<HybridSaveEngine>("none");
    // The first setting lists this platform but has no engine, so it is neither valid nor usable
    // as the fallback. The engine called memory is not taken either, being listed for another
    // platform: a new memory engine is made, which the second EXPECT_NE tells apart from it.
    if (withEmptySetting) none->engineSettings = {{nullptr, here, true}, {memory, elsewhere, true}};
    none->AutoSelect();
    EXPECT_NE(dynamic_cast<TempSaveEngine*>(none->ActiveSaveEngine()), nullptr);
    EXPECT_NE(none->ActiveSaveEngine(), memory);
    EXPECT_EQ(none->State(), StateTypes::Installed);
  }
  const auto warnings = logs().Texts(LogType::Warning);
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                       "Failed to select any SaveEngine from engineSettings, auto create TempSaveEngine"),
            2);
}

TEST_F(SaveEnginesTest, MissingHybridAssetIsReplacedByADefaultOne) {
  HybridSaveEngine* hybrid = HybridSaveEngine::Instance();
  EXPECT_EQ(HybridSaveEngine::Instance(), hybrid);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            std::vector<std::string>{"Cannot load hybrid save engine, a default hybrid save engine created"});
  ASSERT_EQ(hybrid->engineSettings.size(), 1u);
  const auto& setting = hybrid->engineSettings[0];
  EXPECT_NE(dynamic_cast<PreferencesSaveEngine*>(setting.engine.get()), nullptr);
  EXPECT_EQ(setting.engine->name(), "auto_created_preferences_save_engine");
  // With no platform listed it matches none; by the rule of the test above it is still chosen, as
  // the first setting is the fallback.
  EXPECT_TRUE(setting.platforms.empty());
  EXPECT_TRUE(setting.autoInstallAndLoad);
}

TEST_F(SaveEnginesTest, StartUpOrderWithALocalEngine) {
  auto* local = Make<LocalFileSaveEngine>("local");
  auto* hybrid = world().resources().CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid");
  hybrid->engineSettings = {{local, {RuntimePlatform::LinuxPlayer}, true}};
  std::vector<std::string> order;
  auto states = [&order](const char* who) {
    return [&order, who](SaveEngine*, StateTypes current, StateTypes) {
      order.push_back(std::string(who) + " " + std::string(engine::EnumName(current)));
    };
  };
  hybrid->StateChanged.Add(states("hybrid"));
  local->StateChanged.Add(states("engine"));
  local->LoadCompleted.Add([&](SaveEngine*, Result, std::string) { order.push_back("engine loaded"); });
  hybrid->LoadCompleted.Add([&](SaveEngine*, Result, std::string) { order.push_back("hybrid loaded"); });
  file->LoadCompleted.Add([&](SaveFile*, bool, std::string) { order.push_back("file loaded"); });
  // Runs the whole sequence inside this call, since the local engine installs and loads at once.
  // The hybrid engine enters Installing before the engine it wraps and becomes Installed after it;
  // the load is reported only then. The loaded text goes from engine to hybrid to file, so
  // listeners on the save file hear of it last.
  HybridSaveEngine::InitializeOnLoad();
  EXPECT_EQ(order, (std::vector<std::string>{"hybrid Installing", "engine Installing", "engine Installed",
                                             "hybrid Installed", "engine loaded", "hybrid loaded", "file loaded"}));
}

TEST_F(SaveEnginesTest, EngineThatFailsToInstallLeavesTheSaveFileUnloaded) {
  auto* manual = Make<ManualSaveEngine>("manual");
  manual->holdInstallation = true;
  // Start-up stops half-way here: the installation is held, so the hybrid engine waits in
  // Installing and no load has been requested.
  HybridSaveEngine* hybrid = StartSaveSystem(manual);
  EXPECT_EQ(hybrid->State(), StateTypes::Installing);
  manual->FinishInstallation(false);
  EXPECT_EQ(hybrid->State(), StateTypes::NotInstalled);
  EXPECT_TRUE(manual->loads.empty());
  EXPECT_EQ(file->LoadedTimes(), 0);
}

TEST_F(SaveEnginesTest, SwitchingSettingsUninstallsTheOldEngineAndLoadsThroughTheNewOne) {
  auto* first = Make<ManualSaveEngine>("first");
  HybridSaveEngine* hybrid = StartSaveSystem(first);
  auto* second = Make<ManualSaveEngine>("second");
  // Already installed when it is handed over, so the hybrid engine has no installation to wait for
  // and gets to Installed and to the load within the call.
  second->Install();
  const HybridSaveEngine::SaveEngineSetting setting{second, {}, true};
  hybrid->SetActiveEngineSetting(&setting);
  EXPECT_EQ(first->State(), StateTypes::NotInstalled);
  EXPECT_EQ(hybrid->State(), StateTypes::Installed);
  EXPECT_EQ(second->loads.size(), 1u);
  hybrid->SetActiveEngineSetting(&setting);  // already active
  EXPECT_EQ(second->loads.size(), 1u);
}

TEST_F(SaveEnginesTest, FailedUninstallationDoesNotReload) {
  auto* manual = Make<ManualSaveEngine>("manual");
  manual->uninstallationSucceeds = false;
  HybridSaveEngine* hybrid = StartSaveSystem(manual);
  // Answers the load from start-up, number 0 in the list, so that the value set next exists
  // nowhere but in memory.
  manual->CompleteLoad(0, true, "");
  file->RootData()->SetInt("unsaved", 1);
  hybrid->Uninstall();
  // The failed uninstallation brings the hybrid engine back to Installed, the same state that is
  // followed by a load after an installation. Loading again here would put the unsaved value at
  // risk, so the count has to stay at 1.
  EXPECT_EQ(hybrid->State(), StateTypes::Installed);
  EXPECT_EQ(manual->loads.size(), 1u);
  EXPECT_TRUE(file->RootData()->HasInt("unsaved"));
}

TEST_F(SaveEnginesTest, HybridRefusesWhileNotInstalled) {
  auto* hybrid = Make<HybridSaveEngine>("hybrid");
  bool started = false;
  hybrid->SaveStarted.Add([&](SaveEngine*) { started = true; });
  // A refused request still completes, with a failure and a message, so a caller waiting for the
  // event is answered; SaveStarted is not raised, because nothing was begun.
  Completion saved = SaveWith(hybrid, file, "{}");
  Completion loaded = LoadWith(hybrid, file);
  EXPECT_FALSE(started);
  EXPECT_FALSE(saved.result.success);
  EXPECT_EQ(saved.result.message, "SaveEngine is not installed.");
  EXPECT_FALSE(loaded.result.success);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Cannot save save (SaveFile): SaveEngine is not installed.",
                                      "Cannot load save (SaveFile): SaveEngine is not installed."}));
}

TEST_F(SaveEnginesTest, HybridLogsItsSettings) {
  auto* hybrid = Make<HybridSaveEngine>("hybrid");
  hybrid->engineSettings = {
      {Make<TempSaveEngine>("memory"), {RuntimePlatform::Android, RuntimePlatform::LinuxPlayer}, true}};
  hybrid->LogInfo();
  EXPECT_TRUE(logs().Has(LogType::Log, "memory (TempSaveEngine) platforms = Android, LinuxPlayer"));
}

// ---- the local file engine ----------------------------------------------------------------

TEST_F(SaveEnginesTest, LocalEngineWritesSaveDatInTheSavesFolder) {
  auto* local = Make<LocalFileSaveEngine>("local");
  ASSERT_FALSE(Files::DirectoryExists(dataFolder() / "Saves"));
  Completion saved = SaveWith(local, file, R"({"ints":{}})");
  EXPECT_TRUE(saved.result.success);
  EXPECT_EQ(saved.result.saveFile, file);
  EXPECT_EQ(Files::ReadAllText(SavePath()).value_or(""), R"({"ints":{}})");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder() / "Saves"), {}), 1);  // no temporary left

  Completion loaded = LoadWith(local, file);
  EXPECT_TRUE(loaded.result.success);
  EXPECT_EQ(loaded.text, R"({"ints":{}})");
}

TEST_F(SaveEnginesTest, LocalEngineLoadOfAMissingFileFailsWithoutMessage) {
  auto* local = Make<LocalFileSaveEngine>("local");
  // Turned on for the log line checked below. A missing file, as on a first run, is a failed load
  // with an empty message, which sets it apart from an error that has something to report.
  local->logInfo = true;
  Completion loaded = LoadWith(local, file);
  EXPECT_FALSE(loaded.result.success);
  EXPECT_EQ(loaded.result.message, "");
  EXPECT_EQ(loaded.text, "");
  EXPECT_TRUE(logs().Has(LogType::Log, "Save file not exists: " + SavePath().string()));
}

TEST_F(SaveEnginesTest, LocalEngineReadsPastAByteOrderMark) {
  auto* local = Make<LocalFileSaveEngine>("local");
  ASSERT_TRUE(Files::CreateDirectory(dataFolder() / "Saves").ok());
  // The first three bytes are the UTF-8 byte order mark, which some editors put in front of a
  // text; left in, they would be part of the text handed on.
  ASSERT_TRUE(Files::WriteAllText(SavePath(), "\xEF\xBB\xBF{}").ok());
  EXPECT_EQ(LoadWith(local, file).text, "{}");
}

TEST_F(SaveEnginesTest, LocalEngineReportsFileSystemErrors) {
  auto* local = Make<LocalFileSaveEngine>("local");
  // A plain file with the folder's name makes creating the folder fail whatever the user's rights,
  // which a permission change would not do for root.
  ASSERT_TRUE(Files::WriteAllText(dataFolder() / "Saves", "a file where the folder goes").ok());
  Completion saved = SaveWith(local, file, "{}");
  EXPECT_FALSE(saved.result.success);
  // The failure carries what the file system said.
  EXPECT_FALSE(saved.result.message.empty());
  const auto warnings = logs().Texts(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "IOException! Message = " + saved.result.message);

  Completion nameless = SaveWith(local, Make<SaveFile>(""), "{}");
  EXPECT_FALSE(nameless.result.success);
  EXPECT_EQ(nameless.result.message, "The save file has no name.");
  EXPECT_TRUE(logs().Has(LogType::Warning, "Invalid arguments: fileName = , saveDataString = {}"));
  Completion none = SaveWith(local, nullptr, "{}");
  EXPECT_EQ(none.result.message, "SaveFile is null.");
}

// A write that the file system stops half-way leaves the previous file as it was.
TEST_F(SaveEnginesTest, InterruptedSaveLeavesThePreviousFileWhole) {
  auto* local = Make<LocalFileSaveEngine>("local");
  ASSERT_TRUE(SaveWith(local, file, "previous").result.success);
  // The limit applies to the whole process, so it is kept to the one save. Only the soft limit is
  // lowered, to 64 bytes; the hard limit stays, which lets an unprivileged process raise the soft
  // one again.
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  rlimit small = original;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 4096 bytes go past the limit, so the write breaks off part-way. The system sends SIGXFSZ in
  // that case, whose default action ends the process; the write returns an error only where that
  // signal is ignored or handled.
  Completion saved = SaveWith(local, file, std::string(4096, 'x'));
  // Put back before the checks, because a failing check or a log line may itself write to a file
  // that is larger than 64 bytes.
  setrlimit(RLIMIT_FSIZE, &original);
  EXPECT_FALSE(saved.result.success);
  EXPECT_FALSE(saved.result.message.empty());
  EXPECT_EQ(Files::ReadAllText(SavePath()).value_or(""), "previous");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder() / "Saves"), {}), 1);
}

// The process was killed between writing a save and renaming it: the first load, at start-up,
// clears what the write left behind.
TEST_F(SaveEnginesTest, LocalEngineLoadRemovesTheLeftoversOfAnInterruptedSave) {
  auto* local = Make<LocalFileSaveEngine>("local");
  ASSERT_TRUE(SaveWith(local, file, "previous").result.success);
  // Does the first half of a save, writing the text without renaming it to save.dat, which is the
  // state a killed process leaves.
  auto leftover = Files::WriteTemporary(SavePath(), "cut short");
  ASSERT_TRUE(leftover.ok());
  EXPECT_EQ(LoadWith(local, file).text, "previous");
  EXPECT_FALSE(std::filesystem::exists(*leftover));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataFolder() / "Saves"), {}), 1);
}

TEST_F(SaveEnginesTest, LocalEngineKeepsUnreadableFilesAsideUnderFreeNames) {
  auto* local = Make<LocalFileSaveEngine>("local");
  EXPECT_TRUE(local->KeepUnreadableDataAside(file).ok());  // nothing stored yet
  ASSERT_TRUE(SaveWith(local, file, "first").result.success);
  // Moves the file instead of copying it, which frees save.dat for the next save. The first goes
  // to save.dat.bad; that name is taken the second time, so the next goes to save.dat.bad.1 and
  // neither is overwritten.
  ASSERT_TRUE(local->KeepUnreadableDataAside(file).ok());
  ASSERT_TRUE(SaveWith(local, file, "second").result.success);
  ASSERT_TRUE(local->KeepUnreadableDataAside(file).ok());
  EXPECT_FALSE(Files::Exists(SavePath()));
  EXPECT_EQ(Files::ReadAllText(SavePath().string() + ".bad").value_or(""), "first");
  EXPECT_EQ(Files::ReadAllText(SavePath().string() + ".bad.1").value_or(""), "second");
  EXPECT_TRUE(logs().Has(LogType::Warning,
                         "Unreadable save data of save (SaveFile) is kept aside as " + SavePath().string() + ".bad.1"));
}

TEST_F(SaveEnginesTest, LocalEngineDeletesFiles) {
  auto* local = Make<LocalFileSaveEngine>("local");
  ASSERT_TRUE(SaveWith(local, file, "{}").result.success);
  EXPECT_TRUE(local->DeleteFile("save"));
  EXPECT_FALSE(Files::Exists(SavePath()));
  EXPECT_FALSE(local->DeleteFile("save"));
  EXPECT_FALSE(local->DeleteFile(""));
  EXPECT_TRUE(logs().Has(LogType::Warning, "Invalid arguments: fileName = "));
}

TEST_F(SaveEnginesTest, LocalFolders) {
  struct Case {
    const char* what;
    LocalFilePathConfigure::PathType type;
    std::vector<std::string> children;
    std::optional<std::filesystem::path> specialFolder;  // what the system gives for it
    std::filesystem::path expected;                      // relative: below the data folder
    bool warns;
  };
  using Type = LocalFilePathConfigure::PathType;
  const std::filesystem::path docs = dataFolder() / "docs";
  // The empty child between a and b adds nothing to the path. The two rows without children
  // differ: an Empty type gives an empty path and no warning, while a special folder that the
  // system does not have falls back to the data folder with one.
  const Case cases[] = {
      {"persistent", Type::PersistentDataPath, {"Saves"}, std::nullopt, dataFolder() / "Saves", false},
      {"empty type", Type::Empty, {}, std::nullopt, "", false},
      {"empty type, children", Type::Empty, {"a", "", "b"}, std::nullopt, "a/b", false},
      {"special", Type::SpecialFolder, {"game"}, docs, docs / "game", false},
      {"special folder missing", Type::SpecialFolder, {}, std::filesystem::path(), dataFolder(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs().Clear();
    engine::SpecialFolders::Override(engine::SpecialFolder::MyDocuments, c.specialFolder);
    LocalFilePathConfigure config(c.children);
    config.pathType = c.type;
    EXPECT_EQ(config.FullPath(), c.expected);
    EXPECT_EQ(logs().Has(LogType::Warning, "Calculated fullPath is empty! Persistent data path will be used."),
              c.warns);
  }
}

TEST_F(SaveEnginesTest, LocalFolderIsComputedOnce) {
  LocalFilePathConfigure config("Saves");
  const std::filesystem::path first = config.FullPath();
  // Has no effect on config any more, because the path was computed by the first FullPath(). A
  // change of the data folder has to come before that call.
  Files::SetPersistentDataPath(dataFolder() / "elsewhere");
  EXPECT_EQ(config.FullPath(), first);
  Files::SetPersistentDataPath(dataFolder());
}

// ---- the preferences and memory engines ---------------------------------------------------

TEST_F(SaveEnginesTest, PreferencesEngineKeepsTheTextUnderTheSaveFilesName) {
  auto* preferences = Make<PreferencesSaveEngine>("preferences");
  Completion missing = LoadWith(preferences, file);
  EXPECT_FALSE(missing.result.success);
  // Unlike the local file engine, this one gives a message for a save that is not there. A null
  // save file is reported the same way, with null in place of the name.
  EXPECT_EQ(missing.result.message, "Preferences failed to load save (SaveFile)");
  EXPECT_EQ(LoadWith(preferences, nullptr).result.message, "Preferences failed to load null");

  ASSERT_TRUE(SaveWith(preferences, file, "{}").result.success);
  // The key is the bare name of the save file, so it lies among the other preferences, and two
  // save files need different names.
  EXPECT_EQ(world().prefs().GetString("save"), "{}");
  EXPECT_TRUE(Files::Exists(dataFolder() / "preferences.json"));  // written to disk
  Completion loaded = LoadWith(preferences, file);
  EXPECT_TRUE(loaded.result.success);
  EXPECT_EQ(loaded.text, "{}");

  ASSERT_TRUE(preferences->KeepUnreadableDataAside(file).ok());
  EXPECT_FALSE(world().prefs().HasKey("save"));
  EXPECT_EQ(world().prefs().GetString("save.bad"), "{}");
}

TEST_F(SaveEnginesTest, MemoryEngineKeepsTextsForTheRun) {
  auto* memory = Make<TempSaveEngine>("memory");
  Completion missing = LoadWith(memory, file);
  EXPECT_FALSE(missing.result.success);
  EXPECT_EQ(missing.result.message, "TempSaveEngine Dictionary doesn't has key: save");
  ASSERT_TRUE(SaveWith(memory, file, "{}").result.success);
  EXPECT_EQ(LoadWith(memory, file).text, "{}");
  // A null save file is accepted here and stored under the empty name, where the local file engine
  // fails with a message.
  EXPECT_TRUE(SaveWith(memory, nullptr, "x").result.success);
  EXPECT_EQ(*memory->dataStringDict.Find(""), "x");
}

}  // namespace
}  // namespace wx
