/*
 * Gives renderers shared run-time copies of their materials and changes their material lists, draw
 * queue and visibility. RuntimeSharedMaterial works once, in Awake: it settles on a storage,
 * trades one slot's material for that storage's copy, writes the list back and removes itself. The
 * storage creates the copies and destroys them, so a renderer showing one depends on both the
 * storage and the source material staying alive. The remaining components act directly on the
 * renderer they find or are given.
 */
#include "media/render/runtime_shared_materials.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace wx {

using engine::Material;
using engine::Ref;
using engine::Renderer;

namespace {
engine::PerWorld<Ref<RuntimeSharedMaterialsStorage>> gGlobalStorage;
}  // namespace

// --- RuntimeSharedMaterialsStorage ---------------------------------------------------------------

RuntimeSharedMaterialsStorage* RuntimeSharedMaterialsStorage::GlobalInstance() {
  Ref<RuntimeSharedMaterialsStorage>& global = *gGlobalStorage;
  // The reference tests false before first use and again after the storage was destroyed, so both
  // cases build a new one.
  if (!global) {
    engine::World& world = engine::World::Current();
    engine::GameObject* object = world.CreateGameObject(kGlobalObjectName);
    global = object->AddComponent<RuntimeSharedMaterialsStorage>();
    // If the object went away with its scene, OnDestroy would destroy copies that renderers
    // outliving the scene still show.
    world.DontDestroyOnLoad(object);
  }
  return global.get();
}

// A source reference tests false once its material is destroyed. The copy goes with it, even if a
// renderer still shows it.
void RuntimeSharedMaterialsStorage::DropGone() {
  std::erase_if(runtimeMaterialByOriginMaterials_, [](const auto& entry) {
    if (entry.first) return false;
    engine::Destroy(entry.second.get());
    return true;
  });
}

// Asking for M creates a copy C, asking for M again returns C, and asking for C also returns C.
// The first search gives that last answer; without it, a slot handled twice would end up with a
// copy of a copy, named "RUNTIME RUNTIME M". Copies made by another storage are not recognised and
// count as sources.
Material* RuntimeSharedMaterialsStorage::GetRuntimeMaterial(Material* material) {
  if (!engine::IsAlive(material)) return nullptr;
  DropGone();
  for (const auto& [source, copy] : runtimeMaterialByOriginMaterials_)
    if (copy.get() == material) return material;
  for (const auto& [source, copy] : runtimeMaterialByOriginMaterials_)
    if (source.get() == material && copy) return copy.get();
  // Reached with an entry for this source only if its copy was destroyed elsewhere. Removing it
  // keeps one entry per source.
  std::erase_if(runtimeMaterialByOriginMaterials_,
                [material](const auto& entry) { return entry.first.get() == material; });
  Material* copy = world().resources().Create<Material>(*material);
  copy->SetName("RUNTIME " + material->name());
  runtimeMaterialByOriginMaterials_.emplace_back(material, copy);
  return copy;
}

// The second pointer of a pair can be null when a copy was destroyed elsewhere. Entries with a
// lost source are left out here but still count in CopyCount() until DropGone runs.
std::vector<std::pair<Material*, Material*>> RuntimeSharedMaterialsStorage::Entries() const {
  std::vector<std::pair<Material*, Material*>> out;
  for (const auto& [source, copy] : runtimeMaterialByOriginMaterials_)
    if (source) out.emplace_back(source.get(), copy.get());
  return out;
}

void RuntimeSharedMaterialsStorage::OnDestroy() {
  for (const auto& entry : runtimeMaterialByOriginMaterials_) engine::Destroy(entry.second.get());
  runtimeMaterialByOriginMaterials_.clear();
}

// --- RuntimeSharedMaterial ---------------------------------------------------------------------

void RuntimeSharedMaterial::Awake() {
  Renderer* renderer = GetComponent<Renderer>();
  std::vector<Material*> materials = renderer ? renderer->sharedMaterials() : std::vector<Material*>{};
  // A missing renderer gives an empty list, so this one test also covers it and the renderer can
  // be used without a further check inside.
  if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < materials.size()) {
    if (findStorageInParent) {
      // The search result replaces a storage set beforehand, even when nothing is found; the
      // global storage then steps in below.
      storage = GetComponentInParent<RuntimeSharedMaterialsStorage>(true);
      if (logInfo && storage)
        engine::Log::InfoFormat(this, "{0} found storage in parent: {1}", gameObject()->name(),
                                storage->gameObject()->name());
    }
    if (!storage) storage = RuntimeSharedMaterialsStorage::GlobalInstance();
    auto& slot = materials[static_cast<std::size_t>(materialIndex)];
    // An empty slot stays empty, since the storage answers null for null.
    slot = storage->GetRuntimeMaterial(slot);
    renderer->SetSharedMaterials(materials);
  }
  // The component has no work after this and goes in every case, including an index outside the
  // list.
  engine::Destroy(this);
}

void RuntimeSharedMaterial::Reset() {
  if (!storage) storage = GetComponentInParent<RuntimeSharedMaterialsStorage>(true);
}

// --- OverrideRenderQueue -----------------------------------------------------------------------

void OverrideRenderQueue::SetRenderQueue() {
  Renderer* renderer = GetComponent<Renderer>();
  if (!renderer) return;
  // With useSharedMaterial the queue is written into the shared material itself, so it changes for
  // each renderer that uses that material.
  if (Material* material = useSharedMaterial ? renderer->sharedMaterial() : renderer->material())
    material->renderQueue = renderQueue;
}

void OverrideRenderQueue::LogRenderQueue() {
  Renderer* renderer = GetComponent<Renderer>();
  Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  if (material) engine::Log::InfoFormat(this, "{0}.renderQueue = {1}", material->name(), material->renderQueue);
}

// --- RendererFunctions -------------------------------------------------------------------------

bool RendererFunctions::Without(Material* material, std::vector<Material*>& list) const {
  Renderer* renderer = GetComponent<Renderer>();
  if (!renderer) return false;
  list = renderer->sharedMaterials();
  // With a null material this takes the empty slots out of the list.
  std::erase(list, material);
  return true;
}

// Since the material is taken out first, adding one that is already there moves it to the end: [A,
// B, A] with A added becomes [B, A].
void RendererFunctions::AddMaterial(Material* material) {
  std::vector<Material*> list;
  if (!Without(material, list)) return;
  if (material) list.push_back(material);
  GetComponent<Renderer>()->SetSharedMaterials(list);
}

void RendererFunctions::InsertMaterial(int index, Material* material) {
  std::vector<Material*> list;
  if (!Without(material, list)) return;
  // The index counts in the list after the removal. Inserting A at 2 into [A, B, C] first leaves
  // [B, C] and then gives [B, C, A]; index 3 is refused and the renderer keeps its old list.
  if (index < 0 || static_cast<std::size_t>(index) > list.size()) return;
  if (material) list.insert(list.begin() + index, material);
  GetComponent<Renderer>()->SetSharedMaterials(list);
}

void RendererFunctions::RemoveMaterial(Material* material) {
  std::vector<Material*> list;
  if (Without(material, list)) GetComponent<Renderer>()->SetSharedMaterials(list);
}

// --- RenderersFlasher --------------------------------------------------------------------------

void RenderersFlasher::Awake() {
  // A list filled in beforehand wins over the root. Particle renderers are left out of the
  // collected ones, so effects under the root do not blink.
  if (!renderersRoot || !renderers.empty()) return;
  for (Renderer* renderer : renderersRoot->gameObject()->GetComponentsInChildren<Renderer>())
    if (!dynamic_cast<engine::ParticleSystemRenderer*>(renderer)) renderers.emplace_back(renderer);
}

void RenderersFlasher::SetFlashRenderersEnabled(bool enabled) {
  for (const Ref<Renderer>& renderer : renderers)
    if (renderer) renderer->SetEnabled(enabled);
}

namespace {
// Runs until it is stopped by name, starting with the hidden phase. Both times are read afresh
// before each wait, so a changed time takes effect from the next phase on.
engine::Routine FlashLoop(RenderersFlasher* flasher) {
  while (true) {
    flasher->SetFlashRenderersEnabled(false);
    co_await engine::WaitForSeconds(flasher->invisibleTime);
    flasher->SetFlashRenderersEnabled(true);
    co_await engine::WaitForSeconds(flasher->visibleTime);
  }
}
}  // namespace

void RenderersFlasher::Flash() {
  // Ends a loop that is already running; otherwise two loops would switch the same renderers out
  // of step.
  StopRoutine(kFlashLoop);
  StartRoutine(kFlashLoop, FlashLoop(this));
}

void RenderersFlasher::Stop() {
  StopRoutine(kFlashLoop);
  // The loop may have been stopped in its hidden phase, so the renderers are shown again. This
  // also enables those that were disabled before the flashing began.
  SetFlashRenderersEnabled(true);
}

}  // namespace wx
