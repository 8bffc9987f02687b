#pragma once
// A scene event that carries a creature.
#include "duel/creature.h"
#include "framework/typed_events.h"

namespace wx {

WX_TYPED_EVENT(CreatureEvent, engine::Ref<Creature>)

}  // namespace wx
