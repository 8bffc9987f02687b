#include <gtest/gtest.h>

#include "engine/testing/ui_fixture.h"
#include "engine/ui/image.h"
#include "input/touch/virtual_joystick_displays.h"

namespace wx {
namespace {

using engine::Vector2;

class JoystickDisplayTest : public engine::testing::UiTest {
 protected:
  VirtualJoystick* Stick() { return Make("stick")->AddComponent<VirtualJoystick>(); }
  // A display 200 wide with a handle and a line below it.
  VirtualJoystickUi* Display(VirtualJoystick* stick) {
    engine::GameObject* object = Place("display", {300, 300}, {200, 200});
    object->SetActive(false);
    auto* display = object->AddComponent<VirtualJoystickUi>();
    display->joystick = stick;
    display->handleImage = PlaceImage("handle", {300, 300}, {100, 100}, object)->GetComponent<engine::Image>();
    engine::GameObject* line = PlaceImage("line", {300, 300}, {0, 10}, object);
    display->line = static_cast<engine::RectTransform*>(line->transform());
    return display;
  }
};

TEST_F(JoystickDisplayTest, TheDisplayIsSizedByTheSticksReachAndDrawsTheLineTowardTheFinger) {
  // A canvas 1920 units wide over a screen 6 inches wide: 320 canvas units per inch.
  world().screen().dpi = 320;
  VirtualJoystick* stick = Stick();
  VirtualJoystickUi* display = Display(stick);
  display->defaultAnchoredPosition = {50, 60};
  display->gameObject()->SetActive(true);
  Tick();
  EXPECT_NEAR(display->InchesToCanvasPixels(), 320, 1e-3f);
  EXPECT_NEAR(display->JoystickSize(), 288, 1e-3f) << "2 x 0.3 x 320 x (1 + 100 / 200)";
  EXPECT_EQ(static_cast<engine::RectTransform*>(display->transform())->anchoredPosition(), Vector2(50, 60));

  stick->SetStrength({1, 0});
  Tick();
  EXPECT_NEAR(display->line->sizeDelta().x, 50, 1e-3f) << "(200 - 100) / 2 at full strength";
  EXPECT_NEAR(display->line->localEulerAngles().z, 0, 1e-3f);
  stick->SetStrength({0, -0.5f});
  Tick();
  EXPECT_NEAR(display->line->sizeDelta().x, 25, 1e-3f);
  EXPECT_NEAR(display->line->localEulerAngles().z, 270, 1e-3f);
}

TEST_F(JoystickDisplayTest, AutoHideDisablesEveryGraphicUntilTheStickIsPressed) {
  VirtualJoystick* stick = Stick();
  VirtualJoystickUi* display = Display(stick);
  display->autoHide = true;
  display->gameObject()->SetActive(true);
  Tick();
  EXPECT_FALSE(display->handleImage->enabled());
  stick->SetStrength({0.5f, 0});
  Tick();
  EXPECT_TRUE(display->handleImage->enabled());
}

TEST_F(JoystickDisplayTest, ADisplayWithoutACanvasDisablesItselfWithAWarning) {
  auto* display = Make("display")->AddComponent<VirtualJoystickUi>();
  display->joystick = Stick();
  Tick();
  EXPECT_FALSE(display->enabled());
  EXPECT_EQ(logs().Texts(engine::LogType::Warning),
            std::vector<std::string>{"VirtualJoystickUi is auto disabled for failing to find Canvas in parent."});
}

TEST_F(JoystickDisplayTest, TheSimpleDisplayerMovesItsHandleSideways) {
  VirtualJoystick* stick = Stick();
  engine::GameObject* object = Place("displayer", {300, 300}, {200, 200});
  auto* displayer = object->AddComponent<VirtualJoystickDisplayer>();
  displayer->joystick = stick;
  displayer->handleImage = PlaceImage("handle", {300, 300}, {100, 100}, object)->GetComponent<engine::Image>();
  stick->SetStrength({-0.5f, 0});
  Tick();
  const auto* handle = static_cast<engine::RectTransform*>(displayer->handleImage->transform());
  EXPECT_EQ(handle->anchoredPosition(), Vector2(-0.25f, 0));
}

}  // namespace
}  // namespace wx
