#pragma once
// What the duel shows of itself on its canvas, as user-interface objects any front end draws or
// reads: each tile in its element's colour with the element's glyph; each creature's name, hit
// points (a number text and a bar), turns, effects and coming elements, each shown by a displayer
// bound to the creature; the round and whose round it is; the arena and what it does; the legend
// of the glyphs with the controls of the input method in use.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "duel/creature.h"
#include "duel/round_controller.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math/vector.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "localization/language_change_aware_behavior.h"
#include "localization/localized_text.h"
#include "rules/board/element_info.h"
#include "rules/effects/effect.h"
#include "ui/displayers/content_property_displayers.h"

namespace wx {

class CreatureEffectsManager;
class EnvSettings;
class SceneBuilding;
class SelectionText;

// The look of a board tile, on the tile: its icon takes the element's colour (lighter while the
// tile is selected) and the glyph text under the icon the element's glyph, dark on light colours
// and light on dark ones.
class ElementTileLook : public engine::Behaviour {
 public:
  void LateUpdate() override;

 private:
  // What the look was last made from: it is made again only when that changes.
  std::optional<std::pair<int, bool>> shown_;
};

// A tile as the duel's boards hold it: the rules' tile with the glyph text and the look.
void BuildLookedTileTemplate(engine::GameObject& root);

// The name a person reads for the creature, kept on the text displayer of its object.
class CreatureNameText : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  void LateUpdate() override;
};

// One effect: its title and power; an empty slot shows nothing.
class EffectTextDisplayer : public ContentTextPropertyDisplayer<std::shared_ptr<Effect>> {
 public:
  std::string GetTextToDisplay(std::shared_ptr<Effect> effect) override;
  void UpdateDisplay(std::shared_ptr<Effect> effect) override;
  const std::shared_ptr<Effect>& ShownEffect() const { return effect_; }

 private:
  std::shared_ptr<Effect> effect_;
};

// A creature's lasting effects, one in each slot, in the order the creature holds them, shown
// anew when they come, go or change their power and when the language changes; the slots beyond
// them are hidden, and `none` shows while there are none.
class CreatureEffectsSlots : public LanguageChangeAwareBehavior {
 public:
  engine::Ref<Creature> creature;
  std::vector<engine::Ref<EffectTextDisplayer>> slots;
  engine::Ref<engine::GameObject> none;

  void Refresh();

 protected:
  void HandleEnabled() override;
  void HandleDisabled() override;
  void ResponseToLanguage(LocalizationLanguageTypes) override { Refresh(); }

 private:
  void Follow(CreatureEffectsManager* manager);
  void HandleEffectsChanged(CreatureEffectsManager*) { Refresh(); }
  void HandlePowerChanged(CreatureEffectsManager*, std::shared_ptr<Effect>, int) { Refresh(); }
  engine::Ref<CreatureEffectsManager> followed_;
};

// 金 木 水 火 土.
std::string ElementGlyph(ElementType element);

// One element: its glyph in the element's colour (when the game's content gives it one).
class ElementGlyphDisplayer : public ContentTextPropertyDisplayer<ElementType> {
 public:
  std::string GetTextToDisplay(ElementType element) override { return ElementGlyph(element); }
  void UpdateDisplay(ElementType element) override;
  ElementType Element() const { return element_; }

 private:
  ElementType element_{};
};

// The legend of the tiles' glyphs, in the elements' order: each glyph with its element's name in
// the current language, none where the name is the glyph itself (as in Chinese).
struct ElementLegendEntry {
  ElementType element;
  std::string glyph;
  std::string name;
};
std::vector<ElementLegendEntry> ElementLegend();

// The controls of a duel as the help line names them: moving over the tiles, selecting one and
// cancelling.
enum class DuelControl { Move = 0, Select = 1, Cancel = 2 };
inline constexpr int kDuelControlCount = 3;

// What a help line says: the texts naming what each control does (each "{0} ..." takes the
// control's label), the shortcuts' text after them (none: nothing) and whether the elements'
// legend stands above.
struct ControlsHelpTexts {
  std::array<const char*, kDuelControlCount> controls;
  const char* shortcuts;
  bool legend;
  // Between two controls: the menus' line keeps its dots where the terminal joins spaces.
  const char* separator = "   ";
};
// The duel's, and the menus' ("arrows move · Enter/Space choose · Esc/Backspace back").
inline constexpr ControlsHelpTexts kDuelHelpTexts{
    {"control_move", "control_select", "control_cancel"}, "shortcuts", true};
inline constexpr ControlsHelpTexts kMenuHelpTexts{
    {"control_move", "control_choose", "control_back"}, nullptr, false, "  ·  "};

// The controls' part of the help line, "arrows move   Enter/Space select   Esc/Backspace cancel
// r rules   q home", with the labels given (the glyph labels of the current input method); a
// control without a label is left out.
std::string DuelControlsHelp(const std::array<std::string, kDuelControlCount>& labels,
                             const ControlsHelpTexts& texts = kDuelHelpTexts);
// The same with the keys' labels.
std::string DuelKeysHelp();

// The duel's help line: the legend, each glyph in its element's colour, over the controls of the
// current input method; written anew when the language or a control's glyph label changes.
// The text is the one on its object.
class DuelHelpText : public LanguageChangeAwareBehavior {
 public:
  ControlsHelpTexts texts = kDuelHelpTexts;
  // What the control's action shows now for the current input method (none: nothing).
  void ShowLabel(DuelControl control, const LocalizedText* label);

 protected:
  void ResponseToLanguage(LocalizationLanguageTypes) override;

 private:
  std::array<std::optional<LocalizedText>, kDuelControlCount> labels_;
};

// The arena of the match, "Arena: Volcano. Fire elements come more often.", its name in its
// colour; written anew when the arena or the language changes, nothing before there is one.
class ArenaText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  void LateUpdate() override;
  // The arena shown; none before the match has one.
  const EnvSettings* ShownArena() const { return shownArena_.get(); }
  // The colour an arena is shown in.
  static engine::Color ColorOf(const EnvSettings& arena);

 private:
  engine::Ref<EnvSettings> shownArena_;
  std::optional<int> shownLanguage_;
};

// The elements a creature's source has already drawn for its board, the next first, one in each
// slot; looking does not draw more.
class ComingElementsDisplayer : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  std::vector<engine::Ref<ElementGlyphDisplayer>> slots;
  void LateUpdate() override;

 private:
  std::vector<ElementType> shown_;
  bool drawn_ = false;
};

// Where a creature's status stands, part by part, for the front ends that place the parts
// themselves.
class CreatureStatus : public engine::Behaviour {
 public:
  engine::Ref<Creature> creature;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> hitPoints;
  // The fill of the hit-point bar: its fill amount is the share of hit points left, its colour
  // turns to the warning colour below a third.
  engine::Ref<engine::Image> hitPointBar;
  engine::Ref<engine::Text> turns;
  engine::Ref<engine::Text> effectsLabel;
  engine::Ref<CreatureEffectsSlots> effects;
  engine::Ref<engine::Text> comingLabel;
  engine::Ref<ComingElementsDisplayer> coming;
  // What the selection on the creature's board would do.
  engine::Ref<SelectionText> selection;
};

// The round and whose round it is (or who won), written into the text when it changes.
class RoundStatusText : public engine::Behaviour {
 public:
  engine::Ref<VsGameRoundController> rounds;
  engine::Ref<engine::Text> text;
  void LateUpdate() override;

 private:
  std::vector<std::intptr_t> shown_;
};

// The texts of a round heading: format patterns with the round number ({0} of `round`) or a
// creature's shown name ({0} of the others), and what stands between the round and the rest.
struct RoundHeadingTexts {
  std::string round, whoseRound, next, wins, separator;
};

// The round and whose it is; while the round changes (and before the first one) only who comes
// next, since the coming round's number and turns are not set yet; at the end, who won.
std::string RoundHeading(const VsGameRoundController& rounds, const RoundHeadingTexts& texts);

// A text of the duel's canvas, centred at the position in the parent, shown through the generic
// text displayer on its object.
engine::Text* MakeDuelText(SceneBuilding& scene, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 position, engine::Vector2 size, int fontSize, engine::TextAnchor alignment);

// The status of the creature, centred at the position in the parent.
CreatureStatus* BuildCreatureStatus(SceneBuilding& scene, engine::GameObject* parent, Creature* creature,
                                    engine::Vector2 position);
// The round heading, centred at the position in the parent.
RoundStatusText* BuildRoundStatus(SceneBuilding& scene, engine::GameObject* parent, VsGameRoundController* rounds,
                                  engine::Vector2 position);
// The arena's line and the help line, centred at the positions in the parent.
ArenaText* BuildArenaText(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position);
DuelHelpText* BuildDuelHelp(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position);
// The menus' help line, the controls of the current input method, right-aligned at that position.
DuelHelpText* BuildMenuHelp(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position);

// A text of the duel's own (see RegisterDuelStatusTexts), in the current language.
std::string DuelStatusText(const char* name);

// Registers the texts the status shows, the controls' labels among them.
void RegisterDuelStatusTexts(engine::World& world);
// Gives the duel's move, confirm and cancel actions the labels of their controls (after
// RegisterDuelStatusTexts): the keys', a pad's (by its family) and none for touches.
void RegisterDuelControlGlyphs(engine::World& world);

}  // namespace wx
