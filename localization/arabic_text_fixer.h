#pragma once
// Arabic translations are stored in reading order and shaped for display whenever they are read.
#include <string>
#include <string_view>

namespace wx {

class ArabicTextFixer {
 public:
  // The text shaped for right-to-left display, with Persian forms off and rich-text tags kept
  // intact; digits stay Western digits when `preserveNumbers` is set. Every call reuses one
  // builder of the world.
  static std::string Fix(std::string_view arabicText, bool preserveNumbers);
};

}  // namespace wx
