/*
 * Checks that a change of the active publish profile reaches the conditions and switches that
 * depend on it, and that the Xcode settings are found under either of their names. MakeProfiles
 * sets up an info asset with two roots, and Switched builds a condition, a switch and a target
 * whose active state shows the result. Cases that need the info asset call MakeProfiles first,
 * since the info loader looks it up by its resource name. The case without the asset leaves that
 * call out on purpose.
 */
#include "platform/profiles/publish_profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "flow/switches/switch.h"

namespace wx {
namespace {

using engine::LogType;

class PublishProfilesTest : public engine::testing::EngineTest {
 protected:
  // The info asset with `active` active, and two roots.
  void MakeProfiles() {
    desktop = world().resources().CreateAt<PublishProfileRoot>("Publish Profiles/desktop", "desktop");
    store = world().resources().CreateAt<PublishProfileRoot>("Publish Profiles/store", "store");
    info = world().resources().CreateAt<ActivePublishProfileInfo>("active_publish_profile_info",
                                                                  "active_publish_profile_info");
    // Written straight to the field, past SetActiveProfile, so no event is raised and changes
    // still counts 0 when a test begins.
    info->activeProfile = desktop;
    info->ActiveProfileChanged.Add([this] { ++changes; });
  }
  // An object switched on while the active profile is one of `profiles` (or, negated, is not).
  engine::GameObject* Switched(std::vector<engine::Ref<PublishProfileRoot>> profiles, bool negate = false) {
    engine::GameObject* holder = Make("Switch");
    // Switched first when enabled, with its targets set.
    holder->SetActive(false);
    // The condition and the Switch share one holder. The list and the negation are set while it is
    // inactive, so that enabling it evaluates finished settings.
    auto* condition = holder->AddComponent<SwitchConditionActivePublishProfile>();
    condition->activeValues = std::move(profiles);
    condition->negateResult = negate;
    engine::GameObject* target = Make("Target");
    holder->AddComponent<Switch>()->onWhenMetCondition.sceneObjects = {target};
    holder->SetActive(true);
    // Gives the switch a frame to set the target's state before the caller looks at it.
    Tick();
    return target;
  }

  PublishProfileRoot* desktop = nullptr;
  PublishProfileRoot* store = nullptr;
  ActivePublishProfileInfo* info = nullptr;
  int changes = 0;
};

TEST_F(PublishProfilesTest, ApplyingAnotherRootAnnouncesItOnceAndSwitchesEveryEnabledCondition) {
  MakeProfiles();
  // With desktop active, {store} is not met and its target goes off, while the negated twin is met
  // and stays on. Applying store must swap the two.
  engine::GameObject* storeOnly = Switched({store});
  engine::GameObject* notStore = Switched({store}, true);
  EXPECT_FALSE(storeOnly->activeSelf());
  EXPECT_TRUE(notStore->activeSelf());

  store->Apply();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ActivePublishProfileInfo::Instance()->ActiveProfile(), store);
  // No Tick after Apply: the switches have to follow within the call, through the event.
  EXPECT_TRUE(storeOnly->activeSelf());
  EXPECT_FALSE(notStore->activeSelf());
  // The arguments previous and this are printed as the object's name followed by its type in
  // brackets.
  EXPECT_TRUE(logs().Has(LogType::Log,
                         "<color=green>active_publish_profile_info.ActiveProfile changed "
                         "from desktop (PublishProfileRoot) to store (PublishProfileRoot)</color>"));

  // The root already active: nothing logged, nothing raised.
  logs().Clear();
  store->Apply();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(logs().Count(LogType::Log), 0);
}

TEST_F(PublishProfilesTest, ADisabledConditionStopsListening) {
  MakeProfiles();
  auto* condition = Make("Condition")->AddComponent<SwitchConditionActivePublishProfile>();
  condition->activeValues = {store};
  int raised = 0;
  condition->ConditionChanged.Add([&](SwitchCondition*) { ++raised; });
  // Disabling runs OnDisable, which unsubscribes, so the change to store below passes unheard.
  condition->SetEnabled(false);
  store->Apply();
  EXPECT_EQ(raised, 0);
  condition->SetEnabled(true);
  // The missed change does no harm to the answer, because the condition reads the active profile
  // at each call and keeps no copy.
  EXPECT_TRUE(condition->HasMetCondition());
  desktop->Apply();
  // Exactly 1: the change made while disabled is not announced later, and enabling again raised
  // nothing by itself.
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(condition->HasMetCondition());
}

TEST_F(PublishProfilesTest, WithoutTheInfoAssetNoProfileIsActiveAndNoListIsMet) {
  auto* root = world().resources().Create<PublishProfileRoot>("store");
  struct Case {
    std::vector<engine::Ref<PublishProfileRoot>> list;
    bool negate;
    bool met;
  };
  // Each row is a list, the negation and the expected state. With no profile active every list
  // gives false, even {root, null}, and negation turns that into true, also for the empty list.
  const std::vector<Case> cases = {
      {{root}, false, false}, {{root, nullptr}, false, false}, {{}, false, false}, {{root}, true, true},
      {{}, true, true},
  };
  for (const Case& c : cases) EXPECT_EQ(Switched(c.list, c.negate)->activeSelf(), c.met);
  EXPECT_EQ(ActivePublishProfileInfo::Instance()->ActiveProfile(), nullptr);
  // The missing asset is replaced by an empty one, which is why Instance could be used above
  // without a null check.
  EXPECT_TRUE(logs().Has(LogType::Warning, "Dynamic ActivePublishProfileInfo asset is created."));
}

TEST_F(PublishProfilesTest, TheIosProjectSettingsAreFoundByTheirNameOrTheLegacyOneWarnedOfOnce) {
  EXPECT_EQ(XcodeModifierSettings::Instance(), nullptr);
  auto* legacy = world().resources().CreateAt<XcodeModifierSettings>("xcode_plist_modifier", "xcode_plist_modifier");
  EXPECT_EQ(XcodeModifierSettings::Instance(), legacy);
  EXPECT_EQ(XcodeModifierSettings::Instance(), legacy);
  // The whole list is compared, so two lookups under the legacy name must leave exactly one
  // warning.
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"XcodeModifierSettings is using legacy instance name 'xcode_plist_modifier'. "
                                      "Please rename it to 'xcode_modifier'."}));
  // The legacy asset still exists here, so this also shows that the current name is tried first.
  auto* current = world().resources().CreateAt<XcodeModifierSettings>("xcode_modifier", "xcode_modifier");
  EXPECT_EQ(XcodeModifierSettings::Instance(), current) << "loaded again at every call";
  EXPECT_EQ(current->rootDict.key, "root");
  EXPECT_FALSE(current->setEmbedSwiftToNo);
}

}  // namespace
}  // namespace wx
