/*
 * Runs the load, save and wait commands against a save system and checks when each ends and which
 * outcome it reports. One test uses the local file engine; the others use a manual engine that
 * holds back installation or completes requests only when told to, so the test decides the moment
 * of every answer. The save system has to be started with its engine before a command executes.
 * Outcomes are collected as text from the success and fail events, next to what the commands log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "flow/commands/save_engine_load_command.h"
#include "flow/commands/save_engine_save_command.h"
#include "flow/commands/save_engine_wait_loaded_command.h"
#include "persistence/document/local_file_save_engine.h"
#include "persistence/tests/save_test_support.h"

namespace wx {
namespace {

using engine::LogType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SaveCommandsTest : public engine::testing::EngineTest {
 protected:
  SaveCommandsTest() { file = save_test::MakeSaveFile(); }

  // The command on an object of its own, its outcomes written down as "success" or "fail <message>".
  template <class Command>
  Command* MakeCommand(float timeLimit = 0) {
    // Both listeners write into the fixture's shared list, so outcomes of repeated executions pile
    // up in order.
    auto* command = Make("Command")->AddComponent<Command>();
    command->SetTimeLimit(timeLimit);
    command->onSuccess.AddListener([this] { outcomes.push_back("success"); });
    command->onFail.AddListener([this](const std::string& message) { outcomes.push_back("fail " + message); });
    return command;
  }

  SaveFile* file = nullptr;
  std::vector<std::string> outcomes;
};

TEST_F(SaveCommandsTest, LoadingWithAnInstalledLocalEngineEndsInItsFirstStep) {
  save_test::StartSaveSystem(world().resources().CreateAt<LocalFileSaveEngine>("Save/Engines/local", "local"));
  auto* load = MakeCommand<SaveEngineLoadCommand>();
  logs().Clear();
  load->Execute();
  EXPECT_FALSE(load->IsExecuting());
  // There is no save file yet, so the load fails with an empty message, which leaves the trailing
  // space in "fail ".
  EXPECT_THAT(outcomes, ElementsAre("fail "));
  EXPECT_TRUE(logs().Has(LogType::Log, "Loading command completed: success = False, message = "));

  ASSERT_TRUE(engine::Files::CreateDirectory(dataFolder() / "Saves").ok());
  ASSERT_TRUE(engine::Files::WriteAllText(dataFolder() / "Saves" / "save.dat", "{}").ok());
  load->Execute();
  EXPECT_THAT(outcomes, ElementsAre("fail ", "success"));
  EXPECT_TRUE(load->success);
}

TEST_F(SaveCommandsTest, LoadingGivesUpWhenTheEngineNeverFinishesInstalling) {
  auto* manual = world().resources().CreateAt<save_test::ManualSaveEngine>("Save/Engines/manual", "manual");
  // The engine never reports that it is installed, so only the time limit can end the command.
  manual->holdInstallation = true;
  save_test::StartSaveSystem(manual);
  auto* load = MakeCommand<SaveEngineLoadCommand>(2);
  logs().Clear();
  load->Execute();
  EXPECT_TRUE(logs().Has(LogType::Log, "Wait installing SaveEngine..."));
  RunFor(1.9f);
  EXPECT_TRUE(load->IsExecuting());
  EXPECT_THAT(outcomes, IsEmpty());
  // In all 1.9 + 0.3 = 2.2 s have passed, beyond the limit of 2.
  RunFor(0.3f);
  EXPECT_FALSE(load->IsExecuting());
  EXPECT_THAT(outcomes, ElementsAre("fail Time Out"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Time out (2s)"));
  EXPECT_TRUE(logs().Has(LogType::Log, "Loading command completed: success = False, message = Time Out"));
}

TEST_F(SaveCommandsTest, SavingReportsTheOutcomeOfTheSave) {
  auto* manual = world().resources().CreateAt<save_test::ManualSaveEngine>("Save/Engines/manual", "manual");
  save_test::StartSaveSystem(manual);
  // Index 0 is the load that starting the save system asked for. It is answered first so that the
  // saves below find a loaded system.
  manual->CompleteLoad(0, true, "{}");

  // Not waiting: the command ends in the frame of the save, which completes later.
  auto* save = MakeCommand<SaveEngineSaveCommand>();
  save->Execute();
  EXPECT_FALSE(save->IsExecuting());
  ASSERT_EQ(manual->saves.size(), 1u);
  manual->CompleteSave(0, true);
  // Without waiting, the late completion raises neither event; only the success flag is set.
  EXPECT_THAT(outcomes, IsEmpty());
  EXPECT_TRUE(save->success);

  // Waiting: the failure and its message come out.
  save->waitSavingComplete = true;
  save->Execute();
  Tick();
  EXPECT_TRUE(save->IsExecuting());
  // Index 1, because the save of the first execution was number 0.
  manual->CompleteSave(1, false);
  Tick();
  EXPECT_FALSE(save->IsExecuting());
  EXPECT_THAT(outcomes, ElementsAre("fail disk full"));

  save->Execute();
  manual->CompleteSave(2, true);
  Tick();
  EXPECT_THAT(outcomes, ElementsAre("fail disk full", "success"));
}

TEST_F(SaveCommandsTest, SavingWithoutAnInstalledEngineLoadsFirstAndFailsWhenItStaysUninstalled) {
  auto* manual = world().resources().CreateAt<save_test::ManualSaveEngine>("Save/Engines/manual", "manual");
  manual->holdInstallation = true;
  save_test::StartSaveSystem(manual);
  logs().Clear();
  auto* save = MakeCommand<SaveEngineSaveCommand>(1);
  save->Execute();
  Tick();
  EXPECT_TRUE(logs().Has(LogType::Log, "Wait installing SaveEngine..."));
  // The save command runs its load on a helper object that is found by this name; it has to be
  // gone again once the command has ended, which is checked below.
  EXPECT_NE(world().Find("SaveEngineSaveCommand: Load before save"), nullptr);
  RunFor(1.2f);
  EXPECT_FALSE(save->IsExecuting());
  EXPECT_TRUE(logs().Has(LogType::Log, "Try to save while SaveEngine is not installed. Auto install SaveEngine"));
  EXPECT_THAT(logs().Texts(LogType::Warning), Contains("SaveEngine is not installed. Save failed."));
  EXPECT_THAT(outcomes, ElementsAre("fail SaveEngine is not installed. Save failed."));
  EXPECT_EQ(world().Find("SaveEngineSaveCommand: Load before save"), nullptr);
  // The failure comes before any save request reaches the engine.
  EXPECT_TRUE(manual->saves.empty());
}

TEST_F(SaveCommandsTest, WaitingForTheFirstLoadEndsOnceALoadHasCompletedEvenAFailedOne) {
  auto* manual = world().resources().CreateAt<save_test::ManualSaveEngine>("Save/Engines/manual", "manual");
  save_test::StartSaveSystem(manual);
  auto* wait = Make("Wait")->AddComponent<SaveEngineWaitLoadedCommand>();
  wait->Execute();
  RunFor(1);
  EXPECT_TRUE(wait->IsExecuting());
  // A failed load counts as completed too, so the wait cannot hang on a missing or broken save.
  manual->CompleteLoad(0, false, "");
  Tick();
  EXPECT_FALSE(wait->IsExecuting());
  // The completed load is remembered, so a second wait ends within its own call.
  wait->Execute();
  EXPECT_FALSE(wait->IsExecuting());
}

}  // namespace
}  // namespace wx
