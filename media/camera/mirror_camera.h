#pragma once
// Three small camera components: a mirror that turns the picture over by scaling the camera's
// projection (0 normal, 0.5 collapsed, 1 turned half a turn), so that an animation of its strength
// flips the view; an orthographic size that makes the view exactly as high as a UI rectangle; and
// a video player's start and end turned into events that scenes bind.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/video_player.h"
#include "engine/scene_event.h"
#include "engine/ui/rect_transform.h"

namespace wx {

class MirrorCamera : public engine::Behaviour {
 public:
  float mirrorStrength = 1;

  float MirrorStrength() const { return mirrorStrength; }
  // Kept within 0..1.
  void SetMirrorStrength(float value);
  engine::Camera* MyCamera() const { return GetComponent<engine::Camera>(); }
  // The camera's own projection with view-space x and y scaled by 1 - 2 x strength.
  void UpdateMatrix();

  void OnEnable() override { UpdateMatrix(); }
  void Update() override { UpdateMatrix(); }
  // The camera gets its own projection back.
  void OnDisable() override;
};

class CameraOrthoSizeByRectTransform : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> targetRectTransform;

  // Half the height, in the own transform's space, of the rectangle and the rectangles on active
  // objects below it, times the own world scale's y.
  void UpdateOrthoSize();
  void Update() override { UpdateOrthoSize(); }
};

class VideoPlayerEventTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::VideoPlayer> videoPlayer;
  engine::SceneEvent<void> onStarted;
  engine::SceneEvent<void> onLoopPointReached;

  void HandleVideoPlayerStarted(engine::VideoPlayer* source);
  void HandleVideoPlayerLoopPointReached(engine::VideoPlayer* source);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wx
