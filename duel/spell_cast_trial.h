#pragma once
// What a cast does to its caster and to the caster's opponent: their hit points, the hits and
// heals they take, their durable effects before and after, and every effect that works on them
// with its message, in order. A recorder takes it from two creatures while a cast plays; a trial
// plays the cast ahead on hidden copies of the two (the same cast action, impacts and effects the
// cast itself will run, with the same waits between them, on a clock of the trial's own that runs
// through them at once; nothing shown or heard, the match's random sequence given back), so that
// what it foresees is what the cast will do.
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "rules/effects/effect_type.h"

namespace wx {

class Creature;
class SpellCastInfo;

struct SpellCastOutcome {
  struct EffectPower {
    EffectType type = EffectType::Damage;
    int power = 0;
    bool operator==(const EffectPower&) const = default;
  };
  struct Side {
    // The creature the side stands for (the real one, for a trial on copies); none for a cast
    // without an opponent.
    engine::Ref<Creature> creature;
    int hpBefore = 0;
    int hpAfter = 0;
    // The sums of the hits and heals it took.
    int damageTaken = 0;
    int hpRestored = 0;
    // In list order. An effect at its maximum is in its overload, and leaves after it.
    std::vector<EffectPower> effectsBefore;
    std::vector<EffectPower> effectsAfter;
    // The power of the effect of that type before and after; 0 without one.
    int PowerBefore(EffectType type) const;
    int PowerAfter(EffectType type) const;
  };
  // An effect worked on one of the two, with the message it showed (in the language of the
  // moment), good or bad for its owner.
  struct Work {
    bool onCaster = true;
    EffectType effect = EffectType::Damage;
    std::string message;
    bool positive = true;
    bool operator==(const Work&) const = default;
  };

  Side caster;
  Side opponent;
  std::vector<Work> works;
};

// Listens to the two creatures from its making to its end; the outcome is read at any time.
class SpellCastRecorder {
 public:
  SpellCastRecorder(Creature* caster, Creature* opponent);
  ~SpellCastRecorder();
  SpellCastRecorder(const SpellCastRecorder&) = delete;
  SpellCastRecorder& operator=(const SpellCastRecorder&) = delete;

  // What happened so far, the hit points and effects after as they are now.
  SpellCastOutcome Outcome() const;

 private:
  struct Followed {
    engine::Ref<Creature> creature;
    engine::HandlerId damaged;
    engine::HandlerId healed;
    engine::HandlerId worked;
  };
  void Follow(Followed& followed, bool caster);
  void Unfollow(Followed& followed);

  SpellCastOutcome outcome_;
  Followed caster_;
  Followed opponent_;
};

// The cast played ahead on copies of its caster and the caster's opponent; none when it cannot be
// (no living caster, no spell, or a target that is neither of the two). The sides name the real
// creatures.
std::optional<SpellCastOutcome> TrySpellCast(const SpellCastInfo& cast);

}  // namespace wx
