/*
 * Checks what a Material answers for colours, textures and floats, whether or not they were ever
 * set. The fixture creates its material and texture through the world's resources, so a texture
 * can be destroyed while the material still refers to it. The blend test builds its Material
 * directly and needs no world.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"

namespace engine {
namespace {

class MaterialTest : public testing::EngineTest {
 protected:
  Material* material = world().resources().Create<Material>("skin");
  Texture* texture = world().resources().Create<Texture>("paint");
};

TEST_F(MaterialTest, StartsWhiteAndReadsUnsetPropertiesAsEmpty) {
  EXPECT_EQ(material->color(), Color::white);
  EXPECT_EQ(material->GetColor("_EmissionColor"), Color(0, 0, 0, 0));
  EXPECT_EQ(material->mainTexture(), nullptr);
  EXPECT_EQ(material->GetTextureOffset("_DetailTex"), Vector2(0, 0));
  EXPECT_EQ(material->GetTextureScale("_DetailTex"), Vector2(1, 1));
}

TEST_F(MaterialTest, EachTexturePropertyKeepsItsOwnOffsetAndScale) {
  material->SetTexture("_DetailTex", texture);
  material->SetTextureOffset("_DetailTex", {0.5f, 0.25f});
  // Goes to the main texture alone, so the detail texture still reads the default (1, 1). Setting
  // a scale does not make a texture appear either.
  material->SetMainTextureScale({2, 3});
  EXPECT_EQ(material->GetTexture("_DetailTex"), texture);
  EXPECT_EQ(material->GetTextureOffset("_DetailTex"), Vector2(0.5f, 0.25f));
  EXPECT_EQ(material->GetTextureScale("_DetailTex"), Vector2(1, 1));
  EXPECT_EQ(material->mainTextureScale(), Vector2(2, 3));
  EXPECT_EQ(material->mainTexture(), nullptr);
  EXPECT_EQ(material->GetTexture(Material::kMainTexture), nullptr);
}

TEST_F(MaterialTest, ADestroyedTextureReadsAsNone) {
  material->SetMainTexture(texture);
  // Nothing clears the property by hand, so the getter must turn the dead reference into nullptr.
  DestroyImmediate(texture);
  EXPECT_EQ(material->mainTexture(), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(MaterialBlendTest, BlendReadsItsModeAndAnythingElseAsAlpha) {
  Material material("overlay");
  EXPECT_FALSE(material.HasFloat(Material::kBlend));
  // 1 lies between the known values and 2.5 is not whole, so both fall back to Alpha. Cutting 2.5
  // down to 2 would wrongly give Additive.
  const struct {
    float value;
    Material::BlendMode mode;
  } cases[] = {{0, Material::BlendMode::Alpha},
               {2, Material::BlendMode::Additive},
               {3, Material::BlendMode::Multiply},
               {1, Material::BlendMode::Alpha},
               {2.5f, Material::BlendMode::Alpha}};
  for (const auto& c : cases) {
    material.SetFloat("_Blend", c.value);
    EXPECT_EQ(material.blendMode(), c.mode) << c.value;
  }
  material.SetBlendMode(Material::BlendMode::Multiply);
  EXPECT_EQ(material.GetFloat("_Blend"), 3);
}

}  // namespace
}  // namespace engine
