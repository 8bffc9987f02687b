#pragma once
// Widgets that move the lighting of the scene with the progress: the ambient sky colour along a
// gradient, the three ambient colours, the ambient and reflection intensities, and the skybox's
// tint, exposure and rotation.
#include <string>

#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "transitions/transition_widget.h"

namespace wx {

// The ambient sky colour is the gradient at the progress.
class EnvColorTransitionWidget : public TransitionWidget {
 public:
  engine::Gradient gradient;

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool) override {}
};

class EnvLightingColorsTransitionWidget : public TransitionWidget {
 public:
  struct EnvLightingColors {
    engine::Color skyColor{0, 0, 0, 0};
    engine::Color equatorColor{0, 0, 0, 0};
    engine::Color groundColor{0, 0, 0, 0};
  };

  EnvLightingColors inColors;
  EnvLightingColors outColors;

  // The progress clamped to 0..1.
  void UpdateTransitionProgress(float progress) override;
  // The three current ambient colours.
  void SaveStateProperties(bool isIn) override;
  void Reset() { SaveStateProperties(true); }
};

// One intensity of the scene's render settings, between its out and in multipliers.
class EnvIntensityTransitionWidget : public TransitionWidget {
 public:
  float inIntensityMultiplier = 1;
  float outIntensityMultiplier = 0;

  void UpdateTransitionProgress(float progress) override;
  void SaveStateProperties(bool isIn) override;
  void Reset() { SaveStateProperties(true); }

 protected:
  explicit EnvIntensityTransitionWidget(float engine::RenderSettings::*intensity) : intensity_(intensity) {}

 private:
  float engine::RenderSettings::*intensity_;
};

class EnvLightingIntensityTransitionWidget : public EnvIntensityTransitionWidget {
 public:
  EnvLightingIntensityTransitionWidget() : EnvIntensityTransitionWidget(&engine::RenderSettings::ambientIntensity) {}
};

class EnvReflectionIntensityTransitionWidget : public EnvIntensityTransitionWidget {
 public:
  EnvReflectionIntensityTransitionWidget()
      : EnvIntensityTransitionWidget(&engine::RenderSettings::reflectionIntensity) {}
};

// The scene's skybox takes the tint, exposure and rotation between those of the out and the in
// materials. The first use installs a copy named "dynamic_skybox" (unless the skybox is one), so
// that the asset is never changed; without a skybox nothing happens.
class EnvSkyboxMaterialTransitionWidget : public TransitionWidget {
 public:
  static constexpr const char* kDynamicSkyboxName = "dynamic_skybox";

  engine::Ref<engine::Material> inSkybox;
  engine::Ref<engine::Material> outSkybox;

  void UpdateTransitionProgress(float progress) override;
  // The current skybox as the in or out material.
  void SaveStateProperties(bool isIn) override;
  void Reset();

 private:
  engine::Material* DynamicSkybox();
};

}  // namespace wx
