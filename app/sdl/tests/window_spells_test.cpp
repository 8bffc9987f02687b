#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_stats.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "game/hit_shards.h"
#include "media/paths/bezier_path_tube_renderer.h"
#include "motion/movement/object_movement_applier.h"
#include "motion/physics/rigidbody_follow.h"
#include "presentation/creature_body_parts.h"
#include "presentation/plant_parts.h"
#include "presentation/shield_sword_movers.h"
#include "presentation/spell_hit_vfx_info.h"
#include "presentation/spell_projectile.h"
#include "presentation/tree_branch.h"
#include "presentation/vine.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace window_test {
namespace {

class WindowSpellsTest : public WindowTest {
 protected:
  // A screenshot of the frame, kept in the folder WX_WINDOW_SHOTS names when it is set.
  void Shoot(const std::string& name) {
    const auto shot = Shot(name);
    ASSERT_TRUE(shot->ok());
    if (const char* keep = std::getenv("WX_WINDOW_SHOTS"))
      std::filesystem::copy_file(dataFolder() / ("ScreenShots/" + name + ".png"),
                                 std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // The local player's creature, both mages made to last through many casts.
  Creature* LastingPlayer() {
    Creature* player = nullptr;
    for (Creature* creature : world().FindObjectsOfType<Creature>()) {
      if (creature->index == 0) player = creature;
      creature->Stats()->hpTotal = 1000;
      creature->Stats()->SetHpCurrent(1000);
    }
    return player;
  }
};

// The objects of the subtree, the root first.
void Subtree(const engine::Transform& at, std::set<const engine::GameObject*>& objects) {
  objects.insert(at.gameObject());
  for (const engine::Transform* child : at.children()) Subtree(*child, objects);
}

// The discs drawn for the particles below an object. The list is of the last frame drawn, whose
// objects may have gone since: they are only compared, never followed.
int DiscsBelow(const DrawList& drawn, const engine::GameObject& object) {
  std::set<const engine::GameObject*> below;
  Subtree(*object.transform(), below);
  int discs = 0;
  for (const DrawItem& item : drawn.items)
    if (item.kind == DrawItem::Kind::Mesh && below.count(item.object))
      discs += static_cast<int>(item.indices.size() / 3 / 8);
  return discs;
}

template <class T>
T* FirstLive(engine::World& world) {
  for (T* found : world.FindObjectsOfType<T>())
    if (found->gameObject()->activeInHierarchy()) return found;
  return nullptr;
}

// Each spell cast by the player flies across the screen between the two mages, drawn as its
// particles, and bursts at its target. With WX_WINDOW_SHOTS set, the frames are kept there.
TEST_F(WindowSpellsTest, EverySpellIsSeenFlyingAndHitting) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  // Both last through all the casts.
  Creature* player = LastingPlayer();
  ASSERT_TRUE(player);
  for (const char* name :
       {"metal_out_sword", "metal_in_shield", "wood_out_thorn", "wood_in_tree", "water_out_wave", "water_in_rain",
        "fire_out_flame", "fire_in_haste", "earth_out_sandstorm", "earth_in_barrier"}) {
    SCOPED_TRACE(name);
    SpellSetting* spell = world().resources().Load<SpellSetting>(std::string("Spells/") + name);
    ASSERT_TRUE(spell);
    player->CastSpell(spell, 2);
    // Half-way through its flight.
    ASSERT_TRUE(RunUntil(
        [&] {
          SpellProjectile* flying = FirstLive<SpellProjectile>(world());
          return flying && flying->Source() && flying->Target() &&
                 engine::Vector3::Distance(flying->transform()->position(), flying->Source()->position()) >
                     0.3f * engine::Vector3::Distance(flying->Target()->position(), flying->Source()->position()) &&
                 DiscsBelow(frontEnd->drawList(), *flying->gameObject()) > 5;
        },
        600, true));
    Shoot(std::string(name) + "_flying");
    // The glow of the particles adds to what lies below them.
    bool glows = false;
    for (const DrawItem& item : frontEnd->drawList().items)
      glows = glows || (item.kind == DrawItem::Kind::Mesh && item.additive);
    EXPECT_TRUE(glows);
    ASSERT_TRUE(RunUntil(
        [&] {
          SpellHitVFXInfo* hit = FirstLive<SpellHitVFXInfo>(world());
          return hit && DiscsBelow(frontEnd->drawList(), *hit->gameObject()) > 10;
        },
        600, true));
    Shoot(std::string(name) + "_hit");
    ASSERT_TRUE(RunUntil(
        [&] { return player->ActionController().AllComplete() && !FirstLive<SpellHitVFXInfo>(world()); }, 1200));
  }
}

// The drawn items of an object.
std::vector<const DrawItem*> DrawnOf(const DrawList& drawn, const engine::GameObject& object) {
  std::vector<const DrawItem*> items;
  for (const DrawItem& item : drawn.items)
    if (item.object == &object) items.push_back(&item);
  return items;
}

// A thorn vine cast on the computer's mage winds up it as a tube with rings of thorns, and the
// player's shield stands before the player, towards the computer's mage. With WX_WINDOW_SHOTS set,
// the frame is kept there.
TEST_F(WindowSpellsTest, AThornVineWindsUpItsMageAndAShieldStandsBeforeItsOwner) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = LastingPlayer();
  ASSERT_TRUE(player && player->opponent);
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/wood_out_thorn"), 3);
  ASSERT_TRUE(RunUntil([&] { return player->ActionController().AllComplete(); }, 1200));
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/metal_in_shield"), 3);
  ASSERT_TRUE(RunUntil([&] { return player->ActionController().AllComplete(); }, 1200));
  // The vine has grown and the shield has slid out.
  RunFrames(world(), 89, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  const DrawList& drawn = frontEnd->drawList();

  VineController* vine = FirstLive<VineController>(world());
  ASSERT_TRUE(vine);
  const auto tube = DrawnOf(drawn, *vine->VineMesh()->gameObject());
  ASSERT_EQ(tube.size(), 1u);
  EXPECT_GT(tube[0]->rect.height, 100);
  int thorns = 0;
  for (engine::MeshRenderer* thorn : world().FindObjectsOfType<engine::MeshRenderer>())
    if (thorn->gameObject() != vine->VineMesh()->gameObject() && thorn->transform()->IsChildOf(vine->transform()))
      thorns += static_cast<int>(DrawnOf(drawn, *thorn->gameObject()).size());
  EXPECT_GE(thorns, 3);

  ShieldMover* shield = FirstLive<ShieldMover>(world());
  ASSERT_TRUE(shield);
  EXPECT_EQ(shield->Owner(), player);
  const engine::Vector3 chest = player->BodyParts()->GetBodyPartByName("chest")->position();
  const engine::Vector3 other = player->opponent->BodyParts()->GetBodyPartByName("chest")->position();
  const engine::Vector3 plate = shield->targetTransform->position();
  EXPECT_GT(engine::Vector3::Distance(plate, chest), 50);
  EXPECT_LT(engine::Vector3::Distance(plate, other), engine::Vector3::Distance(chest, other));
  EXPECT_GT(DiscsBelow(drawn, *shield->targetTransform->gameObject()), 20);

  Shoot("vine_and_shield");

  // Fire burns the vine where it stands: flames along it, the tube gone.
  const engine::Ref<VineController> burnt(vine);
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/fire_out_flame"), 3);
  ASSERT_TRUE(RunUntil([&] { return burnt && !burnt->MeshRenderer()->enabled(); }, 1200, true));
  // The flames rise on after the fire's own hit has faded.
  RunFrames(world(), 59, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  int flames = 0;
  for (engine::Transform* point : burnt->MeshPoints())
    if (point->childCount() > 1) flames += DiscsBelow(frontEnd->drawList(), *point->GetChild(1)->gameObject());
  EXPECT_GT(flames, 10);
  EXPECT_TRUE(DrawnOf(frontEnd->drawList(), *burnt->VineMesh()->gameObject()).empty());
  Shoot("vine_burning");
}

// The Tree of Life stands over its mage: its three branches drawn as tubes, with their leaves
// and, watered to power 9, open flowers and fruit. With WX_WINDOW_SHOTS set, the frame is kept.
TEST_F(WindowSpellsTest, TheTreeOfLifeStandsOverItsMageWithLeavesFlowersAndFruit) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = nullptr;
  for (Creature* creature : world().FindObjectsOfType<Creature>())
    if (creature->index == 0) player = creature;
  ASSERT_TRUE(player);
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/wood_in_tree"), 0);
  ASSERT_TRUE(RunUntil([&] { return player->ActionController().AllComplete(); }, 1200));
  const std::shared_ptr<Effect> tree = player->Effects()->GetEffectOfType(EffectType::HealVine);
  ASSERT_TRUE(tree);
  tree->GainPower(8 - tree->Power());
  RunFrames(world(), 60, nullptr);
  tree->GainPower(1, world().resources().Load<SpellSetting>("Spells/water_in_rain"));
  RunFrames(world(), 89, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  const DrawList& drawn = frontEnd->drawList();

  int branches = 0, leaves = 0, petals = 0, fruit = 0;
  for (TreeBranch* branch : world().FindObjectsOfType<TreeBranch>()) {
    if (!DrawnOf(drawn, *branch->gameObject()).empty()) ++branches;
    for (const auto& leaf : branch->Leaves)
      leaves += static_cast<int>(DrawnOf(drawn, *leaf->MeshRenderer()->gameObject()).size());
    if (FlowerController* flower = branch->GetFlowerController())
      for (const auto& petal : flower->FlowerPetals)
        petals += static_cast<int>(DrawnOf(drawn, *petal->MeshRenderer()->gameObject()).size());
    if (branch->fruitBranch)
      fruit += static_cast<int>(
          DrawnOf(drawn, *branch->fruitBranch->GetComponent<FruitController>()->MeshRenderer()->gameObject()).size());
  }
  EXPECT_EQ(branches, 3);
  EXPECT_EQ(leaves, 15);
  EXPECT_EQ(petals, 15);
  EXPECT_EQ(fruit, 3);
  Shoot("tree_of_life");
}

// The sword spell's sword is drawn in the caster's hand while it conjures and on its way across;
// the mage it kills lies down whole, drawn grey. With WX_WINDOW_SHOTS set, the frames are kept
// there.
TEST_F(WindowSpellsTest, TheSwordIsSeenInTheHandAndInFlightAndItsFallenTargetLiesGrey) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = nullptr;
  Creature* opponent = nullptr;
  for (Creature* creature : world().FindObjectsOfType<Creature>())
    (creature->index == 0 ? player : opponent) = creature;
  ASSERT_TRUE(player && opponent);
  opponent->Stats()->SetHpCurrent(1);
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/metal_out_sword"), 0);
  // The sword's shapes drawn, in the hand and then riding on the projectile.
  const auto swordDrawn = [&] {
    SwordMover* sword = FirstLive<SwordMover>(world());
    if (!sword || !sword->targetTransform) return 0;
    int drawn = 0;
    for (engine::MeshRenderer* shape :
         sword->targetTransform->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
      drawn += static_cast<int>(DrawnOf(frontEnd->drawList(), *shape->gameObject()).size());
    return drawn;
  };
  ASSERT_TRUE(RunUntil([&] { return swordDrawn() >= 3; }, 300, true)) << "in the hand";
  Shoot("sword_in_hand");
  ASSERT_TRUE(RunUntil(
      [&] {
        SpellProjectile* flying = FirstLive<SpellProjectile>(world());
        return flying && swordDrawn() >= 3 && flying->Source() &&
               engine::Vector3::Distance(flying->transform()->position(), flying->Source()->position()) > 200;
      },
      600, true))
      << "in flight";
  Shoot("sword_flying");
  ASSERT_TRUE(RunUntil([&] { return opponent->Stats()->Dead(); }, 600));
  RunFrames(world(), 119, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  const engine::GameObject* robe = opponent->BodyParts()->belly->Find("Robe")->gameObject();
  const std::vector<const DrawItem*> drawn = DrawnOf(frontEnd->drawList(), *robe);
  ASSERT_FALSE(drawn.empty());
  const engine::Color shown = drawn.front()->color;
  EXPECT_LT(std::max({shown.r, shown.g, shown.b}) - std::min({shown.r, shown.g, shown.b}), 0.15f) << "grey";
  Shoot("fallen_mage");
}

// A fire spell's shards are drawn flying from where it lands, then lying at its target's feet
// below the mage's journal, and are drawn no more once they have gone. With WX_WINDOW_SHOTS set,
// the frames are kept there.
TEST_F(WindowSpellsTest, AHitsShardsAreSeenFallingToTheTargetsFeetAndThenGone) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = LastingPlayer();
  ASSERT_TRUE(player && player->opponent);
  // The shards drawn, and the lowest point of them on the window.
  const auto shardsDrawn = [&](float* lowest) {
    int drawn = 0;
    for (HitShardBurst* burst : world().FindObjectsOfType<HitShardBurst>())
      for (engine::MeshRenderer* shard : burst->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        for (const DrawItem* item : DrawnOf(frontEnd->drawList(), *shard->gameObject())) {
          ++drawn;
          if (lowest) *lowest = std::max(*lowest, item->rect.y + item->rect.height);
        }
    return drawn;
  };
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/fire_out_flame"), 0);
  ASSERT_TRUE(RunUntil([&] { return shardsDrawn(nullptr) == kHitShardCount; }, 600, true)) << "flying";
  RunFrames(world(), 5, frontEnd.get());
  Shoot("shards_flying");
  RunFrames(world(), 44, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  float lowest = 0;
  EXPECT_EQ(shardsDrawn(&lowest), kHitShardCount) << "lying";
  // On the ground at the feet: no lower on the window than the mage's feet, but for a splinter
  // poking past its box.
  const engine::Vector3 feet = engine::WorldToScreenPointOf(
      engine::Camera::main(), player->opponent->BodyParts()->standCenter->position(), world().screen());
  EXPECT_LT(lowest, static_cast<float>(world().screen().height) - feet.y + 12);
  Shoot("shards_lying");
  ASSERT_TRUE(RunUntil([&] { return world().FindObjectsOfType<HitShardBurst>().empty(); }, 300, true));
  RunFrames(world(), 1, frontEnd.get());
  EXPECT_EQ(shardsDrawn(nullptr), 0);
  for (const DrawItem& item : frontEnd->drawList().items) {
    const auto* body = item.object ? item.object->GetComponent<engine::Rigidbody>() : nullptr;
    EXPECT_FALSE(body && body->useGravity()) << "no shard left drawn";
  }
  Shoot("shards_gone");
}

bool Overlap(const WindowRect& a, const WindowRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The arena's spirit and its wisp are drawn drifting over the player's side, from one end of their
// way to the other, and never over a text (the boxes texts stand in, the shown and the hidden
// alike). With WX_WINDOW_SHOTS set, the frames at the two ends are kept there.
TEST_F(WindowSpellsTest, TheArenasSpiritIsSeenDriftingToAndFroClearOfEveryText) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  auto* applier = world().FindObjectOfType<ObjectMovementApplier>();
  auto* wisp = world().FindObjectOfType<RigidbodyFollow>();
  ASSERT_TRUE(applier && wisp);
  float left = 1e9f, right = -1e9f;
  bool shotLeft = false, shotRight = false;
  // Eight seconds, a way there and back, a frame drawn every fifth of a second.
  for (int step = 0; step < 40; ++step) {
    RunFrames(world(), 11, nullptr);
    RunFrames(world(), 1, frontEnd.get());
    const DrawList& drawn = frontEnd->drawList();
    std::vector<const DrawItem*> glows = DrawnOf(drawn, *applier->gameObject());
    ASSERT_FALSE(glows.empty()) << step;
    for (const DrawItem* item : DrawnOf(drawn, *wisp->gameObject())) glows.push_back(item);
    for (const DrawItem* glow : glows) {
      left = std::min(left, glow->rect.x);
      right = std::max(right, glow->rect.x + glow->rect.width);
      for (const DrawItem& item : drawn.items)
        if (item.kind == DrawItem::Kind::Text) {
          EXPECT_FALSE(Overlap(glow->rect, item.rect)) << step;
        }
    }
    const float x = applier->transform()->position().x;
    if (!shotLeft && applier->IsStopped() && x < -800) {
      Shoot("spirit_left");
      shotLeft = true;
    }
    if (!shotRight && applier->IsStopped() && x > -600) {
      Shoot("spirit_right");
      shotRight = true;
    }
  }
  EXPECT_TRUE(shotLeft && shotRight) << "it waited at both ends";
  EXPECT_GT(right - left, 0.3f * static_cast<float>(world().screen().width) * 400 / 1920) << "drifting";
}

// The stones and the stream at the mages' feet lie clear of every text, the lines under the
// player's board above all.
TEST_F(WindowSpellsTest, TheArenasGroundLiesClearOfEveryText) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  engine::GameObject* ground = world().Find("Arena Ground");
  ASSERT_TRUE(ground);
  std::set<const engine::GameObject*> below;
  Subtree(*ground->transform(), below);
  RunFrames(world(), 1, frontEnd.get());
  const DrawList& drawn = frontEnd->drawList();
  ASSERT_TRUE(drawn.FindText("Coming"));
  int pieces = 0;
  for (const DrawItem& piece : drawn.items) {
    if (piece.kind != DrawItem::Kind::Mesh || !below.count(piece.object)) continue;
    ++pieces;
    for (const DrawItem& text : drawn.items)
      if (text.kind == DrawItem::Kind::Text) {
        EXPECT_FALSE(Overlap(piece.rect, text.rect)) << piece.object->name() << " over " << text.Text();
      }
  }
  EXPECT_GE(pieces, 2) << "the stones of both mages";
}

}  // namespace
}  // namespace window_test
}  // namespace wx

namespace wx {
namespace window_test {
namespace {

// A water spell in flight carries its surface, scrolling over one run-time copy of its material,
// drawn in the window in its texture's colours, with a tube trailing it along its sparks; its
// hit makes the computer's mage blink, hidden for three hundredths of a second at a time. With
// WX_WINDOW_SHOTS set, the frames are kept there.
TEST_F(WindowSpellsTest, AWaterSpellsSurfaceScrollsItsTubeTrailsAndItsHitBlinksTheTarget) {
  ASSERT_TRUE(frontEnd);
  ASSERT_NO_FATAL_FAILURE(StartDuel());
  Creature* player = nullptr;
  Creature* computer = nullptr;
  for (Creature* creature : world().FindObjectsOfType<Creature>())
    (creature->index == 0 ? player : computer) = creature;
  ASSERT_TRUE(player && computer);
  player->CastSpell(world().resources().Load<SpellSetting>("Spells/water_out_wave"), 2);
  engine::GameObject* surface = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        SpellProjectile* flying = FirstLive<SpellProjectile>(world());
        engine::Transform* found = flying ? flying->transform()->Find("core/surface") : nullptr;
        surface = found ? found->gameObject() : nullptr;
        return surface && flying->Target() &&
               engine::Vector3::Distance(flying->transform()->position(), flying->Source()->position()) >
                   0.4f * engine::Vector3::Distance(flying->Target()->position(), flying->Source()->position());
      },
      600, true));
  const engine::Material* shared = surface->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(shared->name(), "RUNTIME water surface");
  const engine::Vector2 offset = shared->mainTextureOffset();
  EXPECT_NE(offset, engine::Vector2(0, 0)) << "scrolled";
  EXPECT_EQ(world().resources().Load<engine::Material>("Visuals/water surface")->mainTextureOffset(),
            engine::Vector2(0, 0))
      << "the asset is not scrolled";
  const std::vector<const DrawItem*> drawn = DrawnOf(frontEnd->drawList(), *surface);
  ASSERT_EQ(drawn.size(), 1u);
  std::set<std::string> colours;
  for (const MeshPoint& point : drawn[0]->points) colours.insert(Describe(engine::Color32(point.color)));
  EXPECT_GT(colours.size(), 10u) << "the ripples' colours over it";
  bool tube = false;
  for (auto* mesh : world().FindObjectsOfType<BezierPathTubeRenderer>())
    tube = tube || (mesh->mesh && !DrawnOf(frontEnd->drawList(), *mesh->gameObject()).empty());
  EXPECT_TRUE(tube) << "a tube trails the projectile";
  Shoot("water_surface_and_trail");
  // A sixth of a second later its ripples have moved on over it: its points are drawn in other
  // colours.
  const auto pointColours = [&] {
    std::vector<std::string> colours;
    for (const DrawItem* item : DrawnOf(frontEnd->drawList(), *surface))
      for (const MeshPoint& point : item->points) colours.push_back(Describe(engine::Color32(point.color)));
    return colours;
  };
  const std::vector<std::string> before = pointColours();
  const engine::Ref<engine::GameObject> flying(surface);
  RunFrames(world(), 9, nullptr);
  RunFrames(world(), 1, frontEnd.get());
  ASSERT_TRUE(flying) << "still in flight";
  EXPECT_NE(shared->mainTextureOffset(), offset);
  const std::vector<std::string> after = pointColours();
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (std::size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i] ? 1 : 0;
  EXPECT_GT(changed, static_cast<int>(after.size()) / 2);
  Shoot("water_surface_later");

  engine::Renderer* robe = computer->BodyParts()
                               ->gameObject()
                               ->transform()
                               ->Find("Body/Robe")
                               ->gameObject()
                               ->GetComponent<engine::Renderer>();
  ASSERT_TRUE(RunUntil([&] { return !robe->enabled(); }, 600, true));
  EXPECT_TRUE(DrawnOf(frontEnd->drawList(), *robe->gameObject()).empty()) << "hidden in the window";
  Shoot("hit_flash_hidden");
  ASSERT_TRUE(RunUntil([&] { return robe->enabled(); }, 10, true));
  EXPECT_FALSE(DrawnOf(frontEnd->drawList(), *robe->gameObject()).empty());
  Shoot("hit_flash_shown");
}

}  // namespace
}  // namespace window_test
}  // namespace wx
