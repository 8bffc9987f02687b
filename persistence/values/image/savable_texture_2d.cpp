/*
 * Turns textures into PNG, JPG or TGA bytes for the byte storage of the base class, and such bytes
 * back into textures. Writing sends PNG and JPG through an SDL stream into a byte list and builds
 * TGA by hand. Reading checks the byte count and the size in the header before it decodes, then
 * checks the decoded size again before it makes a texture. The encoding selects the writer, the
 * header reader and the decoder, so bytes must be read with the encoding they were written in.
 * Failures give an empty result.
 */
#include "persistence/values/image/savable_texture_2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/enum_names.h"
#include "engine/log.h"
#include "engine/world.h"

namespace wx {

namespace {

using Bytes = std::vector<std::uint8_t>;

// An SDL stream that appends what is written to a byte list.
SDL_RWops* WriteTo(Bytes& out) {
  // The stream keeps a bare pointer to the list, so the list must outlive it.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
  };
  // Ignores the requested position and reports the end, since writing can only append. This suits
  // an encoder that writes from front to back.
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<Bytes*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL expects the number of items written, not bytes, so returning the full count means success.
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<Bytes*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    return count;
  };
  // Frees the stream alone; the list belongs to the caller and is read after closing.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// The picture's size from its header, or none when the header is not one of that kind.
std::uint32_t BigEndian16(const Bytes& b, size_t at) { return (std::uint32_t{b[at]} << 8) | b[at + 1]; }
// Reads four bytes from the position on, which the caller must have checked: 0, 0, 1, 0 gives 256.
std::uint32_t BigEndian32(const Bytes& b, size_t at) { return (BigEndian16(b, at) << 16) | BigEndian16(b, at + 2); }

std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const Bytes& b) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature takes 8 bytes and the chunk length 4, so the IHDR name starts at 12, the width
  // at 16 and the height at 20. The length of 24 is tested first because it covers all these
  // reads.
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, sizeof kSignature) != 0 ||
      std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return std::pair(BigEndian32(b, 16), BigEndian32(b, 20));
}

// Walks from segment to segment until a frame header, because the size has no fixed place in a
// JPG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> JpgSize(const Bytes& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[at + 1];
    // Extra 0xFF bytes may pad the space before a marker, so they are skipped one at a time.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    const std::uint32_t length = BigEndian16(b, at + 2);
    // The markers 0xC0 to 0xCF start a frame, except 0xC4 and 0xCC, which define coding tables,
    // and 0xC8, which is reserved.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The loop guarantees only four bytes, and the width ends at the ninth.
      if (at + 9 > b.size()) return std::nullopt;
      // The file has the height before the width, so the order is turned round here.
      return std::pair(BigEndian16(b, at + 7), BigEndian16(b, at + 5));
    }
    // The length counts its own two bytes, so less than 2 is impossible in a valid segment.
    if (length < 2) return std::nullopt;
    // Two marker bytes plus the length: from 2, a segment of length 16 leads to 20.
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> TgaSize(const Bytes& b) {
  // Colour-mapped, true-colour and grey pictures, plain or run-length encoded.
  if (b.size() < 18) return std::nullopt;
  // TGA has no signature at its start, so the picture kind is the only test of the format here.
  const std::uint8_t kind = b[2];
  if (kind != 1 && kind != 2 && kind != 3 && kind != 9 && kind != 10 && kind != 11) return std::nullopt;
  // Low byte first, unlike the other two formats: 44, 1 is 300.
  return std::pair(std::uint32_t{b[12]} | (std::uint32_t{b[13]} << 8),
                   std::uint32_t{b[14]} | (std::uint32_t{b[15]} << 8));
}

// Within the largest side and the largest count of pixels.
bool FitsTheLimits(std::uint32_t width, std::uint32_t height) {
  constexpr auto kSide = static_cast<std::uint32_t>(SavableTexture2D::kMaxSide);
  // Multiplied in 64 bits, because 65536 by 65536 would wrap to 0 in 32.
  return width <= kSide && height <= kSide && std::uint64_t{width} * height <= SavableTexture2D::kMaxPixelCount;
}

// Uncompressed true colour, 32 bits with alpha or 24 without, rows from the top.
Bytes EncodeTga(const engine::Texture& texture, bool alpha) {
  const int width = texture.width();
  const int height = texture.height();
  // Header fields left at zero mean no identification text, no colour map and an origin at 0, 0.
  Bytes out(18, 0);
  out[2] = 2;
  // Each side gets two bytes, low byte first: a width of 300 is written as 44, 1.
  out[12] = static_cast<std::uint8_t>(width & 0xFF);
  out[13] = static_cast<std::uint8_t>(width >> 8);
  out[14] = static_cast<std::uint8_t>(height & 0xFF);
  out[15] = static_cast<std::uint8_t>(height >> 8);
  out[16] = alpha ? 32 : 24;
  out[17] = static_cast<std::uint8_t>(0x20 | (alpha ? 8 : 0));  // top-left origin, alpha bits
  out.reserve(out.size() + texture.pixels().size() * (alpha ? 4 : 3));
  for (const engine::Color32& p : texture.pixels()) {
    // TGA stores blue first, so the channels are reordered.
    out.insert(out.end(), {p.b, p.g, p.r});
    if (alpha) out.push_back(p.a);
  }
  return out;
}

}  // namespace

// The three constructors differ only in where the base class keeps the bytes: a directory, a given
// document or a save location.
SavableTexture2D::SavableTexture2D(std::string saveKey, Image defaultValue, std::string directoryPath,
                                   Encoding encoding_, int jpgQuality_, bool mipChain_, bool alphaEnabled_)
    : SavableBytes(std::move(saveKey), std::move(defaultValue), std::move(directoryPath)),
      encoding(encoding_),
      jpgQuality(jpgQuality_),
      mipChain(mipChain_),
      alphaEnabled(alphaEnabled_) {}

SavableTexture2D::SavableTexture2D(std::string saveKey, Image defaultValue, std::shared_ptr<wx::SaveData> saveData,
                                   Encoding encoding_, int jpgQuality_, bool mipChain_, bool alphaEnabled_)
    : SavableBytes(std::move(saveKey), std::move(defaultValue), std::move(saveData)),
      encoding(encoding_),
      jpgQuality(jpgQuality_),
      mipChain(mipChain_),
      alphaEnabled(alphaEnabled_) {}

SavableTexture2D::SavableTexture2D(std::string saveKey, Image defaultValue, wx::SaveLocation saveLocation,
                                   Encoding encoding_, int jpgQuality_, bool mipChain_, bool alphaEnabled_)
    : SavableBytes(std::move(saveKey), std::move(defaultValue), saveLocation),
      encoding(encoding_),
      jpgQuality(jpgQuality_),
      mipChain(mipChain_),
      alphaEnabled(alphaEnabled_) {}

std::string SavableTexture2D::FileExtension() const {
  std::string name(engine::EnumName(encoding));
  // The lambda takes an unsigned char because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

std::optional<Bytes> SavableTexture2D::ToBytes(const Image& value) const {
  const engine::Texture* texture = value.get();
  // No picture to store is not an error, so this returns without a warning.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return std::nullopt;
  // Comes from the texture's own format; alphaEnabled matters only when a picture is read back.
  const bool alpha = texture->format() == engine::TextureFormat::RGBA32;
  if (encoding == Encoding::Tga) return EncodeTga(*texture, alpha);
  // SDL reads the pixels in place: RGBA bytes in memory order.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::Color32*>(texture->pixels().data()), texture->width(),
                                         texture->height(), 32, texture->width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    engine::Log::Warning(std::string("Cannot encode the picture: ") + SDL_GetError());
    return std::nullopt;
  }
  Bytes out;
  // Starts as failed, so a stream that could not be allocated ends in the warning below.
  int failed = -1;
  if (SDL_RWops* rw = WriteTo(out)) {
    // The 1 makes SDL_image close the stream, so it is not closed again here.
    failed = encoding == Encoding::Png ? IMG_SavePNG_RW(surface, rw, 1)
                                       : IMG_SaveJPG_RW(surface, rw, 1, std::clamp(jpgQuality, 1, 100));
  }
  // The surface only borrowed the texture's pixels, so freeing it leaves them alone.
  SDL_FreeSurface(surface);
  if (failed != 0 || out.empty()) {
    engine::Log::Warning(std::string("Cannot encode the picture: ") + IMG_GetError());
    return std::nullopt;
  }
  return out;
}

SavableTexture2D::Image SavableTexture2D::FromBytes(const Bytes& bytes) const {
  if (bytes.empty()) return {};
  if (bytes.size() > kMaxByteCount) {
    engine::Log::WarningFormat("The saved picture {0} is too large: {1} bytes.", saveKey, bytes.size());
    return {};
  }
  // Read from the header so that a short file declaring a huge picture is refused before the
  // decoder allocates its pixels.
  const auto size = encoding == Encoding::Png   ? PngSize(bytes)
                    : encoding == Encoding::Jpg ? JpgSize(bytes)
                                                : TgaSize(bytes);
  if (!size || size->first == 0 || size->second == 0) {
    engine::Log::WarningFormat("The saved picture {0} is damaged: it is not a {1} picture.", saveKey, FileExtension());
    return {};
  }
  if (!FitsTheLimits(size->first, size->second)) {
    engine::Log::WarningFormat("The saved picture {0} is too large: {1} x {2} pixels.", saveKey, size->first,
                               size->second);
    return {};
  }
  // The stream reads the bytes in place, so they must stay unchanged until decoding is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The type is named because a TGA cannot be recognised by a signature. The 1 closes the stream
  // on failure too.
  SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1,
                                               encoding == Encoding::Png   ? "PNG"
                                               : encoding == Encoding::Jpg ? "JPG"
                                                                           : "TGA")
                            : nullptr;
  // The decoder may deliver another pixel layout; the copy below needs four bytes a pixel in RGBA
  // order.
  SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (decoded) SDL_FreeSurface(decoded);
  // Covers a failed decoding or conversion, and checks the real size in case it differs from the
  // header's.
  if (!rgba || rgba->w <= 0 || rgba->h <= 0 ||
      !FitsTheLimits(static_cast<std::uint32_t>(rgba->w), static_cast<std::uint32_t>(rgba->h))) {
    if (rgba) SDL_FreeSurface(rgba);
    engine::Log::WarningFormat("The saved picture {0} is damaged: {1}", saveKey, IMG_GetError());
    return {};
  }
  std::vector<engine::Color32> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  // Copied row by row, since a surface row may be padded: the source advances by the pitch, the
  // target by the width. The copy relies on Color32 being four bytes in RGBA order.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(
        pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
        static_cast<size_t>(rgba->w) * 4);
  // Taken before the surface is freed, as the size is still needed afterwards.
  const int width = rgba->w;
  const int height = rgba->h;
  SDL_FreeSurface(rgba);
  // Made at 2 by 2 and then given the decoded picture's size, as the engine's loader does.
  auto* texture = engine::World::Current().resources().Create<engine::Texture>(
      saveKey, 2, 2, alphaEnabled ? engine::TextureFormat::RGBA32 : engine::TextureFormat::RGB24, mipChain);
  texture->SetPixels(width, height, std::move(pixels));
  return Image(texture);
}

}  // namespace wx
