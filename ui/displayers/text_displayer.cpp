#include "ui/displayers/text_displayer.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace wx {

void TextDisplayer::SetText(const std::string& text) {
  if (GetDisplayingText() == text) return;
  Display(text);
  TextChanged.Invoke(this);
}

engine::Text* GenericTextDisplayer::Renderer() {
  // Looked for again on every use until one is found, then kept.
  if (!text_) text_ = GetComponent<engine::Text>();
  return text_.get();
}

void GenericTextDisplayer::Display(const std::string& text) {
  if (engine::Text* renderer = Renderer()) renderer->SetText(text);
}

std::optional<std::string> GenericTextDisplayer::GetDisplayingText() {
  engine::Text* renderer = Renderer();
  if (!renderer) return std::nullopt;
  return renderer->text();
}

}  // namespace wx
