/*
 * Sizes and places screen-covering canvases and collects what is drawn, in order. Changes of mode,
 * camera or plane distance go straight to FitToScreen, which takes the pixel size from the screen
 * or the camera and the scale from the scaler on the root canvas. GraphicsInDrawOrder walks the
 * tree of each parentless object, puts the graphics of nested canvases in their root's group, then
 * sorts the groups.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/game_object.h"
#include "engine/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  FitToScreen();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  FitToScreen();
}

void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  FitToScreen();
}

Camera* Canvas::eventCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return worldCamera();
    case RenderMode::WorldSpace:
      return worldCamera() ? worldCamera() : Camera::main();
  }
  return nullptr;
}

Camera* Canvas::EventCameraOf(const GameObject* object) {
  const Canvas* canvas = object ? object->GetComponentInParent<Canvas>() : nullptr;
  return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

Canvas* Canvas::rootCanvas() const {
  auto* root = const_cast<Canvas*>(this);
  // The walk goes to the top instead of stopping at the first hit, so the highest enabled canvas
  // wins; disabled ones in between are passed over.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (Canvas* above = t->gameObject()->GetComponent<Canvas>(); above && above->enabled()) root = above;
  return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::coversScreen() const { return renderMode_ != RenderMode::WorldSpace && isRootCanvas(); }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  const auto* scaler = root->GetComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->ScaleFor(world().screen()) : 1.f;
}

void Canvas::FitToScreen() {
  if (!coversScreen()) return;
  auto* rect = dynamic_cast<RectTransform*>(transform());
  if (!rect) return;
  const Screen& screen = world().screen();
  Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  const Rect pixels = camera ? camera->pixelRect()
                             : Rect(0, 0, static_cast<float>(std::max(0, screen.width)),
                                    static_cast<float>(std::max(0, screen.height)));
  const float scale = scaleFactor();
  // With both anchors on one point the size delta is the rectangle's whole size, whatever the
  // parent's size.
  rect->SetAnchorMin(Vector2::zero);
  rect->SetAnchorMax(Vector2::zero);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(pixels.size() / scale);
  if (!camera) {
    // The scale undoes the division above: 1920 by 1080 pixels at scale 2 give a 960 by 540
    // rectangle, drawn twice as large.
    rect->SetLocalScale({scale, scale, scale});
    rect->SetRotation(Quaternion::identity);
    rect->SetPosition(Vector3(pixels.center()));
    return;
  }
  // Facing the camera at the plane distance, one screen pixel wide per scaled unit.
  const Vector2 middle = pixels.center();
  const Vector3 centre = camera->ScreenToWorldPoint({middle.x, middle.y, planeDistance_});
  const Vector3 left = camera->ScreenToWorldPoint({pixels.xMin(), middle.y, planeDistance_});
  const Vector3 right = camera->ScreenToWorldPoint({pixels.xMax(), middle.y, planeDistance_});
  // World width of one scaled unit at that distance: a view 16 wide over 1920 pixels at scale 2
  // gives 2 * 16 / 1920, about 0.0167, and 960 units of that span the 16 again. A pixel width of 0
  // would divide by zero, so the bare scale stands in.
  const float unit = pixels.width > 0 ? scale * (right - left).magnitude() / pixels.width : scale;
  rect->SetLocalScale({unit, unit, unit});
  rect->SetRotation(camera->transform()->rotation());
  rect->SetPosition(centre);
}

float CanvasScaler::ScaleFor(const Screen& screen) const {
  float factor = scaleFactor_;
  if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    factor = 1;
    if (referenceResolution_.x > 0 && referenceResolution_.y > 0 && width > 0 && height > 0) {
      // Halfway between fitting the width and fitting the height is halfway in powers of two, so
      // that a screen twice as wide and half as high keeps the scale.
      const float match = std::clamp(matchWidthOrHeight_, 0.f, 1.f);
      const float widthPower = std::log2(width / referenceResolution_.x);
      const float heightPower = std::log2(height / referenceResolution_.y);
      // With an 800 by 600 reference, a 1600 by 600 screen gives powers 1 and 0; a match of 0.5
      // then gives 2 to the 0.5, about 1.41.
      factor = std::exp2(widthPower + (heightPower - widthPower) * match);
    }
  }
  // Zero, negative, infinite and NaN factors become 1, as FitToScreen divides by the result.
  return factor > 0 && std::isfinite(factor) ? factor : 1.f;
}

namespace {

// A negative group means no canvas above yet. It is passed by value, so a group opened here
// reaches the children but not the siblings.
void Collect(GameObject* go, int group, std::vector<CanvasGraphics>& groups) {
  if (!go->activeInHierarchy()) return;
  if (Canvas* canvas = go->GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;  // a disabled canvas hides what is below it
    if (group < 0) {
      group = static_cast<int>(groups.size());
      groups.push_back({canvas, {}});
    }
  }
  if (group >= 0)
    for (Component* c : go->components())
      if (auto* graphic = dynamic_cast<Graphic*>(c); graphic && graphic->isActiveAndEnabled())
        groups[static_cast<size_t>(group)].graphics.push_back(graphic);
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), group, groups);
}

}  // namespace

std::vector<CanvasGraphics> GraphicsInDrawOrder(const World& world) {
  std::vector<CanvasGraphics> groups;
  for (GameObject* go : world.gameObjects())
    if (go && !go->transform()->parent()) Collect(go, -1, groups);
  // What is drawn as an overlay after the rest, then by sort order.
  auto key = [](const Canvas* canvas) {
    const bool overlay = canvas->renderMode() == Canvas::RenderMode::ScreenSpaceOverlay ||
                         (canvas->renderMode() == Canvas::RenderMode::ScreenSpaceCamera && !canvas->worldCamera());
    return std::pair(overlay, canvas->sortingOrder());
  };
  // False sorts before true, so a world canvas of order 5 still comes before an overlay of order
  // 0; the stable sort keeps the collected order among equal keys.
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const CanvasGraphics& a, const CanvasGraphics& b) { return key(a.canvas) < key(b.canvas); });
  return groups;
}

}  // namespace engine
