#pragma once
// The network way to an online service: JSON messages over a WebSocket ("ws://HOST:PORT"), on a
// thread of the transport's own. What arrives waits until Poll hands it over on the game's thread.
// A refused or dropped connection answers every call waiting and every later one with
// NoConnection.
#include <memory>
#include <string>

#include "online/transport.h"

namespace online {

std::unique_ptr<Transport> MakeWebSocketTransport(const std::string& url);

}  // namespace online
