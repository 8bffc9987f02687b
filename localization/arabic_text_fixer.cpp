#include "localization/arabic_text_fixer.h"

#include <algorithm>

#include "engine/text/right_to_left.h"
#include "engine/text/utf8.h"
#include "engine/world.h"

namespace wx {

namespace {

// The output text and the shaper's working storage, kept for the run.
struct TextBuilder {
  TextBuilder() { text.reserve(2048); }
  std::string text;
  engine::RightToLeftShaper shaper;
};
engine::PerWorld<TextBuilder> gBuilder;

}  // namespace

std::string ArabicTextFixer::Fix(std::string_view arabicText, bool preserveNumbers) {
  if (arabicText.empty()) return {};
  TextBuilder& textBuilder = *gBuilder;
  std::string& builder = textBuilder.text;
  engine::RightToLeftOptions options;
  options.farsi = false;
  options.fixTextTags = true;
  options.preserveNumbers = preserveNumbers;
  textBuilder.shaper.Shape(arabicText, options, builder);
  // A character that came after a closing quotation mark (a full stop after a quote) goes back
  // behind the mark.
  const std::size_t first = engine::Utf8CharLength(builder, 0);
  if (first < builder.size() && builder[first] == '"')
    std::rotate(builder.begin(), builder.begin() + static_cast<std::ptrdiff_t>(first),
                builder.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  return builder;
}

}  // namespace wx
