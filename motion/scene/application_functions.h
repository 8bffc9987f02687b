#pragma once
// What scenes bind to buttons to act on the application itself.
#include "engine/component.h"

namespace wx {

class ApplicationFunctions : public engine::Behaviour {
 public:
  ApplicationFunctions();

  // Quits the application: the world's frames stop after the current one.
  void Quit();
};

}  // namespace wx
