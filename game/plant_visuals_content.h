#pragma once
// The spells' own visuals built in code: the vine effects' growing vine, the water spell's wave
// groups and the earth spell's swelling sand storm.
namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace wx {

class NumberBehaviour;
class SpellProjectile;

// A vine of six bone points up the effect visual, as long as `power` says.
void AddVineVisual(engine::GameObject& root, NumberBehaviour* power);
// One head group of rising water on the wave's projectile, crashing, breaking or fading when
// `flight` arrives.
void AddWaveGroups(engine::GameObject& root, SpellProjectile* flight, engine::ParticleSystem* water);
// The storm's emitter and grains swell with its play time.
void AddSandStorm(engine::GameObject& particles);

}  // namespace wx
