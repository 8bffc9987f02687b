#include "engine/event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/scene_event.h"
#include "engine/world.h"

namespace engine {
namespace {

// Every handler appends its tag (and the raised value) to the log of the running test.
std::string* gLog = nullptr;
void Record(std::string_view tag, int value) {
  *gLog += tag;
  *gLog += std::to_string(value);
}

struct Recorder {
  char tag = '?';
  void OnInt(int value) { Record(std::string_view(&tag, 1), value); }
  void OnIntRef(const int& value) { Record(std::string(1, tag) + "&", value); }
  void OnNothing() { *gLog += tag; }
};

// A scene-side handler: deleting it marks its record dead, as destruction does.
struct Listener : Object {
  explicit Listener(char t) : Object(std::string(1, t)), tag(t) {}
  char tag;
  void OnInt(int value) { Record(std::string_view(&tag, 1), value); }
};

template <char Tag>
void FreeOnInt(int value) {
  Record(std::string(1, Tag), value);
}

class EventTest : public ::testing::Test {
 protected:
  EventTest() { gLog = &log; }
  ~EventTest() override { gLog = nullptr; }

  // Raises and returns what the handlers recorded.
  template <class E, class... A>
  std::string Raise(E& event, const A&... args) {
    log.clear();
    event.Invoke(args...);
    return log;
  }

  World world;
  WorldScope scope{world};
  std::string log;
};

// Registrations are written as "+a" (add a), "-a" (remove a); a handler of tag x records "x1"
// when the event is raised with 1.
struct RegistrationCase {
  const char* name;
  const char* ops;
  const char* raised;
  int count;
};
constexpr RegistrationCase kRegistrationCases[] = {
    {"order of adding", "+a +b +c", "a1b1c1", 3},
    {"duplicate runs twice", "+a +b +a", "a1b1a1", 3},
    {"remove takes the last equal", "+a +b +a -a", "a1b1", 2},
    {"remove one of a pair", "+a +a -a", "a1", 1},
    {"remove absent does nothing", "+a -b", "a1", 1},
    {"remove more than added", "+a -a -a", "", 0},
    {"re-add after remove goes last", "+a +b -a +a", "b1a1", 2},
};

TEST_F(EventTest, RegistrationsOfMethodsAndFunctionsFollowAddOrderAndRemoveTheLastEqual) {
  Recorder a{'a'}, b{'b'}, c{'c'};
  auto recorder = [&](char t) { return t == 'a' ? &a : t == 'b' ? &b : &c; };
  auto function = [](char t) { return t == 'a' ? &FreeOnInt<'a'> : t == 'b' ? &FreeOnInt<'b'> : &FreeOnInt<'c'>; };
  for (bool methods : {true, false}) {
    for (const RegistrationCase& test : kRegistrationCases) {
      SCOPED_TRACE(std::string(test.name) + (methods ? " (methods)" : " (functions)"));
      Event<int> event;
      for (std::string_view ops = test.ops; ops.size() >= 2; ops.remove_prefix(std::min<size_t>(3, ops.size()))) {
        const bool add = ops[0] == '+';
        const char tag = ops[1];
        if (methods && add) event.Add(recorder(tag), &Recorder::OnInt);
        if (methods && !add) event.Remove(recorder(tag), &Recorder::OnInt);
        if (!methods && add) event.Add(function(tag));
        if (!methods && !add) event.Remove(function(tag));
      }
      EXPECT_EQ(Raise(event, 1), test.raised);
      EXPECT_EQ(event.Count(), test.count);
      EXPECT_EQ(event.Empty(), test.count == 0);
    }
  }
}

TEST_F(EventTest, EqualityNeedsTheSameTargetAndTheSameMethod) {
  Recorder a{'a'}, b{'b'};
  Event<int> event;
  event.Add(&a, &Recorder::OnInt);
  event.Add(&a, &Recorder::OnIntRef);
  event.Add(&b, &Recorder::OnInt);
  EXPECT_FALSE(event.Remove(&b, &Recorder::OnIntRef));
  EXPECT_TRUE(event.Remove(&a, &Recorder::OnInt));
  EXPECT_EQ(Raise(event, 2), "a&2b2");
}

TEST_F(EventTest, HandlersOfDifferentKindsShareOneOrder) {
  Recorder a{'a'};
  Event<int> event;
  event.Add([](int v) { Record("L", v); });
  event.Add(&a, &Recorder::OnInt);
  event.Add(&FreeOnInt<'f'>);
  event(4);
  EXPECT_EQ(log, "L4a4f4");
}

TEST_F(EventTest, CallablesAreRemovedByTheirIdOnly) {
  Event<int> event;
  auto record = [](int v) { Record("x", v); };
  const HandlerId first = event.Add(record);
  const HandlerId second = event.Add(record);
  EXPECT_NE(first, second);
  EXPECT_FALSE(event.Remove(HandlerId{}));
  EXPECT_FALSE(event.Remove(HandlerId{second.value + 100}));
  EXPECT_TRUE(event.Remove(first));
  EXPECT_FALSE(event.Remove(first));
  EXPECT_EQ(event.Count(), 1);
  EXPECT_EQ(Raise(event, 1), "x1");
}

TEST_F(EventTest, NothingToCallIsNotRegistered) {
  Event<int> event;
  EXPECT_FALSE(event.Add(static_cast<Recorder*>(nullptr), &Recorder::OnInt));
  EXPECT_FALSE(event.Add(static_cast<void (*)(int)>(nullptr)));
  EXPECT_FALSE(event.Add(std::function<void(int)>()));
  EXPECT_TRUE(event.Empty());
  event.Invoke(1);
}

TEST_F(EventTest, ClearRemovesEverything) {
  Recorder a{'a'};
  Event<int> event;
  event.Add(&a, &Recorder::OnInt);
  event.Add([](int) { *gLog += "L"; });
  event.Clear();
  EXPECT_EQ(event.Count(), 0);
  EXPECT_EQ(Raise(event, 1), "");
}

// Changes made by a handler while the event is raised.
class EventRaiseTest : public EventTest {
 protected:
  Recorder a{'a'}, b{'b'}, c{'c'};
  Event<int> event;
};

TEST_F(EventRaiseTest, AHandlerAddedDuringARaiseFirstRunsOnTheNext) {
  event.Add(&a, &Recorder::OnInt);
  event.Add([this](int) { event.Add(&c, &Recorder::OnInt); });
  event.Add(&b, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "a1b1");
  EXPECT_EQ(event.Count(), 4);
  EXPECT_EQ(Raise(event, 2), "a2b2c2");
}

TEST_F(EventRaiseTest, AHandlerRemovedDuringARaiseStillRunsInIt) {
  event.Add(&a, &Recorder::OnInt);
  event.Add([this](int) {
    event.Remove(&a, &Recorder::OnInt);  // already ran
    event.Remove(&c, &Recorder::OnInt);  // still to come: runs all the same
  });
  event.Add(&b, &Recorder::OnInt);
  event.Add(&c, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "a1b1c1");
  EXPECT_EQ(Raise(event, 2), "b2");
}

TEST_F(EventRaiseTest, AHandlerMayRemoveItself) {
  HandlerId self;
  self = event.Add([&](int) {
    *gLog += "once";
    event.Remove(self);
  });
  event.Add(&a, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "oncea1");
  EXPECT_EQ(Raise(event, 2), "a2");
}

TEST_F(EventRaiseTest, RemovingDuringARaiseCanTakeBackAHandlerAddedInIt) {
  bool done = false;
  event.Add([&](int) {
    if (std::exchange(done, true)) return;
    event.Add(&c, &Recorder::OnInt);
    event.Add(&c, &Recorder::OnInt);
    event.Remove(&c, &Recorder::OnInt);
    EXPECT_EQ(event.Count(), 2);
  });
  EXPECT_EQ(Raise(event, 1), "");
  EXPECT_EQ(Raise(event, 2), "c2");
}

TEST_F(EventRaiseTest, ClearDuringARaiseTakesEffectFromTheNext) {
  event.Add(&a, &Recorder::OnInt);
  event.Add([this](int) { event.Clear(); });
  event.Add(&b, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "a1b1");
  EXPECT_TRUE(event.Empty());
  EXPECT_EQ(Raise(event, 2), "");
}

TEST_F(EventRaiseTest, ARaiseInsideARaiseWalksItsOwnSnapshot) {
  int depth = 0;
  event.Add(&a, &Recorder::OnInt);
  event.Add([&](int v) {
    if (depth++ > 0) return;
    event.Remove(&b, &Recorder::OnInt);
    event.Add(&c, &Recorder::OnInt);
    event.Invoke(v + 1);
  });
  event.Add(&b, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "a1a2c2b1");
  EXPECT_EQ(Raise(event, 3), "a3c3");
}

// A handler destroys the object whose component owns the event; the raise goes on over its
// snapshot, and handlers of destroyed objects are skipped.
TEST_F(EventTest, AHandlerMayDestroyTheEventsOwner) {
  struct Owner : Behaviour {
    Event<int> changed;
  };
  GameObject* object = world.CreateGameObject("owner");
  auto* owner = object->AddComponent<Owner>();
  auto* doomed = new Listener('d');
  Listener kept('k');
  owner->changed.Add([&](int) {
    DestroyImmediate(object);
    delete std::exchange(doomed, nullptr);
  });
  owner->changed.Add(doomed, &Listener::OnInt);
  owner->changed.Add(&kept, &Listener::OnInt);
  owner->changed.Add([](int v) { Record("after", v); });
  Ref<Owner> ref(owner);
  EXPECT_EQ(Raise(owner->changed, 1), "k1after1");
  EXPECT_FALSE(ref);
}

// The target of two handlers (a method and a callable it owns) is destroyed either before the
// raise or by an earlier handler of the same raise.
TEST_F(EventTest, ADestroyedTargetIsSkippedAndDropped) {
  for (bool duringRaise : {false, true}) {
    SCOPED_TRACE(duringRaise ? "destroyed during the raise" : "destroyed before the raise");
    auto* gone = new Listener('g');
    Listener kept('k');
    Event<int> event;
    if (duringRaise) event.Add([&](int) { delete std::exchange(gone, nullptr); });
    event.Add(gone, &Listener::OnInt);
    event.Add([](int) { *gLog += "owned"; }, gone);
    event.Add(&kept, &Listener::OnInt);
    const int others = duringRaise ? 2 : 1;
    EXPECT_EQ(event.Count(), others + 2);
    if (!duringRaise) delete gone;
    EXPECT_EQ(Raise(event, 1), "k1");
    EXPECT_EQ(event.Count(), others);
    EXPECT_EQ(Raise(event, 2), "k2");
  }
}

// A handler written against a base class or a class with several bases is called on the right
// part of the target.
TEST_F(EventTest, MethodsOfBaseClassesAreCalledOnTheirPartOfTheTarget) {
  struct Padding {
    virtual ~Padding() = default;
    int data[3] = {};
  };
  struct Both : Padding, Recorder {};
  Both both;
  both.tag = 'm';
  Event<int> event;
  event.Add(&both, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 5), "m5");
  EXPECT_TRUE(event.Remove(static_cast<Recorder*>(&both), &Recorder::OnInt));
  EXPECT_TRUE(event.Empty());
}

TEST_F(EventTest, HandlersMayTakeTheArgumentsByConstReference) {
  struct Texts {
    void Both(const std::string& text, int n) { Record(text, n); }
    void ByRef(const std::string& text, const int& n) { Record("&" + text, n); }
  } texts;
  Event<std::string, int> event;
  event.Add(&texts, &Texts::Both);
  event.Add(&texts, &Texts::ByRef);
  event.Add([](std::string text, int) { *gLog += "|" + text; });
  EXPECT_EQ(Raise(event, std::string("fire"), 2), "fire2&fire2|fire");
  EXPECT_TRUE(event.Remove(&texts, &Texts::ByRef));
  EXPECT_EQ(Raise(event, std::string("wood"), 3), "wood3|wood");
}

// Handler parameters must be the event's own types: no conversions, and no mutable references
// to the raised value.
static_assert(Event<int>::kAccepts<int>);
static_assert(Event<int>::kAccepts<const int&>);
static_assert(!Event<int>::kAccepts<int&>);
static_assert(!Event<float>::kAccepts<int>);
static_assert(!Event<int>::kAccepts<int, int>);
static_assert(Event<>::kAccepts<>);

TEST_F(EventTest, AnEventWithoutArgumentsTakesEveryKindOfHandler) {
  Recorder a{'a'};
  Event<> event;
  event.Add(&a, &Recorder::OnNothing);
  event.Add(+[] { *gLog += "f"; });
  const HandlerId id = event.Add(std::function<void()>([] { *gLog += "L"; }));
  event();
  EXPECT_EQ(log, "afL");
  EXPECT_TRUE(event.Remove(id));
  EXPECT_TRUE(event.Remove(&a, &Recorder::OnNothing));
  EXPECT_EQ(Raise(event), "f");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(EventCopyTest, ACopyStartsWithoutTheOriginalsHandlers) {
  Event<int> original;
  int calls = 0;
  original.Add([&](int) { ++calls; });
  Event<int> copy(original);
  copy.Invoke(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.Count(), 0);
  original.Invoke(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A connection owns one registration: the one it was made with, whatever equal ones there are.
class ConnectionTest : public EventTest {
 protected:
  Recorder a{'a'}, b{'b'};
  Event<int> event;
};

TEST_F(ConnectionTest, EndingAConnectionRemovesExactlyItsRegistration) {
  struct Case {
    const char* name;
    void (*end)(std::optional<Connection>&);
  };
  const Case cases[] = {
      {"reset", [](std::optional<Connection>& c) { c->Reset(); }},
      {"destroyed", [](std::optional<Connection>& c) { c.reset(); }},
      {"assigned over", [](std::optional<Connection>& c) { *c = Connection(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    event.Clear();
    // The connected b comes first; Remove would take the last equal one.
    std::optional<Connection> connection = event.Connect(&b, &Recorder::OnInt);
    event.Add(&a, &Recorder::OnInt);
    event.Add(&b, &Recorder::OnInt);
    EXPECT_TRUE(connection->Connected());
    EXPECT_EQ(Raise(event, 1), "b1a1b1");
    test.end(connection);
    EXPECT_FALSE(connection && connection->Connected());
    EXPECT_EQ(Raise(event, 2), "a2b2");
    connection.reset();  // again: nothing
    EXPECT_EQ(event.Count(), 2);
  }
}

TEST_F(ConnectionTest, EveryKindOfHandlerAndAScenesListenersConnect) {
  SceneEvent<int> scene;
  Listener owner('o');
  {
    Connection method = event.Connect(&a, &Recorder::OnInt);
    Connection function = event.Connect(&FreeOnInt<'f'>);
    Connection callable = event.Connect([](int v) { Record("L", v); }, &owner);
    Connection listener = scene.Connect(&b, &Recorder::OnInt);
    EXPECT_EQ(Raise(event, 1), "a1f1L1");
    EXPECT_EQ(Raise(scene, 2), "b2");
  }
  EXPECT_TRUE(event.Empty());
  EXPECT_EQ(Raise(scene, 3), "");
  // Nothing to call makes no registration and an empty connection.
  EXPECT_FALSE(event.Connect(std::function<void(int)>()).Connected());
}

TEST_F(ConnectionTest, AMovedConnectionRemovesOnceAndMovingIntoOneRemovesWhatItHeld) {
  Connection first = event.Connect(&a, &Recorder::OnInt);
  Connection second = event.Connect(&b, &Recorder::OnInt);
  Connection moved = std::move(first);
  EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): a moved-from one is empty
  first.Reset();
  EXPECT_EQ(Raise(event, 1), "a1b1");
  moved = std::move(second);  // a goes, b now held by `moved`
  EXPECT_EQ(Raise(event, 2), "b2");
  moved.Reset();
  EXPECT_TRUE(event.Empty());
}

// The event goes before its connections: destroyed, or replaced by moving another over it. A
// moved event keeps its connections.
TEST_F(ConnectionTest, AConnectionOutlivingItsEventRemovesNothing) {
  auto owned = std::make_unique<Event<int>>();
  Connection gone = owned->Connect(&a, &Recorder::OnInt);
  owned.reset();
  EXPECT_FALSE(gone.Connected());
  gone.Reset();

  Event<int> source;
  Connection followed = source.Connect(&a, &Recorder::OnInt);
  Event<int> target(std::move(source));
  EXPECT_TRUE(followed.Connected());
  followed.Reset();
  EXPECT_TRUE(target.Empty());

  Connection replaced = target.Connect(&a, &Recorder::OnInt);
  Event<int> other;
  Connection kept = other.Connect(&b, &Recorder::OnInt);
  target = std::move(other);
  EXPECT_FALSE(replaced.Connected());
  replaced.Reset();
  EXPECT_EQ(Raise(target, 1), "b1");
  kept.Reset();
  EXPECT_TRUE(target.Empty());
}

// A component holds a connection to an event of another object's component; the event's object
// is destroyed first, then the holder.
TEST_F(ConnectionTest, AComponentsConnectionToAnEventOfAnObjectDestroyedBeforeIt) {
  struct Owner : Behaviour {
    Event<int> changed;
  };
  struct Holder : Behaviour {
    void OnValue(int v) { Record("h", v); }
    Connection connection;
  };
  auto* owner = world.CreateGameObject("owner")->AddComponent<Owner>();
  GameObject* holderObject = world.CreateGameObject("holder");
  auto* holder = holderObject->AddComponent<Holder>();
  holder->connection = owner->changed.Connect(holder, &Holder::OnValue);
  EXPECT_EQ(Raise(owner->changed, 1), "h1");
  DestroyImmediate(owner->gameObject());
  EXPECT_FALSE(holder->connection.Connected());
  DestroyImmediate(holderObject);
}

TEST_F(ConnectionTest, AConnectionResetDuringARaiseEndsFromTheNext) {
  Connection before = event.Connect(&b, &Recorder::OnInt);
  Connection self, after;
  self = event.Connect([&](int v) {
    Record("s", v);
    self.Reset();
    before.Reset();
    after.Reset();  // still to come in this raise: runs all the same
  });
  after = event.Connect(&a, &Recorder::OnInt);
  EXPECT_EQ(Raise(event, 1), "b1s1a1");
  EXPECT_EQ(Raise(event, 2), "");
  EXPECT_TRUE(event.Empty());
}

}  // namespace
}  // namespace engine
