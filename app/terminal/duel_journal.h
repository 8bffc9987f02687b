#pragma once
// What just happened in a duel, for the terminal to show: every spell a creature casts, named
// with its caster and power before its results ("Computer casts Sandstorm (power 3)"), every
// damage and healing a creature takes and every effect that works on it, as a line in the
// language current at that moment ("Enemy: 受到3点伤害"), the newest last; the few messages of the
// rules that no text asset translates are put in English by the journal itself. The journal follows the creatures it is given and lets
// go of them when it is given others.
#include <deque>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
// ShownCreatureName, the names the journal gives the creatures.
#include "game/match_result_screen.h"

namespace wx {

class Creature;
class CreatureEffectsManager;
class CreatureStats;

class DuelJournal {
 public:
  // The lines kept; older ones are dropped.
  static constexpr size_t kKeptLines = 6;

  DuelJournal() = default;
  DuelJournal(const DuelJournal&) = delete;
  DuelJournal& operator=(const DuelJournal&) = delete;
  ~DuelJournal() { Unfollow(); }

  // Follows these creatures from now on. The same creatures as before change nothing; others
  // start a new journal.
  void Follow(const std::vector<Creature*>& creatures);
  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  struct Followed {
    engine::Ref<Creature> creature;
    engine::Ref<CreatureStats> stats;
    engine::HandlerId damaged;
    engine::HandlerId healed;
    engine::Ref<CreatureEffectsManager> effects;
    engine::HandlerId worked;
    engine::HandlerId conjured;
  };
  void Unfollow();
  void Add(const Creature* creature, const std::string& text);
  void AddLine(std::string line);

  std::vector<Followed> followed_;
  std::deque<std::string> lines_;
};

// The name a duel shows for the creature: its description, else its object's name.
std::string CreatureName(const Creature& creature);

}  // namespace wx
