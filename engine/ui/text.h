#pragma once
// A text label of the user interface: its text, size, colour (the graphic's) and alignment in its
// rectangle. With rich text on, colour and style tags in the text are markup, not characters.
#include <string>
#include <utility>

#include "engine/enum_names.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
ENGINE_NAMESPACE_ENUM_NAMES(TextAnchor, "TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                            MiddleRight, LowerLeft, LowerCenter, LowerRight)

class Text : public Graphic {
 public:
  Text() = default;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool richText) { supportRichText_ = richText; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
};

}  // namespace engine
