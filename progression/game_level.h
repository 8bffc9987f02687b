#pragma once
// One story level: a settings asset in the resource folder "Levels", with the battle environment
// it is played in.
#include "engine/object.h"
#include "engine/resources.h"
#include "framework/typed_events.h"

namespace wx {

class EnvSettings;

class GameLevel : public engine::Asset {
 public:
  using Asset::Asset;

  // None: the scene's own environment.
  engine::Ref<wx::EnvSettings> envSettings;
};

WX_TYPED_EVENT(GameLevelEvent, engine::Ref<GameLevel>)

}  // namespace wx
