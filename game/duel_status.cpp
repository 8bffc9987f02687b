#include "game/duel_status.h"

#include <algorithm>
#include <functional>
#include <string>

#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/game_context.h"
#include "engine/format.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/numbers/int_behaviour.h"
#include "game/match_result_screen.h"
#include "game/scene_building.h"
#include "localization/localization.h"
#include "rules/board/element_info.h"
#include "rules/board/elements_source.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/effects/effect.h"

namespace wx {

namespace {

constexpr const char* kStatusTextsFolder = "Texts/Duel Status/";

constexpr SceneText kStatusTexts[] = {
    {"round", "Round {0}", "第{0}回合"},   {"whose_round", "{0}'s round", "{0}的回合"}, {"wins", "{0} wins", "{0}获胜"},
    {"next", "Next: {0}", "下一位：{0}"},
    {"hp", "HP", "生命"},                  {"turns", "Turns", "行动"},                 {"effects", "Effects", "效果"},
    {"none", "none", "无"},                {"coming", "Coming", "将至"},               {"player", "Player", "玩家"},
    {"computer", "Computer", "电脑"},      {"player_1", "Player 1", "玩家一"},         {"player_2", "Player 2", "玩家二"},
};

// A tile, and the margin around its icon.
constexpr float kTileSize = 96;
constexpr float kTileMargin = 5;
// The coming elements shown.
constexpr size_t kComingShown = 5;
// How much lighter a selected tile is.
constexpr float kSelectedLightening = 0.45f;
// Hit points below this share are shown in the warning colour.
constexpr engine::Color kHpColor{0.45f, 0.88f, 0.50f, 1};
constexpr engine::Color kHpLowColor{0.95f, 0.35f, 0.30f, 1};

std::string StatusText(const char* name) {
  LocalizationTextAsset* asset = SceneTextOf(kStatusTextsFolder, name);
  LocalizedText text(asset);
  if (!asset) text.defaultText = name;
  return text.ToString();
}

std::string Colored(const std::string& text, engine::Color color) {
  return "<color=#" + engine::ColorUtility::ToHtmlStringRGB(color) + ">" + text + "</color>";
}

float Luminance(engine::Color color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

}  // namespace

void ElementTileLook::LateUpdate() {
  const auto* tile = GetComponent<SpellElementButton>();
  if (!tile || !tile->iconRectTransform) return;
  const std::pair<int, bool> look{static_cast<int>(tile->ElementType()), tile->Active()};
  if (shown_ == look) return;
  shown_ = look;
  ElementInfo* info = ElementInfo::GetByElementType(tile->ElementType());
  engine::Color color = info ? info->Color() : engine::Color::white;
  if (tile->Active()) color = engine::Color::Lerp(color, engine::Color::white, kSelectedLightening);
  engine::GameObject* icon = tile->iconRectTransform->gameObject();
  if (auto* image = icon->GetComponent<engine::Image>()) image->SetColor(color);
  if (auto* glyph = icon->GetComponentInChildren<engine::Text>()) {
    glyph->SetText(info ? info->title.ToString(LocalizationLanguageTypes::Chinese) : "");
    glyph->SetColor(Luminance(color) > 0.5f ? engine::Color(0.08f, 0.08f, 0.1f, 1) : engine::Color(0.97f, 0.97f, 0.97f, 1));
  }
}

void BuildLookedTileTemplate(engine::GameObject& root) {
  SpellElementButton::BuildTemplate(root);
  auto* tile = root.GetComponent<SpellElementButton>();
  static_cast<engine::RectTransform*>(root.transform())->SetSizeDelta({kTileSize, kTileSize});
  // The icon and the tint fill the tile but for a margin, where the tile's outline shows.
  for (engine::RectTransform* part : {tile->iconRectTransform.get(), tile->tintImage ? tile->tintImage->rectTransform() : nullptr}) {
    if (!part) continue;
    part->SetAnchorMin({0, 0});
    part->SetAnchorMax({1, 1});
    part->SetSizeDelta({-2 * kTileMargin, -2 * kTileMargin});
  }
  engine::GameObject* glyph = root.world().CreateGameObject<engine::RectTransform>("Glyph", tile->iconRectTransform->gameObject());
  auto* rect = static_cast<engine::RectTransform*>(glyph->transform());
  // The lower part of the icon, so that its middle shows the colour whole.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 0.4f});
  rect->SetSizeDelta({0, 0});
  auto* text = glyph->AddComponent<engine::Text>();
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetFontSize(26);
  text->SetRaycastTarget(false);
  root.AddComponent<ElementTileLook>();
}

void CreatureStatusText::LateUpdate() {
  if (!creature || !text) return;
  // Everything the text is made of, so that it is made only when some of it changes (headless
  // matches play hundreds of frames a second and draw none).
  std::vector<int> state{static_cast<int>(Localization::CurrentLanguage()), static_cast<int>(GameContext::OpponentType()),
                         creature->index, static_cast<int>(std::hash<std::string>{}(creature->description))};
  if (const CreatureStats* stats = creature->Stats())
    state.insert(state.end(), {stats->HpCurrent(), stats->hpTotal, stats->HpLow() ? 1 : 0});
  if (const CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour())
    state.insert(state.end(), {turns->TurnsLeft(), turns->TurnsPerRound()});
  if (const auto* manager = creature->gameObject()->GetComponent<CreatureEffectsManager>())
    for (const auto& effect : manager->DurableEffects())
      if (effect) state.insert(state.end(), {static_cast<int>(effect->type), effect->Power()});
  state.push_back(-1);
  const ElementsSource* comingSource = creature->elementsSource ? creature->elementsSource.get()
                                                                : creature->gameObject()->GetComponentInChildren<ElementsSource>();
  if (comingSource)
    for (size_t i = 0; i < std::min(comingSource->futureElementals.size(), kComingShown); ++i)
      state.push_back(static_cast<int>(comingSource->futureElementals[i]));
  if (state == shown_) return;
  shown_ = std::move(state);
  std::string shown = "<b>" + ShownCreatureName(*creature) + "</b>";
  if (const CreatureStats* stats = creature->Stats())
    shown += "     " + StatusText("hp") + " " +
             Colored(engine::Format("{0}/{1}", stats->HpCurrent(), stats->hpTotal), stats->HpLow() ? kHpLowColor : kHpColor);
  if (const CreatureTurnBasedBehaviour* turns = creature->TurnBasedBehaviour())
    shown += "     " + StatusText("turns") + " " +
             engine::Format("{0}/{1}", turns->TurnsLeft(), std::max(turns->TurnsPerRound(), turns->TurnsLeft()));
  shown += "\n" + StatusText("effects") + ": ";
  std::string effects;
  if (const auto* manager = creature->gameObject()->GetComponent<CreatureEffectsManager>())
    for (const auto& effect : manager->DurableEffects())
      if (effect) effects += (effects.empty() ? "" : "   ") + engine::Format("{0} {1}", effect->Title(), effect->Power());
  shown += effects.empty() ? StatusText("none") : effects;
  const ElementsSource* source = creature->elementsSource ? creature->elementsSource.get()
                                                          : creature->gameObject()->GetComponentInChildren<ElementsSource>();
  if (source) {
    shown += "\n" + StatusText("coming") + ":";
    for (size_t i = 0; i < std::min(source->futureElementals.size(), kComingShown); ++i) {
      ElementInfo* info = ElementInfo::GetByElementType(source->futureElementals[i]);
      if (info) shown += " " + Colored(info->title.ToString(LocalizationLanguageTypes::Chinese), info->Color());
    }
  }
  text->SetText(shown);
}

std::string RoundHeading(const VsGameRoundController& rounds, const RoundHeadingTexts& texts) {
  const int round = IntBehaviour::ToInt(rounds.roundNumber);
  const bool changing = rounds.IsChangingRound();
  std::string heading = round > 0 && !changing ? engine::Format(texts.round, round) + texts.separator : "";
  if (rounds.HasGameResult()) {
    if (const Creature* winner = MatchWinner(rounds)) heading += engine::Format(texts.wins, ShownCreatureName(*winner));
  } else if (const Creature* current = changing ? rounds.ChangingRoundTargetCreature() : rounds.CurrentCreature()) {
    heading += engine::Format(changing || round <= 0 ? texts.next : texts.whoseRound, ShownCreatureName(*current));
  }
  return heading;
}

void RoundStatusText::LateUpdate() {
  if (!rounds || !text) return;
  const bool changing = rounds->IsChangingRound();
  std::vector<std::intptr_t> state{static_cast<std::intptr_t>(Localization::CurrentLanguage()),
                                   static_cast<std::intptr_t>(GameContext::OpponentType()),
                                   IntBehaviour::ToInt(rounds->roundNumber), changing, rounds->HasGameResult(),
                                   reinterpret_cast<std::intptr_t>(MatchWinner(*rounds)),
                                   reinterpret_cast<std::intptr_t>(changing ? rounds->ChangingRoundTargetCreature()
                                                                            : rounds->CurrentCreature())};
  if (state == shown_) return;
  shown_ = std::move(state);
  text->SetText(RoundHeading(*rounds, {StatusText("round"), StatusText("whose_round"), StatusText("next"),
                                       StatusText("wins"), "     "}));
}

void RegisterDuelStatusTexts(engine::World& world) {
  RegisterSceneTexts(world.resources(), kStatusTextsFolder, kStatusTexts);
}

}  // namespace wx
