/*
 * Checks the way from a terminal's key to a game button. KeyForTerminal turns a code and its
 * function-key flag into an engine KeyCode, tested here as a plain table. AddTerminalBindings then
 * ties such keys to Submit and Cancel, which the second test reads back from a world's input,
 * frame by frame.
 */
#include "app/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "app/terminal/key_feeder.h"
#include "engine/testing/fixture.h"

// Last: curses defines macros with common names. Only its key codes are used here.
#include <curses.h>

namespace wx {
namespace terminal_keys_test {

using engine::KeyCode;

TEST(TerminalKeys, TheKeysOfTheGameBecomeEngineKeys) {
  struct Case {
    TerminalKey key;
    KeyCode expected;
  };
  // Letters map without regard to case: 'R' gives R and 'a' gives A. Return and Backspace each
  // come in under three codes.
  const Case cases[] = {
      {{true, KEY_UP}, KeyCode::UpArrow},
      {{true, KEY_DOWN}, KeyCode::DownArrow},
      {{true, KEY_LEFT}, KeyCode::LeftArrow},
      {{true, KEY_RIGHT}, KeyCode::RightArrow},
      {{false, '\r'}, KeyCode::Return},
      {{false, '\n'}, KeyCode::Return},
      {{true, KEY_ENTER}, KeyCode::Return},
      {{false, ' '}, KeyCode::Space},
      {{false, 27}, KeyCode::Escape},
      {{true, KEY_BACKSPACE}, KeyCode::Backspace},
      {{false, 127}, KeyCode::Backspace},
      {{false, 8}, KeyCode::Backspace},
      {{false, 'q'}, KeyCode::Q},
      {{false, 'R'}, KeyCode::R},
      {{false, 'a'}, KeyCode::A},
      {{false, 'z'}, KeyCode::Z},
      {{false, '0'}, KeyCode::Alpha0},
      {{false, '1'}, KeyCode::Alpha1},
      {{false, '9'}, KeyCode::Alpha9},
      // What the game does not read.
      {{false, '/'}, KeyCode::None},
      {{false, 0x6c34}, KeyCode::None},  // 水 typed
      {{true, KEY_F(1)}, KeyCode::None},
      {{true, KEY_MOUSE}, KeyCode::None},
      {{true, 'q'}, KeyCode::None},  // a function key's code is no character
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyForTerminal(c.key), c.expected) << (c.key.functionKey ? "function key " : "character ") << c.key.code;
}

class TerminalBindingsTest : public engine::testing::EngineTest {};

TEST_F(TerminalBindingsTest, SpaceSubmitsAndBackspaceCancelsBesideEnterAndEscape) {
  AddTerminalBindings(world().input());
  KeyFeeder keys(world().input());
  struct Case {
    int terminalKey;
    const char* button;
  };
  // These are character codes, passed on with the function-key flag false; by the table above, 127
  // is Backspace and 27 Escape.
  const Case cases[] = {{' ', "Submit"}, {'\r', "Submit"}, {127, "Cancel"}, {27, "Cancel"}};
  for (const Case& c : cases) {
    // The key is pressed in frame 0 only, so the button must read as down there and no longer in
    // frames 1 to 3.
    for (int frame = 0; frame < 4; ++frame) {
      keys.BeginFrame();
      if (frame == 0) keys.Press(KeyForTerminal({false, c.terminalKey}));
      Tick();
      EXPECT_EQ(world().input().GetButtonDown(c.button), frame == 0) << c.terminalKey << " frame " << frame;
    }
    // The std::string makes this compare text; two const char pointers would compare addresses.
    EXPECT_FALSE(world().input().GetButtonDown(c.button == std::string("Submit") ? "Cancel" : "Submit"));
  }
  EXPECT_EQ(logs().Lines().size(), 0u);
}

}  // namespace terminal_keys_test
}  // namespace wx
