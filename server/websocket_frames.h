#pragma once
// The frames of a WebSocket connection once its handshake is done, as the lobby server reads and
// writes them itself: so that all the messages for one connection in one turn of the event loop
// go out in one write, and a read takes every frame that came. A client's frames are masked and
// checked here; the server's are not masked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lobby {

enum class FrameOpcode : std::uint8_t {
  Continuation = 0x0,
  Text = 0x1,
  Binary = 0x2,
  Close = 0x8,
  Ping = 0x9,
  Pong = 0xA,
};

struct FrameHead {
  bool fin = false;
  FrameOpcode opcode = FrameOpcode::Continuation;
  std::uint64_t length = 0;    // of the payload
  std::size_t headBytes = 0;   // before the payload
  unsigned char mask[4] = {};  // a client's frames are masked
};

enum class HeadRead {
  Incomplete,  // more bytes are needed
  Bad,         // not a frame a client may send: the connection ends
  Read,
};

// The head of the client's frame at the start of the bytes.
HeadRead ReadClientHead(const char* bytes, std::size_t size, FrameHead& head);
// Unmasks a payload in place; `offset` is its position within the frame's payload.
void Unmask(char* payload, std::size_t size, const unsigned char (&mask)[4], std::uint64_t offset = 0);
// Appends a server's frame (final, not masked) of the payload.
void AppendFrame(std::string& out, FrameOpcode opcode, std::string_view payload);
// The bytes of a server frame's head for a payload of `length`.
std::size_t FrameHeadBytes(std::size_t length);

}  // namespace lobby
