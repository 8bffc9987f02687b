// Run-time shared materials and the renderer helpers: one copy per material and storage, where a
// copy comes from, what a storage keeps, the material list edits, the render queue and blinking.
#include "media/render/runtime_shared_materials.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "media/tests/material_test_support.h"

namespace wx {
namespace {

using engine::Material;
using engine::MeshRenderer;

// Fixture for the tests below: renderers come from Drawn and materials from Mat, and Share
// attaches the component under test to one of those renderers.
class RuntimeSharedMaterialsTest : public testing::MaterialTest {
 protected:
  // A RuntimeSharedMaterial set up before its object wakes.
  void Share(MeshRenderer* renderer, RuntimeSharedMaterialsStorage* storage, bool inParent = false, int index = 0) {
    engine::GameObject* object = renderer->gameObject();
    // The object is switched off first because a component added to an active object wakes at
    // once, before its fields are set. Switching it on again wakes the component with storage,
    // parent search and slot all in place.
    object->SetActive(false);
    auto* shared = object->AddComponent<RuntimeSharedMaterial>();
    shared->storage = storage;
    shared->findStorageInParent = inParent;
    shared->materialIndex = index;
    object->SetActive(true);
  }
};

TEST_F(RuntimeSharedMaterialsTest, OneCopyPerMaterialAndStorage) {
  Material* water = Mat("water");
  auto* storage = Make("storage")->AddComponent<RuntimeSharedMaterialsStorage>();
  auto* other = Make("other")->AddComponent<RuntimeSharedMaterialsStorage>();
  MeshRenderer* a = Drawn("a", {water});
  MeshRenderer* b = Drawn("b", {Mat("rim"), water});
  Share(a, storage);
  // Slot 1 is named because b lists "rim" first. Only the entry at that index is swapped, so both
  // renderers end up with the one copy of water.
  Share(b, storage, false, 1);
  Material* copy = a->sharedMaterial();
  EXPECT_EQ(copy->name(), "RUNTIME water");
  EXPECT_EQ(b->sharedMaterials()[1], copy);
  EXPECT_EQ(storage->GetRuntimeMaterial(copy), copy) << "a copy asked again is itself";
  // Copies are kept per storage, so a second storage asked for the same source makes one of its
  // own.
  EXPECT_NE(other->GetRuntimeMaterial(water), copy);
  EXPECT_EQ(storage->GetRuntimeMaterial(nullptr), nullptr);
  Tick();
  EXPECT_EQ(a->GetComponent<RuntimeSharedMaterial>(), nullptr) << "it does its work once";
}

TEST_F(RuntimeSharedMaterialsTest, ASlotOutsideTheListChangesNothingAndStillGoes) {
  Material* water = Mat("water");
  MeshRenderer* a = Drawn("a", {water});
  // The list has one entry, so 3 lies outside it. With no storage given and no parent search, a
  // valid slot would have gone to the global storage.
  Share(a, nullptr, false, 3);
  EXPECT_EQ(a->sharedMaterial(), water);
  Tick();
  EXPECT_EQ(a->GetComponent<RuntimeSharedMaterial>(), nullptr);
  // The global storage is created on demand. Finding no such object shows that a bad slot is
  // turned away before any storage is asked for.
  EXPECT_EQ(world().Find(RuntimeSharedMaterialsStorage::kGlobalObjectName), nullptr);
}

TEST_F(RuntimeSharedMaterialsTest, TheStorageComesFromAParentOrElseTheGlobalOne) {
  // Two scenes are needed so that the load of "two" further down is a real scene change. The
  // objects are made after "one" has loaded and so belong to it.
  world().scenes().Register("one", nullptr);
  world().scenes().Register("two", nullptr);
  world().scenes().LoadScene("one");
  Material* water = Mat("water");
  engine::GameObject* stage = Make("stage");
  auto* local = stage->AddComponent<RuntimeSharedMaterialsStorage>();
  MeshRenderer* inside = Drawn("inside", {water}, stage);
  // No storage is given, but the parent search is on. The storage on "stage", the parent of this
  // renderer, is found, and its single entry shows the copy was made there.
  Share(inside, nullptr, true);
  EXPECT_EQ(local->Entries().size(), 1u);

  MeshRenderer* outside = Drawn("outside", {water});
  // The same request from an object without a parent finds no storage above it and falls back to
  // the global one.
  Share(outside, nullptr, true);
  RuntimeSharedMaterialsStorage* global = RuntimeSharedMaterialsStorage::GlobalInstance();
  EXPECT_EQ(global->gameObject()->name(), "Global Runtime Shared Materials Storage");
  // Asking the global storage for water again returns the copy it already holds, so equal pointers
  // prove where the renderer's material came from.
  EXPECT_EQ(outside->sharedMaterial(), global->GetRuntimeMaterial(water));
  EXPECT_NE(outside->sharedMaterial(), inside->sharedMaterial());
  world().scenes().LoadScene("two");
  EXPECT_EQ(RuntimeSharedMaterialsStorage::GlobalInstance(), global) << "made once, kept across loads";
}

TEST_F(RuntimeSharedMaterialsTest, AStorageDropsGoneSourcesAndReleasesItsCopiesWhenItGoes) {
  auto* storage = Make("storage")->AddComponent<RuntimeSharedMaterialsStorage>();
  std::vector<engine::Ref<Material>> copies;
  for (int i = 0; i < 20; ++i) {
    Material* passing = Mat("passing " + std::to_string(i));
    // The copies are held through Ref, which tests false once its object is destroyed. Raw
    // pointers could not be checked after that.
    copies.emplace_back(storage->GetRuntimeMaterial(passing));
    engine::Destroy(passing);
    // A frame passes after each Destroy, so the source is really gone before the storage is asked
    // for the next one.
    Tick();
  }
  Material* kept = Mat("kept");
  const engine::Ref<Material> keptCopy(storage->GetRuntimeMaterial(kept));
  Tick();
  // 21 copies were requested in all. The twenty whose sources were destroyed have been dropped,
  // and only the one for "kept" is still counted.
  EXPECT_EQ(storage->CopyCount(), 1) << "entries of destroyed materials do not pile up";
  for (const auto& copy : copies) EXPECT_FALSE(copy);
  // The storage owns its copies but not their sources: destroying it must end keptCopy and leave
  // the source material alive.
  engine::Destroy(storage->gameObject());
  Tick();
  EXPECT_FALSE(keptCopy);
  EXPECT_TRUE(engine::IsAlive(kept)) << "the asset is never touched";
}

TEST_F(RuntimeSharedMaterialsTest, RendererFunctionsKeepAMaterialOnceWhereTheyPutIt) {
  Material* m = Mat("m");
  Material* x = Mat("x");
  Material* y = Mat("y");
  struct Case {
    const char* what;
    std::vector<Material*> before;
    // A plain function pointer is enough because the lambdas capture nothing. The material under
    // test is handed in as the second argument instead.
    void (*edit)(RendererFunctions&, Material*);
    std::vector<Material*> after;
  };
  // Inserting moves a material that is already listed: {x, m, y} loses its m and gets it back at
  // 0, giving {m, x, y}. Index 5 lies past the end of a list of two, so m is not added at all.
  const Case cases[] = {
      {"add: listed twice becomes once, last",
       {m, x, m},
       [](RendererFunctions& f, Material* mat) { f.AddMaterial(mat); },
       {x, m}},
      {"insert at 0", {x, m, y}, [](RendererFunctions& f, Material* mat) { f.InsertMaterial(0, mat); }, {m, x, y}},
      {"insert past the end leaves it",
       {x, y},
       [](RendererFunctions& f, Material* mat) { f.InsertMaterial(5, mat); },
       {x, y}},
      {"remove one that is not there",
       {x, y},
       [](RendererFunctions& f, Material* mat) { f.RemoveMaterial(mat); },
       {x, y}},
      {"remove every occurrence", {m, x, m}, [](RendererFunctions& f, Material* mat) { f.RemoveMaterial(mat); }, {x}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new renderer, so no edit carries over into the next. The comparison after
    // it covers order as well as content.
    MeshRenderer* renderer = Drawn("r", c.before);
    c.edit(*renderer->gameObject()->AddComponent<RendererFunctions>(), m);
    EXPECT_EQ(renderer->sharedMaterials(), c.after);
  }
  // This object was given no renderer. The call has nothing to edit and must simply return.
  Make("bare")->AddComponent<RendererFunctions>()->AddMaterial(m);
}

TEST_F(RuntimeSharedMaterialsTest, TheRenderQueueIsSetAtTheStart) {
  Material* m = Mat("m");
  MeshRenderer* shared = Drawn("shared", {m});
  // renderQueue keeps its default here, which the check below shows to be 3001. With
  // useSharedMaterial on, that value is written into m itself.
  shared->gameObject()->AddComponent<OverrideRenderQueue>()->useSharedMaterial = true;
  MeshRenderer* own = Drawn("own", {m});
  own->gameObject()->AddComponent<OverrideRenderQueue>()->renderQueue = 2500;
  Tick();
  EXPECT_EQ(m->renderQueue, 3001);
  EXPECT_EQ(own->sharedMaterial()->renderQueue, 2500);
  // Both renderers started out with m. The one that does not use the shared material must get a
  // material of its own, or its 2500 would overwrite the 3001 on m.
  EXPECT_NE(own->sharedMaterial(), m);
  shared->GetComponent<OverrideRenderQueue>()->LogRenderQueue();
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "m.renderQueue = 3001"));
}

TEST_F(RuntimeSharedMaterialsTest, AFlasherHidesAtOnceShowsAfterThreeHundredthsAndHidesAgainATenthLater) {
  engine::GameObject* root = Make("figure");
  MeshRenderer* body = Drawn("body", {Mat("m")}, root);
  MeshRenderer* hat = Drawn("hat", {Mat("m")}, root);
  engine::GameObject* sparks = Make("sparks", root);
  sparks->AddComponent<engine::ParticleSystem>();
  auto* sparkRenderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
  engine::GameObject* holder = Make("flasher");
  // The holder stays inactive until renderersRoot is set, since the renderers below the root are
  // gathered when the component wakes.
  holder->SetActive(false);
  auto* flasher = holder->AddComponent<RenderersFlasher>();
  flasher->renderersRoot = root->transform();
  holder->SetActive(true);
  ASSERT_EQ(flasher->renderers.size(), 2u) << "particle renderers are left out";

  struct Step {
    float at;
    bool shown;
  };
  flasher->Flash();
  // The sample times lie to either side of the changes, not on them: hidden from 0, shown from
  // 0.03, hidden again from 0.13. At 0.18 the second hidden spell is over too.
  const Step steps[] = {{0, false}, {0.02f, false}, {0.04f, true}, {0.12f, true}, {0.14f, false}, {0.18f, true}};
  float now = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at);
    // Repeated additions of 0.01f drift a little from the exact sum. Without the small margin, a
    // total just below the target would run one frame too many.
    while (now + 1e-4f < step.at) {
      Tick(0.01f);
      now += 0.01f;
    }
    EXPECT_EQ(body->enabled(), step.shown);
    EXPECT_EQ(hat->enabled(), step.shown);
    // The particle renderer was not gathered, so it has to stay on through every phase.
    EXPECT_TRUE(sparkRenderer->enabled());
  }
  flasher->Flash();
  EXPECT_FALSE(body->enabled());
  // Stop comes while the renderers are hidden, the harder case: it has to show them again and not
  // just end the sequence.
  flasher->Stop();
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(hat->enabled());
  RunFor(0.3f, 0.01f);
  EXPECT_TRUE(body->enabled()) << "stopped for good";
}

}  // namespace
}  // namespace wx
