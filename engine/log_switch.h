#pragma once
// The log's output on or off for the whole program: while it is off, lines are dropped before
// they reach any sink. On at start. Safe from any thread.
namespace engine {

void SetLogEnabled(bool enabled);
bool LogEnabled();

}  // namespace engine
