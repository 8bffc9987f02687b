#pragma once
// A picture that images and sprite renderers show (a region of a texture in a real renderer). It
// carries only its name until a renderer needs pixels.
#include <string>
#include <utility>

#include "engine/resources.h"

namespace engine {

class Sprite : public Asset {
 public:
  explicit Sprite(std::string name = {}) : Asset(std::move(name)) {}
};

}  // namespace engine
