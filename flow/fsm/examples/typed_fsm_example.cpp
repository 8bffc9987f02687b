/*
 * Alternates an object between resting and attacking: beginning either state starts a routine on
 * the owner that waits and then asks for the other state. The state objects receive the owner with
 * each call, so the routines, time ranges and current state pointer all live on the owner. Update
 * passes the frame to the current state, and only the attack uses it.
 */
#include "flow/fsm/examples/typed_fsm_example.h"

#include "engine/game_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/transform.h"
#include "engine/world.h"

namespace wx {

void TypedFsmExample::Start() { TypedFsm<TypedFsmExample>::GotoState<IdleState>(*this); }

void TypedFsmExample::Update() {
  // No state is set until the first change, so updates before that do nothing.
  if (currentState_) currentState_->ExecuteStateLogicOf(*this);
}

void TypedFsmExample::Tint(float red, float green, float blue) {
  // Without a renderer or material the colour stays as it is and the states still alternate.
  if (auto* renderer = GetComponent<engine::Renderer>())
    if (engine::Material* material = renderer->material()) material->SetColor(engine::Color(red, green, blue, 1));
}

engine::Routine TypedFsmExample::DelayAndGotoAttackState() {
  co_await engine::WaitForSeconds(idleTimeRange.RandomValue());
  TypedFsm<TypedFsmExample>::GotoState<AttackState>(*this);
}

engine::Routine TypedFsmExample::DelayAndGotoIdleState() {
  co_await engine::WaitForSeconds(attackTimeRange.RandomValue());
  TypedFsm<TypedFsmExample>::GotoState<IdleState>(*this);
}

void TypedFsmExample::IdleState::BeginStateOf(TypedFsmExample& owner, TypedFsmState* /*previousState*/) {
  owner.Tint(0.5f, 0.5f, 0.5f);
  owner.StartRoutine("DelayAndGotoAttackState", owner.DelayAndGotoAttackState());
}

void TypedFsmExample::IdleState::EndStateOf(TypedFsmExample& owner, TypedFsmState* /*newState*/) {
  // Stopped by the name used in BeginStateOf; a differing name would leave a pending attack behind
  // after an early exit.
  owner.StopRoutine("DelayAndGotoAttackState");
}

void TypedFsmExample::IdleState::ExecuteStateLogicOf(TypedFsmExample& /*owner*/) {}

void TypedFsmExample::AttackState::BeginStateOf(TypedFsmExample& owner, TypedFsmState* /*previousState*/) {
  owner.Tint(1, 0, 0);
  owner.StartRoutine("DelayAndGotoIdleState", owner.DelayAndGotoIdleState());
}

void TypedFsmExample::AttackState::EndStateOf(TypedFsmExample& owner, TypedFsmState* /*newState*/) {
  owner.StopRoutine("DelayAndGotoIdleState");
}

void TypedFsmExample::AttackState::ExecuteStateLogicOf(TypedFsmExample& owner) {
  owner.transform()->Rotate(engine::Vector3::up * (owner.speed * owner.world().time().deltaTime()),
                            engine::Space::World);
}

}  // namespace wx
