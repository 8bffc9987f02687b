/*
 * Checks events that call two kinds of receivers: bindings, which name a message on a target
 * object and are reached by index, and listeners, which are functions added at run time. Invoke
 * goes through the bindings in order and then through the listeners, and what they call writes to
 * one shared log that the tests compare as a whole. Several tests change the targets, the owners
 * or the event itself before or during a raise, to fix what is skipped and what is still called.
 */
#include "engine/scene_event.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "engine/object.h"
#include "engine/world.h"

namespace engine {
namespace {

// A component-like object with named messages that record what they receive in a shared log.
struct Receiver : Object {
  // Bindings find a message by the name registered here. OnValue is not registered and is reached
  // as a listener, through its member pointer.
  Receiver(std::string name, std::string* log) : Object(std::move(name)), log(log) {
    RegisterMessage("SetValue", &Receiver::SetValue);
    RegisterMessage("SetText", &Receiver::SetText);
    RegisterMessage("Ping", &Receiver::Ping);
  }
  void SetValue(int value) { Record(name() + "=", value); }
  void SetText(const std::string& text) { *log += name() + ":" + text + " "; }
  void Ping() { *log += name() + "! "; }
  void OnValue(int value) { Record("listener " + name() + "=", value); }
  void Record(std::string_view what, int value) {
    *log += what;
    *log += std::to_string(value);
    *log += ' ';
  }
  std::string* log;
};

class SceneEventTest : public ::testing::Test {
 protected:
  World world;
  // The scope is built from world, so world must be declared first; it is then also destroyed
  // after the scope.
  WorldScope scope{world};
  std::string log;
};

TEST_F(SceneEventTest, BindingsPassTheRaisedValueOrTheirConstant) {
  Receiver a("a", &log), b("b", &log);
  SceneEvent<int> event;
  event.AddBinding(&a, "SetValue");
  event.AddBinding(&b, "SetValue", 7);
  // A constant of 0 has to count as a given constant. Taken for "none", it would let the raised 3
  // through.
  event.AddBinding(&a, "SetValue", 0);
  event.Invoke(3);
  EXPECT_EQ(log, "a=3 b=7 a=0 ");
}

TEST_F(SceneEventTest, TextBindingsPassTheirConstantText) {
  Receiver a("a", &log);
  SceneEvent<std::string> event;
  event.AddBinding(&a, "SetText");
  // The literal has to arrive as a std::string, the type SetText takes, since a message refuses a
  // value of another type.
  event.AddBinding(&a, "SetText", "water");
  event.Invoke("fire");
  EXPECT_EQ(log, "a:fire a:water ");
}

TEST_F(SceneEventTest, BindingsThatCannotBeCalledAreSkippedAndKept) {
  auto* gone = new Receiver("gone", &log);
  Receiver a("a", &log);
  SceneEvent<int> event;
  event.AddBinding(gone, "SetValue");
  event.AddBinding(&a, "NoSuchMessage");
  event.AddBinding(nullptr, "SetValue");
  event.AddBinding(&a, "SetText");  // exists, but takes another type: refused by the target
  event.AddBinding(&a, "SetValue");
  // Leaves the first binding with a dead target. The binding keeps its place and its method name,
  // its target reads as nullptr, and the raise passes over it.
  delete gone;
  event.Invoke(5);
  EXPECT_EQ(log, "a=5 ");
  EXPECT_EQ(event.BindingCount(), 5);
  EXPECT_EQ(event.GetBindingTarget(0), nullptr);
  EXPECT_EQ(event.GetBindingMethodName(0), "SetValue");
}

TEST_F(SceneEventTest, ABindingDestroyingALaterBindingsTargetDuringTheRaise) {
  auto* victim = new Receiver("victim", &log);
  Receiver killer("killer", &log);
  // The exchange empties victim while handing the old pointer to delete, so a second call would
  // delete nullptr, which does nothing.
  killer.RegisterMessage("Kill", [&](const std::any&) { delete std::exchange(victim, nullptr); });
  SceneEvent<int> event;
  event.AddBinding(&killer, "Kill");
  event.AddBinding(victim, "SetValue");
  event.AddBinding(&killer, "SetValue");
  // By the time the second binding's turn comes, its target has been deleted by the first. It must
  // be skipped without ending the raise, so the third is still called.
  event.Invoke(1);
  EXPECT_EQ(log, "killer=1 ");
}

TEST_F(SceneEventTest, BindingsAreReadableByIndex) {
  Receiver a("a", &log), b("b", &log);
  SceneEvent<int> event;
  EXPECT_EQ(event.BindingCount(), 0);
  event.AddBinding(&a, "SetValue");
  event.AddBinding(&b, "Ping", 2);
  event.AddBinding(&a, "SetText");
  ASSERT_EQ(event.BindingCount(), 3);
  EXPECT_EQ(event.GetBindingTarget(1), &b);
  EXPECT_EQ(event.GetBindingMethodName(1), "Ping");

  // Removal closes the gap: the binding at 2 moves down to 1, so an index kept from before may
  // name another binding afterwards.
  EXPECT_TRUE(event.RemoveBinding(1));
  EXPECT_EQ(event.BindingCount(), 2);
  EXPECT_EQ(event.GetBindingTarget(1), &a);
  EXPECT_EQ(event.GetBindingMethodName(1), "SetText");

  // Two bindings remain, so 2 is the first index past the end. Each call must answer with an empty
  // result or false and leave the list alone.
  for (int outside : {-1, 2, 100}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(event.GetBindingTarget(outside), nullptr);
    EXPECT_EQ(event.GetBindingMethodName(outside), "");
    EXPECT_FALSE(event.RemoveBinding(outside));
    EXPECT_FALSE(event.SetBindingEnabled(outside, false));
  }
  EXPECT_EQ(event.BindingCount(), 2);
}

TEST_F(SceneEventTest, ADisabledBindingStaysButIsNotCalled) {
  Receiver a("a", &log), b("b", &log);
  SceneEvent<int> event;
  event.AddBinding(&a, "SetValue");
  event.AddBinding(&b, "SetValue");
  EXPECT_TRUE(event.SetBindingEnabled(0, false));
  event.Invoke(4);
  EXPECT_EQ(log, "b=4 ");
  EXPECT_EQ(event.BindingCount(), 2);
}

TEST_F(SceneEventTest, ListenersRunAfterEveryBinding) {
  Receiver a("a", &log), b("b", &log);
  SceneEvent<int> event;
  // Added before the bindings, yet called after both of them. Among themselves the listeners keep
  // the order in which they were added.
  event.AddListener(&b, &Receiver::OnValue);
  event.AddBinding(&a, "SetValue");
  const HandlerId id = event.AddListener([&](int v) { a.Record("lambda=", v); });
  event.AddBinding(&b, "SetValue", 9);
  event.Invoke(1);
  EXPECT_EQ(log, "a=1 b=9 listener b=1 lambda=1 ");

  log.clear();
  // An id is good for one removal; a second try with it reports false.
  EXPECT_TRUE(event.RemoveListener(id));
  EXPECT_FALSE(event.RemoveListener(id));
  event.Invoke(2);
  EXPECT_EQ(log, "a=2 b=9 listener b=2 ");

  log.clear();
  EXPECT_TRUE(event.RemoveListener(&b, &Receiver::OnValue));
  EXPECT_FALSE(event.RemoveListener(&a, &Receiver::OnValue));
  event.Invoke(3);
  EXPECT_EQ(log, "a=3 b=9 ");

  // Clearing the run-time listeners leaves what the scene wired.
  log.clear();
  event.AddListener(&a, &Receiver::OnValue);
  event.AddListener([&](int) { log += "lambda "; });
  event.RemoveAllListeners();
  event.Invoke(4);
  EXPECT_EQ(log, "a=4 b=9 ");
  EXPECT_EQ(event.BindingCount(), 2);
}

TEST_F(SceneEventTest, AListenerWhoseOwnerIsDestroyedIsSkipped) {
  auto* owner = new Receiver("owner", &log);
  SceneEvent<int> event;
  // The second argument ties the lambda to an object, so it falls silent when that object is
  // deleted, though the lambda itself does not use it.
  event.AddListener([&](int) { log += "owned "; }, owner);
  event.AddListener(owner, &Receiver::OnValue);
  event.AddListener([&](int) { log += "free "; });
  delete owner;
  event.Invoke(1);
  EXPECT_EQ(log, "free ");
}

TEST_F(SceneEventTest, ABindingRemovedDuringTheRaiseIsStillCalledAndOneAddedWaitsForTheNext) {
  Receiver a("a", &log), b("b", &log);
  SceneEvent<int> event;
  bool rewired = false;
  a.RegisterMessage("Rewire", [&](const std::any&) {
    // The exchange sets the flag and returns its old value, so the rewiring happens in the first
    // raise and not again in the second.
    if (std::exchange(rewired, true)) return;
    event.RemoveBinding(2);  // b's, still to come
    event.AddBinding(&b, "Ping");
    event.AddListener([&](int) { log += "late "; });
  });
  event.AddBinding(&a, "Rewire");
  event.AddBinding(&a, "SetValue");
  event.AddBinding(&b, "SetValue");
  // The removed binding still gives b=1, while Ping and the late listener stay silent until the
  // next raise. One binding went and one came, so the count is 3 again and Ping takes index 2.
  event.Invoke(1);
  EXPECT_EQ(log, "a=1 b=1 ");
  EXPECT_EQ(event.BindingCount(), 3);
  EXPECT_EQ(event.GetBindingMethodName(2), "Ping");
  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, "a=2 b! late ");
}

TEST_F(SceneEventTest, ABindingMayDestroyTheEventsOwner) {
  struct Owner : Object {
    SceneEvent<int> changed;
  };
  auto* owner = new Owner;
  Receiver a("a", &log);
  a.RegisterMessage("DestroyOwner", [&](const std::any&) { delete std::exchange(owner, nullptr); });
  owner->changed.AddBinding(&a, "DestroyOwner");
  owner->changed.AddBinding(&a, "SetValue");
  owner->changed.AddListener(&a, &Receiver::OnValue);
  // The first binding deletes the object that holds this event, so the rest of the raise cannot
  // rely on the event's own members. The second binding and the listener are called all the same.
  owner->changed.Invoke(3);
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(log, "a=3 listener a=3 ");
}

TEST_F(SceneEventTest, AnEventWithoutValueCallsMessagesWithoutArgument) {
  Receiver a("a", &log);
  SceneEvent<void> event;
  event.AddBinding(&a, "Ping");
  event.AddBinding(&a, "SetValue");  // a one-argument message gets its default value
  event.AddListener([&] { log += "listener "; });
  event.Invoke();
  EXPECT_EQ(log, "a! a=0 listener ");
  EXPECT_EQ(event.BindingCount(), 2);
  EXPECT_EQ(event.GetBindingMethodName(0), "Ping");
  EXPECT_EQ(event.GetBindingTarget(0), &a);
}

}  // namespace
}  // namespace engine
