/*
 * Tests saved choices per game mode and the row of choice entries that shows them. The fixture
 * sets up a save document, a game context in the mode AiVs and an empty row. A test gives the row
 * a saver and adds entries, each tied to a lockable whose medal decides whether it may be chosen.
 * Choices then travel from the row through the saver into the document, where the tests read the
 * raw keys. The last tests cover the chooser's tie to a transition and the number view of a
 * choice.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "duel/game_context.h"
#include "duel/tests/runtime_game_context.h"
#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "presentation/creature_skin.h"
#include "progression/choice_by_game_mode_saver.h"
#include "progression/choice_ui.h"
#include "progression/lockable_object_agents.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

class ChoiceTest : public engine::testing::EngineTest {
 protected:
  // The member initializer of row runs before this body, so the row is created before the save
  // document and the game context exist.
  ChoiceTest() {
    world().resources().CreateAt<SaveFile>("Save/save", "save");
    duel_test::CreateRuntimeGameContext(world().resources());
    GameContext::SetGameMode(GameMode::AiVs);
  }
  ChoiceByGameModeSaver* MakeSaver(int min = 0, int max = 1000) {
    // The asset name is the first part of the saved keys, as in "skin_choice_i_AiVs".
    auto* saver = world().resources().Create<ChoiceByGameModeSaver>("skin_choice");
    saver->min = min;
    saver->max = max;
    return saver;
  }
  static std::shared_ptr<SaveData> Document() { return SaveFile::Instance()->Data(); }

  // An entry of the chooser's row: a skin of that id behind a lockable, locked or not.
  ChoiceUi* AddEntry(int id, bool locked) {
    auto* skin = world().resources().Create<CreatureSkin>("skin " + std::to_string(id));
    skin->id = id;
    auto* lockable = world().resources().Create<LockableObject>("lockable_skin_" + std::to_string(id));
    lockable->lockedObject = skin;
    lockable->lockMedal = world().resources().Create<Medal>("medal " + std::to_string(id));
    lockable->lockMedal->reportProgressEnabled = false;
    // The medal holds the lock state, so unlocking it is what makes the entry available.
    if (!locked) lockable->lockMedal->SetIsUnlocked(true);
    engine::GameObject* entry = Make("entry " + std::to_string(id), row->gameObject());
    entry->AddComponent<LockableObjectInfoSync>()->SetActor(lockable);
    auto* choiceUi = entry->AddComponent<ChoiceUi>();
    choiceUi->isFocused = entry->AddComponent<BoolBehaviour>();
    choiceUi->isChosen = entry->AddComponent<BoolBehaviour>();
    return choiceUi;
  }

  ChoiceUiChooserForLockableObjects* row = Make("row")->AddComponent<ChoiceUiChooserForLockableObjects>();
};

TEST_F(ChoiceTest, EachModeAndIndexHasItsOwnKeyAndValuesAreKeptInBounds) {
  ChoiceByGameModeSaver* saver = MakeSaver();
  // 5000 is cut to the maximum of 1000 before it is stored. Index 1 adds "_1" to the key, while
  // index 0 has no suffix.
  saver->SetChoiceForGameMode(5000, GameMode::AiVs, 1);
  EXPECT_EQ(Document()->GetInt("skin_choice_i_AiVs_1"), 1000);
  saver->SetChoiceForGameMode(3, GameMode::AiVs, 0);
  EXPECT_EQ(Document()->GetInt("skin_choice_i_AiVs"), 3);
  // The story has a key of its own, so the 3 saved for AiVs does not show here.
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::Story, 0), 0);
  // 0 is the default within these bounds, and saving the default removes the key instead of
  // storing it.
  saver->SetChoiceForGameMode(0, GameMode::AiVs, 0);
  EXPECT_FALSE(Document()->HasInt("skin_choice_i_AiVs"));

  saver->SetChoiceForGameMode(4, GameMode::LocalVs, 2);
  saver->SetChoice1ForCurrentGameMode(9);
  // Clears the choices of the current mode AiVs; the LocalVs choice made above must survive.
  saver->DeleteAll();
  EXPECT_FALSE(Document()->HasInt("skin_choice_i_AiVs_1"));
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::LocalVs, 2), 4);
}

TEST_F(ChoiceTest, TheDefaultIsZeroClampedIntoTheBounds) {
  struct Case {
    int min, max, expected;
  };
  // 0 lies within 0 to 1000 and stays, is raised to 2 by the bounds 2 to 1000, and is lowered to
  // -1 by -5 to -1. Nothing was saved for this mode, so the default is what is read.
  for (const Case& c : {Case{0, 1000, 0}, Case{2, 1000, 2}, Case{-5, -1, -1}})
    EXPECT_EQ(MakeSaver(c.min, c.max)->GetChoiceForGameMode(GameMode::Encounter, 1), c.expected) << c.min;
}

TEST_F(ChoiceTest, ALockedSavedChoiceFallsBackToTheUnlockedDefaultAndIsSavedOver) {
  row->choiceSaver = MakeSaver();
  ChoiceUi* first = AddEntry(3, false);
  ChoiceUi* locked = AddEntry(7, true);
  // Added last on purpose: the fallback must pick the entry with the default id 0, not the first
  // unlocked entry, which has id 3.
  ChoiceUi* byDefault = AddEntry(0, false);
  row->SetSavedChoiceId(7);
  row->UpdateChosenUi();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning,
                         "Saved choice 7 is not unlocked (lockable_skin_7). Try to auto choose an unlocked choice."));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Auto set SavedChoiceId from 7 to 0"));
  // The fallback saved 0, the default, so the key of the refused 7 is gone.
  EXPECT_FALSE(Document()->HasInt("skin_choice_i_AiVs"));
  EXPECT_TRUE(byDefault->IsChosen());
  EXPECT_FALSE(first->IsChosen() || locked->IsChosen());

  // Choosing a locked entry warns and keeps the choice; an unlocked one is saved and shown.
  row->Choose(locked);
  EXPECT_TRUE(byDefault->IsChosen());
  row->Choose(first);
  EXPECT_EQ(row->SavedChoiceId(), 3);
  EXPECT_TRUE(first->IsChosen());
  EXPECT_FALSE(byDefault->IsChosen());
}

// The saved id defaults to 0, which no entry has, and the one entry present is locked, so the
// fallback has no candidate.
TEST_F(ChoiceTest, WithNoUnlockedEntryNothingIsChosen) {
  row->choiceSaver = MakeSaver();
  ChoiceUi* locked = AddEntry(1, true);
  row->UpdateChosenUi();
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "No unlocked choice UI. Auto choose failed."));
  EXPECT_FALSE(locked->IsChosen());
}

TEST_F(ChoiceTest, TheFocusStartsOnTheChosenEntryAndStopsAtTheEnds) {
  row->choiceSaver = MakeSaver();
  // Follows whether the focused entry could be chosen, which differs from whether it is chosen.
  row->syncFocusedChoiceCanBeChosen = row->gameObject()->AddComponent<BoolBehaviour>();
  std::vector<ChoiceUi*> entries = {AddEntry(0, false), AddEntry(1, false), AddEntry(2, true)};
  row->SetSavedChoiceId(1);
  row->UpdateChosenUi();
  row->AutoSetDefaultFocused();
  EXPECT_EQ(row->FocusedChoiceUi(), entries[1]);
  EXPECT_TRUE(row->syncFocusedChoiceCanBeChosen->Value());
  // From place 1 an offset of 3 would lead to 4; the focus stops at the last place, 2, without
  // wrapping.
  row->FocusChoiceUiByIndexOffset(3);
  EXPECT_EQ(row->FocusedChoiceUi(), entries[2]);
  EXPECT_TRUE(entries[2]->IsFocused());
  EXPECT_FALSE(entries[1]->IsFocused());
  // Entry 2 can hold the focus although it is locked, but it cannot be chosen.
  EXPECT_FALSE(row->syncFocusedChoiceCanBeChosen->Value());
  // From place 2 an offset of -5 would lead to -3 and stops at 0.
  row->FocusChoiceUiByIndexOffset(-5);
  EXPECT_EQ(row->FocusedChoiceUi(), entries[0]);
}

TEST_F(ChoiceTest, TheChooserFollowsItsEnclosingTransition) {
  engine::GameObject* page = Make("page");
  auto* transition = page->AddComponent<SimpleTransitionManager>();
  auto* chooser = Make("row", page)->AddComponent<ChoiceUiChooserForLockableObjects>();
  transition->TransitionIn(true);
  // Nothing here assigns the transition: the chooser finds it on its parent object. No tick runs
  // between the calls and the checks, so the chooser must react within the transition call.
  EXPECT_TRUE(chooser->parentTransition == transition);
  transition->TransitionOut(true);
  EXPECT_FALSE(chooser->enabled());
  transition->TransitionIn(true);
  EXPECT_TRUE(chooser->enabled());
}

TEST_F(ChoiceTest, TheNumberSyncReadsAndWritesTheCurrentModesChoice) {
  auto* number = Make("choice")->AddComponent<ChoiceByGameModeSaverNumberSync>();
  // Without a saver the number reads 0 and its lower bound is the smallest int.
  EXPECT_FLOAT_EQ(number->MinValueAsFloat(), static_cast<float>(std::numeric_limits<int>::min()));
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 0.f);
  ChoiceByGameModeSaver* saver = MakeSaver(-5, 10);
  number->SetActor(saver);
  number->choiceIndex = 1;
  // The fraction is cut toward zero, so -3.7 becomes -3 and not -4, which would also lie within -5
  // to 10.
  number->SetValueAsFloat(-3.7f);
  EXPECT_EQ(saver->GetChoiceForGameMode(GameMode::AiVs, 1), -3);
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), -3.f);
  EXPECT_FLOAT_EQ(number->MinValueAsFloat(), -5.f);
  EXPECT_FLOAT_EQ(number->MaxValueAsFloat(), 10.f);
}

}  // namespace
}  // namespace wx
