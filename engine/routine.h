#pragma once
// Time-sliced routines on C++20 coroutines. A routine is started on a Behaviour, runs at once
// until its first wait, and is resumed by the world in the frame phase that its wait names.
//
//   engine::Routine Blink(Light* light) {
//     while (true) { light->Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   behaviour->StartRoutine("Blink", Blink(light));
//
// A routine's parameters are copied into it; a lambda that is itself a coroutine must not
// capture anything it outlives (pass what it needs as parameters instead).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"

namespace engine {

class Behaviour;
class World;
class Routine;
class RoutineScheduler;

namespace detail {

enum class WaitKind : uint8_t {
  None,         // running, or not started
  NextFrame,    // frames: resumes when frameCount >= resumeFrame
  Seconds,      // scaled time
  RealSeconds,  // real clock
  FixedUpdate,  // after the next physics step
  EndOfFrame,   // after the frame's drawing
  Condition,    // polled each frame
  Routine,      // another routine's end
};

struct RoutineState {
  // What a frame's resume reads and writes comes first, within one cache line.
  RoutineScheduler* scheduler = nullptr;
  // The world's clock, which waits read.
  const Clock* clock = nullptr;
  std::coroutine_handle<> root;  // owned
  std::coroutine_handle<> leaf;  // innermost suspended frame
  double resumeTime = 0;
  uint64_t waitSerial = 0;  // when the wait began; a phase resumes only waits older than itself
  int resumeFrame = 0;
  WaitKind wait = WaitKind::None;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  bool stopped = false;  // ended by a stop rather than by running to its end
  World* world = nullptr;
  // None once the owner is destroyed.
  Behaviour* owner = nullptr;
  // The routine's place in its scheduler's list.
  size_t slot = 0;
  std::string name;
  std::function<bool()> condition;  // resumes when it returns true
  std::shared_ptr<RoutineState> awaited;
  ~RoutineState();
  void DestroyFrames();
};

struct PromiseBase {
  RoutineState* state = nullptr;
  std::coroutine_handle<> continuation;  // the routine that awaits this one
};

}  // namespace detail

// The routine a coroutine function returns. Owns its coroutine until started or awaited.
class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::PromiseBase {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one; when it ends without waiting, the
  // awaiting routine goes on in the same call.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      if (child.promise().state) child.promise().state->leaf = child;
      return child;
    }
    void await_resume() const noexcept {}
    ~Awaiter() {
      if (child) child.destroy();
    }
  };
  Awaiter operator co_await() && { return Awaiter{Release()}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// A started routine. Empty when the routine could not start.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
  bool valid() const { return static_cast<bool>(state_); }
  explicit operator bool() const { return valid(); }
  // Started and neither finished nor stopped.
  bool IsRunning() const { return state_ && !state_->finished; }
  bool IsFinished() const { return state_ && state_->finished; }
  const std::string& name() const;
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
// Writes a wait into the routine's state: the frame or time it resumes at.
inline void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, int frames, double seconds);

// Suspends the calling routine until a frame, a phase or a time (nothing else to keep).
struct TimedWait {
  explicit TimedWait(WaitKind k, int f = 0) : kind(k), frames(f) {}
  WaitKind kind;
  int frames = 0;
  double seconds = 0;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { BeginWait(h, kind, frames, seconds); }
  void await_resume() const noexcept {}
};

// Suspends the calling routine until a condition holds or another routine ends.
struct WaitAwaiter {
  explicit WaitAwaiter(WaitKind k) : kind(k) {}
  WaitKind kind;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> awaited;
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after the per-frame updates.
inline detail::TimedWait NextFrame() { return detail::TimedWait(detail::WaitKind::NextFrame, 1); }
// Resumes after `frames` frames (0 or less: no wait).
detail::TimedWait WaitFrames(int frames);
// Resumes after the next physics step.
detail::TimedWait WaitForFixedUpdate();
// Resumes at the end of the current frame, after the drawing.
detail::TimedWait WaitForEndOfFrame();
// Scaled seconds (stands still at time scale 0); a wait of 0 or less still resumes next frame.
detail::TimedWait WaitForSeconds(float seconds);
// Seconds of the real clock.
detail::TimedWait WaitForSecondsRealtime(float seconds);
// Goes on at once when the condition already holds, else polls it once per frame.
// GCC 12 destroys a lambda written as a temporary inside a co_await operand twice, so a lambda
// that captures anything with a destructor (a Ref, a shared_ptr, a string) must be named first:
//   auto wait = WaitWhile([target] { return target && target->IsWorking(); });
//   co_await wait;
// Lambdas that capture only `this` or plain values are safe either way.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);
// Resumes when the started routine has ended (at once when it already has).
detail::WaitAwaiter WaitFor(const RoutineHandle& routine);
inline detail::WaitAwaiter operator co_await(const RoutineHandle& routine) { return WaitFor(routine); }

// The scheduler of one world's routines (used by World and Behaviour).
class RoutineScheduler {
 public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  ~RoutineScheduler();
  RoutineHandle Start(Behaviour* owner, std::string name, Routine routine);
  void Stop(const RoutineHandle& handle);
  // Routines started under this name; the empty name matches none.
  void StopNamed(Behaviour* owner, std::string_view name);
  void StopAll(Behaviour* owner);
  // The owner is going: routines that could not stop yet (one running now) no longer name it.
  void ForgetOwner(Behaviour* owner);
  void StopEverything();
  bool HasNamed(const Behaviour* owner, std::string_view name) const;
  // Routines started from now on run on that clock instead of the world's (none: the world's
  // again), until it is set again; gives the clock set before. The world's frames resume only
  // the routines on the world's clock: whoever sets another resumes those on it (ResumeOn) and
  // stops them (StopAllOn) before the clock goes.
  const Clock* SetStartClock(const Clock* clock);
  // Resumes the routines on that clock whose waits it has reached, as a frame of it would; a wait
  // for the physics step or the frame's end is one for its next frame.
  void ResumeOn(const Clock& clock);
  // What the routines on a clock wait for: how many run, whether one waits for frames or a
  // condition, and the earliest scaled time a timed one waits for (infinity for none).
  struct ClockWaits {
    size_t running = 0;
    bool framed = false;
    double nextTime = 0;
  };
  ClockWaits WaitsOn(const Clock& clock) const;
  void StopAllOn(const Clock& clock);
  // Frame phases.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  size_t RunningCount() const;
  uint64_t NextSerial() { return ++serial_; }
  // A routine begins or ends a wait of this kind.
  void CountWait(detail::WaitKind kind, int change) { waiting_[static_cast<size_t>(kind)] += change; }

 private:
  void Resume(detail::RoutineState* state);
  void Finish(detail::RoutineState* state, bool stopped);
  template <class Pred>
  void ResumeWhere(Pred pred);
  void Compact();
  int Waiting(detail::WaitKind kind) const { return waiting_[static_cast<size_t>(kind)]; }
  World& world_;
  // Ended routines leave an empty slot until the list is compacted.
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  // The routines waiting, by kind of wait.
  int waiting_[8] = {};
  int passDepth_ = 0;
  bool needsCompact_ = false;
  uint64_t serial_ = 0;
  const Clock* startClock_ = nullptr;
};

namespace detail {
inline void BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, int frames, double seconds) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->leaf = h;
  s->wait = kind;
  s->scheduler->CountWait(kind, 1);
  s->waitSerial = s->scheduler->NextSerial();
  const Clock& clock = *s->clock;
  s->resumeFrame = clock.frameCount() + (kind == WaitKind::NextFrame && frames > 1 ? frames : 1);
  if (kind == WaitKind::Seconds) s->resumeTime = clock.timeAsDouble() + seconds;
  if (kind == WaitKind::RealSeconds) s->resumeTime = clock.realtimeSinceStartup() + seconds;
}
}  // namespace detail

}  // namespace engine
