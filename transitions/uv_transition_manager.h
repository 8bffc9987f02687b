#pragma once
// A value transition that slides the main texture of the renderer on its own object: the offset
// goes from the Out offset to the In offset with the progress. It changes the renderer's own copy
// of its material, never the shared asset.
#include "engine/math/vector.h"
#include "transitions/value_transition_manager.h"

namespace wx {

class UvTransitionManager : public ValueTransitionManager {
 public:
  engine::Vector2 inOffset{0, 0};
  engine::Vector2 outOffset{1, 0};

 protected:
  // Nothing without a renderer or a material.
  void OnProgressValueUpdated(float progress) override;
};

}  // namespace wx
