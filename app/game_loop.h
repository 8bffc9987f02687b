#pragma once
// Starting the game in a world and running its frames.
#include <optional>
#include <string>

#include "engine/world.h"

namespace wx {

class FrontEnd;

// The frame rate of the game.
inline constexpr float kFramesPerSecond = 60;

// Puts the machine's steady clock behind the world's real time, seeds the world's random source
// (with the seed, else from the machine's source of entropy, so that every start deals other
// matches), registers the game's content, installs the save system (with the save on quit), the
// language and the start-up scenes' loader, and loads the start scene. False when the start
// scene does not load.
// With a scene name ("yard"), that scene is loaded in place of the start scene.
bool StartGame(engine::World& world, std::optional<int> seed, std::optional<std::string> scene = std::nullopt);

// A seed from the machine's source of entropy (the clock when none answers).
int EntropySeed();

// Runs frames until the world quits; a stop signal (app/stop_signals.h) has it quit, and a
// suspend pauses it (the world hears of the pause and the resume) while the process is stopped. Without a
// count the frames are paced to the frame rate on the real clock, each as long as the real time
// since the one before; with a count, that many frames of the frame rate's length run as fast as
// they go. The front end (none: headless) takes input before each frame and draws in it.
void RunFrames(engine::World& world, std::optional<long> frames, FrontEnd* frontEnd);

}  // namespace wx
