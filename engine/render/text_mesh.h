#pragma once
// A text placed in the scene (outside the user interface): its text, font, size in points, the
// size of a character in scene units, the spacing of its lines and its colour.
#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/object.h"
#include "engine/render/font.h"

namespace engine {

class TextMesh : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // None when it has none or the font was destroyed.
  Font* font() const { return font_.get(); }
  void SetFont(Font* font) { font_ = font; }
  // 0 draws at the font's own size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 0;
  float characterSize_ = 1;
  float lineSpacing_ = 1;
  Color color_ = Color::white;
};

}  // namespace engine
