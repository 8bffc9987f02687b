#pragma once
// The output end of a number: scenes bind number changes to Value and each displayer shows the
// number its own way. Setting the value always displays it, also when it did not change.
#include <string>

#include "engine/component.h"
#include "engine/math/mathf.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wx {

class TextDisplayer;

class NumberDisplayer : public engine::Behaviour {
 public:
  float value = 0;

  float Value() const { return value; }
  void SetValue(float newValue) {
    value = newValue;
    Display(value);
  }
  // The value converted toward zero.
  int ValueAsInt() const { return engine::Mathf::ToIntSaturating(value); }
  void SetValueAsInt(int newValue) { SetValue(static_cast<float>(newValue)); }

  virtual void Display(float number) = 0;
};

// Shows the number as a text on the text displayer of its object (a generic one is added when
// there is none); each kind differs only in how it writes the number.
class NumberTextDisplayer : public NumberDisplayer {
 public:
  float NumberValue() const { return Value(); }
  void SetNumberValue(float newValue) { SetValue(newValue); }
  wx::TextDisplayer* TextDisplayer();

  void Display(float number) override;
  virtual std::string FormatNumberValueToString(float numberValue) = 0;

  // Moves the value linearly to the target over `time` seconds of game time, one step a frame
  // (a new tween replaces a running one). A time of 0 or less jumps to the target at once.
  void TweenValueTo(float targetValue, float time);

  engine::Ref<wx::TextDisplayer> textDisplayer;

 private:
  engine::Routine Tween(float targetValue, float time);
};

// The number rounded to an integer, capped at maxValue (0: no cap), zero-padded to digitsCount
// digits (more digits are kept).
class DigitalDisplayer : public NumberTextDisplayer {
 public:
  enum class FloatToIntMethods { Floor = 0, Ceil = 1, Round = 2 };

  int digitsCount = 3;
  int maxValue = 0;
  FloatToIntMethods floatToIntMethod = FloatToIntMethods::Round;
  // Built from digitsCount on first use when empty ("{0:000}" for three digits).
  std::string stringFormat;

  std::string FormatNumberValueToString(float numberValue) override;
};

// The number with floatPrecision decimals ("{0:0.00}" for two); 0 or less: its default text.
class FloatNumberDisplayer : public NumberTextDisplayer {
 public:
  int floatPrecision = 1;

  std::string FormatNumberValueToString(float numberValue) override;
};

class StringFormatNumberDisplayer : public NumberTextDisplayer {
 public:
  std::string format = "Number = {0:0.0}";

  std::string FormatNumberValueToString(float numberValue) override;
};

// The number as a duration in seconds: the tokens of timeFormat become minutes (not limited to
// 59), seconds and milliseconds.
class TimeDisplayer : public NumberTextDisplayer {
 public:
  static constexpr const char* TextFormatTokenMinutes = "[m]";
  static constexpr const char* TextFormatTokenSeconds = "[s]";
  static constexpr const char* TextFormatTokenMilliseconds = "[ms]";

  std::string timeFormat = "[m]'[s]\"[ms]";

  std::string FormatNumberValueToString(float numberValue) override;
};

}  // namespace wx
