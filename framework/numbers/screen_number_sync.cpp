/*
 * Reads the current world's screen and platform and turns them into pixel, ratio and inch figures.
 * A startup hook stores each world's launch size, and Dpi compares the current width with it on
 * mobile platforms, so the hook has to run before the resolution is changed. The inch figures all
 * go through Dpi, and SyncValue picks one figure by numberType.
 */
#include "framework/numbers/screen_number_sync.h"

#include <algorithm>
#include <limits>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace wx {

namespace {

// Until the hook has run, a phone is measured against these defaults: at 960 wide, its reported
// dpi would be halved (960 / 1920).
struct LaunchSize {
  int width = 1920;
  int height = 1080;
};
engine::PerWorld<LaunchSize> gLaunchSize;

// Every world records its launch size when its first scene loads.
const bool gRegistered = [] {
  // The bool's initializer gives this registration a place to run during static initialization,
  // without a call from elsewhere.
  engine::StartupHooks::AddBeforeFirstSceneLoad(&ScreenNumberSync::InitializeBeforeSceneLoad);
  return true;
}();

engine::Screen& CurrentScreen() { return engine::World::Current().screen(); }

// a / b, 0 when b is 0 (a screen without size).
float Ratio(float a, float b) { return b == 0 ? 0.f : a / b; }

}  // namespace

int ScreenNumberSync::ScreenWidth() { return CurrentScreen().width; }
int ScreenNumberSync::ScreenHeight() { return CurrentScreen().height; }

float ScreenNumberSync::AspectRatio() {
  return Ratio(static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

float ScreenNumberSync::Dpi() {
  const engine::Platform& platform = engine::World::Current().platform();
  if (platform.isEditor) return 326;
  const float reported = CurrentScreen().dpi;
  const bool mobile = platform.isMobilePlatform();
  // Only an exact 0 counts as unreported. A negative value passes on, and the inch methods turn it
  // into 0.
  if (reported == 0) {
    if (mobile) return 300;
    return platform.isConsolePlatform() ? 60.f : 100.f;
  }
  if (!mobile) return reported;
  const int width = ScreenWidth();
  const int launchWidth = ScreenWidthOnLaunch();
  // A launch width of 0 would divide by zero, and a current width of 0 would make the result 0.
  if (width == 0 || launchWidth == 0) return reported;
  // 460 dpi launched at 1080 wide and now at 540 gives 230, and 540 / 230 is the same 2.35 inches
  // as 1080 / 460. Without the casts, the integer division 540 / 1080 would give 0.
  return reported * (static_cast<float>(width) / static_cast<float>(launchWidth));
}

float ScreenNumberSync::PixelToInche() {
  const float dpi = Dpi();
  return dpi > 0 ? 1 / dpi : 0.f;
}

float ScreenNumberSync::ScreenIncheWidth() {
  const float dpi = Dpi();
  return dpi > 0 ? static_cast<float>(ScreenWidth()) / dpi : 0.f;
}

float ScreenNumberSync::ScreenIncheHeight() {
  const float dpi = Dpi();
  return dpi > 0 ? static_cast<float>(ScreenHeight()) / dpi : 0.f;
}

int ScreenNumberSync::ScreenWidthOnLaunch() { return gLaunchSize->width; }
int ScreenNumberSync::ScreenHeightOnLaunch() { return gLaunchSize->height; }

// Running this again after a resolution change moves the baseline: launched at 1080 and now at
// 540, the ratio goes from 0.5 back to 1.
void ScreenNumberSync::InitializeBeforeSceneLoad() {
  gLaunchSize->width = ScreenWidth();
  gLaunchSize->height = ScreenHeight();
}

void ScreenNumberSync::LogAllScreenInfo() const {
  const engine::Screen& screen = CurrentScreen();
  const engine::SafeArea area = screen.EffectiveSafeArea();
  engine::Log::InfoFormat(this,
                          "Screen: {0} x {1}, ScreenWidth = {2}, ScreenHeight = {3}, safeArea = ({4:0}, {5:0}, {6:0}, "
                          "{7:0}), Screen.dpi = {8}, Dpi = {9}, ScreenIncheWidth = {10}, ScreenIncheHeight = {11}, "
                          "IsRunningInEditorSimulator = {12}",
                          screen.width, screen.height, ScreenWidth(), ScreenHeight(), area.x, area.y, area.width,
                          area.height, screen.dpi, Dpi(), ScreenIncheWidth(), ScreenIncheHeight(),
                          IsRunningInEditorSimulator());
}

float ScreenNumberSync::MaxValueAsFloat() const {
  if (numberType == NumberType::SafeAreaWidthPercentage || numberType == NumberType::SafeAreaHeightPercentage) return 1;
  return std::numeric_limits<float>::max();
}

float ScreenNumberSync::SyncValue() {
  const engine::SafeArea area = CurrentScreen().EffectiveSafeArea();
  switch (numberType) {
    case NumberType::Width:
      return static_cast<float>(ScreenWidth());
    case NumberType::Height:
      return static_cast<float>(ScreenHeight());
    case NumberType::AspectRatio:
      return AspectRatio();
    case NumberType::MaxWidthHeight:
      // The longer side, so turning the device leaves it unchanged: 1080 x 1920 and 1920 x 1080
      // both give 1920.
      return static_cast<float>(std::max(ScreenWidth(), ScreenHeight()));
    case NumberType::SafeAreaWidthPercentage:
      return Ratio(area.width, static_cast<float>(ScreenWidth()));
    case NumberType::SafeAreaHeightPercentage:
      return Ratio(area.height, static_cast<float>(ScreenHeight()));
    case NumberType::Dpi:
      return Dpi();
    case NumberType::PixelToInche:
      return PixelToInche();
    case NumberType::ScreenIncheWidth:
      return ScreenIncheWidth();
    case NumberType::ScreenIncheHeight:
      return ScreenIncheHeight();
  }
  return 0;
}

}  // namespace wx
