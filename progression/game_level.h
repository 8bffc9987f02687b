#pragma once
// One story level: a settings asset in the resource folder "Levels".
#include "engine/resources.h"

namespace wx {

class GameLevel : public engine::Asset {
 public:
  using Asset::Asset;
};

}  // namespace wx
