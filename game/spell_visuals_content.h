#pragma once
// The looks of the spells and the lasting effects, built in code: each spell's projectile, hit
// effect and the visuals that grow with its bonus power; each lasting effect's visual, which
// follows the effect's power; and the stage they play on in the duel.
#include "engine/resources.h"

namespace wx {

class Creature;
class SceneBuilding;

// Gives every spell and lasting effect of the rules content its visuals (after the rules content).
void RegisterSpellVisuals(engine::Resources& resources);

// The sword the sword spell puts in its caster's hand while it conjures, which rides on the spell's
// projectile and shatters where it lands; none before the visuals are registered.
engine::Prefab* SwordTemplate();

// Where the duel's visuals play, counted in pixels from the middle of the screen as the mages'
// models are: for creatures without body points of their own, a model with the points the spells
// fly between, the player's on the left facing the opponent's on the right; and each creature's
// lasting-effect visuals on its chest.
void AddSpellStage(SceneBuilding& scene, Creature* player, Creature* opponent);

}  // namespace wx
