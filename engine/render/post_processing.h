#pragma once
// The render pipeline's post-processing: a volume on a scene object blends a profile of effect
// overrides into the picture by its weight. Each override is a set of parameters; a parameter has
// a value, its own limits, and whether the profile overrides it. Nothing is drawn here: the state
// is kept for a front end (which may ignore it) and for tests.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace engine {

// A parameter whose value is kept within [min, max] (a NaN is taken as min).
struct ClampedFloatParameter {
  float value = 0;
  bool overrideState = false;
  float min = -std::numeric_limits<float>::max();
  float max = std::numeric_limits<float>::max();

  ClampedFloatParameter(float value, float min, float max = std::numeric_limits<float>::max())
      : value(std::clamp(value, min, max)), min(min), max(max) {}
  void SetValue(float v) { value = std::isnan(v) ? min : std::clamp(v, min, max); }
};

template <class T>
struct Parameter {
  T value{};
  bool overrideState = false;
  void SetValue(T v) { value = v; }
};

// One effect override of a profile. Overrides are objects, so that one can be taken out of a
// profile (destroyed) and those who held it see none.
class VolumeComponent : public Asset {
 public:
  explicit VolumeComponent(std::string name) : Asset(std::move(name)) {}
  bool active = true;
};

class DepthOfField : public VolumeComponent {
 public:
  enum class Mode { Off = 0, Gaussian = 1, Bokeh = 2 };
  ENGINE_ENUM_NAMES(Mode, "DepthOfField.Mode", Off, Gaussian, Bokeh)

  DepthOfField() : VolumeComponent("DepthOfField") {}
  Parameter<Mode> mode;
  ClampedFloatParameter focusDistance{10, 0};
  ClampedFloatParameter focalLength{50, 1, 300};
  ClampedFloatParameter aperture{5.6f, 1, 32};
  ClampedFloatParameter gaussianStart{10, 0};
  ClampedFloatParameter gaussianEnd{30, 0};
  ClampedFloatParameter gaussianMaxRadius{1, 0.5f, 1.5f};
  Parameter<bool> highQualitySampling;
};

class LensDistortion : public VolumeComponent {
 public:
  LensDistortion() : VolumeComponent("LensDistortion") {}
  ClampedFloatParameter xMultiplier{1, 0, 1};
  ClampedFloatParameter yMultiplier{1, 0, 1};
};

class Tonemapping : public VolumeComponent {
 public:
  enum class Mode { None = 0, Neutral = 1, ACES = 2 };
  ENGINE_ENUM_NAMES(Mode, "Tonemapping.Mode", None, Neutral, ACES)

  Tonemapping() : VolumeComponent("Tonemapping") {}
  Parameter<Mode> mode;
};

class Bloom : public VolumeComponent {
 public:
  Bloom() : VolumeComponent("Bloom") {}
  ClampedFloatParameter intensity{0, 0};
};

// The overrides of a volume, at most one of each kind.
class VolumeProfile : public Asset {
 public:
  explicit VolumeProfile(std::string name = "VolumeProfile") : Asset(std::move(name)) {}

  // The override of that kind still in the profile; none without one.
  template <class T>
  T* TryGet() const {
    for (const Ref<VolumeComponent>& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  // Adds an override of that kind (made in the world's resources) unless the profile has one;
  // returns the profile's override.
  template <class T>
  T* Add(World& world) {
    if (T* existing = TryGet<T>()) return existing;
    T* made = world.resources().Create<T>();
    components_.emplace_back(made);
    return made;
  }

  const std::vector<Ref<VolumeComponent>>& components() const { return components_; }

 private:
  std::vector<Ref<VolumeComponent>> components_;
};

// Blends its profile into the picture of the cameras it covers by its weight (0..1).
class PostProcessVolume : public Behaviour {
 public:
  bool isGlobal = true;
  float weight = 1;
  Ref<VolumeProfile> profile;
};

}  // namespace engine
