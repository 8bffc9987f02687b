#pragma once
// A line drawn through a list of positions, in world space or in its object's space, as wide as
// its width at each end says (blended along the line).
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  const std::vector<Vector3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the first `count` positions, new ones at the origin (none below 0).
  void SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0); }
  // An index outside the list changes nothing.
  void SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = position;
  }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  float startWidth_ = 1;
  float endWidth_ = 1;
};

}  // namespace engine
