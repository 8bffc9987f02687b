#pragma once
// A redis-server of our own for tests and benchmarks: a free loopback port, nothing saved, a
// temporary folder; stopped and removed with the object.
#include <sys/types.h>

#include <string>
#include <vector>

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
  pid_t Pid() const { return pid_; }

  // Stops it and starts it again on the same port after `down`, with what it held or empty;
  // whether it answers again.
  bool Restart(bool keepData, int downMs = 0);
  // Stops it answering, as a hung server does, until Resume.
  void Pause();
  void Resume();

 private:
  void Spawn();
  void Kill();

  std::string program_;
  int port_ = 0;
  pid_t pid_ = 0;
  std::string folder_;
  std::string url_;
  bool ready_ = false;
};

// A program of ours run for a test, killed (SIGKILL, as a crash) with the object or by Kill.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& args);
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  bool Running() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Kill();

 private:
  pid_t pid_ = 0;
};

// A loopback port nothing listens on now.
int FreeLoopbackPort();

}  // namespace lobby
