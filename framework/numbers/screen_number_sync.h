#pragma once
// The screen as numbers: size, aspect, safe area, dots per inch and inch sizes. Its static
// metrics are the one place where pixels and inches are converted (virtual joysticks and touch
// gestures go through them).
#include "engine/enum_names.h"
#include "framework/numbers/number_behaviour_sync_base.h"

namespace wx {

class ScreenNumberSync : public NumberBehaviourSyncBase {
 public:
  // The gaps are part of the stored values.
  enum class NumberType {
    Width = 0,
    Height = 1,
    AspectRatio = 2,
    MaxWidthHeight = 3,
    SafeAreaWidthPercentage = 4,
    SafeAreaHeightPercentage = 5,
    Dpi = 20,
    PixelToInche = 21,
    ScreenIncheWidth = 22,
    ScreenIncheHeight = 23,
  };
  ENGINE_ENUM_NAMES(NumberType, "ScreenNumberSync.NumberType", Width, Height, AspectRatio, MaxWidthHeight,
                    SafeAreaWidthPercentage, SafeAreaHeightPercentage, Dpi, PixelToInche, ScreenIncheWidth,
                    ScreenIncheHeight)

  NumberType numberType = NumberType::AspectRatio;

  // The current screen, read at each call.
  static int ScreenWidth();
  static int ScreenHeight();
  // Width / height; 0 for a screen without height.
  static float AspectRatio();
  // The effective dots per inch: 326 in the editor; when the platform reports none, 300 on a
  // phone, 60 on a console, else 100; a desktop's reported value as it is; a phone's reported
  // value scaled by the current width over the launch width, so that a phone whose resolution
  // was lowered after launch keeps its physical inch sizes (unscaled while either width is 0).
  static float Dpi();
  static float IncheToPixel() { return Dpi(); }
  // Inches per pixel, and the screen in inches; 0 while Dpi is not positive.
  static float PixelToInche();
  static float ScreenIncheWidth();
  static float ScreenIncheHeight();
  // The screen size recorded before the first scene loaded (1920 x 1080 until then).
  static int ScreenWidthOnLaunch();
  static int ScreenHeightOnLaunch();
  static bool IsRunningInEditorSimulator() { return false; }
  // Records the current screen size as the launch size; the world's first scene load runs it.
  static void InitializeBeforeSceneLoad();

  // Logs the screen's facts in one information line (a diagnostic run by hand).
  void LogAllScreenInfo() const;

  // 0..1 for the safe-area fractions, else 0..largest float. Setting the range does nothing.
  float MaxValueAsFloat() const override;

 protected:
  float SyncValue() override;
};

}  // namespace wx
