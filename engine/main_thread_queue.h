#pragma once
// Work handed to the main thread from other threads (store answers, network reads): posted from
// anywhere, run by the main thread when it drains the queue, in posting order.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  // Safe from any thread. Empty work is ignored.
  void Post(std::function<void()> work);
  // Runs, on the calling thread, everything posted before the call, in posting order, and
  // returns how many ran. Work posted while draining waits for the next drain; a drain called
  // from inside work that is being drained does nothing, so the order holds.
  std::size_t Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  bool draining_ = false;  // guarded by mutex_
};

}  // namespace engine
