/*
 * Checks the cloud save engine against a scripted store: which copy a load returns, what a failed
 * upload leaves behind, and on which thread completions arrive. Each test sets the SDK state and
 * the cached user, requests a save or load, then alternates between waiting for the store and
 * ticking a frame, since answers cross to the game's thread only in a tick. Completions land in
 * two lists that the helpers clear before each request. The SDK state and user are reached through
 * static calls, not fixture members, so tests set them explicitly. The last test kills real child
 * processes in the middle of saving.
 */
#include "persistence/platforms/haoyou_save_engine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/calendar.h"
#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/storage_notices.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_data.h"
#include "persistence/document/save_file.h"
#include "platform/signin/haoyou_initializer.h"

namespace wx {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::HaoYouAnswer;
using engine::HaoYouRequest;
using engine::HaoYouUser;
using engine::LogType;
using SdkStateType = HaoYouInitializer::SdkStateType;
using Result = SaveEngine::SaveFileOperationResult;
using StateTypes = SaveEngine::StateTypes;

// The id becomes part of the backup key, so this player's copy of the file "save" lies under
// "hy-1-save".
const HaoYouUser kPlayer{"hy-1", "小明", "token-1"};

// All times share one UTC day, so hour and minute alone decide which copy is newer.
DateTime At(int hour, int minute) { return DateTime(2024, 3, 1, hour, minute, 0, DateTimeKind::Utc); }

// A save document holding `coins`, saved last at `saved`.
std::string Document(int coins, std::optional<DateTime> saved) {
  // Without a time the meta data is left out altogether, which gives the tests a document that
  // cannot say when it was saved.
  SaveData document;
  document.SetInt("coins", coins);
  if (saved) {
    SaveFile::MetaData meta;
    meta.SetLastSaveUtcDateTime(*saved);
    document.SetJsonObject(SaveFile::MetaDataSaveKey, std::make_shared<SaveFile::MetaData>(meta));
  }
  return document.Json();
}

// The coins of a document; none when the text is not one.
std::optional<int> Coins(const std::string& text) {
  SaveData document;
  // Text that does not parse gives no value rather than 0, because 0 is a real amount in the last
  // test.
  if (!document.SetJson(text)) return std::nullopt;
  return document.GetInt("coins");
}

// One completion as a listener saw it. A default one, with `called` false, means that none
// arrived, which the tests must tell apart from a completion that reports failure.
struct Completion {
  bool called = false;
  bool onGameThread = false;
  Result result;
  std::string text;
};

// The engine over the store's stand-in, the SDK started and the player signed in.
class HaoYouSaveEngineTest : public engine::testing::EngineTest {
 protected:
  HaoYouSaveEngineTest() {
    file = world().resources().CreateAt<SaveFile>("Save/save", "save");
    engine = world().resources().Create<HaoYouSaveEngine>("haoyou_save_engine");
    // Both listeners are added before any request, so a completion raised inside the request
    // itself is recorded too.
    engine->SaveCompleted.Add([this](SaveEngine*, Result result) { Record(saves, std::move(result), ""); });
    engine->LoadCompleted.Add(
        [this](SaveEngine*, Result result, std::string text) { Record(loads, std::move(result), std::move(text)); });
    // The clock is fixed because the engine compares save times with the present: a copy dated
    // 13:00 counts as 12:00 in these tests.
    calendar().SetUtcNow(At(12, 0));
  }
  void Record(std::vector<Completion>& into, Result result, std::string text) {
    // The thread is compared at the moment of the call, the only time when a completion raised on
    // the store's thread could be noticed.
    into.push_back({true, std::this_thread::get_id() == gameThread, std::move(result), std::move(text)});
  }
  engine::HaoYouSdk& sdk() { return engine::HaoYouSdk::Current(); }
  // The SDK ready, the player signed in, the engine installed.
  void SignIn(const HaoYouUser& user = kPlayer) {
    // The state is set before installing so that the installation ends at once instead of waiting
    // for the SDK. A second call with another user only switches the user, as the engine is
    // installed by then.
    HaoYouInitializer::SetCurrentSdkState(SdkStateType::Success);
    sdk().SetCachedUser(user);
    if (engine->State() == StateTypes::NotInstalled) engine->Install();
  }
  // Lets the store answer, then the frames that hand its answers over.
  void Settle() {
    // One round covers a plain request: the store answers, then the tick delivers. A load that
    // prefers the backup starts an upload during that tick, so it needs a further round for the
    // second answer and for the waiter's removal.
    for (int i = 0; i < 3; ++i) {
      sdk().WaitIdle();
      Tick();
    }
  }
  Completion SaveNow(const std::string& text) {
    // Cleared first so that the last entry can only belong to this request; the old completions
    // are lost to the test.
    saves.clear();
    engine->RequestSave(file, text);
    Settle();
    return saves.empty() ? Completion{} : saves.back();
  }
  Completion LoadNow() {
    loads.clear();
    engine->RequestLoad(file);
    Settle();
    return loads.empty() ? Completion{} : loads.back();
  }
  std::optional<std::string> Backup(const std::string& key) { return world().prefs().GetText(key); }
  int Alive(const std::string& name) {
    int count = 0;
    // Destroyed objects are not counted even if the world still lists them, so a waiter that
    // removed itself reads as 0.
    for (engine::GameObject* object : world().gameObjects())
      if (engine::IsAlive(object) && object->name() == name) ++count;
    return count;
  }
  // Counts over everything the SDK has recorded so far; a test interested in one step takes the
  // difference between two counts.
  std::size_t CallsOf(const std::string& prefix) {
    const std::vector<std::string> calls = sdk().Calls();
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(prefix); }));
  }

  const std::thread::id gameThread = std::this_thread::get_id();
  SaveFile* file = nullptr;
  HaoYouSaveEngine* engine = nullptr;
  std::vector<Completion> saves;
  std::vector<Completion> loads;
};

TEST_F(HaoYouSaveEngineTest, TheBackupKeyCarriesTheUserOnlyOnceTheSdkIsReady) {
  struct Case {
    SdkStateType state;
    std::optional<HaoYouUser> user;
    bool withFile;
    std::string key;
  };
  // The user's prefix needs both a ready SDK and a signed-in user. A null save file contributes an
  // empty name, leaving "hy-1-" with the prefix and an empty key without it.
  const std::vector<Case> cases = {
      {SdkStateType::Success, kPlayer, true, "hy-1-save"}, {SdkStateType::Success, std::nullopt, true, "save"},
      {SdkStateType::Initializing, kPlayer, true, "save"}, {SdkStateType::Fail, kPlayer, true, "save"},
      {SdkStateType::Success, kPlayer, false, "hy-1-"},    {SdkStateType::Initializing, std::nullopt, false, ""},
  };
  for (const Case& c : cases) {
    HaoYouInitializer::SetCurrentSdkState(c.state);
    sdk().SetCachedUser(c.user);
    EXPECT_EQ(engine->SaveFileToPreferencesKey(c.withFile ? file : nullptr), c.key) << c.key;
  }
  // Slot 1 by default; a mapped save file has its own.
  EXPECT_EQ(engine->SaveFileToArchivesId(file), 1);
  auto* other = world().resources().Create<SaveFile>("other");
  // Keys and values are parallel lists matched by position, so both must grow together: `other` at
  // index 0 goes with slot 3.
  engine->archivesIdBySaveFileDict.keys.emplace_back(other);
  engine->archivesIdBySaveFileDict.values.push_back(3);
  EXPECT_EQ(engine->SaveFileToArchivesId(other), 3);
  EXPECT_EQ(engine->SaveFileToArchivesId(file), 1);
}

TEST_F(HaoYouSaveEngineTest, ASaveWritesTheBackupThenUploadsAndALoadReadsTheArchiveBack) {
  SignIn();
  EXPECT_EQ(engine->State(), StateTypes::Installed);
  const std::string text = Document(7, At(11, 0));
  // Holding the callbacks keeps the upload unanswered, which makes the moment between writing the
  // backup and completing the save observable.
  sdk().HoldCallbacks();
  engine->RequestSave(file, text);
  EXPECT_EQ(Backup("hy-1-save"), text) << "the backup is written at once";
  Tick();
  EXPECT_TRUE(saves.empty()) << "the store has not answered";
  EXPECT_EQ(Alive("HaoYou archives save event invoker"), 1);
  sdk().ReleaseCallbacks();
  // The store's thread has delivered its answer once this returns, yet the list must stay empty
  // until the next tick hands it over.
  sdk().WaitIdle();
  EXPECT_TRUE(saves.empty()) << "never on the store's thread";
  Tick();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(saves[0].result.success);
  EXPECT_TRUE(saves[0].onGameThread);
  // The waiter's removal is checked a frame after the completion, not in the same one.
  Tick();
  EXPECT_EQ(Alive("HaoYou archives save event invoker"), 0) << "the waiter removes itself";
  EXPECT_TRUE(logs().Has(LogType::Log, "Save to Preferences as local backup. Key = hy-1-save"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Save by archives: id = 1, invokeEvent = SaveCompleted"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Save archives success (UI thread)"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Invoke save completed event in main thread: success = True"));

  // Another device: no backup, the archive comes back.
  world().prefs().DeleteAll();
  const Completion loaded = LoadNow();
  ASSERT_TRUE(loaded.called);
  EXPECT_TRUE(loaded.result.success);
  EXPECT_TRUE(loaded.onGameThread);
  EXPECT_EQ(loaded.text, text);
  EXPECT_TRUE(logs().Has(LogType::Log, "Invoke read completed event in main thread: success = True"));
  EXPECT_TRUE(
      logs().Has(LogType::Log, "Load from Preferences to compare last save DateTime. Key = hy-1-save, Result = Fail"));
}

TEST_F(HaoYouSaveEngineTest, SavingBeforeTheSdkIsReadyKeepsTheBackupAndReportsFailure) {
  // A user is cached but the SDK is still starting, so the key has no prefix and no upload may be
  // attempted.
  HaoYouInitializer::SetCurrentSdkState(SdkStateType::Initializing);
  sdk().SetCachedUser(kPlayer);
  const Completion saved = SaveNow(Document(3, At(11, 0)));
  ASSERT_TRUE(saved.called);
  EXPECT_FALSE(saved.result.success);
  EXPECT_NE(saved.result.message.find("the local backup keeps it"), std::string::npos) << saved.result.message;
  EXPECT_TRUE(logs().Has(LogType::Warning, "Haoyou sdk is not initialized (Initializing), cannot call archives api."));
  EXPECT_EQ(CallsOf("SaveArchive"), 0u);
  // Before the SDK is ready there is no user in the key.
  EXPECT_EQ(Coins(Backup("save").value_or("")), 3);
}

TEST_F(HaoYouSaveEngineTest, ABackupSavedBeforeSignInIsNotTheSignedInPlayers) {
  HaoYouInitializer::SetCurrentSdkState(SdkStateType::Success);
  engine->Install();
  // The SDK is ready but nobody is signed in, so the backup goes under plain "save" while the save
  // as a whole fails.
  ASSERT_FALSE(SaveNow(Document(4, At(11, 0))).result.success) << "no user: the store refuses the upload";
  EXPECT_TRUE(Backup("save").has_value());
  sdk().SetCachedUser(kPlayer);
  // Signing in moves the key to "hy-1-save", where nothing lies, and this player has no archive
  // either. The load therefore fails with the backup's message instead of adopting the progress
  // stored under "save".
  const Completion loaded = LoadNow();
  EXPECT_FALSE(loaded.result.success);
  EXPECT_EQ(loaded.result.message, "Preferences loading faild. Key = hy-1-save");
  EXPECT_EQ(loaded.text, "");
  EXPECT_TRUE(logs().Has(LogType::Warning,
                         "Read archives failed (code = 2002, msg = 存档不存在)! Load backup data "
                         "from local Preferences."));
}

TEST_F(HaoYouSaveEngineTest, TheStoreRefusesASlotBelowOne) {
  SignIn();
  // The file is not in the slot map, so it takes this default and the upload is refused with the
  // code that reading a missing archive also gives.
  engine->defaultArchivesId = 0;
  const Completion saved = SaveNow(Document(5, At(11, 0)));
  EXPECT_FALSE(saved.result.success);
  EXPECT_NE(saved.result.message.find("存档不存在"), std::string::npos) << saved.result.message;
  EXPECT_TRUE(logs().Has(LogType::Warning, "Save archives failed (UI thread): code = 2002, msg = 存档不存在"));
  EXPECT_EQ(Coins(Backup("hy-1-save").value_or("")), 5) << "the backup holds it";
}

TEST_F(HaoYouSaveEngineTest, TheNewerCopyByItsLastSaveWins) {
  // Now is 12:00; a time after it counts as now.
  struct Case {
    const char* what;
    std::optional<DateTime> cloud;
    std::optional<DateTime> backup;
    int expectedCoins;  // the cloud holds 1, the backup 2
    bool reuploads;
  };
  // A tie goes to the cloud, and a missing date loses to a real one. With the present at 12:00, a
  // backup of 13:00 counts as 12:00 and beats a cloud copy of 11:00, but copies of 13:00 and 14:00
  // both count as 12:00, so the cloud wins.
  const std::vector<Case> cases = {
      {"a later backup", At(10, 0), At(10, 5), 2, true},
      {"equal times", At(10, 5), At(10, 5), 1, false},
      {"a later archive", At(10, 5), At(10, 0), 1, false},
      {"an archive without meta data", std::nullopt, At(10, 0), 2, true},
      {"a backup from the future", At(11, 0), At(13, 0), 2, true},
      {"both from the future", At(13, 0), At(14, 0), 1, false},
      {"an archive from the future", At(13, 0), At(11, 0), 1, false},
  };
  SignIn();
  for (const Case& c : cases) {
    // Saving puts the cloud's document into the backup as well; the next line then replaces the
    // backup alone, leaving two different copies.
    ASSERT_TRUE(SaveNow(Document(1, c.cloud)).result.success) << c.what;
    world().prefs().SetString("hy-1-save", Document(2, c.backup));
    // Taken after the seeding save, so that the difference below holds just the uploads that the
    // load causes.
    const std::size_t uploads = CallsOf("SaveArchive");
    const Completion loaded = LoadNow();
    EXPECT_TRUE(loaded.result.success) << c.what;
    EXPECT_EQ(Coins(loaded.text), c.expectedCoins) << c.what;
    EXPECT_EQ(CallsOf("SaveArchive") - uploads, c.reuploads ? 1u : 0u) << c.what;
    // The one entry is the seeding save. The upload started by a load runs with the event type
    // None, so game code does not see a save it never asked for.
    EXPECT_EQ(saves.size(), 1u) << c.what << ": the upload of the backup completes no save";
  }
  EXPECT_TRUE(logs().Has(LogType::Warning, "Save latest Preferences data to remote to keep cloud save data updated."));
  EXPECT_TRUE(logs().Has(LogType::Log, "Save by archives: id = 1, invokeEvent = None"));
  EXPECT_TRUE(logs().Has(LogType::Warning,
                         "Preferences last save date 2024-03-01 10:05:00 > cloud 2024-03-01 10:00:00. Use "
                         "Preferences data instead."));
}

TEST_F(HaoYouSaveEngineTest, ACloudThatCannotBeReadFallsBackOnTheBackup) {
  SignIn();
  // The archive holds 6 coins from 11:00, newer than the 10:00 backup used below. Getting the
  // backup's text therefore shows that the read failed, not that the dates favoured it.
  ASSERT_TRUE(SaveNow(Document(6, At(11, 0))).result.success);
  struct Case {
    const char* what;
    HaoYouAnswer answer;
    bool backupPresent;
    bool loads;
    bool refusedNotice;
  };
  // A failed read and a damaged answer load the same way, but the damaged one also leaves a notice
  // for the player, with or without a backup to turn to.
  const std::vector<Case> cases = {
      {"a failed read", HaoYouAnswer::Fail(500, "网络错误"), true, true, false},
      {"a failed read without a backup", HaoYouAnswer::Fail(500, "网络错误"), false, false, false},
      {"a damaged answer", HaoYouAnswer::Damaged(), true, true, true},
      {"a damaged answer without a backup", HaoYouAnswer::Damaged(), false, false, true},
  };
  for (const Case& c : cases) {
    const std::string backup = Document(8, At(10, 0));
    if (c.backupPresent)
      world().prefs().SetString("hy-1-save", backup);
    else
      world().prefs().DeleteKey("hy-1-save");
    // Notices pile up over the rounds, so each round compares against its own starting count.
    const std::size_t notices = engine::StorageNotices::Current().notices().size();
    sdk().Script(HaoYouRequest::ReadArchive, c.answer);
    const Completion loaded = LoadNow();
    ASSERT_TRUE(loaded.called) << c.what;
    EXPECT_EQ(loaded.result.success, c.loads) << c.what;
    EXPECT_EQ(loaded.text, c.loads ? backup : "") << c.what;
    if (!c.loads) {
      EXPECT_EQ(loaded.result.message, "Preferences loading faild. Key = hy-1-save") << c.what;
    }
    // The damaged text never reaches the backup.
    EXPECT_EQ(Backup("hy-1-save"), c.backupPresent ? std::optional<std::string>(backup) : std::nullopt) << c.what;
    const auto& all = engine::StorageNotices::Current().notices();
    EXPECT_EQ(all.size() - notices, c.refusedNotice ? 1u : 0u) << c.what;
    if (c.refusedNotice && all.size() > notices) {
      EXPECT_EQ(all.back().kind, engine::StorageNotice::Kind::Refused);
      EXPECT_EQ(all.back().Text(), "save could not be read (the cloud copy is damaged; the local backup is used)");
    }
  }
  EXPECT_TRUE(logs().Has(LogType::Log, "Load from Preferences. Key = hy-1-save, Result = Success"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Read failed (UI thread): msg = 网络错误"));
}

TEST_F(HaoYouSaveEngineTest, AFailedUploadKeepsTheBackupWhichWinsTheNextLoad) {
  SignIn();
  ASSERT_TRUE(SaveNow(Document(1, At(10, 0))).result.success);
  // The upload fails after the backup has been written, so the archive stays at 1 coin from 10:00
  // while the backup holds 2 from 10:30.
  sdk().Script(HaoYouRequest::SaveArchive, HaoYouAnswer::Fail(503, "服务器繁忙"));
  const Completion failed = SaveNow(Document(2, At(10, 30)));
  EXPECT_FALSE(failed.result.success);
  EXPECT_EQ(failed.result.message,
            "The cloud archive was not saved (code = 503, msg = 服务器繁忙); the local backup keeps it.");
  const Completion loaded = LoadNow();
  EXPECT_EQ(Coins(loaded.text), 2);
  // A store that never answers leaves its save waiting, and nothing reports success.
  sdk().Script(HaoYouRequest::SaveArchive, HaoYouAnswer::Silent());
  // No completion at all is expected here, unlike the failure above: without an answer the engine
  // can claim neither success nor failure.
  EXPECT_FALSE(SaveNow(Document(3, At(10, 40))).called);
  // Exactly one waiter also shows that those of the earlier, answered uploads have gone.
  EXPECT_EQ(Alive("HaoYou archives save event invoker"), 1);
}

TEST_F(HaoYouSaveEngineTest, InstallingWaitsForTheSdkStartUp) {
  struct Case {
    SdkStateType start;
    std::optional<SdkStateType> later;
    StateTypes installed;
  };
  // A finished start-up, good or bad, settles the installation at once. Both unfinished states
  // wait for the later state, and a failed start-up leaves the engine not installed.
  const std::vector<Case> cases = {
      {SdkStateType::Success, std::nullopt, StateTypes::Installed},
      {SdkStateType::Fail, std::nullopt, StateTypes::NotInstalled},
      {SdkStateType::Initializing, SdkStateType::Success, StateTypes::Installed},
      {SdkStateType::NotInitialized, SdkStateType::Fail, StateTypes::NotInstalled},
  };
  for (const Case& c : cases) {
    auto* installing = world().resources().Create<HaoYouSaveEngine>("installing");
    HaoYouInitializer::SetCurrentSdkState(c.start);
    installing->Install();
    if (c.later) {
      // Several frames pass without a change of state, to show that the watcher keeps waiting and
      // does not give up or finish early.
      for (int i = 0; i < 5; ++i) Tick();
      EXPECT_EQ(installing->State(), StateTypes::Installing);
      EXPECT_EQ(Alive("HaoYouSaveEngine install progress watcher"), 1);
      HaoYouInitializer::SetCurrentSdkState(*c.later);
      Tick();
      EXPECT_TRUE(
          logs().Has(LogType::Log, std::string("Haoyou save engine install waiting finished. Install success = ") +
                                       (c.installed == StateTypes::Installed ? "True" : "False")));
    }
    EXPECT_EQ(installing->State(), c.installed);
    // Gives the watcher the frame it needs to disappear; in the cases without a wait there was
    // none to begin with.
    Tick();
    EXPECT_EQ(Alive("HaoYouSaveEngine install progress watcher"), 0);
  }
  EXPECT_TRUE(logs().Has(LogType::Log,
                         "Install haoyou save engine while sdk state = Initializing. Wait for sdk initialization."));
}

TEST_F(HaoYouSaveEngineTest, TwoUsersOnOneMachineKeepTwoProgresses) {
  const HaoYouUser other{"hy-2", "小红", "token-2"};
  SignIn(kPlayer);
  ASSERT_TRUE(SaveNow(Document(10, At(10, 0))).result.success);
  // The engine stays installed across the change of player, so the key must be worked out from the
  // current user at each request, not remembered from installation.
  SignIn(other);
  EXPECT_FALSE(LoadNow().result.success) << "the second user has nothing yet, and never the first's";
  ASSERT_TRUE(SaveNow(Document(20, At(10, 30))).result.success);
  SignIn(kPlayer);
  // Removes both players' backups, so the two loads below can only be served from each player's
  // own archive.
  world().prefs().DeleteAll();
  EXPECT_EQ(Coins(LoadNow().text), 10);
  SignIn(other);
  EXPECT_EQ(Coins(LoadNow().text), 20);
}

TEST_F(HaoYouSaveEngineTest, InTheEditorTheBackupServesAlone) {
  // Set before signing in, so that the installation already runs as in the editor. Saves then
  // succeed on the backup alone, and the store must see no call.
  world().platform().isEditor = true;
  SignIn();
  EXPECT_TRUE(SaveNow(Document(9, At(10, 0))).result.success);
  EXPECT_EQ(Coins(LoadNow().text), 9);
  EXPECT_EQ(CallsOf("SaveArchive") + CallsOf("ReadArchive"), 0u);
  EXPECT_TRUE(logs().Has(LogType::Log, "Editor skip HaoYou archives save to avoid error."));
  EXPECT_TRUE(logs().Has(LogType::Log, "Editor skip archives load to avoid error. Load by Preferences."));
}

// Saves in a child process that is killed at a random moment, 50 times: what the next start loads
// is always a whole document, the newest of the archive and the backup.
TEST_F(HaoYouSaveEngineTest, AKilledSaveLeavesTheNewestWholeDocument) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer does not follow a forked child that starts threads; the other builds run it";
#endif
  SignIn();
  // Seeds both copies with 0 coins, so a child killed before its first save still leaves something
  // whole to load.
  ASSERT_TRUE(SaveNow(Document(0, At(9, 0))).result.success);
  const std::filesystem::path folder = dataFolder();
  // The fixed seed repeats the same delays in each run, though where a kill lands within a save
  // still depends on the machine.
  std::mt19937 random(7);
  int highest = 0;
  for (int round = 0; round < 50; ++round) {
    // Each child starts just above the last amount loaded: after a load of 5 it begins with 6, so
    // any later load below 5 means that progress was lost.
    const int first = highest + 1;
    // The child has only the thread that called fork, so it builds its own world and engine
    // instead of using the fixture's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A start of its own on the same data folder, saving ever larger documents.
      engine::World start;
      engine::WorldScope scope(start);
      engine::Files::SetPersistentDataPath(folder);
      HaoYouInitializer::SetCurrentSdkState(SdkStateType::Success);
      auto* saveFile = start.resources().Create<SaveFile>("save");
      auto* saving = start.resources().Create<HaoYouSaveEngine>("haoyou_save_engine");
      saving->Install();
      // Has no way out: the child must not return into the test framework, and the parent's kill
      // is what ends it.
      for (int coins = first;; ++coins) {
        bool done = false;
        // The listener holds a reference to this turn's `done`, so it is removed at the end of the
        // turn, before the variable goes away.
        auto id = saving->SaveCompleted.Add([&](SaveEngine*, Result) { done = true; });
        // Each further coin moves the save time 10,000,000 ticks on, so the document with more
        // coins is also the newer one by date, and the engine's choice can be checked by comparing
        // coins.
        saving->RequestSave(saveFile, Document(coins, DateTime(At(9, 0).Ticks() + coins * 10'000'000LL)));
        // The next document waits for this one's completion, so at most one save is under way when
        // the kill comes.
        while (!done) {
          engine::HaoYouSdk::Current().WaitIdle();
          start.Tick(1.f / 60.f);
        }
        saving->SaveCompleted.Remove(id);
      }
    }
    // The delay lies between 2,000 and 41,999 microseconds, so kills are spread over the child's
    // start, its first save and later ones.
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
    ::kill(child, SIGKILL);
    // Waiting for the child's end comes before reading the files, so nothing is still writing to
    // them.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that ended by exiting, for example after an error, would not have tested an
    // interrupted save.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The next start reads the files afresh.
    world().prefs() = engine::Preferences();
    const Completion loaded = LoadNow();
    ASSERT_TRUE(loaded.result.success) << "round " << round;
    const std::optional<int> coins = Coins(loaded.text);
    ASSERT_TRUE(coins.has_value()) << "round " << round << ": " << loaded.text;
    // Read after the load and on its own, to show that the backup is a whole document even when
    // the archive was the copy returned.
    const std::optional<int> backup = Coins(world().prefs().GetString("hy-1-save"));
    ASSERT_TRUE(backup.has_value()) << "round " << round;
    EXPECT_GE(*coins, *backup) << "round " << round << ": never older than the backup";
    EXPECT_GE(*coins, highest) << "round " << round;
    // The loaded amount becomes the floor for the next round and the starting point of the next
    // child.
    highest = *coins;
    // The load may have sent a newer backup up again; these extra rounds let that finish before
    // the next child starts.
    Settle();
  }
  // If no child ever completed a write, each round would just reload the seed of 0 coins and the
  // checks above would pass without testing anything.
  EXPECT_GT(highest, 0) << "the killed starts saved before they were killed";
}

}  // namespace
}  // namespace wx
