/*
 * Drives the platform save engines on the desktop by setting the world's platform field, and
 * checks how they install, save and load there. A helper subscribes to an engine's events, makes
 * one request, ticks three frames and returns what was raised, so that a late or repeated
 * completion shows up as well as a wrong one. One test compares engines with a table of expected
 * answers, another follows the PS4 engine frame by frame, and the last lets a hybrid engine choose
 * among them. The platform is set before an engine is asked for its availability or installed.
 */
#include "persistence/platforms/platform_save_engines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/platform.h"
#include "engine/testing/fixture.h"
#include "persistence/document/hybrid_save_engine.h"
#include "persistence/document/save_file.h"
#include "persistence/platforms/haoyou_save_engine.h"
#include "platform/consoles/ps4_save_data_proxy.h"

namespace wx {
namespace {

using engine::RuntimePlatform;
using Result = SaveEngine::SaveFileOperationResult;
using StateTypes = SaveEngine::StateTypes;

// What one operation answered, a few frames after it was asked for.
struct Answer {
  // A count rather than a flag, so that an engine completing twice gives 2 from Outcome() and
  // fails the comparison even if both completions succeeded.
  int completions = 0;
  bool success = false;
  bool started = false;
  int frame = -1;  // the frame of its completion, counted from the request
  std::string text;

  // No completion -1, one failure 0, one success 1; more than one completion 2.
  int Outcome() const { return completions == 0 ? -1 : completions > 1 ? 2 : success ? 1 : 0; }
};

class PlatformSaveEnginesTest : public engine::testing::EngineTest {
 protected:
  PlatformSaveEnginesTest() { file = world().resources().CreateAt<SaveFile>("Save/save", "save"); }

  template <class T>
  T* Engine(const std::string& name) {
    return world().resources().Create<T>(name);
  }
  // The operation, then frames; what the engine raised.
  Answer Run(SaveEngine* engine, const std::function<void()>& request) {
    Answer answer;
    // Stays 0 while the request itself runs, so a completion raised inside the call is recorded as
    // frame 0 and is told apart from one raised by the first tick, which is recorded as 1.
    int frame = 0;
    auto started = engine->SaveStarted.Add([&](SaveEngine*) { answer.started = true; });
    auto saved = engine->SaveCompleted.Add([&](SaveEngine*, Result result) {
      ++answer.completions;
      answer.success = result.success;
      answer.frame = frame;
    });
    auto loaded = engine->LoadCompleted.Add([&](SaveEngine*, Result result, std::string text) {
      ++answer.completions;
      answer.success = result.success;
      answer.frame = frame;
      answer.text = std::move(text);
    });
    request();
    for (frame = 1; frame <= 3; ++frame) Tick();
    // The handlers hold references to answer and frame, which end with this call, and the same
    // engine is run again for the next request. Left subscribed, they would write to dead locals.
    engine->SaveStarted.Remove(started);
    engine->SaveCompleted.Remove(saved);
    engine->LoadCompleted.Remove(loaded);
    return answer;
  }

  SaveFile* file = nullptr;
};

// Each engine as it answers on the desktop, where only the file engines' fallbacks store anything.
TEST_F(PlatformSaveEnginesTest, EachEngineAnswersAsFixed) {
  struct Case {
    SaveEngine* engine;
    RuntimePlatform platform;
    bool available;
    StateTypes afterInstall;
    // The save's completion: none (-1), failure (0), success (1); whether it raised its start.
    int saved;
    bool saveStarted;
    int loaded;
    const char* loadedText;
  };
  const std::string text = R"({"ints":{"keys":["coins"],"values":[4]}})";
  // The Ns and PS4 engines appear twice, on and off their own platform: their availability
  // changes, but their answers to the requests stay the same.
  const std::vector<Case> cases = {
      {Engine<MobileCloudSaveEngine>("mobile"), RuntimePlatform::Android, false, StateTypes::NotInstalled, 1, true, 0,
       ""},
      {Engine<GameCoreSaveEngine>("gamecore"), RuntimePlatform::GameCoreXboxSeries, false, StateTypes::Installed, 1,
       true, 1, text.c_str()},
      {Engine<HuaWeiSaveEngine>("huawei"), RuntimePlatform::Android, false, StateTypes::Installing, -1, false, -1, ""},
      {Engine<NsSaveEngine>("ns"), RuntimePlatform::Switch, true, StateTypes::Installing, 0, false, 0, ""},
      {Engine<NsSaveEngine>("ns elsewhere"), RuntimePlatform::LinuxPlayer, false, StateTypes::Installing, 0, false, 0,
       ""},
      {Engine<PS4SaveEngine>("ps4"), RuntimePlatform::PS4, true, StateTypes::Installed, 0, false, 0, ""},
      {Engine<PS4SaveEngine>("ps4 elsewhere"), RuntimePlatform::PS5, false, StateTypes::Installed, 0, false, 0, ""},
      {Engine<TaptapSaveEngine>("taptap"), RuntimePlatform::Android, false, StateTypes::Installed, 1, true, 1,
       text.c_str()},
      {Engine<SteamCloudSaveEngine>("steam"), RuntimePlatform::WindowsPlayer, false, StateTypes::Installed, 1, true, 1,
       text.c_str()},
      {Engine<WeGameSaveEngine>("wegame"), RuntimePlatform::WindowsPlayer, false, StateTypes::Installed, 1, true, 1,
       text.c_str()},
  };
  for (const Case& c : cases) {
    const std::string name = c.engine->name();
    world().platform().platform = c.platform;
    EXPECT_EQ(c.engine->Available(), c.available) << name;
    c.engine->Install();
    // Gives an installation that needs frames the time to finish; rows that expect Installing
    // describe engines that are still not done after these three.
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(c.engine->State(), c.afterInstall) << name;
    const Answer saved = Run(c.engine, [&] { c.engine->RequestSave(file, text); });
    EXPECT_EQ(saved.Outcome(), c.saved) << name;
    EXPECT_EQ(saved.started, c.saveStarted) << name;
    // Follows the save on the same engine, so a row with success in both reads back the text just
    // stored. The mobile row differs: its save succeeds, and yet its load fails with an empty
    // text.
    const Answer loaded = Run(c.engine, [&] { c.engine->RequestLoad(file); });
    EXPECT_EQ(loaded.Outcome(), c.loaded) << name;
    EXPECT_EQ(loaded.text, c.loadedText) << name;
  }
  // Without a save file the mobile cloud's save fails.
  auto* mobile = Engine<MobileCloudSaveEngine>("mobile");
  EXPECT_FALSE(Run(mobile, [&] { mobile->RequestSave(nullptr, text); }).success);
  // A successful completion alone would not show that data reached the disk, so one file is looked
  // up where it should lie.
  EXPECT_TRUE(engine::Files::Exists(engine::Files::PersistentDataPath() / "WeGameSaves" / "save.dat"));
}

TEST_F(PlatformSaveEnginesTest, OnThePs4ASaveFailsOneFrameAfterItWasAsked) {
  world().platform().platform = RuntimePlatform::PS4;
  auto* ps4 = Engine<PS4SaveEngine>("ps4");
  ps4->logInfo = true;
  ps4->Install();
  EXPECT_TRUE(PS4SaveDataProxy::Instance()->logInfo) << "the proxy logs as the engine does";
  Answer saved;
  saved = Run(ps4, [&] {
    ps4->RequestSave(file, "{}");
    // Checked inside the request, before any frame has run: the target is set from the call until
    // the completion, and is null again afterwards.
    EXPECT_EQ(ps4->AsyncTargetSaveFile(), file);
  });
  EXPECT_EQ(saved.completions, 1);
  EXPECT_EQ(saved.frame, 1) << "on the next frame, never inside the call";
  EXPECT_FALSE(saved.success);
  EXPECT_EQ(ps4->AsyncTargetSaveFile(), nullptr);
  // Without the asynchronous mode, at once.
  ps4->asyncReadWrite = false;
  // Frame 0 means that the completion came while RequestLoad was still running; no completion at
  // all would leave -1.
  EXPECT_EQ(Run(ps4, [&] { ps4->RequestLoad(file); }).frame, 0);
}

TEST_F(PlatformSaveEnginesTest, AHybridEngineWithEveryEnginePicksByPlatform) {
  auto* hybrid = world().resources().CreateAt<HybridSaveEngine>("Save/hybrid_save_engine", "hybrid_save_engine");
  auto* haoYou = Engine<HaoYouSaveEngine>("haoyou");
  auto* gameCore = Engine<GameCoreSaveEngine>("gamecore");
  auto* ps4 = Engine<PS4SaveEngine>("ps4");
  auto* ns = Engine<NsSaveEngine>("ns");
  auto* huawei = Engine<HuaWeiSaveEngine>("huawei");
  // The order carries meaning. The Huawei engine stands first, so it is the one taken when no
  // listed engine fits, and on Android it is passed over for the HaoYou engine behind it because
  // it is unavailable.
  hybrid->engineSettings = {
      {huawei, {RuntimePlatform::Android}, true},
      {haoYou, {RuntimePlatform::Android}, true},
      {gameCore, {RuntimePlatform::GameCoreXboxSeries}, true},
      {ps4, {RuntimePlatform::PS4}, true},
      {ns, {RuntimePlatform::Switch}, true},
      {Engine<TaptapSaveEngine>("taptap"), {RuntimePlatform::Android}, true},
      {Engine<SteamCloudSaveEngine>("steam"), {RuntimePlatform::WindowsPlayer}, true},
      {Engine<WeGameSaveEngine>("wegame"), {RuntimePlatform::WindowsPlayer}, true},
      {Engine<MobileCloudSaveEngine>("mobile"), {RuntimePlatform::IPhonePlayer}, true},
  };
  struct Case {
    RuntimePlatform platform;
    SaveEngine* picked;
    StateTypes state;
  };
  // The first available engine listing the platform, else the first listed: on the desktop and on
  // Windows (whose store engines are unavailable) the Huawei shell, which never completes.
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, haoYou, StateTypes::Installing},
      {RuntimePlatform::PS4, ps4, StateTypes::Installed},
      {RuntimePlatform::Switch, ns, StateTypes::Installing},
      {RuntimePlatform::GameCoreXboxSeries, huawei, StateTypes::Installing},
      {RuntimePlatform::WindowsPlayer, huawei, StateTypes::Installing},
      {RuntimePlatform::LinuxPlayer, huawei, StateTypes::Installing},
  };
  // One hybrid engine goes through all the rows, so a selection also has to replace the engine
  // chosen by an earlier row.
  for (const Case& c : cases) {
    world().platform().platform = c.platform;
    hybrid->AutoSelect();
    Tick();
    EXPECT_EQ(hybrid->ActiveSaveEngine(), c.picked) << engine::EnumToString(c.platform);
    EXPECT_EQ(hybrid->State(), c.state) << engine::EnumToString(c.platform);
  }
  // The Huawei shell picked: nothing is saved or loaded, and nothing completes.
  EXPECT_EQ(HuaWeiSaveEngine::Instance(), huawei);
  EXPECT_EQ(HuaWeiSaveEngine::InstanceSaveDataJavaClassName(), huawei->packageName + ".SaveData");
  int completions = 0;
  huawei->SaveCompleted.Add([&](SaveEngine*, Result) { ++completions; });
  huawei->LoadCompleted.Add([&](SaveEngine*, Result, std::string) { ++completions; });
  huawei->RequestSave(file, "{}");
  huawei->RequestLoad(file);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_EQ(completions, 0);
  world().platform().platform = RuntimePlatform::PS4;
  hybrid->AutoSelect();
  EXPECT_EQ(HuaWeiSaveEngine::Instance(), nullptr);
  EXPECT_EQ(HuaWeiSaveEngine::InstanceSaveDataJavaClassName(), "");
}

}  // namespace
}  // namespace wx
