#pragma once
// The yard: a scene of its own where a character walks, jumps, climbs a slope and slides off one
// too steep, steps up a step, pushes a crate and rides a moving platform, seen from the side.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/camera.h"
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
  // The virtual buttons that jump: the keys' and the touches' jump, the pad's submit.
  std::vector<std::string> jumpButtons{"Jump", "Submit"};

  void Update() override;

 private:
  bool stickWasUp_ = false;
};

// The virtual axis two fingers zoom by: spread, the camera comes closer; pinched, it backs away.
inline constexpr std::string_view kYardZoomAxis = "Zoom";

// Zooms the yard's side view by the zoom axis, within its sizes.
class YardCameraZoom : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> lens;
  float speed = 2;  // orthographic size per second at an axis of 1
  float minSize = 3;
  float maxSize = 8;

  void Update() override;
};

// The tags the yard's colliders carry, and their rigid infos.
inline constexpr std::string_view kYardCrateTag = "Crate";
inline constexpr std::string_view kYardPlatformTag = "Moving Platform";

void RegisterYardScene(engine::World& world);

}  // namespace wx
