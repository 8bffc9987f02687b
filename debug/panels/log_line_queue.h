#pragma once
// The log lines a console has yet to take: the world's log calls the sink on whatever thread
// wrote the line, the sink only queues (text, type) under the lock, and the game's thread takes
// all queued lines, in the order they were written, before it uses its own list.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine {
class World;
}

namespace wx {

class LogLineQueue {
 public:
  using Line = std::pair<std::string, engine::LogType>;
  LogLineQueue() = default;
  LogLineQueue(const LogLineQueue&) = delete;
  LogLineQueue& operator=(const LogLineQueue&) = delete;
  ~LogLineQueue() { Unsubscribe(); }

  // Lines logged from now on (until Unsubscribe) are queued; subscribing twice changes nothing.
  void Subscribe(engine::World& world);
  void Unsubscribe();
  bool subscribed() const { return hub_ != nullptr; }
  // Every queued line, oldest first; the queue is then empty.
  std::vector<Line> Take();

 private:
  std::mutex mutex_;
  std::vector<Line> pending_;
  engine::LogHub* hub_ = nullptr;
  int sink_ = 0;
};

}  // namespace wx
