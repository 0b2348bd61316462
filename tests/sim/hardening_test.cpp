// The simulator tried as a clumsy or hostile user would: a gauge module cut
// short, named pipes, folders and huge files where files belong, a demo
// killed halfway, a panel-state file left aside by an older demo, and a
// machine without a sound device. Each must give one clear line or the
// sound behaviour, never a crash, a hang or a lost setting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "folder.h"
#include "platform/sound_device.h"
#include "support/pipe_guard.h"
#include "support/run_program.h"
#include "support/sim_folders.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

int line_count(const std::string& text) {
  int n = 0;
  for (char ch : text) n += ch == '\n' ? 1 : 0;
  return n;
}

// ---- A damaged module ---------------------------------------------------------------

// The module file cut short at several lengths: refused with one line and
// exit 2 before the loader maps it (a mapped file cut short kills the process
// with SIGBUS).
class DamagedModule : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DamagedModule, IsRefusedWithOneLine) {
  const fs::path dir = temp_folder("damaged-" + std::to_string(GetParam()));
  fs::create_directories(dir);
  const std::string whole = read_file(KORVALE_MODULE_PATH);
  ASSERT_GT(whole.size(), GetParam());
  write_file(dir / "Korvale.gau", whole.substr(0, GetParam()));
  const ProgramRun r =
      run_program({korvale_sim_program(), "--check", "--no-sound-pack", "--folder", (dir / "sim").string(), "--module",
                   (dir / "Korvale.gau").string(), KORVALE_SOURCE_DIR "/data/scenarios/demo.scn"},
                  dir);
  EXPECT_EQ(r.signal, 0) << "killed by signal " << r.signal;
  EXPECT_EQ(r.exit_code, 2) << r.err;
  EXPECT_NE(r.err.find("is damaged"), std::string::npos) << r.err;
  EXPECT_EQ(line_count(r.err), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(CutAt, DamagedModule, ::testing::Values(2048, 8192, 32768, 65536, 102400));

// ---- Files of the wrong kind where the simulator reads files ----------------------------

struct OutsideFileCase {
  const char* what;
  // Puts the odd thing in place under `dir` and gives the arguments after
  // --folder: the simulator folder (dir/sim) and those that point at it.
  std::vector<std::string> (*make)(const fs::path& dir);
  int exit_code;
  const char* says;  // on standard error when refused, in the timeline otherwise
};
void PrintTo(const OutsideFileCase& c, std::ostream* os) { *os << c.what; }

const std::string fixture_script = KORVALE_SOURCE_DIR "/tests/sim/fixture_click.scn";

std::vector<std::string> fixture_args(const fs::path& dir, const std::string& panel, const std::string& script) {
  return {(dir / "sim").string(), "--module", KORVALE_FIXTURE_MODULE_PATH, "--panel", panel, script};
}

// The real module with a short flight, for the files the module reads.
std::vector<std::string> module_args(const fs::path& dir) {
  write_file(dir / "short.scn", "run 2\n");
  return {(dir / "sim").string(), (dir / "short.scn").string()};
}

fs::path aircraft_cfg(const fs::path& dir) {
  const fs::path p = dir / "sim" / "SimObjects" / "Airplanes" / "QX Korvale" / "Aircraft.cfg";
  fs::create_directories(p.parent_path());
  return p;
}

const OutsideFileCase outside_cases[] = {
    {"a folder as the script",
     [](const fs::path& d) {
       fs::create_directories(d / "script");
       return fixture_args(d, KORVALE_FIXTURE_PANEL, (d / "script").string());
     },
     2, "holds no scenario scripts"},
    {"a named pipe as the script",
     [](const fs::path& d) {
       ::mkfifo((d / "script").c_str(), 0644);
       return fixture_args(d, KORVALE_FIXTURE_PANEL, (d / "script").string());
     },
     2, "cannot read the scenario"},
    {"a folder as the panel configuration",
     [](const fs::path& d) {
       fs::create_directories(d / "panel");
       return fixture_args(d, (d / "panel").string(), fixture_script);
     },
     2, "cannot read the panel configuration"},
    {"a named pipe as the panel configuration",
     [](const fs::path& d) {
       ::mkfifo((d / "panel").c_str(), 0644);
       return fixture_args(d, (d / "panel").string(), fixture_script);
     },
     2, "cannot read the panel configuration"},
    {"a named pipe as the aircraft configuration",
     [](const fs::path& d) {
       ::mkfifo(aircraft_cfg(d).c_str(), 0644);
       return fixture_args(d, KORVALE_FIXTURE_PANEL, fixture_script);
     },
     0, "Aircraft.cfg is a named pipe, not a file"},
    {"an aircraft configuration of 300 MB",
     [](const fs::path& d) {
       write_file(aircraft_cfg(d), "[fltsim.0]\ntitle=Huge\n");
       fs::resize_file(aircraft_cfg(d), 300u * 1024u * 1024u);  // sparse: no disk used
       return fixture_args(d, KORVALE_FIXTURE_PANEL, fixture_script);
     },
     0, "Aircraft.cfg is larger than 16 MB"},
    {"a named pipe as the panel-state file",
     [](const fs::path& d) {
       fs::create_directories(d / "sim" / "Gauges");
       ::mkfifo((d / "sim" / "Gauges" / "Korvale.ini").c_str(), 0644);
       std::vector<std::string> args = module_args(d);
       args.insert(args.begin() + 1, "--keep-state");  // the folder's own file, not the run's
       return args;
     },
     0, "Korvale.ini is a named pipe, not a file"},
};

class OutsideFile : public ::testing::TestWithParam<OutsideFileCase> {};

TEST_P(OutsideFile, CountsAsMissingWithANoteOrIsRefused) {
  const OutsideFileCase& c = GetParam();
  const fs::path dir = temp_folder("outside");
  fs::create_directories(dir);
  std::vector<std::string> args = {korvale_sim_program(), "--no-sound-pack", "--folder"};
  for (const std::string& a : c.make(dir)) args.push_back(a);
  const ProgramRun r = run_program(args, dir, 60);
  ASSERT_FALSE(r.timed_out) << "the run hung";
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  if (c.exit_code == 2) {
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(line_count(r.err), 1) << r.err;
  } else {
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutsideFile, ::testing::ValuesIn(outside_cases));

// The reader under every text file of the simulator, for each kind of thing
// that may stand in a file's place.
TEST(ReadTextFile, ReadsOnlyRegularFilesWithinTheLimit) {
  TempFolder dir;
  write_file(dir.path / "plain", "[A]\nk=1\n");
  fs::create_directory(dir.path / "folder");
  ::mkfifo((dir.path / "pipe").c_str(), 0644);
  fs::create_symlink("plain", dir.path / "link");
  write_file(dir.path / "huge", "x");
  fs::resize_file(dir.path / "huge", MaxTextFileBytes + 1);
  struct Case {
    const char* name;
    bool read;
    const char* why;
  };
  for (const Case& c :
       {Case{"plain", true, ""}, Case{"link", true, ""}, Case{"missing", false, "does not exist"},
        Case{"folder", false, "is a folder, not a file"}, Case{"pipe", false, "is a named pipe, not a file"},
        Case{"huge", false, "is larger than 16 MB"}}) {
    std::string text = "old", why;
    bool ok = false;
    ASSERT_TRUE(
        finishes_despite_pipe([&] { ok = read_text_file((dir.path / c.name).string(), text, why); }, dir.path / "pipe"))
        << c.name;
    EXPECT_EQ(ok, c.read) << c.name;
    EXPECT_EQ(text, c.read ? "[A]\nk=1\n" : "") << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
}

// ---- The demo and the user's panel-state file ----------------------------------------

const std::string users_file = "[ELECTRIC]\r\nbattery_sw=41\r\n[USER]\r\nmarker=1\r\n";

// The demo killed halfway by a signal (a closed terminal is SIGHUP) leaves
// the user's panel-state file where and as it was.
class KilledDemo : public ::testing::TestWithParam<int> {};

TEST_P(KilledDemo, LeavesTheUsersFileInPlace) {
  const fs::path dir = temp_folder("killed-demo-" + std::to_string(GetParam()));
  const fs::path ini = dir / "sim" / "Gauges" / "Korvale.ini";
  fs::create_directories(ini.parent_path());
  write_file(ini, users_file);
  // --realtime keeps the demo flying long enough to be killed in the air.
  const pid_t pid =
      start_program({korvale_sim_program(), "--no-sound-pack", "--realtime", "--folder", (dir / "sim").string()}, dir);
  ASSERT_GT(pid, 0);
  // Killed once the flight is under way (its timeline has begun).
  for (int i = 0; i < 500 && read_file(dir / "stdout").find("scenario") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, GetParam());
  const ProgramRun r = finish_program(pid, dir, 30);
  EXPECT_EQ(r.signal, GetParam()) << "the demo ended before it was killed:\n" << r.out;
  EXPECT_EQ(read_file(ini), users_file);
  EXPECT_FALSE(fs::exists(ini.string() + ".kept-during-demo"));

  // The next ordinary run sees the user's settings, not defaults.
  write_file(dir / "check.scn", "run 1\n");
  const ProgramRun next = run_program({korvale_sim_program(), "--quiet", "--no-sound-pack", "--folder",
                                       (dir / "sim").string(), (dir / "check.scn").string()},
                                      dir);
  EXPECT_EQ(next.exit_code, 0) << next.err;
  EXPECT_NE(read_file(ini).find("[USER]\r\nmarker=1\r\n"), std::string::npos) << read_file(ini);
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledDemo, ::testing::Values(SIGTERM, SIGHUP, SIGKILL));

// A panel-state file that an older version's interrupted demo left aside.
struct KeptCase {
  const char* what;
  bool current_exists;  // a Korvale.ini was written since
  const char* ini_after;
  bool kept_after;  // the file left aside is still there
  const char* note;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.what; }

class KeptAside : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptAside, IsPutBackUnlessNewerSettingsExist) {
  const KeptCase& c = GetParam();
  const fs::path root = temp_folder("kept-aside");
  const fs::path gauges = root / "Gauges";
  fs::create_directories(gauges);
  write_file(gauges / "Korvale.ini.kept-during-demo", users_file);
  if (c.current_exists) write_file(gauges / "Korvale.ini", "[OPTIONS]\r\nsound=1\r\n");
  SimFolder f;
  std::string error;
  ASSERT_TRUE(prepare_sim_folder(root.string(), KORVALE_SOURCE_DIR "/data", f, error)) << error;
  EXPECT_EQ(read_file(gauges / "Korvale.ini"), c.ini_after);
  EXPECT_EQ(fs::exists(gauges / "Korvale.ini.kept-during-demo"), c.kept_after);
  ASSERT_EQ(f.notes.size(), 1u);
  EXPECT_NE(f.notes[0].find(c.note), std::string::npos) << f.notes[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptAside,
                         ::testing::Values(KeptCase{"alone", false, users_file.c_str(), false, "put back"},
                                           KeptCase{"beside a newer file", true, "[OPTIONS]\r\nsound=1\r\n", true,
                                                    "from before an interrupted demo"}));

// ---- No sound device ------------------------------------------------------------------

// Where a machine shows a way to play sound, and where it shows none.
struct AudioCase {
  const char* what;
  const char* file;  // made under the folder ("" for none)
  bool server_named, drivers_chosen;
  bool present;
};
void PrintTo(const AudioCase& c, std::ostream* os) { *os << c.what; }

class AudioOutput : public ::testing::TestWithParam<AudioCase> {};

TEST_P(AudioOutput, IsFoundWhereTheMachineShowsOne) {
  const AudioCase& c = GetParam();
  TempFolder dir;
  for (const char* d : {"dev/snd", "run", "config", "home"}) fs::create_directories(dir.path / d);
  write_file(dir.path / "dev" / "snd" / "controlC0", "");
  write_file(dir.path / "dev" / "snd" / "pcmC0D0c", "");  // a capture device only
  if (c.file[0] != '\0') {
    fs::create_directories((dir.path / c.file).parent_path());
    write_file(dir.path / c.file, "");
  }
  AudioPlaces p;
  p.devices = (dir.path / "dev").string();
  p.runtime = (dir.path / "run").string();
  p.config = (dir.path / "config").string();
  p.home = (dir.path / "home").string();
  p.server_named = c.server_named;
  p.drivers_chosen = c.drivers_chosen;
  EXPECT_EQ(audio_output_present(p), c.present);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioOutput,
    ::testing::Values(AudioCase{"nothing to play on", "", false, false, false},
                      AudioCase{"a sound card", "dev/snd/pcmC1D3p", false, false, true},
                      AudioCase{"the old sound device", "dev/dsp", false, false, true},
                      AudioCase{"a PulseAudio server", "run/pulse/native", false, false, true},
                      AudioCase{"a PipeWire server", "run/pipewire-0", false, false, true},
                      AudioCase{"a server named in the environment", "", true, false, true},
                      AudioCase{"the audio library set up by the user", "config/alsoft.conf", false, false, true},
                      AudioCase{"the same in the older place", "home/.alsoftrc", false, false, true},
                      AudioCase{"back-ends chosen in the environment", "", false, true, true}));

// A run that plays its sounds (no recording: the module asks for the
// playback device at its connect) prints nothing about the sound device on
// standard error; on a machine without one, the timeline says so once.
TEST(NoSoundDevice, QuietOnStandardErrorAndOneNote) {
  const fs::path dir = temp_folder("no-sound-device");
  fs::create_directories(dir);
  write_file(dir / "sound.scn", "run 2\n");
  const ProgramRun r = run_program(
      {korvale_sim_program(), "--no-sound-pack", "--folder", (dir / "sim").string(), (dir / "sound.scn").string()},
      dir);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::size_t notes = 0;
  for (std::size_t at = r.out.find("sounds are not heard"); at != std::string::npos;
       at = r.out.find("sounds are not heard", at + 1)) {
    ++notes;
  }
  EXPECT_EQ(notes, audio_output_present(audio_places()) ? 0u : 1u) << r.out;
}

}  // namespace
