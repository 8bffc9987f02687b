/*
 * Exercises the scene-facing application helpers in a test world: opening links, copying texts,
 * turning application events into scene events, and switching a target off at once or after a
 * delay. Results are read back from the opened links, the clipboard and the log. The switching
 * tests add their component to an inactive object, fill in its fields and then activate the
 * object, because the component can act on activation and would otherwise run with its default
 * values.
 */
#include "motion/scene/application_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/game_object.h"
#include "engine/link_opener.h"
#include "engine/testing/fixture.h"
#include "engine/text_asset.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace wx {
namespace {

class ApplicationFunctionsTest : public engine::testing::EngineTest {};

TEST_F(ApplicationFunctionsTest, LinksFromTheScenesSettingsOpenAndOthersAreRefused) {
  auto* functions = Make("functions")->AddComponent<ApplicationFunctions>();
  functions->OpenUrl("https://wuxing.example/news");
  functions->OpenDetailPageOnMarket("com.example.wuxing");
  auto* asset = world().resources().Create<engine::TextAsset>("link", "http://wuxing.example/");
  functions->OpenUrl(asset);
  for (const std::string refused : {"javascript:alert(1)", "https://a b", "file:///etc/passwd", "https://x\n", ""})
    functions->OpenUrl(refused);
  // The ampersand would start a second id parameter in the market link, so this name is refused
  // too; the list below holds just the three accepted links, in call order.
  functions->OpenDetailPageOnMarket("com.example&id=other");
  EXPECT_EQ(engine::LinkOpener::Opened(),
            (std::vector<std::string>{"https://wuxing.example/news", "market://details?id=com.example.wuxing",
                                      "http://wuxing.example/"}));
  EXPECT_TRUE(logs().Has(engine::LogType::Log, "Open link: https://wuxing.example/news"));
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "Refused to open a link that is not a web or store link."));

  // With no manager in the world the call logs a warning and opens nothing, so the count stays at
  // 3.
  functions->RateMyApp();
  EXPECT_TRUE(
      logs().Has(engine::LogType::Warning, "HaoYouPageWakeUpManager has no instance. Cannot open game detail page."));
  EXPECT_EQ(engine::LinkOpener::Opened().size(), 3u);
}

TEST_F(ApplicationFunctionsTest, TextsGoToTheClipboard) {
  engine::GameObject* object = Make("functions");
  auto* functions = object->AddComponent<ApplicationFunctions>();
  functions->CopyToClipboard(std::string("code 1234"));
  EXPECT_EQ(engine::Clipboard::GetText(), "code 1234");
  auto* text = Make("label")->AddComponent<engine::Text>();
  text->SetText("from the label");
  functions->CopyToClipboard(text);
  EXPECT_EQ(engine::Clipboard::GetText(), "from the label");
  // A null label leaves the clipboard as it was; the cast names the Text overload.
  functions->CopyToClipboard(static_cast<const engine::Text*>(nullptr));
  EXPECT_EQ(engine::Clipboard::GetText(), "from the label");
}

TEST_F(ApplicationFunctionsTest, ApplicationEventsBecomeSceneEvents) {
  auto* trigger = Make("trigger")->AddComponent<ApplicationEventTrigger>();
  std::vector<std::string> raised;
  trigger->onApplicationLoseFocus.AddListener([&raised] { raised.push_back("lose focus"); });
  trigger->onApplicationGainFocus.AddListener([&raised] { raised.push_back("gain focus"); });
  trigger->onApplicationEnterPause.AddListener([&raised] { raised.push_back("pause"); });
  trigger->onApplicationExitPause.AddListener([&raised] { raised.push_back("resume"); });
  trigger->onApplicationQuitting.AddListener([&raised] { raised.push_back("quit"); });
  // No frame runs during or after these calls, so the events have to arrive within them. The
  // single shared list would also show a doubled or misplaced event.
  world().SetApplicationFocus(false);
  world().SetApplicationFocus(true);
  world().SetApplicationPause(true);
  world().SetApplicationPause(false);
  world().Quit();
  EXPECT_EQ(raised, (std::vector<std::string>{"lose focus", "gain focus", "pause", "resume", "quit"}));
}

TEST_F(ApplicationFunctionsTest, ADelayedSwitchIsCancelledByDisablingAndWaitsAnewWhenEnabled) {
  engine::GameObject* owner = Make("owner");
  engine::GameObject* target = Make("target");
  owner->SetActive(false);
  auto* activate = owner->AddComponent<AutoSetActive>();
  activate->target = target;
  activate->delay = 2;
  owner->SetActive(true);
  RunFor(1);
  // One of the two seconds has passed. The three that follow would carry the old wait past its
  // end, so a target still active shows that disabling dropped it.
  activate->SetEnabled(false);
  RunFor(3);
  EXPECT_TRUE(target->activeSelf());
  activate->SetEnabled(true);
  // A wait resumed from the second already spent would end after 1 s; active at 1.9 s and inactive
  // at 2.1 s proves a full new one.
  RunFor(1.9f);
  EXPECT_TRUE(target->activeSelf());
  RunFor(0.2f);
  EXPECT_FALSE(target->activeSelf());

  // Without a delay it acts again on every enable.
  target->SetActive(true);
  activate->delay = 0;
  activate->SetEnabled(false);
  activate->SetEnabled(true);
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(ApplicationFunctionsTest, AutoEnableSwitchesItsTargetOnceAtCreationOrAfterItsDelay) {
  engine::GameObject* owner = Make("owner");
  owner->SetActive(false);
  auto* switched = Make("switched")->AddComponent<ApplicationEventTrigger>();
  auto* enable = owner->AddComponent<AutoEnable>();
  enable->target = switched;
  enable->setEnabled = false;
  owner->SetActive(true);
  // No frame has run yet: activating the owner was enough.
  EXPECT_FALSE(switched->enabled());

  switched->SetEnabled(true);
  enable->delay = 1;
  // With a delay set, coming back on does not switch the target at once: it is still enabled at
  // 0.9 s and disabled at 1.1 s.
  enable->SetEnabled(false);
  enable->SetEnabled(true);
  RunFor(0.9f);
  EXPECT_TRUE(switched->enabled());
  RunFor(0.2f);
  EXPECT_FALSE(switched->enabled());
}

}  // namespace
}  // namespace wx
