#pragma once
// A tube drawn along points: round rings of a radius that a curve scales along the length, and
// a progress that says how far from the first point the tube is drawn.
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class TubeRenderer : public Renderer {
 public:
  // World positions along the tube's middle, first to last.
  std::vector<Vector3> points;
  float ringRadius = 0.1f;
  // Scales the ring radius by place along the tube, 0 at the first point to 1 at the last.
  AnimationCurve ringScale = AnimationCurve::Linear(0, 1, 1, 1);
  // How much of the length is drawn, 0 to 1.
  float progress = 1;

  // The ring radius at `place` along the tube (0 to 1).
  float RadiusAt(float place) const { return ringRadius * ringScale.Evaluate(place); }
};

}  // namespace engine
