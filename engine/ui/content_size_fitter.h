#pragma once
// Fitters size their own rectangle: the content size fitter to the minimum or preferred size that
// the layout elements on its object tell (a layout group's, for a list that grows with its
// entries), the aspect ratio fitter to a ratio of width to height.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/ui/layout_element.h"

namespace engine {

class RectTransform;

class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  ENGINE_ENUM_NAMES(FitMode, "ContentSizeFitter.FitMode", Unconstrained, MinSize, PreferredSize)

  ContentSizeFitter() = default;

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  void SetDirty() { dirty_ = true; }
  bool isDirty() const { return dirty_; }
  void MarkLaidOut() { dirty_ = false; }

  void OnEnable() override { SetDirty(); }
  void LateUpdate() override;

 private:
  void Fit(int axis);

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
  bool dirty_ = true;
};

class AspectRatioFitter : public Behaviour {
 public:
  enum class AspectMode {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
  };
  ENGINE_ENUM_NAMES(AspectMode, "AspectRatioFitter.AspectMode", None, WidthControlsHeight, HeightControlsWidth,
                    FitInParent, EnvelopeParent)

  AspectRatioFitter() = default;

  AspectMode aspectMode() const { return aspectMode_; }
  void SetAspectMode(AspectMode mode);
  // Width over height; kept above a small positive floor.
  float aspectRatio() const { return aspectRatio_; }
  void SetAspectRatio(float ratio);

  // Sizes the rectangle now (and after every frame's late update).
  void UpdateRect();
  void LateUpdate() override { UpdateRect(); }

 private:
  AspectMode aspectMode_ = AspectMode::None;
  float aspectRatio_ = 1;
};

}  // namespace engine
