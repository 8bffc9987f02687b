#pragma once
// The computer opponent's judgement of one arrangement of a creature's board: the runs of like
// tiles, each run of three or more rated as the spell it would cast, each pair rated by how close
// it is to becoming one, summed into the board's score. A spell is rated by really casting it on
// hidden copies of the two creatures and measuring what changed, weighted by the computer's
// character. It also predicts the board a swap, a generation or a cast would leave, so that every
// possible operation can be scored by the board it leads to. Made anew for every board it judges;
// the analyses of a search (of every search of a turn) share one pair of hidden copies, reset for
// every rating.
#include <memory>
#include <optional>
#include <vector>

#include "duel/creature_dummies_simulator.h"
#include "engine/object.h"
#include "engine/random.h"
#include "rules/board/element_type.h"
#include "rules/spells/tactics_type.h"

namespace wx {

class AiMageBehaviour;
class Creature;
class SpellCastInfo;
class SpellSetting;
class SpellElementButton;

// While it lives, whatever is drawn from the random source is given back: its state at the end
// is its state at the start.
class RandomSequenceKept {
 public:
  explicit RandomSequenceKept(engine::Random& random);
  ~RandomSequenceKept();
  RandomSequenceKept(const RandomSequenceKept&) = delete;
  RandomSequenceKept& operator=(const RandomSequenceKept&) = delete;

 private:
  engine::Random& random_;
  engine::Random::State state_;
};

// What the analyses of a search share (of every search of a turn): one pair of hidden copies of
// the searching creature and its opponent, made with it and destroyed with it, and the values
// measured on them. A cast measured again while both creatures and the random sequence are as
// they were is not played again: the copies would give the same value.
class AiSearchTrials {
 public:
  // Makes the copies, drawing nothing from the random sequence.
  explicit AiSearchTrials(Creature* owner);
  ~AiSearchTrials();
  AiSearchTrials(const AiSearchTrials&) = delete;
  AiSearchTrials& operator=(const AiSearchTrials&) = delete;

  CreatureDummiesSimulator& Copies() { return *copies_; }
  // The copies are of this creature and of its opponent as it is now.
  bool IsFor(const Creature* creature) const;
  // The states the copies take from their sources, read once a frame: a search rates within a
  // frame while nothing else runs, so the sources stay as they were read.
  const CreatureDummiesSimulator::States& SourceStates();
  // The next SourceStates reads the sources again (a new search begins).
  void ForgetSourceStates() { statesFrame_.reset(); }
  // The value measured for the cast in these states; none when not measured yet (a change of the
  // states forgets every value).
  std::optional<float> Measured(const SpellSetting* spell, int bonusPower,
                                const CreatureDummiesSimulator::States& states, const engine::Random::State& random);
  // Keeps a value measured in the states last passed to Measured.
  void Remember(const SpellSetting* spell, int bonusPower, float value);

 private:
  struct Value {
    const SpellSetting* spell;
    int bonusPower;
    float value;
  };
  std::unique_ptr<CreatureDummiesSimulator> copies_;
  // The sources' states as last read, and the frame they were read in.
  CreatureDummiesSimulator::States sourceStates_;
  std::optional<int> statesFrame_;
  std::optional<CreatureDummiesSimulator::States> states_;
  engine::Random::State random_;
  std::vector<Value> values_;
};

class AiElementalsAnalyzer {
 public:
  // One tile of the judged arrangement. Told apart by identity: a predicted board shares every
  // object it does not replace.
  struct ElementalObject {
    explicit ElementalObject(ElementType element) : type(element) {}
    ElementType type;
  };
  using ObjectPtr = std::shared_ptr<const ElementalObject>;
  // One entry per board slot, row 0 first; an empty slot holds none.
  using ObjectList = std::vector<ObjectPtr>;

  engine::Ref<Creature> owner;
  // The hidden copies its ratings play on, reset for each; when none (or copies of another
  // creature), each rating makes copies of its own and destroys them after it.
  std::shared_ptr<AiSearchTrials> trials;
  ObjectList elementalObjects;
  // Set by Analyse.
  float score = 0;
  // The stretches of two or more like tiles within one row, in board order.
  std::vector<ObjectList> HorizontalContinuousElements;
  // The like pairs of one column, each as [row 1 object, row 0 object].
  std::vector<ObjectList> VerticalContinuousElements;

  // The board's tiles (none for a missing tile), then Analyse.
  AiElementalsAnalyzer(const std::vector<engine::Ref<SpellElementButton>>& buttons, Creature* owner,
                       std::shared_ptr<AiSearchTrials> trials = nullptr);
  // A predicted board, taken as it is, then Analyse.
  AiElementalsAnalyzer(ObjectList objects, Creature* owner, std::shared_ptr<AiSearchTrials> trials = nullptr);

  int ElementsCount() const { return static_cast<int>(elementalObjects.size()); }
  int RowElementsCount() const { return ElementsCount() / 2; }
  float Score() const { return score; }
  // The owner's behaviour when the computer plays it; none otherwise.
  AiMageBehaviour* OwnerAiBehaviour() const;
  bool LogInfo() const;
  // The weight of a spell's measured value and the look-ahead switch: the behaviour's
  // `aggressive` (its intelligence plays no part); 1 without a computer behaviour.
  float AiIntellegence() const;
  // 0.75 without a computer behaviour.
  float AiAggressive() const;

  // Finds the runs and pairs and sums their ratings into the score.
  void Analyse();
  // A run of like tiles rated as the spell it casts.
  float RateSpellChoice(const ObjectList& buttons);
  // A pair of like tiles side by side, rated by how few moves would make it a spell.
  float RateMovesToBecomeSpell(const ObjectList& doubleButtons);
  // The measured worth of one cast, played on hidden copies of the owner and its opponent.
  float GetValueScore(const std::shared_ptr<SpellCastInfo>& spellCastInfo);
  // The worth of the change of durable effects from a creature to its copy.
  float GetEffectsBonusPowerScore(Creature* dummyCreature, Creature* sourceCreature);
  // How much the computer's character favours a kind of spell; 1 for every kind at the default.
  float GetAggressiveScoreMultiplierBySpellType(TacticsType tacticsType) const;
  // The smallest distance, 1 up to |searchCount| slots to the left (negative) or the right, within
  // the object's row, at which a tile of the element stands; 999 for none.
  int GetNearestButtonDistanceWithSameElementalType(const ObjectPtr& object, int searchCount,
                                                    ElementType elementType) const;

  // Predicted boards: new lists; this one stays as it is.
  ObjectList GetNewElementalObjectsAfterSwap(int indexA, int indexB) const;
  ObjectList GetNewElementalObjectsAfterGenerate(int indexSource, int indexTarget) const;
  ObjectList GetNewElementalObjectsAfterCastSpell(const ObjectList& spellElements) const;

  // The element at the index clamped into the list; Fire for an empty list or an empty slot.
  ElementType GetElementAt(int index) const;
  // Whether the slot at the index holds a tile.
  bool HasElementAt(int index) const;
  // The first position of the object (of the first empty slot for none); -1 when absent.
  int GetElementalObjectIndex(const ObjectPtr& obj) const;
  std::vector<int> GetElementalObjectIndexes(const ObjectList& objList) const;

 private:
  // The next element the owner's source will deal, as a new object; none without a source.
  ObjectPtr NextDealtObject() const;
};

}  // namespace wx
