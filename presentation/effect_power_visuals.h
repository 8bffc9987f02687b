#pragma once
// How a creature's lasting effects look: one display per durable effect, spawned by the
// creature's effects displayer; the effect's power (the rounds it has left) as a number, and its
// kind, title, description, icon and visual template as bound events; and the visuals that map
// that power through curves onto one property each (active children, a number's progress,
// particle emission, start colour, lifetime and size, scale, a plain float), with the older
// all-in-one changer.
#include <memory>
#include <vector>

#include "duel/creature.h"
#include "engine/component.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "framework/agents/agent_behaviour.h"
#include "framework/agents/agent_number_sync_base.h"
#include "framework/finders/component_getter.h"
#include "framework/numbers/number_behaviour.h"
#include "framework/typed_events.h"
#include "rules/effects/effect.h"
#include "rules/effects/effect_event.h"

namespace engine {
class ParticleSystem;
}

namespace wx {

class CreatureEffectsManager;
class EffectSetting;
class ScaleTransitionWidget;
class SpellSetting;
class WidgetTransitionManager;

// A curve with the listed keys, each with flat tangents.
engine::AnimationCurve FlatCurve(std::initializer_list<engine::Keyframe> keys);

// The effect's power: its rounds left, the largest int for a permanent effect, 0 for an instant
// one or none; in the range 0 to 99.
class EffectNumberSync : public AgentNumberSyncBase<Effect> {
 public:
  enum class NumberType { Power = 0 };
  NumberType numberType = NumberType::Power;

  float MaxValueAsFloat() const override { return numberType == NumberType::Power ? 99.0f : 0.0f; }

 protected:
  float SyncValue() override;
};

class EffectInfoSync : public AgentBehaviour<Effect> {
 public:
  EffectEvent effect;
  IntEvent effectType;
  StringEvent title;
  StringEvent description;
  SpriteEvent icon;
  ObjectEvent fxTemplate;

  EffectSetting* ActorEffectInfo() const;
  // Every event: the effect, its kind, title, icon and template, then the description.
  void SyncInfo();
  void SyncDynamicInfo();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnActorChanged(ActorType previous) override;

 private:
  void Follow(Effect* effect);
  void Unfollow();
  void HandlePowerChanged(Effect* effect, int delta);
  std::weak_ptr<Effect> followed_;
};

// One display (the template of the agents spawner beside it) per durable effect of the creature.
class CreatureEffectsDisplayer : public AgentBehaviour<Creature> {
 public:
  void UpdateDisplay();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnActorChanged(ActorType previous) override;

 private:
  void Follow(Creature* creature);
  void Unfollow();
  void HandleEffectsChanged(CreatureEffectsManager* manager);
  engine::Ref<CreatureEffectsManager> followed_;
};

class DisplayChangerByEffectPower : public engine::Behaviour {
 public:
  // On: every change of EffectPower refreshes; off: only power changes by the listed spells.
  bool onlyResponseNumberChange = true;
  engine::Ref<NumberBehaviour> EffectPower;
  engine::Ref<EffectSetting> TargetEffect;
  std::vector<engine::Ref<SpellSetting>> targetEffectPowerChangedBySpells;
  ComponentGetter<CreatureEffectsManager> effectsManagerGetter;

  CreatureEffectsManager* EffectsManager();
  std::shared_ptr<Effect> MyEffect();
  // The power now, 0 without a number.
  float Power() const;

  virtual void UpdateDisplay() = 0;
  void UpdateDisplay(SpellSetting* spell);
  void HandleEffectNumberChange(NumberBehaviour* number, float amount);
  void HandleEffectNumberChangeBySpell(Effect* effect, int deltaPower, SpellSetting* spell);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { UpdateDisplay(); }
  engine::ParticleSystem* MyParticle() const;

 private:
  engine::Ref<NumberBehaviour> subscribedNumber_;
  std::weak_ptr<Effect> subscribedEffect_;
};

class ActiveChildNumberByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::AnimationCurve childNumberByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  void UpdateDisplay() override;
};

class NumberBehaviourByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::Ref<NumberBehaviour> targetNumberBehaviour;
  engine::AnimationCurve progressByEffectPower = FlatCurve({{0, 0}, {1, 0.1f}, {9, 1}});
  NumberBehaviour* TargetNumberBehaviour() const { return targetNumberBehaviour.get(); }
  void SetTargetNumberBehaviour(NumberBehaviour* number) { targetNumberBehaviour = number; }
  void UpdateDisplay() override;
};

class ParticleEmissionRateByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::AnimationCurve particleEmissionRateMutiplierByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  void UpdateDisplay() override;
};

class ParticleStartColorByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::Color colorMin{1, 1, 1, 0};
  engine::Color colorMax{1, 1, 1, 0};
  void UpdateDisplay() override;
};

class ParticleStartLifeTimeByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::AnimationCurve particleStartLifeTimeMutiplierByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  void UpdateDisplay() override;
};

class ParticleStartSizeByEffectPower : public DisplayChangerByEffectPower {
 public:
  engine::AnimationCurve particleStartSizeMutiplierByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  void UpdateDisplay() override;
};

class ScaleByEffectPower : public DisplayChangerByEffectPower {
 public:
  bool separateAxes = false;
  engine::AnimationCurve scaleByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  engine::AnimationCurve scaleXByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  engine::AnimationCurve scaleYByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  engine::AnimationCurve scaleZByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});
  bool useTransition = false;
  engine::Ref<WidgetTransitionManager> transitionManager;
  engine::Ref<ScaleTransitionWidget> scaleWidget;
  bool instantTranWhenValueDecrease = true;
  engine::SceneEvent<void> onDisplayUpdate;

  bool InstantTranWhenValueDecrease() const { return instantTranWhenValueDecrease; }
  void ChangeScaleTranType(bool instant) { instantTranWhenValueDecrease = instant; }
  void UpdateDisplay() override;
};

class ValueFloatByEffectPower : public DisplayChangerByEffectPower {
 public:
  FloatEvent onValueChanged;
  FloatEvent onSendValue;
  engine::AnimationCurve valueByEffectPower;
  float currentValue = 0;

  float CurrentValue() const { return currentValue; }
  void SetCurrentValue(float value);
  void SendValueByEvent() { onSendValue.Invoke(currentValue); }
  void UpdateDisplay() override;
};

// Scales, shows children and scales particles from one power number.
class EffectDisplayChanger : public engine::Behaviour {
 public:
  engine::Ref<NumberBehaviour> EffectNumber;
  float weight = 0.5f;
  bool scaleByEffectNumber = true;
  int defaultEffectNumber = 3;
  bool childNumberByEffectNumber = false;
  int minChildNumber = 4;
  bool particleLifeTimeScaleByBouns = false;
  bool particleSizeScaleByBouns = false;
  bool particleEmissionRateByBouns = false;
  bool particleShapeRadiusByBonus = false;
  engine::AnimationCurve particleStartSizeMutiplierByEffectPower = FlatCurve({{0, 0}, {1, 1}, {9, 2}});

  void UpdateDisplay();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleNumberChanged(NumberBehaviour* number, float amount);
  engine::ParticleSystem* MyParticle() const;
  // The particle values the factors scale, as they were before the first update.
  struct Baseline {
    bool taken = false;
    float lifetime = 1;
    float emission = 1;
    float radius = 1;
  };
  Baseline baseline_;
  engine::Ref<NumberBehaviour> subscribed_;
};

}  // namespace wx
