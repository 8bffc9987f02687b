#pragma once
// A canvas roots a tree of user-interface objects. A root canvas drawn on the screen covers it:
// its rectangle is the screen's size divided by the scale factor of the canvas scaler on its
// object. An overlay canvas is drawn over everything, its world units are screen pixels; a
// canvas drawn through a camera stands at its plane distance in front of that camera, facing it
// and filling its view (without a camera it is drawn as an overlay); a canvas in the world is
// placed like any object and seen through its camera, else the main camera. Canvases in the
// world and before cameras draw first, then the overlays; each group in sort order (equal orders
// in hierarchy order), and each canvas its graphics in hierarchy pre-order: what is drawn later
// is on top.
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"

namespace engine {

class Camera;
class GameObject;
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
  // The camera a camera canvas is drawn through, or that pointers see a world canvas through.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  // How far in front of its camera a camera canvas stands.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // The camera pointers see the canvas through: none for an overlay (or a camera canvas without
  // a camera), the world camera or else the main camera for a world canvas.
  Camera* eventCamera() const;
  // The event camera of the root canvas over an object (none without a canvas): the camera its
  // screen points are seen through.
  static Camera* EventCameraOf(const GameObject* object);

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The root canvas's scaler's factor for the current screen; 1 without a scaler.
  float scaleFactor() const;
  bool coversScreen() const;

  // Fits a screen-covering root canvas's RectTransform to the screen, or to its camera's view
  // (done when the canvas is enabled, after every frame's late update, and before the event
  // system looks at it).
  void FitToScreen();

  void OnEnable() override { FitToScreen(); }
  void LateUpdate() override { FitToScreen(); }

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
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
