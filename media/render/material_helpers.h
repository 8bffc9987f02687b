#pragma once
// Components that change material properties from the game's own values:
// - MaterialAgent: an agent over one material, whose float property or texture scale number
//   behaviours and events set;
// - MaterialPropertyAnimator: one float property of a renderer's material by a curve over time;
// - LerpMaterialsPropertyByResolution: one float property of listed materials moved between its
//   stored value and a curve-mapped one as the screen gets smaller, put back when it goes;
// - SeeBehindMaterialReplacer: a see-behind material added to listed renderers while hidden;
// - BonusMaterialFxController: a short-lived effect material given to the mesh renderers of an
//   object, coloured along a gradient and optionally scrolled, then taken away and released.
// Shader property names are data; an empty texture property name means the main texture.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/values/random_range.h"

namespace wx {

class MaterialAgent : public AgentBehaviour<engine::Material> {
 public:
  std::string propertyName;

  void SetActorByRendererSharedMaterial(engine::Renderer* renderer);
  void SetActorByRendererInstanceMaterial(engine::Renderer* renderer);
  // Warns "{0} doesn't have property: {1}" for a material without the property.
  void SetFloat(float value);
  void SetFloat(const engine::Ref<NumberBehaviour>& number) { SetFloat(NumberBehaviour::Get(number, 0)); }
  void SetTextureScale(float x, float y);
  void SetTextureScaleX(float value);
  void SetTextureScaleY(float value);
  void SetTextureUniformScale(float value) { SetTextureScale(value, value); }
  void SetTextureUniformScale(const engine::Ref<NumberBehaviour>& number) {
    SetTextureUniformScale(NumberBehaviour::Get(number, 1));
  }
};

class MaterialPropertyAnimator : public engine::Behaviour {
 public:
  int materialIndex = 0;
  bool tweenSharedMaterial = false;
  std::string propertyName = "_Shininess";
  engine::AnimationCurve valueByTime{{0, 0}, {3, 1}};
  bool ignoreTimeScale = false;

  // The slot of the renderer's shared or own materials; none outside the list.
  engine::Material* TargetMaterial();

 protected:
  void Update() override;
};

class LerpMaterialsPropertyByResolution : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Material>> materials;
  std::string propertyName;
  float lerpStartResolution = 1920;
  float lerpEndResolution = 1280;
  engine::AnimationCurve lerpDefaultValueToEndValue{{0, 0}, {1, 1}};
  std::vector<float> defaultValues;
  float lastResolution = -1;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

class SeeBehindMaterialReplacer : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Renderer>> replaceRenderers;
  engine::Ref<engine::Material> seeBehindMaterial;
  std::vector<std::vector<engine::Ref<engine::Material>>> defaultMaterials;

  bool IsHidden() const { return isHidden_; }
  void SetIsHidden(bool hidden);

 protected:
  void Start() override;

 private:
  bool isHidden_ = false;
};

class BonusMaterialFxController : public engine::Behaviour {
 public:
  struct FxInfo {
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // Owned by the controller until the effect ends.
    engine::Ref<engine::Material> fxMaterialInstance;
  };

  engine::Ref<engine::Material> fxMaterial;
  engine::Gradient fxGradient;
  bool fxOffsetScroll = false;
  std::string texturePropertyName = "_BaseMap";
  engine::AnimationCurve xOffsetByTime{{0, 0}, {1, 1}};
  engine::AnimationCurve yOffsetByTime{{0, 0}, {1, 1}};
  RandomRangeFloat fxTime{0.5f, 1};
  // Renderers already using a material whose name contains one of these names are passed over.
  std::vector<engine::Ref<engine::Material>> ignoreMaterialsList;
  std::vector<FxInfo> playingFxs;

  void AddFxTo(engine::GameObject* targetObj);
  void GiveFxToMeshRenderers(const std::vector<engine::MeshRenderer*>& meshRenderers);
  void StopFxs();

 protected:
  void OnDisable() override { StopFxs(); }

 private:
  static void RemoveFx(const FxInfo& fx);
  engine::Routine PlayFx(FxInfo fx);
};

}  // namespace wx
