/*
 * Merges the meshes below a root that are drawn with one material into a single mesh on the
 * combiner's own object. GetMeshRenderersToCombine picks the pieces, GetCombineData turns them
 * into meshes with a matrix and a submesh index, and Start builds the result and removes the
 * source components. The baked checks only look at the combiner's own filter and renderer, and the
 * manager asks them of the combiners below it.
 */
#include "media/render/combine_mesh_for_material.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/math/matrix4x4.h"
#include "engine/world.h"

namespace wx {

bool CombineMeshForMaterial::IsBaked() const {
  const auto* filter = GetComponent<engine::MeshFilter>();
  return filter && filter->mesh;
}

bool CombineMeshForMaterial::IsBakedAndVisible() const {
  const auto* renderer = GetComponent<engine::MeshRenderer>();
  return renderer && renderer->enabled() && IsBaked();
}

engine::Material* CombineMeshForMaterial::TargetMaterial() const {
  if (targetMaterial) return targetMaterial.get();
  const auto* renderer = GetComponent<engine::MeshRenderer>();
  return renderer ? renderer->sharedMaterial() : nullptr;
}

engine::Transform* CombineMeshForMaterial::Root() {
  // An unset root becomes the combiner's own transform and is stored, so later calls search from
  // the same place.
  if (!root) root = transform();
  return root.get();
}

std::vector<engine::MeshRenderer*> CombineMeshForMaterial::GetMeshRenderersToCombine() {
  engine::Material* target = TargetMaterial();
  const auto* own = GetComponent<engine::MeshRenderer>();
  std::vector<engine::MeshRenderer*> chosen;
  for (engine::MeshRenderer* renderer : Root()->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // The combiner's own renderer is left out because it shows the result, which must not be
    // merged into itself. Inactive pieces are skipped too, but a renderer's enabled flag is not
    // looked at here.
    if (renderer == own || !renderer->gameObject()->activeInHierarchy()) continue;
    const std::vector<engine::Material*> materials = renderer->sharedMaterials();
    if (std::find(materials.begin(), materials.end(), target) == materials.end()) continue;
    if (ShouldCombineMeshRenderer(renderer)) chosen.push_back(renderer);
  }
  return chosen;
}

CombineMeshForMaterial::CombineData CombineMeshForMaterial::GetCombineData() {
  CombineData data;
  engine::Material* target = TargetMaterial();
  const engine::Transform* self = transform();
  for (engine::MeshRenderer* renderer : GetMeshRenderersToCombine()) {
    data.meshRenderers.emplace_back(renderer);
    const auto* filter = renderer->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) continue;
    const engine::Transform* at = renderer->transform();
    const std::vector<engine::Material*> materials = renderer->sharedMaterials();
    // The search cannot fail, since only renderers holding the target were chosen. The first
    // matching slot serves as the submesh index: for materials A, target, B it is 1.
    const auto index = static_cast<int>(std::find(materials.begin(), materials.end(), target) - materials.begin());
    // Where the renderer draws, in the combiner's space: its whole chain of parents counts, so
    // that a piece under a scaled parent keeps the size it is drawn at.
    const engine::Matrix4x4 place = self->worldToLocalMatrix() * at->localToWorldMatrix();
    data.combine.push_back({filter->mesh, place, index});
  }
  return data;
}

void CombineMeshForMaterial::Start() {
  if (realtimeCombine) {
    CombineData data = GetCombineData();
    // With nothing to merge, no mesh is made and the sources stay as they are.
    if (!data.combine.empty()) {
      auto* filter = GetComponent<engine::MeshFilter>();
      if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
      auto* mesh = world().resources().Create<engine::Mesh>(gameObject()->name() + " combined");
      mesh->CombineMeshes(data.combine, true, true);
      filter->mesh = mesh;
      if (auto* own = GetComponent<engine::MeshRenderer>()) own->SetEnabled(true);
      for (const engine::Ref<engine::MeshRenderer>& merged : data.meshRenderers) {
        if (!merged) continue;
        // The filter is reached through the renderer, so it goes first. By now the combined mesh
        // is built and the sources are no longer needed.
        engine::Destroy(merged->GetComponent<engine::MeshFilter>());
        engine::Destroy(merged.get());
      }
    }
  }
  // Reached on every path, so the component works at most once and goes even when realtimeCombine
  // is off.
  engine::Destroy(this);
}

std::vector<CombineMeshForMaterial*> CombineMeshForMaterialManager::Combiners() const {
  return gameObject()->GetComponentsInChildren<CombineMeshForMaterial>();
}

bool CombineMeshForMaterialManager::HasBakedAndVisibleCombiner() const {
  const std::vector<CombineMeshForMaterial*> combiners = Combiners();
  return std::any_of(combiners.begin(), combiners.end(),
                     [](const CombineMeshForMaterial* combiner) { return combiner->IsBakedAndVisible(); });
}

}  // namespace wx
