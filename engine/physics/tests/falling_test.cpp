/*
 * Drops bodies of different shapes and checks where they come to rest, then how bodies keep in
 * step with transforms, sleep, switching off, destruction and copying. A scene is built, a number
 * of fixed steps is run, and the object's position is compared with a height worked out from its
 * shape. The counts of steps matter: 150 steps are 3 s, while a fall of 3 takes about 0.8 s, which
 * leaves time to settle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/physics.h"
#include "engine/physics/tests/physics_fixture.h"
#include "engine/render/mesh.h"
#include "engine/resources.h"

namespace engine {
namespace {

class FallingTest : public testing::PhysicsTest {
 protected:
  // A unit cube's eight corners and twelve triangles.
  Mesh* Cube() {
    // Every call makes a new mesh, so a test can damage one without changing another.
    auto* mesh = world().resources().Create<Mesh>("cube");
    // The bits of the index choose the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // 101 in binary, so it lies at (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      mesh->vertices.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    // Two triangles a face, the faces in the order -z, +z, -y, +y, -x, +x. The indices rely on the
    // corner numbering above.
    mesh->triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    return mesh;
  }
};

TEST_F(FallingTest, ShapesDroppedOnTheGroundRestOnItAtTheirHeight) {
  const struct {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    float restHeight;  // of the object's centre
  } cases[] = {
      {"unit box", [](GameObject* o) { return o->AddComponent<BoxCollider>(); }, 0.5f},
      {"flat box",
       [](GameObject* o) {
         auto* box = o->AddComponent<BoxCollider>();
         box->SetSize({2, 0.4f, 2});
         return box;
       },
       0.2f},
      {"ball of radius 0.3",
       [](GameObject* o) {
         auto* ball = o->AddComponent<SphereCollider>();
         ball->SetRadius(0.3f);
         return ball;
       },
       0.3f},
      {"upright capsule", [](GameObject* o) { return o->AddComponent<CapsuleCollider>(); }, 1.0f},
      {"box half the size by scale",
       [](GameObject* o) {
         // Scaling the object halves the unit box, so it rests at 0.25 and not 0.5.
         o->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
         return o->AddComponent<BoxCollider>();
       },
       0.25f},
      {"box centred above its object",
       [](GameObject* o) {
         auto* box = o->AddComponent<BoxCollider>();
         // The box's bottom is 1 - 0.5 = 0.5 above the object, which therefore ends 0.5 below the
         // ground's top.
         box->SetCenter({0, 1, 0});
         return box;
       },
       -0.5f},
  };
  Ground();
  // Six objects 5 apart stand from -15 to 10, clear of each other and within the ground, which
  // ends at 20.
  float x = -15;
  std::vector<std::pair<GameObject*, float>> dropped;
  for (const auto& c : cases) {
    GameObject* object = Make(c.name);
    object->transform()->SetPosition({x, 3, 0});
    x += 5;
    object->AddComponent<Rigidbody>();
    // The collider comes after the body and the position, so the body has to take up a shape added
    // later.
    c.make(object);
    dropped.emplace_back(object, c.restHeight);
  }
  Steps(150);
  for (const auto& [object, height] : dropped) {
    // Three things make up rest: the right height, hardly any speed, and no tilt beyond one
    // degree.
    EXPECT_NEAR(object->transform()->position().y, height, 0.02f) << object->name();
    EXPECT_LT(object->GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f) << object->name();
    EXPECT_NEAR(Quaternion::Angle(object->transform()->rotation(), Quaternion::identity), 0, 1) << object->name();
  }
}

TEST_F(FallingTest, AConvexMeshFallsOnAMeshGround) {
  // The ground is a mesh of triangles that stands still; the falling cube, its convex hull.
  GameObject* ground = Make("ground");
  // The unit cube becomes 40 wide and stays 1 high; with its centre at -0.5 its top is at 0.
  ground->transform()->SetLocalScale({40, 1, 40});
  ground->transform()->SetPosition({0, -0.5f, 0});
  // Triangles with indices out of range (a damaged mesh) are left out.
  Mesh* groundMesh = Cube();
  // Eight indices make two whole triangles, one with 99 and one with -1 where the mesh has corners
  // 0 to 7, and two indices left over that form no triangle.
  groundMesh->triangles.insert(groundMesh->triangles.end(), {0, 1, 99, -1, 2, 3, 4, 5});
  ground->AddComponent<MeshCollider>()->SetSharedMesh(groundMesh);
  GameObject* cube = Make("cube");
  cube->transform()->SetPosition({0, 2, 0});
  cube->AddComponent<Rigidbody>();
  auto* hull = cube->AddComponent<MeshCollider>();
  hull->SetSharedMesh(Cube());
  // The moving body gets the hull, while the ground's collider is left as bare triangles.
  hull->SetConvex(true);
  Steps(150);
  EXPECT_NEAR(cube->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(FallingTest, TheTransformAndTheBodyFollowEachOther) {
  Ground();
  BoxCollider* box = Box("box", {0, 0.5f, 0});
  Rigidbody* body = box->attachedRigidbody();
  Steps(5);
  // Moving the transform teleports the body: it falls from there, keeping its velocity.
  body->SetVelocity({1, 0, 0});
  box->transform()->SetPosition({5, 10, 0});
  Steps(1);
  // One step at speed 1 adds 1 * 0.02 to x, which shows that the velocity outlived the teleport.
  EXPECT_NEAR(box->transform()->position().x, 5.02f, 1e-3f);
  EXPECT_LT(box->transform()->position().y, 10);
  EXPECT_GT(box->transform()->position().y, 9.9f);
  // A body under a parent writes its world pose, whatever the parent's.
  GameObject* parent = Make("parent");
  parent->transform()->SetPosition({0, 0, 10});
  parent->transform()->SetLocalEulerAngles({0, 90, 0});
  BoxCollider* child = Box("child", {-10, 3, 10});
  // Passing true keeps the world pose. Under the moved and turned parent the child's local
  // position differs from it, so a pose written back as a local one would end elsewhere.
  child->transform()->SetParent(parent->transform(), true);
  Steps(150);
  EXPECT_NEAR(child->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(child->transform()->position().x, -10, 0.02f);
}

TEST_F(FallingTest, ABodyAtRestFallsAsleepAndWakesWhenPushed) {
  Ground();
  Rigidbody* body = Box("box", {0, 0.5f, 0})->attachedRigidbody();
  // Four seconds: the box starts at its resting height, so nearly all of it counts as rest.
  Steps(200);
  EXPECT_TRUE(body->IsSleeping());
  const Vector3 rested = body->position();
  Steps(10);
  // Compared exactly, since a sleeping body must not drift at all.
  EXPECT_EQ(body->position(), rested);
  body->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  // The push itself wakes the body, before any step is run.
  EXPECT_FALSE(body->IsSleeping());
  Steps(5);
  EXPECT_GT(body->position().y, 0.6f);
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  // Sleep is called in mid-air, and takes away the speed that was left.
  EXPECT_EQ(body->velocity(), Vector3::zero);
}

TEST_F(FallingTest, BodiesAndCollidersTakePartOnlyWhileEnabledAndActive) {
  BoxCollider* ground = Ground();
  BoxCollider* box = Box("box", {0, 2, 0});
  Rigidbody* body = box->attachedRigidbody();
  // Without its ground the box falls through where it stood.
  ground->SetEnabled(false);
  Steps(50);
  // One second of free fall covers about 4.9, which takes the box from 2 well past the ground's
  // place.
  EXPECT_LT(box->transform()->position().y, -1);
  // A disabled body stays where it is.
  ground->SetEnabled(true);
  box->transform()->SetPosition({0, 2, 0});
  body->SetEnabled(false);
  Steps(20);
  EXPECT_EQ(box->transform()->position(), Vector3(0, 2, 0));
  // An inactive object's body leaves, and comes back with its velocity.
  body->SetEnabled(true);
  box->gameObject()->SetActive(false);
  Steps(20);
  EXPECT_EQ(box->transform()->position(), Vector3(0, 2, 0));
  box->gameObject()->SetActive(true);
  Steps(100);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  // A destroyed ground lets everything fall.
  DestroyImmediate(ground->gameObject());
  // The box had settled on the ground, so it must notice that its support is gone.
  Steps(30);
  EXPECT_LT(box->transform()->position().y, 0);
}

TEST_F(FallingTest, ACopyOfABodyFallsOnItsOwn) {
  Ground();
  BoxCollider* box = Box("box", {0, 3, 0});
  // Set before copying, so that the copy's mass shows whether the value was carried over.
  box->attachedRigidbody()->SetMass(4);
  GameObject* copy = Instantiate(box->gameObject());
  // Moved aside so that the two do not fall against each other.
  copy->transform()->SetPosition({3, 3, 0});
  Steps(150);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(copy->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(copy->transform()->position().x, 3, 0.02f);
  EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass(), 4);
}

}  // namespace
}  // namespace engine
