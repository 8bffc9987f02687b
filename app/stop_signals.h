#pragma once
// Interrupt, terminate and hang-up ask the game to stop. The first of them is only noted, so that
// the run loop ends the game the normal way (its quit notifications write the player's save and
// preferences); the process then ends of that signal, as it would have at once. Should a second
// one come before the game has stopped, it ends the process at once, after the emergency step
// (which puts the terminal back).
//
// Suspend (Ctrl-Z on a terminal) is noted the same way: the run loop tells the game it pauses,
// has the front end put its screen away and the process stopped until it is continued, then
// tells the game it resumes.
namespace wx {

// From here on, for the rest of the process.
void CatchStopSignals();
// The stop signal that came, 0 while none has.
int StopSignal();
// Whether a suspend came since the last call.
bool TakeSuspendRequest();
// Safe in a signal handler; none: nothing. Replaces the step set before.
void SetStopEmergencyStep(void (*step)());
// When a stop signal came: ends the process of it, by its default action. Otherwise nothing.
void EndOfStopSignal();

}  // namespace wx
