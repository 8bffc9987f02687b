// The material helpers: the material agent's property and texture-scale writes, a property by a
// curve over time, a property by the screen's size (put back at the end), the see-behind material
// and the short-lived effect material copies.
#include "media/render/material_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/numbers/number_behaviour.h"
#include "media/tests/material_test_support.h"

namespace wx {
namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Vector2;

class MaterialHelpersTest : public testing::MaterialTest {};

TEST_F(MaterialHelpersTest, TheAgentWritesItsPropertyOrWarnsAndKeepsTheOtherScaleAxis) {
  Material* m = Mat("ink");
  // The two axes start out different, so a write to one that also overwrote the other would show.
  m->SetTextureScale("_Detail", {1, 3});
  auto* agent = Make("agent")->AddComponent<MaterialAgent>();
  // Without a material the agent does nothing and stays quiet; a warning is kept for a material
  // that lacks the property.
  agent->SetFloat(7);
  agent->SetTextureScaleX(2);
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << "nothing without an actor";

  agent->SetActorByRendererSharedMaterial(Drawn("r", {m}));
  agent->propertyName = "_Glossiness";
  // The property isn't created by the write: it is dropped with a warning, and HasFloat still
  // answers no.
  agent->SetFloat(7);
  EXPECT_FALSE(m->HasFloat("_Glossiness"));
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "ink (Material) doesn't have property: _Glossiness"));
  // The material is given the property here, with a value other than 0 so that the 0 written next
  // can be seen.
  m->SetFloat("_Glossiness", 0.5f);
  agent->SetFloat(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(m->GetFloat("_Glossiness"), 0) << "a missing number writes 0";

  agent->propertyName = "_Detail";
  agent->SetTextureScaleX(2);
  EXPECT_EQ(m->GetTextureScale("_Detail"), Vector2(2, 3));
  agent->SetTextureScaleY(5);
  EXPECT_EQ(m->GetTextureScale("_Detail"), Vector2(2, 5));
  agent->propertyName.clear();
  // A missing number falls back to 1 for a scale but to 0 for a plain float, so the texture isn't
  // shrunk to nothing.
  agent->SetTextureUniformScale(engine::Ref<NumberBehaviour>());
  EXPECT_EQ(m->mainTextureScale(), Vector2(1, 1)) << "a missing number gives the scale 1, on the main texture";
  agent->SetTextureUniformScale(4.f);
  EXPECT_EQ(m->mainTextureScale(), Vector2(4, 4));
}

TEST_F(MaterialHelpersTest, TheAnimatorFollowsItsCurveOverTime) {
  Material* m = Mat("m");
  MeshRenderer* r = Drawn("r", {m});
  auto* animator = r->gameObject()->AddComponent<MaterialPropertyAnimator>();
  // With the shared material tweened, the values land in m itself and can be read there directly.
  animator->tweenSharedMaterial = true;
  // A tick of zero length evaluates the curve at its start. Curve, length and property name are
  // the component's defaults.
  Tick(0);
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 0);
  // By 3.1 s the default curve has reached its final value of 1.
  RunFor(3.1f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 1);
  animator->materialIndex = 4;
  // The value is moved off the curve first; otherwise a write through the invalid slot would put 1
  // over 1 and go unnoticed.
  m->SetFloat("_Shininess", 0.25f);
  Tick();
  EXPECT_FLOAT_EQ(m->GetFloat("_Shininess"), 0.25f) << "a slot outside the list changes nothing";
}

TEST_F(MaterialHelpersTest, APropertyFollowsTheLargerSideOfTheScreenAndIsPutBack) {
  struct Case {
    int width, height;
    float start, end;
    float expected;
  };
  // Stored 0.8, mapped by the curve (0, 0)-(1, 1) with flat ends to 0.896.
  const float mapped = engine::AnimationCurve{{0, 0}, {1, 1}}.Evaluate(0.8f);
  // At 1600 the blend is (1920 - 1600) / (1920 - 1280) = 0.5, and turning the screen changes
  // nothing because the larger side counts. At 2560, above the start, the stored value stays, and
  // at 1024, below the end, the mapped one applies in full. An equal start and end, which would
  // divide by zero, also keeps the stored value.
  const Case cases[] = {
      {1600, 900, 1920, 1280, 0.8f + 0.5f * (mapped - 0.8f)},
      {900, 1600, 1920, 1280, 0.8f + 0.5f * (mapped - 0.8f)},
      {2560, 1440, 1920, 1280, 0.8f},
      {1024, 768, 1920, 1280, mapped},
      {1024, 768, 1500, 1500, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Material* m = Mat("m");
    m->SetFloat("_Outline", 0.8f);
    // The screen size, materials and limits are set before the object wakes, so the first tick
    // already works from the values of this case.
    world().screen().width = c.width;
    world().screen().height = c.height;
    engine::GameObject* object = Make("lerp");
    object->SetActive(false);
    auto* lerp = object->AddComponent<LerpMaterialsPropertyByResolution>();
    lerp->materials = {m};
    lerp->propertyName = "_Outline";
    lerp->lerpStartResolution = c.start;
    lerp->lerpEndResolution = c.end;
    object->SetActive(true);
    Tick();
    EXPECT_NEAR(m->GetFloat("_Outline"), c.expected, 1e-5f);
    // Destroying the object is what puts the property back. The tick lets the destruction take
    // effect before the material is read.
    engine::Destroy(object);
    Tick();
    EXPECT_FLOAT_EQ(m->GetFloat("_Outline"), 0.8f);
  }
}

TEST_F(MaterialHelpersTest, TheSeeBehindMaterialIsAddedOnceWhileHidden) {
  Material* body = Mat("body");
  Material* see = Mat("see behind");
  MeshRenderer* a = Drawn("a", {body});
  auto* replacer = Make("replacer")->AddComponent<SeeBehindMaterialReplacer>();
  replacer->replaceRenderers = {a};
  replacer->seeBehindMaterial = see;
  Tick();
  // The renderer's material is read again after a tick, so the checks don't depend on its still
  // being the one passed in.
  Material* own = a->sharedMaterial();
  replacer->SetIsHidden(true);
  // The second call must leave the list alone; adding the material twice would make a third entry.
  // Showing the object again takes the extra one off and leaves the renderer's own in place.
  replacer->SetIsHidden(true);
  EXPECT_EQ(a->sharedMaterials(), (std::vector<Material*>{own, see}));
  replacer->SetIsHidden(false);
  EXPECT_EQ(a->sharedMaterials(), std::vector<Material*>{own});
}

// Sets up one target with three renderers below it: two that can take the effect and one that
// already shows it. The controller sits on a separate object, so it can be disabled without
// touching the target.
class BonusMaterialFxTest : public MaterialHelpersTest {
 protected:
  void SetUp() override {
    fx = Mat("sparkle");
    fx->SetTexture("_BaseMap", world().resources().Create<engine::Texture>("noise"));
    target = Make("target");
    for (const char* name : {"a", "b"}) renderers.push_back(Drawn(name, {Mat("cloth")}, target));
    // The name only begins with the effect material's name, so this renderer tests a match by name
    // and not by pointer.
    renderers.push_back(Drawn("c", {Mat("cloth"), Mat("sparkle (old)")}, target));
    holder = Make("fx");
    controller = holder->AddComponent<BonusMaterialFxController>();
    controller->fxMaterial = fx;
    controller->ignoreMaterialsList = {fx};
    // The colour runs from red at progress 0 to blue at 1 with alpha 1 throughout, so a copy that
    // is still red hasn't advanced.
    controller->fxGradient.SetKeys({{engine::Color::red, 0}, {engine::Color::blue, 1}}, {{1, 0}, {1, 1}});
    controller->fxOffsetScroll = true;
  }
  Material* fx = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* holder = nullptr;
  std::vector<MeshRenderer*> renderers;
  BonusMaterialFxController* controller = nullptr;
};

TEST_F(BonusMaterialFxTest, CopiesGoToRenderersNotAlreadyShowingTheEffectAndAreReleasedInTime) {
  controller->AddFxTo(target);
  ASSERT_EQ(controller->playingFxs.size(), 2u);
  // The copies are held by Ref, apart from the controller's list, so their destruction can still
  // be checked after the list has been emptied.
  std::vector<engine::Ref<Material>> copies;
  for (const auto& playing : controller->playingFxs) copies.push_back(playing.fxMaterialInstance);
  EXPECT_EQ(renderers[0]->sharedMaterials().size(), 2u);
  // The copy is appended after the renderer's own material, which keeps its slot.
  EXPECT_EQ(renderers[0]->sharedMaterials()[1], copies[0].get());
  EXPECT_EQ(renderers[2]->sharedMaterials().size(), 2u) << "it already shows a material of the effect's name";
  EXPECT_EQ(copies[0]->color(), engine::Color::red);
  RunFor(0.4f, 0.05f);
  EXPECT_NE(copies[0]->GetTextureOffset("_BaseMap"), Vector2(0, 0)) << "scrolled by progress";
  // This brings the total to 1.1 s, past the end of the effect at its default duration.
  RunFor(0.7f, 0.05f);
  EXPECT_TRUE(controller->playingFxs.empty());
  for (const auto& copy : copies) EXPECT_FALSE(copy);
  EXPECT_EQ(renderers[0]->sharedMaterials().size(), 1u);
  EXPECT_EQ(fx->GetTextureOffset("_BaseMap"), Vector2(0, 0)) << "the effect asset stays as it was";
}

TEST_F(BonusMaterialFxTest, DisablingRemovesEveryCopyAtOnceAndAnUnscrollableCopyIsOnlyColoured) {
  // The texture and the property name are changed before AddFxTo, because the copies are made from
  // the effect material in that call.
  fx->SetTexture("_BaseMap", nullptr);
  controller->texturePropertyName = "_Missing";
  controller->AddFxTo(target);
  const engine::Ref<Material> copy = controller->playingFxs.front().fxMaterialInstance;
  RunFor(0.2f, 0.05f);
  // A change of colour shows that the effect kept running even though there was no texture to
  // scroll.
  EXPECT_NE(copy->color(), engine::Color::red);
  EXPECT_EQ(copy->GetTextureOffset("_Missing"), Vector2(0, 0));
  // After 0.2 s the effect is still under way, so the removal comes from the disabling and not
  // from the effect's end.
  controller->SetEnabled(false);
  Tick();
  EXPECT_FALSE(copy);
  EXPECT_TRUE(controller->playingFxs.empty());
  EXPECT_EQ(renderers[1]->sharedMaterials().size(), 1u);
}

}  // namespace
}  // namespace wx
