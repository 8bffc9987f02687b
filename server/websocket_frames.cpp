/*
 * Decodes the heads of masked client frames, unmasks their payloads and encodes whole server
 * frames. A caller reads a head first: its headBytes tells where the payload starts, and its
 * length and mask are what Unmask needs. Nothing is kept between calls, so after Incomplete the
 * read starts again from the frame's first byte.
 */
#include "server/websocket_frames.h"

namespace lobby {

// The fields of `head` count only after Read, since some are set before a later check fails. Read
// promises the head alone; the payload's bytes may still be to come.
HeadRead ReadClientHead(const char* bytes, std::size_t size, FrameHead& head) {
  if (size < 2) return HeadRead::Incomplete;
  const auto first = static_cast<unsigned char>(bytes[0]);
  const auto second = static_cast<unsigned char>(bytes[1]);
  if ((first & 0x70) != 0) return HeadRead::Bad;    // no extension was agreed
  if ((second & 0x80) == 0) return HeadRead::Bad;  // a client masks every frame
  const unsigned opcode = first & 0x0F;
  if (opcode > 0xA || (opcode > 0x2 && opcode < 0x8)) return HeadRead::Bad;
  head.fin = (first & 0x80) != 0;
  head.opcode = static_cast<FrameOpcode>(opcode);
  std::uint64_t length = second & 0x7F;
  std::size_t at = 2;
  // Lengths up to 125 stand in the seven bits themselves; 126 announces two more bytes and 127
  // eight, highest first, so 0x01 0x00 is 256.
  if (length == 126) {
    if (size < at + 2) return HeadRead::Incomplete;
    length = (std::uint64_t{static_cast<unsigned char>(bytes[2])} << 8) | static_cast<unsigned char>(bytes[3]);
    at += 2;
  } else if (length == 127) {
    if (size < at + 8) return HeadRead::Incomplete;
    length = 0;
    for (int i = 0; i < 8; ++i) length = (length << 8) | static_cast<unsigned char>(bytes[at + i]);
    at += 8;
    if (length >> 63) return HeadRead::Bad;
  }
  // Control frames are final and short.
  if (opcode >= 0x8 && (!head.fin || length > 125)) return HeadRead::Bad;
  if (size < at + 4) return HeadRead::Incomplete;
  for (int i = 0; i < 4; ++i) head.mask[i] = static_cast<unsigned char>(bytes[at + i]);
  head.length = length;
  head.headBytes = at + 4;
  return HeadRead::Read;
}

void Unmask(char* payload, std::size_t size, const unsigned char (&mask)[4], std::uint64_t offset) {
  for (std::size_t i = 0; i < size; ++i)
    payload[i] = static_cast<char>(static_cast<unsigned char>(payload[i]) ^ mask[(offset + i) & 3]);
}

// The limits must stay those of AppendFrame: 125 gives 2, 126 gives 4, 65536 gives 10.
std::size_t FrameHeadBytes(std::size_t length) { return length < 126 ? 2 : length <= 0xFFFF ? 4 : 10; }

void AppendFrame(std::string& out, FrameOpcode opcode, std::string_view payload) {
  const std::size_t length = payload.size();
  out += static_cast<char>(0x80 | static_cast<unsigned>(opcode));
  if (length < 126) {
    out += static_cast<char>(length);
  } else if (length <= 0xFFFF) {
    out += static_cast<char>(126);
    out += static_cast<char>((length >> 8) & 0xFF);
    out += static_cast<char>(length & 0xFF);
  } else {
    out += static_cast<char>(127);
    for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((std::uint64_t{length} >> shift) & 0xFF);
  }
  out.append(payload);
}

}  // namespace lobby
