/*
 * Keeps a renderer's materials in slots, each flagged when its material is a copy made here, and
 * works out the world box. Assigning fills slots with unowned materials; reading through
 * material() or materials() has OwnAt swap in copies, which the shared getters then return too.
 * The flag also tells the destructor what to destroy.
 */
#include "engine/render/renderer.h"

#include "engine/transform.h"
#include "engine/world.h"

namespace engine {

// The list is copied in one piece: Instantiate tracks each copied reference where it is made. The
// copy shares this renderer's own copies as its shared materials; they stay this renderer's.
Renderer::Renderer(const Renderer& other) : Component(other), slots_(other.slots_), enabled_(other.enabled_) {
  // A flag left set would make this destructor destroy materials the other renderer still uses.
  for (Slot& slot : slots_) slot.own = false;
}

Renderer::~Renderer() {
  for (Slot& slot : slots_)
    if (slot.own) Destroy(slot.material.get());
}

Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4x4 toWorld = transform()->localToWorldMatrix();
  Bounds out;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    // Corner 5 (binary 101) takes max x, min y, max z. All eight are needed, since a rotation can
    // make any of them outermost.
    const Vector3 at{corner & 1 ? local.max().x : local.min().x, corner & 2 ? local.max().y : local.min().y,
                     corner & 4 ? local.max().z : local.min().z};
    const Vector3 point = toWorld.MultiplyPoint3x4(at);
    if (first)
      out = Bounds(point, Vector3::zero);
    else
      out.Encapsulate(point);
    first = false;
  }
  return out;
}

std::vector<Material*> Renderer::sharedMaterials() const {
  std::vector<Material*> out;
  for (const Slot& slot : slots_)
    if (slot.material) out.push_back(slot.material.get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
  slots_.clear();
  // A null entry still takes a slot, which the readers skip.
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
    // Switched last, because the copy and its name are read from the shared material.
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
  // Stops at the first live slot; later ones stay shared until materials() reads them.
  for (Slot& slot : slots_)
    if (Material* own = OwnAt(slot)) return own;
  return nullptr;
}

}  // namespace engine
