#pragma once
// How the game reaches the online service. A front end may name a connector (the network one, for
// a lobby server); without one the game runs a service of its own in the process, where the only
// other players are the other clients of this process. The services' object (the client, the
// login manager and its device-id sign-in) is made on first use and kept across scenes.
#include <functional>
#include <memory>

#include "engine/game_object.h"
#include "online/transport.h"

namespace wx {

using OnlineConnector = std::function<std::unique_ptr<online::Transport>()>;

// For the current world; none goes back to the service in the process.
void SetOnlineConnector(OnlineConnector connector);
// Whether the current world's connections go to the service in the process.
bool OnlineIsInProcess();

// The current world's object of the online services, made and connected on first use; its
// connection makes itself anew when it is lost.
engine::GameObject* OnlineServicesObject();

// The key of the preferences under which the device id of the sign-in is kept.
inline constexpr const char* kOnlineDeviceIdKey = "OnlineDeviceId";

}  // namespace wx
