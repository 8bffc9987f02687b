#include "app/terminal/key_feeder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace key_feeder_test {

using engine::KeyCode;

class KeyFeederTest : public engine::testing::EngineTest {
 protected:
  // Runs frames 1..count with the key pressed before each frame listed, and notes what the key
  // read in each: D went down, H held, U went up, - nothing; several letters when several apply.
  std::string Trace(KeyCode key, const std::multiset<int>& pressFrames, int count) {
    KeyFeeder keys(world().input());
    std::string trace;
    for (int frame = 1; frame <= count; ++frame) {
      keys.BeginFrame();
      for (size_t n = pressFrames.count(frame); n > 0; --n) keys.Press(key);
      Tick();
      const engine::InputDevices& input = world().input();
      std::string read;
      if (input.GetKeyDown(key))
        read += "D";
      else if (input.GetKey(key))
        read += "H";
      if (input.GetKeyUp(key)) read += "U";
      trace += read.empty() ? "-" : read;
    }
    return trace;
  }
};

TEST_F(KeyFeederTest, APressIsDownInItsFrameAndUpLaterAndEachPressShowsApart) {
  struct Case {
    std::multiset<int> pressFrames;
    std::string trace;
  };
  const Case cases[] = {
      {{1}, "DHU-------"},
      // Pressed again while held, or in the frame of its release: down again after a frame up.
      {{1, 2}, "DHUDHU----"},
      {{1, 3}, "DHUDHU----"},
      {{1, 4}, "DHUDHU----"},
      {{1, 5}, "DHU-DHU---"},
      // Presses faster than they can show wait their turn: none is lost.
      {{1, 1, 1}, "DHUDHUDHU-"},
      {{1, 2, 2}, "DHUDHUDHU-"},
      {{1, 1, 5}, "DHUDHUDHU-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Trace(KeyCode::Q, c.pressFrames, 10), c.trace);
}

// Presses go down one a frame in the order they came, a key's press again waiting for its
// release, and those after it behind it; a key held down past what can wait is not pressed on
// and on after it is let go.
TEST_F(KeyFeederTest, WaitingPressesGoDownInTheirOrderAndTheirNumberIsBounded) {
  struct Case {
    const char* name;
    std::vector<KeyCode> pressed;  // all before the first frame
    std::string downs;             // per frame, the keys that went down: R right, E enter, - none
  };
  std::string heldDown = "R";
  for (size_t n = 0; n < KeyFeeder::kMaxWaiting; ++n) heldDown += "--R";
  const Case cases[] = {
      {"two keys", {KeyCode::RightArrow, KeyCode::Return}, "RE--------------"},
      {"a key twice, then another", {KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::Return}, "R--RE-----------"},
      {"around another", {KeyCode::RightArrow, KeyCode::Return, KeyCode::RightArrow}, "RE-R------------"},
      // One goes down at once; kMaxWaiting more wait, the rest are dropped.
      {"held down", std::vector<KeyCode>(20, KeyCode::RightArrow), heldDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFeeder keys(world().input());
    std::string downs;
    for (int frame = 1; frame <= static_cast<int>(c.downs.size()) + 3; ++frame) {
      keys.BeginFrame();
      if (frame == 1)
        for (KeyCode key : c.pressed) keys.Press(key);
      Tick();
      const engine::InputDevices& input = world().input();
      std::string down;
      if (input.GetKeyDown(KeyCode::RightArrow)) down += "R";
      if (input.GetKeyDown(KeyCode::Return)) down += "E";
      downs += down.empty() ? "-" : down;
    }
    EXPECT_EQ(downs.substr(0, c.downs.size()), c.downs);
    // Nothing more afterwards.
    EXPECT_EQ(downs.substr(c.downs.size()).find_first_not_of('-'), std::string::npos) << downs;
  }
}

// A code typed faster than presses can show (or pasted) comes whole and in order, its repeated
// digits too: only presses of one key beyond what can wait are dropped.
TEST_F(KeyFeederTest, ACodeTypedAtOnceComesWholeAndInOrder) {
  const std::string code = "100200300";
  KeyFeeder keys(world().input());
  std::string typed;
  bool entered = false;
  for (int frame = 1; frame <= 60; ++frame) {
    keys.BeginFrame();
    if (frame == 1) {
      for (char digit : code) keys.Press(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (digit - '0')));
      keys.Press(KeyCode::Return);
    }
    Tick();
    typed += world().input().inputString();
    if (world().input().GetKeyDown(KeyCode::Return)) entered = typed == code;
  }
  EXPECT_EQ(typed, code);
  EXPECT_TRUE(entered) << "Enter went down before the code was whole";
}

TEST_F(KeyFeederTest, KeysAreHeldApartAndNoneIsNoKey) {
  KeyFeeder keys(world().input());
  keys.BeginFrame();
  keys.Press(KeyCode::DownArrow);
  keys.Press(KeyCode::None);
  Tick();
  keys.BeginFrame();
  keys.Press(KeyCode::Return);
  Tick();
  EXPECT_TRUE(world().input().GetKey(KeyCode::DownArrow));
  EXPECT_TRUE(world().input().GetKeyDown(KeyCode::Return));
  keys.BeginFrame();
  Tick();
  EXPECT_TRUE(world().input().GetKeyUp(KeyCode::DownArrow));
  EXPECT_TRUE(world().input().GetKey(KeyCode::Return));
  EXPECT_FALSE(world().input().GetKey(KeyCode::None));
}

TEST_F(KeyFeederTest, AMousePressGoesDownAtItsPointAndUpLater) {
  KeyFeeder keys(world().input());
  keys.BeginFrame();
  keys.PressMouseAt({300, 200});
  Tick();
  EXPECT_TRUE(world().input().GetMouseButtonDown(0));
  EXPECT_EQ(world().input().mousePosition(), engine::Vector2(300, 200));
  keys.BeginFrame();
  Tick();
  EXPECT_TRUE(world().input().GetMouseButton(0));
  keys.BeginFrame();
  Tick();
  EXPECT_TRUE(world().input().GetMouseButtonUp(0));
  EXPECT_EQ(world().input().mousePosition(), engine::Vector2(300, 200));
}

// Two clicks faster than they can show: the second goes down after the first, where it was made.
TEST_F(KeyFeederTest, AWaitingMousePressGoesDownAtItsOwnPoint) {
  KeyFeeder keys(world().input());
  keys.BeginFrame();
  keys.PressMouseAt({300, 200});
  keys.PressMouseAt({500, 100});
  std::vector<std::pair<int, int>> downs;  // frame, x
  for (int frame = 1; frame <= 6; ++frame) {
    if (frame > 1) keys.BeginFrame();
    Tick();
    if (world().input().GetMouseButtonDown(0))
      downs.emplace_back(frame, static_cast<int>(world().input().mousePosition().x));
  }
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{1, 300}, {4, 500}}));
}

TEST_F(KeyFeederTest, ADragShowsItsPressMovesAndReleaseOneAFrameInOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<char>> reads;  // per frame, the events read: d down, m move, u up
    std::string trace;                     // per frame: D down, H held, U up, - nothing; then the x
  };
  const Case cases[] = {
      // Read as the person drags: one event a frame.
      {"slow", {{'d'}, {'m'}, {'m'}, {'u'}, {}}, "D100 H200 H300 U300 -300"},
      // All in one read: the press, the moves as their last one, the release.
      {"at once", {{'d', 'm', 'm', 'u'}, {}, {}, {}}, "D100 H300 U300 -300"},
      // A click that the terminal reports as press and release.
      {"click", {{'d', 'u'}, {}, {}}, "D100 U100 -100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFeeder keys(world().input());
    float x = 100;
    std::string trace;
    for (const std::vector<char>& read : c.reads) {
      keys.BeginFrame();
      for (char event : read) {
        if (event == 'd') keys.MouseDownAt({x, 50});
        if (event == 'm') keys.MouseMoveTo({x += 100, 50});
        if (event == 'u') keys.MouseUpAt({x, 50});
      }
      Tick();
      const engine::InputDevices& input = world().input();
      const char* button = input.GetMouseButtonDown(0) ? "D"
                           : input.GetMouseButton(0)   ? "H"
                           : input.GetMouseButtonUp(0) ? "U"
                                                       : "-";
      trace +=
          (trace.empty() ? "" : " ") + std::string(button) + std::to_string(static_cast<int>(input.mousePosition().x));
    }
    EXPECT_EQ(trace, c.trace);
  }
}

// A pointer first reported where it stands (over a window as it opens) is found there, not moved
// there; every report after it is a movement.
TEST_F(KeyFeederTest, TheFirstPointReportedIsWhereTheMouseIsFoundAndLaterOnesMoveIt) {
  KeyFeeder keys(world().input());
  keys.BeginFrame();
  keys.MouseMoveTo({960, 540});
  Tick();
  EXPECT_EQ(world().input().mousePosition(), engine::Vector2(960, 540));
  EXPECT_EQ(world().input().mouseDelta(), engine::Vector2::zero);
  keys.BeginFrame();
  keys.MouseMoveTo({970, 530});
  Tick();
  EXPECT_EQ(world().input().mouseDelta(), engine::Vector2(10, -10));
}

}  // namespace key_feeder_test
}  // namespace wx
