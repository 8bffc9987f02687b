#pragma once
// The generation cycle: a pair of like tiles generates the next element of the cycle metal,
// water, wood, fire, earth and back to metal.
#include "rules/board/element_type.h"

namespace wx {

class ElementUtilities {
 public:
  // Metal gives Water, Wood Fire, Water Wood, Fire Earth, Earth Metal; any other value Fire.
  static ElementType GetSupportedElementalType(ElementType type);
};

}  // namespace wx
