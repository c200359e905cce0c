// A named pipe for tests of code that must never wait on one. Opening it for reading waits until
// someone writes; so that a faulty test ends instead of hanging, a writer comes along after a
// while, releases whoever waits and notes that someone did.
#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class NamedPipe {
public:
  explicit NamedPipe(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(5))
      : FPath(std::move(path)), FMade(::mkfifo(FPath.c_str(), 0600) == 0) {
    FWatcher = std::thread([this, patience] {
      const auto deadline = std::chrono::steady_clock::now() + patience;
      while (!FStop) {
        // A writer's open without waiting succeeds only while a reader has the pipe open.
        if (std::chrono::steady_clock::now() >= deadline) {
          const int fd = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            FWaited = true;
            ::close(fd);
          }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~NamedPipe() {
    FStop = true;
    FWatcher.join();
  }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  const std::string& Path() const { return FPath; }
  bool Made() const { return FMade; }
  // Whether anyone held the pipe open for reading past the patience.
  bool SomeoneWaited() const { return FWaited; }

private:
  std::string FPath;
  bool FMade;
  std::atomic<bool> FStop{false};
  std::atomic<bool> FWaited{false};
  std::thread FWatcher;
};
