/*
 * Trades generator states between two per-world sources by copying, so the world's generator
 * object stays in place while its sequence changes.
 */
#include "presentation/visual_random.h"

#include "engine/world.h"

namespace wx {

namespace {
const engine::PerWorld<engine::Random> visualRandom;
}  // namespace

engine::Random& VisualRandom() { return visualRandom.Get(); }

VisualRandomScope::VisualRandomScope() : rules_(engine::World::Current().random().state()) {
  engine::World::Current().random().SetState(VisualRandom().state());
}

// The advanced state is saved before the rules' state overwrites it, or the visuals would repeat
// their draws.
VisualRandomScope::~VisualRandomScope() {
  engine::Random& world = engine::World::Current().random();
  VisualRandom().SetState(world.state());
  world.SetState(rules_);
}

}  // namespace wx
