/*
 * Divides the mesh renderers under a root into parts, sorts the parts, and applies material
 * changes to a whole part at once. Parts are built on first need: accessors go through
 * InitializedParts, which calls Refresh once, and Refresh picks a grouping that ends in SortParts.
 * Only that first build can replace materials with private copies; later rebuilds raise
 * PartsChanged instead. Within a part, the renderer list and the default material list share their
 * indexes, and the main renderer's materials stand for the whole part when read.
 */
#include "media/render/object_render_parts_info.h"

#include <algorithm>
#include <cmath>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/lod_group.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "framework/math/bounds_utility.h"

namespace wx {

using engine::Material;
using engine::Ref;
using engine::Renderer;
using RenderPart = ObjectRenderPartsInfo::RenderPart;

namespace {

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  // The separator depends on what has been gathered so far, so "a" and "b" give "a, b" with none
  // in front.
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

// A mirrored object has the volume it would have unmirrored.
float ScaleSize(engine::Vector3 scale) { return std::abs(scale.x * scale.y * scale.z); }

}  // namespace

// --- RenderPart -------------------------------------------------------------------------------

void RenderPart::AddRenderer(Renderer* renderer) {
  // A skipped renderer adds to neither list, which keeps the two parallel.
  if (!engine::IsAlive(renderer)) return;
  renderers.emplace_back(renderer);
  defaultMaterials.emplace_back(renderer->sharedMaterial());
}

bool RenderPart::Holds(const Renderer* renderer) const {
  return renderer && std::any_of(renderers.begin(), renderers.end(),
                                 [renderer](const Ref<Renderer>& held) { return held.get() == renderer; });
}

Material* RenderPart::SharedMaterial() const {
  Renderer* main = MainRenderer();
  return main ? main->sharedMaterial() : nullptr;
}

void RenderPart::SetSharedMaterial(Material* material) {
  // None clears each renderer's whole list through the plural setter, rather than leaving one
  // empty slot.
  if (!material) return SetSharedMaterials({});
  for (const Ref<Renderer>& renderer : renderers)
    if (renderer) renderer->SetSharedMaterial(material);
}

std::vector<Material*> RenderPart::SharedMaterials() const {
  Renderer* main = MainRenderer();
  return main ? main->sharedMaterials() : std::vector<Material*>{};
}

// True as soon as the main renderer is present, even if its list is empty, so AddMaterial can
// start from an empty list.
bool RenderPart::HasSharedMaterials() const { return MainRenderer() != nullptr; }

void RenderPart::SetSharedMaterials(const std::vector<Material*>& materials) {
  for (const Ref<Renderer>& renderer : renderers)
    if (renderer) renderer->SetSharedMaterials(materials);
}

// A local box of volume 2 under a world scale of (-1, 2, 3) counts as 2 * 6 = 12. SortParts uses
// the sum as its size key.
float RenderPart::SumLocalBoundsVolume() const {
  float sum = 0;
  for (const Ref<Renderer>& renderer : renderers)
    if (renderer)
      sum += BoundsUtility::GetVolume(renderer->localBounds()) * ScaleSize(renderer->transform()->lossyScale());
  return sum;
}

engine::Bounds RenderPart::Bounds() const {
  engine::Bounds out;
  bool first = true;
  for (const Ref<Renderer>& renderer : renderers) {
    if (!renderer) continue;
    // The first present box is taken as it is; growing the default box instead would always pull
    // the origin into the result.
    if (first)
      out = renderer->bounds();
    else
      out.Encapsulate(renderer->bounds());
    first = false;
  }
  return out;
}

void RenderPart::UpdateDefaultMaterials() {
  defaultMaterials.clear();
  // A missing renderer still gets an empty entry, so later indexes keep matching.
  for (const Ref<Renderer>& renderer : renderers)
    defaultMaterials.emplace_back(renderer ? renderer->sharedMaterial() : nullptr);
}

void RenderPart::RevertToDefaultMaterials() {
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* renderer = renderers[i].get();
    if (!renderer) continue;
    // The renderer list is public and can grow without AddRenderer, so an index may have no
    // default; that renderer keeps its materials and a warning is logged.
    if (i < defaultMaterials.size()) {
      renderer->SetSharedMaterial(defaultMaterials[i].get());
    } else {
      engine::Log::WarningFormat("Renderer at {0} cannot find default materials, defaultMaterials.Count = {1}",
                                 static_cast<int>(i), static_cast<int>(defaultMaterials.size()));
    }
  }
}

// The new list is built from the main renderer's materials and written to every renderer of the
// part, so a renderer whose list differed ends up with the main one's.
void RenderPart::AddMaterial(Material* material, bool asLast) {
  if (!engine::IsAlive(material) || !HasSharedMaterials()) return;
  std::vector<Material*> list = SharedMaterials();
  list.insert(asLast ? list.end() : list.begin(), material);
  SetSharedMaterials(list);
}

void RenderPart::RemoveMaterial(Material* material) {
  if (!engine::IsAlive(material) || !HasSharedMaterials()) return;
  std::vector<Material*> list = SharedMaterials();
  // Only the first occurrence goes. When the main renderer does not use the material, nothing is
  // written, even if another renderer of the part does.
  auto at = std::find(list.begin(), list.end(), material);
  if (at == list.end()) return;
  list.erase(at);
  SetSharedMaterials(list);
}

std::string RenderPart::ToString() const {
  std::vector<std::string> names;
  for (const Ref<Renderer>& renderer : renderers) names.push_back(renderer.ToString());
  return Joined(names);
}

void RenderPart::LogInfo() const {
  std::vector<std::string> names;
  for (const Ref<Material>& material : defaultMaterials) names.push_back(material.ToString());
  engine::Log::InfoFormat("{0} renderers, {1} Default Materials: {2}", static_cast<int>(renderers.size()),
                          static_cast<int>(defaultMaterials.size()), Joined(names));
}

// The order of the renderers matters and default materials are ignored, so parts with the same
// renderers in another order are different.
bool operator==(const RenderPart& a, const RenderPart& b) { return a.renderers == b.renderers; }

// --- ObjectRenderPartsInfo ---------------------------------------------------------------------

std::vector<RenderPart>& ObjectRenderPartsInfo::InitializedParts() {
  InitializeIfNotYet();
  return parts_;
}

void ObjectRenderPartsInfo::InitializeIfNotYet() {
  if (!initialized_) Refresh();
}

engine::Transform* ObjectRenderPartsInfo::RootTransform() const {
  return rootTransform ? rootTransform.get() : transform();
}

void ObjectRenderPartsInfo::SetRootTransform(engine::Transform* root) {
  if (rootTransform.get() == root) return;
  rootTransform = root;
  // This builds the parts even if they were not built before, unlike a change of method, which
  // waits for the first build.
  Refresh();
}

void ObjectRenderPartsInfo::SetSeperateMethod(SeperatePartMethod method) {
  if (method == seperatePartMethod) return;
  seperatePartMethod = method;
  if (initialized_) Refresh();
}

// Parts are made anew from the scene, so their defaults become the materials in use now, parts
// added or removed by hand are forgotten, and pointers from GetPartAt stop being valid.
void ObjectRenderPartsInfo::Refresh() {
  const bool builtBefore = initialized_;
  // Set before the copying step, so a cancelled copy is not tried again by a later refresh.
  initialized_ = true;
  if (seperatePartMethod == SeperatePartMethod::LodGroup)
    GroupByLodGroups();
  else
    GroupBySharedMaterial();
  if (builtBefore) {
    PartsChanged.Invoke(this);
    return;
  }
  if (copySharedMaterialOnInit) CopyMaterialsOnFirstBuild();
}

void ObjectRenderPartsInfo::CopyMaterialsOnFirstBuild() {
  const bool playing = engine::Editing::IsPlaying(world());
  const bool sceneValid = gameObject()->scene().IsValid();
  if (!playing || !sceneValid) {
    engine::Log::WarningFormat(
        this, "Copy shared material on init is cancelled: invalid game state (playing: {0}, scene valid: {1})",
        playing ? "True" : "False", sceneValid ? "True" : "False");
    return;
  }
  for (RenderPart& part : parts_) {
    Material* source = part.SharedMaterial();
    if (!source) continue;
    Material* copy = world().resources().Create<Material>(*source);
    copy->SetName(source->name() + "_copy");
    copies_.emplace_back(copy);
    part.SetSharedMaterial(copy);
    // Without this the defaults would still name the shared source, and a revert would put it back
    // in place of the copy.
    part.UpdateDefaultMaterials();
  }
}

void ObjectRenderPartsInfo::OnDestroy() {
  for (const Ref<Material>& copy : copies_) engine::Destroy(copy.get());
  copies_.clear();
}

void ObjectRenderPartsInfo::GroupBySharedMaterial() {
  parts_.clear();
  // Entry i is the material of parts_[i], so both grow together. Renderers without a material
  // share one part, because none is compared like any other value.
  std::vector<Material*> seen;
  for (engine::MeshRenderer* renderer :
       RootTransform()->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    Material* material = renderer->sharedMaterial();
    auto at = std::find(seen.begin(), seen.end(), material);
    if (at == seen.end()) {
      seen.push_back(material);
      parts_.emplace_back();
      // Adding to the vector may invalidate the iterator, so it is set again to the new last
      // entry.
      at = seen.end() - 1;
    }
    parts_[static_cast<std::size_t>(at - seen.begin())].AddRenderer(renderer);
  }
  SortParts();
}

void ObjectRenderPartsInfo::GroupByLodGroups() {
  parts_.clear();
  engine::GameObject* root = RootTransform()->gameObject();
  std::vector<engine::MeshRenderer*> left = root->GetComponentsInChildren<engine::MeshRenderer>(true);
  for (engine::LODGroup* group : root->GetComponentsInChildren<engine::LODGroup>(true)) {
    // Position in a level picks the part: levels {a, b} and {c} give the parts {a, c} and {b}.
    // Levels may differ in length, so the list grows to the longest.
    std::vector<RenderPart> local;
    for (const engine::LOD& level : group->GetLODs()) {
      while (local.size() < level.renderers.size()) local.emplace_back();
      for (std::size_t i = 0; i < level.renderers.size(); ++i) local[i].AddRenderer(level.renderers[i].get());
    }
    parts_.insert(parts_.end(), local.begin(), local.end());
  }
  for (const RenderPart& part : parts_)
    for (const Ref<Renderer>& held : part.renderers) {
      // A held renderer may be absent here, being listed in two levels or not among the root's
      // mesh renderers, hence the check before erasing. What remains becomes one part per
      // renderer.
      auto at = std::find(left.begin(), left.end(), held.get());
      if (at != left.end()) left.erase(at);
    }
  for (engine::MeshRenderer* renderer : left) parts_.emplace_back(renderer);
  SortParts();
}

// The earliest listed renderer decides when a part holds several of them.
int ObjectRenderPartsInfo::ManualIndex(const RenderPart& part) const {
  for (std::size_t i = 0; i < manualSortRenderers.size(); ++i)
    if (manualSortRenderers[i] && part.Holds(manualSortRenderers[i].get())) return static_cast<int>(i);
  return kUnlistedIndex;
}

// Stable: parts equal on both keys keep the order they were found in.
void ObjectRenderPartsInfo::SortParts() {
  struct Keyed {
    int manual;
    float volume;
    RenderPart part;
  };
  std::vector<Keyed> keyed;
  // Both keys are computed before the part is moved, since a braced list is evaluated from left to
  // right. Keeping them also saves working out the volumes at each comparison.
  for (RenderPart& part : parts_) keyed.push_back({ManualIndex(part), part.SumLocalBoundsVolume(), std::move(part)});
  const bool manual = !manualSortRenderers.empty();
  std::stable_sort(keyed.begin(), keyed.end(), [manual](const Keyed& a, const Keyed& b) {
    // With volumes 5, 8 and 3 and a manual list naming a renderer of the last, the order is 3, 8,
    // 5: listed parts first, the rest by size.
    if (manual && a.manual != b.manual) return a.manual < b.manual;
    return a.volume > b.volume;
  });
  parts_.clear();
  for (Keyed& entry : keyed) parts_.push_back(std::move(entry.part));
}

void ObjectRenderPartsInfo::RevertToDefaultMaterials() {
  for (RenderPart& part : InitializedParts()) part.RevertToDefaultMaterials();
}

void ObjectRenderPartsInfo::UpdateDefaultMaterials() {
  for (RenderPart& part : InitializedParts()) part.UpdateDefaultMaterials();
}

void ObjectRenderPartsInfo::SetMaterialForPart(Material* material, int partIndex) {
  if (RenderPart* part = GetPartAt(partIndex)) part->SetSharedMaterial(material);
}

int ObjectRenderPartsInfo::GetPartIndexForRenderer(const Renderer* renderer) const {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].Holds(renderer)) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the part list itself, so it holds only until parts are added, removed or
// rebuilt. A negative index returns before any build.
RenderPart* ObjectRenderPartsInfo::GetPartAt(int index) {
  if (index < 0) return nullptr;
  std::vector<RenderPart>& parts = InitializedParts();
  return static_cast<std::size_t>(index) < parts.size() ? &parts[static_cast<std::size_t>(index)] : nullptr;
}

void ObjectRenderPartsInfo::AddPart(const RenderPart& part) {
  std::vector<RenderPart>& parts = InitializedParts();
  if (std::find(parts.begin(), parts.end(), part) != parts.end()) return;
  // The part goes to the end whatever its size, so the indexes of the others stay as they were; no
  // sorting happens here.
  parts.push_back(part);
  PartsChanged.Invoke(this);
}

void ObjectRenderPartsInfo::RemovePart(const RenderPart& part) {
  std::vector<RenderPart>& parts = InitializedParts();
  auto at = std::find(parts.begin(), parts.end(), part);
  if (at == parts.end()) return;
  // Parts after the erased one move down by one index. Its renderers keep their current materials.
  parts.erase(at);
  PartsChanged.Invoke(this);
}

void ObjectRenderPartsInfo::LogInfo() {
  const std::vector<RenderPart>& parts = InitializedParts();
  engine::Log::InfoFormat("{0} parts.", static_cast<int>(parts.size()));
  for (const RenderPart& part : parts) part.LogInfo();
}

}  // namespace wx
