#pragma once
// Names and values of enumerations that have a name table (ENGINE_ENUM_NAMES). Save keys are built
// from these names, so they are the members' names exactly as declared.
#include <string>
#include <vector>

#include "engine/enum_names.h"

namespace wx {

struct EnumHelper {
  // The declared member name; empty for a value that no member has.
  template <engine::HasEnumNames E>
  static std::string EnumToString(E enumValue) {
    return std::string(engine::EnumName(enumValue));
  }

  template <engine::HasEnumNames E>
  static int GetEnumValuesCount() {
    return static_cast<int>(engine::EnumValues<E>().size());
  }

  // Every member's value, in ascending numeric order.
  template <engine::HasEnumNames E>
  static std::vector<E> GetEnumValues() {
    auto values = engine::EnumValues<E>();
    return {values.begin(), values.end()};
  }
};

}  // namespace wx
