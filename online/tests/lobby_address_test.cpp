/*
 * Checks the parser of lobby service addresses with two tables, one of texts it must accept and
 * one of texts it must refuse. Accepted texts are compared both as separate parts and as the host
 * and port joined again.
 */
#include "online/lobby_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace online {
namespace {

// Brackets around an IPv6 host are dropped from the host and put back by HostAndPort, where they
// keep its colons apart from the port's. Leading zeros go, so 00080 gives 80. A missing path stays
// empty and differs from "/".
TEST(LobbyAddressTest, GoodAddressesGiveTheirHostPortAndPath) {
  struct Case {
    const char* text;
    LobbyAddress address;
    const char* hostAndPort;
  };
  const Case cases[] = {
      {"ws://127.0.0.1:7000", {"127.0.0.1", 7000, ""}, "127.0.0.1:7000"},
      {"ws://localhost:1", {"localhost", 1, ""}, "localhost:1"},
      {"ws://lobby.example.org:65535", {"lobby.example.org", 65535, ""}, "lobby.example.org:65535"},
      {"ws://[::1]:7000", {"::1", 7000, ""}, "[::1]:7000"},
      {"ws://[fe80::1:2]:443/lobby", {"fe80::1:2", 443, "/lobby"}, "[fe80::1:2]:443"},
      {"ws://host:80/", {"host", 80, "/"}, "host:80"},
      {"ws://host:80/a/b?season=2025", {"host", 80, "/a/b?season=2025"}, "host:80"},
      {"ws://Host-1:00080", {"Host-1", 80, ""}, "Host-1:80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<LobbyAddress> parsed = ParseLobbyAddress(c.text);
    // Stops the test before an empty optional is read.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, c.address);
    EXPECT_EQ(parsed->HostAndPort(), c.hostAndPort);
  }
}

TEST(LobbyAddressTest, MalformedAddressesAreRefused) {
  // Another scheme or none; no host or port; a port out of range or not a number; a character no
  // host or path has; a path before the port.
  const char* const refused[] = {
      "",
      "ws://",
      "127.0.0.1:7000",
      "http://host:80",
      "wss://host:443",
      "WS://host:80",
      "ws://host",
      "ws://host:",
      "ws://:80",
      "ws://host:0",
      "ws://host:65536",
      "ws://host:99999999999",
      "ws://host:-1",
      "ws://host:+80",
      "ws://host:8o",
      "ws://ho st:80",
      "ws://.host:80",
      "ws://-host:80",
      "ws://host_1:80",
      "ws://user@host:80",
      "ws://::1:80",
      "ws://[::1]",
      "ws://[1234]:80",
      "ws://[::g]:80",
      "ws://host/path:80",
      "ws://host:80/a b",
      "ws://host:80/a#b",
      "ws://host:80/\x7f",
      "ws://host:80 ",
  };
  for (const char* text : refused) {
    EXPECT_FALSE(ParseLobbyAddress(text)) << text;
  }
  // These two sit on either side of the length limit: a host of 253 characters is accepted and one
  // of 254 is not.
  EXPECT_FALSE(ParseLobbyAddress("ws://" + std::string(254, 'a') + ":80"));
  EXPECT_TRUE(ParseLobbyAddress("ws://" + std::string(253, 'a') + ":80"));
}

}  // namespace
}  // namespace online
