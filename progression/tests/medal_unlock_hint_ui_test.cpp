/*
 * Tests how unlocked lockables are turned into hints on screen. The component watches the
 * lockables of its groups, shows an instant hint for each new unlock, and remembers the unlocks
 * for the ending hints shown on request. A small command notes the name its agent carries when a
 * hint is played, so the two recorded lists give the order of display: instant hints by time of
 * unlocking, ending hints by group.
 */
#include "progression/medal_unlock_hint_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "persistence/document/save_file.h"
#include "progression/lockable_object_agents.h"

namespace wx {
namespace {

// A hint that notes the lockable its agent shows and lasts one frame.
class NoteHintCommand : public RoutineCommandBehavior {
 public:
  engine::Ref<LockableObjectAgent> agent;
  // Not owned: it points to a vector of the fixture and must be set before the command runs.
  std::vector<std::string>* shown = nullptr;

 protected:
  engine::Routine RoutineCommand() override {
    // The agent is read as the routine starts, so its lockable has to be set before the command is
    // played.
    shown->push_back(agent->Actor() ? agent->Actor()->name() : "none");
    co_await engine::NextFrame();
  }
};

class MedalUnlockHintUiTest : public engine::testing::EngineTest {
 protected:
  MedalUnlockHintUiTest() { world().resources().CreateAt<SaveFile>("Save/save", "save"); }

  LockableObjectList* MakeList(const std::string& name) {
    auto* list = world().resources().Create<LockableObjectList>(name + "s");
    auto* lockable = world().resources().Create<LockableObject>(name);
    lockable->lockMedal = world().resources().Create<Medal>(name + " medal");
    lockable->lockMedal->reportProgressEnabled = false;
    // Until it is enabled the lockable does not follow its medal, and earning the medal would
    // raise no unlock.
    lockable->OnEnable();
    list->lockableObjects = {lockable};
    return list;
  }
  MedalLockableObjectsUnlockHintUi::HintUi MakeHint(const std::string& name, std::vector<std::string>* shown) {
    engine::GameObject* root = Make(name);
    auto* command = root->AddComponent<NoteHintCommand>();
    command->agent = root->AddComponent<LockableObjectAgent>();
    command->shown = shown;
    MedalLockableObjectsUnlockHintUi::HintUi hint;
    hint.root = root->transform();
    hint.displayCommand = command;
    hint.isDisplaying = root->AddComponent<BoolBehaviour>();
    return hint;
  }
  static void Earn(LockableObjectList* list) { list->lockableObjects.front()->lockMedal->SetIsUnlocked(true); }

  std::vector<std::string> instant, ending;
};

TEST_F(MedalUnlockHintUiTest, UnlocksOfOneFrameAreHintedInTheirOrderAndEndingHintsGoByGroup) {
  LockableObjectList* arenas = MakeList("arena");
  LockableObjectList* skins = MakeList("skin");
  auto* hints = Make("hints")->AddComponent<MedalLockableObjectsUnlockHintUi>();
  hints->lockableObjectsGroups.resize(2);
  // Arenas come first here but are earned second below, so the two orders of display cannot be
  // confused.
  hints->lockableObjectsGroups[0].lockableObjectList = arenas;
  hints->lockableObjectsGroups[1].lockableObjectList = skins;
  hints->instantHintUi = MakeHint("instant", &instant);
  hints->endingHintUi = MakeHint("ending", &ending);
  Tick();

  // Nothing is unlocked yet, so no hint is played and the display does not stay marked as showing.
  hints->DisplayEndingHints();
  EXPECT_TRUE(ending.empty());
  EXPECT_FALSE(hints->endingHintUi.IsDisplaying());

  Earn(skins);
  Earn(arenas);
  // A hint lasts one frame; six ticks are enough to play both in turn and close the display.
  for (int frame = 0; frame < 6; ++frame) Tick();
  EXPECT_EQ(instant, (std::vector<std::string>{"skin", "arena"}));
  EXPECT_FALSE(hints->instantHintUi.IsDisplaying());

  // Earned again after a clear: listed once.
  skins->lockableObjects.front()->lockMedal->Clear();
  Earn(skins);
  // The skin is already listed, so its second unlock adds no entry, and the last check shows that
  // it brings no further instant hint.
  EXPECT_EQ(hints->UnlockedLockablesSinceStart().size(), 2u);

  hints->DisplayEndingHints();
  EXPECT_TRUE(hints->endingHintUi.IsDisplaying());
  for (int frame = 0; frame < 6; ++frame) Tick();
  EXPECT_EQ(ending, (std::vector<std::string>{"arena", "skin"}));
  EXPECT_FALSE(hints->endingHintUi.IsDisplaying());
  EXPECT_EQ(instant.size(), 2u);
}

}  // namespace
}  // namespace wx
