#pragma once
// One creature's board of element tiles, on the creature's interface: two rows of tiles held in
// one list of slots (row 0, the bottom row, first; row 1 is the front row), the tiles selected
// for the coming operation, and that operation: a swap of two tiles, a generation from two like
// tiles, or the spell of a run of like tiles in one row. Every tile that leaves is replaced at
// once by a new one whose element comes from the owner's element source. Tiles are instances of
// the template of the TemplateSpawner on the board's object, placed by anchored position.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duel/creature_operation.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_event.h"
#include "engine/transform.h"
#include "framework/ease_type.h"
#include "framework/numbers/bool_behaviour.h"
#include "framework/values/random_range.h"
#include "rules/board/element_type.h"

namespace wx {

class Creature;
class ElementsSource;
class SpellCastInfo;
class SpellElementButton;
class TemplateSpawner;

class ElementsBoard : public engine::Behaviour {
 public:
  using ButtonList = std::vector<engine::Ref<SpellElementButton>>;
  using OperationPtr = std::shared_ptr<CreatureOperation>;
  using BasicEventHandler = std::function<void(ElementsBoard* board)>;
  using ElementsConsumedEventHandler =
      std::function<void(ElementsBoard* board, ButtonList buttons, OperationPtr operation)>;
  using ElementButtonEventHandler = std::function<void(SpellElementButton* button)>;

  // The most tiles a row may hold: a row length read from a save cannot make the board allocate
  // without bound.
  static constexpr int kMaxRowElementsCount = 64;

  // Seconds and eases of the tiles' animations.
  struct AnimationConfig {
    float time = 1;
    EaseType ease = EaseType::easeInOutQuad;
  };
  struct AppearAnimationConfig : AnimationConfig {
    float delay = 0;
    float toStartScaleTime = 0.1f;
    EaseType toStartScaleEase = EaseType::easeOutQuad;
    float startScale = 1;
    EaseType scaleEase = EaseType::easeInQuad;
  };
  struct DisappearAnimationConfig : AnimationConfig {
    EaseType scaleEase = EaseType::easeInQuad;
    float endScale = 0;
    EaseType tintEase = EaseType::easeOutQuad;
  };

  // Raised after every change of the selection.
  engine::Event<ElementsBoard*> ActiveButtonsChanged;
  // Raised at the start of every consumption, before the operation is performed, with the
  // selected tiles and the operation; the operation detector numbers the operation here.
  engine::Event<ElementsBoard*, ButtonList, OperationPtr> ElementsConsumed;
  // Raised for every tile the board makes.
  engine::Event<SpellElementButton*> NewElementalButtonGenerated;

  // The creature that plays this board.
  engine::Ref<Creature> owner;
  int rowElementsCount = 7;
  // Vertical distance of each row from the board's centre.
  float rowOffset = 1;
  // Horizontal distance between neighbouring columns.
  float buttonOffset = 1;
  // Presentation shows the board as a sample while set.
  engine::Ref<BoolBehaviour> displayAsSample;
  // Set by the turn behaviours while the owner may play; presentation binds it.
  engine::Ref<BoolBehaviour> interactable;
  // Where tiles made from the source start before flying to their slot.
  engine::Ref<engine::Transform> newElementWaypoint;
  // A swap within one row.
  AnimationConfig swapAnimConfig;
  // A swap between the rows, and the upside-down turn.
  AnimationConfig crossSwapAnimConfig;
  AppearAnimationConfig appearFromSourceAnimConfig;
  // Extra delay for each further tile made from the source in the same frame.
  float appearFromSourceInterval = 0.1f;
  AppearAnimationConfig appearByGenerateAnimConfig;
  DisappearAnimationConfig disappearByGenerateAnimConfig;
  DisappearAnimationConfig disappearBySpellAnimConfig;
  // Random extra seconds of each cast tile's flight.
  RandomRangeFloat disappearBySpellTimeVariation{0, 0.3f};
  // How far a cast tile's flight bends sideways.
  float disappearBySpellCurveStrength = 1;
  // After each swap.
  engine::SceneEvent<void> onElementSwitch;
  // After each generation.
  engine::SceneEvent<void> onGenerateNewElement;
  // The slots, row 0 first. A slot is empty only for a moment inside an operation.
  ButtonList buttons;
  // The selection, in the order of selection.
  ButtonList activeButtons;
  // The frame of the last tile made from the source, and how many were made in it.
  int lastFillNewButtonsFrames = -1;
  int lastFillNewButtonsCount = 0;

  // Tiles are made by the spawner on the board's object; AddComponent adds one when missing.
  static void RequireComponents(engine::GameObject& sceneObject);

  Creature* Owner() const;
  void SetOwner(Creature* creature);
  ButtonList& Buttons() { return buttons; }
  ButtonList& ActiveButtons() { return activeButtons; }
  // What the current selection stands for (an Invalid operation before the first selection).
  const OperationPtr& ActiveOperation() const { return activeOperation_; }
  // False without the switch.
  bool Interactable() const { return BoolBehaviour::ToBool(interactable); }
  void SetInteractable(bool value) { BoolBehaviour::Set(interactable, value); }
  bool DisplayAsSample() const { return BoolBehaviour::ToBool(displayAsSample); }
  void SetDisplayAsSample(bool value) { BoolBehaviour::Set(displayAsSample, value); }
  // Between 1 and kMaxRowElementsCount.
  int RowElementsCount() const;
  // Below 2 stores 1; above the most a row holds warns and stores that. A new length rebuilds the
  // board with new tiles.
  void SetRowElementsCount(int value);
  // The owner's element source; none without an owner.
  wx::ElementsSource* ElementsSource() const;
  TemplateSpawner* Spawner() const;

  // Layout, in anchored positions of the board's rectangle: columns buttonOffset apart around the
  // centre, row 0 at -rowOffset and the front row at +rowOffset.
  engine::Vector2 GetElementButtonAnchoredPosition(int rawIndex) const;
  engine::Vector2 GetElementButtonLocalPosition(bool isFrontRow, int indexInRow) const;
  // Puts the tile at the slot's position at once.
  void PlaceElementButton(SpellElementButton* button, int rawIndex) const;
  void PlaceElementButton(SpellElementButton* button, bool isFrontRow, int indexInRow) const;

  // The tile's slot; -1 for none and for a tile not on the board.
  int IndexOf(const SpellElementButton* button) const;
  // None outside the slots.
  SpellElementButton* GetButtonByIndex(int index) const;
  // 0 or 1; 0 also for a tile not on the board.
  int GetButtonRowIndex(const SpellElementButton* button) const;
  // The column; -1 for a tile not on the board.
  int GetButtonIndexInRow(const SpellElementButton* button) const;
  // Neighbours in one row, or (when allowed) the two tiles of one column; never a tile with
  // itself or with a tile off the board.
  bool TestTwoButtonsHasRelationship(const SpellElementButton* bt0, const SpellElementButton* bt1,
                                     bool allowCrossRow) const;
  bool TestTwoButtonsInSameRow(const SpellElementButton* bt0, const SpellElementButton* bt1) const;
  static bool TestTwoButtonsSameElementalType(const SpellElementButton* bt0, const SpellElementButton* bt1);
  // Why a player could not make an operation of this kind from the tiles in these slots, selected
  // in this order, on the board as it stands; empty when one could. Each tile is on the board and
  // used once; a swap takes two neighbours of two elements, a generation two like neighbours
  // (neighbours in a row, or the two tiles of one column), a cast a run of 3 to a row's length of
  // like tiles along one row. Other kinds use no tiles here and are not judged.
  std::string WhyPlayerCannotMake(CreatureOperation::OperationType kind, const std::vector<int>& slots) const;

  // Selection. Every change builds ActiveOperation anew and raises ActiveButtonsChanged.
  void AddActiveButtonAt(int buttonIndex);
  void AddActiveButton(SpellElementButton* button);
  bool IsButtonActive(const SpellElementButton* button) const;
  // Deselects every tile selected after this one.
  void RemoveActiveButtonsAfter(SpellElementButton* button);
  // Deselects every tile after that place of the selection; a place outside it warns and changes
  // nothing.
  void RemoveActiveButtonsAfter(int indexInActiveButtons);
  // Deselects every tile in a slot; tiles already leaving keep their look.
  void ClearActiveButtons();
  // At least two selected, all in the row of the first.
  bool IsActiveButtonsInSameRow() const;
  bool IsActiveButtonsSameElementalTypeAndInSameRow() const;
  bool IsActiveButtonsSameElement() const { return IsButtonsSameElement(activeButtons); }
  // Every live entry carries the element of the first live one; true for fewer than two.
  static bool IsButtonsSameElement(const ButtonList& buttons);
  // The tiles' texts joined by ", " ("null" for a missing one).
  static std::string ButtonsText(const ButtonList& buttons);

  // Performs the operation of the selection (or the given one, a replayed operation, which must
  // be what the selected tiles form) and returns the turn points it used: 1, or 0 for an Invalid
  // operation and for one that cannot be performed (refused with a warning, announcing nothing).
  // The selection is cleared either way.
  int ConsumeActiveButtons(const OperationPtr& overrideOperation = nullptr, bool skipSpellCast = false);
  // Exchanges the two tiles' slots; their icons fly to the new places. Nothing for a tile off the
  // board.
  void SwapButtons(SpellElementButton* button0, SpellElementButton* button1, bool instant);
  // Both tiles shrink into bt1's place; a tile of the element they generate takes it, and bt0's
  // slot is refilled from the source.
  void GenerateNewElement(SpellElementButton* bt0, SpellElementButton* bt1);
  // The selected tiles fly to the owner's head, each replaced at once; then the owner casts.
  void CastSpell(const std::shared_ptr<SpellCastInfo>& spellInfo, bool skipSpellCast);
  // Every empty slot, in order, gets a new tile from the source.
  void FillNewButtons(bool instant);
  // Rebuilds (deals) the board when its slot count is not two rows of the row length, and draws a
  // row's worth of coming elements with it.
  void CheckButtonsCount();
  // Tops the owner's coming elements up to a row's worth.
  void DrawComingElements();
  // Every tile destroys itself and the board is filled anew at once.
  void RefreshAllButtons();

  // Set-up and environment operations; only the elements change, the tiles stay.
  // Deals the tiles new elements, with a row's worth of coming elements.
  void RandomizeElementForAllButtons();
  // Every tile takes the element, and the source draws it from now on with a bonus weight of 99.
  void SetElementForAllButtons(wx::ElementType element);
  // The value is clamped to the elements first.
  void SetElementForAllButtons(int elementTypeValue);
  void SetRowButtonsVisible(int rowIndex, bool visible);
  // The two rows change places column by column, animated.
  void ElementButtonsUpsideDown();
  engine::Routine ElementButtonsUpsideDown(bool instant);

  void Start() override;

 private:
  engine::Routine CheckButtonsCountWhenPlaying();
  void OnActiveButtonsChanged();
  // Whether the operation can be performed on these selected tiles; warns when not.
  bool CanPerform(const CreatureOperation& operation, const ButtonList& selected, bool replayed);
  // Why a replayed operation is not what the selected tiles form; empty when it is.
  std::string ReplayMismatch(const CreatureOperation& operation, const ButtonList& selected);
  // A new tile from the template, of the element or else of the source's next one, announced;
  // none when the template makes no tile.
  SpellElementButton* MakeButton(std::optional<wx::ElementType> element);
  wx::ElementType NextElement() const;
  // The element's palette colour; `fallback` when it has none.
  static engine::Color PaletteColorOf(wx::ElementType element, engine::Color fallback);

  OperationPtr activeOperation_ = std::make_shared<CreatureOperation>();
};

}  // namespace wx
