/*
 * Tells a usable lobby address by parsing it and refusing any path, and hands connecting to the
 * WebSocket transport.
 */
#include "app/lobby_server.h"

#include "online/lobby_address.h"
#include "online/websocket_transport.h"

namespace wx {

bool IsLobbyServerUrl(std::string_view url) {
  const auto address = online::ParseLobbyAddress(url);
  return address && address->path.empty();
}

std::unique_ptr<online::Transport> ConnectToLobbyServer(const std::string& url) {
  return online::MakeWebSocketTransport(url);
}

}  // namespace wx
