// For tests of files of the wrong kind: a call that opens or reads a named
// pipe may wait forever for a writer. finishes_despite_pipe() runs the call
// and, when it has not returned after ten seconds, opens and closes the
// pipe's writing end until the call sees the pipe's end and returns, so that
// such a fault fails the test instead of hanging it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

// False when the call was stuck on the pipe.
inline bool finishes_despite_pipe(const std::function<void()>& call, const std::filesystem::path& pipe) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    call();
    done = true;
  });
  for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool stuck = !done;
  while (!done) {
    const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  t.join();
  return !stuck;
}
