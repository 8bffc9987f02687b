/*
 * Sizes rectangles from their content or by an aspect ratio. The content fitter only marks itself
 * dirty on a change and asks for a layout rebuild in LateUpdate, with Fit setting one axis per
 * call; the ratio fitter resizes at once in UpdateRect, from its setters and every late update.
 */
#include "engine/ui/content_size_fitter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (horizontalFit_ == mode) return;
  horizontalFit_ = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (verticalFit_ == mode) return;
  verticalFit_ = mode;
  SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
  if (!rect || mode == FitMode::Unconstrained) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  SetSizeWithCurrentAnchors(*rect, axis, size);
}

void ContentSizeFitter::LateUpdate() {
  // The flag is not reset here but through MarkLaidOut; until that is called, each late update
  // asks again.
  if (dirty_) LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(transform()));
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  aspectMode_ = mode;
  UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  // UpdateRect divides by the ratio, so it is kept off zero; NaN and infinity become 1.
  aspectRatio_ = std::isfinite(ratio) ? std::max(ratio, 0.001f) : 1.f;
  UpdateRect();
}

void AspectRatioFitter::UpdateRect() {
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect || !isActiveAndEnabled()) return;
  switch (aspectMode_) {
    case AspectMode::None:
      return;
    case AspectMode::WidthControlsHeight:
      SetSizeWithCurrentAnchors(*rect, 1, rect->rect().width / aspectRatio_);
      return;
    case AspectMode::HeightControlsWidth:
      SetSizeWithCurrentAnchors(*rect, 0, rect->rect().height * aspectRatio_);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      const auto* parent = dynamic_cast<const RectTransform*>(rect->parent());
      const Vector2 parentSize = parent ? parent->rect().size() : Vector2::zero;
      rect->SetAnchorMin(Vector2::zero);
      rect->SetAnchorMax(Vector2::one);
      rect->SetAnchoredPosition(Vector2::zero);
      // The anchors span the parent, so this is the difference from its size. Parent 200 by 100,
      // ratio 1: fitting gives x = 100 - 200 = -100, a 100 by 100 square; enveloping gives y = 200
      // - 100 = 100, a 200 by 200 one.
      Vector2 sizeDelta = Vector2::zero;
      // Fitting inside takes the side that is too long for the ratio; enveloping the other one.
      if ((parentSize.y * aspectRatio_ < parentSize.x) ^ (aspectMode_ == AspectMode::FitInParent))
        sizeDelta.y = parentSize.x / aspectRatio_ - parentSize.y;
      else
        sizeDelta.x = parentSize.y * aspectRatio_ - parentSize.x;
      rect->SetSizeDelta(sizeDelta);
      return;
    }
  }
}

}  // namespace engine
