#pragma once
// What draws an object: an ordered list of materials. The shared materials are the assets as
// assigned, possibly shared with other renderers; reading `materials` replaces them, once, by
// copies of this renderer's own, so that changing those changes this renderer alone.
#include <vector>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/object.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  // A copy draws with the same materials and makes its own copies on its first reading.
  Renderer(const Renderer& other);
  // Its own material copies go with it: nothing else holds them.
  ~Renderer() override;

  // The live materials in list order (destroyed ones are left out).
  std::vector<Material*> sharedMaterials() const;
  // Replaces the whole list.
  void SetSharedMaterials(const std::vector<Material*>& materials);
  // The first material; none for an empty list.
  Material* sharedMaterial() const;
  // Replaces the whole list by this one material (an empty list for none).
  void SetSharedMaterial(Material* material);

  // Whether some camera shows the renderer now. Nothing draws here, so a front end (or a test)
  // says so; a new renderer is not seen until then.
  bool isVisible() const { return isVisible_; }
  // Whether it draws at all (on by default); a renderer switched off is never seen.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  void SetIsVisible(bool visible) { isVisible_ = visible; }

  // The box of what it draws in its object's space: a plain renderer draws a square of one unit,
  // counted as a cube of one unit; a mesh renderer its mesh's box.
  virtual Bounds localBounds() const { return Bounds(Vector3::zero, Vector3::one); }
  // That box through the object's transform, as a box along the world's axes.
  Bounds bounds() const;

  // This renderer's own materials, copied from the shared ones on first reading (named
  // "<name> (Instance)"); they then are the shared materials too.
  std::vector<Material*> materials();
  // The first of them; none for an empty list.
  Material* material();

 private:
  struct Slot {
    Ref<Material> material;
    bool own = false;
  };
  Material* OwnAt(Slot& slot);

  std::vector<Slot> slots_;
  bool isVisible_ = false;
  bool enabled_ = true;
};

}  // namespace engine
