#pragma once
// A camera rig that copies another camera's pose and field of view after every frame's updates,
// and hands over from one source to another smoothly; a switch that starts such a hand-over when
// enabled; and a cross-fade from one camera to another through an overlay of the old camera's
// live picture.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "framework/ease_type.h"

namespace wx {

class CameraCopier : public engine::Behaviour {
 public:
  struct SmoothChangeCopySourceSetting {
    engine::Ref<engine::Camera> sourceCamera;
    // Seconds.
    float time = 1;
    EaseType easeType = EaseType::easeInOutCubic;
  };

  engine::Ref<engine::Camera> sourceCamera;
  // Follows the source's field of view; on this object or below it.
  engine::Ref<engine::Camera> destCamera;

  engine::Camera* SourceCamera() const { return sourceCamera.get(); }
  // A new source takes this object as its child, keeping its world pose (none: no parent).
  void SetSourceCamera(engine::Camera* value);

  // Detaches from the source and glides over to the setting's camera.
  void SmoothChangeCopySource(const SmoothChangeCopySourceSetting& setting);

  void LateUpdate() override;
  // The camera on this object, else the first below it, else the scene's main camera.
  void Reset();

 private:
  engine::Routine TweenCamera(SmoothChangeCopySourceSetting setting);
};

class CameraCopierSourceChanger : public engine::Behaviour {
 public:
  engine::Ref<CameraCopier> cameraPropertiesCopier;
  CameraCopier::SmoothChangeCopySourceSetting sourceSetting;
  bool useSmoothChange = true;

  void OnEnable() override;
};

class CameraCrossFade : public engine::Behaviour {
 public:
  // Shows a texture over the whole screen on images of its own canvas.
  class TextureRawImageOverlay : public engine::Behaviour {
   public:
    struct UiSettings {
      engine::Ref<engine::Material> rawImageMaterial;
      int overlayImagesCount = 1;
      engine::Canvas::RenderMode canvasRenderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
      std::string uiCameraTag = "UI Camera";
    };

    engine::Ref<engine::Texture> texture;
    UiSettings uiSettings;
    std::vector<engine::Ref<engine::RawImage>> rawImages;

    // White with that alpha on each image.
    void SetOpacity(float opacity);
    void Start() override;
  };

  engine::Ref<engine::Camera> sourceCamera;
  engine::Ref<engine::Camera> targetCamera;
  float time = 3;
  EaseType easeType = EaseType::easeInOutCubic;
  TextureRawImageOverlay::UiSettings uiSettings;
  engine::SceneEvent<void> onCompleted;
  // Made for a fade, gone with it.
  engine::Ref<TextureRawImageOverlay> textureRawImageOverlay;

  void OnEnable() override;
  // Stops the fade and lets go of its texture and overlay.
  void OnDisable() override;
  // The camera on the own object.
  void Reset();

 private:
  engine::Routine CrossFade();
};

}  // namespace wx
