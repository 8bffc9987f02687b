#pragma once
// The row of a creature's turn points as icons, under its mage's feet: one icon a point, the
// round's own points first (gold), then the second mover's (sky blue), then the haste's (flame),
// a "+" when there are more than the row shows. A spent point's icon shrinks away.
namespace wx {

class Creature;
class SceneBuilding;
class TurnActionPointsController;

// The row in the creature's interface (none without one), following the creature's turn behaviour.
TurnActionPointsController* BuildTurnPointIcons(SceneBuilding& scene, Creature* creature);

}  // namespace wx
