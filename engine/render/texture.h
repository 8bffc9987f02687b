#pragma once
// A picture asset that materials and displayers refer to. It carries only its name until a
// picture is put into it (a photo of the screen, say): then its size and pixels.
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/resources.h"

namespace engine {

class Texture : public Asset {
 public:
  explicit Texture(std::string name = {}) : Asset(std::move(name)) {}

  // The engine's built-in plain white picture of the current world, made on first use.
  static Texture* whiteTexture();

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows from the top, left to right; empty until pixels are set.
  const std::vector<Color32>& pixels() const { return pixels_; }
  // The pixels and their size (a count that does not match the size leaves the texture as it was).
  bool SetPixels(int width, int height, std::vector<Color32> pixels);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
};

}  // namespace engine
