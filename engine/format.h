#pragma once
// Composite formatting with numbered placeholders, the text convention of the game's messages and
// localized texts: "{index[,alignment][:format]}", with "{{" and "}}" for literal braces.
//
//   Format("{0} has {1:0.00} hp", creature, 12.5f)  ->  "Mage (Creature) has 12.50 hp"
//
// Numbers follow the invariant culture: "." for decimals, "," between groups of three digits.
// Default texts: integers plain; floats the shortest text that reads back to the same value
// ("0.1", "1E+20"); bools "True"/"False"; enumerations their member name; objects
// "Name (Type)"; none "null".
//
// Numeric formats: standard "D", "F", "N", "P", "E", "X" (integers only), "G", "R", each with
// an optional precision ("F2", "p1"; a lower-case letter gives lower-case hex and exponent), and
// custom formats made of "0", "#", ".", ",", "%", quoted or backslash-escaped literal text and
// any other literal character ("0.00", "#,##0.0", "0.0%"). Standard formats work on the exact
// binary value; custom formats first keep 7 significant digits of a float and 15 of a double.
// Rounding is half away from zero.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/enum_names.h"
#include "engine/object.h"
#include "engine/result.h"

namespace engine {

template <class T>
concept HasToString = requires(const T& value) {
  { value.ToString() } -> std::convertible_to<std::string>;
};

// What a placeholder's argument may be.
template <class T>
concept FormatArgSource =
    std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, float> ||
    std::is_same_v<T, double> || std::is_enum_v<T> || std::is_convertible_v<const T&, std::string_view> ||
    (std::is_pointer_v<T> && std::derived_from<std::remove_cv_t<std::remove_pointer_t<T>>, Object>) || HasToString<T>;

// One argument, captured as the few kinds of value that formatting tells apart.
class FormatArg {
 public:
  struct Integer {
    std::uint64_t bits = 0;  // the value in 64-bit two's complement
    bool isSigned = false;
    unsigned char bytes = 8;  // size of the original type, for the hex text of negative values
  };
  struct Enumerator {
    Integer number;
    std::string_view name;  // empty when the value has no member (or the enumeration no table)
  };
  // nullptr_t stands for none; std::string for texts, objects and values with a ToString.
  using Value = std::variant<std::nullptr_t, Integer, float, double, bool, std::string, Enumerator>;

  FormatArg() = default;
  template <FormatArgSource T>
  FormatArg(const T& value) : value_(Capture(value)) {}  // NOLINT: implicit on purpose

  const Value& value() const { return value_; }

 private:
  template <class I>
  static Integer MakeInteger(I value) {
    return {static_cast<std::uint64_t>(value), std::is_signed_v<I>, sizeof(I)};
  }

  template <class T>
  static Value Capture(const T& value) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
      return nullptr;
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
      return value;
    } else if constexpr (std::is_same_v<T, char>) {
      return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
      return MakeInteger(value);
    } else if constexpr (std::is_enum_v<T>) {
      Enumerator e{MakeInteger(static_cast<std::underlying_type_t<T>>(value)), {}};
      if constexpr (HasEnumNames<T>) e.name = EnumName(value);
      return e;
    } else if constexpr (std::is_pointer_v<T> && !std::is_convertible_v<T, std::string_view>) {
      const Object* object = value;
      if (!IsAlive(object)) return std::string("null");
      return object->ToString();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return nullptr;
      }
      return std::string(std::string_view(value));
    } else {
      return std::string(value.ToString());
    }
  }

  Value value_ = nullptr;
};

// The longest text formatting makes: plenty for any text the game shows, and a bound on what a
// pattern from data (a translation, a saved or typed text) can ask for.
inline constexpr std::size_t kMaxFormattedBytes = std::size_t{1} << 20;

// The text of the arguments put into the pattern's placeholders; an error names what is wrong
// with the pattern (an unmatched brace, a bad index, alignment or format), the missing argument,
// or a result that would be longer than kMaxFormattedBytes.
Result<std::string> TryFormat(std::string_view pattern, std::span<const FormatArg> args);

template <FormatArgSource... A>
Result<std::string> TryFormat(std::string_view pattern, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return TryFormat(pattern, std::span<const FormatArg>(list));
}

// The formatted text, or the pattern unchanged when it cannot be formatted (callers that must
// report the problem use TryFormat).
template <FormatArgSource... A>
std::string Format(std::string_view pattern, const A&... args) {
  Result<std::string> text = TryFormat(pattern, args...);
  return text.ok() ? std::move(text).value() : std::string(pattern);
}

// The default text of one value: what "{0}" shows.
std::string ToText(const FormatArg& value);

template <FormatArgSource T>
std::string ToText(const T& value) {
  return ToText(FormatArg(value));
}

}  // namespace engine
