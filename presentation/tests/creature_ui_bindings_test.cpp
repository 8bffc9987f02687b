// The components through which scenes show a creature: its events as scene events, its behaviour
// as numbers, a saved creature's record, and the tile the keys start from.
#include "presentation/creature_ui_bindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duel/creature_action_cast_spell_settings.h"
#include "duel/creature_stats.h"
#include "duel/player_mage_behaviour.h"
#include "duel/round_controller.h"
#include "duel/tests/match_test.h"
#include "engine/ui/button.h"
#include "framework/numbers/int_behaviour.h"
#include "presentation/creature_event_trigger.h"
#include "rules/board/spell_element_button.h"
#include "rules/spells/spell_cast_info.h"
#include "ui/selection/keep_child_selectables_selected.h"

namespace wx {
namespace {

class CreatureUiBindingsTest : public duel_test::MatchTest {
 protected:
  // The cast settings have to exist at their resource path before a test casts a spell, so the
  // fixture creates them ahead of every test body.
  CreatureUiBindingsTest() {
    world().resources().CreateAt<CreatureActionCastSpellSettings>(CreatureActionCastSpellSettings::kResourcePath,
                                                                  "cast_spell");
  }
  // Casts one spell that goes off three times: the curve gives 3 for powers 1 to 7. Frames of
  // 0.125 seconds then run until the player's actions are complete. The limit of 200 frames, 25
  // seconds of game time, ends the loop if they never complete.
  void CastThree() {
    flame->castsByPower = engine::AnimationCurve::Constant(1, 7, 3);
    player->CastSpell(std::make_shared<SpellCastInfo>(player, enemy, flame, 0));
    for (int frame = 0; frame < 200 && !player->ActionController().AllComplete(); ++frame) Tick(0.125f);
  }
  // The player's creature played from this device.
  void PlayLocally() {
    // Destroyed immediately, not at the end of the frame, so the old turns object is gone before
    // the local behaviour is added below the same creature.
    engine::DestroyImmediate(Turns(player)->gameObject());
    Make("local", player->gameObject())->AddComponent<PlayerMageBehaviour>();
  }
};

// One trigger is taken through disabled, enabled and enabled again, then pointed at the other
// creature. Every listener writes to the same list, so the checks cover order and repeats as well
// as which events arrive.
TEST_F(CreatureUiBindingsTest, TheTriggerRaisesEachCastWithItsInfoAndFollowsItsActorOnlyWhileEnabled) {
  engine::GameObject* holder = Make("trigger");
  auto* trigger = holder->AddComponent<CreatureEventTrigger>();
  std::vector<std::string> seen;
  std::vector<const SpellCastInfo*> casts;
  trigger->onSpellCast.AddListener([&](std::shared_ptr<SpellCastInfo> cast) {
    seen.push_back("cast");
    casts.push_back(cast.get());
  });
  trigger->onSpellContinuousCast.AddListener([&](std::shared_ptr<SpellCastInfo> cast) {
    seen.push_back("again");
    casts.push_back(cast.get());
  });
  trigger->onOpponentSpellCast.AddListener([&] { seen.push_back("opponent casts"); });
  trigger->onSelfKilled.AddListener([&](const engine::Ref<Creature>&) { seen.push_back("killed"); });

  // Disabled before it gets its actor, so that setting an actor on a disabled trigger is shown not
  // to start the listening.
  trigger->SetEnabled(false);
  trigger->SetActor(player);
  CastThree();
  EXPECT_TRUE(seen.empty()) << "a disabled trigger listens to nothing";
  // Switching on, off and on again would leave two subscriptions if disabling did not remove the
  // first, and each cast would then appear twice in the list.
  trigger->SetEnabled(true);
  trigger->SetEnabled(false);
  trigger->SetEnabled(true);
  CastThree();
  // The first of the three casts arrives as the cast itself and the other two as continuous casts.
  // All three carry an info, and the first and last carry the same one.
  EXPECT_EQ(seen, (std::vector<std::string>{"cast", "again", "again"}));
  ASSERT_EQ(casts.size(), 3u);
  EXPECT_EQ(casts[0], casts[2]);

  // A death that respawns is not the creature's death.
  seen.clear();
  player->Stats()->FakeKilled.Invoke(player->Stats());
  EXPECT_TRUE(seen.empty());
  // 1000 is far above the 30 hit points, so this one hit kills.
  player->ApplyDamage(1000);
  EXPECT_EQ(seen, (std::vector<std::string>{"killed"}));

  // The opponent's casts, seen from its opponent.
  seen.clear();
  // The player still does the casting, but the trigger now belongs to the enemy, for whom the
  // player is the opponent. The event is raised once for the whole threefold spell, and the
  // enemy's own cast events stay silent.
  trigger->SetActor(enemy);
  CastThree();
  EXPECT_EQ(seen, (std::vector<std::string>{"opponent casts"}));
}

// The first half reads two kinds of behaviour number before and after a creature is set. The
// second half activates a record display that was given no saved data and reads the defaults it
// fills in.
TEST_F(CreatureUiBindingsTest, BehaviourNumbersAndASavedRecordWithItsDefaults) {
  auto* type = Make("type")->AddComponent<CreatureBehaviourNumberSync>();
  auto* can = Make("can")->AddComponent<CreatureBehaviourNumberSync>();
  // The other component keeps its default kind, which the checks below show to be the behaviour
  // type.
  can->numberType = CreatureBehaviourNumberSync::NumberType::CanDoOperation;
  EXPECT_EQ(type->ValueAsFloat(), 0);
  EXPECT_EQ(can->ValueAsFloat(), 1) << "without a creature";
  EXPECT_EQ(type->MaxValueAsFloat(), 2);
  type->SetActor(player);
  can->SetActor(player);
  EXPECT_EQ(type->ValueAsFloat(), static_cast<float>(CreatureBehaviourType::RemotePlayer));
  EXPECT_EQ(can->ValueAsFloat(), 0) << "no turns left";

  engine::GameObject* holder = Make("record");
  // Kept inactive until the three numbers and the listener are in place, because the record is
  // shown on activation and nothing asks for it again afterwards.
  holder->SetActive(false);
  auto* hp = Make("hp")->AddComponent<IntBehaviour>();
  auto* turnsPerRound = Make("turns per round")->AddComponent<IntBehaviour>();
  auto* turnsLeft = Make("turns left")->AddComponent<IntBehaviour>();
  turnsPerRound->maxValue = turnsLeft->maxValue = 9;  // as the scene's displays have
  auto* sync = holder->AddComponent<CreatureSaveDataInfoSync>();
  sync->hp = hp;
  sync->turnsPerRound = turnsPerRound;
  sync->turnsLeft = turnsLeft;
  int board = 0;
  sync->boardLength.AddListener([&](int length) { board = length; });
  holder->SetActive(true);
  // Hit points get their maximum as well as their value. The board length goes out only through
  // the event, and 7 replaces the 0 that `board` started with.
  EXPECT_EQ(sync->hp->Value(), 30);
  EXPECT_EQ(sync->hp->MaxValue(), 30);
  EXPECT_EQ(sync->turnsPerRound->Value(), 3);
  EXPECT_EQ(sync->turnsLeft->Value(), 3);
  EXPECT_EQ(board, 7);
}

// Follows the name through three states: a creature without a remote player, a remote player
// arriving later, and no creature.
TEST_F(CreatureUiBindingsTest, TheRemoteNameFollowsTheOnlinePlayerBehindTheCreature) {
  engine::GameObject* holder = Make("remote name");
  holder->SetActive(false);
  auto* sync = holder->AddComponent<CreatureRemoteInfoSync>();
  std::vector<std::string> shown;
  sync->displayName.AddListener([&](const std::string& name) { shown.push_back(name); });
  holder->SetActive(true);
  sync->SetActor(player);
  // An empty name must really be sent, not merely left out, or a name shown earlier would stay on
  // screen.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "") << "no remote player yet";
  // The name arrives with the lobby's members, after the match has begun: the next frame shows it.
  CreatureRemoteInfo remote;
  remote.userInfo = {"user-7", "Lan"};
  player->SetRemoteInfo(remote);
  Tick();
  EXPECT_EQ(shown.back(), "Lan");
  // No frame runs before the next check, so clearing the creature has to send the empty name from
  // within SetActor.
  sync->SetActor(nullptr);
  EXPECT_EQ(shown.back(), "");
}

TEST_F(CreatureUiBindingsTest, TheKeysStartFromTheMiddleVisibleTileOfTheFrontRowInThePlayersRound) {
  PlayLocally();
  VsGameRoundController* rounds = MakeRoundController();
  rounds->SetupRoundFor(player, 3);
  ElementsBoard* board = player->ElementsBoard();
  // The tiles come without a button here, and the setter hands the keeper a tile's button, so each
  // tile needs one before the setter is asked.
  for (const engine::Ref<SpellElementButton>& tile : board->buttons) tile->gameObject()->AddComponent<engine::Button>();
  engine::GameObject* holder = Make("keeper");
  holder->SetActive(false);
  auto* keeper = holder->AddComponent<KeepChildSelectablesSelected>();
  auto* setter = holder->AddComponent<CreatureUisKeepSelectedDefaultSetter>();
  holder->SetActive(true);
  // Looks the button up by tile index, so the expectations below can name tiles by number.
  auto tile = [&](int index) { return board->buttons[static_cast<size_t>(index)]->UiButton(); };

  // Row 1 is tiles 7 to 13; with 9 and 13 hidden, five stand and the third of them is 10.
  board->buttons[9]->SetVisible(false);
  board->buttons[13]->SetVisible(false);
  // Tiles 7, 8, 10, 11 and 12 remain. The middle is counted among the visible tiles, not by
  // column, and the setter is called by hand after each change of visibility.
  setter->UpdateDefaultChildSelectable();
  EXPECT_EQ(keeper->defaultChildSelectable.get(), tile(10));
  // With all of row 1 hidden, the row behind it becomes the front one: tiles 0 to 6, whose middle
  // is 3.
  for (int index = 7; index < 14; ++index) board->buttons[static_cast<size_t>(index)]->SetVisible(false);
  setter->UpdateDefaultChildSelectable();
  EXPECT_EQ(keeper->defaultChildSelectable.get(), tile(3));

  // The computer's round has none.
  rounds->SetupRoundFor(enemy, 3);
  // The earlier default, tile 3, has to be cleared and not merely left unchanged, so the keeper
  // ends with null.
  setter->UpdateDefaultChildSelectable();
  EXPECT_EQ(keeper->defaultChildSelectable.get(), nullptr);
}

}  // namespace
}  // namespace wx
