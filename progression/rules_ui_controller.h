#pragma once
// The rules screen of a duel, held by the game controller.
#include "engine/component.h"

namespace wx {

class RulesUiController : public engine::Behaviour {};

}  // namespace wx
