/*
 * Checks the name tables that macros attach to enumerations, both for an enum inside a class and
 * for enums at namespace scope. Values are turned into names and back, and the same table gives
 * the type's display name and the list of its values. Some checks are static_asserts, so a table
 * that could not be read at compile time would stop the build. Unlisted has no table and shows
 * what remains possible without one.
 */
#include "engine/enum_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class TransitionManager {
 public:
  enum class StateTypes { Out = 0, TransitionIn = 1, In = 2, TransitionOut = 3 };
  ENGINE_ENUM_NAMES(StateTypes, "TransitionManager.StateTypes", Out, TransitionIn, In, TransitionOut)

  // A member function of the owner sees the table while the class is still being defined.
  std::string_view StateName() const { return engine::EnumName(state); }
  StateTypes state = StateTypes::In;
};

// Listed out of numeric order, with gaps and a negative value.
enum class NumberType : std::int8_t { Dpi = 20, Width = 0, Height = 1, None = -1, ScreenInchWidth = 22 };
ENGINE_NAMESPACE_ENUM_NAMES(NumberType, "ScreenNumberSync.NumberType", Dpi, Width, Height, None, ScreenInchWidth)

enum class Unlisted { A = 0, B = 5 };

}  // namespace

namespace elements {
// An unscoped enumeration in another namespace.
enum ElementType : std::uint16_t { Fire = 0, Water = 1, Wood = 2, Metal = 3, Earth = 4 };
ENGINE_NAMESPACE_ENUM_NAMES(ElementType, "ElementType", Fire, Water, Wood, Metal, Earth)
}  // namespace elements

namespace {

using engine::EnumFromName;
using engine::EnumName;
using engine::EnumToString;
using engine::EnumTypeName;
using engine::EnumValues;
using State = TransitionManager::StateTypes;

// The concept must answer false for a type without a table, and for a type that is no enum, rather
// than fail to compile.
static_assert(engine::HasEnumNames<State>);
static_assert(engine::HasEnumNames<NumberType>);
static_assert(engine::HasEnumNames<elements::ElementType>);
static_assert(!engine::HasEnumNames<Unlisted>);
static_assert(!engine::HasEnumNames<int>);
static_assert(EnumName(State::TransitionOut) == "TransitionOut", "usable at compile time");

// Checks both directions for one pair. EnumFromName gives an optional, and an empty one compares
// unequal to the value, so a missing name fails the check without being dereferenced.
template <class E>
void ExpectNamed(E value, std::string_view name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(EnumName(value), name);
  EXPECT_EQ(EnumFromName<E>(name), value);
}

TEST(EnumNames, NamesAndValuesMapBothWays) {
  ExpectNamed(State::Out, "Out");
  ExpectNamed(State::TransitionIn, "TransitionIn");
  ExpectNamed(State::TransitionOut, "TransitionOut");
  ExpectNamed(NumberType::Dpi, "Dpi");
  ExpectNamed(NumberType::None, "None");
  ExpectNamed(NumberType::ScreenInchWidth, "ScreenInchWidth");
  ExpectNamed(elements::Fire, "Fire");
  ExpectNamed(elements::Earth, "Earth");
  EXPECT_EQ(EnumTypeName<State>(), "TransitionManager.StateTypes");
  EXPECT_EQ(EnumTypeName<NumberType>(), "ScreenNumberSync.NumberType");
  EXPECT_EQ(EnumTypeName<elements::ElementType>(), "ElementType");
}

TEST(EnumNames, TableIsVisibleInsideItsOwnerClass) {
  TransitionManager manager;
  EXPECT_EQ(manager.StateName(), "In");
  manager.state = State::Out;
  EXPECT_EQ(manager.StateName(), "Out");
}

TEST(EnumNames, ValueWithoutMemberHasNoNameAndPrintsItsNumber) {
  // A cast can produce a value that no member has. EnumName then answers with an empty name, while
  // EnumToString falls back to the number.
  EXPECT_EQ(EnumName(static_cast<State>(9)), "");
  EXPECT_EQ(EnumToString(static_cast<State>(9)), "9");
  // The underlying type is std::int8_t, a character type for streams and strings, yet it has to
  // print as a decimal number.
  EXPECT_EQ(EnumToString(static_cast<NumberType>(-7)), "-7");
  EXPECT_EQ(EnumToString(State::TransitionOut), "TransitionOut");
  // Enumerations without a table print their number.
  EXPECT_EQ(EnumToString(Unlisted::B), "5");
}

TEST(EnumNames, UnknownOrMiscasedNameIsNotFound) {
  // Only an exact match counts: case, spaces around the name, a mere prefix and a member of
  // another enum all fail.
  for (std::string_view name : {"", "in", "IN", " In", "In ", "Transition", "Dpi"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EnumFromName<State>(name).has_value());
  }
}

TEST(EnumNames, ValuesComeInAscendingNumericOrder) {
  // The macro lists Dpi (20) first and None (-1) fourth, so the order -1, 0, 1, 20, 22 shows that
  // values are sorted as signed numbers.
  auto numbers = EnumValues<NumberType>();
  EXPECT_EQ(std::vector<NumberType>(numbers.begin(), numbers.end()),
            (std::vector<NumberType>{NumberType::None, NumberType::Width, NumberType::Height, NumberType::Dpi,
                                     NumberType::ScreenInchWidth}));
  auto states = EnumValues<State>();
  EXPECT_EQ(std::vector<State>(states.begin(), states.end()),
            (std::vector<State>{State::Out, State::TransitionIn, State::In, State::TransitionOut}));
}

}  // namespace
