#pragma once
// The post-processing volume on the own object made drivable by scenes, animations and numbers:
// its weight and chosen parameters of its depth of field, lens distortion, tone mapping and bloom
// as plain properties; and a depth of field kept focused on a target in front of the main camera.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/post_processing.h"
#include "engine/transform.h"

namespace wx {

class PostProcessVolumeExposurer : public engine::Behaviour {
 public:
  // Reads give 0 (false) and writes do nothing without the volume or the override.
  float Weight();
  void SetWeight(float value);
  engine::DepthOfField::Mode DofMode();
  void SetDofMode(engine::DepthOfField::Mode value);
  float DofFocusDistance();
  void SetDofFocusDistance(float value);
  float DofFocusLength();
  void SetDofFocusLength(float value);
  float DofAperture();
  void SetDofAperture(float value);
  float DofGaussianStart();
  void SetDofGaussianStart(float value);
  float DofGaussianEnd();
  void SetDofGaussianEnd(float value);
  float DofGaussianMaxRadius();
  void SetDofGaussianMaxRadius(float value);
  bool DofHighQualitySampling();
  void SetDofHighQualitySampling(bool value);
  float LensDistortionXMultiplier();
  void SetLensDistortionXMultiplier(float value);
  float LensDistortionYMultiplier();
  void SetLensDistortionYMultiplier(float value);
  engine::Tonemapping::Mode TonemappingMode();
  void SetTonemappingMode(engine::Tonemapping::Mode value);
  float BloomIntensitty();
  void SetBloomIntensitty(float value);

 private:
  // The override of the profile of the volume on the object, looked up while the cache is empty
  // and kept.
  template <class T>
  T* Override(engine::Ref<T>& cache);

  engine::Ref<engine::Tonemapping> tonemapping;
  engine::Ref<engine::Bloom> bloom;
  engine::Ref<engine::DepthOfField> dof;
  engine::Ref<engine::LensDistortion> lensDistortion;
};

class PostProcessDofAutoDistance : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> focusTarget;
  // Per unit of the target's depth in front of the main camera.
  float focusDistanceMultiplier = 1;
  float gaussianStartMultiplier = 1;
  float gaussianEndMultiplier = 1.5f;
  engine::Ref<engine::DepthOfField> dof;

  engine::Transform* FocusTarget() const { return focusTarget.get(); }
  void SetFocusTarget(engine::Transform* value) { focusTarget = value; }
  // A value of 0 or less is stored as 0.
  float FocusDistanceMultiplier() const { return focusDistanceMultiplier; }
  void SetFocusDistanceMultiplier(float value) { focusDistanceMultiplier = value > 0 ? value : 0; }
  float GaussianStartMultiplier() const { return gaussianStartMultiplier; }
  void SetGaussianStartMultiplier(float value) { gaussianStartMultiplier = value > 0 ? value : 0; }
  float GaussianEndMultiplier() const { return gaussianEndMultiplier; }
  void SetGaussianEndMultiplier(float value) { gaussianEndMultiplier = value > 0 ? value : 0; }

  void Start() override;
  void Update() override;
};

}  // namespace wx
