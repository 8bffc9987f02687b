#include "engine/routine.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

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
  BeginWait(h, kind, 0, 0);
  RoutineState* s = h.promise().state;
  if (!s) return;
  if (condition) s->condition = std::move(condition);
  if (awaited) s->awaited = std::move(awaited);
}

}  // namespace detail

using detail::RoutineState;
using detail::TimedWait;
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

TimedWait WaitFrames(int frames) {
  TimedWait w(WaitKind::NextFrame, frames);
  w.ready = frames <= 0;
  return w;
}

TimedWait WaitForFixedUpdate() { return TimedWait(WaitKind::FixedUpdate); }
TimedWait WaitForEndOfFrame() { return TimedWait(WaitKind::EndOfFrame); }

TimedWait WaitForSeconds(float seconds) {
  TimedWait w(WaitKind::Seconds);
  w.seconds = seconds;
  return w;
}

TimedWait WaitForSecondsRealtime(float seconds) {
  TimedWait w(WaitKind::RealSeconds);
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

namespace {
// A state on a cache line of its own, with its count of holders apart: what a resume reads of it
// (its first fields) is one line, whatever the allocator hands out.
constexpr std::align_val_t kStateAlignment{64};
std::shared_ptr<RoutineState> NewState() {
  void* memory = ::operator new(sizeof(RoutineState), kStateAlignment);
  return std::shared_ptr<RoutineState>(new (memory) RoutineState, [](RoutineState* state) {
    state->~RoutineState();
    ::operator delete(state, kStateAlignment);
  });
}
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Behaviour* owner, std::string name, Routine routine) {
  if (!routine.valid()) return {};
  auto state = NewState();
  state->world = &world_;
  state->scheduler = this;
  state->clock = startClock_ ? startClock_ : &world_.time();
  state->owner = owner;
  if (owner) ++owner->routineCount_;
  state->name = std::move(name);
  Routine::Handle h = routine.Release();
  h.promise().state = state.get();
  state->root = h;
  state->leaf = h;
  state->slot = routines_.size();
  routines_.push_back(state);
  Resume(state.get());
  return RoutineHandle(state);
}

// Inline: the frame's passes resume every routine through it.
inline void RoutineScheduler::Resume(RoutineState* state) {
  // Only a wait of its kind holds a condition or another routine.
  const WaitKind was = state->wait;
  if (was != WaitKind::None) {
    CountWait(was, -1);
    state->wait = WaitKind::None;
    if (was == WaitKind::Condition) state->condition = nullptr;
    if (was == WaitKind::Routine) state->awaited.reset();
  }
  state->running = true;
  state->leaf.resume();
  state->running = false;
  if (state->stopRequested) {
    Finish(state, true);
  } else if (state->root.done()) {
    Finish(state, false);
  }
}

void RoutineScheduler::Finish(RoutineState* finishing, bool stopped) {
  if (finishing->finished) return;
  // Held to the end: leaving the list may release it.
  std::shared_ptr<RoutineState> state =
      finishing->slot < routines_.size() && routines_[finishing->slot].get() == finishing ? routines_[finishing->slot]
                                                                                          : nullptr;
  finishing->finished = true;
  finishing->stopped = stopped;
  if (finishing->wait != WaitKind::None) CountWait(finishing->wait, -1);
  finishing->wait = WaitKind::None;
  if (finishing->owner) --finishing->owner->routineCount_;
  finishing->DestroyFrames();
  if (state) {
    routines_[finishing->slot].reset();  // compacted later
    needsCompact_ = true;
  }
  // Routines waiting for this one go on now.
  if (Waiting(WaitKind::Routine) == 0 || !state) return;
  std::vector<std::shared_ptr<RoutineState>> waiters;
  for (auto& r : routines_)
    if (r && !r->finished && !r->running && r->wait == WaitKind::Routine && r->awaited == state) waiters.push_back(r);
  for (auto& w : waiters)
    if (!w->finished && w->wait == WaitKind::Routine) Resume(w.get());
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  const auto& state = handle.state();
  if (!state || state->finished) return;
  if (state->running) {
    state->stopRequested = true;  // takes effect at its next wait
    return;
  }
  Finish(state.get(), true);
}

void RoutineScheduler::StopNamed(Behaviour* owner, std::string_view name) {
  if (name.empty() || (owner && owner->routineCount_ == 0)) return;  // unnamed routines are never matched
  std::vector<std::shared_ptr<RoutineState>> targets;
  for (auto& r : routines_)
    if (r && !r->finished && r->owner == owner && r->name == name) targets.push_back(r);
  for (auto& r : targets) Stop(RoutineHandle(r));
}

void RoutineScheduler::StopAll(Behaviour* owner) {
  if (owner && owner->routineCount_ == 0) return;
  std::vector<std::shared_ptr<RoutineState>> targets;
  for (auto& r : routines_)
    if (r && !r->finished && r->owner == owner) targets.push_back(r);
  for (auto& r : targets) Stop(RoutineHandle(r));
}

void RoutineScheduler::ForgetOwner(Behaviour* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (auto& r : routines_)
    if (r && r->owner == owner) r->owner = nullptr;
  owner->routineCount_ = 0;
}

void RoutineScheduler::StopEverything() {
  auto all = routines_;
  for (auto& r : all)
    if (r && !r->finished) {
      r->stopRequested = true;
      if (!r->running) Finish(r.get(), true);
    }
}

bool RoutineScheduler::HasNamed(const Behaviour* owner, std::string_view name) const {
  if (name.empty() || (owner && owner->routineCount_ == 0)) return false;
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

namespace {
constexpr size_t kPrefetchAhead = 8;
}  // namespace

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
  const uint64_t passSerial = serial_;
  ++passDepth_;
  // Routines started during the pass are appended and skipped (their waits are newer). A slot
  // only empties during the pass (the list is compacted after it), so a routine is read in place:
  // a resume that ends it holds it until it is done.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    // The states lie apart on the heap: asked for ahead of their turn, they are there in time.
    if (i + kPrefetchAhead < n) __builtin_prefetch(routines_[i + kPrefetchAhead].get());
    RoutineState* r = routines_[i].get();
    // A routine that runs, or has ended, waits for nothing.
    if (!r || r->wait == WaitKind::None || r->waitSerial > passSerial) continue;
    if (pred(*r)) Resume(r);
  }
  if (--passDepth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  routines_.erase(std::remove(routines_.begin(), routines_.end(), nullptr), routines_.end());
  for (size_t i = 0; i < routines_.size(); ++i) routines_[i]->slot = i;
}

namespace {
constexpr double kTolerance = 1e-5;  // frame times summed in floats

// Whether a frame of the clock resumes the routine, its physics step and end of frame too when
// `apart`.
bool Reached(RoutineState& r, const Clock& clock, bool apart) {
  if (r.clock != &clock || clock.frameCount() < r.resumeFrame) return false;
  switch (r.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return clock.timeAsDouble() + kTolerance >= r.resumeTime;
    case WaitKind::RealSeconds:
      return clock.realtimeSinceStartup() + kTolerance >= r.resumeTime;
    case WaitKind::Condition:
      return !r.condition || r.condition();
    case WaitKind::FixedUpdate:
    case WaitKind::EndOfFrame:
      return apart;
    default:
      return false;
  }
}
}  // namespace

const Clock* RoutineScheduler::SetStartClock(const Clock* clock) {
  const Clock* before = startClock_;
  startClock_ = clock == &world_.time() ? nullptr : clock;
  return before;
}

void RoutineScheduler::ResumeOn(const Clock& clock) {
  ResumeWhere([&](RoutineState& r) { return Reached(r, clock, &clock != &world_.time()); });
}

RoutineScheduler::ClockWaits RoutineScheduler::WaitsOn(const Clock& clock) const {
  ClockWaits waits;
  waits.nextTime = std::numeric_limits<double>::infinity();
  for (const auto& r : routines_) {
    if (!r || r->finished || r->clock != &clock) continue;
    ++waits.running;
    if (r->wait == WaitKind::Seconds)
      waits.nextTime = std::min(waits.nextTime, r->resumeTime);
    else if (r->wait != WaitKind::Routine && r->wait != WaitKind::None)
      waits.framed = true;
  }
  return waits;
}

void RoutineScheduler::StopAllOn(const Clock& clock) {
  std::vector<std::shared_ptr<RoutineState>> targets;
  for (auto& r : routines_)
    if (r && !r->finished && r->clock == &clock) targets.push_back(r);
  for (auto& r : targets) Stop(RoutineHandle(r));
}

void RoutineScheduler::ResumeAfterFixedStep() {
  if (Waiting(WaitKind::FixedUpdate) == 0) return;
  const Clock* own = &world_.time();
  ResumeWhere([own](const RoutineState& r) { return r.wait == WaitKind::FixedUpdate && r.clock == own; });
}

void RoutineScheduler::ResumeAfterUpdate() {
  const Clock& clock = world_.time();
  ResumeWhere([&](RoutineState& r) { return Reached(r, clock, false); });
}

void RoutineScheduler::ResumeEndOfFrame() {
  if (Waiting(WaitKind::EndOfFrame) == 0) return;
  const Clock* own = &world_.time();
  ResumeWhere([own](const RoutineState& r) { return r.wait == WaitKind::EndOfFrame && r.clock == own; });
}

}  // namespace engine
