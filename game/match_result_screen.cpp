/*
 * Puts the outcome of a match into words and hands them to text lines in the current language.
 * Show stores the match and the local creature, then Fill reads both and gives the lines their
 * formats and parameters. A language change runs Fill again, because creature names go in as
 * finished strings and would otherwise stay in the old language. Fill reads the live match, so a
 * refill shows its state at that moment.
 */
#include "game/match_result_screen.h"

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/game_context.h"
#include "duel/round_controller.h"
#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "framework/numbers/int_behaviour.h"
#include "game/scene_building.h"
#include "localization/format_text_displayer.h"
#include "localization/localization.h"

namespace wx {

namespace {

constexpr const char* kResultTextsFolder = "Texts/Result/";

constexpr SceneText kResultTexts[] = {
    {"win", "You win!", "你赢了！"},
    {"lose", "You lose.", "你输了。"},
    {"wins", "{0} wins!", "{0}获胜！"},
    {"draw", "Both fall: no one wins.", "同归于尽，无人获胜。"},
    {"rounds", "Rounds played: {0}", "回合数：{0}"},
    {"hp_left", "{0}: {1}/{2} HP left", "{0}：剩余生命{1}/{2}"},
    {"player", "Player", "玩家"},
    {"computer", "Computer", "电脑"},
    {"player_1", "Player 1", "玩家一"},
    {"player_2", "Player 2", "玩家二"},
    {"opponent", "Opponent", "对手"},
};

// The line shows the format with the parameters, anew when the language changes; no format shows
// nothing.
void SetLine(const engine::Ref<FormatTextDisplayer>& line, LocalizedText format,
             std::vector<engine::FormatArg> params = {}) {
  if (!line) return;
  line->textFormat = std::move(format);
  line->TextParams() = std::move(params);
  line->UpdateDisplay();
}

}  // namespace

// Takes the first faction in list order that is not all dead and returns its first creature that
// is set, without checking that this creature is itself alive. With two factions still standing it
// would name the first, so the answer means a winner only once the others have fallen.
const Creature* MatchWinner(const VsGameRoundController& match) {
  for (const auto& faction : match.factions) {
    if (faction.AllDead()) continue;
    for (const auto& creature : faction.creatures)
      if (creature) return creature.get();
  }
  return nullptr;
}

std::string ShownCreatureName(const Creature& creature) {
  if (!creature.description.empty()) return creature.description;
  const bool bottom = creature.index == 0;
  // Tested before the game mode, so two people at one machine get numbers whatever the mode is.
  if (GameContext::OpponentType() == CreatureBehaviourType::LocalPlayer)
    return MatchResultText(bottom ? "player_1" : "player_2").ToString();
  // Online, the side at the bottom is this device's player, the other a person elsewhere.
  if (GameContext::GameMode() == GameMode::RemoteVs) return MatchResultText(bottom ? "player" : "opponent").ToString();
  return MatchResultText(bottom ? "player" : "computer").ToString();
}

void MatchResultScreen::Show(VsGameRoundController& match, Creature* local) {
  match_ = &match;
  local_ = local;
  Fill();
  gameObject()->SetActive(true);
  // The keys press the button from the start.
  if (engine::EventSystem* events = engine::EventSystem::current(); events && home)
    events->SetSelectedGameObject(home->gameObject());
}

void MatchResultScreen::Fill() {
  // A language change can arrive before the first Show, when there is no match to read.
  if (!match_) return;
  VsGameRoundController& match = *match_;
  const Creature* local = local_.get();
  const Creature* winner = MatchWinner(match);
  const bool twoPeople = GameContext::OpponentType() == CreatureBehaviourType::LocalPlayer;
  // Here the plain name winner is the creature, so the text line needs this->winner.
  if (!winner)
    SetLine(this->winner, MatchResultText("draw"));
  else if (twoPeople || !local)
    SetLine(this->winner, MatchResultText("wins"), {ShownCreatureName(*winner)});
  else
    SetLine(this->winner, MatchResultText(winner == local ? "win" : "lose"));
  SetLine(rounds, MatchResultText("rounds"), {IntBehaviour::ToInt(match.roundNumber)});
  const auto sequence = match.CreatureSequence();
  // Walks the lines, not the creatures: with 2 creatures and 3 lines the third is blanked, and a
  // creature beyond the last line is not shown.
  for (std::size_t i = 0; i < hitPoints.size(); ++i) {
    const Creature* creature = i < sequence.size() ? sequence[i].get() : nullptr;
    const CreatureStats* stats = creature ? creature->Stats() : nullptr;
    if (stats)
      SetLine(hitPoints[i], MatchResultText("hp_left"),
              {ShownCreatureName(*creature), stats->HpCurrent(), stats->hpTotal});
    else
      SetLine(hitPoints[i], LocalizedText(std::string()));
  }
}

LocalizedText MatchResultText(const char* name) { return LocalizedText(SceneTextOf(kResultTextsFolder, name)); }

void RegisterMatchResultTexts(engine::Resources& resources) {
  RegisterSceneTexts(resources, kResultTextsFolder, kResultTexts);
}

}  // namespace wx
