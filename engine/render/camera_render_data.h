#pragma once
// The render pipeline's own data of one camera, a component beside the camera: how its picture is
// smoothed at the edges, and how well.
#include "engine/component.h"
#include "engine/enum_names.h"

namespace engine {

class CameraRenderData : public Behaviour {
 public:
  enum class AntialiasingMode {
    None = 0,
    FastApproximateAntialiasing = 1,
    SubpixelMorphologicalAntiAliasing = 2,
    TemporalAntiAliasing = 3
  };
  ENGINE_ENUM_NAMES(AntialiasingMode, "CameraRenderData.AntialiasingMode", None, FastApproximateAntialiasing,
                    SubpixelMorphologicalAntiAliasing, TemporalAntiAliasing)
  enum class AntialiasingQuality { Low = 0, Medium = 1, High = 2 };
  ENGINE_ENUM_NAMES(AntialiasingQuality, "CameraRenderData.AntialiasingQuality", Low, Medium, High)

  AntialiasingMode antialiasing = AntialiasingMode::None;
  AntialiasingQuality antialiasingQuality = AntialiasingQuality::High;
};

}  // namespace engine
