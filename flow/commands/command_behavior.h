#pragma once
// The base of every command component: it can execute when it starts and again on every later
// enable, and carries the debug switch of the run loops built on it.
#include "engine/component.h"
#include "engine/enum_names.h"
#include "flow/commands/i_command.h"

namespace wx {

class CommandBehavior : public engine::Behaviour, public ICommand {
 public:
  // Anything but None writes the run loop's debug lines; nothing pauses the game.
  enum class DebugOption { None = 0, Log = 1, LogAndPauseGame = 2 };
  ENGINE_ENUM_NAMES(DebugOption, "CommandBehavior.DebugOption", None, Log, LogAndPauseGame)

  bool executeOnStart = false;
  DebugOption debugOption = DebugOption::None;
  // Set when the component has started; never cleared.
  bool hasStarted = false;

  // Subclasses that override these call the base.
  void Start() override;
  void OnEnable() override;
  void Execute() override = 0;

 protected:
  CommandBehavior() = default;
  // A copy has its own lifecycle ahead of it: it has not started.
  CommandBehavior(const CommandBehavior& other)
      : Behaviour(other), ICommand(other), executeOnStart(other.executeOnStart), debugOption(other.debugOption) {}

  bool LogInfo() const { return debugOption != DebugOption::None; }
};

}  // namespace wx
