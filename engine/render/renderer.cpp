#include "engine/render/renderer.h"

#include "engine/world.h"

namespace engine {

// The list is copied in one piece: Instantiate tracks each copied reference where it is made.
Renderer::Renderer(const Renderer& other) : Component(other), slots_(other.slots_), enabled_(other.enabled_) {
  for (Slot& slot : slots_) slot.own = false;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (const Slot& slot : slots_)
    if (slot.material) out.push_back(slot.material.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  slots_.clear();
  for (Material* material : materials) slots_.push_back({material, false});
}

Material* Renderer::sharedMaterial() const {
  for (const Slot& slot : slots_)
    if (slot.material) return slot.material.get();
  return nullptr;
}

void Renderer::SetSharedMaterial(Material* material) {
  slots_.clear();
  if (material) slots_.push_back({material, false});
}

Material* Renderer::OwnAt(Slot& slot) {
  if (!slot.material) return nullptr;
  if (!slot.own) {
    Material* copy = world().resources().Create<Material>(*slot.material);
    copy->SetName(slot.material->name() + " (Instance)");
    slot.material = copy;
    slot.own = true;
  }
  return slot.material.get();
}

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  for (Slot& slot : slots_)
    if (Material* own = OwnAt(slot)) out.push_back(own);
  return out;
}

Material* Renderer::material() {
  for (Slot& slot : slots_)
    if (Material* own = OwnAt(slot)) return own;
  return nullptr;
}

}  // namespace engine
