// The window's drawing of the world's meshes and lines: a tube's triangles where the camera sees
// them, in its material's colour, round-shaded; a switched-off renderer, or a line of one point,
// draws nothing; a mesh is drawn as itself, with no renderer mark.
#include "app/window/tube_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/testing/fixture.h"
#include "media/paths/bezier_path.h"
#include "media/paths/bezier_path_tube_renderer.h"

namespace wx {
namespace {

// Checks how meshes and lines in a world become draw items with screen rectangles, indices and
// vertex colours. The fixture stands one camera and one tube in the world; a test alters them
// through the kept pointers and then collects items afresh, either for a camera it passes in or
// through BuildDrawList. The tube stays in the world of every fixture test, so tests that add
// objects must count it or filter it out. Screen y grows downwards while world y grows upwards,
// hence the subtractions from half the height. The material functions are also tested alone,
// without the fixture.
class TubeDrawTest : public engine::testing::EngineTest {
 protected:
  // An orthographic camera 10 units tall looking along z at the origin, and a tube of radius 0.5
  // up the y axis from -4 to 4.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* eye = Make("camera");
    eye->transform()->SetPosition({0, 0, -10});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the height of the view, so 5 gives the 10 units that the tests divide the screen's
    // height by.
    camera->SetOrthographicSize(5);
    engine::GameObject* vine = Make("vine");
    vine->AddComponent<BezierPathOfArrayPoints>()->points = {{0, -4, 0}, {0, 4, 0}};
    vine->AddComponent<engine::MeshFilter>();
    renderer = vine->AddComponent<engine::MeshRenderer>();
    tube = vine->AddComponent<BezierPathTubeRenderer>();
    tube->ringRadius = 0.5f;
    // Called by hand because no frame is ticked here, and after the points and radius are set so
    // that the mesh is built from them.
    tube->UpdateMesh();
  }

  // Starts from an empty list on each call, so results before and after a change can be compared.
  // A null camera is allowed and selects the pixel layout.
  std::vector<DrawItem> Draw(const engine::Camera* eye) {
    std::vector<DrawItem> items;
    AddWorldMeshes(world(), eye, world().screen(), items);
    return items;
  }

  // Filled by SetUp for the tests to alter; nothing here deletes them.
  engine::Camera* camera = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  BezierPathTubeRenderer* tube = nullptr;
};

TEST_F(TubeDrawTest, ATubesTrianglesStandWhereTheCameraSeesThemAndASwitchedOffOneIsNotDrawn) {
  const float pixelsPerUnit = static_cast<float>(world().screen().height) / 10;
  const float width = static_cast<float>(world().screen().width), height = static_cast<float>(world().screen().height);
  std::vector<DrawItem> items = Draw(camera);
  ASSERT_EQ(items.size(), 1u);
  // Equal counts mean no triangle is dropped, including those on the tube's far side.
  EXPECT_EQ(items[0].indices.size(), tube->mesh->triangles.size());
  EXPECT_NEAR(items[0].rect.width, pixelsPerUnit, 1) << "twice the ring radius";
  EXPECT_NEAR(items[0].rect.height, 8 * pixelsPerUnit, 1);
  EXPECT_NEAR(items[0].rect.x + items[0].rect.width / 2, width / 2, 1);
  // The tube's top is at y = 4, four units above the middle, and the rectangle's y is its top
  // edge.
  EXPECT_NEAR(items[0].rect.y, height / 2 - 4 * pixelsPerUnit, 1);
  renderer->SetEnabled(false);
  EXPECT_TRUE(Draw(camera).empty());
}

TEST_F(TubeDrawTest, WithoutACameraAMeshCountsPixelsFromTheMiddleInItsMaterialsColourShaded) {
  auto* thorn = world().resources().Create<engine::Material>("thorn");
  thorn->SetColor(engine::Color{0.8f, 0.9f, 0.3f, 1});
  renderer->SetSharedMaterial(thorn);
  std::vector<DrawItem> items = Draw(nullptr);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].color, thorn->color());
  const float width = static_cast<float>(world().screen().width), height = static_cast<float>(world().screen().height);
  // One unit is one pixel here, so the radius of 0.5 puts the left edge half a pixel from the
  // middle. The tube is only a pixel wide, which is why the tolerance is far tighter than with the
  // camera.
  EXPECT_NEAR(items[0].rect.x, width / 2 - 0.5f, 0.01f);
  EXPECT_NEAR(items[0].rect.y, height / 2 - 4, 0.01f);
  // Each starts at the opposite end of the range, so the points' own values replace them.
  float darkest = 1, lightest = 0;
  for (const MeshPoint& point : items[0].points) {
    // Shading scales the channels alike, so green over red stays 0.9 / 0.8 = 1.125 however dark
    // the point is.
    EXPECT_NEAR(point.color.g / point.color.r, 0.9f / 0.8f, 1e-3f) << "the material's colour";
    darkest = std::min(darkest, point.color.r);
    lightest = std::max(lightest, point.color.r);
  }
  EXPECT_LT(darkest, lightest) << "shaded round";
  // Shading may only darken: no point is redder than the material's 0.8, bar rounding.
  EXPECT_LE(lightest, 0.8f + 1e-5f);
}

TEST_F(TubeDrawTest, TrianglesWithAPointNotANumberAndLinesOfOnePointAreLeftOut) {
  // Spoils one vertex only. The triangles that use it go, while the rest of the tube must still
  // make an item.
  tube->mesh->vertices[0].x = std::numeric_limits<float>::quiet_NaN();
  std::vector<DrawItem> items = Draw(camera);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_LT(items[0].indices.size(), tube->mesh->triangles.size());
  for (const MeshPoint& point : items[0].points) EXPECT_TRUE(std::isfinite(point.position.x));

  auto* line = Make("line")->AddComponent<engine::LineRenderer>();
  line->SetPositions({{0, 0, 0}});
  // The one item is the tube's; the single point adds none.
  EXPECT_EQ(Draw(camera).size(), 1u);
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->SetStartWidth(1);
  line->SetEndWidth(1);
  items = Draw(camera);
  ASSERT_EQ(items.size(), 2u);
  const float pixelsPerUnit = static_cast<float>(world().screen().height) / 10;
  // Four units long and one wide, so the rectangle is 4 by 1 units at the camera's scale.
  EXPECT_NEAR(items[1].rect.width, 4 * pixelsPerUnit, 1);
  EXPECT_NEAR(items[1].rect.height, pixelsPerUnit, 1);
}

TEST_F(TubeDrawTest, AMeshIsDrawnAsItselfOnlyWithoutARendererMark) {
  // BuildDrawList is given no camera, so the fixture's one has to carry the main camera's tag.
  camera->gameObject()->SetTag(std::string(engine::Camera::kMainCameraTag));
  const DrawList list = BuildDrawList(world());
  int drawn = 0;
  // Counts every item of the tube's object, so a mark drawn besides the mesh would fail the kind
  // or the count.
  for (const DrawItem& item : list.items)
    if (item.object == tube->gameObject()) {
      ++drawn;
      EXPECT_EQ(item.kind, DrawItem::Kind::Mesh);
    }
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace wx

namespace wx {
namespace {

// A mesh's colours take its material's tint and its texture where its coordinates fall, through
// the texture's offset and scale, wrapped; an additive material adds itself to what is below.
TEST(MaterialDrawTest, TheTextureIsSampledThroughItsOffsetAndScaleAndTheTintMultiplies) {
  engine::World world;
  engine::WorldScope scope(world);
  // Four texels in a row, each covering a quarter of u: red below 0.25, then green, blue and
  // white.
  auto* texture = world.resources().Create<engine::Texture>("stripes", 4, 1, engine::TextureFormat::RGBA32, false);
  texture->SetPixels(4, 1,
                     {engine::Color32(255, 0, 0, 255), engine::Color32(0, 255, 0, 255), engine::Color32(0, 0, 255, 255),
                      engine::Color32(255, 255, 255, 255)});
  auto* material = world.resources().Create<engine::Material>("surface");
  material->SetMainTexture(texture);
  struct Case {
    const char* what;
    engine::Vector2 offset, scale, uv;
    engine::Color expected;
  };
  // The u that is looked up: 0.1 + 0.25 = 0.35 is green, 0.3 * 2 = 0.6 is blue, 0.2 + 0.9 = 1.1
  // wraps to 0.1, red, and 0 - 0.3 wraps to 0.7, blue.
  const Case cases[] = {
      {"as it stands", {0, 0}, {1, 1}, {0.1f, 0.5f}, engine::Color::red},
      {"offset by a quarter", {0.25f, 0}, {1, 1}, {0.1f, 0.5f}, engine::Color::green},
      {"scaled twice", {0, 0}, {2, 1}, {0.3f, 0.5f}, engine::Color::blue},
      {"wrapped past the end", {0.9f, 0}, {1, 1}, {0.2f, 0.5f}, engine::Color::red},
      {"wrapped below zero", {-0.3f, 0}, {1, 1}, {0, 0.5f}, engine::Color::blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    material->SetMainTextureOffset(c.offset);
    material->SetMainTextureScale(c.scale);
    EXPECT_EQ(SampleMainTexture(material, c.uv), c.expected);
  }
  // White leaves a colour unchanged when multiplied, so having no material has no effect.
  EXPECT_EQ(SampleMainTexture(nullptr, {0, 0}), engine::Color::white);
  material->SetColor(engine::Color(1, 0.5f, 1, 1));
  material->SetColor(kTintColor, engine::Color(0.5f, 1, 1, 0.5f));
  // Channel by channel, (1, 0.5, 1, 1) times (0.5, 1, 1, 0.5). The black argument is a fallback,
  // used only when there is no material. This stands before any shininess is set, and shows that
  // such a material is not darkened.
  EXPECT_EQ(MaterialDrawColor(material, engine::Color::black), engine::Color(0.5f, 0.5f, 1, 0.5f));
  EXPECT_EQ(MaterialDrawColor(nullptr, engine::Color::black), engine::Color::black);

  // A dull material is drawn darker, its alpha kept; a shininess out of bounds is bounded.
  material->SetColor(kTintColor, engine::Color::white);
  const struct {
    // The light runs from 0.6 to 1 as 0.6 + 0.4 * shininess: 0.5 gives 0.8. Shininess is held to
    // 0..1 first, so 4 counts as 1 and -1 as 0; not a number also counts as 0.
    float shininess, light;
  } shines[] = {{1, 1}, {0.5f, 0.8f}, {0, 0.6f}, {4, 1}, {-1, 0.6f}, {std::numeric_limits<float>::quiet_NaN(), 0.6f}};
  for (const auto& shine : shines) {
    material->SetFloat(kShininess, shine.shininess);
    const engine::Color drawn = MaterialDrawColor(material, engine::Color::black);
    EXPECT_NEAR(drawn.r, shine.light, 1e-5f) << shine.shininess;
    EXPECT_NEAR(drawn.g, 0.5f * shine.light, 1e-5f) << shine.shininess;
    EXPECT_EQ(drawn.a, 1) << shine.shininess;
  }
}

// Meshes are drawn in the order of their materials' render queues; those of one queue (and those
// without a material, among the solid ones) keep the world's order.
TEST_F(TubeDrawTest, MeshesAreDrawnByTheirMaterialsRenderQueuesInAStableOrder) {
  auto* mesh = world().resources().Create<engine::Mesh>("triangle");
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh->triangles = {0, 1, 2};
  const struct {
    const char* name;
    // Made out of queue order, so that keeping the world's order would fail; the two at 3000 test
    // the tie. A negative queue means the object gets no material.
    int queue;
  } made[] = {{"glow", 3001}, {"water", 3000}, {"stone", 2000}, {"bare", -1}, {"second water", 3000}};
  for (const auto& each : made) {
    engine::GameObject* object = Make(each.name);
    object->AddComponent<engine::MeshFilter>()->mesh = mesh;
    auto* drawn = object->AddComponent<engine::MeshRenderer>();
    if (each.queue < 0) continue;
    auto* material = world().resources().Create<engine::Material>(each.name);
    material->renderQueue = each.queue;
    drawn->SetSharedMaterial(material);
  }
  std::vector<std::string> order;
  for (const DrawItem& item : Draw(camera))
    if (item.object != renderer->gameObject()) order.push_back(item.object->name());
  EXPECT_EQ(order, (std::vector<std::string>{"stone", "bare", "water", "second water", "glow"}));
}

TEST_F(TubeDrawTest, AnAdditiveTexturedMeshIsDrawnInItsTexturesColours) {
  auto* texture = world().resources().Create<engine::Texture>("dots", 2, 1, engine::TextureFormat::RGBA32, false);
  texture->SetPixels(2, 1, {engine::Color32(255, 0, 0, 255), engine::Color32(0, 0, 255, 255)});
  auto* material = world().resources().Create<engine::Material>("glow");
  material->SetMainTexture(texture);
  material->SetBlendMode(engine::Material::BlendMode::Additive);
  engine::GameObject* object = Make("surface");
  auto* mesh = world().resources().Create<engine::Mesh>("quad");
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // With two texels, u = 0.1 falls in the red half and 0.9 in the blue.
  mesh->uv = {{0.1f, 0}, {0.9f, 0}, {0.1f, 1}};
  mesh->triangles = {0, 1, 2};
  object->AddComponent<engine::MeshFilter>()->mesh = mesh;
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  std::vector<DrawItem> items;
  AddWorldMeshes(world(), camera, world().screen(), items);
  // Looked up by object, since the tube shares the list and the place in it depends on the render
  // queue.
  const auto it =
      std::find_if(items.begin(), items.end(), [object](const DrawItem& item) { return item.object == object; });
  ASSERT_NE(it, items.end());
  EXPECT_TRUE(it->additive);
  ASSERT_EQ(it->points.size(), 3u);
  // Exact colours: neither shading nor a tint alters what the texture gives at each vertex.
  EXPECT_EQ(it->points[0].color, engine::Color::red);
  EXPECT_EQ(it->points[1].color, engine::Color::blue);
}

}  // namespace
}  // namespace wx
