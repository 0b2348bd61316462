// The simulator killed at random moments while it saves the panel-state file
// again and again (every new flight of the script saves it): after every
// kill the file must be the old one or the new one, whole, never a part of
// either, and the next run must read it.
//
// The number of kills and the time spent are bounded: by default a short
// run for the test suite; KORVALE_CRASH_KILLS and KORVALE_CRASH_SECONDS ask
// for more (make fuzz runs it longer).
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/profile.h"
#include "support/run_program.h"
#include "support/sim_folders.h"

namespace fs = std::filesystem;

namespace {

long setting(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  const long n = std::strtol(v, nullptr, 10);
  return n > 0 ? n : fallback;
}

// The file's shape: every line with its value taken off ("[FUEL PUMPS]",
// "fwd_left="), and whether it ends with a line end. A file cut short or
// mixed from two saves has another shape than a whole one.
std::vector<std::string> shape_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t eq = line.find('=');
    lines.push_back(eq == std::string::npos ? line : line.substr(0, eq + 1));
  }
  lines.push_back(!text.empty() && text.back() == '\n' ? "(line end)" : "(cut)");
  return lines;
}

TEST(CrashSafety, KilledDuringSavesLeavesTheOldOrTheNewFileWhole) {
  const long kills = setting("KORVALE_CRASH_KILLS", 16);
  const long seconds = setting("KORVALE_CRASH_SECONDS", 30);
  const fs::path dir = temp_folder("crash-safety");
  fs::create_directories(dir);
  // The folder's own panel-state file (--keep-state), which each run goes on from.
  const fs::path ini = dir / "sim" / "Gauges" / "Korvale.ini";
  // Each flight turns a fuel pump switch over, so each save writes new bytes.
  std::string flights;
  for (int i = 0; i < 400; ++i) flights += "open overhead\nclick \"Fuel_Pumps\" fwd_left\nrun 0.1\nrestart\n";
  write_file(dir / "flights.scn", flights);
  write_file(dir / "one.scn", "open overhead\nclick \"Fuel_Pumps\" fwd_left\nrun 0.1\n");
  const std::vector<std::string> flights_run = {
      korvale_sim_program(),         "--quiet", "--keep-state", "--no-sound-pack", "--folder", (dir / "sim").string(),
      (dir / "flights.scn").string()};
  const std::vector<std::string> one_run = {korvale_sim_program(),     "--quiet",  "--keep-state",
                                            "--no-sound-pack",         "--folder", (dir / "sim").string(),
                                            (dir / "one.scn").string()};

  // A whole file, as one flight leaves it.
  ProgramRun first = run_program(one_run, dir);
  ASSERT_EQ(first.exit_code, 0) << first.err;
  const std::vector<std::string> whole = shape_of(read_file(ini));
  ASSERT_GT(whole.size(), 100u);

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_ms(60, 700);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  long done = 0;
  for (; done < kills && std::chrono::steady_clock::now() < deadline; ++done) {
    const pid_t pid = start_program(flights_run, dir);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    ::kill(pid, SIGKILL);
    finish_program(pid, dir, 30);
    const std::string text = read_file(ini);
    ASSERT_EQ(shape_of(text), whole) << "after kill " << done + 1 << " (seed " << seed << "):\n" << text;
    ProfileFile f;
    ASSERT_TRUE(load_profile(f, ini.string())) << f.problem;
    std::string_view pump;
    ASSERT_TRUE(profile_find(f, "FUEL PUMPS", "fwd_left", pump));
    EXPECT_TRUE(pump == "41" || pump == "109") << pump;
  }
  EXPECT_GE(done, std::min<long>(kills, 4)) << "too few kills in the time given";

  // The next ordinary run reads the file, clears what a kill left behind and
  // saves again.
  const std::string before = read_file(ini);
  const ProgramRun next = run_program(one_run, dir);
  ASSERT_EQ(next.exit_code, 0) << next.err;
  EXPECT_NE(read_file(ini), before);
  EXPECT_EQ(shape_of(read_file(ini)), whole);
  EXPECT_FALSE(fs::exists(ini.string() + ".tmp"));
}

}  // namespace
