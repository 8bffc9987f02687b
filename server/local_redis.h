#pragma once
// A redis-server of our own for tests and benchmarks: a free loopback port, nothing saved, a
// temporary folder; stopped and removed with the object.
#include <sys/types.h>

#include <string>

namespace lobby {

class LocalRedis {
 public:
  LocalRedis();
  ~LocalRedis();
  LocalRedis(const LocalRedis&) = delete;
  LocalRedis& operator=(const LocalRedis&) = delete;

  // The redis-server program on the path, or empty.
  static std::string FindProgram();
  // Whether it answers on its port.
  bool Ready() const { return ready_; }
  const std::string& Url() const { return url_; }

 private:
  pid_t pid_ = 0;
  std::string folder_;
  std::string url_;
  bool ready_ = false;
};

// A loopback port nothing listens on now.
int FreeLoopbackPort();

}  // namespace lobby
