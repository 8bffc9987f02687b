#pragma once
// The turn behaviour of a creature the computer plays. While the creature has turns it lists
// every operation it could make on its board, one candidate per frame, scores each by the board
// it would leave, picks the best and performs it at a human pace: a moment's thought, the tiles
// activated one by one, a pause, the consumption, and a wait until the creature's actions have
// ended before it thinks again.
#include <memory>
#include <string>
#include <vector>

#include "duel/creature_turn_based_behaviour.h"
#include "engine/input/key_code.h"
#include "engine/routine.h"

namespace wx {

class AiElementalsAnalyzer;
class AiSearchTrials;
class ElementsBoard;

class AiMageBehaviour : public CreatureTurnBasedBehaviour {
 public:
  // One candidate operation: the board tiles to activate, in order, and its score.
  struct AiAction {
    AiAction(float score, std::vector<int> activeElementIndexes)
        : ActiveElementIndexes(std::move(activeElementIndexes)), Score(score) {}

    std::vector<int> ActiveElementIndexes;
    float Score = 0;

    // Every index that lies on the board and holds a tile holds a visible one (true without a
    // board).
    bool ActiveElementButtonsVisibleInBoard(const ElementsBoard* board) const;
    // "AiAction (0, 1, 2), score = 4.5".
    std::string ToString() const;
  };

  static constexpr const char* kRoutineName = "DoActionByAi";

  // 0 makes the computer pass every round; it plays no other part.
  float intelligence = 0.8f;
  // Leaning toward attack (1) or defence (0); also the weight of a spell's measured value and the
  // switch of the look-ahead of the board analysis.
  float aggressive = 0.5f;
  // Seconds after each tile is activated.
  float selectElementsInterval = 0.2f;
  // Seconds between the last activation and the consumption.
  float delayToConsumeElements = 1;
  // Least seconds from the start of the search to the first activation.
  float operationDelay = 1;
  // While set, the chosen operation is held back.
  bool isHoldingOn = false;
  // Informational lines, the analysis's included.
  bool logInfo = false;
  // One pair of hidden copies for a whole turn, reset for each rating and destroyed when the
  // turn ends; off, every rating builds and destroys a pair of its own (the same ratings, many
  // times slower).
  bool reuseCopies = true;
  // Debug browsing of the analysed runs, inside the authoring environment only.
  engine::KeyCode editorDebugChoicePrevKey = engine::KeyCode::Keypad4;
  engine::KeyCode editorDebugChoiceNextKey = engine::KeyCode::Keypad6;
  // The analysis of the board at the start of the latest search.
  std::shared_ptr<AiElementalsAnalyzer> analyzer;
  int currentDebugElementalChoiceIndex = -1;

  AiMageBehaviour();
  ~AiMageBehaviour() override;

  float Intelligence() const { return intelligence; }
  // Clamped to 0..1.
  void SetIntelligence(float value);
  bool IsHoldingOn() const { return isHoldingOn; }
  void SetIsHoldingOn(bool value) { isHoldingOn = value; }

  CreatureBehaviourType Type() const override { return CreatureBehaviourType::Ai; }

  // One search, over frames (one candidate a frame): analyses the board into `analyzer`, lists
  // every operation with the score of the board it would leave, drops those that use a hidden
  // tile and sorts the rest by score, the best last. It rates on the copies given when they are
  // the creature's (the turn keeps one pair for all its searches); else on a pair of its own,
  // destroyed when it ends.
  engine::Routine Search(std::vector<AiAction>& candidates, std::shared_ptr<AiSearchTrials> trials = nullptr);

  // The person cannot touch the computer's board.
  void OnEnable() override;
  void Update() override;

 protected:
  // With intelligence, starts the search; without, gives up every turn at once.
  void StartTurns() override;
  void StopTurns() override;

 private:
  engine::Routine DoActionByAi();
  // The candidates of the board as `analyzer` has it, one per frame.
  engine::Routine ListCandidates(std::vector<AiAction>& candidates);
  void BrowseDebugChoice(int step);
};

}  // namespace wx
