#pragma once
// What the service asks of a store that may have to wait (Redis on the server's event loop): a
// coroutine the asker awaits, or a value ready at once (the store in memory answers so, and then
// nothing waits and nothing is allocated). A task starts when it is awaited and hands its value
// to its awaiter; Spawn runs one that nobody awaits. A task's reference arguments must outlive it:
// await it in the full expression that made it, or pass values.
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace online {

template <class T>
class Task;

namespace task_detail {

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) const noexcept {
    std::coroutine_handle<> next = done.promise().continuation;
    return next ? next : std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() const noexcept { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& result) {
    value.emplace(std::forward<U>(result));
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() const noexcept {}
};

// The coroutine of a task, owned by it: started when the task is awaited, destroyed with it. None
// for a task done at once.
template <class T>
class OwnedCoroutine {
 public:
  OwnedCoroutine() = default;
  explicit OwnedCoroutine(std::coroutine_handle<Promise<T>> handle) : handle_(handle) {}
  OwnedCoroutine(OwnedCoroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  OwnedCoroutine& operator=(OwnedCoroutine&&) = delete;
  ~OwnedCoroutine() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return !handle_; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }

 protected:
  std::coroutine_handle<Promise<T>> handle_;
};

}  // namespace task_detail

template <class T>
class [[nodiscard]] Task : public task_detail::OwnedCoroutine<T> {
 public:
  using promise_type = task_detail::Promise<T>;

  // A value ready at once.
  template <class U>
    requires(!std::same_as<std::remove_cvref_t<U>, Task> && std::constructible_from<T, U>)
  Task(U&& value) : ready_(std::in_place, std::forward<U>(value)) {}  // NOLINT: a ready value converts
  Task(Task&&) = default;

  T await_resume() { return this->handle_ ? std::move(*this->handle_.promise().value) : std::move(*ready_); }

 private:
  friend promise_type;
  explicit Task(std::coroutine_handle<promise_type> handle) : task_detail::OwnedCoroutine<T>(handle) {}
  std::optional<T> ready_;
};

template <>
class [[nodiscard]] Task<void> : public task_detail::OwnedCoroutine<void> {
 public:
  using promise_type = task_detail::Promise<void>;

  // Done at once.
  Task() = default;
  Task(Task&&) = default;

  void await_resume() const noexcept {}

 private:
  friend promise_type;
  explicit Task(std::coroutine_handle<promise_type> handle) : OwnedCoroutine(handle) {}
};

template <class T>
Task<T> task_detail::Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise>::from_promise(*this));
}
inline Task<void> task_detail::Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise>::from_promise(*this));
}

// A coroutine nobody awaits: it runs at once until it first waits, and frees itself at its end.
struct Detached {
  struct promise_type {
    Detached get_return_object() const noexcept { return {}; }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { std::terminate(); }
  };
};

// Runs the task to its end, nobody awaiting it.
inline Detached Spawn(Task<void> task) { co_await std::move(task); }

// The value of a task that cannot wait (over the store in memory); a task that waited is a fault.
template <class T>
T RunNow(Task<T> task) {
  std::optional<T> value;
  [](Task<T> running, std::optional<T>& out) -> Detached { out.emplace(co_await std::move(running)); }(std::move(task),
                                                                                                       value);
  if (!value) std::terminate();
  return std::move(*value);
}
inline void RunNow(Task<void> task) {
  bool done = false;
  [](Task<void> running, bool& finished) -> Detached {
    co_await std::move(running);
    finished = true;
  }(std::move(task), done);
  if (!done) std::terminate();
}

}  // namespace online
