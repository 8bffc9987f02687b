#pragma once
// Variators: alternative looks of an object (turned, another material or mesh, moved, posed by
// another animation frame, a child switched on or off), of which one is applied: a chosen one, a
// random one, or a random one for every variator on the object at once. A variator can apply a
// random look when its object is created or enabled and then, by default, removes itself, so that
// only the chosen look remains.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "framework/values/random_range.h"

namespace wx {

class Variator : public engine::Behaviour {
 public:
  enum class ApplyTiming { None = 0, WhenCreated = 1, WhenEnabled = 2 };
  ENGINE_ENUM_NAMES(ApplyTiming, "Variator.ApplyTiming", None, WhenCreated, WhenEnabled)

  class Variation {
   public:
    enum class DisplayStyles { None = 0, Enabled = 1, Disabled = 2 };

    std::string name = "A";

    virtual ~Variation() = default;
    virtual void Apply(engine::GameObject& target) = 0;
    virtual std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) = 0;
    virtual DisplayStyles DisplayStyle() const { return DisplayStyles::None; }
    virtual std::string GetEmptyNameFallback() const { return {}; }
    // The name (or its fallback), marked "☑" or "☒" by the display style.
    std::string ButtonName() const;
  };

  bool ignoreRandomAll = false;
  ApplyTiming applyOn = ApplyTiming::None;
  bool destroyOnAwake = true;

  virtual std::vector<Variation*> Variations() = 0;

  // An index outside the variations is ignored.
  void ApplyVariationAt(int index);
  // Truncated towards zero.
  void ApplyVariationAt(float indexAsFloat);
  void RandomVariation();
  // Every variator on the object (this one included) that does not ignore it.
  void RandomAllVariators();

 protected:
  void Awake() override;
  void OnEnable() override;
};

// The variations of one kind, held by the variator of that kind.
template <class V>
class VariatorOf : public Variator {
 public:
  std::vector<V> variations;

  std::vector<Variation*> Variations() override {
    std::vector<Variation*> out;
    for (V& variation : variations) out.push_back(&variation);
    return out;
  }
};

// The name of an object for a button, "null" for none.
std::string NameOrNull(const engine::Object* object);

class AnimationSampleVariation : public Variator::Variation {
 public:
  engine::Ref<engine::AnimationClip> clip;
  float normalizedTime = 0;

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
  std::string GetEmptyNameFallback() const override { return NameOrNull(clip.get()); }
};
class AnimationSampleVariator : public VariatorOf<AnimationSampleVariation> {
 public:
  engine::Ref<engine::GameObject> sampleTarget;
};

class ChildActivationVariation : public Variator::Variation {
 public:
  engine::Ref<engine::GameObject> child;

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
  DisplayStyles DisplayStyle() const override;
  std::string GetEmptyNameFallback() const override { return NameOrNull(child.get()); }
};
class ChildActivationVariator : public VariatorOf<ChildActivationVariation> {};

// Kept for the editing tool: nothing happens at run time.
class ChildTemplateVariation : public Variator::Variation {
 public:
  engine::Ref<engine::Prefab> childTemplate;
  bool exclusive = true;
  bool autoSelect = false;

  void Apply(engine::GameObject& /*target*/) override {}
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& /*target*/) override { return {}; }
  std::string GetEmptyNameFallback() const override { return NameOrNull(childTemplate.get()); }
};
class ChildTemplateVariator : public VariatorOf<ChildTemplateVariation> {};

class LocalTransformVariation : public Variator::Variation {
 public:
  engine::Vector3 localPosition;
  engine::Vector3 localEulerAngles;

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
};
class LocalTransformVariator : public VariatorOf<LocalTransformVariation> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Transform* Target() const { return target ? target.get() : transform(); }
  void SetTarget(engine::Transform* value) { target = value; }
};

class MaterialVariation : public Variator::Variation {
 public:
  engine::Ref<engine::Material> material;

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
  std::string GetEmptyNameFallback() const override { return NameOrNull(material.get()); }
};
class MaterialVariator : public VariatorOf<MaterialVariation> {
 public:
  std::vector<engine::Ref<engine::Renderer>> renderers;
  // Takes over the choice of the first other material variator on the object.
  void MigrateFromOther();
};

class MeshVariation : public Variator::Variation {
 public:
  engine::Ref<engine::Mesh> mesh;

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
  std::string GetEmptyNameFallback() const override { return NameOrNull(mesh.get()); }
};
class MeshVariator : public VariatorOf<MeshVariation> {
 public:
  engine::Ref<engine::MeshFilter> targetMeshFilter;
  std::vector<engine::Ref<engine::MeshFilter>> bonusTargetMeshFilter;
  engine::Ref<engine::MeshCollider> targetMeshCollider;
};

// Kept for the editing tool: nothing happens at run time.
class ReplaceVariation : public Variator::Variation {
 public:
  engine::Ref<engine::Prefab> template_;

  void Apply(engine::GameObject& /*target*/) override {}
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& /*target*/) override { return {}; }
  std::string GetEmptyNameFallback() const override { return NameOrNull(template_.get()); }
};
class ReplaceVariator : public VariatorOf<ReplaceVariation> {};

class RotateRandomVariation : public Variator::Variation {
 public:
  enum class RotateMethod { Rotate = 0, SetLocalRotation = 1 };

  engine::Vector3 axis{0, 1, 0};
  RandomRangeFloat randomAngle{-180, 180};
  float angleStep = 15;
  RotateMethod rotateMethod = RotateMethod::Rotate;

  // The angle drawn, brought to the nearest step (halves to the even step).
  float SteppedAngle(float drawn) const;
  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
};
class RotateRandomVariator : public VariatorOf<RotateRandomVariation> {
 public:
  RotateRandomVariator() { variations.emplace_back(); }
};

class RotateVariation : public Variator::Variation {
 public:
  engine::Vector3 rotation{0, 90, 0};

  void Apply(engine::GameObject& target) override;
  std::vector<engine::Object*> GetModifiedObjects(engine::GameObject& target) override;
  std::string GetEmptyNameFallback() const override;
};
class RotateVariator : public VariatorOf<RotateVariation> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Transform* Target() const { return target ? target.get() : transform(); }
  void SetTarget(engine::Transform* value) { target = value; }
};

}  // namespace wx
