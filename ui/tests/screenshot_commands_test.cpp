// The screenshot commands: the files they ask for, per language and without the canvases, with
// game time frozen meanwhile; names that would leave the screenshots folder are refused.
#include "ui/commands/screenshot_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/time/time_scaler.h"
#include "localization/tests/localization_test_support.h"

namespace wx {
namespace screenshot_commands_test {

using Language = LocalizationLanguageTypes;
using Method = ScreenshotsLocalizedCommand::FilesOrganizeMethod;

// The fixture's calendar stands at the start of 2020.
constexpr const char* kDateName = "Screenshot_2020-01-01_00-00-00-000";

// The capture list and the time factors belong to the world and outlast a single command, so a
// test that runs several commands must tell their results apart itself.
class ScreenshotCommandsTest : public testing::LocalizationTest {
 protected:
  // English is made current on purpose: the language run puts Chinese first, so a switch away from
  // English and back can be seen. The closing Tick lets the new canvas start before a test runs.
  ScreenshotCommandsTest() {
    Offer({Language::English, Language::Chinese});
    Localization::SetCurrentLanguage(Language::English);
    canvas = world().CreateGameObject<engine::RectTransform>("Canvas")->AddComponent<engine::Canvas>();
    Tick();
  }
  // Returns the capture's own list by reference, and it grows with each accepted request. Take its
  // size first when just the paths of a later run matter.
  const std::vector<std::string>& Requested() { return engine::ScreenCapture::Of(world()).requestedPaths(); }
  // One live factor of 0 is enough to count as frozen, whatever the others say. An entry may be an
  // empty reference, so it is tested before its value is read.
  bool Frozen() {
    for (const TimeScaler::Factor& factor : TimeScaler::ScaleNumbers())
      if (factor && factor->value == 0) return true;
    return false;
  }
  // The limit of 20 frames turns a command that hangs into a failure instead of an endless loop.
  // ASSERT_FALSE leaves just this helper, so the calling test goes on after such a failure.
  void RunToEnd(RoutineCommandBehavior& command) {
    command.Execute();
    for (int frame = 0; frame < 20 && command.IsExecuting(); ++frame) Tick();
    ASSERT_FALSE(command.IsExecuting());
  }

  engine::Canvas* canvas = nullptr;
};

// Runs one command twice. With an empty name the first file takes the date and time, which can be
// compared exactly because the fixture's clock stands still; the second run uses the name set in
// between.
TEST_F(ScreenshotCommandsTest, AShotIsNamedByTheSceneOrByTheDateAndTime) {
  auto* command = Make("Shot")->AddComponent<ScreenshotCommand>();
  RunToEnd(*command);
  command->screenshotName = "title";
  RunToEnd(*command);
  EXPECT_EQ(Requested(),
            (std::vector<std::string>{"ScreenShots/" + std::string(kDateName) + ".png", "ScreenShots/title.png"}));
}

// The order of the expected paths is part of the check: languages in the order listed, then the
// shot without canvases. That last shot has no language, so its name ends in a bare underscore and
// it stays in the top folder even under SeperateLanguageFolders. An empty language list still
// gives this one shot, "menu_.png".
TEST_F(ScreenshotCommandsTest, TheLocalizedShotsTakeEachLanguageThenNoCanvasInTheirFolders) {
  struct Case {
    Method method;
    std::string name;
    std::vector<Language> languages;
    bool withoutUi;
    std::vector<std::string> expected;
  };
  const std::string d = kDateName;
  const Case cases[] = {
      {Method::LanguagePostFix,
       "",
       {Language::Chinese, Language::English},
       true,
       {"ScreenShots/" + d + "_Chinese.png", "ScreenShots/" + d + "_English.png", "ScreenShots/" + d + "_.png"}},
      {Method::SeperateLanguageFolders,
       "menu",
       {Language::Chinese, Language::English},
       true,
       {"ScreenShots/Chinese/menu_Chinese.png", "ScreenShots/English/menu_English.png", "ScreenShots/menu_.png"}},
      {Method::LanguagePostFix, "menu", {}, true, {"ScreenShots/menu_.png"}},
      {Method::LanguagePostFix, "menu", {Language::English}, false, {"ScreenShots/menu_English.png"}},
  };
  for (const Case& c : cases) {
    auto* command = Make("Localized")->AddComponent<ScreenshotsLocalizedCommand>();
    command->filesOrganizeMethod = c.method;
    command->screenshotName = c.name;
    command->languages = c.languages;
    command->screenshotWithoutUi = c.withoutUi;
    // Requests pile up over the cases. With three paths from the first case, the second starts at
    // index 3 and is compared from there on.
    const size_t before = Requested().size();
    RunToEnd(*command);
    EXPECT_EQ(std::vector<std::string>(Requested().begin() + static_cast<long>(before), Requested().end()), c.expected)
        << c.name;
    // The date used for an empty name and the language endings must not be written back to the
    // field, or a later run would build its name on the old one.
    EXPECT_EQ(command->screenshotName, c.name);
  }
}

// Steps through a run by hand instead of using RunToEnd, because the state between the frames is
// what matters. The languages are left at their default here.
TEST_F(ScreenshotCommandsTest, TimeIsFrozenWhileTheLanguagesAreShotAndEverythingIsPutBackAfterwards) {
  auto* command = Make("Localized")->AddComponent<ScreenshotsLocalizedCommand>();
  command->screenshotName = "menu";
  command->Execute();
  // One frame after Execute the command stands in the middle of its run, with the first language
  // already switched in.
  Tick();
  EXPECT_TRUE(Frozen());
  EXPECT_EQ(Localization::CurrentLanguage(), Language::Chinese);
  std::vector<bool> canvasShown;
  // Records the canvas after each frame. A single false among the records means it was hidden for
  // one frame and shown again before the run ended.
  for (int frame = 0; frame < 20 && command->IsExecuting(); ++frame) {
    Tick();
    canvasShown.push_back(canvas->enabled());
  }
  ASSERT_FALSE(command->IsExecuting());
  // Hidden for the last shot only.
  EXPECT_EQ(std::count(canvasShown.begin(), canvasShown.end(), false), 1);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(Localization::CurrentLanguage(), Language::English);

  // Stopped in the middle: time goes on again.
  command->Execute();
  // The second run is caught at the same point as the first. No Tick follows Stop, so Stop itself
  // has to take the zero factor away rather than leave it to a later frame.
  Tick();
  EXPECT_TRUE(Frozen());
  command->Stop();
  EXPECT_FALSE(Frozen());
}

// Four names on two kinds of command make eight refused runs with one warning each. Both slash
// styles are covered, and so is a bare ".." without a slash.
TEST_F(ScreenshotCommandsTest, NamesThatWouldLeaveTheFolderAreRefused) {
  for (const char* name : {"../escape", "a/b", "a\\b", ".."}) {
    for (bool localized : {false, true}) {
      // The two branches have different pointer types, so one is cast to the common base to let
      // the conditional compile.
      RoutineCommandBehavior* command =
          localized ? static_cast<RoutineCommandBehavior*>(Make("L")->AddComponent<ScreenshotsLocalizedCommand>())
                    : Make("S")->AddComponent<ScreenshotCommand>();
      // The unchecked downcast needs both command types to derive from ScreenshotCommand, where
      // the name field is reached. A command of another type added to this loop would break it.
      static_cast<ScreenshotCommand*>(command)->screenshotName = name;
      // A refused command must also finish, or it would fail here before the warnings are counted.
      RunToEnd(*command);
    }
  }
  EXPECT_TRUE(Requested().empty());
  EXPECT_EQ(logs().Texts(engine::LogType::Warning).size(), 8u);
  EXPECT_FALSE(Frozen());
  // The capture itself keeps every file inside the data folder.
  for (const char* path : {"../x.png", "/tmp/x.png", "ScreenShots/../../x.png"})
    EXPECT_FALSE(engine::ScreenCapture::Of(world()).CaptureScreenshot(path)) << path;
  // The three direct captures add a warning each to the eight above: 8 + 3 = 11.
  EXPECT_EQ(logs().Texts(engine::LogType::Warning).size(), 11u);
}

}  // namespace screenshot_commands_test
}  // namespace wx

namespace wx {
namespace take_photo_command_test {

// Photographs a 1920 x 1080 screen. The photo command leaves its texture in photoTexture and
// passes it to onSuccess, where the fixture's listener collects it in handed, so a test can
// compare the two.
class TakePhotoCommandTest : public engine::testing::EngineTest {
 protected:
  TakePhotoCommandTest() {
    world().screen().width = 1920;
    world().screen().height = 1080;
    engine::GameObject* eye = Make("Main Camera");
    eye->SetTag(std::string(engine::Camera::kMainCameraTag));
    eye->AddComponent<engine::Camera>();
    canvas = world().CreateGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    photo = Make("Photo")->AddComponent<TakePhotoCommand>();
    photo->onSuccess.AddListener([this](const engine::Ref<engine::Texture>& texture) { handed.push_back(texture); });
    Tick();
  }
  // A rectangle of the canvas with its lower left corner at the screen point.
  engine::RectTransform* Area(engine::Vector2 lowerLeft, engine::Vector2 size) {
    // With anchors and pivot all at (0, 0), the anchored position is the lower left corner and the
    // size delta is the full size. Other anchors would make both values relative to the canvas
    // size.
    auto* rect = static_cast<engine::RectTransform*>(
        world().CreateGameObject<engine::RectTransform>("Area", canvas)->transform());
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(lowerLeft);
    rect->SetSizeDelta(size);
    return rect;
  }
  // Runs one photo for at most five frames and returns its size. Without a texture the result is
  // (0, 0), which fails the caller's comparison instead of reading through an empty reference.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  engine::Vector2 Take() {
    photo->Execute();
    for (int frame = 0; frame < 5 && photo->IsExecuting(); ++frame) Tick();
    EXPECT_FALSE(photo->IsExecuting());
    if (!photo->photoTexture) return {};
    return {static_cast<float>(photo->photoTexture->width()), static_cast<float>(photo->photoTexture->height())};
  }

  engine::GameObject* canvas = nullptr;
  TakePhotoCommand* photo = nullptr;
  std::vector<engine::Ref<engine::Texture>> handed;
};

TEST_F(TakePhotoCommandTest, ThePhotoHasTheAreasSizeWithinTheLimitsAndTheScreenAndIsHandedOn) {
  struct Case {
    engine::Vector2 lowerLeft, size;  // no area when the size is 0
    int maxWidth, maxHeight;
    engine::Vector2 expected;
  };
  // A maximum width of 960 on 1920 halves both sides, giving 960 x 540. The area at (1800, 1000)
  // has 1920 - 1800 = 120 columns and 1080 - 1000 = 80 rows left on the screen. In the last case a
  // scale of 1/1920 would leave about half a row, yet the height stays 1.
  const Case cases[] = {
      {{0, 0}, {0, 0}, 9999, 9999, {1920, 1080}},   // the whole screen
      {{0, 0}, {0, 0}, 960, 9999, {960, 540}},      // scaled by a half
      {{100, 200}, {300, 150}, 9999, 9999, {300, 150}},
      {{1800, 1000}, {300, 150}, 9999, 9999, {120, 80}},  // clipped by the screen's corner
      {{-500, -500}, {100, 100}, 9999, 9999, {1, 1}},     // wholly outside: one pixel
      {{0, 0}, {0, 0}, 1, 1, {1, 1}},
  };
  for (const Case& c : cases) {
    // Set in each case, so a case without an area clears the one left by the case before.
    photo->areaRectTransform = c.size.x > 0 ? Area(c.lowerLeft, c.size) : nullptr;
    photo->SetMaxWidth(c.maxWidth);
    photo->SetMaxHeight(c.maxHeight);
    const size_t before = handed.size();
    EXPECT_EQ(Take(), c.expected) << c.lowerLeft.x << "," << c.lowerLeft.y << " " << c.size.x;
    // Exactly one callback per photo. It has to be an ASSERT, since back() on an empty vector in
    // the next line would be undefined.
    ASSERT_EQ(handed.size(), before + 1);
    EXPECT_EQ(handed.back().get(), photo->photoTexture.get());
    EXPECT_EQ(photo->photoTexture->pixels().size(), static_cast<size_t>(c.expected.x * c.expected.y));
  }
}

TEST_F(TakePhotoCommandTest, TheLimitsBelowTwoAreOneAndTheCameraIsTakenFromATransform) {
  // Zero and negative limits are raised to 1 rather than refused, so the stored limit never asks
  // for an empty texture.
  for (const auto& [value, kept] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {640, 640}}) {
    photo->SetMaxWidth(value);
    photo->SetMaxHeight(value);
    EXPECT_EQ(photo->MaxWidth(), kept);
    EXPECT_EQ(photo->MaxHeight(), kept);
  }
  engine::Camera* main = engine::Camera::main();
  // The setter takes a transform and finds the camera on it. The canvas has no camera, so passing
  // its transform below empties the field instead of keeping the old camera.
  photo->SetPhotoCamera(main->transform());
  EXPECT_EQ(photo->photoCamera.get(), main);
  EXPECT_EQ(photo->PhotoCameraTransform(), main->transform());
  photo->SetPhotoCameraTransform(canvas->transform());
  EXPECT_EQ(photo->photoCamera.get(), nullptr);
  Take();
  handed.clear();
  // A second reference to the same texture. The field is empty as soon as DestroyPhotoTexture
  // returns, while this copy is checked after a Tick. It reads as empty although it was never
  // reset, so holding a reference does not keep a destroyed texture alive.
  const engine::Ref<engine::Texture> taken = photo->photoTexture;
  photo->DestroyPhotoTexture();
  EXPECT_FALSE(photo->photoTexture);
  Tick();
  EXPECT_FALSE(taken);
}

}  // namespace take_photo_command_test
}  // namespace wx
