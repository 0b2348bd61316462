// The sound-pack runner: makes the cockpit's sound files with the shipped
// recipe when the simulator folder lacks any of them.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "host.h"

// Passed to posix_spawnp so bash gets the runner's environment.
extern char** environ;

namespace fs = std::filesystem;

// ---- The sound pack ---------------------------------------------------------------
namespace {
// Sound files of the list missing in the folder; -1 when the list cannot be read.
int missing_sounds(const Sim& sim, int& total) {
  // Blank lines and lines starting with '#' are skipped. A line needs two '|', and the name
  // between them is checked as NAME.wav, so "a|bell|rest" checks bell.wav. Only lines with two
  // bars count toward total. A file that cannot be checked counts as missing.
  std::string list;
  total = 0;
  if (!read_text_file(sim.config.data_dir + "/sound/sound_list.txt", list)) return -1;
  const fs::path dir = fs::path(sim.folder.root) / "Sound" / "Korvale";
  std::istringstream in(list);
  std::string line;
  int missing = 0;
  std::error_code ec;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('|');
    const size_t b = a == std::string::npos ? a : line.find('|', a + 1);
    if (b == std::string::npos) continue;
    ++total;
    if (!fs::is_regular_file(dir / (line.substr(a + 1, b - a - 1) + ".wav"), ec)) ++missing;
  }
  return missing;
}

// Runs `bash SCRIPT FOLDER` without a shell in between, its output into `log`;
// the exit status, or why it could not run.
bool run_recipe(const std::string& script, const std::string& folder, const std::string& log, std::string& why) {
  // Standard input comes from /dev/null, and the log is truncated and receives both standard
  // output and standard error. bash is looked up on PATH. The file actions are freed whether or
  // not the spawn worked, and waitpid is retried when a signal interrupts it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string prog = "bash", arg1 = script, arg2 = folder;
  char* argv[] = {prog.data(), arg1.data(), arg2.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    why = "cannot start bash: " + std::string(std::strerror(rc));
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      why = "lost the recipe's process: " + std::string(std::strerror(errno));
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why = WIFEXITED(status) ? "the recipe failed with status " + std::to_string(WEXITSTATUS(status))
                          : "the recipe was stopped by signal " + std::to_string(WTERMSIG(status));
  return false;
}
}  // namespace

// Returns -1 when the list cannot be read, 0 when nothing is missing or everything was made, and
// otherwise how many sounds are still missing. Each note carries t, the time before the recipe
// ran.
int sim_prepare_sound_pack(Sim& sim) {
  int total = 0;
  const int missing = missing_sounds(sim, total);
  const double t = sim.clock.host_time;
  if (missing < 0) {
    timeline_add(sim.timeline, t, "note", "sound pack",
                 "cannot read " + sim.config.data_dir + "/sound/sound_list.txt; the cockpit stays silent");
    return -1;
  }
  if (missing == 0) return 0;
  const std::string dir = sim.folder.root + "/Sound/Korvale";
  const std::string script = sim.config.sound_pack_script.empty() ? sim.config.data_dir + "/sound/make_sound_pack.sh"
                                                                  : sim.config.sound_pack_script;
  const std::string log = dir + "/make_sound_pack.log";
  timeline_add(sim.timeline, t, "note", "sound pack",
               "making " + std::to_string(missing) + " of the " + std::to_string(total) + " cockpit sounds in " + dir +
                   " with espeak-ng and sox (about a minute, only this once)");
  // Flushed so the note shows up before the long wait.
  if (sim.timeline.text != nullptr) std::fflush(sim.timeline.text);
  const auto start = std::chrono::steady_clock::now();
  std::string why;
  const bool ran = run_recipe(script, sim.folder.root, log, why);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The count is taken again whether or not the recipe ran, and a recipe that exits cleanly but
  // leaves files missing still counts as not made.
  int still = missing_sounds(sim, total);
  if (ran && still == 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d sounds made in %.0f s", missing, took);
    timeline_add(sim.timeline, t, "note", "sound pack", buf);
    return 0;
  }
  if (ran) why = "the recipe left " + std::to_string(still) + " sounds unmade";
  timeline_add(sim.timeline, t, "note", "sound pack",
               "not made (" + why + ", see " + log + "); the cockpit stays silent where sounds are missing");
  return still;
}
