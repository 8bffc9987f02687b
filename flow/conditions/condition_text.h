#pragma once
// How conditions and switches write values and lists into their authoring descriptions.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/enum_names.h"
#include "engine/format.h"
#include "engine/object.h"

namespace wx::condition_text {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// A value as a description shows it: an enumerator's name, an object's name ("null" for none),
// a text as itself, anything else in its default text form.
template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return engine::EnumToString(value);
  } else if constexpr (IsRef<T>::value) {
    return value ? value->name() : std::string("null");
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return engine::ToText(value);
  }
}

// The text of every item, joined by the separator.
template <class Range, class Text>
std::string Join(const Range& items, std::string_view separator, Text text) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += separator;
    first = false;
    out += text(item);
  }
  return out;
}

template <class Range>
std::string Join(const Range& items, std::string_view separator) {
  return Join(items, separator, [](const auto& item) { return ValueText(item); });
}

}  // namespace wx::condition_text
