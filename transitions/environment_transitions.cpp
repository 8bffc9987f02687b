/*
 * Blends scene-wide lighting between an out and an in end and writes the result straight into the
 * render settings of the widget's world, so two widgets of one kind overwrite each other. The
 * three-colour, intensity and skybox widgets can capture either end from the current settings
 * through SaveStateProperties. The skybox widget changes a material instead of plain settings and
 * first makes sure that it is a copy.
 */
#include "transitions/environment_transitions.h"

#include "engine/render/render_settings.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "transitions/transition_values.h"

namespace wx {

namespace {

using engine::Color;
using engine::RenderSettings;

// Neither overload clamps: from 0 to 2, a progress of 1.1 gives 2.2. A caller that must stay
// between its ends clamps first.
Color Between(Color out, Color in, float p) { return Color::LerpUnclamped(out, in, p); }
float Between(float out, float in, float p) { return out + (in - out) * p; }

// A missing material's tint, exposure and rotation.
constexpr Color kMissingTint{0.5f, 0.5f, 0.5f, 0.5f};
constexpr float kMissingExposure = 1;
constexpr float kMissingRotation = 0;

Color TintOf(const engine::Material* material) { return material ? material->GetColor("_Tint") : kMissingTint; }
// The default covers only a null material; one that is present is asked for the property without a
// check that it has it.
float FloatOf(const engine::Material* material, const char* name, float missing) {
  return material ? material->GetFloat(name) : missing;
}

}  // namespace

void EnvColorTransitionWidget::UpdateTransitionProgress(float progress) {
  RenderSettings::Of(world()).ambientSkyColor = gradient.Evaluate(progress);
}

void EnvLightingColorsTransitionWidget::UpdateTransitionProgress(float progress) {
  // A progress of 1.2 stops at the in colours here, whereas the intensity and skybox widgets carry
  // on past their ends.
  const float p = transition_values::Clamp01(progress);
  RenderSettings& settings = RenderSettings::Of(world());
  settings.ambientSkyColor = Between(outColors.skyColor, inColors.skyColor, p);
  settings.ambientEquatorColor = Between(outColors.equatorColor, inColors.equatorColor, p);
  settings.ambientGroundColor = Between(outColors.groundColor, inColors.groundColor, p);
}

void EnvLightingColorsTransitionWidget::SaveStateProperties(bool isIn) {
  const RenderSettings& settings = RenderSettings::Of(world());
  (isIn ? inColors : outColors) = {settings.ambientSkyColor, settings.ambientEquatorColor, settings.ambientGroundColor};
}

void EnvIntensityTransitionWidget::UpdateTransitionProgress(float progress) {
  // intensity_ is a pointer to member fixed by the derived class's constructor, so this one body
  // serves both the ambient and the reflection intensity.
  RenderSettings::Of(world()).*intensity_ = Between(outIntensityMultiplier, inIntensityMultiplier, progress);
}

void EnvIntensityTransitionWidget::SaveStateProperties(bool isIn) {
  (isIn ? inIntensityMultiplier : outIntensityMultiplier) = RenderSettings::Of(world()).*intensity_;
}

engine::Material* EnvSkyboxMaterialTransitionWidget::DynamicSkybox() {
  RenderSettings& settings = RenderSettings::Of(world());
  engine::Material* skybox = settings.skybox.get();
  // The name is the only mark of a copy, so several widgets in one world share the first copy
  // made; a skybox under another name is copied afresh.
  if (!skybox || skybox->name() == kDynamicSkyboxName) return skybox;
  engine::Material* copy = world().resources().Create<engine::Material>(*skybox);
  copy->SetName(kDynamicSkyboxName);
  settings.skybox = copy;
  return copy;
}

void EnvSkyboxMaterialTransitionWidget::UpdateTransitionProgress(float progress) {
  engine::Material* skybox = DynamicSkybox();
  if (!skybox) return;
  skybox->SetColor("_Tint", Between(TintOf(outSkybox.get()), TintOf(inSkybox.get()), progress));
  skybox->SetFloat("_Exposure", Between(FloatOf(outSkybox.get(), "_Exposure", kMissingExposure),
                                        FloatOf(inSkybox.get(), "_Exposure", kMissingExposure), progress));
  skybox->SetFloat("_Rotation", Between(FloatOf(outSkybox.get(), "_Rotation", kMissingRotation),
                                        FloatOf(inSkybox.get(), "_Rotation", kMissingRotation), progress));
  // Counted after all three properties are set, and not at all when there is no skybox.
  ++RenderSettings::Of(world()).environmentUpdates;
}

void EnvSkyboxMaterialTransitionWidget::SaveStateProperties(bool isIn) {
  (isIn ? inSkybox : outSkybox) = RenderSettings::Of(world()).skybox;
}

// With both ends on the same material the blend gives that material's own values at any progress,
// until one end is replaced.
void EnvSkyboxMaterialTransitionWidget::Reset() { inSkybox = outSkybox = RenderSettings::Of(world()).skybox; }

}  // namespace wx
