#pragma once
// The scene's saver of the running match, held by the duel's game controller.
#include "engine/component.h"

namespace wx {

class LocalMatchSaver : public engine::Behaviour {};

}  // namespace wx
