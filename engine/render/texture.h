#pragma once
// A picture asset that materials and displayers refer to. It carries only its name until a
// picture is put into it (a photo of the screen, say): then its size and pixels.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/resources.h"

namespace engine {

// How a texture keeps its pixels: with an alpha channel, or without one (every pixel opaque).
enum class TextureFormat { RGB24 = 3, RGBA32 = 4 };

class Texture : public Asset {
 public:
  explicit Texture(std::string name = {}) : Asset(std::move(name)) {}
  Texture(std::string name, int width, int height, TextureFormat format, bool mipChain)
      : Asset(std::move(name)), width_(width), height_(height), format_(format), mipChain_(mipChain) {}

  // The engine's built-in plain white picture of the current world, made on first use.
  static Texture* whiteTexture();

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows from the top, left to right; empty until pixels are set.
  const std::vector<Color32>& pixels() const { return pixels_; }
  // The pixels and their size (a count that does not match the size leaves the texture as it was).
  // Without an alpha channel the pixels are made opaque.
  bool SetPixels(int width, int height, std::vector<Color32> pixels);
  TextureFormat format() const { return format_; }
  // Whether the texture carries smaller copies of itself for drawing at a distance.
  bool mipChain() const { return mipChain_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = false;
};

// A texture a camera renders into: its size and depth buffer are fixed when it is made; it holds
// the camera's picture until it is released.
class RenderTexture : public Texture {
 public:
  // Sides below 1 become 1; the depth buffer has 0, 16 or 24 bits (others are taken as 24).
  RenderTexture(int width, int height, int depthBits);

  int depth() const { return depth_; }
  bool created() const { return !released_; }
  // Lets go of the picture; the texture stays, empty, and can be made again by Create.
  void Release() { released_ = true; }
  void Create() { released_ = false; }

 private:
  int depth_ = 24;
  bool released_ = false;
};

}  // namespace engine
