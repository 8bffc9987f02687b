#pragma once
// A component that scenes bind to broadcast messages: its "Broadcast" message takes a key as a
// text or a MessengerMessageAsset (as an object), and broadcasts it without data, requiring no
// listener.
#include <string>

#include "engine/component.h"
#include "framework/messaging/messenger_message_asset.h"

namespace wx {

class MessengerMessageBroadcaster : public engine::Behaviour {
 public:
  MessengerMessageBroadcaster();

  void Broadcast(const std::string& message) const;
  void Broadcast(const MessengerMessageAsset* messageAsset) const;
};

}  // namespace wx
