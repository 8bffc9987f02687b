#pragma once
// The spells' own visuals built in code: the vine effects' growing vine, the Tree of Life's
// branches with their leaves, flower and fruit, the shield effect's shield, the water spell's wave
// groups and the earth spell's swelling sand storm.
namespace engine {
class GameObject;
class ParticleSystem;
class Resources;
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
// The Tree of Life's crown: three branches rising from the visual on the creature's chest, as
// large as the effect's power says, each sprouting leaves and carrying a flower (a bud from power
// 8, open from 9) and, as its power grows, fruit that the creature takes in when the tree heals
// it. Its leaves shed a healing burst at every heal; a spell that lowers the power breaks the
// branches down to their new size; at its end fire burns them, another spell or effect breaks
// them off, and time withers their leaves and flowers.
void AddTreeVisual(engine::GameObject& root, NumberBehaviour* power, EffectSetting* effect);
// The meshes and materials the plants are drawn with.
void RegisterPlantVisuals(engine::Resources& resources);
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
