/*
 * Checks the save-data proxy, its mounters and the Switch path helper without a console library.
 * The settings asset exists only once a test calls MakeSettings, which lets the mounter test look
 * at the answer without it first. Asynchronous answers are counted by their handlers and brought
 * on with Tick().
 */
#include "platform/consoles/ps4_save_data_proxy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/testing/fixture.h"

namespace wx {
namespace {

using engine::LogType;

class PS4SaveDataProxyTest : public engine::testing::EngineTest {
 protected:
  PS4SaveDataProxySettings* MakeSettings() {
    // The path is spelled out instead of taken from kResourcePath, so changing the constant alone
    // makes the mounter test fail.
    auto* settings = world().resources().CreateAt<PS4SaveDataProxySettings>("ps4_save_data_proxy_settings",
                                                                            "ps4_save_data_proxy_settings");
    // The braces fill the fields in declaration order: directory name, size, read-only delay,
    // read-write delay. Swapping two numeric fields in Settings would quietly swap the values
    // here.
    settings->defaultMounterSettings = {"savedata", 10, 5, 3};
    settings->otherMounterSettings = {{"pictures", 40, 2, 1}};
    return settings;
  }
  PS4SaveDataProxy& proxy() { return *PS4SaveDataProxy::Instance(); }
};

TEST_F(PS4SaveDataProxyTest, InitializingTwiceWarnsOnceAndStaysReady) {
  EXPECT_FALSE(proxy().IsReady());
  proxy().InitializeIfNotYet();
  // Must return before reaching Initialize, whose warning would show up in the count below.
  proxy().InitializeIfNotYet();
  EXPECT_TRUE(proxy().IsReady());
  EXPECT_EQ(logs().Count(LogType::Warning), 0);
  proxy().Initialize();
  EXPECT_TRUE(proxy().IsReady());
  EXPECT_EQ(logs().Texts(LogType::Warning), std::vector<std::string>{"Has initialized SaveData lib before."});
  EXPECT_EQ(world().Find("PS4SaveDataProxy"), proxy().gameObject());
}

TEST_F(PS4SaveDataProxyTest, WithoutTheConsolesLibraryEveryFileCallFails) {
  // Initialized first, so that the failures below can't be put down to a proxy that is not ready.
  proxy().Initialize();
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  // No settings asset is made here: the file calls look up no mounter, so the names need not be
  // known.
  for (const std::string dir : {"", "savedata", "pictures"}) {
    EXPECT_EQ(proxy().ReadFile(dir, "save"), std::nullopt) << dir;
    EXPECT_FALSE(proxy().WriteFile(dir, "save", bytes)) << dir;
    EXPECT_FALSE(proxy().FileExists(dir, "save")) << dir;
    EXPECT_FALSE(proxy().DeleteFile(dir, "save")) << dir;
  }
  EXPECT_EQ(proxy().ReadFile("save"), std::nullopt);
  EXPECT_FALSE(proxy().WriteFile("save", bytes));
  EXPECT_FALSE(proxy().FileExists("save"));
  EXPECT_FALSE(proxy().DeleteFile("save"));
  EXPECT_EQ(proxy().ActiveUserId(), -1);
}

TEST_F(PS4SaveDataProxyTest, TheAsynchronousCallsFailOnceOnTheNextFrameNeverInsideTheCall) {
  struct Answers {
    int reads = 0;
    int writes = 0;
    // The flags start as the opposite of the expected answers, so a handler that never ran can't
    // pass for one that reported failure.
    bool readSuccess = true;
    bool readHadBytes = true;
    bool writeSuccess = true;
  } answers;
  proxy().ReadFileAsync("save", [&](bool success, std::optional<std::vector<std::uint8_t>> bytes) {
    ++answers.reads;
    answers.readSuccess = success;
    answers.readHadBytes = bytes.has_value();
  });
  proxy().WriteFileAsync("pictures", "shot.png", {9, 9}, [&](bool success) {
    ++answers.writes;
    answers.writeSuccess = success;
  });
  // An empty handler is allowed: its routine ends silently.
  proxy().ReadFileAsync("save", nullptr);
  proxy().WriteFileAsync("save", {}, nullptr);
  EXPECT_EQ(answers.reads + answers.writes, 0) << "never inside the call";
  Tick();
  EXPECT_EQ(answers.reads, 1);
  EXPECT_EQ(answers.writes, 1);
  EXPECT_FALSE(answers.readSuccess);
  EXPECT_FALSE(answers.readHadBytes);
  EXPECT_FALSE(answers.writeSuccess);
  // Extra frames give a repeated answer the chance to appear; the sum must stay at 1 + 1 = 2.
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(answers.reads + answers.writes, 2) << "exactly once";
}

TEST_F(PS4SaveDataProxyTest, AnUnknownOrEmptyDirectoryNameSharesTheDefaultMounter) {
  // Asked before the asset exists. This failure must not stick, because the lookup after
  // MakeSettings has to find the asset.
  EXPECT_EQ(PS4SaveDataMounter::GetByDirName(""), nullptr) << "the mounters need the settings asset";
  EXPECT_TRUE(logs().Has(LogType::Warning,
                         "Failed to load PS4SaveDataProxySettings in Resources path: ps4_save_data_proxy_settings"));
  MakeSettings();
  // The name matches no entry, so the default settings apply and the mounter is registered under
  // "savedata". The empty name and "savedata" itself then lead to that same entry.
  PS4SaveDataMounter* mounter = PS4SaveDataMounter::GetByDirName("unknown");
  ASSERT_NE(mounter, nullptr);
  EXPECT_EQ(mounter->DirName(), "savedata");
  EXPECT_EQ(mounter->settings.sizeInMb, 10);
  EXPECT_EQ(mounter->gameObject()->name(), "PS4SaveDataMounter savedata");
  EXPECT_EQ(mounter->CurrentStateType(), PS4SaveDataMounter::StateType::Unmounted);
  EXPECT_EQ(PS4SaveDataMounter::GetByDirName(""), mounter);
  EXPECT_EQ(PS4SaveDataMounter::GetByDirName("savedata"), mounter);
  PS4SaveDataMounter* pictures = PS4SaveDataMounter::GetByDirName("pictures");
  EXPECT_NE(pictures, mounter);
  // The 2 comes from the pictures entry; the default mounter has 5 here.
  EXPECT_EQ(pictures->settings.readOnlyAutoUnmountDelay, 2);
  // Mounters last the whole run.
  world().scenes().Register("Next", [] {});
  ASSERT_TRUE(world().scenes().LoadScene("Next").ok());
  Tick();
  // A lookup would make a new mounter if the old one were gone, so getting the same pointer back
  // shows that the registered one outlived the scene load.
  EXPECT_EQ(PS4SaveDataMounter::GetByDirName("pictures"), pictures);
  EXPECT_TRUE(engine::IsAlive(pictures));
}

TEST_F(PS4SaveDataProxyTest, SwitchPathsPutTheMountNameBeforeTheFile) {
  struct Case {
    const char* file;
    const char* mount;
    const char* path;
  };
  // Empty parts are not rejected: the ":/" goes in whether or not there is a mount or a file name
  // around it.
  for (const Case& c : {Case{"a.dat", "save", "save:/a.dat"}, Case{"a.dat", "", ":/a.dat"}, Case{"", "save", "save:/"}})
    EXPECT_EQ(NsFileUtilities::FileNameToMountFilePath(c.file, c.mount), c.path);
}

}  // namespace
}  // namespace wx
