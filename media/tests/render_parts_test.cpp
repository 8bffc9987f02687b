// Render parts: how an object's renderers are grouped (by material or by detail levels) and
// ordered (a hand-made list first, then by size), what a part does with its materials, and the
// copies made at the first build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing.h"
#include "engine/game_object.h"
#include "engine/render/lod_group.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "media/render/object_render_parts_info.h"
#include "media/tests/material_test_support.h"

namespace wx {
namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;
using Part = ObjectRenderPartsInfo::RenderPart;

// Builds small trees of renderers, lets the component sort them into parts when it wakes, and
// compares the parts or the renderers' materials with what is expected. Shape makes the renderers,
// Info adds the component with its options already set, and Names turns the parts into text. The
// tree must be complete before Info is called, because the first build happens when the root
// becomes active. After that, the tests change materials through the component or a part, change
// the grouping, or destroy the component to see what goes with it.
class RenderPartsTest : public testing::MaterialTest {
 protected:
  // A renderer drawing a unit square, as big as its scale.
  MeshRenderer* Shape(const char* name, engine::GameObject* parent, Material* material, Vector3 scale = Vector3::one) {
    engine::GameObject* object = Make(name, parent);
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
  }
  // The component set up before it wakes, as a scene has it.
  ObjectRenderPartsInfo* Info(engine::GameObject* root, void (*setUp)(ObjectRenderPartsInfo&) = nullptr) {
    root->SetActive(false);
    auto* info = root->AddComponent<ObjectRenderPartsInfo>();
    if (setUp) setUp(*info);
    root->SetActive(true);
    return info;
  }
  // One string per part, with its renderers joined by "+", so a single comparison checks grouping,
  // order within a part and order of the parts.
  static std::vector<std::string> Names(const std::vector<Part>& parts) {
    std::vector<std::string> out;
    for (const Part& part : parts) {
      std::string names;
      for (const auto& renderer : part.Renderers()) names += (names.empty() ? "" : "+") + renderer->name();
      out.push_back(names);
    }
    return out;
  }
};

TEST_F(RenderPartsTest, PartsGroupBySharedMaterialAndSortByManualIndexThenScaledVolume) {
  struct Case {
    const char* what;
    std::vector<const char*> manual;
    std::vector<std::string> expected;
  };
  // The world scales multiply to 9 for "big", 2 for "small" (its branch doubles x), 1 for "small
  // too" and 1.5 for "mirrored" once the sign is dropped. Listing one renderer moves its whole
  // part: "small too" brings "small" along, ahead of the larger "big".
  const Case cases[] = {
      {"by volume times world scale, largest first", {}, {"big", "small+small too", "mirrored"}},
      {"a listed renderer's part first, unlisted ones (999) after by volume",
       {"small too"},
       {"small+small too", "big", "mirrored"}},
      {"listed in the list's order", {"mirrored", "big"}, {"mirrored", "big", "small+small too"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* root = Make("root");
    Material* stone = Mat("stone");
    Material* gold = Mat("gold");
    Material* cloth = Mat("cloth");
    engine::GameObject* branch = Make("branch", root);
    branch->transform()->SetLocalScale({2, 1, 1});
    std::vector<MeshRenderer*> all{Shape("small", branch, stone, {1, 1, 1}), Shape("big", root, gold, {3, 3, 1}),
                                   Shape("small too", root, stone, {1, 1, 1}),
                                   // Mirrored: its volume counts as it would unmirrored (2 x 2).
                                   Shape("mirrored", root, cloth, {-1, 1.5f, 1})};
    // Info takes a plain function pointer, so the lambda passed to it cannot capture. A static is
    // the way to hand it the list, and it must be cleared because it outlives each case.
    static std::vector<MeshRenderer*> listed;
    listed.clear();
    for (const char* name : c.manual)
      for (MeshRenderer* renderer : all)
        if (renderer->name() == name) listed.push_back(renderer);
    auto* info = Info(root, [](ObjectRenderPartsInfo& i) {
      for (MeshRenderer* renderer : listed) i.manualSortRenderers.emplace_back(renderer);
    });
    EXPECT_EQ(Names(info->Parts()), c.expected);
    // Each case builds a tree with the same names, so the old one goes at once.
    engine::DestroyImmediate(root);
  }
}

TEST_F(RenderPartsTest, EqualPartsKeepTheOrderTheyWereFoundIn) {
  engine::GameObject* root = Make("root");
  // Four materials make four parts, all of the same size and none listed. Nothing separates them
  // when sorting, so an unstable sort could shuffle them.
  for (const char* name : {"a", "b", "c", "d"}) Shape(name, root, Mat(name));
  EXPECT_EQ(Names(Info(root)->Parts()), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(RenderPartsTest, DetailLevelsOfThreeTwoAndOneRenderersMakePartsOfThreeTwoAndOne) {
  engine::GameObject* root = Make("root");
  Material* m = Mat("m");
  std::vector<engine::Ref<engine::Renderer>> levels[3];
  // Parts are made across the levels by position: the first renderer of each level forms the first
  // part. The second level has two renderers and the last has one, so the parts shrink from three
  // to two to one.
  const int counts[] = {3, 2, 1};
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i < counts[level]; ++i)
      levels[level].emplace_back(
          Shape(("lod" + std::to_string(level) + "_" + std::to_string(i)).c_str(), root, m, Vector3::one * (4.f - i)));
  // In no detail level, it gets a part of its own although it shares the material. At scale 0.5 it
  // is also the smallest and sorts last; the others have scales 4, 3 and 2 by position.
  Shape("stray", root, m, {0.5f, 0.5f, 1});
  root->AddComponent<engine::LODGroup>()->SetLODs({{0.6f, levels[0]}, {0.3f, levels[1]}, {0.1f, levels[2]}});
  auto* info = Info(root, [](ObjectRenderPartsInfo& i) {
    i.seperatePartMethod = ObjectRenderPartsInfo::SeperatePartMethod::LodGroup;
  });
  EXPECT_EQ(Names(info->Parts()),
            (std::vector<std::string>{"lod0_0+lod1_0+lod2_0", "lod0_1+lod1_1", "lod0_2", "stray"}));
}

TEST_F(RenderPartsTest, APartSetsAddsAndRevertsItsMaterials) {
  engine::GameObject* root = Make("root");
  Material* skin = Mat("skin");
  Material* glow = Mat("glow");
  MeshRenderer* first = Shape("first", root, skin);
  MeshRenderer* second = Shape("second", root, skin);
  auto* info = Info(root);
  Part* part = info->GetPartAt(0);
  ASSERT_NE(part, nullptr);
  // Both renderers share one material and so one part, which leaves 0 as the only valid index.
  // Indices on either side give null.
  EXPECT_EQ(info->GetPartAt(1), nullptr);
  EXPECT_EQ(info->GetPartAt(-1), nullptr);

  // A null material empties the renderers' lists. Reverting still works because the defaults were
  // recorded at the build, not read from the renderers.
  info->SetMaterialForPart(nullptr, 0);
  EXPECT_TRUE(first->sharedMaterials().empty());
  EXPECT_TRUE(second->sharedMaterials().empty());
  info->RevertToDefaultMaterials();
  EXPECT_EQ(first->sharedMaterials(), std::vector<Material*>{skin});
  EXPECT_EQ(second->sharedMaterials(), std::vector<Material*>{skin});

  // The flag picks the end: true appends, false puts the material in front. Adding does not look
  // for duplicates, so glow is now there twice.
  part->AddMaterial(glow, true);
  EXPECT_EQ(first->sharedMaterials(), (std::vector<Material*>{skin, glow}));
  part->AddMaterial(glow, false);
  EXPECT_EQ(second->sharedMaterials(), (std::vector<Material*>{glow, skin, glow}));
  // Takes out one entry, the first match: {glow, skin, glow} becomes {skin, glow}.
  part->RemoveMaterial(glow);
  EXPECT_EQ(second->sharedMaterials(), (std::vector<Material*>{skin, glow}));
  info->RevertToDefaultMaterials();
  EXPECT_EQ(first->sharedMaterials(), std::vector<Material*>{skin});
  EXPECT_EQ(info->GetPartIndexForRenderer(second), 0);

  // The defaults run parallel to the renderers, one entry each. With one missing, the renderer at
  // index 1 has no counterpart and is reported by a warning.
  part->defaultMaterials.pop_back();
  info->RevertToDefaultMaterials();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "Renderer at 1 cannot find default materials, defaultMaterials.Count = 1"));
}

TEST_F(RenderPartsTest, ARootWithoutRenderersHasNoParts) {
  engine::GameObject* root = Make("root");
  auto* info = Info(root);
  EXPECT_TRUE(info->Parts().empty());
  EXPECT_EQ(info->GetPartAt(0), nullptr);
  // Setting a material on a part that does not exist must pass without effect.
  info->SetMaterialForPart0(Mat("m"));
}

TEST_F(RenderPartsTest, TheMethodRebuildsOnlyAfterTheFirstBuildAndTellsOnce) {
  engine::GameObject* root = Make("root");
  Shape("a", root, Mat("a"));
  root->SetActive(false);
  auto* info = root->AddComponent<ObjectRenderPartsInfo>();
  int changes = 0;
  info->PartsChanged.Add([&changes](ObjectRenderPartsInfo*) { ++changes; });
  // Before the first build this only stores the choice: nothing is built and no listener is told.
  info->SetSeperateMethod(ObjectRenderPartsInfo::SeperatePartMethod::LodGroup);
  EXPECT_FALSE(info->Initialized());
  root->SetActive(true);
  EXPECT_EQ(changes, 0) << "the first build tells nothing";
  info->SetSeperateMethod(ObjectRenderPartsInfo::SeperatePartMethod::SharedMaterial);
  // The same method again is no change, so the count stays at 1.
  info->SetSeperateMethod(ObjectRenderPartsInfo::SeperatePartMethod::SharedMaterial);
  EXPECT_EQ(changes, 1);
  Part extra(Shape("b", root, Mat("b")));
  info->AddPart(extra);
  // Adding a part already present is silent. The total is one rebuild, one add and one removal: 3,
  // where a counted duplicate would give 4.
  info->AddPart(extra);
  info->RemovePart(extra);
  EXPECT_EQ(changes, 3);
}

TEST_F(RenderPartsTest, CopiesAtTheFirstBuildAreNamedAfterTheirSourceAndGoWithTheComponent) {
  // Copies are made only in play and in a valid scene, so the test loads one before building the
  // tree.
  world().scenes().Register("stage", nullptr);
  world().scenes().LoadScene("stage");
  engine::GameObject* root = Make("root");
  Material* robe = Mat("robe");
  robe->SetColor({0.2f, 0.3f, 0.9f, 1});
  MeshRenderer* body = Shape("body", root, robe);
  MeshRenderer* sleeve = Shape("sleeve", root, robe);
  auto* info = Info(root, [](ObjectRenderPartsInfo& i) { i.copySharedMaterialOnInit = true; });
  Material* copy = body->sharedMaterial();
  ASSERT_NE(copy, robe);
  EXPECT_EQ(copy->name(), "robe_copy");
  // One copy per source material, not per renderer, so renderers that shared a material still
  // share one and stay in the same part.
  EXPECT_EQ(sleeve->sharedMaterial(), copy);
  // The defaults hold the copy as well, so a revert goes back to the copy and never to the asset.
  EXPECT_EQ(info->Parts()[0].defaultMaterials[0].get(), copy);
  copy->SetColor(engine::Color::red);
  EXPECT_EQ(robe->color(), engine::Color(0.2f, 0.3f, 0.9f, 1)) << "the asset stays as it was";

  // This reference does not keep the material alive; it turns false once the material is
  // destroyed, which is safe to test where the bare pointer would dangle.
  const engine::Ref<Material> held(copy);
  engine::Destroy(info);
  // Destroy takes effect at the end of the frame, so the release shows only after a tick.
  Tick();
  EXPECT_FALSE(held) << "the copy is released with its owner";
  EXPECT_TRUE(engine::IsAlive(robe));
}

TEST_F(RenderPartsTest, NoCopiesWhileScenesAreEdited) {
  // Has to be set before the component wakes, because the decision to copy is made in the first
  // build.
  engine::Editing::SetEditingScenes(world(), true);
  engine::GameObject* root = Make("root");
  Material* robe = Mat("robe");
  MeshRenderer* body = Shape("body", root, robe);
  Info(root, [](ObjectRenderPartsInfo& i) { i.copySharedMaterialOnInit = true; });
  EXPECT_EQ(body->sharedMaterial(), robe);
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning,
                 "Copy shared material on init is cancelled: invalid game state (playing: False, scene valid: True)"));
}

}  // namespace
}  // namespace wx
