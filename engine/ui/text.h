#pragma once
// A text label of the user interface: its text, font, size, colour (the graphic's), alignment in
// its rectangle and line spacing. With rich text on, colour and style tags in the text are markup,
// not characters. With best fit on, the drawn size may shrink or grow between the best-fit sizes.
// Lines that pass the bottom of its rectangle are cut off there when the vertical wrap mode
// truncates, and drawn on beyond it when it overflows.
#include <string>
#include <utility>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/render/font.h"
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

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(VerticalWrapMode, "VerticalWrapMode", Truncate, Overflow)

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
  // None: the front end's own choice.
  Font* font() const { return font_.get(); }
  void SetFont(Font* font) { font_ = font; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { resizeTextForBestFit_ = bestFit; }
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void SetResizeTextMinSize(int size) { resizeTextMinSize_ = size; }
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void SetResizeTextMaxSize(int size) { resizeTextMaxSize_ = size; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
  Ref<Font> font_;
  float lineSpacing_ = 1;
  bool resizeTextForBestFit_ = false;
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;
  // The game's texts are laid out to run on past short rectangles.
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;
};

}  // namespace engine
