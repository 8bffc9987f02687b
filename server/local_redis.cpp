#include "server/local_redis.h"

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "server/redis_store.h"

extern char** environ;

namespace lobby {

std::string LocalRedis::FindProgram() {
  const char* path = std::getenv("PATH");
  std::string dirs = std::string(path ? path : "") + ":/usr/bin:/usr/sbin";
  for (std::size_t start = 0; start < dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) {
      std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "redis-server";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    start = end + 1;
  }
  return {};
}

// Below the kernel's range for outgoing connections (32768 up), so that no client socket of
// another test takes the port between this pick and its server's bind; a random pick, so that
// tests run side by side rarely pick one port, and a server that still lost it is started again.
int FreeLoopbackPort() {
  thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
  std::uniform_int_distribution<int> pick(20000, 32000);
  for (int attempt = 0; attempt < 200; ++attempt) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int port = pick(random);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (free) return port;
  }
  return 0;
}

LocalRedis::LocalRedis() {
  program_ = FindProgram();
  if (program_.empty()) return;
  std::string folder = (std::filesystem::temp_directory_path() / "wx-redis-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return;
  folder_ = folder;
  // Another test's server may take the port first: then ours ends, and starts on another.
  for (int attempt = 0; attempt < 5 && !ready_; ++attempt) {
    port_ = FreeLoopbackPort();
    if (port_ == 0) return;
    url_ = "redis://127.0.0.1:" + std::to_string(port_);
    Spawn();
  }
}

void LocalRedis::Spawn() {
  std::vector<std::string> args = {program_, "--port",       std::to_string(port_),
                                   "--bind", "127.0.0.1",    "--save",
                                   "",       "--appendonly", "no",
                                   "--dir",  folder_,        "--daemonize",
                                   "no",     "--logfile",    folder_ + "/redis.log"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ready_ = false;
  if (::posix_spawn(&pid_, program_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    pid_ = 0;
    return;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready_ && std::chrono::steady_clock::now() < deadline) {
    ready_ = RedisConnection::Open(url_).ok();
    if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // What answers is ours only while ours still runs (it ends when it cannot bind its port).
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      ready_ = false;
      return;
    }
  }
  // A server still running that answers but may not yet have lost its bind: looked at once more.
  if (ready_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      ready_ = false;
    }
  }
}

void LocalRedis::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGCONT);
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
}

bool LocalRedis::Restart(bool keepData, int downMs) {
  std::error_code ignored;
  if (keepData) {
    if (auto redis = RedisConnection::Open(url_)) (*redis)->Command({"SAVE"});
  } else {
    std::filesystem::remove(std::filesystem::path(folder_) / "dump.rdb", ignored);
  }
  Kill();
  std::this_thread::sleep_for(std::chrono::milliseconds(downMs));
  Spawn();
  return ready_;
}

void LocalRedis::Pause() {
  if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void LocalRedis::Resume() {
  if (pid_ > 0) ::kill(pid_, SIGCONT);
}

LocalRedis::~LocalRedis() {
  Kill();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

ChildProcess::ChildProcess(const std::vector<std::string>& args) {
  if (args.empty()) return;
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& arg : copy) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (::posix_spawn(&pid_, copy.front().c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = 0;
}

}  // namespace lobby
