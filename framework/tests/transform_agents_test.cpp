/*
 * Runs the transform agent, the transform finder, the screen agent and the axis helper against a
 * live test world. Each test builds named objects, calls the component directly or by message
 * name, and then reads back transforms, screen state or captured log lines. Hierarchies are
 * compared as short strings, so a wrong order or parent shows up in the failure text. The finder
 * fixture extends the agent fixture and gathers reported paths in a list that each check empties.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/world.h"
#include "framework/agents/screen_agent.h"
#include "framework/agents/transform_agent.h"
#include "framework/extensions/transform_extension_methods.h"
#include "framework/finders/transform_finder.h"
#include "framework/math/vector3_axis.h"

namespace wx {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TransformAgentsTest : public engine::testing::EngineTest {
 protected:
  // The names of the object's children, in order.
  static std::string Order(const engine::GameObject* parent) {
    // Names are joined without a separator, so single-letter names give a readable order such as
    // "ADBC"; a parent without children gives an empty string.
    std::string names;
    for (const engine::Transform* child : parent->transform()->children()) names += child->name();
    return names;
  }
  // A parent with the children A, B, C and D.
  engine::GameObject* MakeSiblings() {
    auto* parent = Make("row");
    // The expected orders below rely on each new child being appended last, which makes the
    // starting order ABCD.
    for (const char* name : {"A", "B", "C", "D"}) Make(name, parent);
    return parent;
  }
  engine::Transform* Child(engine::GameObject* parent, const char* name) { return parent->transform()->Find(name); }
};

// --- Transform agent ---------------------------------------------------------------------------

TEST_F(TransformAgentsTest, TheActorMovesToJustBeforeOrJustAfterASibling) {
  struct Case {
    const char* actor;
    bool before;
    const char* reference;
    const char* order;
  };
  // A moved before C shows the index shift: once A leaves index 0, C slides from 2 to 1, so A must
  // land at 1 for BACD. Using C's old index 2 would give BCAD, the result for "after". The last
  // two rows ask for a place the actor already has and must leave ABCD as it is.
  const Case cases[] = {
      {"D", true, "B", "ADBC"},  {"D", false, "B", "ABDC"}, {"A", true, "C", "BACD"},
      {"A", false, "C", "BCAD"}, {"C", false, "B", "ABCD"}, {"B", true, "C", "ABCD"},
  };
  for (const Case& c : cases) {
    // A fresh row and agent for each case, so that no case starts from the order left by the one
    // before. The rows share a name, which does no harm because children are looked up through the
    // row's pointer.
    engine::GameObject* row = MakeSiblings();
    auto* agent = Make("agent")->AddComponent<TransformAgent>();
    agent->SetActor(Child(row, c.actor));
    if (c.before)
      agent->SetSiblingIndexBefore(Child(row, c.reference));
    else
      agent->SetSiblingIndexAfter(Child(row, c.reference));
    EXPECT_EQ(Order(row), c.order) << c.actor << (c.before ? " before " : " after ") << c.reference;
  }
  // Holds for all six cases, so a move to the place already held must not warn either.
  EXPECT_THAT(logs().Texts(engine::LogType::Warning), IsEmpty());
}

TEST_F(TransformAgentsTest, ASiblingMoveWithoutACommonParentWarnsAndChangesNothing) {
  engine::GameObject* row = MakeSiblings();
  // X has a parent too, only a different one, so the refusal comes from comparing parents and not
  // from a missing one.
  auto* elsewhere = Make("X", Make("other"));
  auto* agent = Make("agent")->AddComponent<TransformAgent>();
  agent->SetActor(Child(row, "D"));
  agent->SetSiblingIndexBefore(elsewhere->transform());
  // A null reference is refused with its own message, before any parents are named.
  agent->SetSiblingIndexAfter(nullptr);
  EXPECT_EQ(Order(row), "ABCD");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("D (Transform) and X (Transform) don't have same parent. Cannot SetSiblingIndexBeforeOrAfter",
                          "refTransform is null!"));
  // The entry's context is the agent that was asked to move something, although the message text
  // names only the actor and the reference.
  EXPECT_EQ(logs().entries()[0].context, "agent (TransformAgent)");
}

TEST_F(TransformAgentsTest, PoseSettersWorkOnTheActorWhichIsTheOwnTransformByDefault) {
  auto* agent = Make("agent")->AddComponent<TransformAgent>();
  // No actor has been set at this point, so this is the default.
  EXPECT_EQ(agent->Actor(), agent->transform());
  agent->SetLocalPositionX(1);
  agent->SetLocalPositionY(2);
  agent->SetLocalPositionZ(3);
  agent->SetLocalScaleX(4);
  // Y is left out on purpose: the 1 expected in the middle of the scale below shows that setting X
  // and Z does not touch it.
  agent->SetLocalScaleZ(6);
  agent->SetLocalEulerAngleY(90);
  EXPECT_EQ(agent->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(agent->transform()->localScale(), Vector3(4, 1, 6));
  // Angles are compared with a tolerance, while positions and scales must come back exactly.
  EXPECT_NEAR(agent->transform()->localEulerAngles().y, 90, 1e-3f);
  // Bound by scenes: the same operations by name, on another actor.
  auto* other = Make("other");
  agent->SetActor(other->transform());
  // The order matters: the uniform scale writes 2 to all three axes, then Y alone becomes 5,
  // giving (2, 5, 2). Swapped, the uniform call would overwrite the 5.
  agent->ReceiveMessage("SetUniformLocalScale", 2.f);
  agent->ReceiveMessage("SetLocalScaleY", 5.f);
  agent->ReceiveMessage("SetLocalEulerAngleZ", 45.f);
  agent->ReceiveMessage("SetLocalEulerAngleX", 10.f);
  EXPECT_EQ(other->transform()->localScale(), Vector3(2, 5, 2));
  EXPECT_NEAR(other->transform()->localEulerAngles().z, 45, 1e-3f);
  EXPECT_NEAR(other->transform()->localEulerAngles().x, 10, 1e-3f);
  agent->SetActor(nullptr);
  agent->Reset();
  // Reads the field itself, so the check sees what Reset stored and not merely what the accessor
  // returns.
  EXPECT_EQ(agent->actor, agent->transform());
}

TEST_F(TransformAgentsTest, TheChildrenMoveInOrderKeepingTheirWorldPoses) {
  auto* holder = Make("holder");
  holder->transform()->SetPosition({10, 0, 0});
  // Each child sits at local (1, 0, 0) under a holder at (10, 0, 0), so its world position is (11,
  // 0, 0).
  for (const char* name : {"a", "b", "c"}) Make(name, holder)->transform()->SetLocalPosition({1, 0, 0});
  auto* agent = holder->AddComponent<TransformAgent>();
  agent->SetActor(Make("actor")->transform());  // the own children move, not the actor's
  auto* target = Make("target");
  target->transform()->SetPosition({0, 5, 0});
  agent->ChildrenSetParent(target->transform());
  EXPECT_EQ(Order(holder), "");
  EXPECT_EQ(Order(target), "abc");
  // GetChild(1) is b. Had the local position been kept instead of the world one, it would now be
  // at (1, 5, 0).
  EXPECT_EQ(target->transform()->GetChild(1)->position(), Vector3(11, 0, 0));
  // Back to the scene's root.
  target->AddComponent<TransformAgent>()->ChildrenSetParent(nullptr);
  EXPECT_EQ(Order(target), "");
  // A null parent in the transform means that the object lies at the root of the scene.
  EXPECT_EQ(world().Find("b")->transform()->parent(), nullptr);
}

TEST_F(TransformAgentsTest, ChildrenCannotMoveUnderTheirOwnParentOrBelowIt) {
  auto* holder = Make("holder");
  auto* a = Make("a", holder);
  Make("b", holder);
  auto* agent = holder->AddComponent<TransformAgent>();
  // The first refusal: the target is the very parent the children already have.
  agent->ChildrenSetParent(holder->transform());
  // The second refusal: deep lies under a, so moving a there would make it a descendant of itself.
  // Order lists direct children only, so deep does not appear in the "ab" expected below.
  agent->ChildrenSetParent(Make("deep", a)->transform());
  EXPECT_EQ(Order(holder), "ab");
  EXPECT_THAT(logs().Texts(engine::LogType::Warning),
              ElementsAre("holder (Transform) is holder (Transform) or below it. Cannot ChildrenSetParent",
                          "deep (Transform) is holder (Transform) or below it. Cannot ChildrenSetParent"));
}

// --- Transform finder --------------------------------------------------------------------------

class TransformFinderTest : public TransformAgentsTest {
 protected:
  // One path for each time onFind fired, in order. The listener fills it and TakeFound empties it.
  std::vector<std::string> found;

  TransformFinder* MakeFinder(engine::GameObject* parent = nullptr) {
    auto* go = Make("finder", parent);
    // The object is made inactive before the finder is added, so that the listener is in place
    // before the first enable can start a search. A test that wants that search activates the
    // object itself.
    go->SetActive(false);
    auto* finder = go->AddComponent<TransformFinder>();
    finder->onFind.AddListener([this](engine::Ref<engine::Transform> t) {
      // An entry is added whenever the event fires, so an empty list means that it did not fire at
      // all.
      found.push_back(TransformExtensionMethods::HierarchyName(t.get()));
    });
    return finder;
  }
  // Hands over the paths and leaves the list empty, so each check sees only what was found since
  // the previous one.
  std::vector<std::string> TakeFound() { return std::exchange(found, {}); }
  // A player whose head sits in its body.
  engine::GameObject* MakePlayer() {
    auto* player = Make("Player");
    player->SetTag("Player");
    Make("head", Make("body", player));
    return player;
  }
};

TEST_F(TransformFinderTest, ByDefaultItReportsTheTaggedPlayersHeadOnEveryEnable) {
  TransformFinder* finder = MakeFinder();
  finder->gameObject()->SetActive(true);
  EXPECT_THAT(TakeFound(), IsEmpty());  // no player yet
  auto* player = MakePlayer();
  Make("head", player);  // found later in depth-first order
  // Switching the component off and on again starts a new search, as activating the object did
  // before.
  finder->SetEnabled(false);
  finder->SetEnabled(true);
  // The nested head wins over the one directly under Player because the search finishes body's
  // subtree first; a search level by level would have reported "Player/head".
  EXPECT_THAT(TakeFound(), ElementsAre("Player/body/head"));
  EXPECT_EQ(finder->rootTransform, player->transform());
  // An inactive player no longer counts as a root, and the failed search also clears the root held
  // from the previous one.
  player->SetActive(false);
  finder->SetEnabled(false);
  finder->SetEnabled(true);
  EXPECT_THAT(TakeFound(), IsEmpty());
  EXPECT_FALSE(finder->rootTransform);
  finder->rootTag.clear();
  EXPECT_EQ(finder->RootTransform(), nullptr);
}

TEST_F(TransformFinderTest, TheRootCanBeTheTopOfItsOwnHierarchyOrOneGiven) {
  auto* player = MakePlayer();
  // The finder sits two levels below Player, so taking the top of its own hierarchy has to climb
  // past "inside".
  TransformFinder* finder = MakeFinder(Make("inside", player));
  finder->rootFindMethod = TransformFinder::RootFindMethods::Root;
  finder->childPath = {"body", "head"};
  finder->gameObject()->SetActive(true);
  EXPECT_THAT(TakeFound(), ElementsAre("Player/body/head"));

  // A root given as the one already held switches to Specify without searching.
  finder->rootFindMethod = TransformFinder::RootFindMethods::Root;
  finder->SetRootTransform(player->transform());
  EXPECT_EQ(finder->rootFindMethod, TransformFinder::RootFindMethods::Specify);
  EXPECT_THAT(TakeFound(), IsEmpty());

  // With no path to follow, the root itself is what gets reported.
  finder->childPath.clear();
  auto* body = player->transform()->Find("body");
  // Unlike the call above, this one changes the root, so it searches at once without a call to
  // Find.
  finder->SetRootTransform(body);
  EXPECT_THAT(TakeFound(), ElementsAre("Player/body"));
  // Neither a path that leads nowhere nor a missing root fires the event, not even with null.
  finder->childPath = {"missing"};
  finder->SetRootTransform(nullptr);
  finder->Find();
  EXPECT_THAT(TakeFound(), IsEmpty());
}

TEST_F(TransformFinderTest, AnUntypedRootIsTakenFromATransformAComponentOrAnObject) {
  auto* player = MakePlayer();
  TransformFinder* finder = MakeFinder();
  finder->childPath.clear();
  // The three calls pass an object, a transform and a component in turn; each resolves to a
  // transform. The finder's object stays inactive throughout, so setting a root searches without
  // waiting for an enable.
  finder->SetRootTransformObject(engine::Ref<engine::Object>(player));
  finder->SetRootTransformObject(engine::Ref<engine::Object>(player->transform()->Find("body")));
  finder->SetRootTransformObject(engine::Ref<engine::Object>(finder));
  EXPECT_THAT(TakeFound(), ElementsAre("Player", "Player/body", "finder"));
  finder->SetRootTransformObject(engine::Ref<engine::Object>());
  // After an empty reference the getter gives the finder's own transform, the root taken by the
  // last call above.
  EXPECT_EQ(finder->RootTransformObject(), finder->transform());
}

// --- Screen agent ------------------------------------------------------------------------------

TEST_F(TransformAgentsTest, TheScreenAgentSetsSleepAndOrientation) {
  auto* agent = Make("screen")->AddComponent<ScreenAgent>();
  engine::Screen& screen = world().screen();
  agent->SetSleepTimeoutToNeverSleep();
  EXPECT_EQ(screen.sleepTimeout, engine::Screen::kNeverSleep);
  agent->ReceiveMessage("SetSleepTimeoutToSystemSetting");
  EXPECT_EQ(screen.sleepTimeout, engine::Screen::kSystemSetting);
  using O = engine::ScreenOrientation;
  // Pointers to members let one loop run the four setters; each expected value differs from the
  // one before, so a setter that did nothing would be noticed.
  const std::pair<void (ScreenAgent::*)(), O> cases[] = {
      {&ScreenAgent::SetOrientationToPortrait, O::Portrait},
      {&ScreenAgent::SetOrientationToLandscapeRight, O::LandscapeRight},
      {&ScreenAgent::SetOrientationToLandscapeLeft, O::LandscapeLeft},
      {&ScreenAgent::SetOrientationToAutoRotation, O::AutoRotation}};
  for (const auto& [set, orientation] : cases) {
    (agent->*set)();
    EXPECT_EQ(screen.orientation, orientation);
  }
}

// --- Axis choice -------------------------------------------------------------------------------

TEST_F(TransformAgentsTest, AnAxisReadsAndWritesItsCoordinate) {
  using Axis = Vector3Axis::AxisTypes;
  Vector3Axis up(Axis::Y);
  up.invert = true;
  EXPECT_EQ(up.AxisVector(), Vector3(0, -1, 0));
  // Inversion negates the coordinate that is read: y is 2, so the result is -2.
  EXPECT_EQ(up.GetAxisValue({1, 2, 3}), -2);
  // A default axis is X, not inverted.
  EXPECT_EQ(Vector3Axis().AxisVector(), Vector3(1, 0, 0));
  EXPECT_EQ(Vector3Axis::GetAxisValue({1, 2, 3}, Axis::Z, false), 3);
  Vector3 v{1, 2, 3};
  Vector3Axis::SetAxisValue(v, Axis::X, 9);
  EXPECT_EQ(v, Vector3(9, 2, 3));
  // Turned by the transform's rotation into world space.
  auto* turned = Make("turned");
  // A quarter turn about Z carries the X axis onto the Y axis, so (1, 0, 0) becomes (0, 1, 0) up
  // to rounding.
  turned->transform()->SetLocalEulerAngles({0, 0, 90});
  const Vector3 world = Vector3Axis(Axis::X).GetAxisVectorFrom(turned->transform());
  EXPECT_NEAR(world.x, 0, 1e-6f);
  EXPECT_NEAR(world.y, 1, 1e-6f);
  // Without a transform there is no rotation to apply, and the inverted axis comes back as it is.
  EXPECT_EQ(up.GetAxisVectorFrom(nullptr), Vector3(0, -1, 0));
}

}  // namespace
}  // namespace wx
