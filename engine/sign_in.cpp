/*
 * Holds one borrowed core pointer per world; nothing here deletes the core it points to.
 */
#include "engine/sign_in.h"

#include "engine/world.h"

namespace engine {

namespace {
const PerWorld<CrossSignInCore*> activeCore;
}  // namespace

CrossSignInCore* CrossSignInController::ActiveCore() { return *activeCore; }
void CrossSignInController::SetActiveCore(CrossSignInCore* core) { *activeCore = core; }

}  // namespace engine
