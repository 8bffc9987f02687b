/*
 * Gives each world one shared white texture and checks pixel data before a texture takes it over.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/world.h"

namespace engine {

namespace {
// Only its address matters: it is the key of the world's slot.
constexpr char kWhiteTextureKey = 0;
}  // namespace

Texture* Texture::whiteTexture() {
  World& world = World::Current();
  auto& white = world.Slot<Ref<Texture>>(&kWhiteTextureKey);
  if (!white) white = world.resources().Create<Texture>("White");
  return white.get();
}

bool Texture::SetPixels(int width, int height, std::vector<Color32> pixels) {
  // The sign test comes first because a negative side cast to size_t would become huge; 0 by 0
  // with no pixels passes.
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  if (format_ == TextureFormat::RGB24)
    for (Color32& pixel : pixels_) pixel.a = 255;
  return true;
}

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture("RenderTexture", std::max(width, 1), std::max(height, 1), TextureFormat::RGBA32, false),
      depth_(depthBits == 0 || depthBits == 16 ? depthBits : 24) {}

}  // namespace engine
