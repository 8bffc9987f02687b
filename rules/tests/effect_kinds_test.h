#pragma once
// What the tests of the effect kinds share: two mages facing each other with 100 hit points, and a
// journal of what happens to them: every effect that works, every removal, every hit and heal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "engine/format.h"
#include "engine/testing/fixture.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"

namespace wx::effect_kinds_test {

class EffectKindsTest : public engine::testing::EngineTest {
 protected:
  using Reason = EffectChangeReason::ReasonType;

  EffectKindsTest() {
    mage->opponent = rival;
    rival->opponent = mage;
    rival->index = rival->id = 1;
    for (Creature* creature : {mage, rival}) {
      creature->Stats()->hpTotal = 100;
      Watch(creature);
    }
    Tick();  // the stats start full
  }

  // One line for each event of the creature's effects and stats, stamped with the seconds since
  // the last Clear once `stamped` is set.
  void Watch(Creature* creature) {
    const std::string name = creature->gameObject()->name();
    CreatureEffectsManager* effects = creature->Effects();
    effects->EffectWorked.Add([this, name](auto*, auto effect, const EffectWorkInfo& info) {
      Note(name + " " + engine::ToText(effect->type) + " worked: " + info.message + (info.positive ? " +" : " -"));
    });
    effects->EffectRemoved.Add([this, name](auto*, auto effect, auto reason) {
      Note(name + " " + engine::ToText(effect->type) + " removed by " + (reason ? engine::ToText(reason->reasonType) : "null"));
    });
    creature->Stats()->Damaged.Add([this, name](CreatureStats*, int amount, auto, auto) {
      Note(name + " takes " + std::to_string(amount));
    });
    creature->Stats()->Healed.Add([this, name](CreatureStats*, int amount, auto, auto) {
      Note(name + " heals " + std::to_string(amount));
    });
  }
  void Note(const std::string& line) {
    // To the millisecond: the clock sums frames of a 60 Hz start in floats.
    const double seconds = std::round((engine::Time().timeAsDouble() - zero) * 1000) / 1000 + 0.0;
    journal.push_back(stamped ? engine::Format("@{0} {1}", seconds, line) : line);
  }
  // Empties the journal and restarts its clock.
  void Clear() {
    journal.clear();
    zero = engine::Time().timeAsDouble();
  }

  // A durable effect put on the creature as a saved match does, with the journal cleared.
  template <class T>
  std::shared_ptr<T> Put(Creature* creature, int power) {
    auto effect = std::make_shared<T>(power);
    creature->Effects()->ApplyEffect(effect, creature, Because(Reason::LoadFromSave));
    Clear();
    return effect;
  }
  static std::shared_ptr<EffectChangeReason> Because(Reason reason) { return std::make_shared<EffectChangeReason>(reason); }
  EffectSetting* MakeSetting(EffectType type) {
    const std::string name = engine::ToText(type);
    auto* setting = world().resources().CreateAt<EffectSetting>(std::string(EffectSetting::kResourcesFolder) + "/" + name, name);
    setting->type = type;
    return setting;
  }
  static int Hp(Creature* creature) { return creature->Stats()->HpCurrent(); }

  Creature* mage = MakeCreature("Mage");
  Creature* rival = MakeCreature("Rival");
  std::vector<std::string> journal;
  bool stamped = false;
  double zero = 0;

 private:
  Creature* MakeCreature(const std::string& name) {
    engine::GameObject* body = Make(name);
    body->SetTag(Creature::kTag);
    return body->AddComponent<Creature>();
  }
};

}  // namespace wx::effect_kinds_test
