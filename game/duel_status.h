#pragma once
// What the duel shows of itself on its canvas, as user-interface objects a front end draws: each
// tile in its element's colour with the element's glyph; each creature's name, hit points, turns,
// effects and coming elements in a text beside its board; the round and whose round it is.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {

// The look of a board tile, on the tile: its icon takes the element's colour (lighter while the
// tile is selected) and the glyph text under the icon the element's glyph, dark on light colours
// and light on dark ones.
class ElementTileLook : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  // What the look was last made from: it is made again only when that changes.
  std::optional<std::pair<int, bool>> shown_;
};

// A tile as the duel's boards hold it: the rules' tile with the glyph text and the look.
void BuildLookedTileTemplate(engine::GameObject& root);

// The standing of a creature, written into the text each frame: name, hit points (red when low),
// turns left; the effects with their power; the coming elements in their colours.
class CreatureStatusText : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  engine::Ref<engine::Text> text;
  void LateUpdate() override;

 private:
  // What the text was last written from: it is written again only when that changes.
  std::vector<int> shown_;
};

// The round, and whose round it is (or who won), written into the text each frame.
class RoundStatusText : public engine::Behaviour {
 public:
  engine::Ref<VsGameRoundController> rounds;
  engine::Ref<engine::Text> text;
  void LateUpdate() override;

 private:
  std::vector<std::intptr_t> shown_;
};

// The texts of a round heading: format patterns with the round number ({0} of `round`) or a
// creature's shown name ({0} of the others), and what stands between the round and the rest.
struct RoundHeadingTexts {
  std::string round, whoseRound, next, wins, separator;
};

// The round and whose it is; while the round changes (and before the first one) only who comes
// next, since the coming round's number and turns are not set yet; at the end, who won.
std::string RoundHeading(const VsGameRoundController& rounds, const RoundHeadingTexts& texts);

// Registers the texts the status shows.
void RegisterDuelStatusTexts(engine::World& world);

}  // namespace wx
