/*
 * Turns assets, numbers and other values into text and sends them through SetText, which compares,
 * displays and then announces. The generic displayer supplies the two ends of that path, reading
 * from and writing to the renderer it finds.
 */
#include "ui/displayers/text_displayer.h"

#include <variant>

#include "engine/game_object.h"
#include "engine/render/text_mesh.h"
#include "engine/text_asset.h"
#include "engine/ui/text.h"
#include "framework/numbers/number_behaviour.h"

namespace wx {

void TextDisplayer::SetText(const std::string& text) {
  // An absent text equals no string, so without a renderer even an empty write goes on to raise
  // the event.
  if (GetDisplayingText() == text) return;
  Display(text);
  // Raised after Display, so that a listener asking for the text gets the new one.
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

bool GenericTextDisplayer::Find() {
  if (text_ || mesh_) return true;
  if ((text_ = GetComponent<engine::Text>())) return true;
  mesh_ = GetComponent<engine::TextMesh>();
  return static_cast<bool>(mesh_);
}

void GenericTextDisplayer::Display(const std::string& text) {
  if (!Find()) return;
  if (text_)
    text_->SetText(text);
  else
    mesh_->SetText(text);
}

std::optional<std::string> GenericTextDisplayer::GetDisplayingText() {
  if (!Find()) return std::nullopt;
  return text_ ? text_->text() : mesh_->text();
}

}  // namespace wx
