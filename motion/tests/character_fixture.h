#pragma once
// A character on a ground for the motor modules' tests: the engine's controller (radius 0.5,
// height 2, its feet at the object's position), the character controller and the modules asked
// for, in the order a scene adds them.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "motion/character/char_motor_rigid_info.h"
#include "motion/character/enhanced_character_controller.h"

namespace wx::testing {

class CharacterTest : public engine::testing::EngineTest {
 protected:
  // A box standing still (turned about z by `angle` degrees), a body when asked.
  engine::BoxCollider* Block(const std::string& name, engine::Vector3 center, engine::Vector3 size, float angle = 0) {
    engine::GameObject* object = Make(name);
    object->transform()->SetPosition(center);
    object->transform()->SetRotation(engine::Quaternion::Euler(0, 0, angle));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A ground 40 wide whose top is at 0.
  engine::BoxCollider* Ground(const std::string& name = "Ground") { return Block(name, {0, -0.5f, 0}, {40, 1, 40}); }

  // The object of the character (feet at `feet`) with its engine controller; the caller adds the
  // character controller (Enhanced) after the modules that must step before it.
  engine::GameObject* Body(engine::Vector3 feet = {0, 0.08f, 0}) {
    engine::GameObject* object = Make("Character");
    object->transform()->SetPosition(feet);
    auto* controller = object->AddComponent<engine::CharacterController>();
    controller->SetCenter({0, 1, 0});
    controller->SetSlopeLimit(69);
    return object;
  }
  EnhancedCharacterController* Character(engine::Vector3 feet = {0, 0.08f, 0}) {
    return Body(feet)->AddComponent<EnhancedCharacterController>();
  }

  CharMotorRigidInfo* RigidInfo(const std::string& tag) {
    auto* info = world().resources().CreateAt<CharMotorRigidInfo>(
        std::string(CharMotorRigidInfoStorage::kFolder) + "/" + tag, tag);
    return info;
  }

  // A contact as the engine reports it, on the controller's object.
  static engine::ControllerColliderHit Hit(engine::Collider* collider, engine::Vector3 point, engine::Vector3 normal) {
    engine::ControllerColliderHit hit;
    hit.collider = collider;
    hit.rigidbody = collider ? collider->attachedRigidbody() : nullptr;
    hit.point = point;
    hit.normal = normal;
    return hit;
  }

  void Frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) Tick(dt);
  }
};

inline void ExpectVector(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace wx::testing
