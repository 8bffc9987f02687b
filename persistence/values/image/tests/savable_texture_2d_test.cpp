/*
 * Puts SavableTexture2D through saving and rereading pictures, both as files in one folder and as
 * records in the save document. Tests either set a texture and read it back through an object with
 * nothing cached, or plant raw bytes under a key and ask for the value. Refused bytes must give no
 * texture, leave their key and turn up under a ".bad" name. Small hand-built PNG and TGA headers
 * stand for huge pictures, so the size limits are tested without large pixel data.
 */
#include "persistence/values/image/savable_texture_2d.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/storage_notices.h"
#include "persistence/tests/values_test_support.h"

namespace wx {
namespace {

using engine::Color32;
using engine::Files;
using engine::LogType;
using Encoding = SavableTexture2D::Encoding;
using Bytes = std::vector<std::uint8_t>;

class SavableTextureTest : public values_test::ValuesTest {
 protected:
  // A 3 by 2 picture with a pixel of each channel and a half-transparent one.
  engine::Texture* Picture(engine::TextureFormat format = engine::TextureFormat::RGBA32) {
    // Created empty at 0 by 0; SetPixels gives it its 3 by 2 size. The fourth pixel's alpha of 128
    // lets the lossless test notice a lost alpha channel.
    auto* texture = world().resources().Create<engine::Texture>("picture", 0, 0, format, false);
    texture->SetPixels(3, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30, 128}, {255, 255, 255}, {0, 0, 0}});
    return texture;
  }
  // ASSERT_TRUE leaves only this helper when the write fails; the calling test runs on.
  void Write(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Files::WriteAllBytes(file, bytes));
  }

  const std::filesystem::path shots = dataFolder() / "shots";
};

TEST_F(SavableTextureTest, LosslessKindsGiveBackThePixelsInANewTexture) {
  for (Encoding encoding : {Encoding::Png, Encoding::Tga}) {
    SavableTexture2D saved("face", {}, shots.string(), encoding);
    engine::Texture* picture = Picture();
    saved.SetValue(engine::Ref<engine::Texture>(picture));
    EXPECT_TRUE(Files::Exists(shots / ("face." + saved.FileExtension())));

    // A second object on the same key has nothing cached, so its value has to come from the file.
    // It passes false for mipChain, whose default is true, so the last check proves that the
    // argument reaches the texture.
    SavableTexture2D reread("face", {}, shots.string(), encoding, 75, false, true);
    engine::Texture* loaded = reread.Value().get();
    ASSERT_NE(loaded, nullptr) << saved.FileExtension();
    // A different pointer shows that the texture was decoded, not handed back.
    EXPECT_NE(loaded, picture);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), picture->pixels()) << saved.FileExtension();
    EXPECT_FALSE(loaded->mipChain());
  }
  EXPECT_EQ(SavableTexture2D("a", {}, shots.string(), Encoding::Png).FileExtension(), "png");
  EXPECT_EQ(SavableTexture2D("a", {}, shots.string(), Encoding::Jpg).FileExtension(), "jpg");
}

TEST_F(SavableTextureTest, JpegKeepsTheSizeAndWithoutAlphaThePixelsAreOpaque) {
  SavableTexture2D saved("photo", {}, file->Data(), Encoding::Jpg, 90, true, false);
  saved.SetValue(engine::Ref<engine::Texture>(Picture()));
  // Without this, Value() could return the very texture just set, and the checks below would say
  // nothing about the stored bytes.
  saved.ClearCache();
  engine::Texture* loaded = saved.Value().get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 3);
  // The source picture is RGBA32, so RGB24 can only come from alphaEnabled being false. Colours
  // are not compared, since JPEG is lossy.
  EXPECT_EQ(loaded->format(), engine::TextureFormat::RGB24);
  EXPECT_TRUE(loaded->mipChain());
  for (const Color32& pixel : loaded->pixels()) EXPECT_EQ(pixel.a, 255);
}

TEST_F(SavableTextureTest, SamePixelsInAnotherTextureAreAnotherValueAndNoBytesAreNone) {
  SavableTexture2D saved("face", {}, shots.string(), Encoding::Png);
  saved.SetValue(engine::Ref<engine::Texture>(Picture()));
  // With the file removed behind the object's back, it can reappear only if the second SetValue
  // writes. That call passes equal pixels in another texture, so a comparison by pixels would fail
  // here.
  Files::Delete(shots / "face.png");
  saved.SetValue(engine::Ref<engine::Texture>(Picture()));
  EXPECT_TRUE(Files::Exists(shots / "face.png"));

  Write(shots / "empty.png", {});
  EXPECT_FALSE(SavableTexture2D("empty", {}, shots.string(), Encoding::Png).Value());
  // An empty file counts as no picture, not as a damaged one, so it stays under its own name.
  EXPECT_TRUE(Files::Exists(shots / "empty.png"));
}

TEST_F(SavableTextureTest, DamagedAndOversizedPicturesAreRefusedAndKeptAside) {
  // A PNG header claiming 9000 pixels a side, and a file that is no picture at all.
  Bytes huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                'I',  'H', 'D', 'R', 0,    0,    0x23, 0x28, 0, 0, 0, 1};
  // The width bytes 0x2328 make 9000 and the height bytes make 1. The 9000 pixels in all are far
  // below the total limit, so it is the side limit of 8192 that refuses this picture.
  huge.resize(64, 0);
  Write(shots / "huge.png", huge);
  Write(shots / "junk.png", Bytes(100, 7));
  // Half a real picture.
  SavableTexture2D whole("whole", {}, shots.string(), Encoding::Png);
  whole.SetValue(engine::Ref<engine::Texture>(Picture()));
  Bytes cut = Files::ReadAllBytes(shots / "whole.png").value();
  cut.resize(cut.size() / 2);
  Write(shots / "cut.png", cut);
  // Drops what the setup logged, so the counts and positions below cover the loop alone.
  logs().Clear();

  for (const char* key : {"huge", "junk", "cut"}) {
    SavableTexture2D saved(key, {}, shots.string(), Encoding::Png);
    EXPECT_FALSE(saved.Value()) << key;
    EXPECT_FALSE(Files::Exists(shots / (std::string(key) + ".png"))) << key;
    EXPECT_TRUE(Files::Exists(shots / (std::string(key) + ".png.bad"))) << key;
    EXPECT_FALSE(saved.HasBeenSaved()) << key;
  }
  // Three refused files give six warnings in all, so a message added to or dropped from the
  // refusal path changes this count. "huge" is read first, which puts its size warning at position
  // 0.
  EXPECT_EQ(logs().Texts(LogType::Warning).size(), 6u);
  EXPECT_EQ(logs().Texts(LogType::Warning)[0], "The saved picture huge is too large: 9000 x 1 pixels.");
  ASSERT_EQ(engine::StorageNotices::Current().notices().size(), 3u);
  EXPECT_EQ(engine::StorageNotices::Current().notices()[0].Text(), "huge.png was damaged: kept as huge.png.bad");
}

// The first bytes of a PNG file of the size: its signature and its header chunk, no pixels.
Bytes PngHeader(std::uint32_t width, std::uint32_t height) {
  // PNG numbers are stored high byte first. The chunk length 13 covers two sizes of 4 bytes and
  // the 5 bytes added after them; a height of 4097 becomes 0, 0, 16, 1.
  Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  bytes.insert(bytes.end(), {8, 6, 0, 0, 0});  // 8 bits of RGBA
  // Pads the 29 bytes so far with zeros, which also fill the place of the header's checksum.
  bytes.resize(64, 0);
  return bytes;
}

// A true-colour TGA header of the size.
Bytes TgaHeader(std::uint16_t width, std::uint16_t height) {
  // A TGA header is 18 bytes and stores its sizes low byte first, the reverse of PNG: a height of
  // 2049 (0x0801) becomes 1, 8.
  Bytes bytes(18, 0);
  bytes[2] = 2;
  bytes[12] = static_cast<std::uint8_t>(width & 0xFF);
  bytes[13] = static_cast<std::uint8_t>(width >> 8);
  bytes[14] = static_cast<std::uint8_t>(height & 0xFF);
  bytes[15] = static_cast<std::uint8_t>(height >> 8);
  bytes[16] = 32;
  return bytes;
}

TEST_F(SavableTextureTest, APictureOfTooManyPixelsIsRefusedByItsHeaderBeforeItIsDecoded) {
  // Each side within the limit, the whole past it: a small file that would decode to a gigabyte.
  struct Case {
    const char* key;
    Encoding encoding;
    Bytes bytes;
    const char* warning;
  };
  // The limit is 16,777,216 pixels. "tall" passes it by one row of 4096 and "wide" by one row of
  // 8192, as 8192 x 2048 would fit exactly; "most" meets it exactly and must get past the size
  // check.
  const Case cases[] = {
      {"square", Encoding::Png, PngHeader(8192, 8192), "The saved picture square is too large: 8192 x 8192 pixels."},
      {"tall", Encoding::Png, PngHeader(4096, 4097), "The saved picture tall is too large: 4096 x 4097 pixels."},
      {"wide", Encoding::Tga, TgaHeader(8192, 2049), "The saved picture wide is too large: 8192 x 2049 pixels."},
      // At the limit the picture is decoded, and these bytes hold no pixels.
      {"most", Encoding::Png, PngHeader(4096, 4096), "The saved picture most is damaged: "},
  };
  for (const Case& c : cases) {
    SavableTexture2D saved(c.key, {}, shots.string(), c.encoding);
    // The file may be written after the object is built, because the picture is not read until
    // Value() is called.
    Write(shots / (std::string(c.key) + "." + saved.FileExtension()), c.bytes);
    logs().Clear();
    EXPECT_FALSE(saved.Value()) << c.key;
    ASSERT_FALSE(logs().Texts(LogType::Warning).empty()) << c.key;
    // Only the start is compared, because the damage warning goes on with a reason.
    EXPECT_THAT(logs().Texts(LogType::Warning)[0], ::testing::StartsWith(c.warning));
    EXPECT_TRUE(Files::Exists(shots / (std::string(c.key) + "." + saved.FileExtension() + ".bad"))) << c.key;
  }
}

TEST_F(SavableTextureTest, AFileOverTheByteLimitIsNotReadButKeptAside) {
  Write(shots / "big.png", {1});
  // Grows the one-byte file to 67,108,865 bytes, one past the limit, without building that much
  // data in the test.
  std::filesystem::resize_file(shots / "big.png", SavableTexture2D::kMaxByteCount + 1);
  SavableTexture2D saved("big", {}, shots.string(), Encoding::Png);
  EXPECT_FALSE(saved.Value());
  EXPECT_TRUE(Files::Exists(shots / "big.png.bad"));
}

TEST_F(SavableTextureTest, DamagedBytesInADocumentAreKeptAsideThere) {
  SavableJsonObject<SavableBytesArray> record("face", file->Data());
  // Changes the live record in the document, under the key that the texture reads next.
  record.ValueNotNull()->bytes = Bytes(40, 1);
  SavableTexture2D saved("face", {}, file->Data(), Encoding::Tga);
  EXPECT_FALSE(saved.Value());
  EXPECT_FALSE(Current().HasJsonObject("face"));
  EXPECT_TRUE(Current().HasJsonObject("face.bad"));
}

}  // namespace
}  // namespace wx
