/*
 * Checks when a group of child managers counts as finished, which children each source finds, how
 * ignoring works and how staggered delays are dealt out. A test adds children to an inactive group
 * object, and Group then adds the manager and wakes them all together. Manual children stay in a
 * move until the test calls Finish, which lets it choose the order of completions; simple ones
 * complete by themselves once their delay is over. Group events are collected in rec and the
 * children's in completions in shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "transitions/children_transitions_manager.h"
#include "transitions/simple_transition_manager.h"
#include "transitions/tests/transition_recorder.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ManualTransitionManager;
using testing::StateTypes;
using testing::TransitionRecorder;
using Source = MultiTransitionsManager::ChildTransitionsSource;

// An eighth of a second is exact in binary, so sums of frames match multiples of it without
// rounding.
constexpr float kFrame = 0.125f;

class TransitionGroupTest : public engine::testing::EngineTest {
 protected:
  // Prepares the first group object; tests that loop over cases call NewGroupObject again
  // themselves.
  TransitionGroupTest() { NewGroupObject(); }
  // An inactive object for the next group, so that its children wake with it.
  void NewGroupObject() {
    root = Make("group");
    root->SetActive(false);
  }
  // A child object of the group with a manager of type M; `active` is the child's own flag.
  template <class M = ManualTransitionManager>
  M* Child(const char* name, bool active = true, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = Make(name, parent ? parent : root);
    // The flag is set before the manager is added, so a child meant to be inactive never has an
    // active object with a manager on it.
    go->SetActive(active);
    M* m = go->AddComponent<M>();
    // Subscribed before the group wakes the child, so no in completion is missed.
    m->TransitionInCompleted.Add([this](TransitionManager* c, bool, StateTypes) { shown.push_back(c->name()); });
    return m;
  }
  // The group manager on the group object, woken hidden (or left Unkown with `hide` false).
  template <class G = MultiTransitionsManager>
  G* Group(Source source = Source::Specify, std::vector<engine::Ref<TransitionManager>> list = {}, bool hide = true) {
    G* g = root->AddComponent<G>();
    g->childrenSource = source;
    g->childTransitions = std::move(list);
    g->outWhenAwake = hide;
    // Waking may already run the hiding move, so the source, the list and outWhenAwake must be set
    // before this.
    root->SetActive(true);
    // Listening starts after waking, which keeps the hiding move out of rec.events.
    rec.Listen(*g);
    return g;
  }
  engine::GameObject* root;
  TransitionRecorder rec;
  std::vector<std::string> shown;  // children's in completions, in order
};

TEST_F(TransitionGroupTest, AGroupWithoutChildrenCompletesAtOnce) {
  auto* g = Group();
  // No child is moved, so the group completes within this call although the move is not instant.
  g->TransitionIn();
  EXPECT_EQ(g->State(), StateTypes::In);
  EXPECT_THAT(rec.events,
              ElementsAre("InTriggered False Out", "InStarted False Out", "InCompleted False TransitionIn"));
}

TEST_F(TransitionGroupTest, AGroupCompletesOnItsLastChildsCompletion) {
  auto* a = Child("a");
  auto* b = Child("b");
  auto* g = Group(Source::Specify, {a, b});
  g->TransitionIn();
  // The first entry comes from waking hidden, the second from the group's move.
  EXPECT_THAT(a->moves, ElementsAre("out instant", "in"));
  EXPECT_THAT(b->moves, ElementsAre("out instant", "in"));
  a->Finish();
  // b is still moving in, so a's completion alone must not complete the group.
  EXPECT_EQ(g->State(), StateTypes::TransitionIn);
  b->Finish();
  EXPECT_EQ(g->State(), StateTypes::In);
  EXPECT_EQ(rec.events.back(), "InCompleted False TransitionIn");

  g->TransitionOut();
  // The children finish in the opposite order this time: the group depends on all of them being
  // out, not on the last one in the list.
  b->Finish();
  EXPECT_EQ(g->State(), StateTypes::TransitionOut);
  a->Finish();
  EXPECT_EQ(g->State(), StateTypes::Out);
  EXPECT_EQ(rec.events.back(), "OutCompleted False TransitionOut");
  EXPECT_FALSE(root->activeSelf());

  // Nobody calls Finish here; an instant move settles the group and its children in the call.
  g->TransitionIn(true);
  EXPECT_EQ(g->State(), StateTypes::In);
  EXPECT_EQ(a->State(), StateTypes::In);
}

TEST_F(TransitionGroupTest, AMissingChildIsReportedAndSkipped) {
  auto* a = Child("a");
  auto* gone = Child("gone");
  auto* b = Child("b");
  std::vector<engine::Ref<TransitionManager>> list{a, nullptr, gone, b};
  // The list was filled first, so it holds a reference to an object that existed and is now gone,
  // next to the entry that was null from the start.
  engine::DestroyImmediate(gone->gameObject());
  auto* g = Group(Source::Specify, list);
  // The warnings come from the hiding move on waking, the only move so far. The indexes are places
  // in the list, counted with the missing entries.
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "group (MultiTransitionsManager).childTransition[1] is NULL!"));
  EXPECT_TRUE(logs().Has(engine::LogType::Warning, "group (MultiTransitionsManager).childTransition[2] is NULL!"));
  g->TransitionIn(true);
  EXPECT_THAT(shown, ElementsAre("a", "b"));
}

TEST_F(TransitionGroupTest, EachSourceFindsItsChildrenInOrderOnceAndKeepsThem) {
  struct Case {
    Source source;
    std::vector<std::string> shown;
  };
  // c1 is switched off and c2a sits one level deeper, below an object without a manager. So the
  // direct sources miss c2a, and only those that take inactive objects report c1.
  const Case cases[] = {
      {Source::Children, {"c0", "c1"}},
      {Source::ActiveChildren, {"c0"}},
      {Source::GetComponentsInChildren, {"c0", "c2a"}},
      {Source::GetComponentsInChildrenIncludeInactive, {"c0", "c1", "c2a"}},
  };
  for (const Case& c : cases) {
    NewGroupObject();
    // The subscriptions write to one shared list, so names from the case before must go.
    shown.clear();
    // Children that keep their own active flags when they wake.
    Child<SimpleTransitionManager>("c0")->outWhenAwake = false;
    Child<SimpleTransitionManager>("c1", false)->outWhenAwake = false;
    engine::GameObject* plain = Make("c2", root);  // no manager of its own
    Child<SimpleTransitionManager>("c2a", true, plain)->outWhenAwake = false;
    // Woken without hiding, so the in move below is the first to need the child list and builds
    // it.
    auto* g = Group(c.source, {}, false);
    g->TransitionIn(true);
    EXPECT_EQ(shown, c.shown) << engine::EnumToString(c.source);
    // Found once: a child added later is not part of the group.
    auto* late = Child<SimpleTransitionManager>("late");
    shown.clear();
    // The group goes out and in again so that the children report a second time; a late child
    // taken into the group would appear in shown.
    g->TransitionOut(true);
    g->TransitionIn(true);
    EXPECT_EQ(shown, c.shown) << engine::EnumToString(c.source);
    EXPECT_EQ(late->State(), StateTypes::Out);
  }
}

TEST_F(TransitionGroupTest, AGroupWokenHiddenFindsAndHidesTheActiveManagersBelowIt) {
  auto* near = Child<SimpleTransitionManager>("near");
  engine::GameObject* plain = Make("plain", root);
  auto* deep = Child<SimpleTransitionManager>("deep", true, plain);
  auto* off = Child<SimpleTransitionManager>("off", false);
  // With their own hiding off, a child found Out below can only have been moved by the group.
  for (auto* c : {near, deep, off}) c->outWhenAwake = false;
  auto* g = Group(Source::GetComponentsInChildren);
  EXPECT_EQ(g->State(), StateTypes::Out);
  EXPECT_EQ(near->State(), StateTypes::Out);
  EXPECT_EQ(deep->State(), StateTypes::Out);
  EXPECT_EQ(off->State(), StateTypes::Unkown);  // inactive: not part of the group
}

TEST_F(TransitionGroupTest, IgnoredChildrenAreLeftOutOfTheGroupsMoves) {
  auto* a = Child("a");
  auto* b = Child("b");
  auto* g = Group(Source::Specify, {a, b});
  g->IgnoreChildTransition(b);
  // The second call finds the child already ignored and adds nothing; the null one after it
  // returns at once.
  g->IgnoreChildTransition(b);  // once is enough
  g->IgnoreChildTransition(nullptr);
  EXPECT_EQ(g->ignoredChildTransitions.size(), 1u);
  // Removes the move made on waking, so the list shows only what follows.
  b->moves.clear();
  g->TransitionIn();
  a->Finish();
  // b is still Out, yet the group is In, because an ignored child is left out of the check.
  EXPECT_EQ(g->State(), StateTypes::In);
  EXPECT_THAT(b->moves, IsEmpty());

  // With every child ignored nothing is left to wait for.
  g->IgnoreChildTransition(a);
  g->TransitionOut();
  EXPECT_EQ(g->State(), StateTypes::Out);
}

TEST_F(TransitionGroupTest, IgnoringWithAutoTransitSendsTheChildOut) {
  struct Case {
    bool childShown;
    const char* expected;  // the child's out move
  };
  // A child that is In plays its way out; one caught while moving in is sent out instantly.
  const Case cases[] = {{true, "out"}, {false, "out instant"}};
  for (const Case& c : cases) {
    auto* child = Child("child");
    auto* g = Group(Source::Specify, {child});
    child->TransitionIn(true);
    if (!c.childShown) {
      child->TransitionOut(true);
      // A manual child stays in this state until Finish, which gives the second case its half-way
      // child.
      child->TransitionIn();  // moving in
    }
    child->moves.clear();
    g->IgnoreChildTransitionAndAutoTransit(child);
    EXPECT_THAT(child->moves, ElementsAre(c.expected)) << c.childShown;
    // The group goes with its children, so the next case starts with nothing left over.
    engine::DestroyImmediate(root);
    NewGroupObject();
  }
}

TEST_F(TransitionGroupTest, UnIgnoringWithAutoTransitBringsTheChildToTheGroupsState) {
  using Start = void (*)(MultiTransitionsManager&, ManualTransitionManager& other);
  // childShown places the child opposite to where the group will send it, so the expected move is
  // a real change of state.
  struct Case {
    const char* group;
    bool hide;
    Start start;
    bool childShown;
    const char* expected;  // the child's move
  };
  // For Out and Unkown nothing has to be started; waking with or without hiding already gives the
  // state.
  const Start none = [](MultiTransitionsManager&, ManualTransitionManager&) {};
  const Case cases[] = {
      {"In", true, [](MultiTransitionsManager& g, ManualTransitionManager&) { g.TransitionIn(true); }, false,
       "in instant"},
      {"TransitionIn", true, [](MultiTransitionsManager& g, ManualTransitionManager&) { g.TransitionIn(); }, false,
       "in"},
      {"Out", true, none, true, "out"},
      {"Unkown", false, none, true, "out instant"},
      {"TransitionOut", true,
       [](MultiTransitionsManager& g, ManualTransitionManager&) {
         // The group must be in before it can start moving out; other then never finishes, which
         // holds the group in TransitionOut.
         g.TransitionIn(true);
         g.TransitionOut();
       },
       true, "out instant"},
  };
  for (const Case& c : cases) {
    auto* other = Child("other");  // keeps the group moving
    auto* child = Child("child");
    auto* g = Group(Source::Specify, {other, child}, c.hide);
    // Ignored before the start, so the group's own move does not touch the child.
    g->IgnoreChildTransition(child);
    c.start(*g, *other);
    // Makes sure the setup reached the state the case is named after; otherwise the expected move
    // would mean nothing.
    ASSERT_EQ(engine::EnumToString(g->State()), c.group);
    child->Transit(c.childShown, true);
    child->moves.clear();
    g->UnIgnoreChildTransitionAndAutoTransit(child);
    EXPECT_THAT(child->moves, ElementsAre(c.expected)) << c.group;
    EXPECT_THAT(g->ignoredChildTransitions, IsEmpty());
    engine::DestroyImmediate(root);
    NewGroupObject();
  }
}

TEST_F(TransitionGroupTest, AChildTakenInLaterIsWaitedFor) {
  auto* a = Child("a");
  // The hiding move on waking builds the list here, with a as its only child.
  auto* g = Group(Source::Children);
  // Made outside the group object, so the search of direct children can't find it.
  auto* outsider = Make("outsider")->AddComponent<ManualTransitionManager>();
  outsider->TransitionIn(true);
  outsider->moves.clear();
  g->TransitionIn();
  a->Finish();
  // The outsider has not joined yet, so a alone completes the group.
  ASSERT_EQ(g->State(), StateTypes::In);

  // Joins the list built from the hierarchy; the group hears its completion too.
  g->UnIgnoreChildTransition(outsider);
  // This move subscribes to the outsider before moving it; a was subscribed to in the move before.
  g->TransitionOut();
  EXPECT_THAT(outsider->moves, ElementsAre("out"));
  a->Finish();
  // The outsider is still on its way out, so the group has to wait.
  EXPECT_EQ(g->State(), StateTypes::TransitionOut);
  outsider->Finish();
  EXPECT_EQ(g->State(), StateTypes::Out);
}

// ---- Staggered children -----------------------------------------------------------------------

std::vector<float> Delays(const std::vector<SimpleTransitionManager*>& children, bool in) {
  // The delays come back in the order of the children given, whichever way the group staggers
  // them.
  std::vector<float> out;
  for (auto* c : children) out.push_back(in ? c->DelayIn() : c->DelayOut());
  return out;
}

TEST_F(TransitionGroupTest, StaggeredChildrenGetOneStepMorePerPlaceAndLeaveLastFirstWhenInverse) {
  using ::testing::FloatEq;
  for (bool inverse : {false, true}) {
    NewGroupObject();
    std::vector<SimpleTransitionManager*> children;
    for (const char* name : {"c0", "c1", "c2", "c3"}) children.push_back(Child<SimpleTransitionManager>(name));
    auto* g = Group<ChildrenTransitionsManager>(Source::Children);
    g->childDelayInStep = 0.1f;
    g->childDelayOutStep = 0.2f;
    g->inverseStepForOut = inverse;
    g->TransitionIn();
    // A delay is the step times the child's place: c2 gets 2 * 0.1 in and 2 * 0.2 out. FloatEq
    // allows for the rounding of these products.
    EXPECT_THAT(Delays(children, true), ElementsAre(FloatEq(0), FloatEq(0.1f), FloatEq(0.2f), FloatEq(0.3f)));
    EXPECT_THAT(Delays(children, false), ElementsAre(FloatEq(0), FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f)));
    // No frame is ticked in between; the test compares the delays given out, not the moves
    // themselves.
    g->TransitionOut();
    if (inverse) {
      // The places now count from the end: c0 gets 3 * 0.2 = 0.6 out and c3 gets 0. The in delays
      // are turned round in the same way.
      EXPECT_THAT(Delays(children, true), ElementsAre(FloatEq(0.3f), FloatEq(0.2f), FloatEq(0.1f), FloatEq(0)));
      EXPECT_THAT(Delays(children, false), ElementsAre(FloatEq(0.6f), FloatEq(0.4f), FloatEq(0.2f), FloatEq(0)));
    } else {
      EXPECT_THAT(Delays(children, false), ElementsAre(FloatEq(0), FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f)));
    }
  }
}

TEST_F(TransitionGroupTest, AMissingEntryKeepsItsPlaceInTheStagger) {
  auto* a = Child<SimpleTransitionManager>("a");
  auto* b = Child<SimpleTransitionManager>("b");
  auto* g = Group<ChildrenTransitionsManager>(Source::Specify, {a, nullptr, b});
  g->childDelayInStep = 0.1f;
  g->TransitionIn();
  // b has index 2, so it waits 2 * 0.1; closing the gap would give 0.1.
  EXPECT_FLOAT_EQ(b->DelayIn(), 0.2f);
}

TEST_F(TransitionGroupTest, AStaggeredGroupIsInWhenItsLastChildIs) {
  for (const char* name : {"c0", "c1", "c2", "c3"}) Child<SimpleTransitionManager>(name);
  auto* g = Group<ChildrenTransitionsManager>(Source::Children);
  // The delays become 0, 0.125, 0.25 and 0.375, so one more child is due with each frame.
  g->childDelayInStep = kFrame;
  g->TransitionIn();
  // c0 has no delay and completes inside TransitionIn.
  EXPECT_THAT(shown, ElementsAre("c0"));
  Tick(kFrame);
  Tick(kFrame);
  EXPECT_THAT(shown, ElementsAre("c0", "c1", "c2"));
  // After two frames c3 still has one to wait, and the group waits with it.
  EXPECT_EQ(g->State(), StateTypes::TransitionIn);
  // The third frame reaches 0.375: c3 completes, and its completion completes the group in the
  // same frame.
  Tick(kFrame);
  EXPECT_THAT(shown, ElementsAre("c0", "c1", "c2", "c3"));
  EXPECT_EQ(g->State(), StateTypes::In);
}

}  // namespace
}  // namespace wx
