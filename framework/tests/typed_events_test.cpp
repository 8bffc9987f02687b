/*
 * Checks that typed event fields pass their argument both to operations bound by name and to
 * run-time listeners, for plain values and for object references. Recording targets and captured
 * variables show what arrived, and compile-time checks keep the field types distinct.
 */
#include "framework/typed_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"

namespace wx {
namespace typed_events_test {

// Registers its operations by name, which is how the bindings below reach them. Calls are appended
// to lists and not overwritten, so their number and order can be checked.
class Target : public engine::Behaviour {
 public:
  Target() {
    RegisterMessage("SetCount", &Target::SetCount);
    RegisterMessage("SetLabel", &Target::SetLabel);
  }
  void SetCount(int value) { counts.push_back(value); }
  void SetLabel(std::string value) { labels.push_back(std::move(value)); }
  std::vector<int> counts;
  std::vector<std::string> labels;
};

class TypedEventsTest : public engine::testing::EngineTest {};

TEST_F(TypedEventsTest, RaisesBindingsThenRunTimeListenersWithTheArgument) {
  auto* target = Make("target")->AddComponent<Target>();
  IntEvent changed;
  EXPECT_EQ(changed.BindingCount(), 0);  // starts empty
  changed.AddBinding(target, "SetCount");
  // This binding ignores the invoked value: Invoke(4) delivers 4 through the first binding and 99
  // through this one, hence {4, 99}.
  changed.AddBinding(target, "SetCount", 99);  // a binding with its own constant
  std::vector<std::string> order;
  changed.AddListener([&](int v) { order.push_back("listener " + std::to_string(v)); });
  changed.Invoke(4);
  EXPECT_EQ(target->counts, (std::vector<int>{4, 99}));
  EXPECT_EQ(order, (std::vector<std::string>{"listener 4"}));
  // Two, although three receivers were called: run-time listeners are not counted as bindings.
  EXPECT_EQ(changed.BindingCount(), 2);
  EXPECT_TRUE(changed.GetBindingTarget(0) == target);
  EXPECT_EQ(changed.GetBindingMethodName(1), "SetCount");

  StringEvent named;
  named.AddBinding(target, "SetLabel");
  named.Invoke("Fire");
  EXPECT_EQ(target->labels, (std::vector<std::string>{"Fire"}));
}

TEST_F(TypedEventsTest, EachFieldIsItsOwnTypeOverItsArgument) {
  // Distinct types are what lets scene data name a field's type; plain aliases would also pass the
  // base check below, but not this one for fields sharing an argument type.
  static_assert(!std::is_same_v<FloatEvent, Vector2Event>);
  static_assert(std::is_base_of_v<engine::SceneEvent<engine::Ref<engine::Transform>>, TransformEvent>);
  TransformEvent found;
  engine::Ref<engine::Transform> got;
  found.AddListener([&](engine::Ref<engine::Transform> t) { got = t; });
  auto* go = Make("found");
  found.Invoke(go->transform());
  EXPECT_TRUE(got == go->transform());
}

TEST_F(TypedEventsTest, ColliderAndAudioClipFieldsCarryTheirObjects) {
  auto* collider = Make("ground")->AddComponent<engine::Collider>();
  ColliderEvent found;
  engine::Ref<engine::Collider> gotCollider;
  found.AddListener([&](engine::Ref<engine::Collider> c) { gotCollider = c; });
  found.Invoke(collider);
  EXPECT_TRUE(gotCollider == collider);

  auto* clip = world().resources().Create<engine::AudioClip>("click");
  AudioClipEvent played;
  engine::Ref<engine::AudioClip> gotClip;
  played.AddListener([&](engine::Ref<engine::AudioClip> c) { gotClip = c; });
  played.Invoke(clip);
  EXPECT_TRUE(gotClip == clip);
  static_assert(!std::is_same_v<ColliderEvent, AudioClipEvent>);
}

}  // namespace typed_events_test
}  // namespace wx
