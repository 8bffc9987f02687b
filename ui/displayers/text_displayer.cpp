#include "ui/displayers/text_displayer.h"

#include <variant>

#include "engine/game_object.h"
#include "engine/text_asset.h"
#include "engine/ui/text.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

void TextDisplayer::SetText(const std::string& text) {
  if (GetDisplayingText() == text) return;
  Display(text);
  TextChanged.Invoke(this);
}

void TextDisplayer::Display(const engine::TextAsset* textAsset) {
  SetText(engine::IsAlive(textAsset) ? textAsset->text : std::string());
}

void TextDisplayer::Display(NumberBehaviour* number) {
  SetText(engine::IsAlive(number) ? engine::ToText(number->ValueAsFloat()) : std::string());
}

void TextDisplayer::DisplayValue(const engine::FormatArg& value) {
  SetText(std::holds_alternative<std::nullptr_t>(value.value()) ? std::string() : engine::ToText(value));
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
