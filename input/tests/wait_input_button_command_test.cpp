/*
 * Checks that a waiting command goes on executing until its button goes down, read either from the
 * engine's input or from the virtual input. Each wait is started, run for some frames and then
 * given a press, with IsExecuting as the result.
 */
#include "input/commands/wait_input_button_command.h"

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_button_by_input.h"

namespace wx {
namespace {

class WaitInputButtonCommandTest : public engine::testing::EngineTest {};

TEST_F(WaitInputButtonCommandTest, ItEndsInTheFrameInWhichTheButtonGoesDown) {
  // Player 0's virtual "Submit" follows the engine's "Submit" (the return key).
  Make("source")->AddComponent<VinputButtonByInput>()->buttonNames = {"Submit"};
  // The key feeds both sources, so the same steps must hold for either setting.
  for (bool useVinput : {false, true}) {
    auto* wait = Make("wait")->AddComponent<WaitInputButtonCommand>();
    wait->useVinput = useVinput;
    wait->Execute();
    // Three frames without a press: the wait must not end by itself.
    world().RunFrames(3, 0.1f);
    EXPECT_TRUE(wait->IsExecuting()) << useVinput;

    world().input().PressKey(engine::KeyCode::Return);
    Tick();
    EXPECT_FALSE(wait->IsExecuting()) << useVinput;

    // Still held in the next frame: it has not gone down again.
    Tick();
    wait->Execute();
    world().RunFrames(3, 0.1f);
    EXPECT_TRUE(wait->IsExecuting()) << useVinput;
    // The release needs its own frame, so that the next round's press is a new one; Stop ends the
    // wait that is still running.
    world().input().ReleaseKey(engine::KeyCode::Return);
    Tick();
    wait->Stop();
  }
}

TEST_F(WaitInputButtonCommandTest, ItWaitsForTheButtonItIsGiven) {
  auto* wait = Make("wait")->AddComponent<WaitInputButtonCommand>();
  EXPECT_EQ(wait->ButtonName(), "Submit");
  wait->SetButtonName("Cancel");
  wait->useVinput = true;
  wait->Execute();
  // A press of the default button must not end a wait for another one.
  Vinput::SetButton("Submit", true);
  Tick();
  EXPECT_TRUE(wait->IsExecuting());
  Vinput::SetButton("Cancel", true);
  Tick();
  EXPECT_FALSE(wait->IsExecuting());
}

}  // namespace
}  // namespace wx
