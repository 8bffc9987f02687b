/*
 * Adjusts a camera's projection or orthographic size every frame and passes video events on to
 * scene events. The mirror rebuilds its matrix from the camera's own projection each time and
 * hands that back when disabled. The size component measures a rectangle and those below it in its
 * own space. The video trigger listens only between OnEnable and OnDisable.
 */
#include "media/camera/mirror_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"

namespace wx {

void MirrorCamera::SetMirrorStrength(float value) {
  mirrorStrength = std::isnan(value) ? 0 : std::clamp(value, 0.f, 1.f);
}

void MirrorCamera::UpdateMatrix() {
  engine::Camera* camera = MyCamera();
  if (!camera) return;
  // Starts from the plain projection each frame; without the reset the scale would be applied on
  // top of the last one and build up.
  camera->ResetProjectionMatrix();
  const engine::Matrix4x4 projection = camera->projectionMatrix();
  // The field can also be written directly, so the range is enforced here too: a negative or NaN
  // strength gives 1, and anything above 1 gives -1.
  const float s = mirrorStrength >= 0 ? 1 - 2 * std::min(mirrorStrength, 1.f) : 1;
  camera->SetProjectionMatrix(projection * engine::Matrix4x4::Scale({s, s, 1}));
}

void MirrorCamera::OnDisable() {
  if (engine::Camera* camera = MyCamera()) camera->ResetProjectionMatrix();
}

void CameraOrthoSizeByRectTransform::UpdateOrthoSize() {
  if (!targetRectTransform) return;
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Transform* own = transform();
  engine::Bounds box;
  bool first = true;
  auto take = [&](const engine::RectTransform& rect) {
    for (const engine::Vector3 corner : rect.GetWorldCorners()) {
      const engine::Vector3 local = own->InverseTransformPoint(corner);
      // The first corner starts the box. Growing a default box instead would also take in the
      // origin.
      if (first)
        box = engine::Bounds(local, engine::Vector3::zero);
      else
        box.Encapsulate(local);
      first = false;
    }
  };
  take(*targetRectTransform);
  // The search can return the target itself, which is already measured.
  for (engine::RectTransform* below :
       targetRectTransform->gameObject()->GetComponentsInChildren<engine::RectTransform>())
    if (below != targetRectTransform.get()) take(*below);
  // An orthographic size is half the view's height, and the scale brings the local height back to
  // world units: a box 10 high under a scale of 2 gives 10.
  camera->SetOrthographicSize(box.size().y / 2 * own->lossyScale().y);
}

void VideoPlayerEventTrigger::HandleVideoPlayerStarted(engine::VideoPlayer* /*source*/) { onStarted.Invoke(); }

void VideoPlayerEventTrigger::HandleVideoPlayerLoopPointReached(engine::VideoPlayer* /*source*/) {
  onLoopPointReached.Invoke();
}

void VideoPlayerEventTrigger::OnEnable() {
  if (!videoPlayer) return;
  videoPlayer->started.Add(this, &VideoPlayerEventTrigger::HandleVideoPlayerStarted);
  videoPlayer->loopPointReached.Add(this, &VideoPlayerEventTrigger::HandleVideoPlayerLoopPointReached);
}

void VideoPlayerEventTrigger::OnDisable() {
  if (!videoPlayer) return;
  videoPlayer->started.Remove(this, &VideoPlayerEventTrigger::HandleVideoPlayerStarted);
  videoPlayer->loopPointReached.Remove(this, &VideoPlayerEventTrigger::HandleVideoPlayerLoopPointReached);
}

}  // namespace wx
