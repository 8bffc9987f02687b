/*
 * Runs a two-state machine whose states are components, and makes a state current by enabling its
 * component. Being enabled is what registers a state's label for drawing, so the label follows the
 * machine without asking it. Idle is left by a pointer press and Attack by its own timed routine;
 * both reach the machine through their owner. The machine is built in Start, so the code that uses
 * it checks for none first.
 */
#include "flow/fsm/examples/fsm_example.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/gui.h"
#include "engine/input/key_code.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "framework/extensions/transform_extension_methods.h"

namespace wx {

using StateTypes = FsmExample::StateTypes;

// ---- FsmExample ------------------------------------------------------------------------------

FsmExampleState* FsmExample::CurrentState() const {
  // The machine hands out plain IFsmState pointers, which have no Jump; the cast gets back to the
  // component base that declares it.
  return fsm_ ? dynamic_cast<FsmExampleState*>(fsm_->CurrentState()) : nullptr;
}

void FsmExample::Start() {
  fsm_ = std::make_unique<Machine>(this);
  // Both states are registered before the first change, because the machine finds its target by
  // id. AddState skips a null, so a missing component shows up later as an error when its id is
  // asked for.
  fsm_->AddState(GetComponent<FsmExampleIdleState>());
  fsm_->AddState(GetComponent<FsmExampleAttackState>());
  // Nothing is current yet, so the idle state's BeginState receives Invalid as the previous state.
  fsm_->GotoState(StateTypes::Idle);
}

void FsmExample::Update() {
  if (!world().input().GetKeyDown(engine::KeyCode::Space)) return;
  if (FsmExampleState* state = CurrentState()) state->Jump();
}

// ---- FsmExampleState -------------------------------------------------------------------------

void FsmExampleState::BeginState(StateTypes /*previousState*/) {
  if (FsmExample* owner = Owner())
    if (auto* renderer = owner->GetComponent<engine::Renderer>())
      if (engine::Material* material = renderer->material()) material->SetColor(tintColor);
  // Enabling triggers OnEnable, which puts up the label; by this point the machine already reports
  // this state as current.
  SetEnabled(true);
}

void FsmExampleState::EndState(StateTypes /*newState*/) { SetEnabled(false); }

void FsmExampleState::OnEnable() {
  auto& gui = engine::Gui::Of(world());
  // Removing first keeps a single registration if this runs twice without a disable in between.
  gui.drawing.Remove(this, &FsmExampleState::DrawLabel);
  gui.drawing.Add(this, &FsmExampleState::DrawLabel);
}

void FsmExampleState::OnDisable() { engine::Gui::Of(world()).drawing.Remove(this, &FsmExampleState::DrawLabel); }

void FsmExampleState::DrawLabel() {
  FsmExample* owner = Owner();
  const engine::Camera* camera = engine::Camera::main();
  if (!owner || !camera) return;
  const engine::Vector3 onScreen = camera->WorldToScreenPoint(owner->transform()->position());
  // Screen points count from the lower edge, the overlay from the upper one.
  const float top = static_cast<float>(world().screen().height) - onScreen.y;
  // Half the box size is taken off each coordinate to centre it. On a screen 1080 high, an owner
  // at (400, 300) gives top 780 and a box from (300, 730) to (500, 830).
  engine::Gui::Of(world()).Box(engine::Rect(onScreen.x - 100, top - 50, 200, 100),
                               engine::Format("State: {0}\nPress space bar.", StateId()));
}

// ---- FsmExampleIdleState ---------------------------------------------------------------------

void FsmExampleIdleState::Jump() {
  // Growth compounds from the x scale: 1 becomes 1.1, then 1.21.
  TransformExtensionMethods::SetUniformLocalScale(transform(), transform()->localScale().x * 1.1f);
}

// A press while Attack is already current changes nothing, as the machine ignores an unforced
// change to the current state; the running delay is not restarted.
void FsmExampleIdleState::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (FsmExample* owner = Owner())
    if (FsmExample::Machine* machine = owner->StateMachine()) machine->GotoState(StateTypes::Attack);
}

// ---- FsmExampleAttackState -------------------------------------------------------------------

void FsmExampleAttackState::BeginState(StateTypes previousState) {
  FsmExampleState::BeginState(previousState);
  StartRoutine("DelayAndGotoIdle", DelayAndGotoIdle());
}

// The routine is found by name, so this text must match the one in BeginState. Otherwise an attack
// left early would still force a return to idle later.
void FsmExampleAttackState::EndState(StateTypes /*newState*/) {
  SetEnabled(false);
  StopRoutine("DelayAndGotoIdle");
}

void FsmExampleAttackState::Jump() {
  if (FsmExample* owner = Owner()) {
    engine::Transform* moved = owner->transform();
    moved->SetPosition(moved->position() + moved->forward() * 0.3f);
  }
}

void FsmExampleAttackState::Update() {
  // Scaling by the frame time keeps the turn independent of the frame rate: at 30 degrees per
  // second, a frame of 0.02 seconds turns 0.6 degrees.
  transform()->Rotate(engine::Vector3::up * (rotateSpeed * world().time().deltaTime()), engine::Space::World);
}

engine::Routine FsmExampleAttackState::DelayAndGotoIdle() {
  // The change must stay the last step: it runs EndState, which stops this same routine.
  co_await engine::WaitForSeconds(durationRange.RandomValue());
  if (FsmExample* owner = Owner())
    if (FsmExample::Machine* machine = owner->StateMachine()) machine->GotoState(StateTypes::Idle);
}

}  // namespace wx
