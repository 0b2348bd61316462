// Runs a program (the simulator) as a child process with its output kept,
// for tests of what a user sees: the exit status, a death by a signal, the
// lines on standard output and standard error. A run that outlives its time
// is killed and marked, so that a hang fails the test instead of holding it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

struct ProgramRun {
  int exit_code = -1;  // when it exited
  int signal = 0;      // when a signal ended it
  bool timed_out = false;
  std::string out, err;
};

// Starts the program; its output goes to files under `output`. Returns the
// child's process id, or -1.
inline pid_t start_program(const std::vector<std::string>& args, const std::filesystem::path& output) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const std::string out = (output / "stdout").string(), err = (output / "stderr").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

// Waits for the child up to `seconds` (killing it after that) and collects
// what it left.
inline ProgramRun finish_program(pid_t pid, const std::filesystem::path& output, double seconds) {
  ProgramRun r;
  if (pid < 0) return r;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      r.timed_out = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = read_file(output / "stdout");
  r.err = read_file(output / "stderr");
  return r;
}

inline ProgramRun run_program(const std::vector<std::string>& args, const std::filesystem::path& output,
                              double seconds = 60) {
  return finish_program(start_program(args, output), output, seconds);
}

// The simulator program of this build (it sits beside the module it loads).
inline std::string korvale_sim_program() {
  return (std::filesystem::path(KORVALE_MODULE_PATH).parent_path() / "korvale-sim").string();
}
