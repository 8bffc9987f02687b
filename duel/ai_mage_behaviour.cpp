#include "duel/ai_mage_behaviour.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "duel/ai_elementals_analyzer.h"
#include "duel/creature.h"
#include "duel/creature_action_controller.h"
#include "duel/creature_dummies_simulator.h"
#include "duel/creature_operation.h"
#include "duel/creature_operation_detector.h"
#include "engine/format.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

namespace {

using ObjectList = AiElementalsAnalyzer::ObjectList;

// How much more a longer cast of one run is worth than a shorter one.
float CastLengthScale(int length) { return static_cast<float>(length - 3) * 0.7f + 2; }

}  // namespace

bool AiMageBehaviour::AiAction::ActiveElementButtonsVisibleInBoard(const ElementsBoard* board) const {
  if (!board) return true;
  return std::all_of(ActiveElementIndexes.begin(), ActiveElementIndexes.end(), [board](int index) {
    const SpellElementButton* tile = board->GetButtonByIndex(index);
    return !tile || tile->Visible();
  });
}

std::string AiMageBehaviour::AiAction::ToString() const {
  return engine::Format("AiAction ({0}), score = {1}", CreatureOperation::ElementIndexesText(ActiveElementIndexes),
                        Score);
}

AiMageBehaviour::AiMageBehaviour() = default;

AiMageBehaviour::~AiMageBehaviour() = default;

void AiMageBehaviour::SetIntelligence(float value) { intelligence = std::clamp(value, 0.f, 1.f); }

void AiMageBehaviour::OnEnable() {
  if (ElementsBoard* board = Board()) board->SetInteractable(false);
}

void AiMageBehaviour::StartTurns() {
  if (intelligence > 0) {
    StopRoutine(kRoutineName);
    StartRoutine(kRoutineName, DoActionByAi());
  } else {
    RemoveAllTurns();
  }
}

void AiMageBehaviour::StopTurns() { StopRoutine(kRoutineName); }

engine::Routine AiMageBehaviour::DoActionByAi() {
  // One pair of hidden copies for every search of the turn, destroyed when the turn ends.
  std::shared_ptr<AiSearchTrials> trials;
  for (;;) {
    while (!CanDoOperation()) co_await engine::NextFrame();

    if (reuseCopies && Me() && !(trials && trials->IsFor(Me()))) trials = std::make_shared<AiSearchTrials>(Me());
    const double searchStart = world().time().timeAsDouble();
    std::vector<AiAction> candidates;
    co_await Search(candidates, trials);
    if (candidates.empty()) {
      engine::Log::Warning("No action to do.", this);
      RemoveTurnsByPriority(1);
      co_await engine::NextFrame();
      continue;
    }
    const AiAction best = candidates.back();
    engine::Log::InfoFormat(this, "Best action in {0}: {1}", static_cast<int>(candidates.size()), best.ToString());

    while (isHoldingOn) co_await engine::NextFrame();
    while (world().time().timeAsDouble() - searchStart < operationDelay) co_await engine::NextFrame();

    for (int index : best.ActiveElementIndexes) {
      if (ElementsBoard* acting = Board()) acting->AddActiveButtonAt(index);
      co_await engine::WaitForSeconds(selectElementsInterval);
    }
    co_await engine::WaitForSeconds(delayToConsumeElements);
    if (ElementsBoard* acting = Board()) RemoveTurnsByPriority(acting->ConsumeActiveButtons(nullptr, false));

    while (Me() && Me()->ActionController().IsDoingAction()) co_await engine::NextFrame();
    co_await engine::NextFrame();
  }
}

engine::Routine AiMageBehaviour::Search(std::vector<AiAction>& candidates, std::shared_ptr<AiSearchTrials> trials) {
  // One pair of hidden copies for the whole search, reset for every rating: the caller's, or a
  // pair of its own destroyed when the search ends or is stopped.
  if (!reuseCopies || !Me())
    trials = nullptr;
  else if (!trials || !trials->IsFor(Me()))
    trials = std::make_shared<AiSearchTrials>(Me());
  // The sources may have changed since the copies last read them.
  if (trials) trials->ForgetSourceStates();
  // However the search ends, the analysis kept for browsing lets go of them first, and rates on
  // copies of its own from then on.
  struct LetGo {
    AiMageBehaviour* self;
    ~LetGo() {
      if (self->analyzer) self->analyzer->trials = nullptr;
    }
  } const letGo{this};
  ElementsBoard* board = Board();
  analyzer = std::make_shared<AiElementalsAnalyzer>(board ? board->buttons : ElementsBoard::ButtonList{}, Me(), trials);
  co_await ListCandidates(candidates);
  // Nothing of the last trial plays out on copies kept for the next search.
  if (trials) trials->Copies().EndTrial();
  board = Board();
  std::erase_if(candidates,
                [board](const AiAction& action) { return !action.ActiveElementButtonsVisibleInBoard(board); });
  std::sort(candidates.begin(), candidates.end(),
            [](const AiAction& a, const AiAction& b) { return a.Score < b.Score; });
}

engine::Routine AiMageBehaviour::ListCandidates(std::vector<AiAction>& candidates) {
  // Held for the whole search: the member may be replaced meanwhile.
  const std::shared_ptr<AiElementalsAnalyzer> analysis = analyzer;
  Creature* me = Me();
  const int count = analysis->ElementsCount();
  const int row = analysis->RowElementsCount();

  std::optional<std::pair<int, int>> lastSwap;
  const CreatureOperationDetector* detector = me ? me->OperationDetector() : nullptr;
  if (const auto last = detector ? detector->LastOperation() : nullptr)
    if (last->operationType == CreatureOperation::OperationType::Swap && last->elementIndexes.size() >= 2)
      lastSwap = std::pair(last->elementIndexes[0], last->elementIndexes[1]);
  const auto isLastSwap = [&lastSwap](int a, int b) {
    return lastSwap &&
           ((lastSwap->first == a && lastSwap->second == b) || (lastSwap->first == b && lastSwap->second == a));
  };
  // Two tiles of different elements that were not just swapped; an empty slot takes part in no
  // swap, as the board could not perform it.
  const auto swappable = [&](int a, int b) {
    return analysis->HasElementAt(a) && analysis->HasElementAt(b) &&
           analysis->GetElementAt(a) != analysis->GetElementAt(b) && !isLastSwap(a, b);
  };
  const auto scoreOf = [me, &analysis](ObjectList predicted) {
    return AiElementalsAnalyzer(std::move(predicted), me, analysis->trials).Score();
  };
  const auto addGenerations = [&](int s, int t) {
    candidates.emplace_back(scoreOf(analysis->GetNewElementalObjectsAfterGenerate(s, t)), std::vector<int>{s, t});
    candidates.emplace_back(scoreOf(analysis->GetNewElementalObjectsAfterGenerate(t, s)), std::vector<int>{t, s});
  };

  for (int i = 0; i + 1 < count; ++i) {
    // The last tile of row 0 and the first of row 1 are no neighbours.
    if (i == row - 1 || !swappable(i, i + 1)) continue;
    candidates.emplace_back(scoreOf(analysis->GetNewElementalObjectsAfterSwap(i, i + 1)), std::vector<int>{i, i + 1});
    co_await engine::NextFrame();
  }
  for (int i = 0; i < row; ++i) {
    const int j = i + row;
    if (!swappable(i, j)) continue;
    candidates.emplace_back(scoreOf(analysis->GetNewElementalObjectsAfterSwap(i, j)), std::vector<int>{i, j});
    co_await engine::NextFrame();
  }
  for (const ObjectList& pair : analysis->VerticalContinuousElements) {
    addGenerations(analysis->GetElementalObjectIndex(pair[0]), analysis->GetElementalObjectIndex(pair[1]));
    co_await engine::NextFrame();
  }
  for (const ObjectList& run : analysis->HorizontalContinuousElements) {
    const int length = static_cast<int>(run.size());
    if (length == 2) {
      addGenerations(analysis->GetElementalObjectIndex(run[0]), analysis->GetElementalObjectIndex(run[1]));
      co_await engine::NextFrame();
      continue;
    }
    const float spellScore = analysis->RateSpellChoice(run);
    for (int part = 3; part <= length; ++part) {
      const float scale = CastLengthScale(part);
      for (int start = 0; start + part <= length; ++start) {
        ObjectList cast(run.begin() + start, run.begin() + start + part);
        for (int order = 0; order < 2; ++order) {
          // The reverse order differs only in the slot that receives the coming element.
          if (order == 1) std::reverse(cast.begin(), cast.end());
          candidates.emplace_back(scoreOf(analysis->GetNewElementalObjectsAfterCastSpell(cast)) + spellScore * scale,
                                  analysis->GetElementalObjectIndexes(cast));
        }
        co_await engine::NextFrame();
      }
    }
  }
}

void AiMageBehaviour::Update() {
  if (!world().platform().isEditor) return;
  const engine::InputDevices& input = world().input();
  if (input.GetKeyDown(editorDebugChoicePrevKey)) BrowseDebugChoice(-1);
  if (input.GetKeyDown(editorDebugChoiceNextKey)) BrowseDebugChoice(1);
}

void AiMageBehaviour::BrowseDebugChoice(int step) {
  if (!analyzer || analyzer->HorizontalContinuousElements.empty()) return;
  const auto& runs = analyzer->HorizontalContinuousElements;
  const int runCount = static_cast<int>(runs.size());
  currentDebugElementalChoiceIndex = std::clamp(currentDebugElementalChoiceIndex + step, -1, runCount - 1);
  ElementsBoard* board = Board();
  if (board) board->ClearActiveButtons();
  if (currentDebugElementalChoiceIndex < 0) return;
  const ObjectList& run = runs[static_cast<std::size_t>(currentDebugElementalChoiceIndex)];
  if (board)
    for (int index : analyzer->GetElementalObjectIndexes(run)) board->AddActiveButtonAt(index);
  engine::Log::InfoFormat(this, "Displaying No.{0}/{1} choice", currentDebugElementalChoiceIndex + 1, runCount);
  const float score = run.size() < 3 ? analyzer->RateMovesToBecomeSpell(run) : analyzer->RateSpellChoice(run);
  engine::Log::InfoFormat(this, "Score = {0:0.00}", score);
}

}  // namespace wx
