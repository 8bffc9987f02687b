/*
 * Writes numbers as text. SetValue stores the number and calls Display, which asks the subclass
 * for the text through FormatNumberValueToString and puts it on the text displayer. A tween takes
 * the same path by calling SetValue once a frame, so each intermediate value is formatted like a
 * final one.
 */
#include "ui/displayers/number_displayer.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "ui/displayers/text_displayer.h"

namespace wx {
namespace {

// The digits must be above 0, which both callers check first, since a negative count would turn
// into a huge length. The head "{0:0." with 2 digits gives "{0:0.00}".
std::string ZeroDigitsFormat(std::string_view head, int digits) {
  return std::string(head) + std::string(static_cast<std::size_t>(digits), '0') + "}";
}

void ReplaceAll(std::string& text, std::string_view token, const std::string& with) {
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size()))
    text.replace(at, token.size(), with);
}

}  // namespace

wx::TextDisplayer* NumberTextDisplayer::TextDisplayer() {
  if (!textDisplayer) {
    textDisplayer = GetComponent<wx::TextDisplayer>();
    if (!textDisplayer) textDisplayer = gameObject()->AddComponent<GenericTextDisplayer>();
  }
  return textDisplayer.get();
}

void NumberTextDisplayer::Display(float number) { TextDisplayer()->SetText(FormatNumberValueToString(number)); }

void NumberTextDisplayer::TweenValueTo(float targetValue, float time) {
  // Stopping comes before the jump too, or a running tween would overwrite the target on its next
  // step.
  StopAllRoutines();
  if (!(time > 0)) {
    SetValue(targetValue);
    return;
  }
  StartRoutine(Tween(targetValue, time));
}

engine::Routine NumberTextDisplayer::Tween(float targetValue, float time) {
  const float start = value;
  float elapsed = 0;
  while (elapsed < time) {
    co_await engine::NextFrame();
    elapsed += world().time().deltaTime();
    const float t = engine::Mathf::Clamp01(elapsed / time);
    // From 10 to 20 over 2 seconds, 0.5 elapsed gives t = 0.25 and the value 12.5. The last step
    // sets the target itself, free of rounding error.
    SetValue(t >= 1 ? targetValue : start + (targetValue - start) * t);
  }
}

std::string DigitalDisplayer::FormatNumberValueToString(float numberValue) {
  if (stringFormat.empty()) stringFormat = digitsCount <= 0 ? "{0}" : ZeroDigitsFormat("{0:", digitsCount);
  // The cap comes before the rounding: with maxValue 99 and Ceil, 99.4 becomes 99 and not 100.
  if (maxValue != 0 && numberValue >= static_cast<float>(maxValue)) numberValue = static_cast<float>(maxValue);
  int number = 0;
  switch (floatToIntMethod) {
    case FloatToIntMethods::Floor:
      number = engine::Mathf::FloorToInt(numberValue);
      break;
    case FloatToIntMethods::Ceil:
      number = engine::Mathf::CeilToInt(numberValue);
      break;
    case FloatToIntMethods::Round:
      number = engine::Mathf::RoundToInt(numberValue);
      break;
  }
  return engine::Format(stringFormat, number);
}

std::string FloatNumberDisplayer::FormatNumberValueToString(float numberValue) {
  if (floatPrecision <= 0) return engine::ToText(numberValue);
  return engine::Format(ZeroDigitsFormat("{0:0.", floatPrecision), numberValue);
}

std::string StringFormatNumberDisplayer::FormatNumberValueToString(float numberValue) {
  return engine::Format(format, numberValue);
}

// In the default format 125.25 becomes 02'05"250. The closing bracket keeps "[m]" from matching
// inside "[ms]", so minutes can be replaced first.
std::string TimeDisplayer::FormatNumberValueToString(float numberValue) {
  std::string text = timeFormat;
  const int wholeSeconds = engine::Mathf::FloorToInt(numberValue);
  if (text.find(TextFormatTokenMinutes) != std::string::npos)
    ReplaceAll(text, TextFormatTokenMinutes, engine::Format("{0:00}", engine::Mathf::FloorToInt(numberValue / 60)));
  if (text.find(TextFormatTokenSeconds) != std::string::npos)
    ReplaceAll(text, TextFormatTokenSeconds, engine::Format("{0:00}", wholeSeconds % 60));
  if (text.find(TextFormatTokenMilliseconds) != std::string::npos) {
    const float fraction = numberValue - std::floor(numberValue);
    ReplaceAll(text, TextFormatTokenMilliseconds,
               engine::Format("{0:000}", engine::Mathf::FloorToInt(fraction * 1000)));
  }
  return text;
}

}  // namespace wx
