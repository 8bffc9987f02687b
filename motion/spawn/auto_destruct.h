#pragma once
// Destroys a scene object (its own when no target is set): at once as it is created when its
// delay is 0 or less, else `delay` seconds after it starts. Destruct disables the component, so
// one component destroys its target once, unless a scene binding calls Destruct again.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace wx {

class AutoDestruct : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  float delay = 3;

  engine::GameObject* Target() const { return target ? target.get() : gameObject(); }
  void SetTarget(engine::GameObject* object) { target = object; }
  engine::Transform* TargetTransform() const { return Target()->transform(); }
  void SetTargetTransform(engine::Transform* transform);
  float Delay() const { return delay; }
  void SetDelay(float seconds) { delay = seconds; }

  // Destroys Target after `delay` seconds (at once for 0 or less), then disables this component.
  void Destruct();

  AutoDestruct() { RegisterMessage("Destruct", &AutoDestruct::Destruct); }
  AutoDestruct(const AutoDestruct&) = default;

  void Awake() override;
  void Start() override { Destruct(); }
};

}  // namespace wx
