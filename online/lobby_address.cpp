/*
 * Splits the text of a ws address into host, port and path, and writes host and port back as text.
 * ParseLobbyAddress cuts the path off at the first slash, then the port at the last colon, and one
 * bad piece rejects the whole text. IPv6 brackets come off in parsing and return in HostAndPort.
 */
#include "online/lobby_address.h"

#include <charconv>

namespace online {

namespace {

bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '.' && c != '-') return false;
  }
  return host.front() != '.' && host.front() != '-';
}

// Checks the characters and asks for at least one colon, not for the full IPv6 grammar; the
// shortest text that can pass is [::], four characters long.
bool IsBracketedIpv6(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const std::string_view inside = host.substr(1, host.size() - 2);
  for (char c : inside) {
    const bool hexDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hexDigit && c != ':' && c != '.') return false;
  }
  return inside.find(':') != std::string_view::npos;
}

// Printable, no space, and no fragment: what a request's target may carry.
bool IsPath(std::string_view path) {
  if (path.empty() || path.front() != '/') return false;
  for (char c : path)
    if (c <= ' ' || c > '~' || c == '#') return false;
  return true;
}

}  // namespace

std::string LobbyAddress::HostAndPort() const {
  const bool ipv6 = host.find(':') != std::string::npos;
  return (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

std::optional<LobbyAddress> ParseLobbyAddress(std::string_view text) {
  constexpr std::string_view kScheme = "ws://";
  if (!text.starts_with(kScheme)) return std::nullopt;
  std::string_view rest = text.substr(kScheme.size());
  LobbyAddress address;
  if (const std::size_t slash = rest.find('/'); slash != std::string_view::npos) {
    if (!IsPath(rest.substr(slash))) return std::nullopt;
    address.path = rest.substr(slash);
    rest = rest.substr(0, slash);
  }
  // The last colon is the one before the port, as an IPv6 host has colons of its own: [::1]:80
  // gives the host [::1] and the port 80.
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view host = rest.substr(0, colon);
  const std::string_view port = rest.substr(colon + 1);
  if (IsHostName(host))
    address.host = host;
  else if (IsBracketedIpv6(host))
    address.host = host.substr(1, host.size() - 2);
  else
    return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  // from_chars stops at the first non-digit, so the end check refuses 80x; a number too large for
  // unsigned comes back as an error.
  if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535)
    return std::nullopt;
  address.port = static_cast<std::uint16_t>(value);
  return address;
}

}  // namespace online
