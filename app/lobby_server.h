#pragma once
// The way to a lobby server, for `wuxing --online ws://HOST:PORT`: the address checked, and a
// connection to it for the game's online client.
#include <memory>
#include <string>
#include <string_view>

#include "online/transport.h"

namespace wx {

// Whether the text is a lobby server's address as the command line names one: a host and a port
// (see online/lobby_address.h), with no path after them.
bool IsLobbyServerUrl(std::string_view url);

// A new connection to the lobby server at the address.
std::unique_ptr<online::Transport> ConnectToLobbyServer(const std::string& url);

}  // namespace wx
