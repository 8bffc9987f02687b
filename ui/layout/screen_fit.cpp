/*
 * Recomputes sizes, scales and ratios from the current screen, camera, canvas or texture, mostly
 * every frame, so a rotated device or resized window is picked up without any notice. Each
 * component reads its source, leaves its target alone when something it needs is missing, and
 * writes the result. Those that copy from a canvas or a texture do so in LateUpdate, after the
 * frame's Update calls. The two curve-driven components write or announce only when the result
 * differs from the last one.
 */
#include "ui/layout/screen_fit.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/raw_image.h"
#include "engine/world.h"
#include "framework/numbers/screen_number_sync.h"

namespace wx {

namespace {
// The cast comes before the division to keep the fraction: 1920 x 1080 gives about 1.78, not 1. A
// screen without height gives 0 instead of dividing by zero.
float ScreenAspect(engine::World& world) {
  const engine::Screen& screen = world.screen();
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0.f;
}
}  // namespace

void CanvasScalerMatchByAspectRatio::UpdateCanvasScalerSetting() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler) return;
  const float match = matchWidthOrHeightByAspectRatio.Evaluate(ScreenAspect(world()));
  // This runs every frame, so the scaler is touched only when the match really changes.
  if (scaler->matchWidthOrHeight() != match) scaler->SetMatchWidthOrHeight(match);
}

void CanvasScalerMatchByAspectRatio::Reset() {
  if (auto* scaler = GetComponent<engine::CanvasScaler>())
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

// The number is stored before the event, so a listener that reads Value() gets the new one, and
// one that sets the same number again stops at the check above.
void ValueByAspectRatio::SetValue(float next) {
  if (value == next) return;
  value = next;
  onValueChange.Invoke(value);
}

void ValueByAspectRatio::UpdateValue() {
  // Without keys the starting value stays and nothing is announced.
  if (valueByAspectRatio.length() == 0) return;
  SetValue(valueByAspectRatio.Evaluate(ScreenNumberSync::AspectRatio()));
}

void ValueByAspectRatio::InitializeCurveWithDeviceAspectRatios(bool landscape) {
  const float ratios[] = {4.f / 3, 16.f / 9, 2.164f};
  std::vector<engine::Keyframe> keys;
  // In portrait the ratios turn into 0.75, 0.5625 and about 0.462, so a device gets the same
  // number whichever way it is held.
  for (int i = 0; i < 3; ++i) keys.emplace_back(landscape ? ratios[i] : 1 / ratios[i], static_cast<float>(i));
  valueByAspectRatio = engine::AnimationCurve(std::move(keys));
}

// Update divides by both axes, so zero and negative sizes are raised to 1.
void WorldCanvasScaler::SetReferenceResolution(engine::Vector2 resolution) {
  referenceResolution = {std::max(resolution.x, 1.f), std::max(resolution.y, 1.f)};
}

void WorldCanvasScaler::SetMatchWidthOrHeight(float match) { matchWidthOrHeight = engine::Mathf::Clamp01(match); }

// Works out how large the camera's view is at the canvas's depth, then the scale that makes the
// reference width or height span it. With a field of view of 60 degrees and a depth of 10 the view
// is about 11.55 high; on a 4:3 screen it is about 15.4 wide. For 1920 x 1080 that gives about
// 0.0080 by width and 0.0107 by height, and the match blends between the two.
void WorldCanvasScaler::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Screen& screen = world().screen();
  const float depth = camera->transform()->InverseTransformPoint(transform()->position()).z;
  const float height = depth * std::tan(camera->fieldOfView() * engine::Mathf::Deg2Rad / 2) * 2;
  // A screen without height counts as square; an aspect of 0 would make the scale by width 0.
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1.f;
  const float byWidth = height * aspect / referenceResolution.x;
  const float byHeight = height / referenceResolution.y;
  const float s = byWidth + (byHeight - byWidth) * engine::Mathf::Clamp01(matchWidthOrHeight);
  engine::Vector3 scale(s, s, s);
  if (const engine::Transform* parent = transform()->parent(); ignoreParentScale && parent) {
    const engine::Vector3 parentScale = parent->lossyScale();
    // Local scale is multiplied by the parent's, so dividing cancels it: under a parent scaled by
    // 2 the local scale is halved. An axis where the parent is 0 cannot be cancelled and is left
    // as it is.
    if (parentScale != engine::Vector3::one)
      for (int axis = 0; axis < 3; ++axis)
        if (parentScale[axis] != 0) scale[axis] /= parentScale[axis];
  }
  transform()->SetLocalScale(scale);
}

void MatchCanvasSize::OnEnable() {
  if (canvasRectTransform) return;
  // The search starts at the parent, so a canvas on this very object is not taken as the one to
  // match.
  const engine::Transform* parent = transform()->parent();
  const engine::Canvas* canvas = parent ? parent->gameObject()->GetComponentInParent<engine::Canvas>() : nullptr;
  if (canvas) canvasRectTransform = dynamic_cast<engine::RectTransform*>(canvas->transform());
}

void MatchCanvasSize::LateUpdate() {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!canvasRectTransform || !rect) return;
  const engine::Vector2 size = canvasRectTransform->rect().size() + sizeOffset;
  engine::SetSizeWithCurrentAnchors(*rect, 0, size.x);
  engine::SetSizeWithCurrentAnchors(*rect, 1, size.y);
  if (matchLossyScale) {
    const engine::Vector3 canvasScale = canvasRectTransform->lossyScale();
    const engine::Vector3 ownScale = rect->lossyScale();
    if ((canvasScale - ownScale).sqrMagnitude() >= 1e-10f) {
      engine::Vector3 local = rect->localScale();
      // Multiplying by the ratio of world scales corrects the local scale without knowing the
      // parents: canvas 0.5, own 2 and local 1 give a local scale of 0.25.
      for (int axis = 0; axis < 3; ++axis)
        local[axis] *= ownScale[axis] != 0 ? canvasScale[axis] / ownScale[axis] : canvasScale[axis];
      rect->SetLocalScale(local);
    }
  }
  if (positionByCanvas) rect->SetPosition(canvasRectTransform->position());
}

void RectTransformMatchScreenSafeArea::Update() {
  const engine::Canvas* canvas = MyCanvas();
  const auto* canvasRect = canvas ? dynamic_cast<const engine::RectTransform*>(canvas->transform()) : nullptr;
  engine::RectTransform* rect = MyRectTransform();
  const engine::Screen& screen = world().screen();
  if (!canvasRect || !rect || screen.width <= 0 || screen.height <= 0) return;
  const float W = canvasRect->rect().width, H = canvasRect->rect().height;
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const engine::SafeArea area = screen.EffectiveSafeArea();
  // With the anchors on the parent's corners the offsets below are plain insets from its edges.
  // They fit the screen only if that parent covers the canvas.
  rect->SetAnchorMin(engine::Vector2::zero);
  rect->SetAnchorMax(engine::Vector2::one);
  // Screen pixels become canvas units by the factor W / w. On a screen 2400 wide with a canvas of
  // 1600, a safe area from 90 to 2400 gives left 60 and right 0; keeping the sides the same makes
  // both 60.
  float left = area.x * W / w;
  float right = W * (w - (area.width + area.x)) / w;
  float bottom = area.y * H / h;
  float top = H * (h - (area.height + area.y)) / h;
  if (keepRightLeftSame) left = right = std::max(left, right);
  if (keepTopBottomSame) top = bottom = std::max(top, bottom);
  rect->SetOffsetMin({left, bottom});
  // The upper right offset points outward, so insets are negated.
  rect->SetOffsetMax({-right, -top});
}

void AspectRatioFitterByRawImage::LateUpdate() {
  const auto* image = GetComponent<engine::RawImage>();
  auto* fitter = GetComponent<engine::AspectRatioFitter>();
  const engine::Texture* texture = image ? image->texture() : nullptr;
  // Without a usable texture the fitter keeps its last ratio; the height check also guards the
  // division.
  if (!fitter || !texture || texture->width() <= 0 || texture->height() <= 0) return;
  fitter->SetAspectRatio(static_cast<float>(texture->width()) / static_cast<float>(texture->height()));
}

}  // namespace wx
