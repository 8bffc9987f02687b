#pragma once
// Shaping of Arabic text for a renderer that lays glyphs out left to right, one after another:
// letters take their joined forms (isolated, initial, medial, final, and the lam-alef
// ligatures of the presentation forms) and each line is put in visual order, last character
// first. Runs of Latin letters and digits keep their reading order, mirrored brackets are
// swapped, and combining marks stay after the letter they belong to.
//
// A first cut: Persian letter forms are not shaped, and the words of a Latin phrase inside Arabic
// text come out in right-to-left order.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct RightToLeftOptions {
  // Western digits become Persian digits rather than Arabic-Indic ones.
  bool farsi = false;
  // Rich-text tags ("<color=#f00>", "</b>") stay intact and keep enclosing the same text.
  bool fixTextTags = true;
  // Western digits stay Western digits instead of becoming Arabic-Indic (or Persian) digits.
  bool preserveNumbers = false;
};

// Shapes text after text; its working storage is kept from one call to the next, so that a shaper
// that is kept (with its output text) stops allocating once it has seen texts of the usual size.
class RightToLeftShaper {
 public:
  RightToLeftShaper();
  ~RightToLeftShaper();
  RightToLeftShaper(const RightToLeftShaper&) = delete;
  RightToLeftShaper& operator=(const RightToLeftShaper&) = delete;

  // The shaped form of the UTF-8 text replaces the content of `out` (whose storage is reused).
  void Shape(std::string_view text, const RightToLeftOptions& options, std::string& out);

 private:
  class Work;
  std::unique_ptr<Work> work_;
};

// The same with a shaper of its own, for a single text.
void ShapeRightToLeft(std::string_view text, const RightToLeftOptions& options, std::string& out);

}  // namespace engine
