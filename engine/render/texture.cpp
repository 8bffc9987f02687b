#include "engine/render/texture.h"

#include "engine/world.h"

namespace engine {

namespace {
constexpr char kWhiteTextureKey = 0;
}  // namespace

Texture* Texture::whiteTexture() {
  World& world = World::Current();
  auto& white = world.Slot<Ref<Texture>>(&kWhiteTextureKey);
  if (!white) white = world.resources().Create<Texture>("White");
  return white.get();
}

}  // namespace engine
