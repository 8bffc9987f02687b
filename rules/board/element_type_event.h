#pragma once
// A scene event that carries an element; tiles, hints and the previewer raise it.
#include "framework/typed_events.h"
#include "rules/board/element_type.h"

namespace wx {

WX_TYPED_EVENT(ElementTypeEvent, ElementType)

}  // namespace wx
