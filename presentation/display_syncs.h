#pragma once
// Numbers and shown information of an element, a spell cast and a spell: the element as a number,
// a cast's description, spell and caster through bound events, a cast's bonus power or power, and
// how often the player cast a spell.
#include <limits>
#include <memory>

#include "duel/creature_event.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/typed_events.h"
#include "rules/board/element_info.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_events.h"
#include "rules/spells/spell_setting.h"

namespace wx {

class ElementInfoNumberSync : public AgentNumberSyncBase<ElementInfo> {
 public:
  enum class NumberType { ElementType = 0 };
  NumberType numberType = NumberType::ElementType;

  float MaxValueAsFloat() const override { return numberType == NumberType::ElementType ? 4.f : 1.f; }

 protected:
  float SyncValue() override;
};

class SpellCastInfoSync : public AgentBehaviour<SpellCastInfo> {
 public:
  StringEvent description;
  SpellEvent spell;
  SpellCastInfoEvent castInfo;
  CreatureEvent sourceCreature;

  void SyncInfo();
  void OnEnable() override { SyncInfo(); }

 protected:
  void OnActorChanged(ActorType prevActor) override;
};

class SpellCastInfoNumberSync : public AgentNumberSyncBase<SpellCastInfo> {
 public:
  enum class NumberType { BonusPower = 0, Power = 1 };
  NumberType numberType = NumberType::BonusPower;

  float MaxValueAsFloat() const override;

 protected:
  float SyncValue() override;
  // A new cast is read at once.
  void OnActorChanged(ActorType prevActor) override;
};

class SpellSettingNumberSync : public AgentNumberSyncBase<SpellSetting> {
 public:
  enum class NumberType { PlayerCastTimes = 0 };
  NumberType numberType = NumberType::PlayerCastTimes;

  // The cast's spell becomes the actor; read at the next poll.
  void SetActorBySpellCastInfo(const SpellCastInfo* cast);

  float MaxValueAsFloat() const override {
    return numberType == NumberType::PlayerCastTimes ? static_cast<float>(std::numeric_limits<int>::max()) : 1.f;
  }

 protected:
  float SyncValue() override;
};

}  // namespace wx
