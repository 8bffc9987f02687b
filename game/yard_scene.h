#pragma once
// The yard: a scene of its own where a character walks, jumps, climbs a slope and slides off one
// too steep, steps up a step, pushes a crate and rides a moving platform, seen from the side.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/world.h"
#include "motion/character/character_motor_push.h"

namespace wx {

class CharacterMotorAccelerator;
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

// The virtual axis a drag on the right looks along the yard by.
inline constexpr std::string_view kYardLookAxis = "Look";

// Moves the side view along the yard by the look axis, within its reach (the drag pulls the yard
// along with the finger), on top of where the camera's follow puts it; let go, the view comes back
// to the character.
class YardCameraLook : public engine::Behaviour {
 public:
  float speed = 1.5f;  // units a second at an axis of 1
  float reach = 5;
  float returnSpeed = 4;  // units a second

  float Offset() const { return offset_; }
  void Update() override;
  void LateUpdate() override;

 private:
  float offset_ = 0;
  // What was last added to the camera's place, and the place written then.
  float applied_ = 0;
  engine::Vector3 written_;
  bool wrote_ = false;
};

// A gust by the left wall: while the character stands in its box, it blows the character along.
class YardGust : public engine::Behaviour {
 public:
  engine::Ref<CharacterMotorAccelerator> target;
  engine::Vector3 boxMin;
  engine::Vector3 boxMax;
  engine::Vector3 acceleration{3, 0, 0};

  void Update() override;
};

// A ball the character's push rolls: it answers the push message with a push at the contact.
class YardBall : public engine::Behaviour {
 public:
  float forceScale = 20;

  YardBall();
  void OnPushed(const CharacterMotorPushMessageBroadcaster::PushInfo& push);
};

// A boulder that rolls down the steep slope now and then, pushing aside whoever stands below.
class YardBoulder : public engine::Behaviour {
 public:
  float period = 7;
  engine::Vector3 start;
  engine::Vector3 startVelocity{-3, 0, 0};

  void Start() override;
  void Update() override;
  // Back to the top, rolling.
  void Release();

 private:
  float untilNext_ = 0;
};

// The tags the yard's colliders carry, and their rigid infos.
inline constexpr std::string_view kYardCrateTag = "Crate";
inline constexpr std::string_view kYardPlatformTag = "Moving Platform";

void RegisterYardScene(engine::World& world);

}  // namespace wx
