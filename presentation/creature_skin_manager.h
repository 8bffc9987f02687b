#pragma once
// The skins a creature can wear, below the creature's object.
#include "engine/component.h"

namespace wx {

class CreatureSkinManager : public engine::Behaviour {};

}  // namespace wx
