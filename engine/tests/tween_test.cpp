/*
 * Checks tweens from start to finish by stepping the world frame by frame and comparing the target
 * and the callbacks with values worked out by hand. A tween waits out its delay, reads its start
 * value, then moves with each tick until its time is up; there it lands on its end value, calls
 * onComplete and no longer counts as running. It belongs to a game object, and destroying or
 * stopping that object ends it without onComplete. With kFrame steps, four frames make a quarter
 * of a second and eight make half a second.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math/easing.h"
#include "engine/testing/fixture.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Numbers of the curves used below.
constexpr int kEaseInQuad = 0;
constexpr int kEaseOutQuad = 1;
constexpr int kEaseInOutQuad = 2;
constexpr int kEaseOutCubic = 4;

// Frames of an exact binary length, so that summed frame times land exactly on the tween times.
constexpr float kFrame = 0.0625f;

class TweenTest : public testing::EngineTest {
 protected:
  void Frames(int n, float frame = kFrame) {
    for (int i = 0; i < n; ++i) Tick(frame);
  }
};

TEST_F(TweenTest, AMoveReachesItsEndExactlyAtItsTime) {
  // Fifteen frames of 0.02 s add up to a little less than 0.3 s in floats; the move still ends in
  // the fifteenth.
  Transform* t = Make("icon")->transform();
  t->SetLocalPosition({1, 2, 3});
  int completed = 0;
  std::vector<float> xs;
  TweenHandle move = TweenLocalPosition(
      t, {4, -2, 3},
      {.time = 0.3f, .onUpdate = [&](Vector3 p) { xs.push_back(p.x); }, .onComplete = [&] { ++completed; }});
  Frames(10, 0.02f);
  // Ten frames are 0.2 s of 0.3 s, two thirds of the way from 1 to 4.
  EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-5f);
  Frames(4, 0.02f);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(move.IsRunning());
  EXPECT_EQ(TweenCount(t->gameObject()), 1);

  Tick(0.02f);
  // Compared exactly, unlike the value on the way: the last step must give the end value itself,
  // not an interpolation that comes close to it.
  EXPECT_EQ(t->localPosition().x, 4.0f);
  EXPECT_EQ(t->localPosition().y, -2.0f);
  EXPECT_EQ(t->localPosition().z, 3.0f);
  EXPECT_EQ(completed, 1);
  // One update per frame, the last one included; the count must not grow in the frames run after
  // the end.
  EXPECT_EQ(xs.size(), 15u);
  EXPECT_EQ(xs.back(), 4.0f);
  EXPECT_FALSE(move.IsRunning());
  EXPECT_EQ(TweenCount(t->gameObject()), 0);

  Frames(5, 0.02f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(xs.size(), 15u);
}

TEST_F(TweenTest, AnEasedTweenPassesTheCurvesMidpoint) {
  struct Case {
    int ease;
    float half;  // the scale at half the time, from 0 to 2
  };
  // At half the time the curves give 0.5, 0.5² = 0.25, 1 - 0.5² = 0.75, 0.5 and 1 - 0.5³ = 0.875;
  // the scale runs from 0 to 2, so each expected value is twice that.
  const Case cases[] = {
      {easing::kLinear, 1.0f}, {kEaseInQuad, 0.5f},    {kEaseOutQuad, 1.5f},
      {kEaseInOutQuad, 1.0f},  {kEaseOutCubic, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easing::Name(c.ease)));
    Transform* t = Make("icon")->transform();
    t->SetLocalScale(Vector3::zero);
    TweenLocalScale(t, {2, 2, 2}, {.time = 0.5f, .ease = easing::Get(c.ease)});
    Frames(4);
    EXPECT_FLOAT_EQ(t->localScale().x, c.half);
    EXPECT_FLOAT_EQ(t->localScale().z, c.half);
    Frames(4);
    EXPECT_EQ(t->localScale().x, 2.0f);
  }
}

TEST_F(TweenTest, EachPropertyFollowsItsTween) {
  // Every kind eases from (0...) to its end linearly over half a second; shown at the half and the end.
  struct Case {
    const char* name;
    // The string receives the values of tweens that have no property of their own to write; the
    // cases that move a transform ignore it and are read back from the object.
    std::function<void(GameObject*, std::string& out)> start;
    std::function<std::string(GameObject*, const std::string& out)> read;
    const char* half;
    const char* end;
  };
  const TweenSettings<Vector3> half{.time = 0.5f};
  const Case cases[] = {
      {"local position",
       [&](GameObject* go, std::string&) {
         TweenLocalPosition(go->transform(), {2, 4, -6}, half);
       },
       [](GameObject* go, const std::string&) { return go->transform()->localPosition().ToString(); },
       "(1.00, 2.00, -3.00)", "(2.00, 4.00, -6.00)"},
      {"local scale",
       [&](GameObject* go, std::string&) {
         // A new object has scale one, so x runs from 1 to 3 and passes 2 at the half, while y and
         // z stay at 1.
         TweenLocalScale(go->transform(), {3, 1, 1}, half);
       },
       [](GameObject* go, const std::string&) { return go->transform()->localScale().ToString(); },
       "(2.00, 1.00, 1.00)", "(3.00, 1.00, 1.00)"},
      {"local rotation",
       [](GameObject* go, std::string&) {
         TweenLocalRotation(go->transform(), Quaternion::Euler(0, 0, 90), {.time = 0.5f});
       },
       [](GameObject* go, const std::string&) { return go->transform()->localEulerAngles().ToString(); },
       "(0.00, 0.00, 45.00)", "(0.00, 0.00, 90.00)"},
      {"anchored position",
       [](GameObject* go, std::string&) {
         auto* rect = go->AddComponent<RectTransform>();
         // The offsets give a rectangle of 2 by 2 around its anchor. Moving it must shift both
         // offsets alike and keep the size: at the half, (2, -1) added to (-1, -1) and (1, 1)
         // gives (1, -2) and (3, 0).
         rect->SetOffsetMin({-1, -1});
         rect->SetOffsetMax({1, 1});
         TweenAnchoredPosition(rect, {4, -2}, {.time = 0.5f});
       },
       [](GameObject* go, const std::string&) {
         auto* rect = go->GetComponent<RectTransform>();
         return rect->offsetMin().ToString() + " " + rect->offsetMax().ToString();
       },
       "(1.00, -2.00) (3.00, 0.00)", "(3.00, -3.00) (5.00, -1.00)"},
      {"float",
       [](GameObject* go, std::string& out) {
         // The object only owns this tween; the value leaves it through onUpdate alone.
         TweenFloat(go, 10, 20, {.time = 0.5f, .onUpdate = [&out](float v) { out = std::to_string(v); }});
       },
       [](GameObject*, const std::string& out) { return out; }, "15.000000", "20.000000"},
      {"colour",
       [](GameObject* go, std::string& out) {
         TweenColor(go, Color(1, 0, 0, 0), Color(1, 0, 0, 1),
                    {.time = 0.5f, .onUpdate = [&out](Color c) { out = c.ToString(); }});
       },
       [](GameObject*, const std::string& out) { return out; }, "RGBA(1.000, 0.000, 0.000, 0.500)",
       "RGBA(1.000, 0.000, 0.000, 1.000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = Make(c.name);
    // The float and colour callbacks keep a reference to this string, so it has to outlive the
    // tween's last update, eight frames on.
    std::string out;
    c.start(go, out);
    Frames(4);
    EXPECT_EQ(c.read(go, out), c.half);
    Frames(4);
    EXPECT_EQ(c.read(go, out), c.end);
  }
}

TEST_F(TweenTest, ADelayIsHonouredAndTheStartValueIsReadWhenItEnds) {
  // An icon waits hidden, grows to half size just before it moves, then moves and grows to full
  // size: the second scale tween starts from where the first one left the icon.
  Transform* icon = Make("icon")->transform();
  icon->SetLocalScale(Vector3::zero);
  icon->SetLocalPosition({-4, 0, 0});
  std::vector<std::string> done;
  // This tween ends at 0.125 + 0.125 = 0.25 s, in the very frame in which the delay of the second
  // scale tween runs out. The result depends on this one writing its end value before the other
  // reads its start.
  TweenLocalScale(icon, {0.5f, 0.5f, 0.5f},
                  {.time = 0.125f, .delay = 0.125f, .onComplete = [&] { done.push_back("grown"); }});
  TweenLocalPosition(icon, Vector3::zero,
                     {.time = 0.5f, .delay = 0.25f, .onComplete = [&] { done.push_back("moved"); }});
  TweenLocalScale(icon, Vector3::one,
                  {.time = 0.5f, .delay = 0.25f, .onComplete = [&] { done.push_back("appeared"); }});
  EXPECT_EQ(TweenCount(icon->gameObject()), 3);

  // The frames of a step are counted from the step before it, not from the start.
  struct Step {
    int frames;
    float scale;
    float x;
  };
  // At 0.5 s the second scale tween is halfway from 0.5 to 1, which is 0.75; had it read its start
  // value when it was created, at scale 0, it would show 0.5 there.
  const Step steps[] = {
      {2, 0.0f, -4.0f},   // 0.125 s: still waiting
      {1, 0.25f, -4.0f},  // growing to half size
      {1, 0.5f, -4.0f},   // 0.25 s: grown; the move and the second scale begin
      {4, 0.75f, -2.0f},  // 0.5 s: halfway
      {4, 1.0f, 0.0f},    // 0.75 s: in place
  };
  float elapsed = 0;
  for (const Step& s : steps) {
    Frames(s.frames);
    elapsed += kFrame * static_cast<float>(s.frames);
    SCOPED_TRACE(elapsed);
    EXPECT_FLOAT_EQ(icon->localScale().y, s.scale);
    EXPECT_FLOAT_EQ(icon->localPosition().x, s.x);
  }
  // The move and the second scale tween end in the same frame, and their callbacks come in the
  // order in which the tweens were started.
  EXPECT_THAT(done, ElementsAre("grown", "moved", "appeared"));
}

TEST_F(TweenTest, AZeroSecondTweenAppliesAtOnce) {
  struct Case {
    float time;
    float delay;
    int framesUntilApplied;  // 0: inside the call
  };
  // A negative time or delay counts as zero. A delay of 0.25 s is still waited out, four frames of
  // 0.0625 s, even though the tween itself takes no time.
  const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {0, -2, 0}, {0, 0.25f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.time) + " s after " + ::testing::PrintToString(c.delay));
    Transform* t = Make("tile")->transform();
    std::vector<std::string> calls;
    TweenHandle tween = TweenLocalPosition(t, {5, 0, 0},
                                           {.time = c.time,
                                            .delay = c.delay,
                                            .onUpdate = [&](Vector3 p) { calls.push_back("update " + p.ToString()); },
                                            .onComplete = [&] { calls.push_back("complete"); }});
    if (c.framesUntilApplied > 0) {
      Frames(c.framesUntilApplied - 1);
      EXPECT_EQ(t->localPosition().x, 0.0f);
      EXPECT_TRUE(calls.empty());
      Frames(1);
    }
    EXPECT_EQ(t->localPosition().x, 5.0f);
    // Even without any time to pass through, the tween reports its end value once and then
    // completes, in that order.
    EXPECT_THAT(calls, ElementsAre("update (5.00, 0.00, 0.00)", "complete"));
    // For a tween that finished inside the call, the returned handle already reads as ended.
    EXPECT_FALSE(tween.IsRunning());
    Frames(2);
    EXPECT_EQ(calls.size(), 2u);
  }
}

TEST_F(TweenTest, DestroyingTheObjectEndsItsTweensWithoutACallback) {
  GameObject* tile = Make("tile");
  GameObject* icon = Make("icon", tile);
  GameObject* other = Make("other");
  int calls = 0;
  // The updates and completions of all tweens on the tile and its child go into one counter, so a
  // single late callback of either kind shows up.
  const TweenSettings<Vector3> counted{
      .time = 1, .onUpdate = [&](Vector3) { ++calls; }, .onComplete = [&] { ++calls; }};
  TweenHandle own = TweenLocalScale(tile->transform(), Vector3::zero, counted);
  TweenHandle child = TweenLocalPosition(icon->transform(), {1, 1, 0}, counted);
  TweenHandle tint =
      TweenFloat(tile, 0, 1, {.time = 1, .onUpdate = [&](float) { ++calls; }, .onComplete = [&] { ++calls; }});
  bool otherDone = false;
  // This tween is on an object that survives. Its completion proves that tweens kept running after
  // the tile was gone, so the silence of the others is not for want of time.
  TweenLocalPosition(other->transform(), {1, 0, 0}, {.time = 1, .onComplete = [&] { otherDone = true; }});
  Frames(2);
  // Three counted tweens updated in each of two frames; after 0.125 s of 1 s none has completed.
  ASSERT_EQ(calls, 6);

  Ref<GameObject> tileRef(tile);
  Destroy(tile);
  Tick(kFrame);  // the tile lives until the end of this frame
  ASSERT_FALSE(tileRef);
  // The count starts again only once the tile is gone, since its tweens may still update during
  // its last frame.
  calls = 0;
  RunFor(2, kFrame);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(own.IsRunning());
  // The icon was never destroyed directly: it goes with its parent, and its tween with it.
  EXPECT_FALSE(child.IsRunning());
  EXPECT_FALSE(tint.IsRunning());
  EXPECT_TRUE(otherDone);
}

TEST_F(TweenTest, StoppingAnObjectEndsAllItsTweensAndNoOthers) {
  GameObject* a = Make("a");
  GameObject* b = Make("b");
  a->AddComponent<RectTransform>();
  std::vector<std::string> done;
  // The object gets tweens of three kinds, on its transform, on its RectTransform and on a bare
  // float, because stopping it has to find them all.
  TweenLocalPosition(a->transform(), {1, 0, 0}, {.time = 0.5f, .onComplete = [&] { done.push_back("a moved"); }});
  TweenAnchoredPosition(a->GetComponent<RectTransform>(), {1, 0},
                        {.time = 0.5f, .onComplete = [&] { done.push_back("a placed"); }});
  TweenFloat(a, 0, 1, {.time = 0.5f, .onComplete = [&] { done.push_back("a faded"); }});
  TweenLocalPosition(b->transform(), {1, 0, 0}, {.time = 0.5f, .onComplete = [&] { done.push_back("b moved"); }});
  Frames(4);
  StopTweens(a);
  EXPECT_EQ(TweenCount(a), 0);
  EXPECT_EQ(TweenCount(b), 1);
  // The position is kept to show that stopping neither jumps to the end value nor returns to the
  // start: it stays halfway, at 0.5.
  const float stoppedAt = a->transform()->localPosition().x;
  EXPECT_FLOAT_EQ(stoppedAt, 0.5f);
  // Only four frames were left to run; eight carry well past the end, so a tween that survived the
  // stop would have completed.
  Frames(8);
  EXPECT_THAT(done, ElementsAre("b moved"));
  EXPECT_EQ(a->transform()->localPosition().x, stoppedAt);
}

TEST_F(TweenTest, TweensMoveOnScaledTimeAfterUpdateFromTheFrameAfterTheirStart) {
  // Logs the tweened value in both Update and LateUpdate, which brackets the point in the frame
  // where tweens move.
  struct Probe : Behaviour {
    std::vector<std::string>* seen = nullptr;
    bool started = false;
    void Update() override {
      if (!started) {
        started = true;
        TweenFloat(gameObject(), 0, 1, {.time = 1, .onUpdate = [this](float v) { value = v; }});
      }
      seen->push_back("update " + std::to_string(value));
    }
    void LateUpdate() override { seen->push_back("late " + std::to_string(value)); }
    float value = 0;
  };
  std::vector<std::string> seen;
  // The list has to be set before the first tick, as Update writes through the pointer without
  // checking it.
  Make("probe")->AddComponent<Probe>()->seen = &seen;
  world().time().SetTimeScale(0.5f);
  Frames(3, 0.25f);
  // A frame of 0.25 s at half speed moves the tween by 0.125. In the first frame, where it starts,
  // both entries are 0. In the second, Update still sees 0 and LateUpdate sees 0.125, so the tween
  // moved between the two; the third repeats this from 0.125 to 0.25.
  EXPECT_THAT(seen, ElementsAre("update 0.000000", "late 0.000000", "update 0.000000", "late 0.125000",
                                "update 0.125000", "late 0.250000"));
}

TEST_F(TweenTest, AMissingTargetStartsNothing) {
  EXPECT_FALSE(TweenLocalPosition(nullptr, Vector3::one).IsRunning());
  EXPECT_FALSE(TweenFloat(nullptr, 0, 1).IsRunning());
  // Comparing the whole list also pins the number of warnings, one for each refused call.
  EXPECT_EQ(logs().Texts(LogType::Warning), (std::vector<std::string>{"Cannot start a tween without a target.",
                                                                      "Cannot start a tween without a target."}));
}

}  // namespace
}  // namespace engine
