/*
 * Runs the extension helpers on live engine objects and on plain values: transforms, rectangles,
 * rigid bodies, materials, lists, enumerations, URL parameters and dice. Fixtures derived from
 * EngineTest supply the world, its random source and the captured log; tests that need none of
 * these are plain. Several tests walk a table of cases and reset the shared object before each
 * row, so that no row depends on the one before. Null or destroyed targets are tested too, through
 * the default they return or the warning they log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <numeric>
#include <ranges>
#include <string>
#include <vector>

#include "engine/enum_names.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/resources.h"
#include "engine/testing/fixture.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "framework/extensions/dice.h"
#include "framework/extensions/enum_helper.h"
#include "framework/extensions/list_extension_methods.h"
#include "framework/extensions/material_extension_methods.h"
#include "framework/extensions/rect_transform_extension_methods.h"
#include "framework/extensions/rigidbody_extension_methods.h"
#include "framework/extensions/transform_extension_methods.h"
#include "framework/extensions/url_params.h"

namespace wx {
namespace {

using engine::Color;
using engine::LogType;
using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace T = TransformExtensionMethods;

// ---- Transforms -----------------------------------------------------------------------------

class TransformExtensionsTest : public engine::testing::EngineTest {
 protected:
  // Canvas
  //   Panel
  //     Button
  //     Item
  //       Item
  //   A
  //     X
  //       B
  //   Item
  Transform* Add(const char* name, Transform* parent) { return Make(name, parent->gameObject())->transform(); }
  // Members are initialized in the order they are declared, so each parent has to stand above its
  // children here. That order also fixes the order of siblings, which the search tests depend on.
  // The name Item appears at three depths so that a search shows which match it meets first.
  Transform* canvas = Make("Canvas")->transform();
  Transform* panel = Add("Panel", canvas);
  Transform* button = Add("Button", panel);
  Transform* item = Add("Item", panel);
  Transform* innerItem = Add("Item", item);
  Transform* a = Add("A", canvas);
  Transform* x = Add("X", a);
  Transform* b = Add("B", x);
  Transform* lastItem = Add("Item", canvas);
};

// Reads the whole vector, replaces one component in the expectation, calls the setter and compares
// all three. This catches a setter that writes the right axis but disturbs another.
TEST_F(TransformExtensionsTest, EachAxisSetterReplacesOneComponentOnly) {
  using Setter = void (*)(Transform*, float);
  using Getter = Vector3 (Transform::*)() const;
  struct Case {
    const char* name;
    Setter set;
    Getter get;
    // Index into the vector: 0 for x, 1 for y, 2 for z.
    int axis;
  };
  const Case cases[] = {
      {"SetPositionX", T::SetPositionX, &Transform::position, 0},
      {"SetPositionY", T::SetPositionY, &Transform::position, 1},
      {"SetPositionZ", T::SetPositionZ, &Transform::position, 2},
      {"SetLocalPositionX", T::SetLocalPositionX, &Transform::localPosition, 0},
      {"SetLocalPositionY", T::SetLocalPositionY, &Transform::localPosition, 1},
      {"SetLocalPositionZ", T::SetLocalPositionZ, &Transform::localPosition, 2},
      {"SetLocalEulerAngleX", T::SetLocalEulerAngleX, &Transform::localEulerAngles, 0},
      {"SetLocalEulerAngleY", T::SetLocalEulerAngleY, &Transform::localEulerAngles, 1},
      {"SetLocalEulerAngleZ", T::SetLocalEulerAngleZ, &Transform::localEulerAngles, 2},
      {"SetLocalScaleX", T::SetLocalScaleX, &Transform::localScale, 0},
      {"SetLocalScaleY", T::SetLocalScaleY, &Transform::localScale, 1},
      {"SetLocalScaleZ", T::SetLocalScaleZ, &Transform::localScale, 2},
  };
  // A turned and scaled parent, so that world and local values differ.
  canvas->SetPosition({5, 0, 0});
  // With a quarter turn about y, a step along world x is a step along the panel's local z, so a
  // setter that confused the two spaces would change the wrong component.
  canvas->SetRotation(Quaternion::Euler(0, 90, 0));
  canvas->SetLocalScale({2, 2, 2});
  for (const Case& c : cases) {
    // The previous row left a 40 in one of these, so all three are set again before the expected
    // value is read.
    panel->SetPosition({1, 2, 3});
    panel->SetLocalEulerAngles({10, 20, 30});
    panel->SetLocalScale({4, 5, 6});
    Vector3 expected = (panel->*c.get)();
    expected[c.axis] = 40;
    c.set(panel, 40);
    const Vector3 actual = (panel->*c.get)();
    // The tolerance allows for rounding, since world positions pass through the parent's turn and
    // scale, and angles through a rotation.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << c.name << " axis " << i;
  }
  T::SetUniformLocalScale(panel, 3);
  EXPECT_EQ(panel->localScale(), Vector3(3, 3, 3));
}

TEST_F(TransformExtensionsTest, CopyPositionRotationTakesTheTargetsWorldPose) {
  a->SetPosition({7, 8, 9});
  a->SetRotation(Quaternion::Euler(0, 45, 0));
  // Moving the canvas now carries both b and button along, so the expected pose is read from b
  // instead of being written out as numbers.
  canvas->SetPosition({1, 0, 0});
  T::CopyPositionRotation(button, b);
  EXPECT_EQ(button->position(), b->position());
  EXPECT_EQ(button->rotation(), b->rotation());

  const Vector3 before = button->position();
  // A null target leaves the pose alone and logs nothing, unlike a missing transform in the axis
  // setters.
  T::CopyPositionRotation(button, nullptr);
  EXPECT_EQ(button->position(), before);
  EXPECT_THAT(logs().Lines(), IsEmpty());
}

TEST_F(TransformExtensionsTest, SearchesByNameUpAndDownTheHierarchy) {
  // Up: the nearest ancestor, never the transform itself.
  EXPECT_EQ(T::FindParent(innerItem, "Item"), item);
  EXPECT_EQ(T::FindParent(innerItem, "Canvas"), canvas);
  EXPECT_EQ(T::FindParent(canvas, "Canvas"), nullptr);
  // Down: the transform itself first, then pre-order with each child tested before its subtree.
  EXPECT_EQ(T::FindChildDeep(item, "Item"), item);
  // Panel's subtree is finished before the canvas's later children are looked at, so the deeper
  // item wins over lastItem, although that one is a direct child.
  EXPECT_EQ(T::FindChildDeep(canvas, "Item"), item);
  EXPECT_EQ(T::FindChildDeep(canvas, "B"), b);
  EXPECT_EQ(T::FindChildDeep(canvas, "Nowhere"), nullptr);
  EXPECT_THAT(T::FindChildrenDeep(canvas, "Item"), ElementsAre(item, innerItem, lastItem));
  // The starting transform is left out here, although FindChildDeep returns it for the same
  // arguments.
  EXPECT_THAT(T::FindChildrenDeep(item, "Item"), ElementsAre(innerItem));
}

// Each name is looked up with the current result as the new start, and a name that is not found
// ends the walk with null. In Panel, Item, Item the second Item matches the item already reached,
// so innerItem is never returned. An empty path returns the start itself.
TEST_F(TransformExtensionsTest, FindChildByPathSearchesEachNameFromThePreviousResult) {
  struct Case {
    std::vector<std::string> path;
    Transform* expected;
  };
  const Case cases[] = {
      {{"A", "B"}, b},                  // B need not be a direct child of A
      {{"A", "A", "X"}, x},             // a step may match the current transform itself
      {{"Panel", "Item", "Item"}, item},
      {{"Panel", "B"}, nullptr},        // B is not below Panel
      {{"Missing", "B"}, nullptr},
      {{}, canvas},
  };
  for (const Case& c : cases)
    EXPECT_EQ(T::FindChildByPath(canvas, c.path), c.expected) << ::testing::PrintToString(c.path);
  EXPECT_EQ(T::FindChildByPath(nullptr, {"A"}), nullptr);
}

TEST_F(TransformExtensionsTest, HierarchyNameJoinsTheNamesFromTheRoot) {
  EXPECT_EQ(T::HierarchyName(button), "Canvas/Panel/Button");
  EXPECT_EQ(T::HierarchyName(canvas), "Canvas");
}

TEST_F(TransformExtensionsTest, DistancesToEveryKindOfTarget) {
  // The canvas has to be placed first, because moving it later would carry its child a along. The
  // offset between the two is then (3, 4, 0), which gives a distance of 5 and a square of 25.
  canvas->SetPosition({1, 1, 1});
  a->SetPosition({4, 5, 1});
  EXPECT_FLOAT_EQ(T::DistanceTo(canvas, a), 5);
  EXPECT_FLOAT_EQ(T::DistanceTo(canvas, a->gameObject()), 5);
  // The cast selects the overload for a component; a plain Transform pointer would take the one
  // for transforms.
  EXPECT_FLOAT_EQ(T::DistanceTo(canvas, static_cast<engine::Component*>(a)), 5);
  EXPECT_FLOAT_EQ(T::DistanceTo(canvas, Vector3(1, 1, 3)), 2);
  EXPECT_FLOAT_EQ(T::SqrDistanceTo(canvas, a), 25);
  EXPECT_FLOAT_EQ(T::SqrDistanceTo(canvas, a->gameObject()), 25);
  EXPECT_FLOAT_EQ(T::SqrDistanceTo(canvas, Vector3(1, 1, 3)), 4);
}

// A child's world rotation is its parent's rotation followed by its own, so the helper takes the
// parent's 90 degrees out and assigning the result as local rotation must give the world rotation
// back.
TEST_F(TransformExtensionsTest, WorldToLocalRotationInParentUndoesTheParentsTurn) {
  canvas->SetRotation(Quaternion::Euler(0, 90, 0));
  const Quaternion world = Quaternion::Euler(0, 90, 30);
  const Quaternion local = T::WorldToLocalRotationInParent(panel, world);
  panel->SetLocalRotation(local);
  EXPECT_EQ(panel->rotation(), world);
  // The canvas has no parent, so its world and local rotations are the same and the input comes
  // back unchanged.
  EXPECT_EQ(T::WorldToLocalRotationInParent(canvas, world), world);
}

TEST_F(TransformExtensionsTest, AMissingTransformOrTargetIsReportedAndChangesNothing) {
  // The reference is taken before the destruction, so that the object can still be asked for
  // through it afterwards.
  engine::Ref<Transform> gone = lastItem;
  engine::DestroyImmediate(lastItem->gameObject());
  T::SetPositionX(gone.get(), 3);
  EXPECT_EQ(T::FindChildDeep(nullptr, "A"), nullptr);
  EXPECT_EQ(T::HierarchyName(nullptr), "");
  // The cast is needed to choose among the overloads for pointers. Infinity is greater than any
  // real distance, so a missing target fails a test such as distance < limit.
  EXPECT_EQ(T::DistanceTo(canvas, static_cast<engine::GameObject*>(nullptr)), engine::Mathf::Infinity);
  EXPECT_EQ(T::SqrDistanceTo(nullptr, Vector3::zero), engine::Mathf::Infinity);
  // One warning for each of the five calls, in call order. The text starts with the helper's name
  // and tells a missing transform from a missing target.
  EXPECT_THAT(logs().Texts(LogType::Warning),
              ElementsAre("SetPositionX: the transform is missing.", "FindChildDeep: the transform is missing.",
                          "HierarchyName: the transform is missing.", "DistanceTo: the target is missing.",
                          "SqrDistanceTo: the transform is missing."));
}

// ---- Rectangles, bodies, materials ----------------------------------------------------------

class ComponentExtensionsTest : public engine::testing::EngineTest {};

// Left and bottom are the x and y of offsetMin; right and top are the x and y of offsetMax with
// the sign reversed. Setting the top to 10 therefore turns offsetMax from (3, 4) into (3, -10),
// and a positive value moves each edge inwards.
TEST_F(ComponentExtensionsTest, RectangleEdgesSetOneOffsetComponentEach) {
  namespace R = RectTransformExtensionMethods;
  struct Case {
    const char* name;
    void (*set)(engine::RectTransform*, float);
    Vector2 offsetMin;
    Vector2 offsetMax;
  };
  const Case cases[] = {
      {"SetLeft", R::SetLeft, {10, 2}, {3, 4}},
      {"SetRight", R::SetRight, {1, 2}, {-10, 4}},
      {"SetTop", R::SetTop, {1, 2}, {3, -10}},
      {"SetBottom", R::SetBottom, {1, 10}, {3, 4}},
  };
  auto* rect = Make("panel")->AddComponent<engine::RectTransform>();
  for (const Case& c : cases) {
    rect->SetOffsetMin({1, 2});
    rect->SetOffsetMax({3, 4});
    c.set(rect, 10);
    EXPECT_EQ(rect->offsetMin(), c.offsetMin) << c.name;
    EXPECT_EQ(rect->offsetMax(), c.offsetMax) << c.name;
    c.set(nullptr, 10);  // nothing happens
  }
}

TEST_F(ComponentExtensionsTest, BodyVelocityPerAxisClearingAndTeleport) {
  namespace B = RigidbodyExtensionMethods;
  auto* body = Make("body")->AddComponent<engine::Rigidbody>();
  const struct {
    void (*set)(engine::Rigidbody*, float);
    Vector3 expected;
  } axes[] = {{B::SetVelocityX, {5, 2, 3}}, {B::SetVelocityY, {1, 5, 3}}, {B::SetVelocityZ, {1, 2, 5}}};
  // The velocity is set anew for each axis, so the two components that must survive are known.
  for (const auto& axis : axes) {
    body->SetVelocity({1, 2, 3});
    axis.set(body, 5);
    EXPECT_EQ(body->velocity(), axis.expected);
  }

  // A kinematic body keeps its velocities; a dynamic one stops.
  for (bool kinematic : {true, false}) {
    body->SetIsKinematic(kinematic);
    // Both velocities are given again in each round, because the teleport may have cleared them.
    body->SetVelocity({1, 2, 3});
    body->SetAngularVelocity({4, 5, 6});
    // The pose changes in both rounds; the kinematic flag only decides whether the velocities are
    // set to zero.
    B::TeleportPositionAndRotation(body, {7, 8, 9}, Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(body->transform()->position(), Vector3(7, 8, 9));
    EXPECT_EQ(body->transform()->rotation(), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(body->velocity(), kinematic ? Vector3(1, 2, 3) : Vector3::zero) << kinematic;
    EXPECT_EQ(body->angularVelocity(), kinematic ? Vector3(4, 5, 6) : Vector3::zero) << kinematic;
  }

  B::ClearVelocities(nullptr);
  B::TeleportPositionAndRotation(nullptr, {}, {});
  B::SetVelocityY(nullptr, 1);
  // The first two calls accept null silently, so the single warning comes from the axis setter.
  EXPECT_THAT(logs().Texts(LogType::Warning), ElementsAre("SetVelocityY: the rigidbody is missing."));
}

// An empty name addresses the material's main texture, offset, scale or color, and any other name
// addresses that property alone. Writes are mixed between the two so that one reaching the wrong
// property would be seen.
TEST_F(ComponentExtensionsTest, MaterialPropertiesFallBackToTheMainOnesForAnEmptyName) {
  namespace M = MaterialExtensionMethods;
  auto& resources = world().resources();
  auto* material = resources.Create<engine::Material>("skin");
  auto* main = resources.Create<engine::Texture>("main");
  auto* detail = resources.Create<engine::Texture>("detail");

  M::SetTextureFallbackToMain(material, "", main);
  M::SetTextureFallbackToMain(material, "_DetailTex", detail);
  M::SetTextureOffsetFallbackToMain(material, "", {0.5f, 0});
  M::SetTextureScaleFallbackToMain(material, "_DetailTex", {2, 2});
  M::SetColorFallbackToMain(material, "_TintColor", Color::red);
  EXPECT_EQ(material->mainTexture(), main);
  EXPECT_EQ(M::GetTextureFallbackToMain(material, ""), main);
  EXPECT_EQ(M::GetTextureFallbackToMain(material, "_DetailTex"), detail);
  EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));
  // The main offset was set to (0.5, 0) above; the detail texture still has its own default.
  EXPECT_EQ(M::GetTextureOffsetFallbackToMain(material, "_DetailTex"), Vector2(0, 0));
  EXPECT_EQ(M::GetTextureScaleFallbackToMain(material, "_DetailTex"), Vector2(2, 2));
  EXPECT_EQ(M::GetTextureScaleFallbackToMain(material, ""), Vector2(1, 1));
  // Only _TintColor was made red, so the main color is still white.
  EXPECT_EQ(M::GetColorFallbackToMain(material, ""), Color::white);
  EXPECT_EQ(M::GetColorFallbackToMain(material, "_TintColor"), Color::red);

  // The emission helpers take no name; the reads below show that they work on _EmissionColor and
  // _EmissionMap.
  M::SetEmissionColor(material, Color::blue);
  M::SetEmissionTexture(material, detail);
  EXPECT_EQ(material->GetColor("_EmissionColor"), Color::blue);
  EXPECT_EQ(M::GetEmissionColor(material), Color::blue);
  EXPECT_EQ(material->GetTexture("_EmissionMap"), detail);
  EXPECT_EQ(M::GetEmissionTexture(material), detail);
}

TEST_F(ComponentExtensionsTest, AMissingMaterialReadsDefaultsAndIgnoresWrites) {
  namespace M = MaterialExtensionMethods;
  engine::Ref<engine::Material> destroyed = world().resources().Create<engine::Material>("gone");
  engine::DestroyImmediate(destroyed.get());
  // Null and a destroyed material must behave alike, so both go through the same checks.
  for (engine::Material* material : {static_cast<engine::Material*>(nullptr), destroyed.get()}) {
    M::SetColorFallbackToMain(material, "", Color::red);
    M::SetEmissionTexture(material, nullptr);
    EXPECT_EQ(M::GetTextureFallbackToMain(material, ""), nullptr);
    EXPECT_EQ(M::GetTextureOffsetFallbackToMain(material, ""), Vector2(0, 0));
    // A missing material gives a scale of (0, 0), while an existing one whose scale was never set
    // gives (1, 1).
    EXPECT_EQ(M::GetTextureScaleFallbackToMain(material, ""), Vector2(0, 0));
    EXPECT_EQ(M::GetColorFallbackToMain(material, ""), Color(1, 1, 1, 1));
    // The two color defaults differ: opaque white for the main color, but zero in all four
    // components for emission.
    EXPECT_EQ(M::GetEmissionColor(material), Color(0, 0, 0, 0));
    EXPECT_EQ(M::GetEmissionTexture(material), nullptr);
  }
}

// ---- Lists ----------------------------------------------------------------------------------

namespace L = ListExtensionMethods;

// Runs through the combinations once and copies each, so that a whole result can be compared with
// plain lists.
template <class V>
std::vector<std::vector<int>> Collect(const KCombinations<V>& combinations) {
  std::vector<std::vector<int>> out;
  for (const auto& c : combinations) out.push_back(c);
  return out;
}

// A combination grows by appending elements greater than its last one, tried in list order. For 3,
// 1, 2 with length 2, nothing follows 3, then 1 takes 3 and 2, and 2 takes 3, which gives {1, 3},
// {1, 2}, {2, 3}. Equal values never join, but each of two equal ones starts its own combination,
// hence {1, 2} twice. A length below 1 or above the size gives nothing.
TEST(ListExtensionsTest, KCombinationsRiseInTheElementsOwnOrder) {
  using Lists = std::vector<std::vector<int>>;
  struct Case {
    std::vector<int> list;
    int length;
    Lists expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, 2, {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
      {{3, 1, 2}, 2, {{1, 3}, {1, 2}, {2, 3}}},
      {{1, 2, 3, 4}, 3, {{1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}}},
      {{3, 1, 2}, 1, {{3}, {1}, {2}}},
      {{1, 1, 2}, 2, {{1, 2}, {1, 2}}},  // equal elements never together
      {{1, 2}, 3, {}},
      {{1, 2}, 0, {}},
      {{1, 2}, -1, {}},
      {{}, 1, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Collect(L::GetKCombinations(c.list, c.length)), c.expected)
        << ::testing::PrintToString(c.list) << " k=" << c.length;
}

// Lets the combinations be passed to range algorithms and views; a broken iterator fails here at
// compile time.
static_assert(std::ranges::input_range<KCombinations<int>>);

TEST(ListExtensionsTest, KCombinationsReadTheListWhenEnumerated) {
  std::vector<int> list{1, 2};
  // Nothing is computed yet. The result refers to the caller's list, so the 3 added below is
  // included and the list must outlive it.
  auto combinations = L::GetKCombinations(list, 2);
  list.push_back(3);
  EXPECT_EQ(Collect(combinations), (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}}));
  // Changing the list during an enumeration does not disturb it.
  std::vector<std::vector<int>> seen;
  for (const auto& c : combinations) {
    seen.push_back(c);
    // The list is empty from the first pass on, yet all three combinations arrive, because an
    // enumeration that has begun no longer reads the list.
    list.clear();
  }
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}}));
}

class RandomListExtensionsTest : public engine::testing::EngineTest {};

TEST_F(RandomListExtensionsTest, RandomElementAndRemoveLast) {
  // An empty list yields a default-constructed element.
  EXPECT_EQ(L::GetRandomElement(std::vector<std::string>{}), "");
  const std::vector<int> list{10, 20, 30};
  world().random().InitState(3);
  // A second generator with the same seed predicts each pick, which shows that the helper makes
  // exactly one draw from 0 up to but not including the size.
  engine::Random same(3);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(L::GetRandomElement(list), list[static_cast<size_t>(same.Range(0, 3))]);

  std::vector<int> shrinking{1, 2};
  L::RemoveLast(shrinking);
  EXPECT_THAT(shrinking, ElementsAre(1));
  L::RemoveLast(shrinking);
  // The list is already empty here, and the call must leave it so.
  L::RemoveLast(shrinking);
  EXPECT_THAT(shrinking, IsEmpty());
}

// The values 0 to n - 1 are all different, so a permutation check on them also notices a lost or
// doubled element.
std::vector<int> Iota(int n) {
  std::vector<int> list(static_cast<size_t>(n));
  std::iota(list.begin(), list.end(), 0);
  return list;
}

TEST_F(RandomListExtensionsTest, ShuffleIsARepeatablePermutationFromTheWorldsSource) {
  auto shuffled = [&](int seed) {
    // Seeding the world's source before each shuffle is what makes two runs comparable.
    world().random().InitState(seed);
    std::vector<int> list = Iota(20);
    L::Shuffle(list);
    return list;
  };
  const std::vector<int> first = shuffled(5);
  EXPECT_EQ(shuffled(5), first);
  // The seed is fixed, so this outcome is the same on every run and does not depend on luck.
  EXPECT_NE(first, Iota(20));
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), Iota(20).begin()));
}

TEST(ListExtensionsTest, SecureShuffleIsAPermutationForEveryLength) {
  // The lengths include the trivial 0 and 1 and both sides of 256, where an index starts to need
  // two random bytes.
  for (int n : {0, 1, 2, 255, 256, 1000}) {
    std::vector<int> list = Iota(n);
    L::ShuffleSlowButGood(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), Iota(n).begin())) << n;
    // A fair shuffle may return the original order, and with two elements it does so half the
    // time. From 255 elements on, the chance is too small to matter.
    if (n >= 255) {
      EXPECT_NE(list, Iota(n)) << n;
    }
  }
}

// Bytes are joined with the first as the highest, and a number is accepted only below the largest
// multiple of n allowed. For n = 3 that limit is 255: the byte 255 would give the remainder 0 one
// chance more than 1 and 2, so it is drawn again, and 7 gives 7 % 3 = 1.
TEST(ListExtensionsTest, SecureIndexDrawsEnoughBytesAndRejectsTheBiasedTail) {
  struct Case {
    std::size_t n;
    std::vector<std::uint8_t> bytes;
    std::size_t expected;
    // Bytes taken in total, rejected draws included; a rejected two-byte number costs both of its
    // bytes.
    std::size_t consumed;
  };
  const Case cases[] = {
      {3, {255, 7}, 1, 2},              // 255 >= 3 * 85: drawn again
      {255, {255, 254}, 254, 2},        // 255 >= 255 * 1
      {200, {199}, 199, 1},
      {256, {0xFF, 0x00, 0x01, 0x02}, 2, 4},  // two bytes: 0xFF00 >= 256 * 255 is rejected
      {1000, {0xFD, 0xE8, 0x03, 0xE9}, 1, 4},  // 65000 >= 1000 * 65 is rejected; 1001 % 1000
      {1u << 20, {0x12, 0x34, 0x56}, 0x23456, 3},  // three bytes, taken modulo n
  };
  for (const Case& c : cases) {
    std::deque<std::uint8_t> pending(c.bytes.begin(), c.bytes.end());
    std::size_t consumed = 0;
    auto source = [&](std::span<std::uint8_t> out) {
      for (auto& byte : out) {
        // Running dry counts as a failed source, so reading too much ends in a missing result and
        // not in an endless loop.
        if (pending.empty()) return false;
        byte = pending.front();
        pending.pop_front();
        ++consumed;
      }
      return true;
    };
    EXPECT_EQ(detail::UniformIndexFromBytes(c.n, source), c.expected) << c.n;
    EXPECT_EQ(consumed, c.consumed) << c.n;
  }
  // When the source fails there is no index at all, so callers must handle the empty result.
  EXPECT_EQ(detail::UniformIndexFromBytes(10, [](std::span<std::uint8_t>) { return false; }), std::nullopt);
}

// ---- Enumerations, URL parameters, dice ------------------------------------------------------

enum class Phase { Rise = 2, Fall = -1, Rest = 5 };
// The values 2, -1, 5 are declared out of order, so the test can tell ascending order from
// declaration order.
ENGINE_NAMESPACE_ENUM_NAMES(Phase, "Phase", Rise, Fall, Rest)

TEST(EnumHelperTest, NamesAndAscendingValues) {
  EXPECT_EQ(EnumHelper::EnumToString(Phase::Rise), "Rise");
  // No enumerator has the value 3, and such a value gives an empty name.
  EXPECT_EQ(EnumHelper::EnumToString(static_cast<Phase>(3)), "");
  EXPECT_EQ(EnumHelper::GetEnumValuesCount<Phase>(), 3);
  EXPECT_THAT(EnumHelper::GetEnumValues<Phase>(), ElementsAre(Phase::Fall, Phase::Rise, Phase::Rest));
}

// The search is for the name followed by "=", wherever it stands, so "b" is also found inside
// "ab=5". The last match counts, and its value runs to the next "&" or the end. An absent name, an
// empty name and an empty value all give an empty string.
TEST(URLParamsTest, TheLastOccurrenceOfTheNameAsPlainTextWins) {
  struct Case {
    const char* name;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"a", "page?a=1&b=2&a=3", "3"}, {"b", "page?a=1&b=2&a=3", "2"}, {"b", "page?ab=5", "5"},
      {"c", "page?a=1", ""},          {"a", "page?a=", ""},           {"a", "", ""},
      {"", "page?a=1", ""},           {"x&y", "page?x&y=5&z=1", "5"},  // the value starts after "="
  };
  for (const Case& c : cases) EXPECT_EQ(URLParams::GetURLParam(c.name, c.url), c.expected) << c.name << " in " << c.url;
}

class DiceTest : public engine::testing::EngineTest {};

TEST_F(DiceTest, RollsStayOnTheFacesAndSum) {
  // A count of zero or less rolls nothing and sums to 0.
  EXPECT_EQ(Dice::DX(6, 0), 0);
  EXPECT_EQ(Dice::D6(-2), 0);
  bool sawOne = false, sawTwenty = false;
  // The chance that one given face never shows in 2000 rolls of a d20 is 0.95 to the power 2000,
  // so a missing 1 or 20 means a wrong range and not bad luck.
  for (int i = 0; i < 2000; ++i) {
    const int roll = Dice::D20();
    ASSERT_GE(roll, 1);
    ASSERT_LE(roll, 20);
    sawOne |= roll == 1;
    sawTwenty |= roll == 20;
    // Three dice of 1 to 6 each sum to between 3 and 18.
    const int sum = Dice::D6(3);
    ASSERT_GE(sum, 3);
    ASSERT_LE(sum, 18);
  }
  EXPECT_TRUE(sawOne && sawTwenty);
  // Neither the largest die nor a sum past the int range overflows.
  EXPECT_GE(Dice::DX(INT_MAX), 1);
  // Each die shows at least 1, so eight of them reach 8 even if the sum has to be capped.
  EXPECT_GE(Dice::DX(INT_MAX, 8), 8);
  // A thousand such dice sum to around 10 to the power 12, far above an int, so the result is held
  // at INT_MAX.
  EXPECT_EQ(Dice::DX(INT_MAX, 1000), INT_MAX);
}

}  // namespace
}  // namespace wx
