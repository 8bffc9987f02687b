#pragma once
// The visible model of a creature, below the creature's object.
#include "engine/component.h"

namespace wx {

class CreatureModel : public engine::Behaviour {};

}  // namespace wx
