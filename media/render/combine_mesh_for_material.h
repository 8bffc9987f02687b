#pragma once
// Merging, when the scene starts, the meshes of many small objects under a root that share one
// material into a single mesh on the combiner's own object, whose renderer draws it with that
// material; the merged objects lose their mesh filter and renderer (they keep everything else).
// A combiner whose mesh was made ahead of time keeps it. Either way the combiner then removes
// itself. A manager gathers the combiners below it and says whether any shows a mesh made ahead.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/transform.h"

namespace wx {

class CombineMeshForMaterial : public engine::Behaviour {
 public:
  struct CombineData {
    std::vector<engine::CombineInstance> combine;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  };

  // None: the own object's transform (stored there on first use).
  engine::Ref<engine::Transform> root;
  // None: the own mesh renderer's shared material.
  engine::Ref<engine::Material> targetMaterial;
  // Kept for the scene data: how a mesh made ahead is centred.
  bool centerByCombine = true;
  bool realtimeCombine = false;

  // A filter for kinds made from the combiner; every renderer here.
  virtual bool ShouldCombineMeshRenderer(engine::MeshRenderer* /*meshRenderer*/) { return true; }

  bool IsBaked() const;
  bool IsBakedAndVisible() const;
  engine::Material* TargetMaterial() const;
  engine::Transform* Root();
  std::vector<engine::MeshRenderer*> GetMeshRenderersToCombine();
  CombineData GetCombineData();

 protected:
  void Start() override;
};

class CombineMeshForMaterialManager : public engine::Behaviour {
 public:
  // Raised by the editing tool's bake and release; not at run time.
  engine::Event<> onBake;
  engine::Event<> onRelease;

  // On the manager's object and its active descendants.
  std::vector<CombineMeshForMaterial*> Combiners() const;
  bool HasBakedAndVisibleCombiner() const;
};

}  // namespace wx
