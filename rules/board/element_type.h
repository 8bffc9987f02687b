#pragma once
// The five elements that every tile, spell and effect carries. Saved by value; the order of
// declaration is also the order in which element names are tested (ElementInfo).
#include "engine/enum_names.h"

namespace wx {

enum class ElementType { Metal = 0, Wood = 1, Water = 2, Fire = 3, Earth = 4 };
ENGINE_NAMESPACE_ENUM_NAMES(ElementType, "ElementType", Metal, Wood, Water, Fire, Earth)

}  // namespace wx
