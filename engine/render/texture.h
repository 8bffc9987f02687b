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
};

}  // namespace engine
