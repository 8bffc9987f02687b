#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/ui/input_field.h"
#include "persistence/document/save_file.h"
#include "persistence/document/save_file_debugger.h"
#include "persistence/document/save_file_event_trigger.h"
#include "persistence/document/save_file_number_sync.h"
#include "persistence/tests/save_test_support.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SaveFileComponentsTest : public engine::testing::EngineTest {
 protected:
  SaveFileComponentsTest() {
    file = save_test::MakeSaveFile();
    manual = world().resources().CreateAt<save_test::ManualSaveEngine>("Save/Engines/manual", "manual");
    save_test::StartSaveSystem(manual);
  }

  SaveFile* file = nullptr;
  save_test::ManualSaveEngine* manual = nullptr;
};

TEST_F(SaveFileComponentsTest, TheNumberOfLoadsIsShownFromTheFirstCompletedLoad) {
  auto* sync = Make("loads")->AddComponent<SaveFileNumberSync>();
  EXPECT_EQ(sync->ValueAsFloat(), 0);
  EXPECT_EQ(sync->MaxValueAsFloat(), 2147483648.f);
  EXPECT_EQ(sync->MinValueAsFloat(), 0);
  sync->SetMaxValueAsFloat(3);
  EXPECT_EQ(sync->MaxValueAsFloat(), 2147483648.f);
  manual->CompleteLoad(0, true, "{}");
  EXPECT_EQ(sync->ValueAsFloat(), 1);
  file->Load();
  manual->CompleteLoad(1, false, "");
  EXPECT_EQ(sync->ValueAsFloat(), 2);
}

TEST_F(SaveFileComponentsTest, TheTriggerRaisesItsEventOnEveryRefreshWhileEnabled) {
  manual->CompleteLoad(0, true, "{}");
  auto* trigger = Make("trigger")->AddComponent<SaveFileEventTrigger>();
  int refreshed = 0;
  trigger->dataRefreshed.AddListener([&] { ++refreshed; });
  file->Load();
  manual->CompleteLoad(1, true, "{}");
  EXPECT_EQ(refreshed, 1);
  file->RevertUnsavedChanges();
  EXPECT_EQ(refreshed, 2);
  trigger->SetEnabled(false);
  file->Load();
  manual->CompleteLoad(2, true, "{}");
  EXPECT_EQ(refreshed, 2);
}

TEST_F(SaveFileComponentsTest, TheDebuggerShowsAndReplacesTheCurrentDocument) {
  manual->CompleteLoad(0, true, "{}");
  file->Data()->SetInt("coins", 2);
  auto* debugger = Make("debugger")->AddComponent<SaveFileDebugger>();
  std::vector<std::string> shown;
  debugger->onToJson.AddListener([&](const std::string& text) { shown.push_back(text); });
  debugger->ToJson();
  ASSERT_THAT(shown, ElementsAre(file->Data()->Json()));
  EXPECT_NE(shown[0].find("\"coins\""), std::string::npos);

  int refreshed = 0;
  file->DataRefreshed.Add([&](SaveFile*) { ++refreshed; });
  auto* field = Make("field")->AddComponent<engine::InputField>();
  SaveData typed;
  typed.SetInt("gems", 7);
  field->SetText(typed.Json());
  debugger->ReadJsonFrom(field);
  EXPECT_EQ(file->Data()->GetInt("gems"), 7);
  EXPECT_FALSE(file->Data()->HasInt("coins"));
  EXPECT_EQ(refreshed, 0);
  EXPECT_THAT(manual->saves, IsEmpty());
  debugger->ReadJsonFrom(static_cast<const engine::InputField*>(nullptr));
  EXPECT_EQ(file->Data()->GetInt("gems"), 7);
}

}  // namespace
}  // namespace wx
