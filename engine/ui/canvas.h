#pragma once
// A canvas roots a tree of user-interface objects. A root canvas drawn on the screen (overlay, or
// through a camera) covers the screen: its rectangle is the screen's size divided by the scale
// factor of the canvas scaler on its object, so that its world units are screen pixels. Canvases
// draw in their sort order (equal orders in hierarchy order), and each draws its graphics in
// hierarchy pre-order: what is drawn later is on top.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"

namespace engine {

class Graphic;
class RectTransform;
struct Screen;
class World;

class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
  ENGINE_ENUM_NAMES(RenderMode, "RenderMode", ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

  Canvas() = default;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // Root canvases only: higher orders are drawn later, on top.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The root canvas's scaler's factor for the current screen; 1 without a scaler.
  float scaleFactor() const;
  bool coversScreen() const;

  // Fits a screen-covering root canvas's RectTransform to the screen (done when the canvas is
  // enabled, after every frame's late update, and before the event system looks at it).
  void FitToScreen();

  void OnEnable() override { FitToScreen(); }
  void LateUpdate() override { FitToScreen(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
};

// The graphics of one root canvas in drawing order.
struct CanvasGraphics {
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
};

// The world's enabled root canvases with their active, enabled graphics, in drawing order (first
// drawn first). Raw pointers: valid until something is created or destroyed.
std::vector<CanvasGraphics> GraphicsInDrawOrder(const World& world);

// Scales a canvas to the screen: a constant factor, or the factor that fits the reference
// resolution to the screen, matching its width (0), its height (1) or a mix between.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  ENGINE_ENUM_NAMES(ScaleMode, "CanvasScaler.ScaleMode", ConstantPixelSize, ScaleWithScreenSize)

  CanvasScaler() = default;

  ScaleMode uiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  // ConstantPixelSize: the factor.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor) { scaleFactor_ = factor; }
  // ScaleWithScreenSize: the resolution the layout was made for, and how far to match the
  // screen's height instead of its width (0 to 1).
  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

  // The factor for a screen; always positive and finite (1 for settings that give none).
  float ScaleFor(const Screen& screen) const;

 private:
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  float matchWidthOrHeight_ = 0;
};

}  // namespace engine
