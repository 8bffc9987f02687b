#pragma once
// What every shown text goes through: a component beside whatever text renderer its object
// carries, which others write to without knowing the renderer. Writing a text that is already
// shown does nothing; any other write shows it and raises TextChanged.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {
class Text;
}  // namespace engine

namespace wx {

class TextDisplayer : public engine::Behaviour {
 public:
  // After the shown text changed through SetText.
  engine::Event<TextDisplayer*> TextChanged;

  // Puts the text on the renderer, without the comparison and without the event.
  virtual void Display(const std::string& text) = 0;
  // The text the renderer shows now; none when there is nothing that shows a text.
  virtual std::optional<std::string> GetDisplayingText() = 0;

  std::optional<std::string> Text() { return GetDisplayingText(); }
  // An absent text and the empty text differ: writing the empty text where no text is shown
  // counts as a change.
  void SetText(const std::string& text);
};

// The displayer of the user interface's text renderer on its own object, found on first use.
class GenericTextDisplayer : public TextDisplayer {
 public:
  // Nothing while the object has no text renderer.
  void Display(const std::string& text) override;
  std::optional<std::string> GetDisplayingText() override;

 private:
  engine::Text* Renderer();

  engine::Ref<engine::Text> text_;
};

}  // namespace wx
