#pragma once
// A redis-server of the test's own: a free loopback port, nothing saved, a temporary folder,
// stopped with the test. Tests skip when redis-server is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "server/redis_store.h"
#include "server/tests/lobby_test_support.h"

extern char** environ;

namespace lobby::testing {

inline std::string FindRedisServer() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/usr/sbin";
  dirs += ":/usr/bin:/usr/sbin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / "redis-server";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// A port nothing listens on now.
inline int FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

class RedisProcess {
 public:
  RedisProcess() {
    std::string binary = FindRedisServer();
    if (binary.empty()) return;
    std::string folder = (std::filesystem::temp_directory_path() / "wx-redis-XXXXXX").string();
    if (!::mkdtemp(folder.data())) return;
    folder_ = folder;
    int port = FreeLoopbackPort();
    url_ = "redis://127.0.0.1:" + std::to_string(port);
    std::vector<std::string> args = {binary, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                                     "--appendonly", "no", "--dir", folder_, "--daemonize", "no", "--loglevel",
                                     "warning", "--logfile", folder_ + "/redis.log"};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
    if (pid_ == 0) return;
    ready_ = RunUntil([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); },
                      [this] { return RedisConnection::Open(url_).ok(); });
  }
  ~RedisProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  static bool Installed() { return !FindRedisServer().empty(); }
  bool Ready() const { return ready_; }
  const std::string& Url() const { return url_; }

 private:
  pid_t pid_ = 0;
  std::string folder_;
  std::string url_;
  bool ready_ = false;
};

#define WX_REQUIRE_REDIS(process)                                                          \
  if (!::lobby::testing::RedisProcess::Installed()) GTEST_SKIP() << "redis-server is not installed"; \
  ASSERT_TRUE((process).Ready()) << "redis-server did not start"

}  // namespace lobby::testing
