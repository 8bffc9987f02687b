/*
 * Broadcasts on the bus under the asset's own name, with a mode that accepts having no listener. A
 * call bound in a scene arrives untyped at the handler registered in the constructor;
 * BroadcastBound matches it to one of the typed overloads, and these hand the data to
 * Messenger::Broadcast.
 */
#include "framework/messaging/messenger_message_asset.h"

#include <utility>

#include "framework/messaging/messenger.h"

namespace wx {

namespace {
constexpr MessengerMode kMode = MessengerMode::DONT_REQUIRE_LISTENER;
}

MessengerMessageAsset::MessengerMessageAsset(std::string name) : Asset(std::move(name)) {
  RegisterMessage("Broadcast", MessageHandler([](engine::Object& self, const std::any& arg) {
                    static_cast<MessengerMessageAsset&>(self).BroadcastBound(arg);
                  }));
}

std::string MessengerMessageAsset::KeyOf(const MessengerMessageAsset* asset) {
  return engine::IsAlive(asset) ? asset->Message() : std::string();
}

// The mode matches the overload without data exactly, so it is not wrapped into std::any and
// listeners get an empty argument.
void MessengerMessageAsset::Broadcast() const { Messenger::Broadcast(Message(), kMode); }
void MessengerMessageAsset::Broadcast(const std::string& data) const { Messenger::Broadcast(Message(), data, kMode); }
void MessengerMessageAsset::Broadcast(int data) const { Messenger::Broadcast(Message(), data, kMode); }
void MessengerMessageAsset::Broadcast(float data) const { Messenger::Broadcast(Message(), data, kMode); }
void MessengerMessageAsset::Broadcast(engine::Object* data) const {
  Messenger::Broadcast(Message(), engine::Ref<engine::Object>(data), kMode);
}

// The pointer form of any_cast compares the stored type exactly and converts nothing: a double or
// a const char* reaches the last branch, so nothing is broadcast and the result is false.
bool MessengerMessageAsset::BroadcastBound(const std::any& arg) const {
  if (!arg.has_value()) {
    Broadcast();
  } else if (const auto* text = std::any_cast<std::string>(&arg)) {
    Broadcast(*text);
  } else if (const auto* number = std::any_cast<int>(&arg)) {
    Broadcast(*number);
  } else if (const auto* number = std::any_cast<float>(&arg)) {
    Broadcast(*number);
  } else if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&arg)) {
    Broadcast(object->get());
  } else {
    return false;
  }
  return true;
}

}  // namespace wx
