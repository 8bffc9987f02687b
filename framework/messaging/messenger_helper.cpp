/*
 * Empties the message bus when the helper component is destroyed, and reads the quitting state
 * from the current world.
 */
#include "framework/messaging/messenger_helper.h"

#include "engine/world.h"
#include "framework/messaging/messenger.h"

namespace wx {

bool MessengerHelper::isQuitingApplication() { return engine::World::Current().isQuitting(); }

void MessengerHelper::OnDestroy() { Messenger::CleanUp(); }

}  // namespace wx
