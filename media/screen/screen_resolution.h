#pragma once
// How many pixels and frames the game draws: a resolution scaled down from the launch size by the
// screen's density and the quality level; the player's pick from the display's resolutions; full
// screen or a window; a frame rate and vertical sync held while enabled. Scenes place these and
// bind their operations to the settings menu.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/render/display.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/typed_events.h"
#include "framework/values/clamp_range.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

class ScaleScreenResolution : public engine::Behaviour {
 public:
  // Dots per inch to a factor, by the device's family.
  engine::AnimationCurve iphoneDownScaleByDpi{{264, 0.8f}, {326, 0.7f}, {401, 0.6f}};
  engine::AnimationCurve ipadDownScaleByDpi{{264, 0.8f}, {326, 0.6f}};
  engine::AnimationCurve otherDownScaleByDpi{{264, 0.8f}, {326, 0.7f}, {401, 0.6f}};
  // Added to the factor at each quality level from 0; higher levels add nothing.
  std::vector<float> bonusDownScaleByQualityLevel{-0.2f, -0.1f};
  // The factor when the screen reports no density.
  float defaultDownScale = 0.7f;
  bool setScreenResolution = true;
  // Each factor applied.
  FloatEvent onScaleChanged;

  // Applies the factor, and again at each change of quality level.
  void OnEnable() override;
  // Back to the launch size.
  void OnDisable() override;

  void ScaleResolutionBySettings();
  void ScaleResolution(float targetScale);
  // The launch size times the factor, rounded (halves to even), in the present screen mode.
  void SetScreenResolutionScale(float targetScale);

 private:
  void OnQualityLevelChanged(int previousLevel, int level);
};

class ResolutionSlider : public engine::Behaviour {
 public:
  int maxResolutionsCount = 20;
  // The aspect ratios listed (both ends included): in a window, and in full screen unless
  // constrained to the display's own.
  ClampRangeFloat aspectRatioRange{1.59f, 1.78f};
  bool constraintFullscreenAspectRatio = true;
  engine::Ref<TextDisplayer> resolutionTextDisplayer;
  // Width, height.
  std::string resolutionTextFormat = "{0} x {1}";
  bool logInfo = false;

  // Run-time: the list offered, ascending by pixel count; the chosen entry (-1 for none).
  std::vector<engine::Resolution> resolutions;
  int resolutionIndex = -1;
  bool hasInitialized = false;
  bool fullScreenLastFrame = true;

  // For binding to a slider: the value rounded (halves to even) and clamped to the list; ignored
  // before the list is made or while it is empty. Applies the resolution unless a drag goes on.
  float ResolutionIndex() const { return static_cast<float>(resolutionIndex); }
  void SetResolutionIndex(float value);
  // Whether the player drags the slider now; the resolution waits for the drag to end.
  bool isDragging = false;
  // The drag of the slider ended: the chosen resolution applies.
  void OnDragEnded();

  void Initialize();
  void OnEnable() override { Initialize(); }
  void OnDisable() override { hasInitialized = false; }
  // A change of full screen makes the list again.
  void LateUpdate() override;

 private:
  void ApplyResolution();
  void UpdateText();
};

class FullScreenModeSwitcher : public engine::Behaviour {
 public:
  // Mirrors the full-screen flag.
  engine::Ref<BoolBehaviour> syncIsFullScreen;

  bool FullScreen() const;
  // Full screen takes the largest resolution; a window the next one smaller in both sides.
  void SetFullScreen(bool fullScreen);
  void SwitchFullScreen() { SetFullScreen(!FullScreen()); }

  void OnEnable() override { Sync(); }
  void Update() override { Sync(); }

 private:
  void Sync();
};

class LockFrameRate : public engine::Behaviour {
 public:
  int frameRate = 30;
  // Applied while enabled.
  int vSyncCount = 0;
  // Restored when disabled: the engine's count when the component was made.
  int defaultVSyncCount = 1;

  int FrameRate() const { return frameRate; }
  // Below 0 gives 0; the engine takes it at once, enabled or not.
  void SetFrameRate(int value);
  void SetFrameRate(float value) { SetFrameRate(static_cast<int>(value)); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wx
