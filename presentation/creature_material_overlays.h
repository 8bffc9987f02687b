#pragma once
// Materials laid over a creature's model or over every mesh of a body, their blend mode picked
// from the creature's own colour, their colour (and one float) driven by the transitions on the
// same object, so that a transition fades the overlay in and out; and the adjustors that write a
// point's height into a material of the object.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"

namespace engine {
class Renderer;
}

namespace wx {

class ColorTransitionWidget;
class Creature;

// The colour the colour widget on the object shows now: its displayer's colour, or without one
// (or with one that has nothing to show on) the colour between its out and in colours at its last
// progress; opaque white without a widget.
engine::Color ShownWidgetColor(const engine::GameObject& object);
// The colour set through the named property, or as the main colour.
void SetOverlayColor(engine::Material& material, bool byPropertyName, const std::string& propertyName,
                     engine::Color color);

class CreatureAddedMaterialController : public engine::Behaviour {
 public:
  enum class BlendModeTypes { Default = 0, Multiply = 1, Additive = 2 };

  engine::Ref<engine::Material> targetMaterial;
  bool specificIndex = true;
  int materialAddIndex = 1;
  bool setMaterialColorByCreatureColor = true;
  bool changeColorByPropertyName = false;
  std::string materialPropertyName = "_Color";
  bool isSpecficBlendMode = false;
  BlendModeTypes blendMode = BlendModeTypes::Default;
  bool isAutoBlendModeByCreatureColorValue = true;
  bool changePropertyByName = false;
  std::string propertyName;
  engine::AnimationCurve propertyValueByTime{{0, 0}, {1, 1}};
  float defaultBlendModeValue = 0;

  Creature* GetCreature() const { return creature_.get(); }
  // A different creature takes its colour into the overlay (see the class comment); none only
  // forgets the creature.
  void SetCreature(Creature* creature);
  // A copy of the target material, made on first use.
  engine::Material* MaterialAddingInstance();
  engine::Material* MaterialLastAdded() const { return materialLastAdded_.get(); }
  void SetMaterialLastAdded(engine::Material* material) {
    if (materialLastAdded_ != material) materialLastAdded_ = material;
  }
  // The first skinned mesh renderer below the creature.
  engine::Renderer* CreatureRenderer() const;

  void SetBlendMode(BlendModeTypes mode);
  // One overlay at most: the one added before is taken off first.
  void AddMaterialToCreature();
  void RemoveMaterialFromCreature();
  void UpdateMaterialColor();
  void UpdateMaterialProperty();

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<Creature> creature_;
  engine::Ref<engine::Material> materialAddingInstance_;
  engine::Ref<engine::Material> materialLastAdded_;
};

class MeshRenderersMaterialAddController : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> targetRoot;
  bool onlyGetMeshFromBody = true;
  std::vector<engine::Ref<engine::MeshRenderer>> targetRenderersList;
  engine::Ref<engine::Material> Material;
  engine::Ref<engine::Material> materialInstance;
  std::vector<engine::Ref<engine::Material>> materialsAdded;
  bool changeColorByPropertyName = false;
  std::string materialPropertyName = "_Color";

  void UpdateTargetRenderers();
  // One shared instance on every renderer; an instance added before is taken off first.
  void AddMaterialToTargets();
  void RemoveMaterialFromTargets();
  void UpdateMaterialColor();

 protected:
  void Start() override { UpdateTargetRenderers(); }
  void Update() override { UpdateMaterialColor(); }
};

// Writes the reference point's height into a float of the object's own material instance.
class MaterialAdjustor : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> positionReferenceTransform;
  std::string parameterName = "_VerticalFogThreshold";
  bool autoUpdateValueByHeight = true;
  engine::Ref<engine::Material> runTimeMaterial;
  float originCenterY = 0;

  engine::Transform* ReferenceTransform() const {
    return positionReferenceTransform ? positionReferenceTransform.get() : transform();
  }
  void SetReferenceTransform(engine::Transform* reference) { positionReferenceTransform = reference; }
  virtual void SetMaterialInstance() = 0;
  // The height written now.
  void UpdateMaterialSetting();

 protected:
  void Start() override;
  void Update() override;
  // The renderer's own copy of its material becomes the run-time material.
  void TakeOwnMaterial(engine::Renderer* renderer);

 private:
  bool moved_ = false;
  bool hasLastPosition_ = false;
  engine::Vector3 lastPosition_;
};

class MeshRenderMaterialAdjustor : public MaterialAdjustor {
 public:
  void SetMaterialInstance() override;
};

class ParticleRenderMaterialAdjustor : public MaterialAdjustor {
 public:
  void SetMaterialInstance() override;
};

}  // namespace wx
