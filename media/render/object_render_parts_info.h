#pragma once
// An object's mesh renderers divided into render parts that a scene treats as units: every
// renderer that uses one material (an object painted in three materials has three parts), or one
// rank of a level-of-detail group (the first renderers of every detail level form one part, the
// second ones another). A part takes a material on all of its renderers, adds or takes away one,
// and goes back to what it had at the start. Parts come in the order of a hand-made list of
// renderers, then by size, largest first. The component can give every part a private copy of its
// material when it starts, so that later changes leave the shared asset alone; it releases those
// copies when it goes.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/event.h"
#include "engine/math/bounds.h"
#include "engine/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"

namespace wx {

class ObjectRenderPartsInfo : public engine::Behaviour {
 public:
  enum class SeperatePartMethod { SharedMaterial = 0, LodGroup = 1 };
  ENGINE_ENUM_NAMES(SeperatePartMethod, "ObjectRenderPartsInfo.SeperatePartMethod", SharedMaterial, LodGroup)

  // A manual index of a part that holds none of the listed renderers.
  static constexpr int kUnlistedIndex = 999;

  class RenderPart {
   public:
    RenderPart() = default;
    explicit RenderPart(engine::Renderer* renderer) { AddRenderer(renderer); }

    // The first one is the main renderer.
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Parallel to `renderers`: each one's shared material when it was added or when the defaults
    // were last updated (empty for a renderer that was missing then).
    std::vector<engine::Ref<engine::Material>> defaultMaterials;

    // A missing renderer is passed over.
    void AddRenderer(engine::Renderer* renderer);
    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return renderers; }
    engine::Renderer* MainRenderer() const { return renderers.empty() ? nullptr : renderers.front().get(); }
    bool Holds(const engine::Renderer* renderer) const;

    // The main renderer's; none without a present main renderer.
    engine::Material* SharedMaterial() const;
    // On every present renderer; none empties their lists.
    void SetSharedMaterial(engine::Material* material);
    std::vector<engine::Material*> SharedMaterials() const;
    bool HasSharedMaterials() const;
    void SetSharedMaterials(const std::vector<engine::Material*>& materials);

    // The sum over the present renderers of their local box's volume times the size of their
    // world scale.
    float SumLocalBoundsVolume() const;
    // The union of the present renderers' world boxes; the empty box at the origin without any.
    engine::Bounds Bounds() const;

    void UpdateDefaultMaterials();
    // Each present renderer's list becomes its one default material (empty for an empty entry).
    void RevertToDefaultMaterials();
    // Last, or first; a missing material is passed over.
    void AddMaterial(engine::Material* material, bool asLast);
    void RemoveMaterial(engine::Material* material);

    std::string ToString() const;
    void LogInfo() const;
  };

  using BasicEventHandler = engine::Event<ObjectRenderPartsInfo*>;
  // Raised with the component when its parts change after the first build.
  BasicEventHandler PartsChanged;

  // None: the component's own object.
  engine::Ref<engine::Transform> rootTransform;
  SeperatePartMethod seperatePartMethod = SeperatePartMethod::SharedMaterial;
  std::vector<engine::Ref<engine::Renderer>> manualSortRenderers;
  bool copySharedMaterialOnInit = false;

  const std::vector<RenderPart>& Parts() { return InitializedParts(); }
  void InitializeIfNotYet();
  bool Initialized() const { return initialized_; }

  engine::Transform* RootTransform() const;
  void SetRootTransform(engine::Transform* root);
  SeperatePartMethod SeperateMethod() const { return seperatePartMethod; }
  void SetSeperateMethod(SeperatePartMethod method);

  void Refresh();
  void RevertToDefaultMaterials();
  void UpdateDefaultMaterials();
  void SetMaterialForPart(engine::Material* material, int partIndex);
  void SetMaterialForPart0(engine::Material* material) { SetMaterialForPart(material, 0); }
  void SetMaterialForPart1(engine::Material* material) { SetMaterialForPart(material, 1); }
  void SetMaterialForPart2(engine::Material* material) { SetMaterialForPart(material, 2); }
  // -1 when no part holds it; does not build the parts.
  int GetPartIndexForRenderer(const engine::Renderer* renderer) const;
  // None outside the parts.
  RenderPart* GetPartAt(int index);
  // Compared by their renderers: a part equal to one held is not added twice.
  void AddPart(const RenderPart& part);
  void RemovePart(const RenderPart& part);
  void LogInfo();

  // The copies made at the first build, which the component releases when it goes.
  const std::vector<engine::Ref<engine::Material>>& MaterialCopies() const { return copies_; }

 protected:
  void Awake() override { InitializeIfNotYet(); }
  void OnDestroy() override;

 private:
  std::vector<RenderPart>& InitializedParts();
  void GroupBySharedMaterial();
  void GroupByLodGroups();
  void SortParts();
  int ManualIndex(const RenderPart& part) const;
  void CopyMaterialsOnFirstBuild();

  bool initialized_ = false;
  std::vector<RenderPart> parts_;
  std::vector<engine::Ref<engine::Material>> copies_;
};

bool operator==(const ObjectRenderPartsInfo::RenderPart& a, const ObjectRenderPartsInfo::RenderPart& b);

}  // namespace wx
