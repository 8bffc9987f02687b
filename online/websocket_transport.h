#pragma once
// The network way to an online service: JSON messages over a WebSocket ("ws://HOST:PORT"), on a
// thread of the transport's own. What arrives waits until Poll hands it over on the game's thread.
// A refused or dropped connection answers every call waiting with NoConnection; a dropped one is
// told once through TakeConnectionLost. The transport then connects again by itself, after pauses
// that double from half a second to a quarter of a minute, and at once for a call made meanwhile;
// calls wait for a connection being made, and are answered NoConnection when it fails.
#include <chrono>
#include <memory>
#include <string>

#include "online/transport.h"

namespace online {

struct ReconnectPauses {
  std::chrono::milliseconds first{500};
  std::chrono::milliseconds longest{15000};
};

std::unique_ptr<Transport> MakeWebSocketTransport(const std::string& url, ReconnectPauses pauses = {});

}  // namespace online
