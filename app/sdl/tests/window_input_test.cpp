// The window played by touch and by a pad, and following the display settings while it runs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sdl/tests/window_test_fixture.h"
#include "app/sdl/window_keys.h"
#include "engine/render/display.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "game/duel_status.h"
#include "input/gamepad/gamepad_device_vibrator.h"
#include "input/method/input_method_detector.h"
#include "input/vinput/vinput.h"
#include "media/screen/screen_resolution.h"

namespace wx {
namespace window_test {

namespace {

// What the game asked of a virtual pad's motors, last.
struct Rumble {
  int calls = 0;
  Uint16 low = 0;
  Uint16 high = 0;
};

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  auto* rumble = static_cast<Rumble*>(userdata);
  ++rumble->calls;
  rumble->low = low;
  rumble->high = high;
  return 0;
}

}  // namespace

class WindowInputTest : public WindowTest {
 protected:
  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
    WindowTest::TearDown();
  }

  // The name of the object the UI has selected ("" for none).
  std::string Selected() {
    engine::EventSystem* events = engine::EventSystem::current(world());
    engine::GameObject* object = events ? events->currentSelectedGameObject() : nullptr;
    return object ? object->name() : "";
  }

  // A virtual game controller with every standard button and axis, plugged in.
  void PlugInPad() {
    // The offscreen window never has the focus, without which SDL holds pads' events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "Test Pad";
    desc.userdata = &rumble_;
    desc.Rumble = &RecordRumble;
    padIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(padIndex_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(padIndex_);
    ASSERT_TRUE(pad_) << SDL_GetError();
    RunFrames(world(), 2, frontEnd.get());
  }
  void UnplugPad() {
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    SDL_JoystickDetachVirtual(padIndex_);
    padIndex_ = -1;
    RunFrames(world(), 2, frontEnd.get());
  }
  void SetPadButton(int button, bool held) {
    SDL_JoystickSetVirtualButton(pad_, button, held ? 1 : 0);
    RunFrames(world(), 2, frontEnd.get());
  }
  void SetPadAxis(int axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(pad_, axis, value);
    RunFrames(world(), 2, frontEnd.get());
  }
  // A press and release of a pad button, then time for the board to answer.
  void PressPad(int button) {
    SetPadButton(button, true);
    SetPadButton(button, false);
    RunFrames(world(), 4, nullptr);
  }

  // A key pressed in the window, then the frames given.
  void PushKey(SDL_Keycode sym, int frames) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = frontEnd->windowId();
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
    RunFrames(world(), frames, frontEnd.get());
  }

  // A finger event as the window reports it, at a screen point.
  void Finger(Uint32 type, SDL_FingerID finger, engine::Vector2 screenPoint) {
    const engine::Vector2 at = frontEnd->WindowPointOf(screenPoint);
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(frontEnd->windowId()), &width, &height);
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = at.x / static_cast<float>(width);
    event.tfinger.y = at.y / static_cast<float>(height);
    event.tfinger.windowID = frontEnd->windowId();
    SDL_PushEvent(&event);
    RunFrames(world(), 3, frontEnd.get());
  }
  engine::Vector2 TileCentre(int index) {
    return ScreenPoint(
        RectOnScreen(*PlayerTiles().at(static_cast<size_t>(index))->iconRectTransform, nullptr, world().screen())
            .Centre());
  }
  // A finger put on the first tile, slid over the others and lifted.
  void DragOver(std::initializer_list<int> tiles, SDL_FingerID finger = 7) {
    Finger(SDL_FINGERDOWN, finger, TileCentre(*tiles.begin()));
    for (int tile : tiles) Finger(SDL_FINGERMOTION, finger, TileCentre(tile));
    Finger(SDL_FINGERUP, finger, TileCentre(*(tiles.end() - 1)));
  }
  // The board at rest again after a move.
  bool Settle() {
    return RunUntil(
        [&] {
          const auto tiles = PlayerTiles();
          return std::all_of(tiles.begin(), tiles.end(),
                             [](SpellElementButton* tile) { return tile && !tile->IsAppearing(); });
        },
        600);
  }
  std::string FrontRow() {
    std::string row;
    const auto tiles = PlayerTiles();
    for (size_t i = tiles.size() / 2; i < tiles.size(); ++i)
      row += std::string(engine::EnumToString(tiles[i]->ElementType())) + " ";
    return row;
  }
  int OpponentHp() {
    for (auto* creature : world().FindObjectsOfType<Creature>())
      if (creature->index == 1) return creature->Stats()->HpCurrent();
    return -1;
  }

  Rumble rumble_;
  int padIndex_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

TEST_F(WindowInputTest, TheWindowFollowsTheResolutionFullScreenAndFrameRateChosenWhileItRuns) {
  ASSERT_TRUE(frontEnd);
  SDL_Window* window = SDL_GetWindowFromID(frontEnd->windowId());
  RunFrames(world(), 2, frontEnd.get());
  engine::GameObject* settings = world().CreateGameObject("Settings");
  auto* scale = settings->AddComponent<ScaleScreenResolution>();
  scale->ScaleResolution(0.5f);
  RunFrames(world(), 2, frontEnd.get());
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 540);
  EXPECT_EQ(frontEnd->drawList().width, 960);
  // Touch distances: the display's density (none reported offscreen: 160) through the window's
  // scale, here one to one.
  EXPECT_NEAR(world().screen().dpi, 160, 1e-3f);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "The display reports no density; it is taken as 160 dots per inch."));

  // The offscreen display reports no usable mode, so the switch keeps the size.
  EXPECT_TRUE(engine::Display::Of(world()).resolutions.empty());
  auto* fullScreen = settings->AddComponent<FullScreenModeSwitcher>();
  fullScreen->SetFullScreen(true);
  RunFrames(world(), 2, frontEnd.get());
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  scale->ScaleResolution(0.25f);
  RunFrames(world(), 2, frontEnd.get());
  fullScreen->SetFullScreen(false);
  RunFrames(world(), 2, frontEnd.get());
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 480) << "back in a window, the size chosen meanwhile";
  EXPECT_EQ(height, 270);

  EXPECT_EQ(frontEnd->keptFrameRate(), 0);
  auto* rate = settings->AddComponent<LockFrameRate>();
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(frontEnd->keptFrameRate(), 30);
  rate->SetFrameRate(45);
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(frontEnd->keptFrameRate(), 45);
  rate->SetEnabled(false);
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(frontEnd->keptFrameRate(), 0);
}

TEST_F(WindowInputTest, APadFeedsItsPlayersActionsWithADeadZoneRumblesAndComesAndGoes) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  engine::GamepadDevices& pads = world().input().gamepads();
  ASSERT_EQ(pads.controllers().size(), 1u);
  EXPECT_EQ(pads.controllers()[0]->name(), "Test Pad");
  engine::GamepadPlayer* player = pads.GetPlayer(0);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->joysticks().size(), 1u);

  SetPadButton(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(player->GetButton("Submit"));
  EXPECT_TRUE(world().input().GetKey(engine::KeyCode::JoystickButton0));
  // Half way right and down: past the dead zone of 0.2, (0.5 - 0.2) / 0.8.
  SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
  SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 16384);
  EXPECT_NEAR(player->GetAxis("Horizontal"), 0.375f, 1e-3f);
  EXPECT_NEAR(player->GetAxis("Vertical"), -0.375f, 1e-3f) << "down is negative";
  EXPECT_EQ(world().input().GetAxisRaw("Horizontal"), 0) << "a stick is the player's action, not the engine's axis";
  SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
  EXPECT_EQ(player->GetAxis("Horizontal"), 0) << "inside the dead zone";

  // The game's vibration goes to the pad's motors, and stops near zero.
  auto* vibrator = world().CreateGameObject("Vibrator")->AddComponent<GamepadDeviceVibrator>();
  vibrator->SetVibrationIntensity({0.5f, 0.25f});
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(rumble_.low, 32768);
  EXPECT_EQ(rumble_.high, 16384);
  vibrator->SetVibrationIntensity({0.000001f, 0});
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(rumble_.low, 0);
  EXPECT_EQ(rumble_.high, 0);

  UnplugPad();
  EXPECT_TRUE(pads.controllers().empty());
  EXPECT_FALSE(player->GetButton("Submit")) << "a pad that goes lets go of what it held";
  EXPECT_FALSE(world().input().GetKey(engine::KeyCode::JoystickButton0));
  EXPECT_EQ(player->GetAxis("Vertical"), 0);
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  EXPECT_EQ(pads.GetPlayer(0)->joysticks().size(), 1u) << "plugged in again";
}

TEST_F(WindowInputTest, PadAxesAreNormalisedWithUpPositive) {
  EXPECT_EQ(PadAxisValue(SDL_CONTROLLER_AXIS_LEFTX, 32767), 1);
  EXPECT_EQ(PadAxisValue(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1);
  EXPECT_EQ(PadAxisValue(SDL_CONTROLLER_AXIS_RIGHTY, -32768), 1);
  EXPECT_EQ(PadAxisValue(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), 1);
  EXPECT_EQ(PadAxisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -5), 0);
  EXPECT_EQ(PadButtonForWindow(SDL_CONTROLLER_BUTTON_B), engine::PadButton::East);
  EXPECT_EQ(PadButtonForWindow(SDL_CONTROLLER_BUTTON_MISC1), std::nullopt);
}

// A new player's first match deals the same boards every time: the front row (the second half of
// the tiles) starts wood, wood, fire, metal, fire. The two woods make fire, a swap brings a third
// fire beside the two, and the three are cast for 12 damage.
TEST_F(WindowInputTest, ADuelIsPlayedWithAPadToACast) {
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  ASSERT_EQ(FrontRow(), "Wood Wood Fire Metal Fire Wood Earth ");
  enum {
    Up = SDL_CONTROLLER_BUTTON_DPAD_UP,
    Left = SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    Right = SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    A = SDL_CONTROLLER_BUTTON_A
  };
  // The first arrow puts the cursor on the back row's first tile, the second on the front row's.
  for (int button : {Up, Up, A, Right, A}) PressPad(button);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FrontRow(), "Wood Fire Fire Metal Fire Wood Earth ");
  for (int button : {Right, Right, A, Right, A}) PressPad(button);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FrontRow(), "Wood Fire Fire Fire Metal Wood Earth ");
  for (int button : {Left, A, Left, Left, A}) PressPad(button);
  EXPECT_TRUE(RunUntil([&] { return OpponentHp() == 18; }, 600)) << OpponentHp();
}

TEST_F(WindowInputTest, ADuelIsPlayedWithTouchesToACast) {
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  ASSERT_EQ(FrontRow(), "Wood Wood Fire Metal Fire Wood Earth ");
  // A tap on one tile is a chain of one, which makes no move.
  DragOver({7});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FrontRow(), "Wood Wood Fire Metal Fire Wood Earth ");
  EXPECT_EQ(world().input().touchCount(), 0);
  DragOver({7, 8});
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FrontRow(), "Wood Fire Fire Metal Fire Wood Earth ");
  DragOver({10, 11}, 8);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FrontRow(), "Wood Fire Fire Fire Metal Wood Earth ");
  DragOver({10, 9, 8});
  EXPECT_TRUE(RunUntil([&] { return OpponentHp() == 18; }, 600)) << OpponentHp();
}

// The help under the boards names the controls of the input method last used: the pad's buttons
// after a pad button, the keys after a key (a touch on a desktop changes no input method), and no
// control but the shortcuts where touches are the input method.
TEST_F(WindowInputTest, TheDuelsHelpNamesTheControlsOfTheInputMethodLastUsed) {
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  const DuelHelpText* help = world().FindObjectOfType<DuelHelpText>();
  ASSERT_TRUE(help);
  const auto controls = [&] {
    const std::string text = help->GetComponent<engine::Text>()->text();
    return text.substr(text.find('\n') + 1);
  };
  PressPad(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(controls(), "D-pad move   A select   B cancel   r rules   q home");
  PushKey(SDLK_DOWN, 4);
  EXPECT_EQ(controls(), "arrows move   Enter/Space select   Esc/Backspace cancel   r rules   q home");
  DragOver({7});
  EXPECT_EQ(controls(), "arrows move   Enter/Space select   Esc/Backspace cancel   r rules   q home");
  PressPad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(controls(), "D-pad move   A select   B cancel   r rules   q home");
  ASSERT_TRUE(InputMethodDetector::Instance());
  InputMethodDetector::Instance()->SetOverrideInputMethod(InputMethod::Touch);
  EXPECT_EQ(controls(), "r rules   q home");
}

// Home's help, above every menu page, names the controls of the input method last used.
TEST_F(WindowInputTest, TheMenusHelpNamesTheControlsOfTheInputMethodLastUsed) {
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && world().FindObjectOfType<DuelHelpText>(); }, 600));
  const DuelHelpText* help = world().FindObjectOfType<DuelHelpText>();
  const auto shown = [&] { return help->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(shown(), "arrows move  ·  Enter/Space choose  ·  Esc/Backspace back");
  PressPad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(shown(), "D-pad move  ·  A choose  ·  B back");
  PushKey(SDLK_UP, 4);
  EXPECT_EQ(shown(), "arrows move  ·  Enter/Space choose  ·  Esc/Backspace back");
}

// Home's selection moves by the pad's player's actions, which reach the menu through the virtual
// input, and by no key or engine axis made up for the pad.
TEST_F(WindowInputTest, APadMovesHomesSelectionThroughTheVirtualInput) {
  ASSERT_NO_FATAL_FAILURE(PlugInPad());
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && !Selected().empty(); }, 600)) << "nothing selected on Home";
  EXPECT_EQ(Selected(), "Versus Computer");
  SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(Vinput::GetAxis("Vertical"), -1);
  EXPECT_EQ(world().input().GetAxisRaw("Vertical"), 0);
  EXPECT_FALSE(world().input().GetKey(engine::KeyCode::DownArrow));
  SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  EXPECT_EQ(Selected(), "Two Players");
  // Held, the stick moves on after the repeat delay.
  SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  RunFrames(world(), 40, frontEnd.get());
  SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_NE(Selected(), "Two Players");
  EXPECT_NE(Selected(), "Versus Computer");
}

// A window that opens under the pointer (as under a display server without a window manager)
// hears where the pointer stands before any key: that is no use of the mouse, so Home keeps its
// keys' selection, the first arrow moves it, and the button under the pointer still shows it.
TEST_F(WindowInputTest, APointerStandingOverTheOpeningWindowLeavesTheFirstKeyItsMove) {
  const engine::Vector2 middle{static_cast<float>(world().screen().width) / 2,
                               static_cast<float>(world().screen().height) / 2};
  Mouse(SDL_MOUSEMOTION, middle);
  ASSERT_TRUE(RunUntil([&] { return InScene(kHomeScene) && !Selected().empty(); }, 600)) << "nothing selected on Home";
  EXPECT_EQ(Selected(), "Versus Computer");
  PushKey(SDLK_DOWN, 6);
  EXPECT_EQ(Selected(), "Two Players");
  engine::GameObject* under = nullptr;
  for (const DrawItem& item : frontEnd->drawList().items)
    if (item.kind == DrawItem::Kind::Fill &&
        item.rect.Contains({middle.x, static_cast<float>(world().screen().height) - middle.y}) && item.object &&
        item.object->GetComponent<engine::Button>())
      under = const_cast<engine::GameObject*>(item.object);
  ASSERT_TRUE(under) << "no button in the middle of Home";
  EXPECT_EQ(under->GetComponent<engine::Button>()->currentSelectionState(),
            engine::Selectable::SelectionState::Highlighted)
      << under->name();
}

}  // namespace window_test
}  // namespace wx
