/*
 * Keeps one editing flag per world in a slot keyed by a constant's address; switching editing off
 * leaves the platform's isEditor mark set.
 */
#include "engine/editing.h"

#include "engine/world.h"

namespace engine {

namespace {
struct EditingState {
  bool editing = false;
};
const char gEditingKey = 0;
}  // namespace

bool Editing::EditingScenes(World& world) { return world.Slot<EditingState>(&gEditingKey).editing; }

void Editing::SetEditingScenes(World& world, bool editing) {
  world.Slot<EditingState>(&gEditingKey).editing = editing;
  if (editing) world.platform().isEditor = true;
}

}  // namespace engine
