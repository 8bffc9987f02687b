#pragma once
// The yard: a scene of its own where a character walks, jumps, climbs a slope and slides off one
// too steep, steps up a step, pushes a crate and rides a moving platform, seen from the side.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/world.h"

namespace wx {

class CharacterMotorForwardWalker;
class CharacterMotorJumper;

inline constexpr std::string_view kYardScene = "Yard";

// Player 0's walk and jump, from the virtual axes (keys, the pad's stick and the on-screen
// joystick feed them) and the jump button: the yard is seen from the side, so the stick's
// horizontal part walks left or right, and pushing it up, or the jump button, jumps.
class YardCharacterInput : public engine::Behaviour {
 public:
  engine::Ref<CharacterMotorForwardWalker> walker;
  engine::Ref<CharacterMotorJumper> jumper;
  // How far up the stick jumps.
  float jumpStickThreshold = 0.6f;

  void Update() override;

 private:
  bool stickWasUp_ = false;
};

// The tags the yard's colliders carry, and their rigid infos.
inline constexpr std::string_view kYardCrateTag = "Crate";
inline constexpr std::string_view kYardPlatformTag = "Moving Platform";

void RegisterYardScene(engine::World& world);

}  // namespace wx
