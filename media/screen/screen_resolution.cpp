/*
 * Drives the display's size, screen mode and frame pacing through the world's engine::Display,
 * which the components here share without calling one another. The scaler turns density and
 * quality level into one factor of the launch size and repeats this when the quality level
 * changes. The slider filters, merges and sorts the display's resolutions into its own list, which
 * Initialize must build before an index can be set or applied. The switcher picks its sizes from
 * the display's list directly, and the frame-rate lock writes its values on enable and puts others
 * back on disable.
 */
#include "media/screen/screen_resolution.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/format.h"
#include "engine/log.h"
#include "engine/render/quality_settings.h"
#include "engine/world.h"
#include "framework/numbers/screen_number_sync.h"

namespace wx {

namespace {

// Saturated at the ends of int, NaN as 0.
int RoundHalfToEven(double value) {
  // NaN is caught first because std::clamp would hand it on, and casting it to int is undefined.
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(value), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// A factor from the curves and bonuses of a scene that is not above 0 would ask for a screen of no
// pixels: it is kept at the smallest share, a tenth of the launch size (a NaN too).
constexpr float kSmallestScale = 0.1f;
float AboveZero(float factor) { return factor >= kSmallestScale ? factor : kSmallestScale; }

long long Pixels(const engine::Resolution& resolution) {
  // Widened before the multiplication, so that large sizes do not overflow int.
  return static_cast<long long>(resolution.width) * resolution.height;
}

}  // namespace

// ---- ScaleScreenResolution -------------------------------------------------------------------

void ScaleScreenResolution::OnEnable() {
  engine::QualitySettings::Of(world()).activeQualityLevelChanged.Add(this,
                                                                     &ScaleScreenResolution::OnQualityLevelChanged);
  ScaleResolutionBySettings();
}

void ScaleScreenResolution::OnDisable() {
  engine::QualitySettings::Of(world()).activeQualityLevelChanged.Remove(this,
                                                                        &ScaleScreenResolution::OnQualityLevelChanged);
  // Factor 1 also goes to the listeners of onScaleChanged, even when setScreenResolution is off
  // and the display is left alone.
  ScaleResolution(1);
}

void ScaleScreenResolution::OnQualityLevelChanged(int, int) { ScaleResolutionBySettings(); }

void ScaleScreenResolution::ScaleResolutionBySettings() {
  // With the default values, an iPhone reporting 326 dpi at quality level 0 gets 0.7 from its
  // curve and -0.2 as the bonus, so a launch size of 1000 x 2000 becomes 500 x 1000.
  float factor = defaultDownScale;
  const float dpi = world().screen().dpi;
  if (dpi > 0) {
    std::string model = world().platform().deviceModel;
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    const engine::AnimationCurve& curve = model.find("ipad") != std::string::npos     ? ipadDownScaleByDpi
                                          : model.find("iphone") != std::string::npos ? iphoneDownScaleByDpi
                                                                                      : otherDownScaleByDpi;
    factor = curve.Evaluate(dpi);
  }
  const int level = engine::QualitySettings::Of(world()).GetQualityLevel();
  if (level >= 0 && level < static_cast<int>(bonusDownScaleByQualityLevel.size()))
    factor += bonusDownScaleByQualityLevel[static_cast<size_t>(level)];
  ScaleResolution(factor);
}

void ScaleScreenResolution::ScaleResolution(float targetScale) {
  targetScale = AboveZero(targetScale);
  if (setScreenResolution) SetScreenResolutionScale(targetScale);
  onScaleChanged.Invoke(targetScale);
}

void ScaleScreenResolution::SetScreenResolutionScale(float targetScale) {
  targetScale = AboveZero(targetScale);
  engine::Display& display = engine::Display::Of(world());
  // Starting from the launch size keeps repeated calls from compounding: 0.5 applied twice still
  // gives half, not a quarter.
  display.SetResolution(RoundHalfToEven(static_cast<double>(ScreenNumberSync::ScreenWidthOnLaunch()) * targetScale),
                        RoundHalfToEven(static_cast<double>(ScreenNumberSync::ScreenHeightOnLaunch()) * targetScale),
                        display.fullScreen());
}

// ---- ResolutionSlider ------------------------------------------------------------------------

void ResolutionSlider::Initialize() {
  if (logInfo) engine::Log::Info("Initialize started", this);
  resolutions.clear();
  hasInitialized = false;
  const engine::Display& display = engine::Display::Of(world());
  float low = aspectRatioRange.min, high = aspectRatioRange.max;
  if (display.fullScreen() && constraintFullscreenAspectRatio && display.currentResolution.height > 0) {
    const float aspect =
        static_cast<float>(display.currentResolution.width) / static_cast<float>(display.currentResolution.height);
    // The small margin lets nearly equal shapes through: on a 1920x1080 display (1.778), 1366x768
    // (1.779) is listed and 1920x1200 (1.6) is not.
    low = aspect - 0.01f;
    high = aspect + 0.01f;
  }
  for (const engine::Resolution& offered : display.resolutions) {
    if (offered.height <= 0) continue;
    const float aspect = static_cast<float>(offered.width) / static_cast<float>(offered.height);
    if (aspect < low || aspect > high) continue;
    auto same = std::find_if(resolutions.begin(), resolutions.end(), [&offered](const engine::Resolution& listed) {
      return listed.width == offered.width && listed.height == offered.height;
    });
    if (same == resolutions.end()) {
      resolutions.push_back(offered);
    } else if (offered.refreshRate > same->refreshRate) {
      if (logInfo)
        engine::Log::Info(engine::Format("Resolution {0}x{1} {2:f1}hz replaced with higher refreshRate {3:f1}hz",
                                         offered.width, offered.height, same->refreshRate, offered.refreshRate),
                          this);
      *same = offered;
    }
  }
  std::stable_sort(resolutions.begin(), resolutions.end(),
                   [](const engine::Resolution& a, const engine::Resolution& b) { return Pixels(a) < Pixels(b); });
  const size_t kept = static_cast<size_t>(std::max(maxResolutionsCount, 0));
  // With the list ascending, cutting from the front drops the smallest sizes: 25 entries and a
  // maximum of 20 lose the 5 smallest. This has to follow the sort and precede the index search,
  // since it shifts positions. A maximum of 0 or less empties the list.
  if (resolutions.size() > kept) resolutions.erase(resolutions.begin(), resolutions.end() - static_cast<long>(kept));

  const engine::Screen& screen = world().screen();
  resolutionIndex = -1;
  const engine::Resolution present{screen.width, screen.height, 0};
  for (size_t i = 0; i < resolutions.size() && resolutionIndex < 0; ++i)
    if (resolutions[i].width == present.width && resolutions[i].height == present.height)
      resolutionIndex = static_cast<int>(i);
  if (resolutionIndex < 0 && !resolutions.empty()) {
    // Without an exact match the nearest pixel count wins, the earlier entry on a tie. A 1600x900
    // screen (1440000 pixels) between 1280x720 (921600) and 1920x1080 (2073600) takes 1280x720, at
    // distance 518400 against 633600. An empty list leaves the index at -1.
    const auto distance = [&present](const engine::Resolution& r) { return std::llabs(Pixels(r) - Pixels(present)); };
    const auto closest =
        std::min_element(resolutions.begin(), resolutions.end(),
                         [&distance](const auto& a, const auto& b) { return distance(a) < distance(b); });
    resolutionIndex = static_cast<int>(closest - resolutions.begin());
  }
  UpdateText();
  fullScreenLastFrame = display.fullScreen();
  hasInitialized = true;
  if (logInfo) engine::Log::Info("Initialize finished", this);
}

void ResolutionSlider::SetResolutionIndex(float value) {
  // The empty check also protects size() - 1 below, which would wrap round from an unsigned zero.
  if (!hasInitialized || resolutions.empty() || !std::isfinite(value)) return;
  const double rounded = std::nearbyint(static_cast<double>(value));
  // Clamped while still a double, so a huge value cannot overflow the cast; with 5 entries, 7
  // gives 4 and -3 gives 0.
  resolutionIndex = static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(resolutions.size() - 1)));
  UpdateText();
  if (isDragging) {
    if (logInfo)
      engine::Log::Info(engine::Format("Resolution index set to {0}, but cannot SetResolution while dragging slider.",
                                       resolutionIndex),
                        this);
    return;
  }
  ApplyResolution();
}

void ResolutionSlider::OnDragEnded() {
  isDragging = false;
  if (logInfo) engine::Log::Info("Set resolution after drag ended", this);
  ApplyResolution();
}

void ResolutionSlider::ApplyResolution() {
  if (!hasInitialized || resolutions.empty()) return;
  const auto index = static_cast<size_t>(std::clamp(resolutionIndex, 0, static_cast<int>(resolutions.size()) - 1));
  const engine::Resolution& chosen = resolutions[index];
  engine::Display& display = engine::Display::Of(world());
  display.SetResolution(chosen.width, chosen.height, display.fullScreen());
  if (logInfo)
    engine::Log::Info(engine::Format("SetResolution to {0} x {1}, fullScreen = {2}", chosen.width, chosen.height,
                                     display.fullScreen()),
                      this);
}

void ResolutionSlider::UpdateText() {
  if (!resolutionTextDisplayer || resolutionIndex < 0 || resolutionIndex >= static_cast<int>(resolutions.size()))
    return;
  const engine::Resolution& chosen = resolutions[static_cast<size_t>(resolutionIndex)];
  resolutionTextDisplayer->SetText(engine::Format(resolutionTextFormat, chosen.width, chosen.height));
}

void ResolutionSlider::LateUpdate() {
  const bool fullScreen = engine::Display::Of(world()).fullScreen();
  if (fullScreen != fullScreenLastFrame) {
    if (logInfo)
      engine::Log::Info(engine::Format("FullScreen changed from {0} to {1}, {2} to update resolutions.",
                                       fullScreenLastFrame, fullScreen, "Initialize"),
                        this);
    // Whether the display's own aspect ratio limits the list depends on the screen mode, so the
    // old list may no longer fit. The index is chosen afresh from the present screen size; the
    // player's earlier pick is not carried over.
    Initialize();
  }
  fullScreenLastFrame = fullScreen;
}

// ---- FullScreenModeSwitcher ------------------------------------------------------------------

bool FullScreenModeSwitcher::FullScreen() const { return engine::Display::Of(world()).fullScreen(); }

void FullScreenModeSwitcher::SetFullScreen(bool fullScreen) {
  engine::Display& display = engine::Display::Of(world());
  // A copy, because sorting in place would reorder the display's own list.
  std::vector<engine::Resolution> sizes = display.resolutions;
  std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return Pixels(a) > Pixels(b); });
  if (sizes.empty()) {
    display.SetFullScreen(fullScreen);
    return;
  }
  const engine::Resolution& largest = sizes.front();
  if (fullScreen) {
    display.SetResolution(largest.width, largest.height, true);
    return;
  }
  // The order is descending, so the first size strictly smaller on both sides is also the one with
  // the most pixels. From 2560x1440, 1920x1440 is passed over for its equal height and 1920x1080
  // is taken; with no such size the window uses the largest.
  const auto smaller = std::find_if(sizes.begin() + 1, sizes.end(), [&largest](const engine::Resolution& r) {
    return r.width < largest.width && r.height < largest.height;
  });
  const engine::Resolution& window = smaller == sizes.end() ? largest : *smaller;
  display.SetResolution(window.width, window.height, false);
}

void FullScreenModeSwitcher::Sync() {
  if (syncIsFullScreen) BoolBehaviour::Set(syncIsFullScreen, FullScreen());
}

// ---- LockFrameRate ---------------------------------------------------------------------------

void LockFrameRate::Awake() { defaultVSyncCount = engine::Display::Of(world()).vSyncCount; }

void LockFrameRate::SetFrameRate(int value) {
  // The value is kept as well, so that OnEnable applies the same rate again later. A direct write
  // to the frameRate field bypasses this lower bound and waits for the next OnEnable.
  frameRate = std::max(value, 0);
  engine::Display::Of(world()).targetFrameRate = frameRate;
}

void LockFrameRate::OnEnable() {
  engine::Display& display = engine::Display::Of(world());
  display.targetFrameRate = frameRate;
  display.vSyncCount = vSyncCount;
}

void LockFrameRate::OnDisable() {
  engine::Display& display = engine::Display::Of(world());
  display.targetFrameRate = -1;
  // Returns to the count read in Awake, not to the one in force just before OnEnable, so a change
  // made to it in between is lost.
  display.vSyncCount = defaultVSyncCount;
}

}  // namespace wx
