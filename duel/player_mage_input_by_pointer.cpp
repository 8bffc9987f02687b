/*
 * Turns presses and slides of the pointer over the board's tiles into a chain and consumes it once
 * the pointer is up. Enabling hooks the tiles' button events and the board's event for new tiles.
 * A press puts the first tile on the board's activeButtons, entering a tile asks the behaviour to
 * rebuild the chain toward it, and Update polls for the release. pointerChain_ links these steps:
 * a press sets it, and without it neither a slide nor a release touches the chain.
 */
#include "duel/player_mage_input_by_pointer.h"

#include <algorithm>

#include "duel/player_mage_behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "ui/buttons/button_extended.h"

namespace wx {

namespace {
// The tile an object belongs to: the pointer enters the tile's icon or the tile itself.
SpellElementButton* TileOf(engine::GameObject* sceneObject) {
  return sceneObject ? sceneObject->GetComponentInParent<SpellElementButton>() : nullptr;
}
}  // namespace

bool PlayerMageInputByPointer::IsConfirmPointerDown() {
  engine::World& world = engine::World::Current();
  // A touch counts as held until the last finger lifts: with two touches down, lifting one leaves
  // a count of 1 and the chain stays open.
  if (world.platform().isMobilePlatform()) return world.input().touchCount() > 0;
  return world.input().GetMouseButton(0);
}

void PlayerMageInputByPointer::OnEnable() {
  ElementsBoard* board = playerMageBehaviour ? playerMageBehaviour->Board() : nullptr;
  if (!board) return;
  // Kept apart from the behaviour, because OnDisable must unsubscribe from this very board even if
  // the behaviour has another one by then.
  listenedBoard_ = board;
  const ElementsBoard::ButtonList tiles = board->buttons;
  for (const engine::Ref<SpellElementButton>& tile : tiles) Listen(tile.get());
  board->NewElementalButtonGenerated.Remove(this, &PlayerMageInputByPointer::HandleNewElementButtonGenerated);
  board->NewElementalButtonGenerated.Add(this, &PlayerMageInputByPointer::HandleNewElementButtonGenerated);
}

void PlayerMageInputByPointer::OnDisable() {
  // StopListening erases from listenedButtons_, so the loop needs a copy to iterate.
  const auto tiles = listenedButtons_;
  for (const engine::Ref<SpellElementButton>& tile : tiles) StopListening(tile.get());
  // StopListening returns at once for a null tile, so entries whose tiles are gone can still be
  // left here.
  listenedButtons_.clear();
  if (listenedBoard_)
    listenedBoard_->NewElementalButtonGenerated.Remove(this,
                                                       &PlayerMageInputByPointer::HandleNewElementButtonGenerated);
  listenedBoard_ = nullptr;
}

void PlayerMageInputByPointer::Listen(SpellElementButton* button) {
  if (!button) return;
  // Stopping first keeps a tile that is listened to twice from being subscribed and listed twice.
  StopListening(button);
  if (ButtonExtended* ui = button->Button()) {
    ui->PointerDown.Add(this, &PlayerMageInputByPointer::HandlePointerDown);
    ui->PointerEntered.Add(this, &PlayerMageInputByPointer::HandlePointerEntered);
  }
  button->Destructed.Add(this, &PlayerMageInputByPointer::HandleButtonDestructed);
  listenedButtons_.emplace_back(button);
}

void PlayerMageInputByPointer::StopListening(SpellElementButton* button) {
  if (!button) return;
  if (ButtonExtended* ui = button->Button()) {
    ui->PointerDown.Remove(this, &PlayerMageInputByPointer::HandlePointerDown);
    ui->PointerEntered.Remove(this, &PlayerMageInputByPointer::HandlePointerEntered);
  }
  button->Destructed.Remove(this, &PlayerMageInputByPointer::HandleButtonDestructed);
  std::erase_if(listenedButtons_,
                [button](const engine::Ref<SpellElementButton>& tile) { return !tile || tile.get() == button; });
}

void PlayerMageInputByPointer::HandleNewElementButtonGenerated(SpellElementButton* button) { Listen(button); }

void PlayerMageInputByPointer::HandleButtonDestructed(SpellElementButton* button) { StopListening(button); }

PlayerMageBehaviour* PlayerMageInputByPointer::ActingBehaviour() const {
  PlayerMageBehaviour* behaviour = playerMageBehaviour.get();
  return behaviour && behaviour->CanDoOperation() ? behaviour : nullptr;
}

void PlayerMageInputByPointer::HandlePointerDown(const engine::PointerEventData& eventData) {
  PlayerMageBehaviour* behaviour = ActingBehaviour();
  ElementsBoard* board = behaviour ? behaviour->Board() : nullptr;
  if (!board) return;
  if (!board->activeButtons.empty()) {
    engine::Log::Warning("Why there is active buttons when mouse down?", this);
    board->ClearActiveButtons();
  }
  if (logInfo)
    engine::Log::InfoFormat(this, "Pointer down, pointerPress = {0}, lastPress = {1}, enter = {2}, selected = {3}",
                            eventData.pointerPress(), eventData.lastPress(), eventData.pointerEnter(),
                            eventData.selectedObject());
  if (SpellElementButton* tile = TileOf(eventData.selectedObject())) {
    board->AddActiveButton(tile);
    // Read back from the board rather than assumed, so the pointer claims a chain only if one is
    // there.
    pointerChain_ = !board->activeButtons.empty();
  }
}

void PlayerMageInputByPointer::HandlePointerEntered(const engine::PointerEventData& eventData) {
  PlayerMageBehaviour* behaviour = ActingBehaviour();
  ElementsBoard* board = behaviour ? behaviour->Board() : nullptr;
  if (!board || board->activeButtons.empty() || !pointerChain_) return;
  behaviour->TryToAddActiveButtonsTo(TileOf(eventData.pointerEnter()));
}

void PlayerMageInputByPointer::Update() {
  PlayerMageBehaviour* behaviour = playerMageBehaviour.get();
  ElementsBoard* board = behaviour ? behaviour->Board() : nullptr;
  // A chain the keys are building is theirs to consume or drop.
  if (!pointerChain_) return;
  // The chain ended some other way. The claim is dropped so that a later chain built by the keys
  // is not consumed here.
  if (!board || board->activeButtons.empty()) {
    pointerChain_ = false;
    return;
  }
  if (behaviour->TurnsLeft() <= 0 || IsConfirmPointerDown()) return;
  // Cleared before consuming: a spell confirmation keeps the selection while it runs, and with the
  // flag still set the next frame would consume it again.
  pointerChain_ = false;
  behaviour->TryToConsumeActiveButtons(false);
}

}  // namespace wx
