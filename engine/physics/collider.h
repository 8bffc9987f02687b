#pragma once
// The base of a scene object's physics shapes. There is no simulation step yet, so a collider
// only says that its object takes part in physics (and whether as a trigger); shapes and contacts
// come with the physics library.
#include "engine/component.h"

namespace engine {

class Collider : public Component {
 public:
  Collider() = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // A trigger reports overlaps instead of stopping what enters it.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;
};

}  // namespace engine
