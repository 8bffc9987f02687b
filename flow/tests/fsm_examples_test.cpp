/*
 * Checks two kinds of state machine through their visible effects: a typed one whose state objects
 * are shared by their owners, and an example component run by a plain machine with keys, clicks
 * and time. For the typed one, walkers carry a journal that their states write into, so the order
 * and arguments of the calls can be compared as text. For the plain one, a fixture builds a camera
 * and a clickable cube and ticks once, so its tests begin in the idle state. They then feed input,
 * let time pass and read back the state, tint, transform and label.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/input/key_code.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/testing/fixture.h"
#include "engine/testing/ui_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "flow/fsm/examples/fsm_example.h"
#include "flow/fsm/examples/typed_fsm_example.h"
#include "flow/fsm/typed_fsm.h"

namespace wx {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using StateTypes = FsmExample::StateTypes;

// ---- The typed machine -----------------------------------------------------------------------

class Walker : public engine::Behaviour, public ITypedFsmClient<Walker> {
 public:
  // Set by the test before the first change, because the states write through it.
  std::vector<std::string>* journal = nullptr;
  TypedFsmState<Walker>* CurrentState() const override { return current_; }
  void SetCurrentState(TypedFsmState<Walker>* state) override { current_ = state; }

 private:
  // Null until the first change, which is why a walker's first begin is noted with "none".
  TypedFsmState<Walker>* current_ = nullptr;
};

// Notes every call as "<owner> <call> <this state> <other state>", states by their class.
template <class Self>
class NotingState : public TypedFsmState<Walker> {
 public:
  // The owner arrives as an argument because one state object serves several walkers, so nothing
  // about a single walker may be kept in the state.
  void BeginStateOf(Walker& owner, TypedFsmState<Walker>* previousState) override {
    Note(owner, "begins", previousState);
  }
  void EndStateOf(Walker& owner, TypedFsmState<Walker>* newState) override { Note(owner, "ends", newState); }
  // A tick involves no second state, so the state passes itself and its name appears twice, as in
  // "Bob ticks Walking Walking".
  void ExecuteStateLogicOf(Walker& owner) override { Note(owner, "ticks", this); }

 private:
  static std::string NameOf(TypedFsmState<Walker>* state);
  void Note(Walker& owner, const char* what, TypedFsmState<Walker>* other) {
    owner.journal->push_back(owner.name() + " " + what + " " + NameOf(this) + " " + NameOf(other));
  }
};
class Resting : public NotingState<Resting> {};
class Walking : public NotingState<Walking> {};

// Defined after Resting and Walking because it asks for the instance of both, and both derive from
// this template. States are told apart by address, which works because Instance gives the same
// object for a class on each call.
template <class Self>
std::string NotingState<Self>::NameOf(TypedFsmState<Walker>* state) {
  if (!state) return "none";
  if (state == TypedFsm<Walker>::Instance<Resting>()) return "Resting";
  if (state == TypedFsm<Walker>::Instance<Walking>()) return "Walking";
  return "?";
}

using TypedFsmTest = engine::testing::EngineTest;

// Ann and Bob enter the same Resting object, then Bob alone moves on. Ann must still be resting
// afterwards, because the current state is kept in the walker and not in the shared state.
TEST_F(TypedFsmTest, OwnersShareOneInstancePerStateClassAndAreHandedToEveryCall) {
  std::vector<std::string> journal;
  auto* ann = Make("Ann")->AddComponent<Walker>();
  auto* bob = Make("Bob")->AddComponent<Walker>();
  ann->journal = bob->journal = &journal;

  TypedFsm<Walker>::GotoState<Resting>(*ann);
  TypedFsm<Walker>::GotoState<Resting>(*bob);
  TypedFsm<Walker>::GotoState<Walking>(*bob);
  bob->CurrentState()->ExecuteStateLogicOf(*bob);
  EXPECT_EQ(ann->CurrentState(), TypedFsm<Walker>::Instance<Resting>());
  EXPECT_EQ(bob->CurrentState(), TypedFsm<Walker>::Instance<Walking>());
  EXPECT_THAT(journal, ElementsAre("Ann begins Resting none", "Bob begins Resting none", "Bob ends Resting Walking",
                                   "Bob begins Walking Resting", "Bob ticks Walking Walking"));
}

// A change to the state the walker is already in is carried out in full here, with Resting as both
// the old and the new state. The plain machine skips such a change unless it is forced.
TEST_F(TypedFsmTest, ReenteringAStateEndsAndBeginsTheSameInstance) {
  std::vector<std::string> journal;
  auto* ann = Make("Ann")->AddComponent<Walker>();
  ann->journal = &journal;
  TypedFsm<Walker>::GotoState<Resting>(*ann);
  TypedFsmState<Walker>* resting = ann->CurrentState();
  TypedFsm<Walker>::GotoState<Resting>(*ann);
  EXPECT_EQ(ann->CurrentState(), resting);
  EXPECT_THAT(journal,
              ElementsAre("Ann begins Resting none", "Ann ends Resting Resting", "Ann begins Resting Resting"));
}

TEST_F(TypedFsmTest, TheExampleRestsAndAttacksInTurn) {
  GameObject* object = Make("Cube");
  // Kept inactive while it is put together, so the example starts with its material, ranges and
  // speed already set.
  object->SetActive(false);
  auto* renderer = object->AddComponent<engine::Renderer>();
  renderer->SetSharedMaterial(world().resources().Create<engine::Material>("cube"));
  auto* example = object->AddComponent<TypedFsmExample>();
  // Equal ends leave one possible length, 1 second of rest and 2 of attack, so the times below can
  // be exact.
  example->idleTimeRange = {1, 1};
  example->attackTimeRange = {2, 2};
  example->speed = 30;
  object->SetActive(true);

  Tick(0.2f);  // started: resting
  EXPECT_EQ(example->CurrentState(), TypedFsm<TypedFsmExample>::Instance<TypedFsmExample::IdleState>());
  EXPECT_EQ(renderer->material()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  TypedFsm<TypedFsmExample>::GotoState<TypedFsmExample::IdleState>(*example);  // restarts the rest
  // Counted from the restart, 0.9 seconds falls short of the rest of 1 second. The next tick of
  // 0.2 brings it to 1.1, and the attack begins.
  RunFor(0.9f);
  EXPECT_EQ(renderer->material()->color(), Color(0.5f, 0.5f, 0.5f, 1));
  Tick(0.2f);
  EXPECT_EQ(example->CurrentState(), TypedFsm<TypedFsmExample>::Instance<TypedFsmExample::AttackState>());
  EXPECT_EQ(renderer->material()->color(), Color(1, 0, 0, 1));

  const float yaw = object->transform()->eulerAngles().y;
  Tick(0.2f);
  // A speed of 30 degrees a second over 0.2 seconds gives 6 degrees.
  EXPECT_NEAR(object->transform()->eulerAngles().y - yaw, 6, 1e-3);
  // The attack has now run 0.2 + 1.7 = 1.9 seconds, still under 2. The 0.2 that follows makes 2.1,
  // which ends it.
  RunFor(1.7f);
  EXPECT_EQ(example->CurrentState(), TypedFsm<TypedFsmExample>::Instance<TypedFsmExample::AttackState>());
  RunFor(0.2f);
  EXPECT_EQ(example->CurrentState(), TypedFsm<TypedFsmExample>::Instance<TypedFsmExample::IdleState>());
}

// ---- The plain machine's example -------------------------------------------------------------

class FsmExampleTest : public engine::testing::UiTest {
 protected:
  // A cube at the centre of the main camera's view, that pointers hit; idle green, attack red.
  FsmExampleTest() {
    GameObject* camera = Make("Main Camera");
    camera->SetTag(std::string(engine::Camera::kMainCameraTag));
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});

    cube = world().CreateGameObject<engine::RectTransform>("Cube");
    // Inactive until the states and their tint are set, so the machine does not start on a
    // half-built cube.
    cube->SetActive(false);
    cube->AddComponent<engine::Canvas>()->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    // The cast holds because the cube was created with a RectTransform.
    static_cast<engine::RectTransform*>(cube->transform())->SetSizeDelta({1, 1});
    cube->AddComponent<engine::Image>();
    renderer = cube->AddComponent<engine::Renderer>();
    renderer->SetSharedMaterial(world().resources().Create<engine::Material>("cube"));
    idle = cube->AddComponent<FsmExampleIdleState>();
    attack = cube->AddComponent<FsmExampleAttackState>();
    attack->tintColor = Color::red;
    // Both states begin disabled, so one that a test finds enabled was enabled after the setup.
    idle->SetEnabled(false);
    attack->SetEnabled(false);
    example = cube->AddComponent<FsmExample>();
    cube->SetActive(true);
    Tick();
  }
  void PressSpace() {
    input().PressKey(engine::KeyCode::Space);
    Tick();
    // Released after the tick, so that the next call counts as a new press and not as a key held
    // down.
    input().ReleaseKey(engine::KeyCode::Space);
  }
  void ClickCube() {
    ClickAt(kCentre);
    Tick();
  }
  StateTypes State() { return example->StateMachine()->CurrentStateId(); }

  static constexpr Vector2 kCentre{960, 540};
  GameObject* cube = nullptr;
  engine::Renderer* renderer = nullptr;
  FsmExampleIdleState* idle = nullptr;
  FsmExampleAttackState* attack = nullptr;
  FsmExample* example = nullptr;
};

TEST_F(FsmExampleTest, ItStartsIdleAndLabelsTheCubeWithItsState) {
  EXPECT_EQ(State(), StateTypes::Idle);
  EXPECT_EQ(example->CurrentState(), idle);
  EXPECT_TRUE(idle->enabled());
  EXPECT_FALSE(attack->enabled());
  EXPECT_EQ(renderer->material()->color(), Color(0, 1, 0, 1));
  const auto& commands = engine::Gui::Of(world()).commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, engine::Gui::DrawCommand::Kind::Box);
  EXPECT_EQ(commands[0].text, "State: Idle\nPress space bar.");
  // A box of 200 by 100 centred on (960, 540) has its corner at 960 - 100 = 860 and 540 - 50 =
  // 490.
  EXPECT_NEAR(commands[0].position.x, 860, 1e-3);
  EXPECT_NEAR(commands[0].position.y, 490, 1e-3);
  EXPECT_EQ(commands[0].position.width, 200);
  EXPECT_EQ(commands[0].position.height, 100);
}

// Each press multiplies the scale by 1.1, so two give 1.1 * 1.1 = 1.21. Adding 0.1 per press would
// give 1.2.
TEST_F(FsmExampleTest, SpaceGrowsTheIdleCube) {
  PressSpace();
  PressSpace();
  const Vector3 scale = cube->transform()->localScale();
  EXPECT_FLOAT_EQ(scale.x, 1.21f);
  EXPECT_FLOAT_EQ(scale.y, 1.21f);
  EXPECT_FLOAT_EQ(scale.z, 1.21f);
}

TEST_F(FsmExampleTest, AClickStartsAnAttackThatTurnsTheCubeAndReturnsToIdleAfterAWhile) {
  ClickCube();
  EXPECT_EQ(State(), StateTypes::Attack);
  EXPECT_EQ(renderer->material()->color(), Color::red);
  EXPECT_FALSE(idle->enabled());
  EXPECT_EQ(engine::Gui::Of(world()).commands().back().text, "State: Attack\nPress space bar.");

  const float yaw = cube->transform()->eulerAngles().y;
  Tick(0.2f);
  EXPECT_NEAR(cube->transform()->eulerAngles().y - yaw, 6, 1e-3);

  // Space moves the cube along its own forward direction.
  const Vector3 position = cube->transform()->position();
  const Vector3 forward = cube->transform()->forward();
  input().PressKey(engine::KeyCode::Space);
  // No time passes in this frame, so the cube does not turn and the forward direction read above
  // still holds. It also shows that the step of 0.3 belongs to the press and is not scaled by
  // time.
  Tick(0);
  input().ReleaseKey(engine::KeyCode::Space);
  const Vector3 moved = cube->transform()->position() - position;
  EXPECT_NEAR(moved.x, forward.x * 0.3f, 1e-4);
  EXPECT_NEAR(moved.z, forward.z * 0.3f, 1e-4);
  // Growing belongs to the idle state, so the same key leaves the scale at 1 during an attack.
  EXPECT_FLOAT_EQ(cube->transform()->localScale().x, 1);

  ClickCube();  // already attacking: nothing
  EXPECT_EQ(State(), StateTypes::Attack);
  RunFor(2.f);  // 3 to 5 seconds in all
  EXPECT_EQ(State(), StateTypes::Attack);
  // 0.2 + 2 + 2.8 makes 5 seconds, and the ticks inside the clicks come on top, so even the
  // longest attack is over.
  RunFor(2.8f);
  EXPECT_EQ(State(), StateTypes::Idle);
  EXPECT_EQ(renderer->material()->color(), Color(0, 1, 0, 1));
}

// The attack's way back is a delayed routine. If it outlived an early exit, it could cut short a
// later attack, so leaving the state has to remove it.
TEST_F(FsmExampleTest, LeavingTheAttackEarlyCallsOffItsReturn) {
  ClickCube();
  EXPECT_TRUE(world().routines().HasNamed(attack, "DelayAndGotoIdle"));
  example->StateMachine()->GotoState(StateTypes::Idle);
  EXPECT_FALSE(world().routines().HasNamed(attack, "DelayAndGotoIdle"));
  EXPECT_FALSE(attack->enabled());
}

}  // namespace
}  // namespace wx
