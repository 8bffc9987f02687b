#pragma once
// A creature's named body transforms, on its model below the creature's object.
#include "engine/component.h"

namespace wx {

class CreatureBodyParts : public engine::Behaviour {};

}  // namespace wx
