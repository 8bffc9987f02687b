// The service panels: the store's login test, the save-data test, the medal tester and the
// transition tester.
#include "debug/panels/service_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/immediate_gui.h"
#include "engine/platform/haoyou_sdk.h"
#include "engine/testing/fixture.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "framework/numbers/float_behaviour.h"
#include "persistence/tests/values_test_support.h"
#include "transitions/simple_transition_manager.h"

namespace wx {
namespace {

class ServicePanelsTest : public values_test::ValuesTest {
 protected:
  // Tells whether the store received a call of this name. The list is held in a local so that
  // begin and end belong to the same container.
  static bool Called(const std::string& call) {
    const auto calls = engine::HaoYouSdk::Current().Calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
};

TEST_F(ServicePanelsTest, LoginWithACachedUserShowsItWithoutCallingTheStore) {
  auto* panel = Make("Login")->AddComponent<HaoYouLoginTest>();
  // The token is set on purpose, so that the check below can prove it is left out of the displayed
  // text.
  engine::HaoYouSdk::Current().SetCachedUser(engine::HaoYouUser{"hy-7", "七", "token-7"});
  panel->Login();
  Tick();
  EXPECT_FALSE(Called("Login"));
  EXPECT_EQ(panel->DisplayingText(), "Get cached user = {userId = hy-7, nick = 七}");
  EXPECT_EQ(panel->DisplayingText().find("token"), std::string::npos) << "the token is never shown";
}

TEST_F(ServicePanelsTest, TheStoresAnswerReachesTheStatusOnTheGamesThread) {
  auto* label = Make("Status")->AddComponent<engine::Text>();
  auto* panel = Make("Login")->AddComponent<HaoYouLoginTest>();
  panel->uiText = label;
  engine::HaoYouSdk& sdk = engine::HaoYouSdk::Current();
  // This is the account a login answers with as long as no other answer is scripted.
  sdk.SetDefaultAccount(engine::HaoYouUser{"hy-9", "九", "token-9"});
  panel->SetUserListener();
  Tick();
  EXPECT_EQ(label->text(), "Set listener");
  panel->Login();
  // The order matters: WaitIdle lets the store finish its work, and the Tick after it brings the
  // answer to the game's thread, where the label is written. Reading the label before both have
  // run would show the older status.
  sdk.WaitIdle();
  Tick();
  EXPECT_EQ(label->text(), "Login succeeded: id = hy-9, nick = 九");
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Login succeed: user = {userId = hy-9, nick = 九}"));
  sdk.Script(engine::HaoYouRequest::Login, engine::HaoYouAnswer::Fail(3, "no network"));
  // A user still cached would be shown without calling the store, as the test above checks, and
  // the scripted failure would never be reached.
  sdk.Logout();
  panel->Login();
  sdk.WaitIdle();
  Tick();
  EXPECT_EQ(label->text(), "Login failed: code = 3, msg = no network");
  // Here the call itself goes wrong, so no answer is awaited: one frame is enough for the status
  // to show the exception's text.
  sdk.Script(engine::HaoYouRequest::Login, engine::HaoYouAnswer::Throw("bridge down"));
  panel->Login();
  Tick();
  EXPECT_EQ(label->text(), "Login exception: bridge down");
}

TEST_F(ServicePanelsTest, MedalTesterShowsTheMedalAndItsPoints) {
  auto* number = Make("Points")->AddComponent<FloatBehaviour>();
  // The maximum 5 and the value 3 differ from what the tester has to set, so a number it left
  // untouched would fail the checks below.
  number->SetMaxValue(5);
  number->SetValue(3.f);
  engine::GameObject* object = Make("Tester");
  // The object stays inactive until the number is assigned, so the tester finds it when it first
  // becomes active. The number is checked straight after activation, with no frame in between.
  object->SetActive(false);
  auto* tester = object->AddComponent<MedalTester>();
  tester->syncProgressPoints = number;
  object->SetActive(true);
  EXPECT_EQ(number->MinValue(), 0);
  EXPECT_EQ(number->MaxValue(), 1) << "without a medal";
  EXPECT_EQ(number->Value(), 0);

  // (progressive, maximum points, the number's maximum)
  const std::tuple<bool, int, float> cases[] = {{true, 4, 4}, {false, 4, 1}};
  // Adding 9 goes past each maximum. A progressive medal with 4 points stops at 4; one that is not
  // progressive counts to 1, whatever its maxProgressPoints says.
  for (const auto& [progressive, points, max] : cases) {
    auto* medal = world().resources().Create<Medal>("medal");
    medal->progressive = progressive;
    medal->maxProgressPoints = points;
    tester->SetActor(engine::Ref<Medal>(medal));
    tester->ChangeProgressPointsBy(9);
    Tick();
    EXPECT_EQ(number->MaxValue(), max);
    EXPECT_EQ(number->Value(), max) << "the medal clamps the points";
    // Clearing takes the value back to 0 on the next frame, so each case starts from an empty
    // number.
    tester->Clear();
    Tick();
    EXPECT_EQ(number->Value(), 0);
  }
}

TEST_F(ServicePanelsTest, TransitionTesterShowsTheStateAndMovesIt) {
  engine::GameObject* screen = Make("Screen");
  auto* transition = screen->AddComponent<SimpleTransitionManager>();
  auto* tester = Make("Tester")->AddComponent<TransitionManagerTester>();
  tester->transition = transition;
  auto& recorder = engine::ImmediateGui::Of(world()).recorder();
  // The buttons exist for the recorder only once they have been drawn, so a frame has to pass
  // before the click.
  Tick();
  ASSERT_TRUE(recorder.ClickOn("Out"));
  // Gives the transition time to take the click and finish; the title then shows the object's name
  // with the state reached.
  RunFor(2);
  EXPECT_NE(recorder.Find("Screen [Out]"), nullptr);
  EXPECT_EQ(recorder.Find("Out")->position.width, 50);
  world().input().PressKey(engine::KeyCode::I);
  RunFor(2);
  EXPECT_EQ(transition->State(), TransitionManager::StateTypes::In);
}

// The console's save data is absent here: every call fails, the waiting ones at once and the
// others on a later frame; each outcome is logged and nothing is raised.
TEST_F(ServicePanelsTest, SaveDataTestLogsEachOutcomeAndRaisesNothingOnAFailedRead) {
  auto* text = Make("Text")->AddComponent<engine::Text>();
  text->SetText("五行");
  auto* panel = Make("Save Data")->AddComponent<PS4SaveDataProxyTest>();
  panel->textSource = text;
  panel->textFileName = "text.txt";
  panel->imageFileName = "image.jpg";
  int raised = 0;
  // Both events count into the same variable, so one check at the end covers texts and images.
  panel->onTextLoaded.AddListener([&](const std::string&) { ++raised; });
  panel->onImageLoaded.AddListener([&](const engine::Ref<engine::Texture>&) { ++raised; });
  struct Case {
    std::function<void()> call;
    std::string line;
    bool answersLater;
  };
  // The last field says when the line is due. With true it must be missing right after the call
  // and appear in a later frame; with false it must be there at once. LoadText(true) and
  // LoadText(false) log the same line and differ only in this.
  const Case cases[] = {
      {[&] { panel->SaveText(true); }, "Save text completed, success = False", true},
      {[&] { panel->LoadText(true); }, "Load text completed, success = False", true},
      {[&] { panel->LoadText(false); }, "Load text completed, success = False", false},
      {[&] { panel->LoadImage(true); }, "Load image completed, success = False", true},
      {[&] { panel->LoadImage(false); }, "Load image completed, success = False", false},
      {[&] { panel->LogFileExists(); }, "File exists: text = False, image = False", false},
      {[&] { panel->DeleteFiles(); }, "Delete text & image files", false},
  };
  for (const Case& c : cases) {
    logs().Clear();
    c.call();
    EXPECT_EQ(logs().Has(engine::LogType::Log, c.line), !c.answersLater) << c.line;
    Tick();
    Tick();
    // Comparing the whole list, not just searching it, proves that each call logs its line exactly
    // once and nothing besides.
    EXPECT_EQ(logs().Texts(engine::LogType::Log), std::vector<std::string>{c.line});
  }
  EXPECT_EQ(raised, 0);

  logs().Clear();
  panel->SaveText(false);
  // No picture was given to the panel, so even the save that does not wait ends without a line.
  panel->SaveImage(true);
  Tick();
  Tick();
  EXPECT_TRUE(logs().Texts(engine::LogType::Log).empty()) << "a waiting save and a save without a picture say nothing";
}

// An answer that comes after its panel is gone reaches nothing.
TEST_F(ServicePanelsTest, ASaveDataAnswerAfterThePanelIsGoneIsDropped) {
  engine::GameObject* object = Make("Save Data");
  auto* panel = object->AddComponent<PS4SaveDataProxyTest>();
  panel->textFileName = "text.txt";
  panel->LoadText(true);
  // The panel is destroyed while its read is still unanswered. The two frames below are the time
  // in which the answer was logged in the test above, so a late answer would show up here.
  engine::DestroyImmediate(object);
  Tick();
  Tick();
  EXPECT_FALSE(logs().Has(engine::LogType::Log, "Load text completed, success = False"));
}

}  // namespace
}  // namespace wx
