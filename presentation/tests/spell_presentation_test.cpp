/*
 * Checks two small presentation pieces on objects built in the test: how a creature's model
 * resolves a body point from a name, and how a hit effect reports its source and target creatures.
 * Both tests work synchronously, without advancing a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature.h"
#include "engine/testing/fixture.h"
#include "presentation/creature_body_parts.h"
#include "presentation/spell_hit_vfx_info.h"

namespace wx {
namespace {

using ::testing::ElementsAre;

using SpellPresentationTest = engine::testing::EngineTest;

TEST_F(SpellPresentationTest, ABodyPointIsFoundByItsExactNameAndNeverMissing) {
  engine::GameObject* model = Make("model");
  auto* parts = model->AddComponent<CreatureBodyParts>();
  parts->chest = Make("chest", model)->transform();
  parts->handRight = Make("hand", model)->transform();
  // Matching is case-sensitive: "HandRight" and the empty name give the chest, while
  // "standCenter", a point not set here, gives the model's own transform.
  struct Case {
    const char* name;
    engine::Transform* point;
  };
  for (const Case& c :
       {Case{"handRight", parts->handRight.get()}, Case{"chest", parts->chest.get()},
        Case{"HandRight", parts->chest.get()}, Case{"", parts->chest.get()}, Case{"standCenter", model->transform()}})
    EXPECT_EQ(parts->GetBodyPartByName(c.name), c.point) << c.name;
  // With the chest cleared, an unknown name has one fallback left, the model itself, so callers
  // still get a transform.
  parts->chest = nullptr;
  EXPECT_EQ(parts->GetBodyPartByName("tail"), model->transform());
}

TEST_F(SpellPresentationTest, AHitEffectAnnouncesOnlyANewCreature) {
  auto* info = Make("impact")->AddComponent<SpellHitVFXInfo>();
  auto* caster = Make("Caster")->AddComponent<Creature>();
  auto* target = Make("Target")->AddComponent<Creature>();
  std::vector<std::string> changes;
  info->onSourceChanged.AddListener([&](const engine::Ref<Creature>& c) { changes.push_back("source " + c->name()); });
  info->onTargetChanged.AddListener([&](const engine::Ref<Creature>& c) { changes.push_back("target " + c->name()); });
  info->SetSource(caster);
  // Setting the same creature again must add no second entry to the list.
  info->SetSource(caster);
  info->SetTarget(target);
  info->SetTarget(target);
  EXPECT_THAT(changes, ElementsAre("source Caster", "target Target"));
  EXPECT_EQ(info->Source(), caster);
  EXPECT_EQ(info->Target(), target);
}

}  // namespace
}  // namespace wx
