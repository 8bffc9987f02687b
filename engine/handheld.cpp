/*
 * Counts vibration requests per world, stopping at INT_MAX so that the counter cannot overflow.
 */
#include "engine/handheld.h"

#include <climits>

#include "engine/world.h"

namespace engine {

namespace {
PerWorld<int> gVibrations;
}  // namespace

void Handheld::Vibrate() {
  if (*gVibrations < INT_MAX) ++*gVibrations;
}

int Handheld::VibrationCount() { return *gVibrations; }

}  // namespace engine
