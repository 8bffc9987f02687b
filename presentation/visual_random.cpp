#include "presentation/visual_random.h"

#include "engine/world.h"

namespace wx {

namespace {
const engine::PerWorld<engine::Random> visualRandom;
}  // namespace

engine::Random& VisualRandom() { return visualRandom.Get(); }

}  // namespace wx
