// The mage's gestures: the victory the player chose is the one its mage makes when it wins, and the
// gestures page below the medals page chooses, previews and plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "duel/creature.h"
#include "duel/game_context.h"
#include "duel/game_controller.h"
#include "duel/round_controller.h"
#include "engine/animation/animator.h"
#include "engine/scene.h"
#include "engine/testing/fixture.h"
#include "engine/ui/button.h"
#include "game/duel_scene.h"
#include "game/game_content.h"
#include "game/gestures_content.h"
#include "game/menu_scenes.h"
#include "presentation/creature_body_parts.h"
#include "presentation/customizable_animation.h"
#include "presentation/customizable_animation_screens.h"
#include "ui/menu/tree_transition_element.h"

namespace wx {
namespace {

// How far the body bows and rises, and how far the staff hand turns.
struct Reach {
  float bow = 0, rise = 0, turn = 0;
};

class GesturesTest : public engine::testing::EngineTest {
 protected:
  GesturesTest() {
    RegisterGameContent(world());
    GameContext::SetGameMode(GameMode::AiVs);
  }
  static CustomizableAnimation* Victory() { return GestureSetting()->customizableAnimations.front().get(); }
  engine::Button* ButtonNamed(const std::string& name) {
    for (engine::Button* button : world().FindObjectsOfType<engine::Button>())
      if (button->gameObject()->name() == name) return button;
    return nullptr;
  }
  void Click(const std::string& name) {
    engine::Button* button = ButtonNamed(name);
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
    RunFor(0.5f);
  }
  // Over a second and a half of its gesture.
  Reach Watch(CreatureBodyParts& parts) {
    Reach reach;
    for (int frame = 0; frame < 90; ++frame) {
      world().Tick(1.0f / 60);
      const float tilt = parts.belly->localEulerAngles().z;
      reach.bow = std::max(reach.bow, std::abs(tilt > 180 ? tilt - 360 : tilt));
      reach.rise = std::max(reach.rise, parts.belly->localPosition().y);
      const float hand = parts.handRight->localEulerAngles().z;
      reach.turn = std::max(reach.turn, std::abs(hand > 180 ? hand - 360 : hand));
    }
    return reach;
  }
};

TEST_F(GesturesTest, ThePlayersMageWinsWithTheVictoryThePlayerChose) {
  Victory()->SelectClip(2);
  ASSERT_TRUE(world().scenes().LoadScene(kDuelScene).ok());
  RunFor(1.5f);
  const auto& creatures = GameController::RoundController()->CreatureSequence();
  creatures[1]->ApplyDamage(1000);
  RunFor(0.5f);
  engine::Animator* animator = creatures[0]->BodyParts()->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Win"));
  const Reach bowed = Watch(*creatures[0]->BodyParts());
  EXPECT_GT(bowed.bow, 25) << "it bows";
  EXPECT_LT(bowed.rise, 5) << "without leaping";
}

TEST_F(GesturesTest, TheGesturesPageChoosesPreviewsAndPlaysTheVictory) {
  ASSERT_TRUE(world().scenes().LoadScene(kHomeScene).ok());
  RunFor(0.5f);
  Click("Medals");
  Click("Gestures");
  auto* editor = world().FindObjectOfType<CreatureAnimationCustomizeEditor>();
  ASSERT_NE(editor, nullptr) << "the page is shown";
  ASSERT_EQ(editor->selectors.size(), 1u);
  CustomizableAnimationSelector* selector = editor->selectors.front().get();
  EXPECT_EQ(selector->actionName->text(), "Victory");
  EXPECT_EQ(selector->selectedAnimationName->text(), "Leap") << "a fresh save shows the first";
  engine::GameObject* mage = editor->previewAnimator->gameObject();
  EXPECT_TRUE(mage->activeInHierarchy()) << "the previewing mage is shown with the page";

  // Round the clips: the next of the last is the first, and the choice is saved.
  selector->nextAnimationButton->onClick.Invoke();
  selector->previousAnimationButton->onClick.Invoke();
  selector->previousAnimationButton->onClick.Invoke();
  RunFor(0.1f);
  EXPECT_EQ(Victory()->SelectedClipIndex(), 2);
  EXPECT_EQ(selector->selectedAnimationName->text(), "Bow");
  selector->previewButton->onClick.Invoke();
  EXPECT_GT(Watch(*mage->GetComponent<CreatureBodyParts>()).bow, 25) << "the preview bows";

  // The expressions menu plays the chosen clip on the mage and goes back to the gestures.
  RunFor(3);
  selector->nextAnimationButton->onClick.Invoke();
  selector->nextAnimationButton->onClick.Invoke();
  EXPECT_EQ(Victory()->SelectedClipIndex(), 1);
  Click("Expressions");
  auto* players = world().FindObjectOfType<CustomizableAnimationPlayerManager>();
  ASSERT_NE(players, nullptr);
  ASSERT_EQ(players->players.size(), 1u);
  EXPECT_EQ(players->players.front()->animationName->text(), "Victory: Staff Twirl");
  EXPECT_TRUE(mage->activeInHierarchy());
  players->players.front()->GetComponent<engine::Button>()->onClick.Invoke();
  const Reach twirled = Watch(*mage->GetComponent<CreatureBodyParts>());
  EXPECT_GT(twirled.turn, 60) << "the staff turns";
  EXPECT_FALSE(players->gameObject()->GetComponent<TreeTransitionElement>()->Active()) << "the menu closed";
  EXPECT_TRUE(editor->gameObject()->GetComponent<TreeTransitionElement>()->Active());

  // Leaving the pages hides the mage.
  Click("Back");
  EXPECT_FALSE(mage->activeSelf());
}

}  // namespace
}  // namespace wx
