#pragma once
// Levels of detail of one object: each level names the renderers drawn at it, the most detailed
// level first, with the share of the screen's height below which the next level takes over.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/renderer.h"

namespace engine {

struct LOD {
  float screenRelativeTransitionHeight = 0;
  std::vector<Ref<Renderer>> renderers;

  LOD() = default;
  LOD(float height, std::vector<Ref<Renderer>> renderers_)
      : screenRelativeTransitionHeight(height), renderers(std::move(renderers_)) {}
};

class LODGroup : public Component {
 public:
  const std::vector<LOD>& GetLODs() const { return lods_; }
  void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
  int lodCount() const { return static_cast<int>(lods_.size()); }

 private:
  std::vector<LOD> lods_;
};

}  // namespace engine
