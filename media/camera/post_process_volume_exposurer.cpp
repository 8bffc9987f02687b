/*
 * Opens single post-processing parameters to plain reads and writes, and keeps a depth of field on
 * a moving target. Each generated property goes through Override, which finds its effect in the
 * volume's profile once and then reuses it. The auto-distance component finds its depth of field
 * in Start and feeds it the target's depth every frame.
 */
#include "media/camera/post_process_volume_exposurer.h"

#include "engine/game_object.h"
#include "engine/render/camera.h"

namespace wx {

template <class T>
T* PostProcessVolumeExposurer::Override(engine::Ref<T>& cache) {
  // A failed lookup leaves the cache empty, so a volume or profile that arrives later is found by
  // a later call.
  if (cache) return cache.get();
  const auto* volume = GetComponent<engine::PostProcessVolume>();
  if (!volume || !volume->profile) return nullptr;
  cache = volume->profile->TryGet<T>();
  return cache.get();
}

float PostProcessVolumeExposurer::Weight() {
  const auto* volume = GetComponent<engine::PostProcessVolume>();
  return volume ? volume->weight : 0;
}

void PostProcessVolumeExposurer::SetWeight(float value) {
  if (auto* volume = GetComponent<engine::PostProcessVolume>()) volume->weight = value;
}

// A property over one parameter of one override.
#define WX_EXPOSED(Name, Type, cache, parameter)                         \
  Type PostProcessVolumeExposurer::Name() {                              \
    auto* found = Override(cache);                                       \
    return found ? found->parameter.value : Type{};                      \
  }                                                                      \
  void PostProcessVolumeExposurer::Set##Name(Type value) {               \
    if (auto* found = Override(cache)) found->parameter.SetValue(value); \
  }

// Each use defines a getter and a setter: this one makes DofMode and SetDofMode over the mode of
// the depth of field. Without the override the getter returns the type's zero value.
WX_EXPOSED(DofMode, engine::DepthOfField::Mode, dof, mode)
WX_EXPOSED(DofFocusDistance, float, dof, focusDistance)
WX_EXPOSED(DofFocusLength, float, dof, focalLength)
WX_EXPOSED(DofAperture, float, dof, aperture)
WX_EXPOSED(DofGaussianStart, float, dof, gaussianStart)
WX_EXPOSED(DofGaussianEnd, float, dof, gaussianEnd)
WX_EXPOSED(DofGaussianMaxRadius, float, dof, gaussianMaxRadius)
WX_EXPOSED(DofHighQualitySampling, bool, dof, highQualitySampling)
WX_EXPOSED(LensDistortionXMultiplier, float, lensDistortion, xMultiplier)
WX_EXPOSED(LensDistortionYMultiplier, float, lensDistortion, yMultiplier)
WX_EXPOSED(TonemappingMode, engine::Tonemapping::Mode, tonemapping, mode)
WX_EXPOSED(BloomIntensitty, float, bloom, intensity)

#undef WX_EXPOSED

void PostProcessDofAutoDistance::Start() {
  // Without a volume or a profile, a dof that was already assigned stays in place.
  const auto* volume = GetComponent<engine::PostProcessVolume>();
  if (volume && volume->profile) dof = volume->profile->TryGet<engine::DepthOfField>();
}

void PostProcessDofAutoDistance::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (!dof || !camera || !focusTarget) return;
  // The depth along the camera's view axis, not the straight distance: a target 3 to the side and
  // 4 ahead gives 4, not 5.
  const float depth = camera->transform()->InverseTransformPoint(focusTarget->position()).z;
  // With the default multipliers a depth of 10 focuses at 10 and blurs from 10 to 15.
  dof->focusDistance.SetValue(depth * focusDistanceMultiplier);
  dof->gaussianStart.SetValue(depth * gaussianStartMultiplier);
  dof->gaussianEnd.SetValue(depth * gaussianEndMultiplier);
}

}  // namespace wx
