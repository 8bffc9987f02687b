#pragma once
// The arena's spirit: a glowing wisp that drifts to and fro over the player's side of the duel,
// high on the left where nothing else stands, waiting a moment at each end of its way, with a
// smaller wisp trailing it. Looks only.
namespace wx {

class ObjectMovementApplier;
class SceneBuilding;

// Seconds the spirit waits at each end of its way.
inline constexpr float kArenaSpiritWait = 1.5f;

// The spirit, its way and its trailing wisp in the scene being built; the spirit's applier.
ObjectMovementApplier* BuildArenaSpirit(SceneBuilding& scene);

}  // namespace wx
