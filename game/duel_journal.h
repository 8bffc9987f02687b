#pragma once
// What just happened in a duel, as a component of the duel's canvas whose text keeps the last
// lines for any front end to show: every spell a creature casts, named with its caster and power
// before its results ("Computer casts Sandstorm (power 3)."), every damage and healing a creature
// takes and every effect that works on it, each a sentence in the language current at that moment
// ("Computer takes 3 damage.", "Player's Shield blocks the hit."), worded as the cast previews
// word them; the newest last. The journal follows the creatures it is given and lets go of them
// when it is given others.
#include <deque>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/vector.h"
#include "engine/object.h"
// ShownCreatureName, the names the journal gives the creatures.
#include "game/match_result_screen.h"

namespace wx {

class Creature;
class CreatureEffectsManager;
class CreatureStats;
class SceneBuilding;

// The lines go to the text displayer of its object, one a line.
class DuelJournal : public engine::Behaviour {
 public:
  // The lines kept; older ones are dropped.
  static constexpr size_t kKeptLines = 6;

  void OnDestroy() override { Unfollow(); }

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
  void AddLine(std::string line);
  // Writes the lines into the text.
  void Show();

  std::vector<Followed> followed_;
  std::deque<std::string> lines_;
};

// The name a duel shows for the creature: its description, else its object's name.
std::string CreatureName(const Creature& creature);

// The journal of the creatures, in the parent at the position.
DuelJournal* BuildDuelJournal(SceneBuilding& scene, engine::GameObject* parent, const std::vector<Creature*>& creatures,
                              engine::Vector2 position, engine::Vector2 size);

}  // namespace wx
