/*
 * Turns an effect's power and facts into numbers, events, child objects, scales and particle
 * settings. The display changers share one path: OnEnable subscribes to a number or to an effect,
 * a change leads to UpdateDisplay, and that usually evaluates a curve at Power() and writes the
 * result to its target. EffectInfoSync and CreatureEffectsDisplayer instead follow their actor and
 * move the subscription when the actor changes. Subscribers remember the source they were added
 * to, so that the handler comes off that same source even if the public field or the actor has
 * changed since.
 */
#include "presentation/effect_power_visuals.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "duel/creature.h"
#include "engine/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/transform.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect_setting.h"
#include "rules/spells/spell_setting.h"
#include "transitions/transform_transitions.h"
#include "transitions/widget_transition_manager.h"
#include "ui/agents/agents_spawner.h"

namespace wx {

engine::AnimationCurve FlatCurve(std::initializer_list<engine::Keyframe> keys) { return engine::AnimationCurve(keys); }

// The number of the effect's power.

float EffectNumberSync::SyncValue() {
  const std::shared_ptr<Effect> effect = Actor();
  if (numberType != NumberType::Power || !effect) return 0;
  // The power of a temporary effect is its time left. A permanent one reports the largest int, so
  // readers that scale by this number need a cap, as EffectDisplayChanger applies. Any other
  // duration reads 0.
  switch (effect->durationType) {
    case EffectDurationType::Temporary:
      return static_cast<float>(effect->TimeLeft());
    case EffectDurationType::Permanent:
      return static_cast<float>(std::numeric_limits<int>::max());
    default:
      return 0;
  }
}

// The effect's facts as events.

EffectSetting* EffectInfoSync::ActorEffectInfo() const {
  const std::shared_ptr<Effect> shown = Actor();
  return shown ? shown->Info() : nullptr;
}

void EffectInfoSync::SyncInfo() {
  // Any listener may destroy this component, so the reference is tested after each event before
  // the next member is used. The local shared pointer keeps the effect alive throughout.
  const engine::Ref<EffectInfoSync> self(this);
  const std::shared_ptr<Effect> shown = Actor();
  EffectSetting* setting = ActorEffectInfo();
  effect.Invoke(shown);
  if (!self) return;
  // Without an effect the events still fire, with 0, an empty text or null, so that the display is
  // cleared.
  effectType.Invoke(shown ? static_cast<int>(shown->type) : 0);
  if (!self) return;
  title.Invoke(setting ? setting->title.ToString() : std::string());
  if (!self) return;
  icon.Invoke(setting ? setting->icon : engine::Ref<engine::Sprite>());
  if (!self) return;
  fxTemplate.Invoke(setting ? engine::Ref<engine::Object>(setting->fxTemplate.get()) : engine::Ref<engine::Object>());
  if (!self) return;
  SyncDynamicInfo();
}

// The description is the one fact sent again when the power changes; it is kept apart so that
// title, icon and template are not resent each time.
void EffectInfoSync::SyncDynamicInfo() {
  const std::shared_ptr<Effect> shown = Actor();
  description.Invoke(shown ? shown->Description() : std::string());
}

void EffectInfoSync::OnEnable() {
  SyncInfo();
  if (const std::shared_ptr<Effect> shown = Actor()) Follow(shown.get());
}

void EffectInfoSync::OnDisable() { Unfollow(); }

// The facts are sent even while the component is disabled, but the effect is followed only when it
// is active; OnEnable subscribes later in the other case.
void EffectInfoSync::OnActorChanged(ActorType previous) {
  AgentBehaviour<Effect>::OnActorChanged(std::move(previous));
  SyncInfo();
  Unfollow();
  if (const std::shared_ptr<Effect> shown = Actor(); shown && isActiveAndEnabled()) Follow(shown.get());
}

void EffectInfoSync::Follow(Effect* followed) {
  // Held once, however often it is followed.
  Unfollow();
  followed->PowerChanged.Add(this, &EffectInfoSync::HandlePowerChanged);
  // Held weakly, so that showing an effect does not prolong its life.
  followed_ = followed->weak_from_this();
}

void EffectInfoSync::Unfollow() {
  // If the effect is already gone, its event went with it and there is nothing to remove.
  if (const std::shared_ptr<Effect> followed = followed_.lock())
    followed->PowerChanged.Remove(this, &EffectInfoSync::HandlePowerChanged);
  followed_.reset();
}

void EffectInfoSync::HandlePowerChanged(Effect*, int) { SyncDynamicInfo(); }

// One display per durable effect.

void CreatureEffectsDisplayer::UpdateDisplay() {
  auto* spawner = GetComponent<AgentsSpawner>();
  if (!spawner) return;
  Creature* creature = Actor().get();
  CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr;
  // Without a creature or manager an empty list is passed on instead of returning early, so the
  // spawner learns that no effect is left to show.
  spawner->SpawnOnlyDifference<Effect>(effects ? effects->DurableEffects() : std::vector<std::shared_ptr<Effect>>{});
}

void CreatureEffectsDisplayer::OnEnable() {
  UpdateDisplay();
  Follow(Actor().get());
}

void CreatureEffectsDisplayer::OnDisable() { Unfollow(); }

// The old manager is dropped first, and the new one is followed only while active. The display is
// refreshed in both cases.
void CreatureEffectsDisplayer::OnActorChanged(ActorType previous) {
  AgentBehaviour<Creature>::OnActorChanged(std::move(previous));
  Unfollow();
  if (isActiveAndEnabled()) Follow(Actor().get());
  UpdateDisplay();
}

void CreatureEffectsDisplayer::Follow(Creature* creature) {
  // Dropping the former subscription first keeps the handler from being added twice, since both
  // OnEnable and an actor change lead here.
  Unfollow();
  CreatureEffectsManager* effects = creature ? creature->Effects() : nullptr;
  if (!effects) return;
  effects->DurableEffectsChanged.Add(this, &CreatureEffectsDisplayer::HandleEffectsChanged);
  followed_ = effects;
}

void CreatureEffectsDisplayer::Unfollow() {
  if (followed_) followed_->DurableEffectsChanged.Remove(this, &CreatureEffectsDisplayer::HandleEffectsChanged);
  followed_ = nullptr;
}

void CreatureEffectsDisplayer::HandleEffectsChanged(CreatureEffectsManager*) { UpdateDisplay(); }

// The power visuals.

CreatureEffectsManager* DisplayChangerByEffectPower::EffectsManager() {
  return effectsManagerGetter.GetComponentInParent(this);
}

// Finds the effect by the type of the target setting, not by the setting itself. Gives null
// without a manager, a target or such an effect.
std::shared_ptr<Effect> DisplayChangerByEffectPower::MyEffect() {
  CreatureEffectsManager* effects = EffectsManager();
  return effects && TargetEffect ? effects->GetEffectOfType(TargetEffect->type) : nullptr;
}

float DisplayChangerByEffectPower::Power() const { return EffectPower ? EffectPower->ValueAsFloat() : 0.0f; }

engine::ParticleSystem* DisplayChangerByEffectPower::MyParticle() const {
  return GetComponent<engine::ParticleSystem>();
}

// Refreshes only for a listed spell; an empty list means that no spell refreshes the display.
void DisplayChangerByEffectPower::UpdateDisplay(SpellSetting* spell) {
  const auto& spells = targetEffectPowerChangedBySpells;
  if (!spells.empty() && std::find(spells.begin(), spells.end(), spell) != spells.end()) UpdateDisplay();
}

void DisplayChangerByEffectPower::HandleEffectNumberChange(NumberBehaviour*, float) { UpdateDisplay(); }

void DisplayChangerByEffectPower::HandleEffectNumberChangeBySpell(Effect*, int, SpellSetting* spell) {
  UpdateDisplay(spell);
}

// Listens to exactly one source: the number, or the power changes that spells cause on the effect.
// The effect is looked up only at this moment, and this method itself draws nothing.
void DisplayChangerByEffectPower::OnEnable() {
  if (onlyResponseNumberChange) {
    if (!EffectPower) return;
    EffectPower->ValueAsFloatChanged.Add(this, &DisplayChangerByEffectPower::HandleEffectNumberChange);
    subscribedNumber_ = EffectPower;
  } else if (const std::shared_ptr<Effect> effect = MyEffect()) {
    effect->PowerChangedBySpell.Add(this, &DisplayChangerByEffectPower::HandleEffectNumberChangeBySpell);
    subscribedEffect_ = effect;
  }
}

// Both sources are released whatever onlyResponseNumberChange says now, as the flag may have been
// switched while the component was enabled.
void DisplayChangerByEffectPower::OnDisable() {
  if (subscribedNumber_)
    subscribedNumber_->ValueAsFloatChanged.Remove(this, &DisplayChangerByEffectPower::HandleEffectNumberChange);
  subscribedNumber_ = nullptr;
  if (const std::shared_ptr<Effect> effect = subscribedEffect_.lock())
    effect->PowerChangedBySpell.Remove(this, &DisplayChangerByEffectPower::HandleEffectNumberChangeBySpell);
  subscribedEffect_.reset();
}

namespace {
void ShowChildrenUpTo(engine::Transform* parent, float shown) {
  // Copied first: activating a child may run code that changes the children.
  const std::vector<engine::Transform*> children = parent->children();
  // Child i is active when the value reaches i, so 2 shows the children 0, 1 and 2, and 0 still
  // shows the first. Only a negative value hides them all.
  for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject()->SetActive(shown >= static_cast<float>(i));
}
}  // namespace

void ActiveChildNumberByEffectPower::UpdateDisplay() {
  if (!EffectPower) return;
  ShowChildrenUpTo(transform(), childNumberByEffectPower.Evaluate(Power()));
}

void NumberBehaviourByEffectPower::UpdateDisplay() {
  if (!EffectPower || !targetNumberBehaviour) return;
  targetNumberBehaviour->SetProgress(progressByEffectPower.Evaluate(Power()));
}

void ParticleEmissionRateByEffectPower::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  // Without a number the particle system keeps its present rate instead of taking the curve's
  // value at 0.
  if (!EffectPower || !system) return;
  system->emission.rateOverTimeMultiplier = particleEmissionRateMutiplierByEffectPower.Evaluate(Power());
}

void ParticleStartColorByEffectPower::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!system) return;
  // Maps power 1 to 9 onto 0 to 1: power 1 gives colorMin, 5 gives (5 - 1) * 0.125 = 0.5, the
  // middle, and 9 or more gives colorMax. A missing number reads as power 0 and is clamped to
  // colorMin.
  const float t = std::clamp((Power() - 1) * 0.125f, 0.0f, 1.0f);
  system->main.startColor = colorMin + (colorMax - colorMin) * t;
}

void ParticleStartLifeTimeByEffectPower::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!EffectPower || !system) return;
  system->main.startLifetimeMultiplier = particleStartLifeTimeMutiplierByEffectPower.Evaluate(Power());
}

void ParticleStartSizeByEffectPower::UpdateDisplay() {
  engine::ParticleSystem* system = MyParticle();
  if (!EffectPower || !system) return;
  system->main.startSizeMultiplier = particleStartSizeMutiplierByEffectPower.Evaluate(Power());
}

void ScaleByEffectPower::UpdateDisplay() {
  if (!EffectPower) return;
  const float power = Power();
  const engine::Vector3 scale =
      separateAxes ? engine::Vector3{scaleXByEffectPower.Evaluate(power), scaleYByEffectPower.Evaluate(power),
                                     scaleZByEffectPower.Evaluate(power)}
                   : engine::Vector3::one * scaleByEffectPower.Evaluate(power);
  if (useTransition && transitionManager && scaleWidget) {
    // The present scale becomes the out state and the new one the in state. Going out instantly
    // therefore starts from what is on screen, and the way in leads to the target without a jump.
    scaleWidget->SetScaleOut(transform()->localScale());
    scaleWidget->SetScaleIn(scale);
    const engine::Ref<ScaleByEffectPower> self(this);
    transitionManager->TransitionOut(true);
    // Running a transition may destroy this component or its manager, so both are tested before
    // going on.
    if (!self || !transitionManager) return;
    // Compares vector lengths, so with separate axes one axis may grow while the whole still
    // counts as shrinking.
    const bool shrinks = scale.magnitude() < scaleWidget->ScaleOut().magnitude();
    if (instantTranWhenValueDecrease && shrinks)
      transitionManager->TransitionIn(true);
    else
      transitionManager->TransitionIn();
    if (!self) return;
  } else {
    transform()->SetLocalScale(scale);
  }
  // Raised once the scale is set or the transition has been started; it does not wait for a
  // transition that is still running.
  onDisplayUpdate.Invoke();
}

void ValueFloatByEffectPower::SetCurrentValue(float value) {
  // Setting an equal value raises nothing. The new value is stored before the event, so a listener
  // that reads currentValue already sees it.
  if (value == currentValue) return;
  currentValue = value;
  onValueChanged.Invoke(value);
}

void ValueFloatByEffectPower::UpdateDisplay() {
  if (!EffectPower) return;
  SetCurrentValue(valueByEffectPower.Evaluate(Power()));
}

// The all-in-one changer.

engine::ParticleSystem* EffectDisplayChanger::MyParticle() const { return GetComponent<engine::ParticleSystem>(); }

void EffectDisplayChanger::UpdateDisplay() {
  if (!EffectNumber) return;
  // A permanent effect's power is the largest int: shown as the most any effect can have.
  const float v = std::min(EffectNumber->ValueAsFloat(), static_cast<float>(Effect::MaxPower));
  // The scale is 1 at defaultEffectNumber and moves by weight for each step away from it. With
  // weight 0.1, default 1 and a value of 4 it is 1 + 0.1 * 3 = 1.3.
  if (scaleByEffectNumber)
    transform()->SetLocalScale(engine::Vector3::one * (1 + weight * (v - static_cast<float>(defaultEffectNumber))));
  if (childNumberByEffectNumber) {
    const std::vector<engine::Transform*> children = transform()->children();
    for (size_t i = 0; i < children.size(); ++i) {
      engine::GameObject* child = children[i]->gameObject();
      auto* transition = child->GetComponent<TransitionManager>();
      // The children below minChildNumber are never hidden. With a value of 2 and a minimum of 4,
      // children 0 to 3 stay visible and those from 4 on are hidden.
      const bool hidden = v < static_cast<float>(i) && static_cast<int>(i) >= minChildNumber;
      // A child with its own transition manager goes in or out through it instead of being
      // switched on or off.
      if (transition)
        hidden ? transition->TransitionOut() : transition->TransitionIn();
      else
        child->SetActive(!hidden);
    }
  }
  engine::ParticleSystem* system = MyParticle();
  if (!system) return;
  // The authored values are taken once, before this method first changes them. Multiplying the
  // current values instead would compound: a rate of 10 with factor 1.2 would reach 14.4 at the
  // second update, not stay at 12.
  if (!baseline_.taken) {
    baseline_ = {true, system->main.startLifetimeMultiplier, system->emission.rateOverTimeMultiplier,
                 system->shape.radius};
  }
  // A value of 1 leaves the baseline as it is. With weight 0.25 a value of 5 gives 0.25 * 4 + 1 =
  // 2, twice the baseline.
  const float f = weight * (v - 1) + 1;
  // The start size comes straight from the curve and uses neither the baseline nor the factor.
  if (particleSizeScaleByBouns) system->main.startSizeMultiplier = particleStartSizeMutiplierByEffectPower.Evaluate(v);
  if (particleLifeTimeScaleByBouns) system->main.startLifetimeMultiplier = baseline_.lifetime * f;
  if (particleEmissionRateByBouns) system->emission.rateOverTimeMultiplier = baseline_.emission * f;
  if (particleShapeRadiusByBonus) system->shape.radius = baseline_.radius * f;
}

// Drawn once before subscribing, because the number's event reports only later changes.
void EffectDisplayChanger::OnEnable() {
  UpdateDisplay();
  if (!EffectNumber) return;
  EffectNumber->ValueAsFloatChanged.Add(this, &EffectDisplayChanger::HandleNumberChanged);
  subscribed_ = EffectNumber;
}

void EffectDisplayChanger::OnDisable() {
  if (subscribed_) subscribed_->ValueAsFloatChanged.Remove(this, &EffectDisplayChanger::HandleNumberChanged);
  subscribed_ = nullptr;
}

void EffectDisplayChanger::HandleNumberChanged(NumberBehaviour*, float) { UpdateDisplay(); }

}  // namespace wx
