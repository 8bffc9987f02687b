#pragma once
// The address of a lobby server: "ws://" then a host (a name, an IPv4 address, or an IPv6 address
// in brackets), a port from 1 to 65535, and a path from "/" on if the address names one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace online {

struct LobbyAddress {
  std::string host;  // as a resolver takes it: an IPv6 address without its brackets
  std::uint16_t port = 0;
  std::string path;  // empty when the address names none
  // The host and port as a connection names its server: "HOST:PORT", "[IPV6]:PORT".
  std::string HostAndPort() const;
  bool operator==(const LobbyAddress&) const = default;
};

// The address the text is; none for anything else (another scheme, no host or port, a port out of
// range, a character that no host or path has).
std::optional<LobbyAddress> ParseLobbyAddress(std::string_view text);

}  // namespace online
