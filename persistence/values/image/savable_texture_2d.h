#pragma once
// A saved picture: a texture kept as the bytes of a JPEG, PNG or TGA file (through the image
// library the window draws with), in a file of its own or in a document. Reading decodes the
// stored bytes into a new texture. Stored bytes that are not a picture of that kind, or that are
// too large (over 64 MiB, over 8192 pixels a side, or over 4096 x 4096 pixels in all), are refused
// with a warning and kept aside. The size is read from the picture's header before it is decoded:
// a small file can stand for a huge picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/render/texture.h"
#include "persistence/values/savable_bytes.h"

namespace wx {

class SavableTexture2D : public SavableBytes<engine::Ref<engine::Texture>> {
 public:
  using Image = engine::Ref<engine::Texture>;
  enum class Encoding { Jpg = 0, Png = 1, Tga = 2 };
  ENGINE_ENUM_NAMES(Encoding, "SavableTexture2D+Encoding", Jpg, Png, Tga)

  static constexpr std::uintmax_t kMaxByteCount = std::uintmax_t{64} << 20;
  static constexpr int kMaxSide = 8192;
  // 64 MiB of pixels once decoded; the decoder holds about three times that at its peak.
  static constexpr std::uint64_t kMaxPixelCount = std::uint64_t{4096} * 4096;

  // One file per key in the folder.
  SavableTexture2D(std::string saveKey, Image defaultValue, std::string directoryPath, Encoding encoding,
                   int jpgQuality = 75, bool mipChain = true, bool alphaEnabled = true);
  SavableTexture2D(std::string saveKey, Image defaultValue, std::shared_ptr<wx::SaveData> saveData, Encoding encoding,
                   int jpgQuality = 75, bool mipChain = true, bool alphaEnabled = true);
  SavableTexture2D(std::string saveKey, Image defaultValue, wx::SaveLocation saveLocation, Encoding encoding,
                   int jpgQuality = 75, bool mipChain = true, bool alphaEnabled = true);

  const Encoding encoding;
  const int jpgQuality;
  const bool mipChain;
  const bool alphaEnabled;

  // "jpg", "png" or "tga".
  std::string FileExtension() const override;
  // The image encoded by `encoding`; none for none (or a texture without pixels).
  std::optional<std::vector<std::uint8_t>> ToBytes(const Image& value) const override;
  // A new texture of the decoded picture's size; none for no bytes and, with a warning, for
  // bytes that are not a picture or make one too large.
  Image FromBytes(const std::vector<std::uint8_t>& bytes) const override;
  // Only the same texture (or both none).
  bool IsSameValue(const Image& valueA, const Image& valueB) const override { return valueA == valueB; }

 protected:
  std::uintmax_t MaxByteCount() const override { return kMaxByteCount; }
};

}  // namespace wx
