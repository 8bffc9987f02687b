// How the duel's stage and mages look as the match plays: the ground's stones varied and merged
// as the duel loads, its stream flowing and shining, the mages' materials following their hit
// points, heals, ice and rounds, a lasting effect's glow over the water and in its particles, the
// arena spirit's glow dimming as the rounds change, and the sparks of a hit flying point first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_behaviour.h"
#include "duel/creature_stats.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "game/arena_ground.h"
#include "game/arena_spirit.h"
#include "game/menu_scenes.h"
#include "game/spell_looks_content.h"
#include "game/tests/duel_scene_fixture.h"
#include "media/render/color_tweens.h"
#include "media/render/combine_mesh_for_material.h"
#include "media/render/material_helpers.h"
#include "media/render/object_render_parts_info.h"
#include "media/render/particle_system_helpers.h"
#include "media/render/runtime_shared_materials.h"
#include "media/render/variators.h"
#include "presentation/creature_body_parts.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_change_reason.h"
#include "rules/effects/effect_factory.h"
#include "rules/spells/spell_setting.h"
#include "transitions/color_displayer.h"

namespace wx {
namespace {

using engine::GameObject;

class DuelLooksTest : public DuelSceneFixture {
 protected:
  engine::Material* Asset(std::string_view path) { return world().resources().Load<engine::Material>(path); }

  // The names of what each part of the creature's figure wears.
  static std::vector<std::vector<std::string>> Worn(Creature* creature, bool shownOnly = false) {
    std::vector<std::vector<std::string>> worn;
    auto* parts = creature->BodyParts()->gameObject()->GetComponentInChildren<ObjectRenderPartsInfo>();
    for (const auto& part : parts->Parts())
      for (const engine::Ref<engine::Renderer>& renderer : part.Renderers()) {
        if (shownOnly && !renderer->gameObject()->activeInHierarchy()) continue;
        std::vector<std::string> names;
        for (engine::Material* material : renderer->sharedMaterials()) names.push_back(material->name());
        worn.push_back(std::move(names));
      }
    return worn;
  }
  // How many parts wear a material whose name holds the text.
  static int Wearing(Creature* creature, std::string_view name, bool shownOnly = false) {
    int count = 0;
    for (const auto& names : Worn(creature, shownOnly))
      for (const std::string& worn : names)
        if (worn.find(name) != std::string::npos) {
          ++count;
          break;
        }
    return count;
  }
  static engine::Renderer* Robe(Creature* creature) {
    return creature->BodyParts()
        ->gameObject()
        ->GetComponentInChildren<ObjectRenderPartsInfo>()
        ->Parts()[0]
        .MainRenderer();
  }
  void Apply(Creature* creature, EffectType type) {
    const auto reason = std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave);
    creature->Effects()->ApplyEffect(EffectFactory::CreateDurableEffect(type, 3), creature, reason);
  }
  void Remove(Creature* creature, EffectType type) {
    const auto reason = std::make_shared<EffectChangeReason>(EffectChangeReason::ReasonType::LoadFromSave);
    creature->Effects()->RemoveEffectOfType(type, reason);
  }
};

TEST_F(DuelLooksTest, TheGroundsStonesAreVariedAsTheDuelLoadsThenMergedIntoOneMeshPerStone) {
  GameObject* ground = world().Find("Arena Ground");
  ASSERT_NE(ground, nullptr);
  // The variators did their work and went; so did the combiners, leaving their meshes drawn.
  EXPECT_TRUE(world().FindObjectsOfType<Variator>(true).empty());
  EXPECT_TRUE(world().FindObjectsOfType<CombineMeshForMaterial>(true).empty());
  int stones = 0;
  std::vector<engine::Transform*> lying;
  for (const char* side : {"near stones", "far stones"})
    for (engine::Transform* child : ground->transform()->Find(side)->children()) lying.push_back(child);
  for (engine::Transform* child : lying) {
    if (!child->name().starts_with("stone ")) continue;
    ++stones;
    // Merged: nothing of its own is drawn any more.
    EXPECT_EQ(child->GetComponent<engine::MeshRenderer>(), nullptr) << child->name();
    EXPECT_EQ(child->GetComponent<engine::MeshFilter>(), nullptr) << child->name();
    // Either a pebble or a tuft lies beside it, turned by a whole step of 15 degrees.
    const bool pebble = child->Find("pebble")->gameObject()->activeSelf();
    const bool tuft = child->Find("tuft")->gameObject()->activeSelf();
    EXPECT_NE(pebble, tuft) << child->name();
    const float turn =
        child->localEulerAngles().z > 180 ? child->localEulerAngles().z - 360 : child->localEulerAngles().z;
    EXPECT_NEAR(turn / 15, std::round(turn / 15), 1e-3f) << child->name();
    EXPECT_LE(std::abs(turn), 30.01f) << child->name();
  }
  EXPECT_GT(stones, 0);

  // The combiners removed themselves: the manager finds none left to show.
  auto* manager = ground->GetComponent<CombineMeshForMaterialManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->Combiners().empty());
  EXPECT_FALSE(manager->HasBakedAndVisibleCombiner());
  // Each merged mesh lies where the stones do: at the mages' feet, low on the left or on the
  // ledge on the right.
  int vertices = 0;
  for (const char* name :
       {"near stones/grey stones", "near stones/mossy stones", "far stones/grey stones", "far stones/mossy stones"}) {
    GameObject* merged = ground->transform()->Find(name)->gameObject();
    auto* filter = merged->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    if (!filter->mesh) continue;
    EXPECT_TRUE(merged->GetComponent<engine::MeshRenderer>()->enabled());
    for (const engine::Vector3& vertex : filter->mesh->vertices) {
      const engine::Vector3 at = merged->transform()->TransformPoint(vertex);
      EXPECT_TRUE((at.x < -380 && at.y < -460) || (at.x > 420 && at.y > 150 && at.y < 235))
          << name << " " << at.x << ", " << at.y;
      ++vertices;
    }
  }
  EXPECT_GT(vertices, 0);
}

// Each stone's reed is posed at one point of the wind's clip, its tuft laid at one of its places
// and its pebble turned by one of its turns, all by its variators as the duel loads; the pebble and
// the tuft are those of the stone's child templates, and the reed, which its author may replace,
// is still the reed.
TEST_F(DuelLooksTest, EachStonesReedTuftAndPebbleTakeOneOfTheirLooksAsTheDuelLoads) {
  const auto angle = [](engine::Transform* at) {
    const float z = at->localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  const auto oneOf = [](float value, std::initializer_list<float> choices) {
    for (float choice : choices)
      if (std::abs(value - choice) < 1e-3f) return true;
    return false;
  };
  engine::Resources& resources = world().resources();
  GameObject* ground = world().Find("Arena Ground");
  ASSERT_NE(ground, nullptr);
  int stones = 0;
  std::vector<float> reedAngles;
  for (const char* side : {"near stones", "far stones"})
    for (engine::Transform* stone : ground->transform()->Find(side)->children()) {
      if (!stone->name().starts_with("stone ")) continue;
      ++stones;
      // Bent by the wind: 24 degrees to the left at the clip's start, 6 half-way, -12 at its end
      // (built upright).
      engine::Transform* reed = stone->Find("reed");
      ASSERT_NE(reed, nullptr) << stone->name();
      EXPECT_TRUE(oneOf(angle(reed), {24, 6, -12})) << stone->name() << " " << angle(reed);
      reedAngles.push_back(angle(reed));
      // Laid left of the stone, right of it or before it (built at none of these).
      engine::Transform* tuft = stone->Find("tuft");
      ASSERT_NE(tuft, nullptr) << stone->name();
      const std::pair<engine::Vector3, float> places[] = {
          {{-0.52f, -0.2f, 0}, 6}, {{0.52f, -0.24f, 0}, -12}, {{-0.08f, -0.38f, 0}, 8}};
      bool placed = false;
      for (const auto& [at, turn] : places)
        placed = placed || ((tuft->localPosition() - at).magnitude() < 1e-4f && std::abs(angle(tuft) - turn) < 1e-3f);
      EXPECT_TRUE(placed) << stone->name() << " " << tuft->localPosition().x << ", " << tuft->localPosition().y;
      // Turned by one of its turns (built unturned), whether it lies there or not.
      engine::Transform* pebble = stone->Find("pebble");
      ASSERT_NE(pebble, nullptr) << stone->name();
      EXPECT_TRUE(oneOf(angle(pebble), {35, -35, 70})) << stone->name() << " " << angle(pebble);
      // Two children of the stone's templates, one of each, and the reed: nothing replaced or added.
      ASSERT_EQ(stone->childCount(), 3) << stone->name();
      EXPECT_EQ(reed->GetComponent<engine::MeshFilter>(), nullptr) << "merged with the mossy stones";
    }
  EXPECT_GT(stones, 6);
  // The reeds do not all lean alike: each drew its own pose.
  EXPECT_NE(*std::min_element(reedAngles.begin(), reedAngles.end()),
            *std::max_element(reedAngles.begin(), reedAngles.end()));
  // Every variator went once it had done its work, those that only tell the stones' author what
  // may be laid or replaced included.
  EXPECT_TRUE(world().FindObjectsOfType<ChildTemplateVariator>(true).empty());
  EXPECT_TRUE(world().FindObjectsOfType<ReplaceVariator>(true).empty());
  EXPECT_NE(resources.Load<engine::Prefab>(kPebbleTemplatePath), nullptr);
  EXPECT_NE(resources.Load<engine::Prefab>(kTuftTemplatePath), nullptr);
}

TEST_F(DuelLooksTest, TheStreamFlowsAlongItsOwnCopyOfTheGridAndCatchesTheLight) {
  GameObject* stream = world().Find("Arena Ground")->transform()->Find("stream")->gameObject();
  engine::Mesh* flowing = stream->GetComponent<engine::MeshFilter>()->mesh.get();
  engine::Mesh* grid = world().resources().Load<engine::Mesh>(kSurfaceGridMeshPath);
  ASSERT_NE(flowing, grid);
  auto* flow = stream->GetComponent<MeshUvScroller>();
  const engine::Vector2 before = flow->uvTotalOffset;
  RunFor(1);
  const engine::Vector2 moved = flow->uvTotalOffset - before;
  EXPECT_NEAR(std::fmod(moved.x + 2, 1.0f), std::fmod(-0.35f + 2, 1.0f), 0.02f);
  EXPECT_NEAR(flowing->uv[0].x - grid->uv[0].x, flow->uvTotalOffset.x, 1e-4f);
  EXPECT_EQ(grid->uv[0].x, 0);

  // Its own material shines fully from three seconds on; the stream's asset is left as it was.
  RunFor(1);
  auto* renderer = stream->GetComponent<engine::MeshRenderer>();
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat(kShininessProperty), 1);
  EXPECT_NE(renderer->sharedMaterial(), Asset(kStreamMaterialPath));
  EXPECT_FLOAT_EQ(Asset(kStreamMaterialPath)->GetFloat(kShininessProperty), 1);
}

TEST_F(DuelLooksTest, OnASmallScreenTheStonesShineLessUntilTheDuelIsLeft) {
  const struct {
    int width, height;
    float shine;
  } cases[] = {{1920, 1080, 1}, {1280, 720, 0.5f}, {900, 1600, 0.75f}};
  for (const auto& screen : cases) {
    world().screen().width = screen.width;
    world().screen().height = screen.height;
    Tick();
    EXPECT_NEAR(Asset(kStoneMaterialPath)->GetFloat(kShininessProperty), screen.shine, 1e-4f) << screen.width;
    EXPECT_NEAR(Asset(kMossyStoneMaterialPath)->GetFloat(kShininessProperty), screen.shine, 1e-4f) << screen.width;
  }
  ASSERT_TRUE(world().scenes().LoadScene(kHomeScene).ok());
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Asset(kStoneMaterialPath)->GetFloat(kShininessProperty), 1);
}

TEST_F(DuelLooksTest, TheRobeShinesByTheHitPointsLeftAndAHealGlowsOnEveryPartForAMoment) {
  player->ApplyDamage(500);
  engine::Material* robe = Robe(player)->sharedMaterial();
  EXPECT_NEAR(robe->GetFloat(kShininessProperty), 0.4f + 0.6f * 0.5f, 1e-4f);
  player->HealHP(250);
  EXPECT_NEAR(Robe(player)->sharedMaterial()->GetFloat(kShininessProperty), 0.4f + 0.6f * 0.75f, 1e-4f);

  // Every part shown wears a copy of the glow (the asset itself stays clear and unworn) ...
  const int parts = static_cast<int>(Worn(player, true).size());
  EXPECT_EQ(Wearing(player, "heal glow"), parts);
  GameObject* model = player->BodyParts()->gameObject();
  auto* glow = model->GetComponent<BonusMaterialFxController>();
  const auto drawn = static_cast<int>(model->GetComponentsInChildren<engine::MeshRenderer>().size());
  ASSERT_EQ(static_cast<int>(glow->playingFxs.size()), drawn);
  for (const auto& fx : glow->playingFxs) EXPECT_NE(fx.fxMaterialInstance.get(), Asset(kHealGlowMaterialPath));
  // ... another heal meanwhile gives none more ...
  player->HealHP(10);
  EXPECT_EQ(static_cast<int>(glow->playingFxs.size()), drawn);
  // ... and each is gone within a second, its copy released.
  std::vector<engine::Ref<engine::Material>> copies;
  for (const auto& fx : glow->playingFxs) copies.push_back(fx.fxMaterialInstance);
  RunFor(1.1f);
  EXPECT_EQ(Wearing(player, "heal glow"), 0);
  EXPECT_TRUE(glow->playingFxs.empty());
  for (const auto& copy : copies) EXPECT_FALSE(copy);
  EXPECT_EQ(Asset(kHealGlowMaterialPath)->color(), engine::Color::clear);
  // The other mage was not healed.
  EXPECT_EQ(Wearing(computer, "heal glow"), 0);
}

TEST_F(DuelLooksTest, IceLiesOverAFrozenMageOnlyWhileItIsFrozen) {
  const int parts = static_cast<int>(Worn(player).size());
  const auto before = Worn(player);
  Apply(player, EffectType::Frozen);
  EXPECT_EQ(Wearing(player, "ice"), parts);
  for (const auto& names : Worn(player)) EXPECT_EQ(names.back(), "ice");
  EXPECT_EQ(Wearing(computer, "ice"), 0);
  Remove(player, EffectType::Frozen);
  EXPECT_EQ(Wearing(player, "ice"), 0);
  EXPECT_EQ(Worn(player), before);
}

TEST_F(DuelLooksTest, ALightLiesOverTheRobeOfTheMageWhoseRoundItIsUntilItEnds) {
  VsGameRoundController* rounds = GameController::RoundController();
  RunWhile([&] { return !rounds->CurrentCreature(); });
  Creature* now = rounds->CurrentCreature();
  ASSERT_NE(now, nullptr);
  RunFor(0.2f);
  const auto lit = [](Creature* creature) {
    int count = 0;
    for (engine::Material* material : Robe(creature)->sharedMaterials()) count += material->name() == "round light";
    return count;
  };
  EXPECT_EQ(lit(now), 1);
  EXPECT_EQ(lit(now == player ? computer : player), 0);
  now->Behaviour()->Stop();
  Tick();
  EXPECT_EQ(lit(now), 0);
}

TEST_F(DuelLooksTest, ALastingEffectsGlowIsDrawnOverTheWaterAndEndsItsParticlesInItsColour) {
  Apply(player, EffectType::Barrier);
  RunFor(0.5f);
  ColorTweenEffect* tween = nullptr;
  for (ColorTweenEffect* found : world().FindObjectsOfType<ColorTweenEffect>())
    if (found->GetComponentInParent<Creature>() == player) tween = found;
  ASSERT_NE(tween, nullptr);
  // The glow's own copy goes over the water spells' surfaces (3000); its asset keeps its queue.
  auto* renderer = tween->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial()->renderQueue, 3001);
  EXPECT_EQ(world().resources().Load<engine::Material>("Visuals/glow disc")->renderQueue, 2000);
  // The effect's particles end in the glow's colour of this frame, which keeps changing.
  auto* aura = tween->transform()->parent()->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(aura, nullptr);
  auto* displayer = tween->GetComponent<ColorDisplayer>();
  for (int frame = 0; frame < 3; ++frame) {
    RunFor(0.2f);
    const engine::Color glow = displayer->GetDisplayingColor();
    const engine::Color end = aura->colorOverLifetime.color.colorKeys()[1].color;
    EXPECT_NEAR(end.r, glow.r, 0.02f);
    EXPECT_NEAR(end.g, glow.g, 0.02f);
    EXPECT_NEAR(end.b, glow.b, 0.02f);
    EXPECT_EQ(aura->colorOverLifetime.color.colorKeys()[0].color, engine::Color::white);
  }
}

TEST_F(DuelLooksTest, TheSpiritsGlowDimsAsTheRoundsChangeAndTheWispFlaresWhereItPassesThroughIt) {
  auto* spiritGlow = world().Find("spirit")->GetComponent<engine::ParticleSystem>();
  GameObject* wisp = world().Find("wisp");
  auto* wispGlow = wisp->GetComponent<engine::ParticleSystem>();
  ASSERT_TRUE(spiritGlow->isPlaying());
  // The spirit's glow feels the wisp's body.
  EXPECT_EQ(spiritGlow->trigger.GetCollider(0), wisp->GetComponent<engine::SphereCollider>());

  // The first round begins: the spirit's glow stops giving out particles ...
  RunWhile([&] { return spiritGlow->isEmitting(); });
  ASSERT_FALSE(spiritGlow->isEmitting());
  EXPECT_NE(GameController::RoundController()->CurrentCreature(), nullptr);
  const float dimmed = world().time().time();
  // ... its last ones die out, and the wisp's glow goes out with it ...
  RunWhile([&] { return spiritGlow->IsAlive(false); });
  Tick();
  auto* wispRate = wisp->GetComponent<ParticleSystemPropertyExposure>();
  EXPECT_EQ(wispRate->RateOverTime(), 0);
  EXPECT_TRUE(spiritGlow->isStopped());
  // ... until the spirit's glow kindles again, and the wisp's with it.
  RunWhile([&] { return !spiritGlow->isEmitting(); });
  EXPECT_NEAR(world().time().time() - dimmed, kArenaSpiritDimSeconds, 0.05f);
  Tick();
  EXPECT_EQ(wispRate->RateOverTime(), 1);
  EXPECT_TRUE(wispGlow->isEmitting());

  // A few particles entering the wisp at once make it flare; fewer do not.
  const struct {
    int entered, flare;
  } cases[] = {{kWispFlareParticles - 1, 0}, {kWispFlareParticles, kWispFlareParticles}};
  for (const auto& report : cases) {
    const int before = wispGlow->particleCount();
    spiritGlow->particlesEnteredTrigger.Invoke(report.entered);
    EXPECT_EQ(wispGlow->particleCount() - before, report.flare) << report.entered;
  }
}

TEST_F(DuelLooksTest, TheSparksOfAHitFlyPointFirst) {
  player->CastSpell(SpellSetting::GetBySpellType(SpellType::FireOutFlame), 0);
  engine::ParticleSystem* burst = nullptr;
  RunWhile([&] {
    for (ParticleRotationByVelocity* turner : world().FindObjectsOfType<ParticleRotationByVelocity>())
      if (auto* system = turner->GetComponent<engine::ParticleSystem>(); system && system->particleCount() > 3)
        burst = system;
    return !burst;
  });
  ASSERT_NE(burst, nullptr);
  Tick();
  int turned = 0;
  for (const engine::Particle& spark : burst->particles()) {
    if (spark.velocity.magnitude() < 1) continue;
    const engine::Vector3 forward = engine::Quaternion::Euler(spark.rotation3D) * engine::Vector3::forward;
    EXPECT_GT(engine::Vector3::Dot(forward, spark.velocity.normalized()), 0.99f);
    ++turned;
  }
  EXPECT_GT(turned, 0);
}

}  // namespace
}  // namespace wx
