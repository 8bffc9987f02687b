#pragma once
// Scenes for the physics tests: a ground, boxes and balls, with bodies or standing still.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace engine::testing {

class PhysicsTest : public EngineTest {
 protected:
  // A ground box 40 wide whose top is at height `top`.
  BoxCollider* Ground(float top = 0, int layer = 0) {
    GameObject* ground = Make("ground");
    ground->SetLayer(layer);
    ground->transform()->SetPosition({0, top - 0.5f, 0});
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({40, 1, 40});
    return box;
  }
  // A box of the size at the position, with a body unless `still`.
  BoxCollider* Box(std::string name, Vector3 position, Vector3 size = Vector3::one, bool still = false) {
    GameObject* object = Make(std::move(name));
    object->transform()->SetPosition(position);
    if (!still) object->AddComponent<Rigidbody>();
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  SphereCollider* Ball(std::string name, Vector3 position, float radius = 0.5f, bool still = false) {
    GameObject* object = Make(std::move(name));
    object->transform()->SetPosition(position);
    if (!still) object->AddComponent<Rigidbody>();
    auto* ball = object->AddComponent<SphereCollider>();
    ball->SetRadius(radius);
    return ball;
  }
  // Frames of 1/50 s: one physics step each.
  void Steps(int steps) {
    for (int i = 0; i < steps; ++i) Tick(0.02f);
  }
};

}  // namespace engine::testing
