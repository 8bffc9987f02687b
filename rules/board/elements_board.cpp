/*
 * Keeps two rows of element tiles in one flat list, row after row, and turns the selected tiles
 * into swaps, generations and spell casts. A change of the selection builds a new active operation
 * and tells the listeners; ConsumeActiveButtons then checks the operation, carries it out and
 * clears the selection. Used tiles leave null slots, which FillNewButtons fills with elements
 * drawn from the owner's source, or from the world's random numbers without one. Because these
 * draws come from one sequence, the order in which slots are filled decides what the board holds.
 */
#include "rules/board/elements_board.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "motion/spawn/template_spawner.h"
#include "presentation/creature_body_parts.h"
#include "rules/board/element_info.h"
#include "rules/board/element_utilities.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_cast_info.h"
#include "rules/spells/spell_setting.h"

namespace wx {

using engine::Vector2;
using OperationType = CreatureOperation::OperationType;

std::string ElementsBoard::ButtonsText(const ButtonList& buttons) {
  std::string text;
  for (const engine::Ref<SpellElementButton>& button : buttons) {
    if (!text.empty()) text += ", ";
    text += button ? button->ToString() : std::string("null");
  }
  return text;
}

// The spawner is added only if the object has none, so one set up in the scene keeps its template.
// MakeButton cannot work without it.
void ElementsBoard::RequireComponents(engine::GameObject& sceneObject) {
  if (!sceneObject.GetComponent<TemplateSpawner>()) sceneObject.AddComponent<TemplateSpawner>();
}

Creature* ElementsBoard::Owner() const { return owner.get(); }

void ElementsBoard::SetOwner(Creature* creature) { owner = creature; }

// Clamped on reading too, whatever the field holds: the index arithmetic below divides by this
// number, so it must not be zero.
int ElementsBoard::RowElementsCount() const { return std::clamp(rowElementsCount, 1, kMaxRowElementsCount); }

void ElementsBoard::SetRowElementsCount(int value) {
  if (value > kMaxRowElementsCount) {
    engine::Log::WarningFormat(this, "A row cannot hold {0} elements, it holds {1}.", value, kMaxRowElementsCount);
    value = kMaxRowElementsCount;
  }
  // Values below 2, negative ones included, become a row of 1. The board is rebuilt only if its
  // number of tiles no longer fits.
  rowElementsCount = value < 2 ? 1 : value;
  CheckButtonsCount();
}

wx::ElementsSource* ElementsBoard::ElementsSource() const { return owner ? owner->ElementsSource() : nullptr; }

TemplateSpawner* ElementsBoard::Spawner() const { return GetComponent<TemplateSpawner>(); }

void ElementsBoard::Start() { StartRoutine("CheckButtonsCountWhenPlaying", CheckButtonsCountWhenPlaying()); }

// Checks again each frame while a round controller exists and is not playing yet. Without a
// controller the board is built at once.
engine::Routine ElementsBoard::CheckButtonsCountWhenPlaying() {
  // In a duel the board is built once the match plays, after the set-ups.
  for (;;) {
    const VsGameRoundController* rounds = VsGameRoundController::Instance();
    if (!rounds || rounds->IsPlaying()) break;
    co_await engine::NextFrame();
  }
  CheckButtonsCount();
}

// ---- layout -------------------------------------------------------------------------------

Vector2 ElementsBoard::GetElementButtonAnchoredPosition(int rawIndex) const {
  // Splits the flat index into row and column: with 5 tiles in a row, index 7 is column 2 of the
  // front row.
  const int count = RowElementsCount();
  return GetElementButtonLocalPosition(rawIndex >= count, rawIndex % count);
}

Vector2 ElementsBoard::GetElementButtonLocalPosition(bool isFrontRow, int indexInRow) const {
  // Centres the row on zero: 5 tiles have their centre at 2 and lie at -2 to 2 offsets, 4 tiles
  // have it at 1.5 and lie at -1.5 to 1.5.
  const float centre = static_cast<float>(RowElementsCount() - 1) / 2;
  return {buttonOffset * (static_cast<float>(indexInRow) - centre), isFrontRow ? rowOffset : -rowOffset};
}

void ElementsBoard::PlaceElementButton(SpellElementButton* button, int rawIndex) const {
  const int count = RowElementsCount();
  PlaceElementButton(button, rawIndex >= count, rawIndex % count);
}

void ElementsBoard::PlaceElementButton(SpellElementButton* button, bool isFrontRow, int indexInRow) const {
  if (!button) return;
  const Vector2 position = GetElementButtonLocalPosition(isFrontRow, indexInRow);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(button->transform()))
    rect->SetAnchoredPosition(position);
  else
    button->transform()->SetLocalPosition(position);
}

// ---- lookups ------------------------------------------------------------------------------

int ElementsBoard::IndexOf(const SpellElementButton* button) const {
  // Must come before the search: an emptied slot holds null, so a null tile would otherwise be
  // found there.
  if (!button) return -1;
  const auto at = std::find_if(buttons.begin(), buttons.end(),
                               [button](const engine::Ref<SpellElementButton>& tile) { return tile.get() == button; });
  return at == buttons.end() ? -1 : static_cast<int>(at - buttons.begin());
}

SpellElementButton* ElementsBoard::GetButtonByIndex(int index) const {
  // An index in range can still give null, when its slot has been emptied and not refilled.
  if (index < 0 || static_cast<std::size_t>(index) >= buttons.size()) return nullptr;
  return buttons[static_cast<std::size_t>(index)].get();
}

int ElementsBoard::GetButtonRowIndex(const SpellElementButton* button) const {
  const int index = IndexOf(button);
  // A tile off the board reports row 0, the same as a tile in the first row. Use IndexOf where the
  // difference matters.
  return index < 0 ? 0 : index / RowElementsCount();
}

int ElementsBoard::GetButtonIndexInRow(const SpellElementButton* button) const {
  const int index = IndexOf(button);
  // Here a tile off the board gives -1, unlike in GetButtonRowIndex.
  return index < 0 ? -1 : index % RowElementsCount();
}

bool ElementsBoard::TestTwoButtonsHasRelationship(const SpellElementButton* bt0, const SpellElementButton* bt1,
                                                  bool allowCrossRow) const {
  // Also covers two null tiles.
  if (bt0 == bt1) return false;
  const int i0 = IndexOf(bt0);
  const int i1 = IndexOf(bt1);
  // A tile off the board is nobody's neighbour.
  if (i0 < 0 || i1 < 0) return false;
  const int count = RowElementsCount();
  // The rows are compared first because flat indexes run on across them: with 5 in a row, slots 4
  // and 5 differ by one but are no neighbours. Slots 2 and 7 share a column, so they are
  // neighbours if crossing rows is allowed.
  if (i0 / count == i1 / count) return std::abs(i0 - i1) == 1;
  return allowCrossRow && i0 % count == i1 % count;
}

bool ElementsBoard::TestTwoButtonsInSameRow(const SpellElementButton* bt0, const SpellElementButton* bt1) const {
  return bt0 && bt1 && GetButtonRowIndex(bt0) == GetButtonRowIndex(bt1);
}

bool ElementsBoard::TestTwoButtonsSameElementalType(const SpellElementButton* bt0, const SpellElementButton* bt1) {
  return bt0 && bt1 && bt0->ElementType() == bt1->ElementType();
}

// Returns the reason for a refusal, or an empty text if the move may be made. The checks build on
// each other: indexes are proved in range, distinct and filled before the later ones look at the
// tiles. Kinds other than these three are not judged and pass.
std::string ElementsBoard::WhyPlayerCannotMake(OperationType kind, const std::vector<int>& slots) const {
  if (kind != OperationType::Swap && kind != OperationType::Generate && kind != OperationType::SpellCast) return {};
  const int boardSize = static_cast<int>(buttons.size());
  const std::size_t count = slots.size();
  for (int slot : slots)
    if (slot < 0 || slot >= boardSize)
      return engine::Format("tile {0} is not on a board of {1} tiles", slot, boardSize);
  // Sorted in a copy, because the order of selection is still needed for the neighbour check
  // below.
  std::vector<int> sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end())
    return engine::Format("tile {0} is used twice", *twice);
  for (int slot : slots)
    if (!GetButtonByIndex(slot)) return engine::Format("slot {0} holds no tile", slot);
  const int rowLength = RowElementsCount();
  if (kind == OperationType::SpellCast) {
    if (count < 3 || count > static_cast<std::size_t>(rowLength))
      return engine::Format("a {0} takes 3 to {1} tiles, not {2}", kind, rowLength, count);
    // Once sorted, the lowest and the highest slot settle the row for those between them. With 5
    // in a row, slots 4, 5 and 6 give rows 0 and 1 and are refused.
    if (sorted.front() / rowLength != sorted.back() / rowLength)
      return engine::Format("the tiles of a {0} lie in two rows", kind);
  } else if (count != 2) {
    return engine::Format("a {0} takes 2 tiles, not {1}", kind, count);
  }
  // Each tile is a neighbour of the one selected before it, of the same element unless swapped.
  for (std::size_t i = 1; i < count; ++i) {
    const SpellElementButton* before = GetButtonByIndex(slots[i - 1]);
    const SpellElementButton* tile = GetButtonByIndex(slots[i]);
    // Order counts: slots 1, 2, 3 pass, but 1, 3, 2 fail at the first pair. A swap or a generation
    // may cross rows, a spell cast may not.
    if (!TestTwoButtonsHasRelationship(before, tile, kind != OperationType::SpellCast))
      return engine::Format("tiles {0} and {1} are not neighbours", slots[i - 1], slots[i]);
    const bool alike = TestTwoButtonsSameElementalType(before, tile);
    if (kind == OperationType::Swap && alike)
      return engine::Format("a {0} takes two elements; tiles {1} and {2} are both {3}", kind, slots[i - 1], slots[i],
                            tile->ElementType());
    if (kind != OperationType::Swap && !alike)
      return engine::Format("a {0} takes like tiles; tiles {1} and {2} are {3} and {4}", kind, slots[i - 1], slots[i],
                            before->ElementType(), tile->ElementType());
  }
  return {};
}

// ---- selection ----------------------------------------------------------------------------

void ElementsBoard::AddActiveButtonAt(int buttonIndex) {
  if (buttonIndex < 0 || static_cast<std::size_t>(buttonIndex) >= buttons.size()) {
    engine::Log::WarningFormat(this, "Button index {0} is not valid, cannot add active button.", buttonIndex);
    return;
  }
  // The slot may be empty; AddActiveButton then does nothing.
  AddActiveButton(buttons[static_cast<std::size_t>(buttonIndex)].get());
}

// A tile can be selected only once. The order of adding is kept, and the operations rely on it:
// the first two entries are the tiles that a swap or a generation uses.
void ElementsBoard::AddActiveButton(SpellElementButton* button) {
  if (!button) return;
  const auto at = std::find(activeButtons.begin(), activeButtons.end(), engine::Ref<SpellElementButton>(button));
  if (at != activeButtons.end()) {
    engine::Log::WarningFormat(this,
                               "Button [{0}] is already active (ActiveButtons index = {1}), don't need to add it.",
                               GetButtonRowIndex(button), static_cast<int>(at - activeButtons.begin()));
    return;
  }
  activeButtons.emplace_back(button);
  // Marked before the event is raised, so that listeners find the tile and the list in agreement.
  button->SetActive(true);
  OnActiveButtonsChanged();
}

bool ElementsBoard::IsButtonActive(const SpellElementButton* button) const {
  return button && std::any_of(activeButtons.begin(), activeButtons.end(),
                               [button](const engine::Ref<SpellElementButton>& tile) { return tile.get() == button; });
}

void ElementsBoard::RemoveActiveButtonsAfter(SpellElementButton* button) {
  const auto at =
      std::find_if(activeButtons.begin(), activeButtons.end(),
                   [button](const engine::Ref<SpellElementButton>& tile) { return button && tile.get() == button; });
  // A null button ends up here as well, since the search refuses to match it with a null entry.
  if (at == activeButtons.end()) {
    engine::Log::Error(
        "Button " + (button ? button->name() : std::string("null")) + " is not active, don't need to remove it.",
        button);
    return;
  }
  RemoveActiveButtonsAfter(static_cast<int>(at - activeButtons.begin()));
}

void ElementsBoard::RemoveActiveButtonsAfter(int indexInActiveButtons) {
  if (indexInActiveButtons < 0 || static_cast<std::size_t>(indexInActiveButtons) >= activeButtons.size()) {
    engine::Log::WarningFormat(this, "{0} failed for invalid {1} ({2})", "RemoveActiveButtonsAfter",
                               "indexInActiveButtons", indexInActiveButtons);
    return;
  }
  // The tile at the index itself stays: index 1 of 4 selected tiles removes the entries 2 and 3.
  // With the last index nothing is removed, but the change is still announced.
  const auto keep = activeButtons.begin() + indexInActiveButtons + 1;
  // Copied before the erase, so the selection is already short when the removed tiles are told.
  const ButtonList removed(keep, activeButtons.end());
  activeButtons.erase(keep, activeButtons.end());
  for (const engine::Ref<SpellElementButton>& tile : removed)
    if (tile) tile->SetActive(false);
  OnActiveButtonsChanged();
}

void ElementsBoard::ClearActiveButtons() {
  activeButtons.clear();
  // Tiles that already left keep their selected look while they go.
  const ButtonList slots = buttons;
  // Goes over the whole board and not just the former selection, using a copy so that changes to
  // the slots cannot disturb the loop.
  for (const engine::Ref<SpellElementButton>& tile : slots)
    if (tile) tile->SetActive(false);
  // Raised even if nothing was selected before, so listeners must put up with repeated calls.
  OnActiveButtonsChanged();
}

bool ElementsBoard::IsActiveButtonsInSameRow() const {
  // A lone tile or an empty selection does not count as a row. Neither does a selection with a
  // missing tile, which the test below turns down.
  if (activeButtons.size() < 2) return false;
  const int row = GetButtonRowIndex(activeButtons.front().get());
  return std::all_of(activeButtons.begin(), activeButtons.end(), [&](const engine::Ref<SpellElementButton>& tile) {
    return tile && GetButtonRowIndex(tile.get()) == row;
  });
}

bool ElementsBoard::IsActiveButtonsSameElementalTypeAndInSameRow() const {
  // Has to come first: it proves that there are tiles and that none is null, and the lines below
  // use them unchecked.
  if (!IsActiveButtonsInSameRow()) return false;
  const wx::ElementType element = activeButtons.front()->ElementType();
  return std::all_of(activeButtons.begin(), activeButtons.end(),
                     [element](const engine::Ref<SpellElementButton>& tile) { return tile->ElementType() == element; });
}

// Missing tiles are passed over, so an empty list, or one with nothing but nulls, counts as alike.
bool ElementsBoard::IsButtonsSameElement(const ButtonList& list) {
  const SpellElementButton* first = nullptr;
  for (const engine::Ref<SpellElementButton>& tile : list) {
    if (!tile) continue;
    if (!first)
      first = tile.get();
    else if (tile->ElementType() != first->ElementType())
      return false;
  }
  return true;
}

void ElementsBoard::OnActiveButtonsChanged() {
  // Built from the board's present selection, so the list must be up to date before this call. The
  // operation is replaced and not altered, which lets a holder of the old one go on using it.
  activeOperation_ = std::make_shared<CreatureOperation>(this);
  ActiveButtonsChanged.Invoke(this);
}

// ---- operations ---------------------------------------------------------------------------

int ElementsBoard::ConsumeActiveButtons(const OperationPtr& overrideOperation, bool skipSpellCast) {
  // Holding the pointer here keeps the operation alive: ClearActiveButtons replaces
  // activeOperation_, yet the return value still reads this one.
  const OperationPtr operation = overrideOperation ? overrideOperation : activeOperation_;
  // The tiles as they are now: listeners may change the selection while it is consumed.
  const ButtonList selected = activeButtons;
  // A refused operation still costs the selection, and the caller gets 0.
  if (!operation || !CanPerform(*operation, selected, overrideOperation != nullptr)) {
    ClearActiveButtons();
    return 0;
  }
  // Raised before a tile is touched, so listeners see the board as it was when the operation was
  // made.
  ElementsConsumed.Invoke(this, selected, operation);
  switch (operation->operationType) {
    case OperationType::Swap:
      SwapButtons(selected[0].get(), selected[1].get(), false);
      break;
    case OperationType::Generate:
      GenerateNewElement(selected[0].get(), selected[1].get());
      break;
    case OperationType::SpellCast:
      CastSpell(operation->spellCastInfo, skipSpellCast);
      break;
    default:
      break;
  }
  ClearActiveButtons();
  // Other kinds count as 1 even if they use no tiles, as a skipped round does.
  return operation->operationType == OperationType::Invalid ? 0 : 1;
}

// Logs the reason for each refusal. It guards the code that follows, which indexes the first two
// selected tiles and reads the spell without further checks.
bool ElementsBoard::CanPerform(const CreatureOperation& operation, const ButtonList& selected, bool replayed) {
  switch (operation.operationType) {
    case OperationType::Swap:
    case OperationType::Generate:
      if (selected.size() < 2 || IndexOf(selected[0].get()) < 0 || IndexOf(selected[1].get()) < 0) {
        engine::Log::WarningFormat(this, "Operation {0} need at least 2 active elements, we have {1}: {2}", operation,
                                   static_cast<int>(selected.size()), ButtonsText(selected));
        return false;
      }
      break;
    case OperationType::SpellCast:
      // No cast is made for an element without a spell.
      if (!operation.spellCastInfo || !operation.spellCastInfo->Spell()) {
        engine::Log::Warning("Failed to cast spell, spell info is null", this);
        return false;
      }
      break;
    default:
      // Invalid and skipped rounds use no tiles.
      return true;
  }
  // The board's own operation was formed from the selection itself; one handed in has to be
  // compared with it.
  if (!replayed) return true;
  const std::string mismatch = ReplayMismatch(operation, selected);
  if (mismatch.empty()) return true;
  engine::Log::WarningFormat(this, "Operation {0} does not match the active elements: {1}", operation, mismatch);
  return false;
}

// Forms an operation anew from the present selection and compares it with the given one, from kind
// to tiles to spell details. An empty text means that they match. The spell is read unchecked, so
// CanPerform must have found it first.
std::string ElementsBoard::ReplayMismatch(const CreatureOperation& operation, const ButtonList& selected) {
  const CreatureOperation formed(this);
  if (formed.operationType != operation.operationType) return engine::Format("they form {0}", formed.operationType);
  if (formed.elementIndexes != operation.elementIndexes)
    return engine::Format("they are [{0}], not [{1}]", CreatureOperation::ElementIndexesText(formed.elementIndexes),
                          CreatureOperation::ElementIndexesText(operation.elementIndexes));
  if (operation.operationType != OperationType::SpellCast) return {};
  const int count = static_cast<int>(selected.size());
  const wx::ElementType element = selected.front()->ElementType();
  const SpellSetting* spell = operation.spellCastInfo->Spell();
  if (spell->elementType != element)
    return engine::Format("the spell is of {0}, the elements are {1}", spell->elementType, element);
  if (count > RowElementsCount())
    return engine::Format("{0} elements are more than a row of {1}", count, RowElementsCount());
  // Three tiles are the base of a cast and each further one adds a point: 5 tiles must come with a
  // bonus power of 2.
  if (operation.spellCastInfo->bonusPower != count - 3)
    return engine::Format("bonus power {0} does not fit {1} elements", operation.spellCastInfo->bonusPower, count);
  return {};
}

void ElementsBoard::SwapButtons(SpellElementButton* button0, SpellElementButton* button1, bool instant) {
  const int i0 = IndexOf(button0);
  const int i1 = IndexOf(button1);
  // Does nothing, and raises no event, if a tile is off the board or both are the same.
  if (i0 < 0 || i1 < 0 || i0 == i1) return;
  // The list changes at once and the tiles follow by animation, so lookups give the new slots
  // while the tiles are still moving.
  std::swap(buttons[static_cast<std::size_t>(i0)], buttons[static_cast<std::size_t>(i1)]);
  const int count = RowElementsCount();
  const AnimationConfig& config = i0 / count == i1 / count ? swapAnimConfig : crossSwapAnimConfig;
  const float time = instant ? 0 : config.time;
  // The indexes are those from before the exchange, so each tile moves to the slot the other one
  // had.
  button1->MoveTo(GetElementButtonAnchoredPosition(i0), time, 0, config.ease);
  button0->MoveTo(GetElementButtonAnchoredPosition(i1), time, 0, config.ease);
  onElementSwitch.Invoke();
}

// Both tiles vanish into the place of the second, where the new one appears; the slot of the first
// is refilled like any empty slot. Generating from slots 1 and 2 puts the made tile in 2 and a
// drawn one in 1.
void ElementsBoard::GenerateNewElement(SpellElementButton* bt0, SpellElementButton* bt1) {
  const int i0 = IndexOf(bt0);
  const int i1 = IndexOf(bt1);
  if (i0 < 0 || i1 < 0 || i0 == i1) return;
  const wx::ElementType generated = ElementUtilities::GetSupportedElementalType(bt1->ElementType());
  const engine::Color tint = PaletteColorOf(generated, engine::Color::black);
  const auto* rect = dynamic_cast<const engine::RectTransform*>(bt1->transform());
  // Where the second tile is right now, which may differ from its slot if it is still moving. The
  // slot's own place serves tiles without a rectangle.
  const Vector2 meeting = rect ? rect->anchoredPosition() : GetElementButtonAnchoredPosition(i1);
  const DisappearAnimationConfig& leave = disappearByGenerateAnimConfig;
  for (SpellElementButton* used : {bt0, bt1})
    used->DisappearTo(meeting, leave.time, leave.ease, leave.endScale, leave.scaleEase, tint, leave.tintEase);

  // Emptied before anything is made, so the leaving tiles are no longer found by IndexOf and the
  // slots are open for new ones.
  buttons[static_cast<std::size_t>(i0)] = nullptr;
  buttons[static_cast<std::size_t>(i1)] = nullptr;
  // If no tile can be made, the slot stays null and FillNewButtons below tries it again with a
  // drawn element.
  if (SpellElementButton* made = MakeButton(generated)) {
    buttons[static_cast<std::size_t>(i1)] = made;
    PlaceElementButton(made, i1);
    const AppearAnimationConfig& appear = appearByGenerateAnimConfig;
    made->AppearTo(GetElementButtonAnchoredPosition(i1), appear.time, appear.delay, appear.ease, appear.startScale,
                   appear.scaleEase, true, appear.toStartScaleTime, appear.toStartScaleEase);
  }
  onGenerateNewElement.Invoke();
  // Comes after the made tile is in its slot; otherwise that slot would be filled with a drawn
  // element too.
  FillNewButtons(false);
}

void ElementsBoard::CastSpell(const std::shared_ptr<SpellCastInfo>& spellInfo, bool skipSpellCast) {
  if (!spellInfo) {
    engine::Log::Warning("Failed to cast spell, spell info is null", this);
    return;
  }
  // The tiles fly to the caster's head if the body parts are known, otherwise to the board's
  // parent.
  engine::Transform* target = transform()->parent();
  if (Creature* caster = owner.get())
    if (const CreatureBodyParts* bodyParts = caster->BodyParts()) target = bodyParts->headHole.get();
  const DisappearAnimationConfig& leave = disappearBySpellAnimConfig;
  // A copy, because filling slots raises an event in the middle of the loop and a listener may
  // change the selection.
  const ButtonList selected = activeButtons;
  for (const engine::Ref<SpellElementButton>& tile : selected) {
    const int index = IndexOf(tile.get());
    // Passes over null entries and tiles that have left the board in the meantime.
    if (index < 0) continue;
    buttons[static_cast<std::size_t>(index)] = nullptr;
    const float time = leave.time + disappearBySpellTimeVariation.RandomValue();
    const engine::Color tint = PaletteColorOf(tile->ElementType(), engine::Color::white);
    tile->DisappearToTarget(target, time, leave.ease, leave.endScale, leave.scaleEase, disappearBySpellCurveStrength,
                            tint, leave.tintEase);
    // Each cast tile is replaced before the next one leaves.
    FillNewButtons(false);
  }
  // With skipSpellCast the tiles are still used up and replaced; only the owner's cast is left
  // out.
  if (!skipSpellCast && owner) owner->CastSpell(spellInfo);
}

// Fills the null slots from the lowest index up, which fixes which drawn element goes where. If a
// tile cannot be made it stops, and the remaining slots stay empty until a later call.
void ElementsBoard::FillNewButtons(bool instant) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]) continue;
    SpellElementButton* tile = MakeButton(std::nullopt);
    if (!tile) return;
    buttons[i] = tile;
    const int frame = world().time().frameCount();
    // The count lives in fields because several calls can fall in one frame: CastSpell calls once
    // per tile, so three cast tiles get the counts 1, 2 and 3. A new frame starts again at 1.
    if (frame == lastFillNewButtonsFrames) {
      // Stops at the largest int, as counting past it would overflow.
      if (lastFillNewButtonsCount < std::numeric_limits<int>::max()) ++lastFillNewButtonsCount;
    } else {
      lastFillNewButtonsFrames = frame;
      lastFillNewButtonsCount = 1;
    }
    const int index = static_cast<int>(i);
    // Tiles placed at once still raise the count, so animated ones made later in the same frame
    // wait behind them.
    if (instant) {
      PlaceElementButton(tile, index);
      continue;
    }
    if (newElementWaypoint) tile->transform()->SetPosition(newElementWaypoint->position());
    // Tiles made in one frame fly in one after another.
    const int order = lastFillNewButtonsCount;
    // The first tile has only the configured delay. With an interval of 0.1 the third waits 0.2
    // longer.
    const AppearAnimationConfig& appear = appearFromSourceAnimConfig;
    tile->AppearTo(GetElementButtonAnchoredPosition(index), appear.time,
                   appear.delay + appearFromSourceInterval * static_cast<float>(order - 1), appear.ease,
                   appear.startScale, appear.scaleEase, order >= 2, appear.toStartScaleTime, appear.toStartScaleEase);
  }
}

// Makes a tile of the given element, or of the next drawn one if none is given. Returns null if
// the template is missing or unfit, and then no element has been drawn, so a failure does not
// shift the sequence.
SpellElementButton* ElementsBoard::MakeButton(std::optional<wx::ElementType> element) {
  TemplateSpawner* spawner = Spawner();
  if (!spawner || !spawner->Template()) {
    engine::Log::Warning("The board has no element button template, it cannot make new buttons.", this);
    return nullptr;
  }
  engine::GameObject* made = spawner->Spawn();
  if (!made) return nullptr;
  auto* tile = made->GetComponent<SpellElementButton>();
  if (!tile) {
    engine::Log::WarningFormat(this, "The element button template makes {0}, which is no element button.", made);
    // The object has already been spawned, so it is removed again and does not stay in the scene.
    world().Destroy(made);
    return nullptr;
  }
  // Drawn only once there is a tile to take it.
  tile->SetElementType(element ? *element : NextElement());
  // At this moment the tile is in no slot and not placed yet: a listener that asks IndexOf for it
  // gets -1.
  NewElementalButtonGenerated.Invoke(tile);
  return tile;
}

// Each call uses up one element of the source, so an extra call shifts what later tiles receive.
wx::ElementType ElementsBoard::NextElement() const {
  if (wx::ElementsSource* source = ElementsSource()) return source->PopNextElementalType();
  return static_cast<wx::ElementType>(world().random().Range(0, 5));
}

engine::Color ElementsBoard::PaletteColorOf(wx::ElementType element, engine::Color fallback) {
  const ElementInfo* info = ElementInfo::GetByElementType(element);
  // The fallback serves both an element without info and an info without a palette colour.
  return info && info->paletteColor ? info->Color() : fallback;
}

void ElementsBoard::CheckButtonsCount() {
  // Compares only the number of slots: a board of the right size is left alone, even if some slots
  // are empty.
  if (buttons.size() == static_cast<std::size_t>(2 * RowElementsCount())) return;
  // The selection goes first, while its tiles still exist. The coming elements are drawn last,
  // after the deal has taken its share of the sequence.
  ClearActiveButtons();
  RefreshAllButtons();
  DrawComingElements();
}

// The returned element is not used; the call is made for its effect on the source.
void ElementsBoard::DrawComingElements() {
  // From the same sequence as the deal, so that they can be shown from the start and a seeded
  // match deals alike wherever it is played.
  if (wx::ElementsSource* source = ElementsSource()) source->GetFutureElement(RowElementsCount());
}

void ElementsBoard::RefreshAllButtons() {
  // The old tiles are destroyed from a copy, and the list is then set to nulls of the new size, so
  // that FillNewButtons finds each slot open.
  const ButtonList old = buttons;
  for (const engine::Ref<SpellElementButton>& tile : old)
    if (tile) tile->Destruct();
  buttons.assign(static_cast<std::size_t>(2 * RowElementsCount()), nullptr);
  FillNewButtons(true);
}

// ---- set-up and environment ---------------------------------------------------------------

void ElementsBoard::RandomizeElementForAllButtons() {
  // Cleared first, since the active operation was formed from elements that are about to change.
  ClearActiveButtons();
  wx::ElementsSource* source = ElementsSource();
  if (!source) return;
  // Three elements are taken and dropped before the deal. They belong to the sequence, so another
  // number here would change the board that a seed gives.
  for (int i = 0; i < 3; ++i) source->PopNextElementalType();
  for (const engine::Ref<SpellElementButton>& tile : buttons)
    if (tile) tile->SetElementType(source->PopNextElementalType());
  DrawComingElements();
}

void ElementsBoard::SetElementForAllButtons(wx::ElementType element) {
  ClearActiveButtons();
  // The existing tiles change their element in place; no tile is made or moved, and empty slots
  // stay empty.
  for (const engine::Ref<SpellElementButton>& tile : buttons)
    if (tile) tile->SetElementType(element);
  wx::ElementsSource* source = ElementsSource();
  // Without a source only the tiles now on the board change.
  if (!source) return;
  // A list of its own: the environment's shared list stays as it is.
  source->bonusElementWeights =
      std::make_shared<ElementsSource::WeightedElementTypes>(ElementsSource::WeightedElementTypes{{element, 99}});
  // Dropped after the weights are set, so that draws made to replace them can already use the new
  // list.
  for (int i = 0; i < 3; ++i) source->PopNextElementalType();
}

void ElementsBoard::SetElementForAllButtons(int elementTypeValue) {
  // Brings the number into range before the cast: -1 becomes 0 and 9 becomes 4.
  SetElementForAllButtons(static_cast<wx::ElementType>(std::clamp(elementTypeValue, 0, 4)));
}

void ElementsBoard::SetRowButtonsVisible(int rowIndex, bool visible) {
  // With 5 in a row, row 1 covers slots 5 to 9. A row index other than 0 or 1 matches no tile on a
  // full board.
  const int count = RowElementsCount();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] && static_cast<int>(i) / count == rowIndex) buttons[i]->SetVisible(visible);
}

// Starts the animated form and returns at once; the tiles are still moving by then.
void ElementsBoard::ElementButtonsUpsideDown() { StartRoutine(ElementButtonsUpsideDown(false)); }

engine::Routine ElementsBoard::ElementButtonsUpsideDown(bool instant) {
  // Swaps the two rows column by column: with 5 in a row, slot 0 with 5 up to slot 4 with 9.
  // SwapButtons passes over a column with an empty slot, so its remaining tile stays where it is.
  const std::size_t count = static_cast<std::size_t>(RowElementsCount());
  for (std::size_t column = 0; column < count && column + count < buttons.size(); ++column)
    SwapButtons(buttons[column].get(), buttons[column + count].get(), instant);
  // Waits as long as the swaps take, so a caller that awaits the routine goes on when the movement
  // time is over. The instant form ends without waiting.
  if (!instant) co_await engine::WaitForSeconds(crossSwapAnimConfig.time);
}

}  // namespace wx
