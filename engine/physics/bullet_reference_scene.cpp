/*
 * Builds a Bullet world with a static ground box and a grid of falling unit boxes, steps it and
 * reports the highest box centre. Parts owns all Bullet objects; the world holds only plain
 * pointers to them.
 */
#include "engine/physics/bullet_reference_scene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::physics_detail {

// Order matters: members are destroyed in reverse, so the shapes outlive the bodies and the world
// outlives neither its solver nor its dispatcher.
struct BulletReferenceScene::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(60, 0.5f, 60)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::unique_ptr<btRigidBody> ground;
};

BulletReferenceScene::BulletReferenceScene(int columns, int rows, float spacing, float height)
    : parts_(std::make_unique<Parts>()) {
  btDiscreteDynamicsWorld& world = parts_->world;
  world.setGravity(btVector3(0, -9.81f, 0));
  // Two frictions of √0.6 multiply to the engine's 0.6.
  const float friction = std::sqrt(0.6f);
  // Mass 0 makes the body static in Bullet. Half a unit thick each way and centred at -0.5, its
  // top lies at 0.
  btRigidBody::btRigidBodyConstructionInfo groundInfo(0, nullptr, &parts_->groundShape);
  groundInfo.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
  groundInfo.m_friction = friction;
  parts_->ground = std::make_unique<btRigidBody>(groundInfo);
  world.addRigidBody(parts_->ground.get());
  parts_->boxShape.setMargin(0.04f);
  btVector3 inertia(0, 0, 0);
  // For a unit box of mass 1 this gives 1/6 about each axis; left at zero, the boxes could not
  // turn.
  parts_->boxShape.calculateLocalInertia(1, inertia);
  for (int x = 0; x < columns; ++x)
    for (int z = 0; z < rows; ++z) {
      btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &parts_->boxShape, inertia);
      // With 4 columns 2 apart, x runs -4, -2, 0, 2. `height` places the centre, not the
      // underside.
      info.m_startWorldTransform.setOrigin(
          btVector3((x - columns / 2.f) * spacing, height, (z - rows / 2.f) * spacing));
      info.m_friction = friction;
      info.m_linearSleepingThreshold = 0.1f;
      info.m_angularSleepingThreshold = 0.1f;
      info.m_angularDamping = 0;
      auto body = std::make_unique<btRigidBody>(info);
      world.addRigidBody(body.get());
      parts_->bodies.push_back(std::move(body));
    }
}

BulletReferenceScene::~BulletReferenceScene() {
  // The bodies are destroyed before the world, so they must leave it first.
  for (auto& body : parts_->bodies) parts_->world.removeRigidBody(body.get());
  parts_->world.removeRigidBody(parts_->ground.get());
}

// Zero substeps makes Bullet advance by exactly `dt` in one step, without saving up time.
void BulletReferenceScene::Step(float dt) { parts_->world.stepSimulation(dt, 0, dt); }

float BulletReferenceScene::HighestBox() const {
  // Returned unchanged when there are no boxes.
  float highest = -1e30f;
  for (const auto& body : parts_->bodies) highest = std::max(highest, body->getWorldTransform().getOrigin().y());
  return highest;
}

}  // namespace engine::physics_detail
