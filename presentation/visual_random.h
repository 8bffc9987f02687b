#pragma once
// The random source of the visuals, one per world and apart from the world's own (which the
// match's rules draw from), so that a match plays the same with the visuals shown or not.
#include "engine/random.h"

namespace wx {

engine::Random& VisualRandom();

}  // namespace wx
