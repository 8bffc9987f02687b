#include "game/duel_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "duel/creature.h"
#include "duel/creature_stats.h"
#include "duel/creature_turn_based_behaviour.h"
#include "duel/env_settings.h"
#include "duel/env_settings_controller.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "duel/saves/game_mode_save_data.h"
#include "engine/animation/animator.h"
#include "engine/math/color.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/duel_status.h"
#include "game/game_content.h"
#include "game/rules_screen.h"
#include "input/vinput/vinput.h"
#include "input/vinput/vinput_action_asset.h"
#include "localization/localization.h"
#include "presentation/creature_ui.h"
#include "rules/board/elements_board.h"
#include "rules/board/spell_element_button.h"
#include "rules/effects/creature_effects_manager.h"
#include "rules/spells/spell_caster.h"
#include "rules/spells/spell_setting.h"

namespace wx {
namespace duel_scene_test {

class DuelSceneTest : public engine::testing::EngineTest {
 protected:
  // The status the scene shows for the creature; none when it shows none.
  const CreatureStatus* StatusOf(const Creature* creature) {
    for (const CreatureStatus* status : world().FindObjectsOfType<CreatureStatus>())
      if (status->creature.get() == creature) return status;
    return nullptr;
  }
};

TEST_F(DuelSceneTest, HoldsTwoCreaturesFacingEachOtherWithFullBoardsUnderTheGameController) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  // The boards are filled once the match plays, which it does by itself after a second.
  RunFor(1.5f);
  VsGameRoundController* rounds = GameController::RoundController();
  ASSERT_NE(rounds, nullptr);
  const auto& sequence = rounds->CreatureSequence();
  ASSERT_EQ(sequence.size(), 2u);
  for (int index = 0; index < 2; ++index) {
    Creature* creature = sequence[static_cast<std::size_t>(index)].get();
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->index, index);
    EXPECT_EQ(creature->id, index);
    EXPECT_EQ(creature->opponent.get(), sequence[static_cast<std::size_t>(1 - index)].get());
    ASSERT_NE(creature->ElementsBoard(), nullptr);
    EXPECT_EQ(creature->ElementsBoard()->Owner(), creature);
    EXPECT_EQ(creature->ElementsBoard()->buttons.size(), 14u);
    EXPECT_EQ(creature->Ui()->Actor().get(), creature);
    ASSERT_NE(creature->SpellCaster(), nullptr);
    EXPECT_EQ(creature->SpellCaster()->GetSpellByElement(ElementType::Fire, true),
              SpellSetting::GetById("fire_out_flame"));
  }
  EXPECT_NE(GameController::LocalMatchSaver(), nullptr);
  EXPECT_NE(GameController::UiRules(), nullptr);
  EXPECT_NE(GameController::Goals(), nullptr);
  ASSERT_NE(EnvSettingsController::Instance(), nullptr);
  EXPECT_NE(EnvSettingsController::Instance()->ActiveEnv(), nullptr) << "the set-up gave the match its environment";
}

// The duel tells its arena, in the arena's colour, with what it does, and its help line gives
// each glyph its element's name before the keys; in either language.
TEST_F(DuelSceneTest, ShowsTheArenaAndTheGlyphsLegend) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  EnvSettingsController::Instance()->SetActiveEnvType(EnvType::ElementFire);
  Tick();
  const ArenaText* arena = world().FindObjectOfType<ArenaText>();
  ASSERT_NE(arena, nullptr);
  ASSERT_NE(arena->ShownArena(), nullptr);
  const std::string volcano =
      "<color=#" + engine::ColorUtility::ToHtmlStringRGBA(ArenaText::ColorOf(*arena->ShownArena()));
  EXPECT_EQ(arena->text->text(), "Arena: " + volcano + ">Volcano</color>. Fire elements come more often.");
  EXPECT_NE(ArenaText::ColorOf(*arena->ShownArena()), engine::Color::white);
  const DuelHelpText* help = world().FindObjectOfType<DuelHelpText>();
  ASSERT_NE(help, nullptr);
  const std::string english = help->GetComponent<engine::Text>()->text();
  for (const char* name : {"Metal", "Wood", "Water", "Fire", "Earth", "r rules"})
    EXPECT_THAT(english, ::testing::HasSubstr(name));
  EXPECT_EQ(ElementLegend().front().glyph, "金");
  EXPECT_EQ(ElementLegend().front().name, "Metal");

  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  Tick();
  EXPECT_EQ(arena->text->text(), "场地：" + volcano + ">火山</color>。火元素出现得更多。");
  // In Chinese the glyph is the name.
  EXPECT_EQ(ElementLegend().front().name, "");
  EXPECT_THAT(help->GetComponent<engine::Text>()->text(), ::testing::HasSubstr("r 规则"));
}

// The rules read in the middle of a duel hide its interface, which comes back as it was.
TEST_F(DuelSceneTest, TheRulesReadOverADuelHideIt) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  const CreatureStatus* status = StatusOf(GameController::RoundController()->CreatureSequence()[0].get());
  ASSERT_NE(status, nullptr);
  const engine::Canvas* interface = status->GetComponentInParent<engine::Canvas>();
  ASSERT_NE(interface, nullptr);
  EXPECT_TRUE(interface->enabled());
  OpenRules(GameController::UiRules());
  RunFor(1);
  EXPECT_FALSE(interface->enabled());
  CloseRules(GameController::UiRules());
  RunFor(1);
  EXPECT_TRUE(interface->enabled());
}

TEST_F(DuelSceneTest, TheConfirmAndCancelActionsFollowTheEnginesSubmitAndCancelButtons) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  auto* confirm = world().resources().Load<VinputActionAsset>(kConfirmAction);
  auto* cancel = world().resources().Load<VinputActionAsset>(kCancelAction);
  ASSERT_NE(confirm, nullptr);
  ASSERT_NE(cancel, nullptr);
  world().input().PressKey(engine::KeyCode::Return);
  Tick();
  EXPECT_TRUE(Vinput::GetButton(confirm->vinputName));
  EXPECT_FALSE(Vinput::GetButton(cancel->vinputName));
  world().input().ReleaseKey(engine::KeyCode::Return);
  world().input().PressKey(engine::KeyCode::Escape);
  Tick();
  EXPECT_FALSE(Vinput::GetButton(confirm->vinputName));
  EXPECT_TRUE(Vinput::GetButton(cancel->vinputName));
}

}  // namespace duel_scene_test
}  // namespace wx

namespace wx {
namespace duel_scene_test {

// A person plays the local side with the keys: the first tile of the board is selected when
// the round starts; confirm starts a chain there, right extends it to its neighbour and a second
// confirm swaps the two, which costs a turn; the keys' cursor stays where the swap ended.
TEST_F(DuelSceneTest, TheLocalSidePlaysASwapWithTheKeys) {
  RegisterGameContent(world());
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(4.f);
  Creature* player = GameController::RoundController()->CreatureSequence()[0].get();
  ElementsBoard* board = player->ElementsBoard();
  ASSERT_TRUE(engine::EventSystem::current() && engine::EventSystem::current()->currentSelectedGameObject());
  auto press = [&](engine::KeyCode key) {
    world().input().PressKey(key);
    RunFor(0.1f);
    world().input().ReleaseKey(key);
    RunFor(0.1f);
  };
  const int turnsBefore = player->TurnBasedBehaviour()->TurnsLeft();
  press(engine::KeyCode::Return);
  EXPECT_EQ(board->activeButtons.size(), 1u);
  press(engine::KeyCode::RightArrow);
  EXPECT_EQ(board->activeButtons.size(), 2u);
  press(engine::KeyCode::Return);
  RunFor(1.f);
  EXPECT_EQ(player->TurnBasedBehaviour()->TurnsLeft(), turnsBefore - 1);
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), board->buttons[1]->gameObject());
}

// Two people at one keyboard: the keys' cursor is on the board of the creature whose round it is,
// from the start of each round and after every move; a tile of the other board never joins a
// chain, and cancel drops the chain.
TEST_F(DuelSceneTest, TwoPlayersTheCursorIsOnTheBoardOfWhoseRoundItIs) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::LocalVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(4.f);
  VsGameRoundController* rounds = GameController::RoundController();
  Creature* first = rounds->CreatureSequence()[0].get();
  Creature* second = rounds->CreatureSequence()[1].get();
  engine::EventSystem* events = engine::EventSystem::current();
  ASSERT_NE(events, nullptr);
  const auto press = [&](engine::KeyCode key) {
    world().input().PressKey(key);
    RunFor(0.1f);
    world().input().ReleaseKey(key);
    RunFor(0.1f);
  };
  // The slot of the selected tile on the creature's board; -1 when it is not on that board.
  const auto cursorOn = [&](Creature* creature) {
    engine::GameObject* selected = events->currentSelectedGameObject();
    auto* tile = selected ? selected->GetComponent<SpellElementButton>() : nullptr;
    return tile ? creature->ElementsBoard()->IndexOf(tile) : -1;
  };
  const auto activeTiles = [](Creature* creature) {
    int active = 0;
    for (const auto& tile : creature->ElementsBoard()->buttons) active += tile && tile->Active() ? 1 : 0;
    return active;
  };
  ASSERT_EQ(rounds->CurrentCreature(), first);
  EXPECT_EQ(cursorOn(first), 0);
  press(engine::KeyCode::RightArrow);
  EXPECT_EQ(cursorOn(first), 1);

  rounds->StartRoundFor(second);
  RunFor(4.f);
  ASSERT_EQ(rounds->CurrentCreature(), second);
  EXPECT_EQ(cursorOn(second), 0) << "the second player's round starts on its own board";
  // The cursor put on the other board goes back, and confirm starts the chain on its own board.
  events->SetSelectedGameObject(first->ElementsBoard()->buttons[3]->gameObject());
  press(engine::KeyCode::Return);
  EXPECT_EQ(activeTiles(first), 0);
  EXPECT_EQ(activeTiles(second), 1);
  EXPECT_EQ(cursorOn(second), 0);
  press(engine::KeyCode::Escape);
  EXPECT_EQ(activeTiles(second), 0) << "cancel drops the chain";
  // A swap of the first two tiles: the cursor stays in the slot where it ended, on this board.
  press(engine::KeyCode::Return);
  press(engine::KeyCode::RightArrow);
  press(engine::KeyCode::Return);
  RunFor(1.5f);
  EXPECT_EQ(cursorOn(second), 1);

  rounds->StartRoundFor(first);
  RunFor(4.f);
  ASSERT_EQ(rounds->CurrentCreature(), first);
  EXPECT_EQ(cursorOn(first), 1) << "back where the first player left it";
}

}  // namespace duel_scene_test
}  // namespace wx

namespace wx {
namespace duel_scene_test {

// The status on the duel's canvas is made of displayers bound to the creatures: the hit points'
// text and bar follow the creature's hit points, the turns its turn behaviour, the effects and
// the coming elements what the creature holds, and the texts follow the language.
TEST_F(DuelSceneTest, TheStatusDisplayersFollowTheCreaturesTheRoundAndTheLanguage) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(4);
  Creature* player = GameController::RoundController()->CreatureSequence()[0].get();
  const CreatureStatus* status = StatusOf(player);
  ASSERT_NE(status, nullptr);
  ASSERT_TRUE(status->gameObject()->transform()->IsChildOf(player->Ui()->transform()));
  const auto* heading = world().FindObjectOfType<RoundStatusText>();
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text->text(), "Round 1   Player's round");
  EXPECT_EQ(status->name->text(), "Player");
  EXPECT_EQ(status->hitPoints->text(), "HP 30/30");
  EXPECT_FLOAT_EQ(status->hitPointBar->fillAmount(), 1);
  EXPECT_EQ(status->turns->text(), "Turns 3/3");
  EXPECT_EQ(status->effectsLabel->text(), "Effects:");
  EXPECT_TRUE(status->effects->none->activeSelf());
  int coming = 0;
  for (const auto& slot : status->coming->slots)
    if (slot->gameObject()->activeSelf()) {
      EXPECT_EQ(slot->GetComponent<engine::Text>()->text(), ElementGlyph(slot->Element()));
      ++coming;
    }
  EXPECT_EQ(coming, 5);

  // Hit points set without an event and taken by a hit: the text at the next frame, the bar
  // gliding there, red below a third.
  player->Stats()->SetHpCurrent(21);
  Tick();
  EXPECT_EQ(status->hitPoints->text(), "HP 21/30");
  RunFor(1);
  EXPECT_FLOAT_EQ(status->hitPointBar->fillAmount(), 0.7f);
  const engine::Color healthy = status->hitPointBar->color();
  player->ApplyDamage(13);
  RunFor(1);
  EXPECT_EQ(status->hitPoints->text(), "HP  8/30");
  EXPECT_NEAR(status->hitPointBar->fillAmount(), 8.f / 30, 1e-5);
  EXPECT_GT(status->hitPointBar->color().r, healthy.r);

  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  Tick();
  EXPECT_EQ(status->hitPoints->text(), "生命  8/30");
  EXPECT_EQ(status->turns->text(), "行动点 3/3");
  EXPECT_EQ(status->name->text(), "玩家");
  EXPECT_THAT(heading->text->text(), ::testing::HasSubstr("第1回合"));
}

// A lasting effect shows in a slot with its title and power, anew when its power changes, and
// the slot goes with the effect.
TEST_F(DuelSceneTest, TheEffectsDisplayerShowsEachLastingEffectWithItsPower) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  Creature* computer = GameController::RoundController()->CreatureSequence()[1].get();
  const CreatureStatus* status = StatusOf(computer);
  ASSERT_NE(status, nullptr);
  computer->CastSpell(SpellSetting::GetBySpellType(SpellType::EarthInBarrier), 0);
  RunFor(3);
  const auto& effects = computer->Effects()->DurableEffects();
  ASSERT_FALSE(effects.empty());
  const auto& first = status->effects->slots.front();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(status->effects->none->activeSelf());
  EXPECT_EQ(first->ShownEffect(), effects.front());
  EXPECT_EQ(first->GetComponent<engine::Text>()->text(),
            effects.front()->Title() + " " + std::to_string(effects.front()->Power()));
  const std::shared_ptr<Effect> shown = effects.front();
  computer->Effects()->RemoveEffect(shown, nullptr);
  ASSERT_TRUE(computer->Effects()->DurableEffects().empty());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(status->effects->none->activeSelf());
}

// Once a side falls, the result stands over the duel: who won, in how many rounds, the hit points
// left, and the button home, which holds the keys' selection; the way home of the match is hidden.
// The match is over at the death, and the result comes once the fallen mage's death has played.
TEST_F(DuelSceneTest, TheResultScreenTellsWhoWonInHowManyRoundsAndTheHitPointsLeft) {
  struct Case {
    GameMode mode;
    int fallen;
    const char* winner;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {GameMode::AiVs, 1, "You win!", "Player: 30/30 HP left", "Computer: 0/30 HP left"},
      {GameMode::AiVs, 0, "You lose.", "Player: 0/30 HP left", "Computer: 30/30 HP left"},
      {GameMode::LocalVs, 0, "Player 2 wins!", "Player 1: 0/30 HP left", "Player 2: 30/30 HP left"},
  };
  RegisterGameContent(world());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.winner);
    GameContext::SetGameMode(c.mode);
    ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
    RunFor(4.f);
    VsGameRoundController* rounds = GameController::RoundController();
    engine::GameObject* result = world().Find("Result");
    EXPECT_EQ(result, nullptr) << "hidden while the match plays";
    Creature* fallen = rounds->CreatureSequence()[static_cast<std::size_t>(c.fallen)].get();
    fallen->Stats()->Kill();
    RunFor(1.f);
    EXPECT_TRUE(rounds->HasGameResult()) << "the match does not wait for the fall";
    EXPECT_EQ(world().Find("Result"), nullptr) << "the fall plays before the result";
    engine::Animator* animator = fallen->gameObject()->GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    for (float waited = 0; waited < 2 && !world().Find("Result"); waited += 0.1f) RunFor(0.1f);
    result = world().Find("Result");
    ASSERT_NE(result, nullptr);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f) << "the death clip has ended";
    const auto line = [&](const char* name) {
      engine::Transform* found = result->transform()->Find(name);
      auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
      return text ? text->text() : std::string("(none)");
    };
    EXPECT_EQ(line("Winner"), c.winner);
    EXPECT_EQ(line("Rounds"), "Rounds played: 1");
    EXPECT_EQ(line("Hit Points 1"), c.first);
    EXPECT_EQ(line("Hit Points 2"), c.second);
    EXPECT_EQ(world().Find("Leave"), nullptr);
    RunFor(10.f);
    EXPECT_EQ(world().scenes().GetActiveScene().name(), kDuelScene) << "the result waits";
    engine::GameObject* selected = engine::EventSystem::current()->currentSelectedGameObject();
    EXPECT_EQ(selected ? selected->name() : "(none)", "Continue");
  }
  // The lines follow the language, the names in them too.
  Localization::SetCurrentLanguage(LocalizationLanguageTypes::Chinese);
  engine::GameObject* result = world().Find("Result");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->transform()->Find("Winner")->GetComponent<engine::Text>()->text(), "玩家二获胜！");
  EXPECT_EQ(result->transform()->Find("Hit Points 1")->GetComponent<engine::Text>()->text(), "玩家一：剩余生命0/30");
  EXPECT_EQ(result->transform()->Find("Rounds")->GetComponent<engine::Text>()->text(), "回合数：1");
}

// A restart point of a match versus the computer opens the game's duel scene anew, where the
// match saver resumes the point's snapshot.
TEST_F(DuelSceneTest, ARestartPointOpensTheDuelAgainAndResumesItsMatch) {
  RegisterGameContent(world());
  GameContext::SetGameMode(GameMode::AiVs);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  GameModeSaveData point;
  point.gameMode = GameMode::AiVs;
  point.matchSaveData.emplace();
  point.matchSaveData->Save();
  ASSERT_EQ(point.matchSaveData->creatureSaveDatas.size(), 2u);
  point.matchSaveData->creatureSaveDatas[1].hpCurrent = 7;
  std::vector<std::string> loaded;
  world().scenes().sceneLoaded.Add(
      [&loaded](engine::Scene scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });

  point.LoadGame();
  RunFor(0.25f);
  EXPECT_EQ(loaded, std::vector<std::string>{kDuelScene});
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 0) << ::testing::PrintToString(logs().Lines());
  const auto& sequence = GameController::RoundController()->CreatureSequence();
  ASSERT_EQ(sequence.size(), 2u);
  EXPECT_EQ(sequence[1]->Stats()->HpCurrent(), 7);
}

}  // namespace duel_scene_test
}  // namespace wx
