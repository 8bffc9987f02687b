#pragma once
// Serves the weighted randomizers' memories that live outside the run: under the save key in the
// save file's current document or in the preferences JSON object store (as saved records), or in
// the document a randomizer's settings name. Installed per world at start-up; until then the
// framework keeps such memories for the run only, with a warning.
#include "engine/world.h"

namespace wx {

// Once per world is enough; installing again is harmless.
void InstallRandomizerMemoryStore(engine::World& world);

}  // namespace wx
