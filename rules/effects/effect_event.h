#pragma once
// A scene event that carries an effect (none included).
#include <memory>

#include "framework/typed_events.h"
#include "rules/effects/effect.h"

namespace wx {

WX_TYPED_EVENT(EffectEvent, std::shared_ptr<Effect>)

}  // namespace wx
