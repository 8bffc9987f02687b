#pragma once
// A text label of the user interface: its text, font, size, colour (the graphic's), alignment in
// its rectangle and line spacing. With rich text on, colour and style tags in the text are markup,
// not characters. With best fit on, the drawn size may shrink or grow between the best-fit sizes.
// Lines that pass the bottom of its rectangle are cut off there when the vertical wrap mode
// truncates, and drawn on beyond it when it overflows.
// Its mesh is a quad of two triangles (six vertices) a letter, every character but line ends, laid
// out in its rectangle by the world's text metrics as the front end lays it out, in the letters'
// colours; the mesh modifiers beside it change that mesh when it is rebuilt. It is rebuilt when the
// text, its look or its rectangle change.
#include <string>
#include <utility>
#include <vector>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/render/font.h"
#include "engine/ui/mesh_graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
ENGINE_NAMESPACE_ENUM_NAMES(VerticalWrapMode, "VerticalWrapMode", Truncate, Overflow)

class Text : public MeshGraphic {
 public:
  Text() = default;

  // A letter of the mesh: its character, its line, and the line ends of the text before it.
  struct Letter {
    std::string text;
    int line = 0;
    int lineEndsBefore = 0;
  };
  // The letters of the mesh as last built, one quad each, in order.
  const std::vector<Letter>& letters() const { return letters_; }
  // The text as the mesh shows it: the text itself while no modifier changes the mesh, else its
  // letters whose quads are not fully transparent, with the text's line ends.
  std::string ShownText();
  // The distance between lines of the text at its size, spacing included.
  float LineHeight() const;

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

 protected:
  void OnPopulateMesh(Mesh& mesh) override;
  bool SourceChanged() override;

 private:
  struct Source {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = false;
    const Font* font = nullptr;
    float lineSpacing = 0;
    Color color;
    float x = 0, y = 0, width = 0, height = 0;
    const TextMetrics* metrics = nullptr;
    bool operator==(const Source&) const = default;
  };
  Source CurrentSource() const;

  Source built_;
  std::vector<Letter> letters_;
  // The layout of the last build and what it was made from: a rebuild for the modifiers alone
  // (a mask's progress moved) lays nothing out again.
  std::vector<PlacedLetter> laidOut_;
  Source laidOutFrom_;
  bool hasLayout_ = false;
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
