/*
 * Checks how a root passes content to the displayers on its own object and below it. Recording
 * displayers keep what they are shown, so the tests can compare calls, order and repeats. An
 * activator driven by a condition is checked through the objects it switches. The list of
 * displayers is collected once, so a test has to add them before the first update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/fixture.h"
#include "framework/content/content_displayer.h"

namespace wx {
namespace {

using Root = ContentDisplayerRootBehavior<std::string>;

// Records every content it is shown.
class Recorder : public ContentDisplayerChildBehavior<std::string> {
 public:
  void UpdateDisplay(std::string content) override { shown.push_back(content); }
  std::vector<std::string> shown;
};

class Burning : public ContentGosActivatorOnCondition<std::string> {
 public:
  bool ContentHasMetCondition(std::string content) override { return content == "fire"; }
};

class ContentDisplayersTest : public engine::testing::EngineTest {};

TEST_F(ContentDisplayersTest, TheRootFeedsItsChildrenAndRaisesItsEvents) {
  auto* top = Make("card");
  auto* root = top->AddComponent<Root>();
  auto* own = top->AddComponent<Recorder>();
  auto* hidden = Make("hidden", top);
  // An inactive object is fed too, so it already has the right content when it is shown.
  hidden->SetActive(false);
  auto* below = hidden->AddComponent<Recorder>();
  int changed = 0;
  int updated = 0;
  root->ContentChanged.Add([&](Root*, std::string before, std::string now) {
    EXPECT_EQ(before, "");
    EXPECT_EQ(now, "water");
    ++changed;
  });
  root->DisplayUpdated.Add([&](Root*, std::string) { ++updated; });
  root->UpdateDisplay("water");
  // Repeating the content is still passed on and raises DisplayUpdated, but not ContentChanged:
  // one change, two updates.
  root->UpdateDisplay("water");
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(updated, 2);
  EXPECT_EQ(own->shown, (std::vector<std::string>{"water", "water"}));
  EXPECT_EQ(below->shown, own->shown);
  EXPECT_EQ(root->FindChild<Recorder>(), own);
  // The root's own object comes before the objects below it.
  EXPECT_EQ(root->FindChildren<Recorder>(), (std::vector<Recorder*>{own, below}));
  // The list was collected once: a displayer added later is not fed.
  auto* late = top->AddComponent<Recorder>();
  root->UpdateDisplayOfCurrentContent();
  EXPECT_TRUE(late->shown.empty());
}

TEST_F(ContentDisplayersTest, NestedRootsFeedTwiceAndTwoRootsOnOneObjectWarn) {
  auto* top = Make("outer");
  auto* outer = top->AddComponent<Root>();
  auto* inner = Make("inner", top)->AddComponent<Root>();
  auto* leaf = Make("leaf", inner->gameObject())->AddComponent<Recorder>();
  outer->UpdateDisplay("wood");
  // The leaf is fed once by the outer root directly and once more through the inner root, which
  // passes on what it receives.
  EXPECT_EQ(leaf->shown.size(), 2u);
  EXPECT_EQ(inner->Content(), "wood");

  auto* twin = top->AddComponent<Root>();
  // The search leaves out the other root on the same object, as two roots feeding each other would
  // not end.
  EXPECT_EQ(twin->FindChild<Root>(), inner);
  EXPECT_EQ(logs().Count(engine::LogType::Warning), 1);
  EXPECT_EQ(logs().Texts(engine::LogType::Warning)[0],
            "You shouldn't attach more than 1 ContentDisplayerRootBehavior in the same SceneObject! It may cause "
            "infinite loop when UpdateDisplay.");
}

TEST_F(ContentDisplayersTest, TheActivatorSwitchesItsObjectsOnTheCondition) {
  auto* top = Make("element");
  auto* root = top->AddComponent<Root>();
  auto* activator = top->AddComponent<Burning>();
  auto* flame = Make("flame");
  auto* ash = Make("ash");
  // The null entry stands for an unset slot and must be skipped without an error.
  activator->activeObjectsIfTrue = {flame, nullptr};
  activator->activeObjectsIfFalse = {ash};
  // Each round checks both lists: fire shows the flame and hides the ash, and water reverses both.
  for (const auto& [content, burning] : std::vector<std::pair<std::string, bool>>{{"fire", true}, {"water", false}}) {
    root->UpdateDisplay(content);
    EXPECT_EQ(flame->activeSelf(), burning) << content;
    EXPECT_EQ(ash->activeSelf(), !burning) << content;
  }
}

}  // namespace
}  // namespace wx
