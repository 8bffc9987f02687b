#pragma once
// Name tables for enumerations that are saved, logged or shown: each member's value and declared
// name, and the enumeration's full type name. Save keys are built from these names, so they are
// written exactly as declared.
//
// A table is a function EnumNameTable(E) found by argument-dependent lookup, declared next to the
// enumeration with one of two macros:
//
//   class TransitionManager {
//    public:
//     enum class StateTypes { Out = 0, TransitionIn = 1, In = 2, TransitionOut = 3 };
//     ENGINE_ENUM_NAMES(StateTypes, "TransitionManager.StateTypes", Out, TransitionIn, In,
//                       TransitionOut)
//   };
//
//   namespace wx {
//   enum class ElementType { Fire = 0, Water = 1 };
//   ENGINE_NAMESPACE_ENUM_NAMES(ElementType, "ElementType", Fire, Water)
//   }
//
// Inside a class the table is a hidden friend; at namespace scope it is a free function, which
// must be in the enumeration's own namespace for the lookup to find it. C++ has no declaration that
// means both, hence the two spellings of one table.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumMember {
  E value{};
  std::string_view name;
};

template <class E, std::size_t N>
struct EnumTable {
  std::string_view typeName;
  std::array<EnumMember<E>, N> members{};
};

namespace detail {

constexpr std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Pairs the listed values with their names, taken from the same list spelt as text
// ("Out, TransitionIn, In"); the names point into that string literal.
template <class E, std::size_t N>
constexpr EnumTable<E, N> MakeEnumTable(std::string_view typeName, const E (&values)[N], std::string_view names) {
  EnumTable<E, N> table{typeName, {}};
  std::size_t start = 0;
  for (std::size_t i = 0; i < N; ++i) {
    std::size_t end = std::min(names.find(',', start), names.size());
    table.members[i] = {values[i], TrimSpaces(names.substr(start, end - start))};
    start = end + 1;
  }
  return table;
}

}  // namespace detail

#define ENGINE_DETAIL_ENUM_NAME_TABLE(Enum, TypeName, ...)                                    \
  constexpr auto EnumNameTable(Enum) {                                                        \
    using enum Enum;                                                                          \
    constexpr Enum values[] = {__VA_ARGS__};                                                  \
    return ::engine::detail::MakeEnumTable(std::string_view(TypeName), values, #__VA_ARGS__); \
  }

// The table of an enumeration declared in the enclosing class (a hidden friend).
#define ENGINE_ENUM_NAMES(Enum, TypeName, ...) friend ENGINE_DETAIL_ENUM_NAME_TABLE(Enum, TypeName, __VA_ARGS__)

// The table of an enumeration declared at namespace scope, in the same namespace.
#define ENGINE_NAMESPACE_ENUM_NAMES(Enum, TypeName, ...) ENGINE_DETAIL_ENUM_NAME_TABLE(Enum, TypeName, __VA_ARGS__)

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires { EnumNameTable(E{}); };

// The table itself, built once at compile time.
template <HasEnumNames E>
inline constexpr auto kEnumNames = EnumNameTable(E{});

namespace detail {
template <class E, std::size_t N>
constexpr std::array<E, N> AscendingValues(const EnumTable<E, N>& table) {
  std::array<E, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = table.members[i].value;
  std::sort(values.begin(), values.end(), [](E a, E b) {
    return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
  });
  return values;
}
template <HasEnumNames E>
inline constexpr auto kAscendingValues = AscendingValues(kEnumNames<E>);
}  // namespace detail

// The declared name of the value (the first one listed when two names share a value); empty for
// a value that has no member.
template <HasEnumNames E>
constexpr std::string_view EnumName(E value) {
  for (const auto& member : kEnumNames<E>.members)
    if (member.value == value) return member.name;
  return {};
}

// The member declared with exactly this name.
template <HasEnumNames E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& member : kEnumNames<E>.members)
    if (member.name == name) return member.value;
  return std::nullopt;
}

template <HasEnumNames E>
constexpr std::string_view EnumTypeName() {
  return kEnumNames<E>.typeName;
}

// Every member's value, in ascending numeric order.
template <HasEnumNames E>
constexpr std::span<const E> EnumValues() {
  return detail::kAscendingValues<E>;
}

// The member name, or the number for a value without one (and for enumerations without a table).
template <class E>
  requires std::is_enum_v<E>
std::string EnumToString(E value) {
  if constexpr (HasEnumNames<E>) {
    if (std::string_view name = EnumName(value); !name.empty()) return std::string(name);
  }
  if constexpr (std::is_signed_v<std::underlying_type_t<E>>)
    return std::to_string(static_cast<long long>(value));
  else
    return std::to_string(static_cast<unsigned long long>(value));
}

}  // namespace engine
