/*
 * Sets the sleep timeout and the orientation of the current world's screen, with each setter also
 * registered as a message so that it can be called by name.
 */
#include "framework/agents/screen_agent.h"

#include "engine/platform.h"
#include "engine/world.h"

namespace wx {

namespace {
// Looked up on each call and not kept, so a setter acts on the world that is current at that
// moment.
engine::Screen& CurrentScreen() { return engine::World::Current().screen(); }
}  // namespace

// The strings are the names a sender must use. The compiler doesn't tie them to the methods, so
// renaming a method leaves its message name unchanged.
ScreenAgent::ScreenAgent() {
  RegisterMessage("SetSleepTimeoutToNeverSleep", &ScreenAgent::SetSleepTimeoutToNeverSleep);
  RegisterMessage("SetSleepTimeoutToSystemSetting", &ScreenAgent::SetSleepTimeoutToSystemSetting);
  RegisterMessage("SetOrientationToAutoRotation", &ScreenAgent::SetOrientationToAutoRotation);
  RegisterMessage("SetOrientationToPortrait", &ScreenAgent::SetOrientationToPortrait);
  RegisterMessage("SetOrientationToLandscapeLeft", &ScreenAgent::SetOrientationToLandscapeLeft);
  RegisterMessage("SetOrientationToLandscapeRight", &ScreenAgent::SetOrientationToLandscapeRight);
}

void ScreenAgent::SetSleepTimeoutToNeverSleep() { CurrentScreen().sleepTimeout = engine::Screen::kNeverSleep; }
void ScreenAgent::SetSleepTimeoutToSystemSetting() { CurrentScreen().sleepTimeout = engine::Screen::kSystemSetting; }
void ScreenAgent::SetOrientationToAutoRotation() {
  CurrentScreen().orientation = engine::ScreenOrientation::AutoRotation;
}
void ScreenAgent::SetOrientationToPortrait() { CurrentScreen().orientation = engine::ScreenOrientation::Portrait; }
void ScreenAgent::SetOrientationToLandscapeLeft() {
  CurrentScreen().orientation = engine::ScreenOrientation::LandscapeLeft;
}
void ScreenAgent::SetOrientationToLandscapeRight() {
  CurrentScreen().orientation = engine::ScreenOrientation::LandscapeRight;
}

}  // namespace wx
