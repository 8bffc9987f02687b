// Mesh combining: which renderers are merged (active, showing the target material), which of
// their sub-meshes and where, what is left of them, and the manager's view of baked meshes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "media/render/combine_mesh_for_material.h"

namespace wx {
namespace {

using engine::Material;
using engine::Vector3;

// Builds small hierarchies whose pieces all share one mesh of two sub-meshes. A renderer's
// material at index i draws sub-mesh i, so the order of the list given to Piece decides which part
// shows the target.
class MeshCombiningTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    plain = world().resources().Create<Material>("plain");
    target = world().resources().Create<Material>("target");
    // Two sub-meshes: a triangle near the origin, and one at y = 10 that the target draws.
    twoParts = world().resources().Create<engine::Mesh>("two parts");
    // The two triangles share no vertices and lie 10 units apart in y, so a merged vertex tells
    // which sub-mesh it came from.
    twoParts->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 10, 0}, {1, 10, 0}, {0, 11, 0}};
    twoParts->SetSubMeshCount(2);
    twoParts->SetTriangles({0, 1, 2}, 0);
    twoParts->SetTriangles({3, 4, 5}, 1);
  }
  engine::GameObject* Piece(const char* name, engine::GameObject* parent, Vector3 at,
                            std::vector<Material*> materials) {
    engine::GameObject* object = Make(name, parent);
    object->transform()->SetLocalPosition(at);
    object->AddComponent<engine::MeshFilter>()->mesh = twoParts;
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(materials);
    return object;
  }
  // The combiner isn't handed the target directly: it is on the renderer beside it. The object
  // sleeps while this is set up, so realtimeCombine is already decided when the component starts.
  CombineMeshForMaterial* Combiner(engine::GameObject* object, bool realtime) {
    object->SetActive(false);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(target);
    auto* combiner = object->AddComponent<CombineMeshForMaterial>();
    combiner->realtimeCombine = realtime;
    object->SetActive(true);
    return combiner;
  }
  Material* plain = nullptr;
  Material* target = nullptr;
  engine::Mesh* twoParts = nullptr;
};

TEST_F(MeshCombiningTest, OnlyActiveObjectsTargetSubMeshesAreMergedWhereTheyStand) {
  engine::GameObject* root = Make("root");
  // The root stands away from the origin so that world positions and positions in the combiner's
  // space differ by 100 in x.
  root->transform()->SetPosition({100, 0, 0});
  std::vector<engine::GameObject*> merged;
  for (int i = 0; i < 3; ++i)
    merged.push_back(
        Piece(("piece " + std::to_string(i)).c_str(), root, {static_cast<float>(i) * 5, 0, 0}, {plain, target}));
  // The sleeping piece would qualify by its materials, and the other piece is active but doesn't
  // show the target. Each fails exactly one condition.
  engine::GameObject* asleep = Piece("asleep", root, {50, 0, 0}, {plain, target});
  asleep->SetActive(false);
  engine::GameObject* other = Piece("other", root, {60, 0, 0}, {plain});
  Combiner(root, true);
  Tick();

  const engine::Mesh* mesh = root->GetComponent<engine::MeshFilter>()->mesh.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->subMeshCount(), 1);
  // Three pieces of one triangle give nine indices. Had both sub-meshes been merged there would be
  // 18.
  ASSERT_EQ(mesh->triangles.size(), 9u) << "the three active pieces' second sub-meshes";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The first index of each triangle leads to the corner that began at (0, 10, 0). For the piece
    // at x = 5 it must be at (5, 10, 0); in world space it would be at x = 105.
    const Vector3 corner = mesh->vertices[static_cast<std::size_t>(mesh->triangles[static_cast<std::size_t>(i * 3)])];
    EXPECT_EQ(corner, Vector3(static_cast<float>(i) * 5, 10, 0)) << "placed as in the scene, in the combiner's space";
    // The merged objects themselves remain, but they lose renderer and filter; otherwise their
    // geometry would be drawn twice.
    EXPECT_EQ(merged[static_cast<std::size_t>(i)]->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_EQ(merged[static_cast<std::size_t>(i)]->GetComponent<engine::MeshFilter>(), nullptr);
  }
  EXPECT_NE(asleep->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_NE(other->GetComponent<engine::MeshRenderer>(), nullptr);
  // The combiner removes itself once it has done its work, and the renderer that now draws the
  // merged mesh stays on.
  EXPECT_EQ(root->GetComponent<CombineMeshForMaterial>(), nullptr);
  EXPECT_TRUE(root->GetComponent<engine::MeshRenderer>()->enabled());
}

// A piece under a scaled and turned parent is merged at the size and turn it is drawn at, not at
// its own scale alone.
TEST_F(MeshCombiningTest, APieceUnderAScaledParentKeepsTheSizeItIsDrawnAt) {
  engine::GameObject* root = Make("root");
  engine::GameObject* holder = Make("holder", root);
  // The piece is drawn at 40 * 0.5 = 20 times its mesh size and turned by 90 degrees. Its vertex
  // (1, 0, 0) goes to (1, 0) in the holder, is scaled to (40, 0), turned to (0, 40) and moved to
  // (20, 40). With its own scale alone it would come out far too small.
  holder->transform()->SetLocalPosition({20, 0, 0});
  holder->transform()->SetLocalScale({40, 40, 1});
  holder->transform()->SetLocalEulerAngles({0, 0, 90});
  engine::GameObject* piece = Piece("piece", holder, {0.5f, 0, 0}, {target});
  piece->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // The world positions are recorded before the merge and serve as the reference for it.
  std::vector<Vector3> drawn;
  // Its one material draws the first sub-mesh.
  for (int i = 0; i < 3; ++i) drawn.push_back(piece->transform()->TransformPoint(twoParts->vertices[i]));
  Combiner(root, true);
  Tick();

  const engine::Mesh* mesh = root->GetComponent<engine::MeshFilter>()->mesh.get();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->triangles.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Merged vertices are in the root's space, so they are brought back to world space before the
    // comparison.
    const Vector3 at = root->transform()->TransformPoint(mesh->vertices[static_cast<std::size_t>(mesh->triangles[i])]);
    EXPECT_LT((at - drawn[static_cast<std::size_t>(i)]).magnitude(), 1e-3f) << i << ": " << at.x << ", " << at.y;
  }
}

TEST_F(MeshCombiningTest, WithoutCombiningAtStartOnlyTheCombinerGoes) {
  engine::GameObject* root = Make("root");
  engine::GameObject* piece = Piece("piece", root, {}, {target});
  auto* baked = world().resources().Create<engine::Mesh>("baked");
  root->AddComponent<engine::MeshFilter>()->mesh = baked;
  // Without realtime combining the mesh already in the filter counts as the result: it stays as it
  // is, and the piece keeps its renderer.
  Combiner(root, false);
  Tick();
  EXPECT_EQ(root->GetComponent<CombineMeshForMaterial>(), nullptr);
  EXPECT_EQ(root->GetComponent<engine::MeshFilter>()->mesh.get(), baked);
  EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(MeshCombiningTest, TheManagerSeesOnlyBakedMeshesThatAreShown) {
  engine::GameObject* manager = Make("manager");
  manager->AddComponent<CombineMeshForMaterialManager>();
  std::vector<CombineMeshForMaterial*> combiners;
  for (const char* name : {"a", "b"}) {
    engine::GameObject* object = Make(name, manager);
    object->AddComponent<engine::MeshFilter>()->mesh = twoParts;
    // No tick follows, on purpose: a combiner that doesn't combine at start removes itself within
    // a tick, and the manager would have none left to find.
    combiners.push_back(Combiner(object, false));
  }
  auto* view = manager->GetComponent<CombineMeshForMaterialManager>();
  EXPECT_EQ(view->Combiners().size(), 2u);
  EXPECT_TRUE(view->HasBakedAndVisibleCombiner());
  // Hiding the renderers leaves the meshes in their filters. The combiners therefore still count
  // as baked, and the manager's answer changes through visibility alone.
  for (CombineMeshForMaterial* combiner : combiners) combiner->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  EXPECT_TRUE(combiners[0]->IsBaked());
  EXPECT_FALSE(view->HasBakedAndVisibleCombiner());
}

}  // namespace
}  // namespace wx
