// How many pixels and frames the game draws: the scaled-down resolution, the resolutions offered
// to the player, full screen and the frame rate.
#include "media/screen/screen_resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/render/quality_settings.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/numbers/screen_number_sync.h"

namespace wx {
namespace screen_resolution_test {

using engine::Resolution;

class ScreenResolutionTest : public engine::testing::EngineTest {
 protected:
  // A phone of 1080 x 2400 pixels, launched at that size.
  ScreenResolutionTest() {
    world().screen().width = 1080;
    world().screen().height = 2400;
    // The size goes in before this call, so that it sees 1080 x 2400 and not whatever the base
    // fixture started with.
    ScreenNumberSync::InitializeBeforeSceneLoad();
  }
  engine::Display& display() { return engine::Display::Of(world()); }
};

TEST_F(ScreenResolutionTest, TheResolutionIsScaledByTheDensityCurveOfTheDeviceAndTheQualityLevel) {
  struct Case {
    const char* model;
    float dpi;
    int level;
    // The factor applies to both sides of the launch size: 0.4 gives 1080 * 0.4 = 432 and 2400 *
    // 0.4 = 960.
    float factor;
    int width, height;
  };
  // At level 3 the density alone decides: 264 gives 0.8, 326 gives 0.7, and 295, halfway between,
  // gives 0.75. Below that range the factor stays flat, as 100 also gives 0.8. The iPad model
  // gives 0.7 at 295, so it follows another curve. At 480 a lower level takes something off: 0.6
  // at level 2 but 0.4 at level 0.
  const Case cases[] = {
      {"Pixel 7", 480, 0, 0.4f, 432, 960},      {"Pixel 7", 480, 2, 0.6f, 648, 1440},
      {"Pixel 7", 400, 1, 0.50005f, 540, 1200}, {"Pixel 7", 0, 1, 0.6f, 648, 1440},
      {"Pixel 7", 264, 3, 0.8f, 864, 1920},     {"Pixel 7", 326, 3, 0.7f, 756, 1680},
      {"Pixel 7", 401, 3, 0.6f, 648, 1440},     {"Pixel 7", 295, 3, 0.75f, 810, 1800},
      {"iPad13,4", 295, 3, 0.7f, 756, 1680},    {"iPad13,4", 400, 3, 0.6f, 648, 1440},
      {"iPhone15,2", 460, 3, 0.6f, 648, 1440},  {"Pixel 7", 100, 3, 0.8f, 864, 1920},
  };
  for (const Case& c : cases) {
    // Model, density and quality level are all set before the scaler exists, so none of these
    // changes can reach it as an event.
    world().platform().deviceModel = c.model;
    world().screen().dpi = c.dpi;
    engine::QualitySettings::Of(world()).SetQualityLevel(c.level);
    auto* scaler = Make("Scaler")->AddComponent<ScaleScreenResolution>();
    std::vector<float> raised;
    // The listener is added after the component has woken, so anything raised on waking goes
    // unheard. The single entry expected below comes from the explicit call.
    scaler->onScaleChanged.AddListener([&raised](float factor) { raised.push_back(factor); });
    scaler->ScaleResolutionBySettings();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(raised[0], c.factor, 1e-5f) << c.model << " " << c.dpi << " level " << c.level;
    // The expected sizes are fractions of 1080 x 2400 in every row. Scaling starts from the launch
    // size and not from what the previous row left on the screen.
    EXPECT_EQ(world().screen().width, c.width) << c.model << " " << c.dpi;
    EXPECT_EQ(world().screen().height, c.height) << c.model << " " << c.dpi;
    // Destroyed at once, because a scaler still enabled would react to the quality level set for
    // the next row.
    engine::DestroyImmediate(scaler->gameObject());
  }
}

TEST_F(ScreenResolutionTest, TheScaleFollowsTheQualityLevelWhileEnabledAndTheLaunchSizeComesBackWhenDisabled) {
  world().screen().dpi = 480;
  auto* scaler = Make("Scaler")->AddComponent<ScaleScreenResolution>();
  std::vector<float> raised;
  scaler->onScaleChanged.AddListener([&raised](float factor) { raised.push_back(factor); });
  // Nothing calls the scaler directly here: the level change alone must reach it. At 480 dpi level
  // 2 means 0.6, so the width is 648.
  engine::QualitySettings::Of(world()).SetQualityLevel(2);
  EXPECT_EQ(world().screen().width, 648);
  scaler->SetEnabled(false);
  // Disabling also tells the listeners, with a factor of 1, so whatever follows the scale goes
  // back together with the screen.
  EXPECT_EQ(raised.back(), 1.f);
  EXPECT_EQ(world().screen().width, 1080);
  EXPECT_EQ(world().screen().height, 2400);
  // Level 0 would give 432 if the scaler were still listening.
  engine::QualitySettings::Of(world()).SetQualityLevel(0);
  EXPECT_EQ(world().screen().width, 1080);
}

// A scene's curves or bonuses that bring the factor to 0 or below (or to no number) would ask for
// a screen without pixels: the factor stays at a tenth of the launch size.
TEST_F(ScreenResolutionTest, AFactorThatIsNotAboveZeroIsKeptAtATenth) {
  auto* scaler = Make("Scaler")->AddComponent<ScaleScreenResolution>();
  std::vector<float> raised;
  scaler->onScaleChanged.AddListener([&raised](float factor) { raised.push_back(factor); });
  // 0.05 is above zero and still raised, so a tenth is a floor for small factors as well. The NaN
  // matters because any ordered comparison with it is false: a plain "less than 0.1" test would
  // let it through.
  for (const float factor : {0.f, -0.3f, std::nanf(""), 0.05f}) {
    scaler->ScaleResolution(factor);
    EXPECT_EQ(raised.back(), 0.1f) << factor;
    EXPECT_EQ(world().screen().width, 108) << factor;
    EXPECT_EQ(world().screen().height, 240) << factor;
  }
  // 1e30 times 1080 is far beyond an int, and converting such a float to int is undefined in C++.
  // The limit has to be applied before the conversion.
  scaler->ScaleResolution(1e30f);
  EXPECT_EQ(world().screen().width, std::numeric_limits<int>::max()) << "saturated, never past an int";
  engine::DestroyImmediate(scaler->gameObject());
}

// The base constructor runs first, so the screen number sync is initialised at the phone's size.
// Only then does the screen become a 1920 x 1080 window.
class ResolutionSliderTest : public ScreenResolutionTest {
 protected:
  ResolutionSliderTest() {
    world().screen().width = 1920;
    world().screen().height = 1080;
  }
  ResolutionSlider* MakeSlider() {
    engine::GameObject* label = world().CreateGameObject<engine::RectTransform>("Label");
    label->AddComponent<engine::Text>();
    auto* slider = Make("Slider")->AddComponent<ResolutionSlider>();
    slider->resolutionTextDisplayer = label->AddComponent<GenericTextDisplayer>();
    // As a scene would: the text set before the slider starts.
    slider->Initialize();
    return slider;
  }
  // Turns a text that was never set into an empty string, so the tests can compare plain strings.
  std::string Shown(ResolutionSlider* slider) { return slider->resolutionTextDisplayer->Text().value_or(""); }
};

TEST_F(ResolutionSliderTest, AWindowListsTheSizesOfTheAspectRangeOnceEachWithTheHighestRate) {
  // 1024 x 768 and 800 x 600 have a ratio of 1.33 and fall out, while 1.6 and 1.78 stay. 1920 x
  // 1080 comes at 59.94, 60 and 50 Hz and is kept once, at 60. The result is ordered by size,
  // whatever the order here.
  display().resolutions = {{1024, 768, 60},  {1920, 1080, 59.94f}, {1280, 800, 60},  {1920, 1080, 60},
                           {2560, 1600, 60}, {1440, 900, 75},      {1920, 1080, 50}, {800, 600, 60}};
  ResolutionSlider* slider = MakeSlider();
  EXPECT_EQ(slider->resolutions,
            (std::vector<Resolution>{{1280, 800, 60}, {1440, 900, 75}, {1920, 1080, 60}, {2560, 1600, 60}}));
  // The starting index is the entry matching the window, 1920 x 1080, third in the list.
  EXPECT_EQ(slider->resolutionIndex, 2);
  EXPECT_EQ(Shown(slider), "1920 x 1080");

  // Halves go to the even neighbour, and the chosen size applies.
  const struct {
    float value;
    int index;
    int width;
  } picks[] = {{2.5f, 2, 1920}, {3.5f, 3, 2560}, {0.5f, 0, 1280}, {1.5f, 2, 1920}, {-4, 0, 1280}, {40, 3, 2560}};
  // The value is rounded first and then held to the list: 3.5 goes to the even 4 and is cut to the
  // last index, 3. -4 and 40 end at 0 and 3 in the same way.
  for (const auto& pick : picks) {
    slider->SetResolutionIndex(pick.value);
    EXPECT_EQ(slider->resolutionIndex, pick.index) << pick.value;
    EXPECT_EQ(world().screen().width, pick.width) << pick.value;
  }
  EXPECT_EQ(Shown(slider), "2560 x 1600");
  // While the slider is dragged the size waits for the end of the drag.
  slider->isDragging = true;
  slider->SetResolutionIndex(0);
  EXPECT_EQ(world().screen().width, 2560);
  // Index 0 was chosen during the drag but not applied. The end of the drag applies it, and the
  // width goes from 2560 to 1280.
  slider->OnDragEnded();
  EXPECT_EQ(world().screen().width, 1280);
}

TEST_F(ResolutionSliderTest, TheLargestSizesStayAndTheClosestIsChosenAndFullScreenKeepsTheDisplaysAspect) {
  // 25 sizes, all at a ratio of 1.6, so none is lost to the aspect range. Of these the largest 20
  // stay, i = 6 to 25, which makes the widths run from 960 to 4000.
  for (int i = 1; i <= 25; ++i) display().resolutions.push_back({160 * i, 100 * i, 60});
  world().screen().width = 1000;  // 1000 x 1080: no such entry; 1280 x 800 is the closest in pixels
  ResolutionSlider* slider = MakeSlider();
  ASSERT_EQ(slider->resolutions.size(), 20u);
  EXPECT_EQ(slider->resolutions.front().width, 960);
  EXPECT_EQ(slider->resolutions.back().width, 4000);
  // The window has 1,080,000 pixels. 1280 x 800 has 1,024,000 and is off by 56,000, while the next
  // size up, 1440 x 900, is off by 216,000.
  EXPECT_EQ(slider->resolutions[static_cast<size_t>(slider->resolutionIndex)].width, 1280);
  // Choosing the closest entry only sets the index. Setting up the slider must not resize the
  // window.
  EXPECT_EQ(world().screen().width, 1000);

  // In full screen only the display's own aspect ratio is listed, made again when the flag changes.
  display().resolutions = {{1920, 1080, 60}, {1280, 800, 60}, {2560, 1440, 60}};
  // This makes the display 16:9, so 1920 x 1080 and 2560 x 1440 match it and 1280 x 800 does not.
  display().currentResolution = {2560, 1440, 60};
  display().SetFullScreen(true);
  Tick();
  EXPECT_EQ(slider->resolutions, (std::vector<Resolution>{{1920, 1080, 60}, {2560, 1440, 60}}));
  // The flag changes along with the cleared list, since that change is what makes the slider list
  // again. With nothing to list the index becomes -1, so it must not be used as a subscript
  // unchecked.
  display().resolutions.clear();
  display().SetFullScreen(false);
  Tick();
  EXPECT_TRUE(slider->resolutions.empty());
  EXPECT_EQ(slider->resolutionIndex, -1);
}

TEST_F(ScreenResolutionTest, LeavingFullScreenTakesTheNextSizeSmallerInBothSides) {
  auto* switcher = Make("Switcher")->AddComponent<FullScreenModeSwitcher>();
  // Entering full screen takes the largest size. On leaving, 2560 x 1080 does not qualify, as its
  // width equals the current one, so the choice falls to 1920 x 1080.
  display().resolutions = {{1920, 1080, 60}, {2560, 1080, 60}, {2560, 1440, 60}};
  switcher->SetFullScreen(true);
  EXPECT_TRUE(switcher->FullScreen());
  EXPECT_EQ(world().screen().width, 2560);
  EXPECT_EQ(world().screen().height, 1440);
  switcher->SwitchFullScreen();
  EXPECT_FALSE(switcher->FullScreen());
  EXPECT_EQ(world().screen().width, 1920);
  EXPECT_EQ(world().screen().height, 1080);
  // Without resolutions only the flag changes.
  display().resolutions.clear();
  switcher->SetFullScreen(true);
  EXPECT_TRUE(display().fullScreen());
  EXPECT_EQ(world().screen().width, 1920);
}

TEST_F(ScreenResolutionTest, TheFrameRateAndVerticalSyncAreHeldWhileEnabled) {
  display().vSyncCount = 2;
  // The lock takes hold as soon as the component is added: its default of 30 is applied and
  // vertical sync goes from 2 to 0.
  auto* lock = Make("Lock")->AddComponent<LockFrameRate>();
  EXPECT_EQ(display().targetFrameRate, 30);
  EXPECT_EQ(display().vSyncCount, 0);
  // A negative rate is held at 0, both in the component and on the display.
  lock->SetFrameRate(-5);
  EXPECT_EQ(lock->FrameRate(), 0);
  EXPECT_EQ(display().targetFrameRate, 0);
  // The fraction is cut off, not rounded: 59.9 becomes 59.
  lock->SetFrameRate(59.9f);
  EXPECT_EQ(display().targetFrameRate, 59);
  lock->SetEnabled(false);
  // Disabling sets the target rate to -1, while vertical sync gets back the 2 it had before the
  // lock.
  EXPECT_EQ(display().targetFrameRate, -1);
  EXPECT_EQ(display().vSyncCount, 2);
}

}  // namespace screen_resolution_test
}  // namespace wx
