#pragma once
// A picture cut from a texture, as images and sprite renderers show it.
#include <string>
#include <utility>

#include "engine/object.h"
#include "engine/render/texture.h"
#include "engine/resources.h"

namespace engine {

class Sprite : public Asset {
 public:
  explicit Sprite(std::string name = {}, Texture* texture = nullptr) : Asset(std::move(name)), texture_(texture) {}

  // The texture the picture is cut from (none when it has none or it was destroyed).
  Texture* texture() const { return texture_.get(); }

 private:
  Ref<Texture> texture_;
};

}  // namespace engine
