#pragma once
// The spells' own visuals built in code: the vine effects' growing vine, the shield effect's
// shield, the water spell's wave groups and the earth spell's swelling sand storm.
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace wx {

class EffectSetting;
class NumberBehaviour;
class SpellProjectile;

// A vine of six bone points winding up the creature from below the effect visual on its chest, as
// long as `power` of `effect` says: it grows and breaks as a spell raises and lowers the power,
// and burns, breaks, withers or sinks when the effect goes, as the reason says; `thorny` gives it
// rings of thorns. `aura` (may be absent) stops when the effect goes.
void AddVineVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect, bool thorny,
                   engine::ParticleSystem* aura);
// A shield that slides out before its owner (the visual stands on the owner's chest, turned as
// the owner is) and back into it when the effect goes.
void AddShieldVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect,
                     engine::ParticleSystem* aura);
// One head group of rising water on the wave's projectile, crashing, breaking or fading when
// `flight` arrives.
void AddWaveGroups(engine::GameObject& root, SpellProjectile* flight, engine::ParticleSystem* water);
// The storm's emitter and grains swell with its play time.
void AddSandStorm(engine::GameObject& particles);

}  // namespace wx
