// The authoring tools' algorithms as they run while scenes are edited, and what stays of them
// in a running game.
#include "debug/tools/editor_tools.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace wx {
namespace {

class EditorToolsTest : public engine::testing::EngineTest {
 protected:
  // Editing is on before a test adds its first component, so the tools run as they do while scenes
  // are edited. The test of a running game turns it off again itself.
  EditorToolsTest() { engine::Editing::SetEditingScenes(world(), true); }
  // The names come in sibling order, which is what the sorting test compares.
  static std::vector<std::string> ChildNames(engine::GameObject* parent) {
    std::vector<std::string> names;
    for (engine::Transform* child : parent->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
};

TEST_F(EditorToolsTest, PositionCopierCopiesOrOpposesTheChosenAxes) {
  engine::GameObject* source = Make("Source");
  source->transform()->SetLocalPosition({0.5f, 4, 9});
  engine::GameObject* copy = Make("Copy");
  copy->transform()->SetLocalPosition({7, 8, 9});
  auto* copier = copy->AddComponent<LocalPositionCopier>();
  copier->source = source->transform();
  copier->offset = {2, 1, 0};
  copier->axisX = LocalTransformPropertyCopier::AxisCopyMethod::Opposite;
  copier->axisY = LocalTransformPropertyCopier::AxisCopyMethod::Copy;
  Tick();
  // Opposite negates the source's value before the offset is added: -0.5 + 2 = 1.5, not -(0.5 +
  // 2). Copy gives 4 + 1 = 5. No method is chosen for z, which stays at 9.
  EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1.5f, 5, 9));
}

TEST_F(EditorToolsTest, MirrorAxisMirrorsAndTurnsPointsSizesAndDirections) {
  struct Case {
    MirrorColliders::MirrorAxis axis;
    engine::Vector3 point, center, want;
  };
  MirrorColliders::MirrorAxis x;
  x.x = true;
  MirrorColliders::MirrorAxis yTurn;
  yTurn.yAxisRotate = true;
  MirrorColliders::MirrorAxis zTurn;
  zTurn.zAxisRotate = true;
  // Mirroring is done relative to the centre: 3 - 1 = 2 becomes -2, and -2 + 1 = -1. A turn about
  // y swaps x and z, a turn about z swaps x and y, with no change of sign. With no axis set the
  // point comes back as it was, whatever the centre.
  const Case cases[] = {
      {x, {3, 1, 0}, {1, 0, 0}, {-1, 1, 0}},
      {yTurn, {1, 0, 2}, {0, 0, 0}, {2, 0, 1}},
      {zTurn, {1, 2, 3}, {0, 0, 0}, {2, 1, 3}},
      {{}, {1, 2, 3}, {5, 5, 5}, {1, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.axis.MirrorPoint(c.point, c.center), c.want);
  EXPECT_FALSE(MirrorColliders::MirrorAxis{}.HasMirroredAxis());
  // A turn alone counts as mirroring, even with no axis flipped.
  EXPECT_TRUE(yTurn.HasMirroredAxis());
  // A size only has its axes swapped, so it stays positive: (1, 2, 3) becomes (3, 2, 1).
  EXPECT_EQ(yTurn.GetBoxSizeAfterAxisRotation({1, 2, 3}), engine::Vector3(3, 2, 1));
  // (direction, after a quarter turn about y)
  const std::pair<int, int> directions[] = {{0, 2}, {1, 1}, {2, 0}};
  // Directions 0, 1 and 2 are the x, y and z axes. The turn about y exchanges x and z, and a
  // capsule along y keeps its direction.
  for (const auto& [direction, want] : directions)
    EXPECT_EQ(yTurn.GetCapsuleDirectionAfterAxisRotation(direction), want);
}

// While scenes are edited each mirrored collider takes its source's shape; a pair of different
// kinds is left alone.
TEST_F(EditorToolsTest, CollidersMirrorTheirSourcesWhileScenesAreEdited) {
  engine::GameObject* object = Make("Frame");
  auto* source = object->AddComponent<engine::CapsuleCollider>();
  source->SetCenter({3, 1, 0});
  source->SetRadius(0.25f);
  source->SetHeight(2);
  source->SetDirection(0);
  auto* mirrored = object->AddComponent<engine::CapsuleCollider>();
  auto* box = object->AddComponent<engine::BoxCollider>();
  auto* mirrors = object->AddComponent<MirrorColliders>();
  // The centre is taken off before mirroring and added back at the end: the turned (0, 1, -2) plus
  // (1, 0, 0) gives the expected (1, 1, -2).
  mirrors->mirrorCenter = {1, 0, 0};
  MirrorColliders::ColliderMirror pair;
  pair.sourceCollider = source;
  pair.mirroredCollider = mirrored;
  // With both flags set the order matters: the flip of x comes first, then the turn, which carries
  // the flipped value over to z.
  pair.centerMirrorAxis.x = true;
  pair.centerMirrorAxis.yAxisRotate = true;
  // A capsule paired with a box has no shape to hand over. The pair must be passed over, and the
  // box keeps its centre at zero.
  MirrorColliders::ColliderMirror mismatched;
  mismatched.sourceCollider = source;
  mismatched.mirroredCollider = box;
  mirrors->colliderMirrors = {pair, mismatched};
  Tick();
  // (3, 1, 0) - (1, 0, 0) = (2, 1, 0), x mirrored (-2, 1, 0), turned about y (0, 1, -2).
  EXPECT_EQ(mirrored->center(), engine::Vector3(1, 1, -2));
  EXPECT_EQ(mirrored->radius(), 0.25f);
  EXPECT_EQ(mirrored->height(), 2);
  // The turn applies to the direction too: the source lies along x, so its mirror lies along z.
  EXPECT_EQ(mirrored->direction(), 2);
  EXPECT_EQ(box->center(), engine::Vector3::zero);
}

// The template tools while scenes are edited: a spawned instance, its copies at the waypoints in
// its own frame, the copies moved together from two levels up.
TEST_F(EditorToolsTest, TemplatesAreSpawnedCopiedAtWaypointsAndMovedTogether) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* group = Make("Group", root);
  // The offset on the group makes it visible whether places are taken in the world or relative to
  // the parent.
  group->transform()->SetLocalPosition({5, 0, 0});
  auto* spawner = group->AddComponent<TemplateEditorSpawner>();
  EXPECT_EQ(spawner->Spawn(), nullptr) << "no template, no instance";
  // The template is an ordinary object outside the group, so the group's children are only what
  // the tools put there.
  spawner->templateObject = Make("Post");
  engine::GameObject* first = spawner->Spawn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), group->transform());
  // Turned a quarter, the post no longer faces along the world's z, so a waypoint applied without
  // its rotation would end up in the wrong place.
  first->transform()->SetLocalEulerAngles({0, 90, 0});
  auto* duplicator = first->AddComponent<TemplateEditorDuplicator>();
  // An empty waypoint keeps the default offset of one unit ahead. The second goes two units up,
  // which a turn about y does not change: (5, 0, 0) becomes (5, 2, 0).
  duplicator->duplicateWaypoints = {{}, {{0, 2, 0}, {0, 0, 0}}};
  const std::vector<engine::GameObject*> copies = duplicator->Duplicate();
  ASSERT_EQ(copies.size(), 2u);
  // One unit ahead of a post turned a quarter about y is one unit along x.
  EXPECT_EQ(copies[0]->transform()->position(), engine::Vector3(6, 0, 0));
  EXPECT_EQ(copies[1]->transform()->position(), engine::Vector3(5, 2, 0));
  EXPECT_EQ(copies[0]->name(), "Post");
  // The copies lose the duplicator, so a copy cannot in turn be used to make more copies.
  EXPECT_EQ(copies[0]->GetComponent<TemplateEditorDuplicator>(), nullptr);
  auto* together = root->AddComponent<ChildrenTransformer>();
  // Depth 0 would mean the root's direct children. Depth 1 passes over the group and moves what
  // lies under it, so the group keeps its place while its posts go from z 0 to 3.
  together->childrenDepth = 1;
  together->MoveChildren({0, 0, 3});
  EXPECT_EQ(group->transform()->localPosition(), engine::Vector3(5, 0, 0));
  for (engine::Transform* post : group->transform()->children()) EXPECT_EQ(post->position().z, 3);
}

TEST_F(EditorToolsTest, ChildrenAreKeptInNameOrder) {
  engine::GameObject* parent = Make("Parent");
  // The children are made out of order, so a sorter that did nothing would fail the test.
  for (const char* name : {"b", "a", "c"}) Make(name, parent);
  auto* sorter = parent->AddComponent<ChildSiblingIndexByName>();
  sorter->logInfo = true;
  Tick();
  EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"a", "b", "c"}));
  // "a" was made second and moves from index 1 to 0; with logInfo on, such a move is logged.
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Update a siblingIndex => 0"));
}

TEST_F(EditorToolsTest, CategoriesHandTheirOffsetToTheirChildren) {
  engine::GameObject* root = Make("Root");
  engine::GameObject* category = Make("Trees", root);
  category->transform()->SetLocalPosition({1, 2, 3});
  engine::GameObject* tree = Make("Tree", category);
  tree->transform()->SetLocalPosition({10, 0, 0});
  auto* categorizer = root->AddComponent<TemplateInstancesCategorizer>();
  // The category goes back to zero and its children take over the offset, so nothing moves in the
  // world: the tree's local place 10 along x becomes (11, 2, 3).
  categorizer->ResetCategoryTransform();
  EXPECT_EQ(category->transform()->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(tree->transform()->position(), engine::Vector3(11, 2, 3));
}

TEST_F(EditorToolsTest, AuthoringOnlyToolsLeaveARunningGame) {
  // Editing is turned off before the components are added, so they start in a running game from
  // the beginning.
  engine::Editing::SetEditingScenes(world(), false);
  engine::GameObject* object = Make("Object");
  object->AddComponent<MirrorColliders>();
  object->AddComponent<EditorComment>();
  object->AddComponent<TemplateInstancesCategorizer>();
  object->AddComponent<ChildSiblingIndexByName>();
  auto* kept = object->AddComponent<LocalPositionCopier>();  // not editorOnly: stays
  // The components are looked up after two frames, which leaves room for a removal that takes
  // effect only after the frame in which they start.
  Tick();
  Tick();
  EXPECT_EQ(object->GetComponent<MirrorColliders>(), nullptr);
  EXPECT_EQ(object->GetComponent<EditorComment>(), nullptr);
  EXPECT_EQ(object->GetComponent<TemplateInstancesCategorizer>(), nullptr);
  EXPECT_EQ(object->GetComponent<ChildSiblingIndexByName>(), nullptr);
  EXPECT_EQ(object->GetComponent<LocalPositionCopier>(), kept);
}

TEST_F(EditorToolsTest, CompositorTakesColourFromOneTextureAndAlphaFromTheOther) {
  auto& resources = world().resources();
  auto* compositor = resources.Create<TexturesCompositor>("compositor");
  auto* rgb = resources.Create<engine::Texture>("rgb", 2, 1, engine::TextureFormat::RGBA32, false);
  rgb->SetPixels(2, 1, {{10, 20, 30, 255}, {40, 50, 60, 255}});
  auto* alpha = resources.Create<engine::Texture>("alpha", 1, 2, engine::TextureFormat::RGBA32, false);
  // This texture is 1 x 2 and the colour one 2 x 1. Only the number of pixels has to agree, since
  // they are paired by index.
  alpha->SetPixels(1, 2, {{0, 0, 0, 7}, {0, 0, 0, 9}});
  compositor->rgb = rgb;
  compositor->alpha = alpha;
  const engine::Ref<engine::Texture> made = compositor->Composite();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->width(), 2);
  // Pixel 1 takes (40, 50, 60) from the one texture and 9 from the other; the colour texture's own
  // alpha of 255 is dropped.
  EXPECT_EQ(made->pixels()[1], (engine::Color32{40, 50, 60, 9}));
  auto* small = resources.Create<engine::Texture>("small", 1, 1, engine::TextureFormat::RGBA32, false);
  // One pixel against two cannot be paired, so the answer is an empty ref.
  small->SetPixels(1, 1, {{0, 0, 0, 1}});
  compositor->alpha = small;
  EXPECT_FALSE(compositor->Composite()) << "different pixel counts make no texture";
}

// Two meshes of two materials packed into an atlas of 8 pixels, two cells across with a pixel of
// padding: the plain red one fills its cell, the textured one's texture stretches over its cell,
// and each mesh's coordinates land in its cell.
TEST_F(EditorToolsTest, MeshesArePackedIntoOneAtlasCellAMaterial) {
  auto& resources = world().resources();
  auto* red = resources.Create<engine::Material>("red");
  red->SetColor(engine::Color(1, 0, 0, 1));
  auto* striped = resources.Create<engine::Material>("striped");
  auto* stripes = resources.Create<engine::Texture>("stripes", 2, 1, engine::TextureFormat::RGBA32, false);
  stripes->SetPixels(2, 1, {{0, 0, 0, 255}, {255, 255, 255, 255}});
  striped->SetMainTexture(stripes);
  // Makes an object drawing one triangle. Without uv the mesh has no coordinates at all, which the
  // packer has to accept as well.
  const auto drawn = [&](const char* name, engine::GameObject* parent, engine::Material* material, bool uv) {
    engine::GameObject* object = Make(name, parent);
    auto* mesh = resources.Create<engine::Mesh>(name);
    mesh->vertices = {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}};
    if (uv) mesh->uv = {{0, 0}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2};
    object->AddComponent<engine::MeshFilter>()->mesh = mesh;
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return object;
  };
  engine::GameObject* root = Make("Root");
  drawn("plain", root, red, false);
  // The holder is made first, as the parent of the lined object, and is drawn itself. That gives
  // three meshes but only two materials, so two cells.
  drawn("lined", drawn("holder", root, red, false), striped, true);
  auto* packer = resources.Create<MeshTexturesPacker>("packer");
  // Two cells across 8 pixels are 4 pixels each, and the padding of 1 on either side leaves 2 x 2
  // pixels for the texture.
  packer->textureSize = 8;
  packer->padding = 1;
  packer->verticesOffset = {0, 0, 5};
  packer->meshRoots = {engine::Ref<engine::GameObject>(root)};
  std::string error;
  const auto packed = packer->Pack(error);
  ASSERT_TRUE(packed) << error;
  const std::vector<engine::Color32>& atlas = packed->atlas->pixels();
  ASSERT_EQ(atlas.size(), 64u);
  const engine::Color32 redPixel{255, 0, 0, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};
  EXPECT_EQ(atlas[0], redPixel);
  // Pixels are stored row by row, so x 3, y 3 is the far corner of the first cell. A plain colour
  // covers the padding too.
  EXPECT_EQ(atlas[3 * 8 + 3], redPixel);
  // The second cell's bottom row: the padding and the texture's first pixel black, then white.
  const engine::Color32 row[] = {black, black, white, white};
  // The second cell covers x 4 to 7. The texture's two pixels lie at 5 and 6, and the padding
  // repeats the nearest one, so no foreign colour borders the picture.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(atlas[static_cast<size_t>(4 + x)], row[x]) << x;
  ASSERT_EQ(packed->meshes.size(), 3u);
  // The meshes follow the hierarchy, a parent before its children, and the path names each object
  // from the root down.
  EXPECT_EQ(packed->meshes[2].path, "Root/holder/lined");
  // The offset is added to each vertex: (1, 1, 0) + (0, 0, 5). The position of the object itself
  // plays no part here.
  EXPECT_EQ(packed->meshes[0].mesh->vertices[1], engine::Vector3(1, 1, 5));
  // The first cell spans pixels 0 to 4 of 8, so its middle is 2 / 8 = 0.25 both ways.
  EXPECT_EQ(packed->meshes[0].mesh->uv[0], engine::Vector2(0.25f, 0.25f)) << "no coordinates: the cell's middle";
  // Coordinates are mapped inside the padding. The second cell starts at pixel 4, so (0, 0) lands
  // at 5 / 8 = 0.625 and 1 / 8 = 0.125, and (1, 1) at 7 / 8 = 0.875 and 3 / 8 = 0.375.
  EXPECT_EQ(packed->meshes[2].mesh->uv[0], engine::Vector2(0.625f, 0.125f));
  EXPECT_EQ(packed->meshes[2].mesh->uv[1], engine::Vector2(0.875f, 0.375f));
  EXPECT_EQ(packed->meshes[2].mesh->triangles, (std::vector<int>{0, 1, 2}));

  struct Refused {
    int size, padding;
    bool roots;
    std::string error;
  };
  // Each setting that cannot be packed is refused with its own message. With a padding of 2 a cell
  // of 8 / 2 = 4 pixels has 4 - 2 x 2 = 0 left for its picture.
  const Refused refused[] = {
      {0, 0, true, "the atlas size 0 is not within 1..4096"},
      {5000, 0, true, "the atlas size 5000 is not within 1..4096"},
      {8, -1, true, "the padding -1 is negative"},
      {8, 2, true, "an atlas of 8 pixels cannot hold 2 materials with a padding of 2"},
      {8, 0, false, "no mesh is drawn under the roots"},
  };
  for (const Refused& r : refused) {
    // The packer is used again from turn to turn, so size, padding and roots are all set anew; a
    // value left over could raise a different error.
    packer->textureSize = r.size;
    packer->padding = r.padding;
    packer->meshRoots.clear();
    if (r.roots) packer->meshRoots.emplace_back(root);
    // Cleared so that a message from the turn before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(packer->Pack(error));
    EXPECT_EQ(error, r.error);
  }
}

// The scene-view sync's settings: its camera is the one beside it, its smoothing time is never
// below 0, and its smoothers start where the authoring tools expect them.
TEST_F(EditorToolsTest, SceneViewSyncKeepsItsSmoothingTimeAtLeastZero) {
  engine::GameObject* object = Make("View");
  auto* sync = object->AddComponent<SyncCameraWithSceneView>();
  // The camera is looked up when asked for. The first call finds none, and that answer must not
  // stick once a camera is added.
  EXPECT_EQ(sync->MyCamera(), nullptr);
  auto* camera = object->AddComponent<engine::Camera>();
  EXPECT_EQ(sync->MyCamera(), camera);
  EXPECT_EQ(sync->SmoothTime(), 0.3f);
  EXPECT_FALSE(sync->SyncFov());
  EXPECT_EQ(sync->smoothFov.Value(), 60);
  EXPECT_EQ(sync->smoothPosition.maxSpeed, 9999);
  EXPECT_EQ(sync->smoothRotation.followSmoothTime, 1);
  // Negative times become 0. NaN does too: it compares false with every number, so a plain test
  // for "below 0" would let it through.
  const std::pair<float, float> times[] = {{0.5f, 0.5f}, {0, 0}, {-2, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& [set, kept] : times) {
    sync->SetSmoothTime(set);
    // The kept value is compared with the table's second number, not with the one set, because NaN
    // does not equal even itself.
    EXPECT_EQ(sync->SmoothTime(), kept) << set;
  }
}

}  // namespace
}  // namespace wx
