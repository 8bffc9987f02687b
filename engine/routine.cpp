#include "engine/routine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/component.h"
#include "engine/world.h"

namespace engine {

namespace detail {

RoutineState::~RoutineState() { DestroyFrames(); }

void RoutineState::DestroyFrames() {
  // Destroying the outermost frame destroys the nested routines it awaits.
  if (root) root.destroy();
  root = {};
  leaf = {};
  condition = nullptr;
  awaited.reset();
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = kind;
  s->waitSerial = s->world->routines().NextSerial();
  const Clock& clock = s->world->time();
  s->resumeFrame = clock.frameCount() + (kind == WaitKind::NextFrame && frames > 1 ? frames : 1);
  if (kind == WaitKind::Seconds) s->resumeTime = clock.timeAsDouble() + seconds;
  if (kind == WaitKind::RealSeconds) s->resumeTime = clock.realtimeSinceStartup() + seconds;
  s->condition = std::move(condition);
  s->awaited = std::move(awaited);
}

}  // namespace detail

using detail::RoutineState;
using detail::WaitAwaiter;
using detail::WaitKind;

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() { std::abort(); }

const std::string& RoutineHandle::name() const {
  static const std::string empty;
  return state_ ? state_->name : empty;
}

WaitAwaiter NextFrame() { return WaitAwaiter(WaitKind::NextFrame, 1); }

WaitAwaiter WaitFrames(int frames) {
  WaitAwaiter w(WaitKind::NextFrame, frames);
  w.ready = frames <= 0;
  return w;
}

WaitAwaiter WaitForFixedUpdate() { return WaitAwaiter(WaitKind::FixedUpdate); }
WaitAwaiter WaitForEndOfFrame() { return WaitAwaiter(WaitKind::EndOfFrame); }

WaitAwaiter WaitForSeconds(float seconds) {
  WaitAwaiter w(WaitKind::Seconds);
  w.seconds = seconds;
  return w;
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitAwaiter w(WaitKind::RealSeconds);
  w.seconds = seconds;
  return w;
}

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitAwaiter w(WaitKind::Condition);
  w.ready = !condition || condition();
  w.condition = std::move(condition);
  return w;
}

WaitAwaiter WaitWhile(std::function<bool()> condition) {
  if (!condition) return WaitUntil(nullptr);
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

WaitAwaiter WaitFor(const RoutineHandle& routine) {
  WaitAwaiter w(WaitKind::Routine);
  w.ready = !routine.IsRunning();
  w.awaited = routine.state();
  return w;
}

// ---- Scheduler ----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->world = &world_;
  state->owner = owner;
  state->name = std::move(name);
  Routine::Handle h = routine.Release();
  h.promise().state = state.get();
  state->root = h;
  state->leaf = h;
  routines_.push_back(state);
  Resume(state);
  return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  state->wait = WaitKind::None;
  state->condition = nullptr;
  state->awaited.reset();
  state->running = true;
  state->leaf.resume();
  state->running = false;
  if (state->stopRequested) {
    Finish(state, true);
  } else if (state->root.done()) {
    Finish(state, false);
  }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, bool stopped) {
  if (state->finished) return;
  state->finished = true;
  state->stopped = stopped;
  state->DestroyFrames();
  auto it = std::find(routines_.begin(), routines_.end(), state);
  if (it != routines_.end()) {
    if (passDepth_ > 0)
      it->reset();  // compacted after the pass
    else
      routines_.erase(it);
  }
  // Routines waiting for this one go on now.
  std::vector<std::shared_ptr<RoutineState>> waiters;
  for (auto& r : routines_)
    if (r && !r->finished && !r->running && r->wait == WaitKind::Routine && r->awaited == state)
      waiters.push_back(r);
  for (auto& w : waiters)
    if (!w->finished && w->wait == WaitKind::Routine) Resume(w);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto state = handle.state();
  if (!state || state->finished) return;
  if (state->running) {
    state->stopRequested = true;  // takes effect at its next wait
    return;
  }
  Finish(state, true);
}

void RoutineScheduler::StopNamed(Behaviour* owner, std::string_view name) {
  if (name.empty()) return;  // routines started without a name are never matched by one
  std::vector<std::shared_ptr<RoutineState>> targets;
  for (auto& r : routines_)
    if (r && !r->finished && r->owner == owner && r->name == name) targets.push_back(r);
  for (auto& r : targets) Stop(RoutineHandle(r));
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  std::vector<std::shared_ptr<RoutineState>> targets;
  for (auto& r : routines_)
    if (r && !r->finished && r->owner == owner) targets.push_back(r);
  for (auto& r : targets) Stop(RoutineHandle(r));
}

void RoutineScheduler::StopEverything() {
  auto all = routines_;
  for (auto& r : all)
    if (r && !r->finished) {
      r->stopRequested = true;
      if (!r->running) Finish(r, true);
    }
}

bool RoutineScheduler::HasNamed(const Behaviour* owner, std::string_view name) const {
  if (name.empty()) return false;
  for (auto& r : routines_)
    if (r && !r->finished && r->owner == owner && r->name == name) return true;
  return false;
}

size_t RoutineScheduler::RunningCount() const {
  size_t n = 0;
  for (auto& r : routines_)
    if (r && !r->finished) ++n;
  return n;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
  const uint64_t passSerial = serial_;
  ++passDepth_;
  // Routines started during the pass are appended and skipped (their waits are newer).
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineState> r = routines_[i];
    if (!r || r->finished || r->running || r->waitSerial > passSerial) continue;
    if (pred(*r)) Resume(r);
  }
  if (--passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  routines_.erase(std::remove(routines_.begin(), routines_.end(), nullptr), routines_.end());
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ResumeWhere([](const RoutineState& r) { return r.wait == WaitKind::FixedUpdate; });
}

void RoutineScheduler::ResumeAfterUpdate() {
  const Clock& clock = world_.time();
  const int frame = clock.frameCount();
  const double time = clock.timeAsDouble();
  const double real = clock.realtimeSinceStartup();
  constexpr double kTolerance = 1e-5;  // frame times summed in floats
  ResumeWhere([&](RoutineState& r) {
    if (frame < r.resumeFrame) return false;
    switch (r.wait) {
      case WaitKind::NextFrame:
        return true;
      case WaitKind::Seconds:
        return time + kTolerance >= r.resumeTime;
      case WaitKind::RealSeconds:
        return real + kTolerance >= r.resumeTime;
      case WaitKind::Condition:
        return !r.condition || r.condition();
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  ResumeWhere([](const RoutineState& r) { return r.wait == WaitKind::EndOfFrame; });
}

}  // namespace engine
