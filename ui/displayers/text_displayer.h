#pragma once
// What every shown text goes through: a component beside whatever text renderer its object
// carries, which others write to without knowing the renderer. Writing a text that is already
// shown does nothing; any other write shows it and raises TextChanged.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/format.h"
#include "engine/object.h"
#include "engine/text_asset.h"
#include "framework/numbers/number_behaviour.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace wx {

class TextDisplayer : public engine::Behaviour {
 public:
  // After the shown text changed through SetText.
  engine::Event<TextDisplayer*> TextChanged;

  // Puts the text on the renderer, without the comparison and without the event.
  virtual void Display(const std::string& text) = 0;
  // The writes below go through SetText (with the comparison and the event).
  // The asset's text; the empty text for none.
  void Display(const engine::TextAsset* textAsset);
  // The number's value as a float in its default text form; the empty text for none.
  void Display(NumberBehaviour* number);
  // No value: the empty text.
  void Display(std::nullptr_t) { SetText(std::string()); }
  // Any other value in its default text form ("7" for 7); the empty text for none.
  template <engine::FormatArgSource T>
    requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::nullptr_t> &&
             !std::is_convertible_v<T, const engine::TextAsset*> && !std::is_convertible_v<T, NumberBehaviour*>)
  void Display(const T& value) {
    DisplayValue(engine::FormatArg(value));
  }
  // The text the renderer shows now; none when there is nothing that shows a text.
  virtual std::optional<std::string> GetDisplayingText() = 0;

  std::optional<std::string> Text() { return GetDisplayingText(); }
  // An absent text and the empty text differ: writing the empty text where no text is shown
  // counts as a change.
  void SetText(const std::string& text);

 private:
  void DisplayValue(const engine::FormatArg& value);
};

// The displayer of the text renderer on its own object: the user interface's text, else a text
// placed in the scene (3D text); looked for on every use until one is found, then kept. With both
// on the object, only the user interface's text is used.
class GenericTextDisplayer : public TextDisplayer {
 public:
  using TextDisplayer::Display;
  // Nothing while the object has no text renderer.
  void Display(const std::string& text) override;
  std::optional<std::string> GetDisplayingText() override;

 private:
  // False while the object has neither.
  bool Find();

  engine::Ref<engine::Text> text_;
  engine::Ref<engine::TextMesh> mesh_;
};

}  // namespace wx
