#pragma once
// The random source of the visuals, one per world and apart from the world's own (which the
// match's rules draw from), so that a match plays the same with the visuals shown or not.
#include "engine/random.h"

namespace wx {

engine::Random& VisualRandom();

// Lends the visuals' sequence to the world's random source for as long as it lives: what draws
// from the world's source meanwhile (the motion kit's spawner listeners and placers do) draws
// from the visuals' sequence, and the rules' sequence goes on afterwards where it stood.
class VisualRandomScope {
 public:
  VisualRandomScope();
  ~VisualRandomScope();
  VisualRandomScope(const VisualRandomScope&) = delete;
  VisualRandomScope& operator=(const VisualRandomScope&) = delete;

 private:
  engine::Random::State rules_;
};

}  // namespace wx
