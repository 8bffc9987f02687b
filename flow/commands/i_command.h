#pragma once
// Anything that does one job when told to.

namespace wx {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;

 protected:
  ICommand() = default;
  ICommand(const ICommand&) = default;
  ICommand& operator=(const ICommand&) = default;
};

}  // namespace wx
