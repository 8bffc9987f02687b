#include "debug/panels/log_line_queue.h"

#include "engine/world.h"

namespace wx {

void LogLineQueue::Subscribe(engine::World& world) {
  if (hub_) return;
  hub_ = &world.log();
  sink_ = hub_->AddSink([this](const engine::LogEntry& entry) {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(entry.message, entry.type);
  });
}

void LogLineQueue::Unsubscribe() {
  if (!hub_) return;
  // Once this returns the sink runs no more, on any thread.
  hub_->RemoveSink(sink_);
  hub_ = nullptr;
}

std::vector<LogLineQueue::Line> LogLineQueue::Take() {
  std::lock_guard lock(mutex_);
  return std::exchange(pending_, {});
}

}  // namespace wx
