#pragma once
// A picture asset that materials and displayers refer to. It carries only its name until a
// renderer needs pixels.
#include <string>
#include <utility>

#include "engine/resources.h"

namespace engine {

class Texture : public Asset {
 public:
  explicit Texture(std::string name = {}) : Asset(std::move(name)) {}

  // The engine's built-in plain white picture of the current world, made on first use.
  static Texture* whiteTexture();
};

}  // namespace engine
