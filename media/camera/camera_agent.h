#pragma once
// Small components around cameras: an agent that sets its camera's anti-aliasing; the field of
// view as a number; the viewport kept within an aspect range (bands above and below, or left and
// right, outside it); depth textures switched on; guide lines of composition drawn over the
// screen while scenes are authored.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/camera_render_data.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_number_sync_base.h"

namespace wx {

// Acts on its actor, or on the scene's main camera without one.
class CameraAgent : public AgentBehaviour<engine::Camera> {
 public:
  using AntialiasingMode = engine::CameraRenderData::AntialiasingMode;
  using AntialiasingQuality = engine::CameraRenderData::AntialiasingQuality;

  ActorType DefaultActor() const override { return engine::Camera::main(); }

  void SetAntialiasing(AntialiasingMode mode);
  void SetAntialiasing(int mode) { SetAntialiasing(static_cast<AntialiasingMode>(mode)); }
  void SetAntialiasingToNone() { SetAntialiasing(AntialiasingMode::None); }
  void SetAntialiasingToFXAA() { SetAntialiasing(AntialiasingMode::FastApproximateAntialiasing); }
  void SetAntialiasingToSMAA() { SetAntialiasing(AntialiasingMode::SubpixelMorphologicalAntiAliasing); }
  void SetAntialiasingToTAA() { SetAntialiasing(AntialiasingMode::TemporalAntiAliasing); }

  void SetAntialiasingQuality(AntialiasingQuality quality);
  void SetAntialiasingQuality(int quality) { SetAntialiasingQuality(static_cast<AntialiasingQuality>(quality)); }
  void SetAntialiasingQualityToLow() { SetAntialiasingQuality(AntialiasingQuality::Low); }
  void SetAntialiasingQualityToMedium() { SetAntialiasingQuality(AntialiasingQuality::Medium); }
  void SetAntialiasingQualityToHigh() { SetAntialiasingQuality(AntialiasingQuality::High); }

 private:
  // The camera's data, or none after the warning for that operation and value.
  engine::CameraRenderData* RenderData(const char* operation, int value);
};

class CameraNumberSync : public AgentNumberSyncBase<engine::Camera> {
 public:
  enum class NumberType { FieldOfView = 0 };
  ENGINE_ENUM_NAMES(NumberType, "CameraNumberSync.NumberType", FieldOfView)

  NumberType numberType = NumberType::FieldOfView;

  float MaxValueAsFloat() const override { return numberType == NumberType::FieldOfView ? 180.f : 1.f; }
  float MinValueAsFloat() const override { return 0; }
  ActorType DefaultActor() const override { return engine::Camera::main(); }

 protected:
  float SyncValue() override;
};

class ConstraintCameraAspectRatio : public engine::Behaviour {
 public:
  struct AspectRatioSetting {
    int width = 16;
    int height = 9;
    AspectRatioSetting() = default;
    AspectRatioSetting(int width, int height) : width(width), height(height) {}
    float AspectRatio() const { return static_cast<float>(width) / static_cast<float>(height); }
  };

  AspectRatioSetting minAspectRatio{16, 10};
  AspectRatioSetting maxAspectRatio{2, 1};
  // The screen's aspect the viewport was last worked out for.
  float lastScreenAspectRatio = 0;

  // Only when the screen's aspect has changed.
  void Update() override;
};

class ForceCameraDepthTextureMode : public engine::Behaviour {
 public:
  bool depth = true;
  bool depthNormals = true;

  // Before the camera renders: the flags are added, never removed.
  void LateUpdate() override;
};

class CameraDevGuideLines : public engine::Behaviour {
 public:
  enum class GuideLineTypes { Split3 = 0, Cross = 1, SafeAreaForPS4 = 9 };
  ENGINE_ENUM_NAMES(GuideLineTypes, "CameraDevGuideLines.GuideLineTypes", Split3, Cross, SafeAreaForPS4)

  engine::Color color{1, 1, 1, 0.3f};
  GuideLineTypes guideLineType = GuideLineTypes::Split3;

  // Outside the authoring tool the lines are not wanted: the component removes itself.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawLines();
};

}  // namespace wx
