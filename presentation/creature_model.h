#pragma once
// The visible model of a creature, below the creature's object: its normal model, or an instance
// of a replacement template made by the template spawner on this object.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace wx {

class CreatureModel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> defaultModel;
  engine::Ref<engine::GameObject> overrideModelInstance;

  // With a template the normal model hides and an instance of the template replaces the previous
  // replacement; with none the normal model shows again.
  void OverrideModel(engine::Object* modelTemplate);
};

}  // namespace wx
