#pragma once
// Game configures: settings assets that set a duel scene up before play starts. They decide the
// battle environment (asking the randomizer when it is Random), apply the creature configures to
// the creatures, and then give every board random tiles, so that the boards draw with the
// environment's and the configures' weights.
#include <string>

#include "duel/env_randomizer.h"
#include "duel/env_type.h"
#include "engine/object.h"
#include "engine/resources.h"

namespace wx {

// What sets a match up: the game configures and the story levels.
class IGameConfigure {
 public:
  virtual ~IGameConfigure() = default;
  virtual void Setup() = 0;

 protected:
  IGameConfigure() = default;
  IGameConfigure(const IGameConfigure&) = default;
  IGameConfigure& operator=(const IGameConfigure&) = default;
};

class BasicGameConfigure : public engine::Asset, public IGameConfigure {
 public:
  using Asset::Asset;

  engine::Ref<wx::EnvRandomizer> envRandomizer;

  // The environment (a random one for Random) when the scene has an environment controller,
  // then the creatures, then the boards.
  void Setup() override;
  virtual wx::EnvType EnvType() const = 0;
  virtual void SetEnvType(wx::EnvType value) = 0;
  // The configure's text form, as the set-up logs it.
  virtual std::string ToString() const = 0;

 protected:
  // The creature configures.
  virtual void OnSetup() = 0;
};

namespace GameConfigureUtilities {
// A random board for every creature of the round controller's sequence, in order.
void RandomizeElementsBoardForAllCreatures();
}  // namespace GameConfigureUtilities

}  // namespace wx
