#pragma once
// The typed event field that carries a localized text, for the titles, descriptions and hints of
// content assets. The text is passed by address (none when there is nothing to show); it belongs
// to its asset, so receivers read it during the call or copy it.
#include "framework/typed_events.h"
#include "localization/localized_text.h"

namespace wx {

WX_TYPED_EVENT(LocalizedTextEvent, const LocalizedText*)

}  // namespace wx
