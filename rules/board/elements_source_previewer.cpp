/*
 * Polls the source each frame to repaint the display tiles and to set the preview switch from the
 * board's selection, and forwards pops by event. The pop subscription follows both the enabled
 * state and the current actor, so it moves when either changes. Source and board are set together
 * from one creature, and the polling needs both.
 */
#include "rules/board/elements_source_previewer.h"

#include <cstddef>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"

namespace wx {

SpellElementButton* ElementsSourcePreviewer::NextPreviewElementButton() const {
  return futureElementButtons.empty() ? nullptr : futureElementButtons.front().get();
}

void ElementsSourcePreviewer::SetElementsSourceByCreature(Creature* creature) {
  SetActor(creature ? creature->ElementsSource() : nullptr);
  board = creature ? creature->ElementsBoard() : nullptr;
}

void ElementsSourcePreviewer::OnEnable() {
  if (ElementsSource* source = Actor().get()) {
    // Removing first keeps a single subscription, whether the actor was set before or after
    // enabling; a second one would forward each pop twice.
    source->ElementPopped.Remove(this, &ElementsSourcePreviewer::HandleElementPopped);
    source->ElementPopped.Add(this, &ElementsSourcePreviewer::HandleElementPopped);
  }
}

void ElementsSourcePreviewer::OnDisable() {
  if (ElementsSource* source = Actor().get())
    source->ElementPopped.Remove(this, &ElementsSourcePreviewer::HandleElementPopped);
}

void ElementsSourcePreviewer::OnActorChanged(ActorType prevActor) {
  AgentBehaviour::OnActorChanged(prevActor);
  // A disabled previewer holds no subscription to move; OnEnable subscribes to whichever source is
  // the actor by then.
  if (!isActiveAndEnabled()) return;
  if (prevActor) prevActor->ElementPopped.Remove(this, &ElementsSourcePreviewer::HandleElementPopped);
  if (ElementsSource* source = Actor().get()) {
    source->ElementPopped.Remove(this, &ElementsSourcePreviewer::HandleElementPopped);
    source->ElementPopped.Add(this, &ElementsSourcePreviewer::HandleElementPopped);
  }
}

void ElementsSourcePreviewer::Update() {
  ElementsSource* source = Actor().get();
  if (!source || !board) return;
  // Looking ahead draws into the source's queue: what is shown is what the board gets next.
  for (std::size_t i = 0; i < futureElementButtons.size(); ++i)
    if (SpellElementButton* tile = futureElementButtons[i].get())
      tile->SetElementType(source->GetFutureElement(static_cast<int>(i) + 1));
  // The size check is needed because IsActiveButtonsSameElement is also true for an empty
  // selection or a single tile.
  BoolBehaviour::Set(activeOperationUsePreview,
                     board->activeButtons.size() >= 2 && board->IsActiveButtonsSameElement());
}

void ElementsSourcePreviewer::HandleElementPopped(ElementsSource*, ElementType element) {
  VsGameRoundController* rounds = VsGameRoundController::Instance();
  if (rounds && rounds->IsPlaying()) onSourcePoppedWhilePlaying.Invoke(element);
}

}  // namespace wx
