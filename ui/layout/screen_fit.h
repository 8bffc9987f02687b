#pragma once
// Components that fit the interface to the screen: the canvas scaler's match by the screen's
// aspect ratio, a number by the aspect ratio, a world canvas sized to the camera's view, a
// rectangle that follows its canvas, a panel kept inside the screen's safe area (out of the
// notch), and an image's aspect ratio fitted to its texture.
#include <limits>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/finders/component_getter.h"
#include "framework/typed_events.h"

namespace wx {

// Matches the canvas scaler on its object by the screen's width / height: with the default curve,
// 4:3 to 16:10 screens match the width (0) and 16:9 and wider ones the height (1).
class CanvasScalerMatchByAspectRatio : public engine::Behaviour {
 public:
  engine::AnimationCurve matchWidthOrHeightByAspectRatio{engine::Keyframe(1.34f, 0), engine::Keyframe(1.6f, 0),
                                                         engine::Keyframe(1.77f, 1)};

  void UpdateCanvasScalerSetting();
  void Awake() override { UpdateCanvasScalerSetting(); }
  void Update() override { UpdateCanvasScalerSetting(); }
  // When first set up: the scaler scales with the screen's size, matching width or height.
  void Reset();
};

// A number read off a curve at the screen's aspect ratio, announced when it changes.
class ValueByAspectRatio : public engine::Behaviour {
 public:
  // No keys: no value.
  engine::AnimationCurve valueByAspectRatio;
  FloatEvent onValueChange;
  // The largest float at first, so that the first update always reports.
  float value = std::numeric_limits<float>::max();

  float Value() const { return value; }
  void SetValue(float next);
  void UpdateValue();
  // Keys at the ratios 4/3, 16/9 and 2.164 (their inverses in portrait) with the values 0, 1, 2.
  void InitializeCurveWithDeviceAspectRatios(bool landscape);

  void Awake() override { UpdateValue(); }
  void OnEnable() override { UpdateValue(); }
  void Update() override { UpdateValue(); }
};

// Scales a world canvas so that a canvas of the reference resolution fills the main camera's view
// at the canvas's depth: its height when matching the height (1), its width when matching the
// width (0).
class WorldCanvasScaler : public engine::Behaviour {
 public:
  engine::Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 1;
  bool ignoreParentScale = true;

  engine::Vector2 ReferenceResolution() const { return referenceResolution; }
  // Each axis at least 1.
  void SetReferenceResolution(engine::Vector2 resolution);
  float MatchWidthOrHeight() const { return matchWidthOrHeight; }
  // Kept within 0..1.
  void SetMatchWidthOrHeight(float match);

  void Update() override;
};

// Keeps a rectangle the size of its canvas plus an offset, of the canvas's world scale, and
// optionally at its place.
class MatchCanvasSize : public engine::Behaviour {
 public:
  engine::Vector2 sizeOffset{20, 20};
  bool matchLossyScale = true;
  bool positionByCanvas = false;
  engine::Ref<engine::RectTransform> canvasRectTransform;

  void OnEnable() override;
  void LateUpdate() override;
};

// Insets a panel from its canvas's edges by the parts of the screen outside the safe area (a
// notch, rounded corners), in canvas units: left and right the same by default, so that the
// panel stays centred.
class RectTransformMatchScreenSafeArea : public engine::Behaviour {
 public:
  bool keepTopBottomSame = false;
  bool keepRightLeftSame = true;
  ComponentGetter<engine::Canvas> canvasGetter;

  engine::Canvas* MyCanvas() { return canvasGetter.GetComponentInParent(this); }
  engine::RectTransform* MyRectTransform() const { return dynamic_cast<engine::RectTransform*>(transform()); }

  void Update() override;
};

// Gives the aspect-ratio fitter on its object the width / height of the raw image's texture.
class AspectRatioFitterByRawImage : public engine::Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace wx
