#pragma once
// Destroys a scene object (its own when no target is set) `delay` seconds after it is enabled;
// disabled before then, it waits anew when enabled again.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wx {

class AutoDestruct : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float delay = 0;

  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

 private:
  engine::Routine DestroyLater();
};

}  // namespace wx
