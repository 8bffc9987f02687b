#pragma once
// A settings asset that is one whole text (imports, exported tables, test documents).
#include <string>
#include <utility>

#include "engine/resources.h"

namespace engine {

class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string name = {}, std::string text = {}) : Asset(std::move(name)), text(std::move(text)) {}

  std::string text;
};

}  // namespace engine
