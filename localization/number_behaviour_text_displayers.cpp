/*
 * Draws numbers as text in two ways. The single-number displayer gathers the chosen properties as
 * floats, fills the format in use with them and passes the text to its displayer and to
 * onTextUpdate. It polls in LateUpdate against the values kept by SaveLastValues, so a redraw for
 * a moved number has to save them afterwards or it would repeat each frame. The list displayer
 * does not poll: between OnEnable and OnDisable it listens to its numbers' change events and
 * redraws from the handler.
 */
#include "localization/number_behaviour_text_displayers.h"

#include <span>
#include <utility>

#include "engine/format.h"
#include "engine/game_object.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/number_behaviour.h"
#include "localization/localization.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

// Asked anew at each draw, so a changed asset, default or language shows with the next draw.
std::string FormatOf(const LocalizedText& localized, const std::string& fallback) {
  return localized.IsValid() ? localized.ToString() : fallback;
}

// The format filled with the values, or without a format the values joined by ", ".
std::string ComposeText(const std::string& format, const std::vector<float>& values) {
  // The place in values is the placeholder's index: {1} picks values[1].
  std::vector<engine::FormatArg> args(values.begin(), values.end());
  if (format.empty()) {
    std::string text;
    // The separator goes before all but the first value: a, b and c give "a, b, c", and no values
    // give empty text.
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + engine::ToText(args[i]);
    return text;
  }
  engine::Result<std::string> text = engine::TryFormat(format, std::span<const engine::FormatArg>(args));
  // When the format cannot be filled, for example {3} with two values, the raw format is shown
  // instead.
  return text.ok() ? std::move(text).value() : format;
}

}  // namespace

void NumberBehaviourTextDisplayer::SetNumberBehaviour(NumberBehaviour* number) {
  // Setting the number already in place does not even redraw.
  if (numberBehaviour.get() == number) return;
  numberBehaviour = number;
  // Null draws empty text. SaveLastValues then keeps the old number's values, but LateUpdate
  // returns before reading them while there is no number.
  UpdateDisplay();
  SaveLastValues();
}

void NumberBehaviourTextDisplayer::SetDefaultTextFormat(std::string format) {
  defaultTextFormat = std::move(format);
  // The saved values stay as they are, so a number that has moved in the meantime is still noticed
  // by LateUpdate.
  UpdateDisplay();
}

void NumberBehaviourTextDisplayer::SetTextFormatAsset(LocalizationTextAsset* asset) {
  textFormat.textAsset = asset;
  UpdateDisplay();
}

std::string NumberBehaviourTextDisplayer::CurrentTextFormat() const { return FormatOf(textFormat, defaultTextFormat); }

void NumberBehaviourTextDisplayer::UpdateDisplay() {
  // Stays empty without a number and is still shown and sent, which wipes the text of a number
  // that was removed.
  std::string text;
  if (NumberBehaviour* number = numberBehaviour.get()) {
    // Changes the component's own list, so the default remains for later draws.
    if (valueTypes.empty()) valueTypes = {ValueTypes::Value};
    std::vector<float> values;
    // The list's order sets the placeholder indexes: {Value, Max} with 3 and 10 makes 3 argument
    // {0} and 10 argument {1}. A type listed twice takes two places.
    for (const ValueTypes type : valueTypes) {
      switch (type) {
        case ValueTypes::Value:
          values.push_back(number->ValueAsFloat());
          break;
        case ValueTypes::Min:
          values.push_back(number->MinValueAsFloat());
          break;
        case ValueTypes::Max:
          values.push_back(number->MaxValueAsFloat());
          break;
        case ValueTypes::Progress:
          values.push_back(number->Progress());
          break;
        default:
          // An unknown type still takes a place, so the values after it keep their indexes.
          values.push_back(0);
          break;
      }
    }
    text = ComposeText(CurrentTextFormat(), values);
  }
  if (textDisplayer) textDisplayer->SetText(text);
  // Sent at each draw, even without a text displayer or when the text is the same as before.
  onTextUpdate.Invoke(text);
}

void NumberBehaviourTextDisplayer::SaveLastValues() {
  NumberBehaviour* number = numberBehaviour.get();
  if (!number) return;
  lastValue = number->ValueAsFloat();
  lastMax = number->MaxValueAsFloat();
  lastMin = number->MinValueAsFloat();
  lastProgress = number->Progress();
}

void NumberBehaviourTextDisplayer::LateUpdate() {
  NumberBehaviour* number = numberBehaviour.get();
  if (!number) return;
  // All four are compared whatever valueTypes holds, so a moved maximum redraws even when just the
  // value is shown.
  if (number->ValueAsFloat() != lastValue || number->MaxValueAsFloat() != lastMax ||
      number->MinValueAsFloat() != lastMin || number->Progress() != lastProgress) {
    UpdateDisplay();
    SaveLastValues();
  }
}

void NumberBehaviourTextDisplayer::Reset() {
  // An assigned displayer is kept, and each search runs only if those before it found nothing.
  if (!textDisplayer) {
    textDisplayer = GetComponent<wx::TextDisplayer>();
    if (!textDisplayer) textDisplayer = GetComponentInChildren<wx::TextDisplayer>();
    if (!textDisplayer) textDisplayer = GetComponentInParent<wx::TextDisplayer>();
    if (!textDisplayer) textDisplayer = gameObject()->AddComponent<GenericTextDisplayer>();
  }
  if (!numberBehaviour) numberBehaviour = GetComponent<NumberBehaviour>();
}

void NumberBehaviourTextDisplayer::HandleEnabled() {
  LanguageChangeAwareBehavior::HandleEnabled();
  // Saved last, so LateUpdate reacts to moves made after enabling, not to those made while
  // disabled.
  SaveLastValues();
}

void NumberBehaviourTextDisplayer::ResponseToLanguage(LocalizationLanguageTypes) {
  // The format can change with the language while the number stands still, which LateUpdate would
  // not notice.
  UpdateDisplay();
  SaveLastValues();
}

std::string NumberBehavioursTextDisplayer::CurrentTextFormat() const { return FormatOf(textFormat, defaultTextFormat); }

void NumberBehavioursTextDisplayer::UpdateDisplay() {
  if (!textDisplayer) return;
  std::vector<float> values;
  // A missing entry leaves no gap: with the second of three missing, the third number becomes {1}.
  for (const auto& number : numberBehaviours)
    if (number) values.push_back(number->ValueAsFloat());
  // An empty list gives empty text, while a list of missing entries only still goes through the
  // format, so its fixed words appear.
  textDisplayer->SetText(values.empty() && numberBehaviours.empty() ? std::string()
                                                                    : ComposeText(CurrentTextFormat(), values));
}

void NumberBehavioursTextDisplayer::OnEnable() {
  UpdateDisplay();
  // OnDisable walks the list again to take the handlers off, so the list must hold the same
  // numbers until then. A number added while enabled is drawn, but its changes do not cause a
  // redraw.
  for (const auto& number : numberBehaviours)
    if (number) number->ValueAsFloatChanged.Add(this, &NumberBehavioursTextDisplayer::HandleValueChanged);
}

void NumberBehavioursTextDisplayer::OnDisable() {
  for (const auto& number : numberBehaviours)
    if (number) number->ValueAsFloatChanged.Remove(this, &NumberBehavioursTextDisplayer::HandleValueChanged);
}

void NumberBehavioursTextDisplayer::Reset() {
  if (!textDisplayer) textDisplayer = GetComponent<wx::TextDisplayer>();
  // A list that holds only missing entries is not empty and is left alone.
  if (numberBehaviours.empty())
    if (auto* number = GetComponent<IntBehaviour>()) numberBehaviours.emplace_back(number);
}

}  // namespace wx
