/*
 * Passes a key from a scene binding to the bus. The handler registered in the constructor sorts
 * the untyped argument into an asset, a text or nothing, and calls the matching overload; an
 * argument of another type, such as an int, is ignored.
 */
#include "framework/messaging/messenger_message_broadcaster.h"

#include <any>

#include "framework/messaging/messenger.h"

namespace wx {

MessengerMessageBroadcaster::MessengerMessageBroadcaster() {
  RegisterMessage("Broadcast", MessageHandler([](engine::Object& self, const std::any& arg) {
                    const auto& broadcaster = static_cast<MessengerMessageBroadcaster&>(self);
                    if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&arg))
                      broadcaster.Broadcast(object->As<MessengerMessageAsset>().get());
                    else if (const auto* text = std::any_cast<std::string>(&arg))
                      broadcaster.Broadcast(*text);
                    else if (!arg.has_value())
                      broadcaster.Broadcast(std::string());
                  }));
}

void MessengerMessageBroadcaster::Broadcast(const std::string& message) const {
  Messenger::Broadcast(message, MessengerMode::DONT_REQUIRE_LISTENER);
}

void MessengerMessageBroadcaster::Broadcast(const MessengerMessageAsset* messageAsset) const {
  // KeyOf checks that the asset is alive first, so a null or destroyed one is broadcast under the
  // empty key.
  Messenger::Broadcast(MessengerMessageAsset::KeyOf(messageAsset), MessengerMode::DONT_REQUIRE_LISTENER);
}

}  // namespace wx
