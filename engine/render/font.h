#pragma once
// A typeface that texts are drawn with. Nothing draws here: a front end that draws text opens the
// first of the font's files that it can; a front end without fonts (the terminal) ignores it.
#include <string>
#include <utility>
#include <vector>

#include "engine/resources.h"

namespace engine {

class Font : public Asset {
 public:
  explicit Font(std::string name = {}, std::vector<std::string> files = {})
      : Asset(std::move(name)), files(std::move(files)) {}

  // Font files in order of preference.
  std::vector<std::string> files;
};

}  // namespace engine
