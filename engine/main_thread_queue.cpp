#include "engine/main_thread_queue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    if (draining_) return 0;
    draining_ = true;
    batch.swap(pending_);
  }
  // Run outside the lock, so that work may post more.
  for (auto& work : batch) work();
  std::lock_guard lock(mutex_);
  draining_ = false;
  return batch.size();
}

}  // namespace engine
