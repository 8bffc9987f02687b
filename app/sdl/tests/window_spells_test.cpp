#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/sdl/tests/window_test_fixture.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "engine/particles/particle_system.h"
#include "presentation/spell_hit_vfx_info.h"
#include "presentation/spell_projectile.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace window_test {
namespace {

using WindowSpellsTest = WindowTest;

// The discs drawn for the particles below an object.
int DiscsBelow(const DrawList& drawn, const engine::GameObject& object) {
  int discs = 0;
  for (const DrawItem& item : drawn.items)
    if (item.kind == DrawItem::Kind::Mesh && item.object && item.object->transform()->IsChildOf(object.transform()))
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
  Creature* player = nullptr;
  for (Creature* creature : world().FindObjectsOfType<Creature>())
    if (creature->index == 0) player = creature;
  ASSERT_TRUE(player);
  // Both last through all the casts.
  for (Creature* creature : world().FindObjectsOfType<Creature>()) {
    creature->Stats()->hpTotal = 1000;
    creature->Stats()->SetHpCurrent(1000);
  }
  const char* keep = std::getenv("WX_WINDOW_SHOTS");
  auto shoot = [&](const std::string& name) {
    const auto shot = Shot(name);
    ASSERT_TRUE(shot->ok());
    if (keep) std::filesystem::copy_file(dataFolder() / ("ScreenShots/" + name + ".png"),
                                         std::filesystem::path(keep) / (name + ".png"),
                                         std::filesystem::copy_options::overwrite_existing);
  };
  for (const char* name : {"metal_out_sword", "metal_in_shield", "wood_out_thorn", "wood_in_tree", "water_out_wave",
                           "water_in_rain", "fire_out_flame", "fire_in_haste", "earth_out_sandstorm", "earth_in_barrier"}) {
    SCOPED_TRACE(name);
    SpellSetting* spell = world().resources().Load<SpellSetting>(std::string("Spells/") + name);
    ASSERT_TRUE(spell);
    player->CastSpell(spell, 2);
    // Half-way through its flight.
    ASSERT_TRUE(RunUntil([&] {
      SpellProjectile* flying = FirstLive<SpellProjectile>(world());
      return flying && flying->Source() && flying->Target() &&
             engine::Vector3::Distance(flying->transform()->position(), flying->Source()->position()) >
                 0.3f * engine::Vector3::Distance(flying->Target()->position(), flying->Source()->position()) &&
             DiscsBelow(frontEnd->drawList(), *flying->gameObject()) > 5;
    }, 600, true));
    shoot(std::string(name) + "_flying");
    // The glow of the particles adds to what lies below them.
    bool glows = false;
    for (const DrawItem& item : frontEnd->drawList().items) glows = glows || (item.kind == DrawItem::Kind::Mesh && item.additive);
    EXPECT_TRUE(glows);
    ASSERT_TRUE(RunUntil([&] {
      SpellHitVFXInfo* hit = FirstLive<SpellHitVFXInfo>(world());
      return hit && DiscsBelow(frontEnd->drawList(), *hit->gameObject()) > 10;
    }, 600, true));
    shoot(std::string(name) + "_hit");
    ASSERT_TRUE(RunUntil([&] { return player->ActionController().AllComplete() && !FirstLive<SpellHitVFXInfo>(world()); }, 1200));
  }
}

}  // namespace
}  // namespace window_test
}  // namespace wx
