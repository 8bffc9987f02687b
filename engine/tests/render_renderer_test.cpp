/*
 * Checks when a renderer swaps shared materials for copies of its own, who sees changes made to
 * them, and what is destroyed along with the renderer. Setting shared materials stores the given
 * pointers, while reading material() or materials() puts copies in their place, so the order of
 * reads matters. Later reads return the same copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class RendererTest : public testing::EngineTest {
 protected:
  Material* skin = world().resources().Create<Material>("skin");
  Material* eyes = world().resources().Create<Material>("eyes");
  Renderer* renderer = Make("body")->AddComponent<Renderer>();
};

TEST_F(RendererTest, OwnMaterialsAreCopiesMadeOnceOnTheFirstReading) {
  skin->SetMainTextureOffset({0.5f, 0});
  renderer->SetSharedMaterials({skin, eyes});
  EXPECT_THAT(renderer->sharedMaterials(), ElementsAre(skin, eyes));

  Material* own = renderer->material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, skin);
  EXPECT_EQ(own->name(), "skin (Instance)");
  EXPECT_EQ(own->mainTextureOffset(), engine::Vector2(0.5f, 0));
  // Writes to the copy, so the asset must keep its 0.5.
  own->SetMainTextureOffset({1, 0});
  EXPECT_EQ(skin->mainTextureOffset(), engine::Vector2(0.5f, 0));

  // The copies are kept, and they are what the renderer now shares.
  const std::vector<Material*> owned = renderer->materials();
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(owned[0], own);
  EXPECT_EQ(owned[1]->name(), "eyes (Instance)");
  EXPECT_THAT(renderer->sharedMaterials(), ElementsAre(own, owned[1]));
  EXPECT_EQ(renderer->material(), own);
}

TEST_F(RendererTest, AssigningReplacesTheWholeList) {
  renderer->SetSharedMaterials({skin, eyes});
  renderer->SetSharedMaterial(eyes);
  EXPECT_THAT(renderer->sharedMaterials(), ElementsAre(eyes));
  renderer->SetSharedMaterial(nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), nullptr);
  // A null entry leaves nothing to copy, so the read gives nullptr instead of a new instance.
  EXPECT_EQ(renderer->material(), nullptr);
}

TEST_F(RendererTest, ACopiedRendererMakesItsOwnCopies) {
  renderer->SetSharedMaterial(skin);
  Material* own = renderer->material();
  Renderer* copy = Instantiate(renderer);
  ASSERT_NE(copy, nullptr);
  // The clone starts out sharing the original's instance. Its first read must copy again and not
  // take that instance for its own, or both renderers would change together.
  EXPECT_EQ(copy->sharedMaterial(), own);
  Material* copyOwn = copy->material();
  EXPECT_NE(copyOwn, own);
  EXPECT_EQ(renderer->material(), own);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(RendererTest, OwnCopiesGoWithTheRendererAndTheSharedAssetsStay) {
  renderer->SetSharedMaterials({skin, eyes});
  // Only the first slot is read, so eyes stays in the list as the asset. The Ref does not keep the
  // copy alive; it turns false once the renderer's destruction takes the copy with it.
  const Ref<Material> own(renderer->material());
  Renderer* other = Make("other")->AddComponent<Renderer>();
  other->SetSharedMaterial(skin);
  Destroy(renderer->gameObject());
  Tick();
  EXPECT_FALSE(own);
  EXPECT_TRUE(IsAlive(skin));
  EXPECT_TRUE(IsAlive(eyes)) << "a shared material never read stays the asset";
  EXPECT_EQ(other->sharedMaterial(), skin);
}

}  // namespace
}  // namespace engine
