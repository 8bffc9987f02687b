/*
 * Builds the texts and bars a duel shows, and the components that keep them current. The Build
 * functions lay out plain rectangles and attach displayers; after that some redraw from change
 * events, while others compare the present state with what they last drew in LateUpdate and
 * rewrite only on a difference. Wording is looked up by name through DuelStatusText, from the
 * tables that RegisterDuelStatusTexts puts into the resources. The control help is fed from the
 * input side: RegisterDuelControlGlyphs gives the actions their labels per input method, and the
 * syncs made in BuildHelp pass the current label on to DuelHelpText.
 */
#include "game/duel_status.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/env_settings.h"
#include "duel/env_settings_controller.h"
#include "duel/game_context.h"
#include "engine/format.h"
#include "engine/math/color.h"
#include "engine/math/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/int_behaviour.h"
#include "framework/numbers/number_behaviour_progress_event_trigger.h"
#include "game/duel_scene.h"
#include "game/match_result_screen.h"
#include "game/scene_building.h"
#include "game/selection_preview.h"
#include "input/method/input_method.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_action_asset_sync.h"
#include "input/vinput/vinput_element_asset.h"
#include "localization/localization.h"
#include "localization/localized_text_displayer.h"
#include "localization/number_behaviour_text_displayers.h"
#include "presentation/creature_number_sync.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"
#include "ui/displayers/progress_bar.h"
#include "ui/displayers/text_displayer.h"

namespace wx {

namespace {

// Registration and lookup both use these folder names with the text's name, so a text is found
// only while the two agree.
constexpr const char* kStatusTextsFolder = "Texts/Duel Status/";
constexpr const char* kControlLabelsFolder = "Texts/Controls/";

// The labels of the controls a duel is played with.
constexpr SceneText kControlLabels[] = {
    {"keys_move", "arrows", "方向键"},
    {"keys_select", "Enter/Space", "回车/空格"},
    {"keys_cancel", "Esc/Backspace", "Esc/退格"},
    {"pad_move", "D-pad", "十字键"},
    {"pad_a", "A", "A"},
    {"pad_b", "B", "B"},
    {"pad_cross", "Cross", "叉键"},
    {"pad_circle", "Circle", "圈键"},
};

// Placeholders are filled by position, so a translation may move {0} and {1} but must keep their
// meaning. In "hp" the value is padded to two characters, which keeps the line from shifting: 7 of
// 30 reads "HP  7/30" and 12 of 30 reads "HP 12/30". The first column is the key the code asks
// for; a key that is renamed only here makes DuelStatusText show the bare key.
constexpr SceneText kStatusTexts[] = {
    {"round", "Round {0}", "第{0}回合"},
    {"whose_round", "{0}'s round", "{0}的回合"},
    {"wins", "{0} wins", "{0}获胜"},
    {"next", "Next: {0}", "下一位：{0}"},
    {"hp", "HP {0,2}/{1}", "生命 {0,2}/{1}"},
    {"turns", "Turns {0}/{1}", "行动点 {0}/{1}"},
    {"effects", "Effects:", "效果："},
    {"none", "none", "无"},
    {"coming", "Coming:", "将至："},
    {"swap", "Swap", "交换"},
    {"generate", "Generate {0}", "生成{0}"},
    {"cast", "Cast {0}, power {1}", "施放{0}，法术能量{1}"},
    {"casts", "{0} casts {1} (power {2}).", "{0}施放{1}（法术能量{2}）"},
    {"control_move", "{0} move", "{0} 移动"},
    {"control_select", "{0} select", "{0} 选择"},
    {"control_cancel", "{0} cancel", "{0} 取消"},
    {"shortcuts", "r rules   q home", "r 规则   q 主页"},
    {"control_choose", "{0} choose", "{0} 确定"},
    {"control_back", "{0} back", "{0} 返回"},
    {"arena", "Arena: {0}. {1}", "场地：{0}。{1}"},
};

// A tile, and the margin around its icon.
constexpr float kTileSize = 96;
// Taken off on each side, so the icon of a 96 tile is 96 - 2 * 5 = 86 wide.
constexpr float kTileMargin = 5;
// How much lighter a selected tile is.
constexpr float kSelectedLightening = 0.45f;
// The status of a creature, its texts and its parts.
constexpr engine::Vector2 kStatusSize{900, 120};
constexpr int kStatusFontSize = 26;
// Three slots of 260 fill the 780 wide "Effects" rectangle exactly, so this count and the widths
// in BuildCreatureStatus change together.
constexpr int kEffectSlots = 3;
// Five slots of 44 fill the 220 wide "Coming" rectangle, so this count is tied to the widths in
// BuildCreatureStatus as well.
constexpr int kComingShown = 5;
constexpr engine::Vector2 kHpBarSize{220, 22};
// Hit points below this share are shown in the warning colour.
constexpr float kLowShare = 1.f / 3 - 0.0001f;
constexpr engine::Color kHpColor{0.45f, 0.88f, 0.50f, 1};
constexpr engine::Color kHpLowColor{0.95f, 0.35f, 0.30f, 1};
constexpr engine::Color kHpTrackColor{0.12f, 0.13f, 0.17f, 1};
constexpr engine::Color kDimColor{0.62f, 0.64f, 0.70f, 1};

// The weights add up to 1, so black gives 0 and white gives 1, with green counting most.
// ElementTileLook compares the result with 0.5 to pick a dark or a pale glyph.
float Luminance(engine::Color color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

}  // namespace

// Polls the tile each frame, but touches the image and the glyph only when the pair of element and
// selected state differs from the one last drawn. Anything else that should alter the look has to
// join that pair, or the tile keeps its old look.
void ElementTileLook::LateUpdate() {
  const auto* tile = GetComponent<SpellElementButton>();
  if (!tile || !tile->iconRectTransform) return;
  const std::pair<int, bool> look{static_cast<int>(tile->ElementType()), tile->Active()};
  if (shown_ == look) return;
  shown_ = look;
  ElementInfo* info = ElementInfo::GetByElementType(tile->ElementType());
  engine::Color color = info ? info->Color() : engine::Color::white;
  // Moves each channel 45 percent of the way to white: 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56.
  if (tile->Active()) color = engine::Color::Lerp(color, engine::Color::white, kSelectedLightening);
  engine::GameObject* icon = tile->iconRectTransform->gameObject();
  if (auto* image = icon->GetComponent<engine::Image>()) image->SetColor(color);
  if (auto* glyph = icon->GetComponentInChildren<engine::Text>()) {
    // The glyph is the Chinese title in whatever language the game runs, which is why the language
    // is not part of the remembered look.
    glyph->SetText(info ? info->title.ToString(LocalizationLanguageTypes::Chinese) : "");
    // Judged on the colour after lightening, so selecting a tile can flip its glyph. A colour of
    // (0.2, 0.6, 0.3) has luminance 0.49 and gets the pale glyph; selected, it rises to about 0.72
    // and gets the dark one.
    glyph->SetColor(Luminance(color) > 0.5f ? engine::Color(0.08f, 0.08f, 0.1f, 1)
                                            : engine::Color(0.97f, 0.97f, 0.97f, 1));
  }
}

// The base template has to be built first: it supplies the SpellElementButton whose icon and tint
// are resized here, and the icon then becomes the parent of the glyph.
void BuildLookedTileTemplate(engine::GameObject& root) {
  SpellElementButton::BuildTemplate(root);
  auto* tile = root.GetComponent<SpellElementButton>();
  static_cast<engine::RectTransform*>(root.transform())->SetSizeDelta({kTileSize, kTileSize});
  // The icon and the tint fill the tile but for a margin, where the tile's outline shows.
  for (engine::RectTransform* part :
       {tile->iconRectTransform.get(), tile->tintImage ? tile->tintImage->rectTransform() : nullptr}) {
    // The tint is optional, and its entry in the list is null when the tile has none.
    if (!part) continue;
    part->SetAnchorMin({0, 0});
    part->SetAnchorMax({1, 1});
    // With the anchors stretched to the parent's corners the size is relative to the parent, so a
    // negative value insets the part.
    part->SetSizeDelta({-2 * kTileMargin, -2 * kTileMargin});
  }
  engine::GameObject* glyph =
      root.world().CreateGameObject<engine::RectTransform>("Glyph", tile->iconRectTransform->gameObject());
  auto* rect = static_cast<engine::RectTransform*>(glyph->transform());
  // The whole icon, the glyph in its middle.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  auto* text = glyph->AddComponent<engine::Text>();
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetFontSize(26);
  // The glyph lies over the button, so it is kept out of raycasts and pointer hits go to the tile.
  text->SetRaycastTarget(false);
  root.AddComponent<ElementTileLook>();
}

// Writes the name every frame instead of listening for changes, so a change of language or of the
// shown name appears without any event.
void CreatureNameText::LateUpdate() {
  auto* displayer = GetComponent<TextDisplayer>();
  if (creature && displayer) displayer->SetText(ShownCreatureName(*creature));
}

// A null effect gives an empty string, so an unused slot can be cleared through the same path that
// fills it. An effect titled "Burn" with power 3 reads "Burn 3".
std::string EffectTextDisplayer::GetTextToDisplay(std::shared_ptr<Effect> effect) {
  return effect ? engine::Format("{0} {1}", effect->Title(), effect->Power()) : std::string();
}

void EffectTextDisplayer::UpdateDisplay(std::shared_ptr<Effect> effect) {
  effect_ = std::move(effect);
  // Passes the member, because the parameter was moved from on the line above and is empty by now.
  ContentTextPropertyDisplayer::UpdateDisplay(effect_);
}

// The one place that subscribes and unsubscribes, which keeps the two handlers paired. Following
// the same manager again does nothing, so handlers are not added twice; null only drops the old
// ones.
void CreatureEffectsSlots::Follow(CreatureEffectsManager* manager) {
  if (followed_.get() == manager) return;
  if (CreatureEffectsManager* old = followed_.get()) {
    old->DurableEffectsChanged.Remove(this, &CreatureEffectsSlots::HandleEffectsChanged);
    old->EffectPowerChanged.Remove(this, &CreatureEffectsSlots::HandlePowerChanged);
  }
  followed_ = manager;
  if (manager) {
    manager->DurableEffectsChanged.Add(this, &CreatureEffectsSlots::HandleEffectsChanged);
    manager->EffectPowerChanged.Add(this, &CreatureEffectsSlots::HandlePowerChanged);
  }
}

void CreatureEffectsSlots::HandleEnabled() {
  // Looked up at each enabling, so a creature assigned while the object was inactive is picked up.
  // The manager is set before the base handler runs, so that whatever the base redraws reads the
  // right one.
  Follow(creature ? creature->gameObject()->GetComponent<CreatureEffectsManager>() : nullptr);
  LanguageChangeAwareBehavior::HandleEnabled();
}

void CreatureEffectsSlots::HandleDisabled() {
  LanguageChangeAwareBehavior::HandleDisabled();
  // Last, in the reverse order of enabling; with null it removes both handlers, so a disabled
  // display is no longer called by the manager.
  Follow(nullptr);
}

// Null effects are dropped before slots are assigned, so the slots fill from the first without
// gaps. Effects beyond the number of slots are not shown: with three slots and five effects the
// first three appear. Unused slots are cleared and switched off.
void CreatureEffectsSlots::Refresh() {
  std::vector<std::shared_ptr<Effect>> shown;
  if (const CreatureEffectsManager* manager = followed_.get())
    for (const auto& effect : manager->DurableEffects())
      if (effect) shown.push_back(effect);
  for (size_t i = 0; i < slots.size(); ++i) {
    EffectTextDisplayer* slot = slots[i].get();
    if (!slot) continue;
    slot->UpdateDisplay(i < shown.size() ? shown[i] : nullptr);
    slot->gameObject()->SetActive(i < shown.size());
  }
  // Also shown when no manager is followed, since the list is empty then too.
  if (none) none->SetActive(shown.empty());
}

// Relies on the element values running from 0 to 4 in the order of this table. Any other value
// gives "?"; a negative one turns into a huge index in the cast and fails the same test.
std::string ElementGlyph(ElementType element) {
  static constexpr std::array<const char*, 5> kGlyphs{"金", "木", "水", "火", "土"};
  const auto index = static_cast<size_t>(element);
  return index < kGlyphs.size() ? kGlyphs[index] : "?";
}

std::vector<ElementLegendEntry> ElementLegend() {
  std::vector<ElementLegendEntry> legend;
  for (const ElementType element : engine::EnumValues<ElementType>()) {
    const ElementInfo* info = ElementInfo::GetByElementType(element);
    const std::string glyph = ElementGlyph(element);
    const std::string name = info ? info->title.ToString() : std::string();
    // The name is left empty when the localized title is the glyph itself, so the legend does not
    // print the same character twice. It is also empty when the element has no info.
    legend.push_back({element, glyph, name == glyph ? std::string() : name});
  }
  return legend;
}

namespace {
// Wraps the text in a rich text colour tag. The colour is written as eight hex digits with the
// alpha last, so opaque red is FF0000FF.
std::string Colored(engine::Color color, const std::string& text) {
  return "<color=#" + engine::ColorUtility::ToHtmlStringRGBA(color) + ">" + text + "</color>";
}
}  // namespace

// Rebuilds the whole text: the coloured element legend on the first line, if the texts ask for
// one, and the controls below it. Also called by ShowLabel, so a change of label and a change of
// language give the same result.
void DuelHelpText::ResponseToLanguage(LocalizationLanguageTypes) {
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  std::string legend;
  for (const ElementLegendEntry& entry : texts.legend ? ElementLegend() : std::vector<ElementLegendEntry>{}) {
    const ElementInfo* info = ElementInfo::GetByElementType(entry.element);
    legend += (legend.empty() ? "" : "   ") + (info ? Colored(info->Color(), entry.glyph) : entry.glyph) +
              (entry.name.empty() ? "" : " " + entry.name);
  }
  // Labels are turned into strings anew at each rebuild, so they follow the language. A control
  // without a label stays empty here and is left out by DuelControlsHelp.
  std::array<std::string, kDuelControlCount> labels;
  for (int i = 0; i < kDuelControlCount; ++i)
    if (labels_[static_cast<size_t>(i)]) labels[static_cast<size_t>(i)] = labels_[static_cast<size_t>(i)]->ToString();
  const std::string controls = DuelControlsHelp(labels, texts);
  text->SetText(legend.empty() ? controls : legend + "\n" + controls);
}

// Keeps its own value of the label for later rebuilds; a null label clears the control, which then
// disappears from the help. While the component is inactive the label is only stored.
void DuelHelpText::ShowLabel(DuelControl control, const LocalizedText* label) {
  auto& shown = labels_[static_cast<size_t>(control)];
  if (label)
    shown = *label;
  else
    shown.reset();
  if (isActiveAndEnabled()) ResponseToLanguage(Localization::CurrentLanguage());
}

// Joins the parts that have something to say: each control with a label, put through its format,
// then the shortcuts if the texts name them. The label "arrows" in the format "{0} move" gives
// "arrows move". The separator goes only between parts, so a missing control leaves no gap.
std::string DuelControlsHelp(const std::array<std::string, kDuelControlCount>& labels, const ControlsHelpTexts& texts) {
  std::vector<std::string> parts;
  for (int i = 0; i < kDuelControlCount; ++i)
    if (const std::string& label = labels[static_cast<size_t>(i)]; !label.empty())
      parts.push_back(engine::Format(DuelStatusText(texts.controls[static_cast<size_t>(i)]), label));
  if (texts.shortcuts) parts.push_back(DuelStatusText(texts.shortcuts));
  std::string help;
  for (const std::string& part : parts) help += (help.empty() ? "" : texts.separator) + part;
  return help;
}

namespace {

// The duel's actions, in the order of the controls.
constexpr const char* kControlActions[kDuelControlCount] = {kMoveAction, kConfirmAction, kCancelAction};

// Indexes the table by the control's value, so the order of kControlActions has to follow
// DuelControl. The result may be null, which RegisterDuelControlGlyphs checks for.
VinputActionAsset* ControlAction(DuelControl control,
                                 engine::Resources& resources = engine::World::Current().resources()) {
  return resources.Load<VinputActionAsset>(kControlActions[static_cast<int>(control)]);
}

}  // namespace

// Names the keyboard's keys whatever input method is in use, unlike DuelHelpText, which follows
// the actions. A label whose text is not found stays empty and is skipped.
std::string DuelKeysHelp() {
  std::array<std::string, kDuelControlCount> labels;
  constexpr const char* kKeys[kDuelControlCount] = {"keys_move", "keys_select", "keys_cancel"};
  for (int i = 0; i < kDuelControlCount; ++i)
    if (LocalizationTextAsset* asset = SceneTextOf(kControlLabelsFolder, kKeys[i]))
      labels[static_cast<size_t>(i)] = LocalizedText(asset).ToString();
  return DuelControlsHelp(labels);
}

engine::Color ArenaText::ColorOf(const EnvSettings& arena) {
  return arena.overrideGroundColor ? arena.groundColor : engine::Color::white;
}

void ArenaText::LateUpdate() {
  const EnvSettingsController* controller = EnvSettingsController::Instance();
  EnvSettings* arena = controller ? controller->ActiveEnv() : nullptr;
  const int language = static_cast<int>(Localization::CurrentLanguage());
  // The text is tested before anything is remembered, so an arena is not marked as shown until it
  // could be written. Arenas are compared by identity: editing the active arena's title or
  // description alone does not redraw it.
  if (!text || (shownArena_.get() == arena && shownLanguage_ == language)) return;
  shownArena_ = arena;
  shownLanguage_ = language;
  text->SetText(arena ? engine::Format(DuelStatusText("arena"), Colored(ColorOf(*arena), arena->title.ToString()),
                                       arena->description.ToString())
                      : std::string());
}

void ElementGlyphDisplayer::UpdateDisplay(ElementType element) {
  element_ = element;
  ContentTextPropertyDisplayer::UpdateDisplay(element);
  const ElementInfo* info = ElementInfo::GetByElementType(element);
  // Without info for the element the text keeps the colour it had.
  if (auto* text = GetComponent<engine::Text>(); text && info) text->SetColor(info->Color());
}

void ComingElementsDisplayer::LateUpdate() {
  // Prefers the source the creature names and searches its children only when there is none.
  // Without a creature or a source the count below is 0 and the slots are emptied.
  const ElementsSource* source = !creature ? nullptr
                                 : creature->elementsSource
                                     ? creature->elementsSource.get()
                                     : creature->gameObject()->GetComponentInChildren<ElementsSource>();
  // Limited to the slots, so a change further down the queue causes no redraw: with eight elements
  // queued and five slots, only the first five are compared.
  const size_t count = source ? std::min(source->futureElementals.size(), slots.size()) : 0;
  const auto coming = source ? source->futureElementals.begin() : std::vector<ElementType>::const_iterator();
  // The drawn_ flag forces the first pass: with nothing coming at the start the two empty lists
  // would match and the slots would never be switched off. Sizes are compared first, so std::equal
  // does not read past the count.
  if (drawn_ && count == shown_.size() && std::equal(shown_.begin(), shown_.end(), coming)) return;
  drawn_ = true;
  shown_.assign(coming, coming + static_cast<std::ptrdiff_t>(count));
  for (size_t i = 0; i < slots.size(); ++i) {
    ElementGlyphDisplayer* slot = slots[i].get();
    if (!slot) continue;
    const bool shown = i < shown_.size();
    if (shown) slot->UpdateDisplay(shown_[i]);
    slot->gameObject()->SetActive(shown);
  }
}

// Joins the round number and one statement about the match. In round 3 with Ann to act it reads
// "Round 3", the separator, "Ann's round"; while the round changes, only "Next: Ann". A result
// takes precedence over whose round it is, and a result without a winner adds nothing.
std::string RoundHeading(const VsGameRoundController& rounds, const RoundHeadingTexts& texts) {
  const int round = IntBehaviour::ToInt(rounds.roundNumber);
  const bool changing = rounds.IsChangingRound();
  std::string heading = round > 0 && !changing ? engine::Format(texts.round, round) + texts.separator : "";
  if (rounds.HasGameResult()) {
    if (const Creature* winner = MatchWinner(rounds)) heading += engine::Format(texts.wins, ShownCreatureName(*winner));
  } else if (const Creature* current = changing ? rounds.ChangingRoundTargetCreature() : rounds.CurrentCreature()) {
    // A round number of 0 or less means no round is under way yet, so the current creature is
    // announced as next.
    heading += engine::Format(changing || round <= 0 ? texts.next : texts.whoseRound, ShownCreatureName(*current));
  }
  return heading;
}

void RoundStatusText::LateUpdate() {
  if (!rounds || !text) return;
  const bool changing = rounds->IsChangingRound();
  // Holds the values that the heading depends on, flattened to integers for one comparison.
  // Creatures enter as addresses, used only to tell one from another. A new input to RoundHeading
  // has to be added here too, or the text stays stale when only that input changes.
  std::vector<std::intptr_t> state{
      static_cast<std::intptr_t>(Localization::CurrentLanguage()),
      static_cast<std::intptr_t>(GameContext::OpponentType()),
      IntBehaviour::ToInt(rounds->roundNumber),
      changing,
      rounds->HasGameResult(),
      reinterpret_cast<std::intptr_t>(MatchWinner(*rounds)),
      reinterpret_cast<std::intptr_t>(changing ? rounds->ChangingRoundTargetCreature() : rounds->CurrentCreature())};
  if (state == shown_) return;
  shown_ = std::move(state);
  text->SetText(RoundHeading(*rounds, {DuelStatusText("round"), DuelStatusText("whose_round"), DuelStatusText("next"),
                                       DuelStatusText("wins"), "   "}));
}

// The displayer added at the end is part of the contract: MakeNumberText looks it up on the same
// object to write through it. Raycasts are off so the text does not catch the pointer.
engine::Text* MakeDuelText(SceneBuilding& scene, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 position, engine::Vector2 size, int fontSize, engine::TextAnchor alignment) {
  engine::GameObject* object = scene.MakeRect(name, parent, position, size);
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(alignment);
  text->SetRaycastTarget(false);
  object->AddComponent<GenericTextDisplayer>();
  return text;
}

namespace {

// A text of the status, in its rectangle.
engine::Text* MakeText(SceneBuilding& scene, const std::string& name, engine::GameObject* parent,
                       engine::Vector2 position, engine::Vector2 size, engine::TextAnchor alignment) {
  return MakeDuelText(scene, name, parent, position, size, kStatusFontSize, alignment);
}

engine::Text* MakeLabel(SceneBuilding& scene, const std::string& name, engine::GameObject* parent,
                        engine::Vector2 position, engine::Vector2 size, const char* textName) {
  engine::Text* text = MakeText(scene, name, parent, position, size, engine::TextAnchor::MiddleLeft);
  text->gameObject()->AddComponent<LocalizedTextDisplayer>()->text =
      LocalizedText(SceneTextOf(kStatusTextsFolder, textName));
  return text;
}

// A number of the creature written through the localized format with its value and maximum.
engine::Text* MakeNumberText(SceneBuilding& scene, const std::string& name, engine::GameObject* parent,
                             engine::Vector2 position, engine::Vector2 size, Creature* creature,
                             CreatureNumberSync::NumberType type, const char* formatName) {
  engine::Text* text = MakeText(scene, name, parent, position, size, engine::TextAnchor::MiddleLeft);
  engine::GameObject* object = text->gameObject();
  auto* number = object->AddComponent<CreatureNumberSync>();
  number->numberType = type;
  // The sync is given its number type before its creature, so that it already knows which number
  // to read when the creature arrives.
  number->SetActor(creature);
  auto* displayer = object->AddComponent<NumberBehaviourTextDisplayer>();
  displayer->numberBehaviour = number;
  displayer->textDisplayer = object->GetComponent<GenericTextDisplayer>();
  // The order decides the placeholders: the value fills {0} and the maximum fills {1} of the
  // format.
  displayer->valueTypes = {NumberBehaviourTextDisplayer::ValueTypes::Value,
                           NumberBehaviourTextDisplayer::ValueTypes::Max};
  displayer->textFormat = LocalizedText(SceneTextOf(kStatusTextsFolder, formatName));
  return text;
}

// The bar of the hit points: a dark track with a fill that glides to the share left, green, and
// red below a third.
engine::Image* MakeHitPointBar(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position,
                               Creature* creature) {
  engine::GameObject* bar = scene.MakeRect("Hit Point Bar", parent, position, kHpBarSize);
  auto* track = bar->AddComponent<engine::Image>();
  track->SetColor(kHpTrackColor);
  track->SetRaycastTarget(false);
  engine::GameObject* fillObject = scene.MakeRect("Fill", bar, {0, 0}, {0, 0});
  auto* rect = static_cast<engine::RectTransform*>(fillObject->transform());
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  // Two units less on each side than the 220 by 22 track, so the track shows as a thin frame
  // around a fill of 216 by 18.
  rect->SetSizeDelta({-4, -4});
  auto* fill = fillObject->AddComponent<engine::Image>();
  fill->SetColor(kHpColor);
  fill->SetRaycastTarget(false);
  auto* fillBar = fillObject->AddComponent<ImageFillProgressBar>();
  auto* colourBar = fillObject->AddComponent<GradientProgressBar>();
  colourBar->progressColor.mode = engine::GradientMode::Fixed;
  // Fixed mode does not blend: each key's colour holds up to its time. 9 of 30 hit points, 0.3, is
  // red, while 10 of 30, 0.3333, lies just above the key at 0.3332 and is green. The alpha keys
  // keep the bar opaque throughout.
  colourBar->progressColor.SetKeys({{kHpLowColor, kLowShare}, {kHpColor, 1}}, {{1, 0}, {1, 1}});
  auto* bars = bar->AddComponent<CompositeProgressBar>();
  // One tween drives both children, so the colour changes with the gliding length and not ahead of
  // it.
  bars->childProgressBars = {fillBar, colourBar};
  auto* number = bar->AddComponent<CreatureNumberSync>();
  number->numberType = CreatureNumberSync::NumberType::Hp;
  number->SetActor(creature);
  auto* trigger = bar->AddComponent<NumberBehaviourProgressEventTrigger>();
  trigger->numberBehaviour = number;
  // The chain runs from the creature's number to the trigger, which reports the share left, and on
  // to the bars. The listener holds a Ref and tests it, so a call that comes after the bars are
  // gone does nothing.
  trigger->onProgressChange.AddListener(
      [bars = engine::Ref<CompositeProgressBar>(bars)](float progress) {
        if (bars) bars->TweenProgressTo(progress);
      },
      bars);
  return fill;
}

}  // namespace

CreatureStatus* BuildCreatureStatus(SceneBuilding& scene, engine::GameObject* parent, Creature* creature,
                                    engine::Vector2 position) {
  engine::GameObject* object = scene.MakeRect("Status", parent, position, kStatusSize);
  auto* status = object->AddComponent<CreatureStatus>();
  status->creature = creature;
  // Three rows around the centre, with x counted from the left edge at -450. Positions are
  // centres: the name, 240 wide, sits at left + 120 and so begins at the edge, and the hit points
  // at left + 340 begin where it ends.
  constexpr float top = 36, middle = 0, bottom = -36, left = -kStatusSize.x / 2;
  constexpr engine::TextAnchor kLeft = engine::TextAnchor::MiddleLeft;

  status->name = MakeText(scene, "Name", object, {left + 120, top}, {240, 40}, kLeft);
  status->name->gameObject()->AddComponent<CreatureNameText>()->creature = creature;
  status->hitPoints = MakeNumberText(scene, "Hit Points", object, {left + 340, top}, {200, 40}, creature,
                                     CreatureNumberSync::NumberType::Hp, "hp");
  status->hitPointBar = MakeHitPointBar(scene, object, {left + 560, top}, creature);
  status->turns = MakeNumberText(scene, "Turns", object, {left + 790, top}, {200, 40}, creature,
                                 CreatureNumberSync::NumberType::TurnsLeft, "turns");

  status->effectsLabel = MakeLabel(scene, "Effects Label", object, {left + 60, middle}, {120, 40}, "effects");
  auto* effects =
      scene.MakeRect("Effects", object, {left + 120 + 390, middle}, {780, 40})->AddComponent<CreatureEffectsSlots>();
  effects->creature = creature;
  for (int i = 0; i < kEffectSlots; ++i) {
    engine::Text* slot = MakeText(scene, "Effect " + std::to_string(i + 1), effects->gameObject(),
                                  {-390 + 130 + 260.f * static_cast<float>(i), 0}, {260, 40}, kLeft);
    effects->slots.emplace_back(slot->gameObject()->AddComponent<EffectTextDisplayer>());
  }
  // Lies in the place of the first slot. The two do not overlap, since Refresh shows this label
  // only when no slot is filled.
  engine::Text* none = MakeLabel(scene, "None", effects->gameObject(), {-390 + 130, 0}, {260, 40}, "none");
  none->SetColor(kDimColor);
  effects->none = none->gameObject();
  status->effects = effects;

  status->comingLabel = MakeLabel(scene, "Coming Label", object, {left + 60, bottom}, {120, 40}, "coming");
  auto* coming =
      scene.MakeRect("Coming", object, {left + 120 + 110, bottom}, {220, 40})->AddComponent<ComingElementsDisplayer>();
  coming->creature = creature;
  for (int i = 0; i < kComingShown; ++i) {
    engine::Text* slot =
        MakeText(scene, "Coming " + std::to_string(i + 1), coming->gameObject(),
                 {-110 + 22 + 44.f * static_cast<float>(i), 0}, {44, 40}, engine::TextAnchor::MiddleCenter);
    coming->slots.emplace_back(slot->gameObject()->AddComponent<ElementGlyphDisplayer>());
  }
  status->coming = coming;

  engine::Text* selection = MakeText(scene, "Selection", object, {left + 680, bottom}, {440, 40}, kLeft);
  auto* shows = selection->gameObject()->AddComponent<SelectionText>();
  shows->creature = creature;
  status->selection = shows;
  return status;
}

RoundStatusText* BuildRoundStatus(SceneBuilding& scene, engine::GameObject* parent, VsGameRoundController* rounds,
                                  engine::Vector2 position) {
  engine::Text* text = MakeText(scene, "Round Status", parent, position, {900, 40}, engine::TextAnchor::MiddleCenter);
  text->SetFontSize(30);
  auto* writer = text->gameObject()->AddComponent<RoundStatusText>();
  // Both fields must be set, as the writer's LateUpdate does nothing while either is null.
  writer->rounds = rounds;
  writer->text = text;
  return writer;
}

ArenaText* BuildArenaText(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position) {
  // Between the side texts, on two lines when it needs them.
  engine::Text* text = MakeText(scene, "Arena", parent, position, {900, 60}, engine::TextAnchor::MiddleCenter);
  text->SetFontSize(22);
  auto* arena = text->gameObject()->AddComponent<ArenaText>();
  arena->text = text;
  return arena;
}

namespace {

DuelHelpText* BuildHelp(engine::Text* text, SceneBuilding& scene, const ControlsHelpTexts& texts) {
  text->SetFontSize(22);
  text->SetColor(kDimColor);
  auto* help = text->gameObject()->AddComponent<DuelHelpText>();
  // Set before the syncs are connected, because a label arriving from one of them can rebuild the
  // text with these.
  help->texts = texts;
  // Each control's glyph label, for the input method in use, as its action shows it.
  for (int i = 0; i < kDuelControlCount; ++i) {
    const auto control = static_cast<DuelControl>(i);
    // Each control gets a child object with its own sync, and the listener captures the control by
    // value, so a label reaches the right place in the help.
    auto* sync = scene.Make(kControlActions[i], help->gameObject())->AddComponent<VinputActionAssetSync>();
    sync->elementGlyphLabel.AddListener(
        [help = engine::Ref<DuelHelpText>(help), control](const LocalizedText* label) {
          if (help) help->ShowLabel(control, label);
        },
        help);
    // Comes after the listener is added, so a label sent while the action is being set is not
    // missed.
    sync->SetActor(ControlAction(control));
  }
  return help;
}

}  // namespace

DuelHelpText* BuildDuelHelp(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position) {
  return BuildHelp(MakeText(scene, "Help", parent, position, {900, 70}, engine::TextAnchor::MiddleCenter), scene,
                   kDuelHelpTexts);
}

// The position is the right end of the line, not its centre: at x = 900 the 800 wide rectangle is
// centred on 500, spans 100 to 900, and the text is aligned to its right edge.
DuelHelpText* BuildMenuHelp(SceneBuilding& scene, engine::GameObject* parent, engine::Vector2 position) {
  return BuildHelp(MakeText(scene, "Controls Help", parent, {position.x - 400, position.y}, {800, 40},
                            engine::TextAnchor::MiddleRight),
                   scene, kMenuHelpTexts);
}

std::string DuelStatusText(const char* name) {
  LocalizationTextAsset* asset = SceneTextOf(kStatusTextsFolder, name);
  LocalizedText text(asset);
  // An unknown name is shown as it is, so a mistyped key is visible on screen instead of leaving a
  // blank.
  if (!asset) text.defaultText = name;
  return text.ToString();
}

// Fills in which label each action shows for each input method. The actions must already be in the
// resources, since one that cannot be loaded is skipped and gets no labels.
void RegisterDuelControlGlyphs(engine::World& world) {
  engine::Resources& resources = world.resources();
  // One element per label, shared by the actions and families that show it.
  const auto element = [&](const char* label) {
    const std::string path = std::string("Input/Elements/") + label;
    // Looks for an element made earlier before creating one, so "pad_b" is a single asset although
    // it serves Cancel on one family and Select on another. A second registration reuses the
    // elements too.
    if (auto* made = resources.Load<VinputElementAsset>(path)) return made;
    auto* made = resources.CreateAt<VinputElementAsset>(path, label);
    // These texts are registered by RegisterDuelStatusTexts, so that call has to come first.
    made->glyphLabel = LocalizedText(SceneTextOf(kControlLabelsFolder, label));
    made->title = made->glyphLabel;
    return made;
  };
  using enum InputMethod;
  const struct {
    DuelControl control;
    const char* keys;
    const char* pad;
    const char* playStation;
    const char* nintendo;
  } controls[] = {
      {DuelControl::Move, "keys_move", "pad_move", "pad_move", "pad_move"},
      {DuelControl::Select, "keys_select", "pad_a", "pad_cross", "pad_b"},
      {DuelControl::Cancel, "keys_cancel", "pad_b", "pad_circle", "pad_a"},
  };
  // Select is the lower face button and Cancel the right one on each pad. Nintendo prints A and B
  // the other way round from Xbox, hence pad_b for Select there.
  for (const auto& control : controls) {
    VinputActionAsset* action = ControlAction(control.control, resources);
    if (!action) continue;
    // A reference, so the entries go into the action's own table and not into a copy.
    auto& table = action->elementMapper.defaultElementByInputMethodDict;
    // Before any method is known, and with the mouse, the keys are named; touches name nothing.
    for (InputMethod method : {Unkown, KeyboardMouse, Keyboard, Mouse})
      table.SetKeyValue(method, element(control.keys));
    for (InputMethod method : {Joystick, JoystickXbox}) table.SetKeyValue(method, element(control.pad));
    for (InputMethod method : {JoystickPS4, JoystickPS5}) table.SetKeyValue(method, element(control.playStation));
    table.SetKeyValue(JoystickSwitch, element(control.nintendo));
  }
}

// Has to run before a status is built or a label looked up, as the lookups by name find only what
// is registered here.
void RegisterDuelStatusTexts(engine::World& world) {
  RegisterSceneTexts(world.resources(), kStatusTextsFolder, kStatusTexts);
  RegisterSceneTexts(world.resources(), kControlLabelsFolder, kControlLabels);
}

}  // namespace wx
