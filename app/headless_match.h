#pragma once
// Playing a duel out headless: the frames of a world that holds a duel run, as fast as they go,
// until one side stands alone or the match runs too long; each finished operation and the
// outcome become lines of text.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"

namespace wx {

class Creature;
class CreatureOperation;
class VsGameRoundController;

// A headless match whose round number passes this stops unfinished, so that a run always ends.
inline constexpr int kHeadlessRoundLimit = 1000;
// The length of a headless frame, in seconds of game time.
inline constexpr float kHeadlessFrameSeconds = 0.1f;
// A match in which no round passes for this many frames is stopped unfinished too: nobody is
// playing it (a round of two computers takes a few dozen frames).
inline constexpr long kHeadlessFramesPerRoundLimit = 3000;

struct MatchSide {
  std::string name;  // of the side's first creature
  int hpCurrent = 0;
  int hpTotal = 0;
};

struct MatchOutcome {
  // A side won before the limits.
  bool finished = false;
  // The side that won: its place in turn order; -1 when none did.
  int winner = -1;
  int rounds = 0;
  int operations = 0;
  // In turn order.
  std::vector<MatchSide> sides;
};

// Runs the frames of the world, whose scene holds a round controller, until the match has a
// result or a limit stops it; every operation a creature finishes meanwhile goes to
// `onOperation`. A world without a round controller gives an unfinished match at once.
MatchOutcome PlayOutMatch(engine::World& world, const std::function<void(const CreatureOperation&)>& onOperation);

// Sets the world up for a match between two computer opponents: the game's content, the random
// source seeded, and the duel scene with both sides played by the computer. Nobody watches, so the
// round changes, the creatures' actions and the computer's moves take no time. Headless matches
// neither read nor write the player's saves: the save system is not installed and the scene's
// match saver is off. False, with the reason, when the game has no computer opponent to play a
// side.
bool SetUpComputerMatch(engine::World& world, int seed, std::string& error);
// Hands both sides of a duel to the computer, and makes the round changes, the creatures' actions
// and the computer's moves take no time. False, with the reason, without a computer opponent for
// a side or without a round controller.
bool PlayBothSidesByComputer(const std::vector<Creature*>& creatures, VsGameRoundController* rounds,
                             std::string& error);

// Plays `count` matches between two computer opponents, each in a world of its own, from `seed`
// on, and prints a line per match to `out`, each operation's line before it when asked; with more
// than one match, the summary after them. 0 when every match could be played.
int PlayComputerMatches(int count, int seed, bool printOperations, std::FILE* out);

// "No.3 Swap: creature = Player (Creature), elements = [3, 4], spell = null".
std::string OperationLine(const CreatureOperation& operation);
// "match 1, seed 7: Enemy wins; 12 rounds, 40 operations; hit points Player 0/30, Enemy 17/30",
// or "unfinished" for the winner.
std::string MatchLine(int number, int seed, const MatchOutcome& outcome);
// "20 matches: Player 9 wins, Enemy 10 wins, 1 unfinished; mean rounds 14.35". Sides are named
// after those of the first match.
std::string SummaryLine(const std::vector<MatchOutcome>& outcomes);

}  // namespace wx
