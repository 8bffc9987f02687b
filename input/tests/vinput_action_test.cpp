/*
 * Checks how a virtual input action picks the element, with its title, glyph and label, that
 * stands for it under the current input method. The mapper looks among its overrides, its defaults
 * by method and its fallback, or hands the whole question to the mapper of a copy source. The
 * detector supplies the current method, and the sync component listens to it and passes the chosen
 * action and element on through events. The tests build actions and elements as resources, change
 * the tables and compare names, warnings and the order of the events.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/testing/fixture.h"
#include "input/method/input_method_detector.h"
#include "input/method/input_method_detector_legacy_input_updater.h"
#include "input/vinput/vinput_action_asset.h"
#include "input/vinput/vinput_action_asset_sync.h"
#include "input/vinput/vinput_axis_by_input.h"
#include "input/vinput/vinput_button_override.h"

namespace wx {
namespace {

using engine::LogType;
using engine::Ref;
using engine::Sprite;
using enum InputMethod;

class VinputActionTest : public engine::testing::EngineTest {
 protected:
  // The resource name and vinputName are separate: messages about an asset show the first, while
  // ToString gives the second.
  VinputActionAsset* Action(std::string name, std::string vinputName) {
    auto* action = world().resources().Create<VinputActionAsset>(std::move(name));
    action->vinputName = std::move(vinputName);
    return action;
  }
  // An element whose title, glyph and label all carry its name.
  VinputElementAsset* Element(const std::string& name) {
    auto* element = world().resources().Create<VinputElementAsset>(name);
    element->title.defaultText = name;
    element->glyphSprite = world().resources().Create<Sprite>(name + " glyph");
    element->glyphLabel.defaultText = name + " label";
    return element;
  }
  InputMethodDetector* MakeDetector(InputMethod method) {
    auto* object = Make("InputMethodDetector");
    object->AddComponent<InputMethodDetectorLegacyInputUpdater>();
    auto* detector = object->AddComponent<InputMethodDetector>();
    // Fixing the method by override makes the result independent of whatever devices the updater
    // would report.
    detector->SetOverrideInputMethod(method);
    return detector;
  }
  // Gives "none" for an empty reference, so a lookup without a result can be compared like the
  // others.
  static std::string NameOf(const Ref<VinputElementAsset>& element) { return element ? element->name() : "none"; }
};

// An override or a default serves exactly the method it was stored under, and anything else goes
// to the fallback. A particular pad does not borrow the entry for Joystick: JoystickPS4 gives
// "space" here, not "pad A".
TEST_F(VinputActionTest, TheElementComesFromTheFirstRuleThatApplies) {
  auto* action = Action("jump", "Jump");
  auto& mapper = action->elementMapper;
  auto* gone = Element("gone");
  mapper.defaultElementByInputMethodDict.SetKeyValue(Joystick, Element("pad A"));
  mapper.defaultElementByInputMethodDict.SetKeyValue(JoystickPS4, gone);
  mapper.fallbackElement = Element("space");
  action->OverrideElementForJoystickXbox(Element("xbox A"));
  // Destroyed after it was put in the table, so the JoystickPS4 key is still there but its element
  // is gone. The lookup treats that as no entry and moves on to the fallback.
  world().DestroyImmediate(gone);

  struct Case {
    InputMethod method;
    const char* element;
  };
  const Case cases[] = {{Joystick, "pad A"},
                        {JoystickXbox, "xbox A"},
                        {JoystickPS4, "space"},
                        {KeyboardMouse, "space"},
                        {Unkown, "space"}};
  for (const Case& c : cases)
    EXPECT_EQ(NameOf(mapper.GetElementByInputMethod(c.method)), c.element) << engine::EnumToString(c.method);

  // With the last rule gone, a method without an entry gets an empty reference.
  mapper.fallbackElement = nullptr;
  EXPECT_EQ(NameOf(mapper.GetElementByInputMethod(Touch)), "none");
}

TEST_F(VinputActionTest, EachPadFamilyHasItsOverrideAndRemoval) {
  using Operation = void (VinputActionAsset::*)(const Ref<VinputElementAsset>&);
  using Removal = void (VinputActionAsset::*)();
  // Ties each pair of member functions to the method it must affect, so a pair wired to the wrong
  // table key fails in the loop below.
  struct Case {
    Operation override;
    Removal remove;
    InputMethod method;
  };
  const Case cases[] = {
      {&VinputActionAsset::OverrideElementForJoystick, &VinputActionAsset::RemoveOverrideElementForJoystick, Joystick},
      {&VinputActionAsset::OverrideElementForJoystickXbox, &VinputActionAsset::RemoveOverrideElementForJoystickXbox,
       JoystickXbox},
      {&VinputActionAsset::OverrideElementForJoystickPS4, &VinputActionAsset::RemoveOverrideElementForJoystickPS4,
       JoystickPS4},
      {&VinputActionAsset::OverrideElementForJoystickSwitch, &VinputActionAsset::RemoveOverrideElementForJoystickSwitch,
       JoystickSwitch},
      {&VinputActionAsset::OverrideElementForJoystickPS5, &VinputActionAsset::RemoveOverrideElementForJoystickPS5,
       JoystickPS5},
  };
  auto* action = Action("fire", "Fire");
  action->elementMapper.fallbackElement = Element("ctrl");
  auto* pad = Element("pad B");
  for (const Case& c : cases) {
    (action->*c.override)(pad);
    // Looks at the other families too: while one override is set, they must still show the
    // fallback. The removal afterwards leaves the table as it was for the next round.
    for (const Case& other : cases)
      EXPECT_EQ(NameOf(action->elementMapper.GetElementByInputMethod(other.method)),
                other.method == c.method ? "pad B" : "ctrl")
          << engine::EnumToString(c.method);
    (action->*c.remove)();
    EXPECT_EQ(NameOf(action->elementMapper.GetElementByInputMethod(c.method)), "ctrl");
  }

  // Scenes reach them as messages that take the element as an object.
  action->ReceiveMessage("OverrideElementForJoystickSwitch", std::any(Ref<engine::Object>(pad)));
  EXPECT_EQ(NameOf(action->elementMapper.GetElementByInputMethod(JoystickSwitch)), "pad B");
  // The removal is found by name like the override, but takes no argument.
  action->ReceiveMessage("RemoveOverrideElementForJoystickSwitch");
  EXPECT_EQ(NameOf(action->elementMapper.GetElementByInputMethod(JoystickSwitch)), "ctrl");
}

// A destroyed element and a null one are refused alike. Refusal leaves the table untouched: the
// earlier override stays, and no empty entry is added for a method that had none.
TEST_F(VinputActionTest, AMissingOverrideElementIsRefusedWithAWarning) {
  auto* action = Action("fire", "Fire");
  action->OverrideElementForJoystickPS4(Element("cross"));
  // Held through a Ref so that it can still be passed on after the object is destroyed; a raw
  // pointer would dangle.
  Ref<VinputElementAsset> gone = Element("gone");
  world().DestroyImmediate(gone.get());
  action->OverrideElementForJoystickPS4(gone);
  action->elementMapper.OverrideElementForInputMethod(Touch, nullptr);
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"Override element for JoystickPS4 cannot be null.",
                                      "Override element for Touch cannot be null."}));
  EXPECT_EQ(NameOf(action->elementMapper.GetElementByInputMethod(JoystickPS4)), "cross");
  // Looks at the table itself, because a stored empty entry would give the same lookup result as
  // no entry.
  EXPECT_FALSE(action->elementMapper.overrideElementByInputMethodDict->contains(Touch));
}

// Once copySourceAction is set, lookups go to the source's mapper and the copy's default, override
// and fallback are all passed over. The source is asked anew at each lookup, so later changes to
// it show through the copy.
TEST_F(VinputActionTest, ACopyShowsItsSourceAndIgnoresItsOwnTables) {
  auto* source = Action("submit", "Submit");
  source->elementMapper.defaultElementByInputMethodDict.SetKeyValue(Joystick, Element("pad A"));
  source->elementMapper.fallbackElement = Element("enter");
  auto* copy = Action("confirm", "Confirm");
  copy->elementMapper.copySourceAction = source;
  copy->elementMapper.defaultElementByInputMethodDict.SetKeyValue(Joystick, Element("own pad"));
  copy->elementMapper.fallbackElement = Element("own key");
  copy->OverrideElementForJoystickXbox(Element("own xbox"));

  EXPECT_EQ(NameOf(copy->elementMapper.GetElementByInputMethod(Joystick)), "pad A");
  // The source has no entry for JoystickXbox yet, so its fallback answers, even though the copy
  // holds an override for that very method.
  EXPECT_EQ(NameOf(copy->elementMapper.GetElementByInputMethod(JoystickXbox)), "enter");
  source->OverrideElementForJoystickXbox(Element("xbox A"));
  EXPECT_EQ(NameOf(copy->elementMapper.GetElementByInputMethod(JoystickXbox)), "xbox A");

  auto* copyOfCopy = Action("accept", "Accept");
  // The lookup follows the chain from accept to confirm to submit, where the first mapper without
  // a source answers.
  copyOfCopy->elementMapper.copySourceAction = copy;
  EXPECT_EQ(NameOf(copyOfCopy->elementMapper.GetElementByInputMethod(Joystick)), "pad A");
}

TEST_F(VinputActionTest, ACopySourceChainThatComesBackShowsNothingWithAWarning) {
  auto* a = Action("a", "A");
  auto* b = Action("b", "B");
  a->elementMapper.copySourceAction = b;
  b->elementMapper.copySourceAction = a;
  // This fallback must not show up: b has a source of its own, so its tables are passed over like
  // those of any copy. The walk from a reaches b, finds that b leads back to a, and stops there
  // with a warning.
  b->elementMapper.fallbackElement = Element("key");
  EXPECT_EQ(NameOf(a->elementMapper.GetElementByInputMethod(Keyboard)), "none");
  EXPECT_EQ(logs().Texts(LogType::Warning),
            (std::vector<std::string>{"The copySourceAction chain comes back to b (VinputActionAsset); it shows no "
                                      "element."}));
}

// Saving drops data that a copy could not show anyway. The two parts are cleared and logged
// separately, and the table and the fallback stay as they are when no source is set.
TEST_F(VinputActionTest, BeforeWritingACopyClearsItsOwnTableAndFallbackNamingTheSource) {
  auto* source = Action("submit", "Submit");
  auto* copy = Action("confirm", "Confirm");
  copy->elementMapper.defaultElementByInputMethodDict.SetKeyValue(Joystick, Element("own pad"));
  copy->elementMapper.fallbackElement = Element("own key");

  copy->elementMapper.OnBeforeSerialize();
  EXPECT_TRUE(logs().entries().empty()) << "without a copy source both are kept";
  EXPECT_FALSE(copy->elementMapper.defaultElementByInputMethodDict.IsEmpty());

  copy->elementMapper.copySourceAction = source;
  copy->elementMapper.OnBeforeSerialize();
  ASSERT_EQ(logs().entries().size(), 2u);
  EXPECT_EQ(logs().entries()[0].message, "copySourceAction is not null. defaultElementByInputMethodDict cleared.");
  EXPECT_EQ(logs().entries()[1].message, "copySourceAction is not null. fallbackElement cleared.");
  for (const engine::LogEntry& entry : logs().entries()) {
    EXPECT_EQ(entry.type, LogType::Log);
    // The context is the source asset, not the copy that was cleared, so the log entry leads to
    // the action now in use.
    EXPECT_EQ(entry.context, "submit (VinputActionAsset)");
  }
  EXPECT_TRUE(copy->elementMapper.defaultElementByInputMethodDict.IsEmpty());
  // The dictionary handed out by the table is checked as well as the table, so that neither can
  // keep the old entry.
  EXPECT_TRUE(copy->elementMapper.defaultElementByInputMethodDict.Dictionary().Empty());
  EXPECT_FALSE(copy->elementMapper.fallbackElement);

  // A second save finds both parts empty and logs nothing, so repeated saves do not repeat the
  // messages.
  copy->elementMapper.OnBeforeSerialize();
  EXPECT_EQ(logs().entries().size(), 2u) << "nothing left to clear";
}

// Without a detector there is no current method to look up, so the fallback answers. The same call
// gives the JoystickPS5 entry as soon as a detector exists, with no refresh of the action.
TEST_F(VinputActionTest, TheCurrentElementFollowsTheDetectorAndIsTheFallbackWithoutOne) {
  auto* action = Action("jump", "Jump");
  action->elementMapper.defaultElementByInputMethodDict.SetKeyValue(JoystickPS5, Element("cross"));
  action->elementMapper.fallbackElement = Element("space");
  EXPECT_EQ(NameOf(action->elementMapper.CurrentElement()), "space");
  MakeDetector(JoystickPS5);
  EXPECT_EQ(NameOf(action->elementMapper.CurrentElement()), "cross");
}

TEST_F(VinputActionTest, AnActionReadsAsItsName) {
  auto* action = Action("jump", "Jump");
  EXPECT_EQ(ToString(action), "Jump");
  // The cast picks the overload for actions; a bare nullptr carries no type to choose by.
  EXPECT_EQ(ToString(static_cast<const VinputActionAsset*>(nullptr)), "");
  // Taken before the destruction, since the raw pointer must not be used afterwards.
  Ref<VinputActionAsset> destroyed = action;
  world().DestroyImmediate(action);
  EXPECT_EQ(ToString(destroyed.get()), "");
}

// What a sync shows, one line per event.
class VinputActionAssetSyncTest : public VinputActionTest {
 protected:
  // Added to an inactive object, which the caller activates once the sync is set up.
  VinputActionAssetSync* MakeSync(engine::GameObject* object) {
    // Enabling the sync already raises its events, so the listeners have to be attached while the
    // object is inactive or the first show would go unrecorded.
    object->SetActive(false);
    auto* sync = object->AddComponent<VinputActionAssetSync>();
    // The five listeners append to one shared list, each with its own prefix, so a test can check
    // both the values and the order in which the events came.
    sync->title.AddListener([this](const LocalizedText* text) { shown.push_back("title " + Text(text)); });
    sync->elementTitle.AddListener([this](const LocalizedText* text) { shown.push_back("element " + Text(text)); });
    sync->elementGlyphSprite.AddListener(
        [this](Ref<Sprite> sprite) { shown.push_back("sprite " + (sprite ? sprite->name() : std::string("none"))); });
    sync->elementGlyphLabel.AddListener([this](const LocalizedText* text) { shown.push_back("label " + Text(text)); });
    sync->elementAsset.AddListener(
        [this](Ref<VinputElementAsset> element) { shown.push_back("asset " + NameOf(element)); });
    return sync;
  }
  static std::string Text(const LocalizedText* text) { return text ? text->ToString() : "none"; }
  // Builds the expected list in the order the sync raises its events. The endings " glyph" and "
  // label" must match those that Element gives; for "none" the title is kept and the four element
  // lines read none.
  static std::vector<std::string> Shows(const std::string& title, const std::string& element) {
    if (element == "none") return {"title " + title, "element none", "sprite none", "label none", "asset none"};
    return {"title " + title, "element " + element, "sprite " + element + " glyph", "label " + element + " label",
            "asset " + element};
  }
  // Has entries for two pads and a fallback, so switching the detector between JoystickXbox,
  // JoystickPS4 and Touch shows A, cross and space in turn.
  VinputActionAsset* JumpAction() {
    auto* action = Action("jump", "Jump");
    action->title.defaultText = "跳";
    action->elementMapper.defaultElementByInputMethodDict.SetKeyValue(JoystickXbox, Element("A"));
    action->elementMapper.defaultElementByInputMethodDict.SetKeyValue(JoystickPS4, Element("cross"));
    action->elementMapper.fallbackElement = Element("space");
    return action;
  }
  std::vector<std::string> shown;
};

TEST_F(VinputActionAssetSyncTest, ShowsTheActionAndFollowsTheInputMethodWhileEnabled) {
  auto* detector = MakeDetector(JoystickXbox);
  auto* sync = MakeSync(Make("glyph"));
  sync->gameObject()->SetActive(true);
  EXPECT_EQ(shown, Shows("none", "none")) << "enabling shows, even without an actor";
  shown.clear();
  sync->SetActor(JumpAction());
  EXPECT_EQ(shown, Shows("跳", "A"));

  shown.clear();
  // The change reaches the sync during this call; no frame has to run before the new element is
  // shown.
  detector->SetOverrideInputMethod(JoystickPS4);
  EXPECT_EQ(shown, Shows("跳", "cross"));

  shown.clear();
  sync->SetEnabled(false);
  // The detector moves on unseen. Enabling shows the element for the method of that moment, so
  // nothing has to be remembered while the sync is off.
  detector->SetOverrideInputMethod(Touch);
  EXPECT_TRUE(shown.empty()) << "a change while disabled is missed";
  sync->SetEnabled(true);
  EXPECT_EQ(shown, Shows("跳", "space")) << "and caught up on enable";

  shown.clear();
  // Clearing the actor still raises the five events, which lets whatever displays them empty
  // itself.
  sync->SetActor(nullptr);
  EXPECT_EQ(shown, Shows("none", "none"));
}

// With no actor set, the sync asks the source component for its action. The result is worked out
// when needed and not written to the actor field, so replacing the source is enough to change it.
TEST_F(VinputActionAssetSyncTest, TheDefaultActorIsTheActionOfTheSourceComponent) {
  auto* object = Make("jump button");
  auto* source = object->AddComponent<VinputButtonOverride>();
  source->buttonAction = JumpAction();
  auto* sync = MakeSync(object);
  sync->actionAssetSource = source;
  object->SetActive(true);
  EXPECT_TRUE(sync->Actor() == source->buttonAction);
  EXPECT_FALSE(sync->actor) << "the default actor is not stored";
  EXPECT_EQ(shown, Shows("跳", "space"));

  shown.clear();
  sync->actionAssetSource = object->AddComponent<VinputAxisByInput>();
  // Assigning the field raises no events by itself, so the new source is shown by an explicit
  // Sync.
  sync->Sync();
  EXPECT_FALSE(sync->Actor()) << "a component that works on no action gives none";
  EXPECT_EQ(shown, Shows("none", "none"));
}

}  // namespace
}  // namespace wx
