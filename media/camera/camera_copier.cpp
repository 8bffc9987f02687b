/*
 * Moves a rig between cameras and fades one camera's picture out over another. LateUpdate copies
 * the source's pose and field of view while there is a source; a smooth change clears the source
 * first, so the TweenCamera routine alone moves the rig until it sets the new source and
 * LateUpdate takes over again. The cross-fade sends the old camera into a texture, shows that on
 * an overlay canvas and lowers its opacity while the target camera renders. Its clean-up sits in
 * OnDisable, which serves both a finished and an interrupted fade.
 */
#include "media/camera/camera_copier.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/math/mathf.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "transitions/tweener.h"

namespace wx {

namespace {

constexpr const char* kTweenCamera = "TweenCamera";
constexpr const char* kCrossFade = "CrossFade";
constexpr int kUiLayer = 5;

}  // namespace

void CameraCopier::SetSourceCamera(engine::Camera* value) {
  if (sourceCamera.get() == value) return;
  sourceCamera = value;
  transform()->SetParent(value ? value->transform() : nullptr, true);
}

void CameraCopier::SmoothChangeCopySource(const SmoothChangeCopySourceSetting& setting) {
  // With no source LateUpdate leaves the rig alone, so it cannot overwrite the glide. A glide
  // still running is stopped next, or two routines would move the same transform.
  SetSourceCamera(nullptr);
  StopRoutine(kTweenCamera);
  StartRoutine(kTweenCamera, TweenCamera(setting));
}

// The setting is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle.
engine::Routine CameraCopier::TweenCamera(SmoothChangeCopySourceSetting setting) {
  if (!setting.sourceCamera) co_return;
  engine::Transform* own = transform();
  // Keeping the world pose turns the local pose into the offset from the new source. Shrinking
  // that offset to zero reaches the source even if it moves meanwhile.
  own->SetParent(setting.sourceCamera->transform(), true);
  const engine::Vector3 startPosition = own->localPosition();
  const engine::Quaternion startRotation = own->localRotation();
  const float startFovDifference = destCamera ? destCamera->fieldOfView() - setting.sourceCamera->fieldOfView() : 0;
  Tweener tween(0, 1, setting.time, setting.easeType);
  while (!tween.IsCompleted()) {
    co_await engine::NextFrame();
    // The new source may have been destroyed during the wait; the rig then stays without a source.
    if (!setting.sourceCamera) co_return;
    tween.SetTimeElapsed(tween.TimeElapsed() + world().time().deltaTime());
    // An easing that overshoots must not carry the rig past the new source.
    const float v = engine::Mathf::Clamp01(tween.Value());
    own->SetLocalPosition(engine::Vector3::Lerp(startPosition, engine::Vector3::zero, v));
    own->SetLocalRotation(engine::Quaternion::Slerp(startRotation, engine::Quaternion::identity, v));
    // Only the starting difference fades, and the source's current value is read each frame, so a
    // zoom during the glide is followed. From 60 to 40 the difference is 20, and v = 0.5 gives 10
    // + 40 = 50.
    if (destCamera) destCamera->SetFieldOfView((1 - v) * startFovDifference + setting.sourceCamera->fieldOfView());
  }
  SetSourceCamera(setting.sourceCamera.get());
}

void CameraCopier::LateUpdate() {
  if (!sourceCamera) return;
  const engine::Transform* source = sourceCamera->transform();
  transform()->SetPositionAndRotation(source->position(), source->rotation());
  if (destCamera) destCamera->SetFieldOfView(sourceCamera->fieldOfView());
}

void CameraCopier::Reset() {
  // A camera that is already assigned is kept.
  if (destCamera) return;
  if (auto* own = GetComponent<engine::Camera>())
    destCamera = own;
  else if (auto* below = gameObject()->GetComponentInChildren<engine::Camera>())
    destCamera = below;
  else
    destCamera = engine::Camera::main();
}

void CameraCopierSourceChanger::OnEnable() {
  if (!cameraPropertiesCopier) return;
  if (useSmoothChange)
    cameraPropertiesCopier->SmoothChangeCopySource(sourceSetting);
  else
    cameraPropertiesCopier->SetSourceCamera(sourceSetting.sourceCamera.get());
}

void CameraCrossFade::TextureRawImageOverlay::SetOpacity(float opacity) {
  for (const engine::Ref<engine::RawImage>& image : rawImages)
    if (image) image->SetColor({1, 1, 1, opacity});
}

// Reads texture and uiSettings, which CrossFade fills in right after adding the component, so both
// must be set before this runs.
void CameraCrossFade::TextureRawImageOverlay::Start() {
  gameObject()->SetLayer(kUiLayer);
  auto* canvas = gameObject()->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(uiSettings.canvasRenderMode);
  if (uiSettings.canvasRenderMode == engine::Canvas::RenderMode::ScreenSpaceCamera) {
    if (engine::GameObject* tagged = world().FindWithTag(uiSettings.uiCameraTag)) {
      if (auto* camera = tagged->GetComponent<engine::Camera>())
        canvas->SetWorldCamera(camera);
      else
        engine::Log::Warning("Cannot find Canvas camera with tag " + uiSettings.uiCameraTag, this);
    }
  }
  // The very low order puts the picture behind canvases with a higher one, so other UI stays
  // visible during the fade.
  canvas->SetSortingOrder(-9999);
  gameObject()->AddComponent<engine::CanvasScaler>()->SetUiScaleMode(
      engine::CanvasScaler::ScaleMode::ConstantPixelSize);
  for (int i = 0; i < uiSettings.overlayImagesCount; ++i) {
    engine::GameObject* child = world().CreateGameObject<engine::RectTransform>("CameraCrossFade Image", gameObject());
    child->SetLayer(kUiLayer);
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    // Anchors in opposite corners with zero offsets stretch the image over the whole canvas at any
    // size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetLocalRotation(engine::Quaternion::identity);
    rect->SetLocalScale(engine::Vector3::one);
    auto* image = child->AddComponent<engine::RawImage>();
    image->SetMaterial(uiSettings.rawImageMaterial.get());
    image->SetTexture(texture.get());
    // The overlay must not catch clicks meant for what lies under it.
    image->SetRaycastTarget(false);
    rawImages.emplace_back(image);
  }
}

void CameraCrossFade::OnEnable() { StartRoutine(kCrossFade, CrossFade()); }

void CameraCrossFade::OnDisable() {
  StopRoutine(kCrossFade);
  // The texture is taken off the camera before its release, so the camera does not keep rendering
  // into it.
  if (sourceCamera && sourceCamera->targetTexture) {
    engine::RenderTexture* texture = sourceCamera->targetTexture.get();
    sourceCamera->targetTexture = nullptr;
    texture->Release();
  }
  if (textureRawImageOverlay) engine::Destroy(textureRawImageOverlay->gameObject());
  textureRawImageOverlay = nullptr;
}

void CameraCrossFade::Reset() {
  if (!sourceCamera) sourceCamera = GetComponent<engine::Camera>();
}

engine::Routine CameraCrossFade::CrossFade() {
  const engine::Screen& screen = world().screen();
  auto* texture = world().resources().Create<engine::RenderTexture>(screen.width, screen.height, 24);
  if (sourceCamera) sourceCamera->targetTexture = texture;
  engine::GameObject* overlayObject =
      world().CreateGameObject<engine::RectTransform>(gameObject()->name() + "-CameraCrossFade Canvas");
  auto* overlay = overlayObject->AddComponent<TextureRawImageOverlay>();
  overlay->texture = texture;
  overlay->uiSettings = uiSettings;
  textureRawImageOverlay = overlay;
  // Both the object and the component may be switched off, and the target has to render before the
  // overlay starts to thin out.
  if (targetCamera) {
    targetCamera->gameObject()->SetActive(true);
    targetCamera->SetEnabled(true);
  }
  // Runs from 1 to 0: the old picture starts opaque and ends invisible.
  Tweener tween(1, 0, time, easeType);
  while (true) {
    co_await engine::NextFrame();
    tween.SetTimeElapsed(tween.TimeElapsed() + world().time().deltaTime());
    if (textureRawImageOverlay) textureRawImageOverlay->SetOpacity(tween.Value());
    if (!tween.IsCompleted()) continue;
    // The source goes off before OnDisable takes its texture away; otherwise it would draw
    // straight to the screen again.
    if (sourceCamera) sourceCamera->SetEnabled(false);
    onCompleted.Invoke();
    co_await engine::NextFrame();
    // Disabling the component leads to OnDisable, which removes the texture and the overlay.
    SetEnabled(false);
    co_return;
  }
}

}  // namespace wx
