/*
 * Finds the next element of the generation cycle by table lookup.
 */
#include "rules/board/element_utilities.h"

#include <array>

namespace wx {

ElementType ElementUtilities::GetSupportedElementalType(ElementType type) {
  using enum ElementType;
  // Indexed by the element's value.
  static constexpr std::array<ElementType, 5> kGenerated{Water, Fire, Wood, Earth, Metal};
  const int value = static_cast<int>(type);
  // Checked while still signed: cast to size_t, a negative value would become a huge index.
  if (value < 0 || value >= static_cast<int>(kGenerated.size())) return Fire;
  return kGenerated[static_cast<std::size_t>(value)];
}

}  // namespace wx
