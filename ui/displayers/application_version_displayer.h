#pragma once
// Shows the application's version, put into textFormat as "{0}", on the generic text displayer of
// its object when enabled.
#include <string>

#include "engine/component.h"

namespace wx {

class ApplicationVersionDisplayer : public engine::Behaviour {
 public:
  std::string textFormat = "v {0}";

  void OnEnable() override { UpdateDisplay(); }
  void UpdateDisplay();
};

}  // namespace wx
