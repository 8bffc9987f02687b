/*
 * Checks the numbers that read the screen, the device, transforms and rectangles. The tests change
 * the world's screen and platform settings or build small object trees, then compare value,
 * minimum and maximum for each kind of number. The launch size is shared state, recorded when the
 * first scene loads, so tests that depend on it set the screen before loading. Some numbers are
 * polled every frame and others only when enabled or read, which the event tests tell apart by the
 * amounts they receive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "framework/numbers/rect_transform_number_sync.h"
#include "framework/numbers/screen_number_sync.h"
#include "framework/numbers/system_info_number_sync.h"
#include "framework/numbers/transform_number_sync.h"

namespace wx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The limit expected of numbers that have no natural bound; its negative is the lower limit of
// those that can go below zero.
constexpr float kLargest = std::numeric_limits<float>::max();

class DeviceNumbersTest : public engine::testing::EngineTest {
 protected:
  engine::Screen& screen() { return world().screen(); }
  engine::Platform& platform() { return world().platform(); }

  // The screen as it is when the first scene loads, recorded as the launch size.
  void Launch(int width, int height) {
    screen().width = width;
    screen().height = height;
    world().scenes().Register("Start", [] {});
    // The size must be set before this load, which records it. A failed assertion leaves this
    // helper only, and the calling test goes on.
    ASSERT_TRUE(world().scenes().LoadScene("Start").ok());
  }
  void BePhone(float reportedDpi) {
    platform().platform = engine::RuntimePlatform::Android;
    platform().deviceType = engine::DeviceType::Handheld;
    screen().dpi = reportedDpi;
  }
  template <class T>
  T* MakeNumber(const char* name = "number") {
    return Make(name)->AddComponent<T>();
  }
};

// --- Screen ------------------------------------------------------------------------------------

TEST_F(DeviceNumbersTest, TheLaunchSizeIsRecordedWhenTheFirstSceneLoads) {
  // No scene has loaded yet, and the launch size reads as that of the default screen, 1920 x 1080.
  EXPECT_EQ(ScreenNumberSync::ScreenWidthOnLaunch(), 1920);
  EXPECT_EQ(ScreenNumberSync::ScreenHeightOnLaunch(), 1080);
  Launch(1080, 2340);
  screen().width = 540;
  // A later load must not record again, so the launch width stays 1080 although the screen is now
  // 540 wide.
  ASSERT_TRUE(world().scenes().LoadScene("Start").ok());
  EXPECT_EQ(ScreenNumberSync::ScreenWidthOnLaunch(), 1080);
  EXPECT_EQ(ScreenNumberSync::ScreenHeightOnLaunch(), 2340);
}

TEST_F(DeviceNumbersTest, APhoneKeepsItsInchSizesWhenItsResolutionIsLowered) {
  BePhone(400);
  Launch(1080, 2340);
  screen().width = 540;
  // The reported 400 is scaled by the current width over the launch width: 400 * 540 / 1080 = 200.
  // The width in inches is then 540 / 200 = 2.7, the same as 1080 / 400 at launch. The height was
  // not lowered here, so its 2340 / 200 = 11.7 is twice the launch figure.
  EXPECT_FLOAT_EQ(ScreenNumberSync::Dpi(), 200);
  EXPECT_FLOAT_EQ(ScreenNumberSync::IncheToPixel(), 200);
  EXPECT_FLOAT_EQ(ScreenNumberSync::PixelToInche(), 0.005f);
  EXPECT_FLOAT_EQ(ScreenNumberSync::ScreenIncheWidth(), 2.7f);
  EXPECT_FLOAT_EQ(ScreenNumberSync::ScreenIncheHeight(), 11.7f);
  // A desktop takes the reported value as it is.
  platform().platform = engine::RuntimePlatform::WindowsPlayer;
  EXPECT_FLOAT_EQ(ScreenNumberSync::Dpi(), 400);
}

TEST_F(DeviceNumbersTest, AMissingDpiIsGuessedByTheKindOfDevice) {
  struct Case {
    engine::RuntimePlatform platform;
    bool editor;
    float expected;
  };
  // The last row has the same platform as the first and differs in the editor flag, which shows
  // that the editor is decided before the platform.
  const Case cases[] = {
      {engine::RuntimePlatform::Android, false, 300},       {engine::RuntimePlatform::IPhonePlayer, false, 300},
      {engine::RuntimePlatform::Switch, false, 60},         {engine::RuntimePlatform::PS5, false, 60},
      {engine::RuntimePlatform::WindowsPlayer, false, 100}, {engine::RuntimePlatform::LinuxPlayer, false, 100},
      {engine::RuntimePlatform::Android, true, 326},
  };
  // Zero means that the device reports no value, which is what leads to the guess.
  screen().dpi = 0;
  for (const Case& c : cases) {
    platform().platform = c.platform;
    platform().isEditor = c.editor;
    EXPECT_FLOAT_EQ(ScreenNumberSync::Dpi(), c.expected) << engine::EnumToString(c.platform);
  }
  screen().dpi = 96;
  platform().isEditor = true;
  // In the editor even a reported 96 is ignored.
  EXPECT_FLOAT_EQ(ScreenNumberSync::Dpi(), 326);
}

TEST_F(DeviceNumbersTest, ExposesEachScreenMetricWithItsRange) {
  using Type = ScreenNumberSync::NumberType;
  struct Case {
    Type type;
    float value;
    float max;
  };
  screen().width = 1920;
  screen().height = 1080;
  screen().dpi = 96;
  screen().safeArea = {60, 0, 1800, 1080};
  // The expected values follow from the settings above: 1920 / 1080 = 1.7777778 for the aspect
  // ratio, 1800 / 1920 = 0.9375 for the safe width, 1920 / 96 = 20 and 1080 / 96 = 11.25 inches.
  // Only the two safe area shares have a maximum of 1. The cast value 7 checks the fallback, which
  // reads 0 and keeps the open maximum.
  const Case cases[] = {
      {Type::Width, 1920, kLargest},
      {Type::Height, 1080, kLargest},
      {Type::AspectRatio, 1.7777778f, kLargest},
      {Type::MaxWidthHeight, 1920, kLargest},
      {Type::SafeAreaWidthPercentage, 0.9375f, 1},
      {Type::SafeAreaHeightPercentage, 1, 1},
      {Type::Dpi, 96, kLargest},
      {Type::PixelToInche, 1 / 96.f, kLargest},
      {Type::ScreenIncheWidth, 20, kLargest},
      {Type::ScreenIncheHeight, 11.25f, kLargest},
      {static_cast<Type>(7), 0, kLargest},
  };
  auto* number = MakeNumber<ScreenNumberSync>();
  for (const Case& c : cases) {
    number->numberType = c.type;
    // One component serves all rows, and no frame runs between them, so a read must work out the
    // value afresh for the current type.
    EXPECT_FLOAT_EQ(number->ValueAsFloat(), c.value) << engine::EnumToString(c.type);
    EXPECT_EQ(number->MaxValueAsFloat(), c.max) << engine::EnumToString(c.type);
    EXPECT_EQ(number->MinValueAsFloat(), 0) << engine::EnumToString(c.type);
  }
  // A portrait screen has the same largest side.
  number->numberType = Type::MaxWidthHeight;
  screen().width = 1080;
  screen().height = 1920;
  EXPECT_FLOAT_EQ(number->ValueAsFloat(), 1920);
}

TEST_F(DeviceNumbersTest, AScreenWithoutSizeGivesDefinedNumbers) {
  BePhone(400);
  Launch(0, 0);
  screen().width = 540;
  EXPECT_EQ(ScreenNumberSync::Dpi(), 400);  // no launch width to scale by
  // Launched with a size, now without one.
  screen().width = 1080;
  // Called directly to record the new width, because a later scene load leaves the launch size as
  // it is.
  ScreenNumberSync::InitializeBeforeSceneLoad();
  screen().width = 0;
  // Scaling by the current width would give 400 * 0 / 1080 = 0, and the inch sizes would then
  // divide by zero. The reported value is used as it is instead.
  EXPECT_EQ(ScreenNumberSync::Dpi(), 400);
  EXPECT_EQ(ScreenNumberSync::PixelToInche(), 1 / 400.f);
  EXPECT_EQ(ScreenNumberSync::ScreenIncheWidth(), 0);
  // Width and height are both 0 here, so a plain division would give no number at all.
  EXPECT_EQ(ScreenNumberSync::AspectRatio(), 0);
  auto* number = MakeNumber<ScreenNumberSync>();
  for (auto type :
       {ScreenNumberSync::NumberType::SafeAreaWidthPercentage, ScreenNumberSync::NumberType::SafeAreaHeightPercentage,
        ScreenNumberSync::NumberType::AspectRatio}) {
    number->numberType = type;
    EXPECT_EQ(number->ValueAsFloat(), 0) << engine::EnumToString(type);
  }
}

TEST_F(DeviceNumbersTest, TheScreenNumberFollowsTheScreenEveryFrame) {
  auto* number = MakeNumber<ScreenNumberSync>();
  number->numberType = ScreenNumberSync::NumberType::Width;
  // Lets the number take up 1920 before the listener joins, so that this first value is not among
  // the amounts.
  Tick();
  std::vector<float> amounts;
  number->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { amounts.push_back(amount); });
  Tick();
  screen().width = 1280;
  Tick();
  // The frame without a change raises nothing; the next one reports 1280 - 1920 = -640.
  EXPECT_THAT(amounts, ElementsAre(-640));
}

TEST_F(DeviceNumbersTest, TheScreenInfoLineNamesEveryFact) {
  screen().safeArea = {10.4f, 0, 1900.6f, 1080};
  MakeNumber<ScreenNumberSync>("screen")->LogAllScreenInfo();
  // The safe area is rounded to whole numbers in the text: 10.4 becomes 10 and 1900.6 becomes
  // 1901.
  EXPECT_THAT(
      logs().Texts(engine::LogType::Log),
      ElementsAre("Screen: 1920 x 1080, ScreenWidth = 1920, ScreenHeight = 1080, safeArea = (10, 0, 1901, 1080), "
                  "Screen.dpi = 96, Dpi = 96, ScreenIncheWidth = 20, ScreenIncheHeight = 11.25, "
                  "IsRunningInEditorSimulator = False"));
}

// --- System info -------------------------------------------------------------------------------

TEST_F(DeviceNumbersTest, SystemFactsArePolledOnEnableAndOnReadsButNotEveryFrame) {
  platform().processorCount = 6;
  platform().systemMemorySize = 3072;
  auto* go = Make("info");
  // Inactive at first, so that the listener is in place before enabling polls the value.
  go->SetActive(false);
  auto* number = go->AddComponent<SystemInfoNumberSync>();
  std::vector<float> amounts;
  number->ValueAsFloatChanged.Add([&](NumberBehaviour*, float amount) { amounts.push_back(amount); });
  go->SetActive(true);
  EXPECT_THAT(amounts, ElementsAre(6));
  platform().processorCount = 4;
  Tick();
  // The frame has passed, but the drop to 4 is not noticed until something reads the number.
  EXPECT_THAT(amounts, ElementsAre(6));
  // The read itself polls and raises the event with 4 - 6 = -2, so listeners can run inside a
  // read.
  EXPECT_EQ(number->ValueAsFloat(), 4);
  EXPECT_THAT(amounts, ElementsAre(6, -2));
  number->numberType = SystemInfoNumberSync::NumberType::SystemMemorySize;
  EXPECT_EQ(number->ValueAsFloat(), 3072);
  // The largest 32-bit integer, 2147483647, cannot be held exactly by a float and rounds to this
  // value.
  EXPECT_EQ(number->MaxValueAsFloat(), 2147483648.f);
  number->numberType = static_cast<SystemInfoNumberSync::NumberType>(5);
  EXPECT_EQ(number->ValueAsFloat(), 0);
}

// --- Transforms --------------------------------------------------------------------------------

TEST_F(DeviceNumbersTest, TheSiblingIndexRangesOverTheSiblings) {
  auto* parent = Make("parent");
  for (const char* name : {"a", "b", "c", "d"}) Make(name, parent);
  auto* number = MakeNumber<TransformNumberSync>("sync");
  number->valueType = TransformNumberSync::ValueTypes::SiblingIndex;
  // Children keep the order in which they were made, so index 2 is c, and four siblings give a
  // maximum of 3.
  number->SetTargetTransform(parent->transform()->GetChild(2));
  EXPECT_EQ(number->ValueAsFloat(), 2);
  EXPECT_EQ(number->MinValueAsFloat(), 0);
  EXPECT_EQ(number->MaxValueAsFloat(), 3);
  number->SetTargetObject(parent);
  // The parent is a root object without a parent to count siblings in, so its range shrinks to 0.
  EXPECT_EQ(number->MaxValueAsFloat(), 0);
  number->valueType = TransformNumberSync::ValueTypes::ChildCount;
  EXPECT_EQ(number->ValueAsFloat(), 4);
  EXPECT_EQ(number->MaxValueAsFloat(), kLargest);
}

TEST_F(DeviceNumbersTest, TheTransformNumberReadsItsOwnTransformUntilGivenAnother) {
  using Type = TransformNumberSync::ValueTypes;
  auto* number = MakeNumber<TransformNumberSync>("self");
  number->transform()->SetLocalPosition({1, 2, 3});
  number->transform()->SetLocalScale({4, 5, 6});
  // Six different numbers, so that a mixed-up axis or a swap of position and scale shows. The cast
  // value 9 checks the fallback of 0.
  const std::pair<Type, float> cases[] = {
      {Type::LocalPositionX, 1}, {Type::LocalPositionY, 2}, {Type::LocalPositionZ, 3}, {Type::LocalScaleX, 4},
      {Type::LocalScaleY, 5},    {Type::LocalScaleZ, 6},    {static_cast<Type>(9), 0}};
  for (const auto& [type, value] : cases) {
    number->valueType = type;
    EXPECT_EQ(number->ValueAsFloat(), value) << engine::EnumToString(type);
  }
  number->valueType = Type::LocalPositionX;
  // A position can be negative, so the range is open at both ends.
  EXPECT_EQ(number->MinValueAsFloat(), -kLargest);
  EXPECT_EQ(number->TargetTransform(), number->transform());
  EXPECT_EQ(number->targetTransform, number->transform());  // the default is stored
  auto* other = Make("other");
  other->transform()->SetLocalPosition({-7, 0, 0});
  // Giving an object selects its transform, replacing the default stored by the reads above.
  number->SetTargetObject(other);
  Tick();
  EXPECT_EQ(number->ValueAsFloat(), -7);
  EXPECT_EQ(number->TargetObject(), other);
}

// --- Rectangles --------------------------------------------------------------------------------

class RectNumbersTest : public DeviceNumbersTest {
 protected:
  engine::RectTransform* MakeRect(const char* name, engine::GameObject* parent = nullptr) {
    return Make(name, parent)->AddComponent<engine::RectTransform>();
  }
};

TEST_F(RectNumbersTest, ReadsTheRectangleOfItsOwnObjectByDefault) {
  using Type = RectTransformNumberSync::ValueTypes;
  auto* panel = MakeRect("panel");
  // The panel's anchors span its whole parent and its offsets are zero, which leaves the panel
  // without a margin of its own.
  panel->SetAnchorMin({0, 0});
  panel->SetAnchorMax({1, 1});
  panel->SetOffsetMin({0, 0});
  panel->SetOffsetMax({0, 0});
  // A box of 4 x 9 placed 10 to the right of the panel's centre and 2 above it.
  auto* box = MakeRect("box", panel->gameObject());
  box->SetOffsetMin({8, -2.5f});
  box->SetOffsetMax({12, 6.5f});
  auto* number = box->gameObject()->AddComponent<RectTransformNumberSync>();
  struct Case {
    Type type;
    float value;
    float min;
  };
  // The offsets give a size of 12 - 8 = 4 by 6.5 + 2.5 = 9, centred at x = (8 + 12) / 2 = 10 and y
  // = (-2.5 + 6.5) / 2 = 2. The area is 4 * 9 = 36 and its square root 6 is the unit size.
  // Positions and size deltas may be negative, whereas the other kinds start at 0.
  const Case cases[] = {
      {Type::AnchoredPositionX, 10, -kLargest},
      {Type::AnchoredPositionY, 2, -kLargest},
      {Type::SizeDeltaX, 4, -kLargest},
      {Type::SizeDeltaY, 9, -kLargest},
      {Type::AreaOfSizeDelta, 36, 0},
      {Type::UnitSizeDelta, 6, 0},
      {Type::RectWidth, 4, 0},
      {Type::RectHeight, 9, 0},
  };
  for (const Case& c : cases) {
    number->valueType = c.type;
    EXPECT_EQ(number->ValueAsFloat(), c.value) << engine::EnumToString(c.type);
    EXPECT_EQ(number->MinValueAsFloat(), c.min) << engine::EnumToString(c.type);
    EXPECT_EQ(number->MaxValueAsFloat(), kLargest) << engine::EnumToString(c.type);
  }
  number->valueType = static_cast<Type>(3);
  EXPECT_EQ(number->ValueAsFloat(), 0);
  // Unlike the screen number, which keeps an open maximum for an unlisted type, this one falls
  // back to 0 for the maximum as well.
  EXPECT_EQ(number->MaxValueAsFloat(), 0);
  // A negative size delta has no square root.
  box->SetOffsetMax({4, 6.5f});
  number->valueType = Type::UnitSizeDelta;
  // The width is now 4 - 8 = -4, so the area is -36; the result must be 0 and not an undefined
  // root.
  EXPECT_EQ(number->ValueAsFloat(), 0);
}

TEST_F(RectNumbersTest, StretchedAnchorsSpanTheirShareOfTheParent) {
  auto* canvas = MakeRect("canvas");
  canvas->SetOffsetMin({-400, -300});
  canvas->SetOffsetMax({400, 300});
  auto* bar = MakeRect("bar", canvas->gameObject());
  bar->SetAnchorMin({0.25f, 0});
  bar->SetAnchorMax({0.75f, 1});
  bar->SetOffsetMin({10, 20});
  bar->SetOffsetMax({-10, -20});
  auto* number = Make("sync")->AddComponent<RectTransformNumberSync>();
  // The number sits on a plain object without a rectangle, so it has to be given the bar.
  number->SetActor(bar);
  number->valueType = RectTransformNumberSync::ValueTypes::RectWidth;
  // The canvas is 800 x 600. The anchors span half its width, 400, and the offsets take 10 from
  // each side, leaving 380. The height is 600 - 20 - 20 = 560. The size delta is only the
  // difference from the anchored span, so it is negative: -10 - 10 = -20.
  EXPECT_EQ(number->ValueAsFloat(), 380);
  number->valueType = RectTransformNumberSync::ValueTypes::RectHeight;
  EXPECT_EQ(number->ValueAsFloat(), 560);
  number->valueType = RectTransformNumberSync::ValueTypes::SizeDeltaX;
  EXPECT_EQ(number->ValueAsFloat(), -20);
}

TEST_F(RectNumbersTest, TheAnchoredPositionIsWhereThePivotSits) {
  auto* box = MakeRect("box");
  box->SetPivot({0, 1});
  box->SetSizeDelta({4, 9});
  box->SetAnchoredPosition({10, 2});
  auto* number = box->gameObject()->AddComponent<RectTransformNumberSync>();
  number->valueType = RectTransformNumberSync::ValueTypes::AnchoredPositionX;
  // The pivot is the top left corner. The centre of the box lies at x = 10 + 2 = 12 and y = 2 -
  // 4.5 = -2.5, so a number that read the centre would fail here.
  EXPECT_EQ(number->ValueAsFloat(), 10);
  number->valueType = RectTransformNumberSync::ValueTypes::AnchoredPositionY;
  EXPECT_EQ(number->ValueAsFloat(), 2);
}

TEST_F(RectNumbersTest, ScenesBindTheActorByObjectComponentOrTransform) {
  auto* panel = MakeRect("panel");
  auto* plain = Make("plain");
  auto* number = Make("sync")->AddComponent<RectTransformNumberSync>();
  EXPECT_FALSE(number->Actor());  // no rectangle on its own object
  EXPECT_EQ(number->ValueAsFloat(), 0);

  // From here each kind of argument is tried with a rectangle and without one. A failed lookup
  // clears the actor, and the next successful one shows that the binding really changed.
  number->SetActor(panel->gameObject());
  EXPECT_EQ(number->Actor(), panel);
  number->SetActor(plain);
  EXPECT_FALSE(number->Actor());
  // The cast selects the overload for a plain component, which has to find out that it is a
  // rectangle.
  number->SetActor(static_cast<engine::Component*>(panel));
  EXPECT_EQ(number->Actor(), panel);
  number->SetActor(plain->transform());  // a transform that is not a rectangle
  EXPECT_FALSE(number->Actor());
  // The same cases through an untyped reference: an object, a plain transform, a rectangle and an
  // empty reference.
  number->SetActor(engine::Ref<engine::Object>(panel->gameObject()));
  EXPECT_EQ(number->Actor(), panel);
  number->SetActor(engine::Ref<engine::Object>(plain->transform()));
  EXPECT_FALSE(number->Actor());
  number->SetActor(engine::Ref<engine::Object>(panel));
  EXPECT_EQ(number->Actor(), panel);
  number->SetActor(engine::Ref<engine::Object>());
  EXPECT_FALSE(number->Actor());

  auto* own = panel->gameObject()->AddComponent<RectTransformNumberSync>();
  EXPECT_EQ(own->Actor(), panel);
  // Reading the actor returns the rectangle of its own object but leaves the field unset, unlike
  // the transform number, which stores its default. Only Reset fills the field.
  EXPECT_FALSE(own->actor);
  own->Reset();
  EXPECT_EQ(own->actor, panel);
}

}  // namespace
}  // namespace wx
