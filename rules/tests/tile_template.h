#pragma once
// A board tile as the scenes build it: a button with an icon and a hidden tint overlay, and the
// two flags presentation follows. Tests that fill a board make its tiles from this template.
#include "engine/game_object.h"
#include "rules/board/spell_element_button.h"

namespace wx::board_test {

inline void BuildTile(engine::GameObject& root) { SpellElementButton::BuildTemplate(root); }

}  // namespace wx::board_test
