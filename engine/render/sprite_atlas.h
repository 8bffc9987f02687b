#pragma once
// A sprite atlas: sprites packed into shared textures when a build is prepared. The running game
// draws the sprites themselves; the atlas is the build's packing list.
#include <vector>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"

namespace engine {

class SpriteAtlas : public Asset {
 public:
  using Asset::Asset;
  // The sprites packed into the atlas.
  std::vector<Ref<Sprite>> packables;
};

}  // namespace engine
