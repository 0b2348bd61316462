// A new flight in the same simulator (restart), the sound pack made into a
// new simulator folder, and the cockpit audio recorded into a WAVE file by
// the real module.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "host.h"
#include "host/ids.h"
#include "recording.h"
#include "scenario.h"
#include "support/sim_folders.h"

namespace fs = std::filesystem;

namespace {

// ---- Restart -----------------------------------------------------------------------
TEST(SimRestart, KeepsTheAircraftAndClockAndGivesAFreshModule) {
  Sim sim;
  SimConfig c;
  c.module_path = KORVALE_FIXTURE_MODULE_PATH;
  c.panel_path = KORVALE_FIXTURE_PANEL;
  c.folder = temp_folder("restart");
  c.summaries = false;
  c.sound_pack = false;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  sim_start(sim);
  auto display = [&]() {
    ElementReading r;
    std::string why;
    EXPECT_TRUE(sim_read_element(sim, "Test Panel", "DISPLAY", r, why)) << why;
    return r.text;
  };
  PlacedGauge* panel = find_placed_gauge(sim.panel, "Test Panel");
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(sim_mouse(sim, *panel, find_area(*panel->header, "COUNTER"), PixPoint{25, 5}, Mouse::LeftPress, error))
        << error;
  }
  EXPECT_EQ(display(), "COUNT   3");
  sim_send_event(sim, Event::PanelWindowOpen, 10020);
  sim_set_token(sim, Token::FuelCenter, 1234.0);
  sim_send_event(sim, Event::ParkingBrakes, 0);
  sim_run_seconds(sim, 10);
  const int64_t ticks = sim.clock.ticks;

  ASSERT_TRUE(sim_restart(sim, error)) << error;
  EXPECT_EQ(sim.flight, 2);
  // The first flight's module wrote its state at its teardown.
  EXPECT_NE(read_folder_file(fs::path(sim.folder.root) / "Gauges/Fixture.ini").find("counter=3"), std::string::npos);
  // The placed gauges are the new module's (the old one may have been mapped
  // at the same place), its statics start anew.
  panel = find_placed_gauge(sim.panel, "Test Panel");
  ASSERT_NE(panel, nullptr);
  const GaugeHeader* in_table = nullptr;
  for (GaugeHeader* const* g = sim.module.linkage->gauges; *g != nullptr; ++g) {
    if (std::strcmp((*g)->name, "Test Panel") == 0) in_table = *g;
  }
  EXPECT_EQ(panel->header, in_table);
  EXPECT_TRUE(panel->loaded);
  EXPECT_EQ(display(), "COUNT   0");
  // Windows start as at the beginning of a flight.
  EXPECT_TRUE(sim_window_shown(sim, 10000));
  EXPECT_FALSE(sim_window_shown(sim, 10020));
  // The aircraft and the clock carry on.
  EXPECT_EQ(sim_token(sim, Token::FuelCenter), 1234.0);
  EXPECT_EQ(sim_token(sim, Token::ParkingBrake), 0.0);
  EXPECT_EQ(sim.clock.ticks, ticks);
  sim_run_seconds(sim, 1);
  EXPECT_EQ(sim.clock.ticks, ticks + 18);
  ASSERT_TRUE(sim_mouse(sim, *panel, find_area(*panel->header, "COUNTER"), PixPoint{25, 5}, Mouse::LeftPress, error));
  EXPECT_EQ(display(), "COUNT   1");
  EXPECT_TRUE(timeline_has(sim.timeline, "note", "simulator", "new flight 2"));
  sim_close(sim);
}

TEST(SimRestart, InScriptsEvenAfterATeardown) {
  Sim sim;
  SimConfig c;
  c.module_path = KORVALE_FIXTURE_MODULE_PATH;
  c.panel_path = KORVALE_FIXTURE_PANEL;
  c.folder = temp_folder("restart-script");
  c.summaries = false;
  c.sound_pack = false;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  Scenario sc;
  ASSERT_TRUE(
      parse_scenario("click \"Test Panel\" COUNTER\n"
                     "expect text \"Test Panel\" DISPLAY \"COUNT   1\"\n"
                     "teardown\n"
                     "restart\n"
                     "run 1\n"
                     "expect text \"Test Panel\" DISPLAY \"COUNT   0\"\n"
                     "restart\n"
                     "expect token TickCount == 18\n",
                     "r.scn", sim, sc, error))
      << error;
  EXPECT_TRUE(run_scenario(sim, sc, error)) << error;
  EXPECT_EQ(sim.flight, 3);
  sim_close(sim);
}

// ---- The sound pack -------------------------------------------------------------------
// A stand-in for the recipe: counts its runs and makes every listed file.
std::string fake_recipe(const fs::path& dir, bool fail) {
  const fs::path script = dir / (fail ? "fail.sh" : "make.sh");
  const std::string list = std::string(KORVALE_SOURCE_DIR) + "/data/sound/sound_list.txt";
  std::string text = "echo run >> \"" + (dir / "runs").string() + "\"\n";
  if (fail) {
    text += "echo 'espeak-ng is missing' >&2\nexit 1\n";
  } else {
    text += "grep -v '^#' \"" + list +
            "\" | while IFS='|' read -r id stem rest; do : > \"$1/Sound/Korvale/$stem.wav\"; done\n";
  }
  write_folder_file(script, text);
  return script.string();
}

int runs(const fs::path& dir) {
  const std::string text = read_folder_file(dir / "runs");
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(SimSoundPack, MadeOnceWhenMissing) {
  const fs::path work = temp_folder("pack");
  fs::create_directories(work);
  SimConfig c;
  c.module_path = KORVALE_FIXTURE_MODULE_PATH;
  c.panel_path = KORVALE_FIXTURE_PANEL;
  c.folder = (work / "folder").string();
  c.sound_pack = true;
  c.sound_pack_script = fake_recipe(work, false);
  for (int open = 0; open < 2; ++open) {
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim_open(sim, c, error)) << error;
    EXPECT_EQ(timeline_has(sim.timeline, "note", "sound pack", "making 212 of the 212"), open == 0);
    sim_close(sim);
  }
  EXPECT_EQ(runs(work), 1);
  EXPECT_TRUE(fs::exists(work / "folder/Sound/Korvale/VUDI80 Gear Warning.wav"));
  // One file gone: made again (the recipe keeps what is there).
  fs::remove(work / "folder/Sound/Korvale/VUDI80 TO Brakes.wav");
  Sim sim;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  EXPECT_TRUE(timeline_has(sim.timeline, "note", "sound pack", "making 1 of the 212"));
  EXPECT_EQ(runs(work), 2);
  sim_close(sim);
  // Not asked for: nothing runs.
  fs::remove(work / "folder/Sound/Korvale/VUDI80 TO Brakes.wav");
  c.sound_pack = false;
  Sim quiet;
  ASSERT_TRUE(sim_open(quiet, c, error)) << error;
  EXPECT_EQ(runs(work), 2);
  sim_close(quiet);
}

TEST(SimSoundPack, AFailureLeavesTheCockpitSilentAndRuns) {
  const fs::path work = temp_folder("pack-fail");
  fs::create_directories(work);
  for (const std::string& script : {fake_recipe(work, true), (work / "no-such-recipe.sh").string()}) {
    SimConfig c;
    c.module_path = KORVALE_FIXTURE_MODULE_PATH;
    c.panel_path = KORVALE_FIXTURE_PANEL;
    c.folder = (work / "folder").string();
    c.sound_pack = true;
    c.sound_pack_script = script;
    Sim sim;
    std::string error;
    ASSERT_TRUE(sim_open(sim, c, error)) << error;
    EXPECT_EQ(sim_prepare_sound_pack(sim), 212);
    EXPECT_TRUE(timeline_has(sim.timeline, "note", "sound pack", "the cockpit stays silent")) << script;
    // The log says why.
    EXPECT_TRUE(fs::exists(work / "folder/Sound/Korvale/make_sound_pack.log"));
    sim_start(sim);
    sim_run_seconds(sim, 1);
    EXPECT_GT(sim.clock.ticks, 0);
    sim_close(sim);
  }
  EXPECT_NE(read_folder_file(work / "folder/Sound/Korvale/make_sound_pack.log").find("no-such-recipe"),
            std::string::npos);
}

// ---- The cockpit audio recorded by the real module ---------------------------------------
// A 16-bit mono PCM file of a 1 kHz tone.
std::string tone_wav(double seconds, int rate = 22050) {
  const uint32_t n = static_cast<uint32_t>(seconds * rate);
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  u32(36 + 2 * n);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(2 * n);
  for (uint32_t i = 0; i < n; ++i) {
    u16(static_cast<uint16_t>(static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 1000.0 * i / rate))));
  }
  return out;
}

struct Recording {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;  // the first channel
};

bool read_recording(const fs::path& p, Recording& r) {
  const std::string d = read_folder_file(p);
  if (d.size() < 44 || d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return false;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
    return v;
  };
  r.channels = static_cast<int>(static_cast<uint8_t>(d[22]));
  r.rate = static_cast<int>(u32(24));
  const size_t bytes = std::min<size_t>(u32(40), d.size() - 44);
  for (size_t at = 44; r.channels > 0 && at + 2 * static_cast<size_t>(r.channels) <= 44 + bytes;
       at += 2 * static_cast<size_t>(r.channels)) {
    int16_t s;
    std::memcpy(&s, d.data() + at, 2);
    r.samples.push_back(s);
  }
  return true;
}

double rms(const Recording& r, double from_s, double to_s) {
  const size_t a = static_cast<size_t>(std::max(0.0, from_s) * r.rate);
  const size_t b = std::min(r.samples.size(), static_cast<size_t>(to_s * r.rate));
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(r.samples[i]) * r.samples[i];
  return std::sqrt(sum / static_cast<double>(b - a));
}

TEST(SimRecording, TheStallWarningSoundsInTheRecordingWhenItIsPlayed) {
  const std::string folder = temp_folder("recording");
  // Only the stall warning's file, a 0.8 s tone the module pads with silence
  // to the clip's 1.6 s: every other sound stays silent.
  write_folder_file(fs::path(folder) / "Sound/Korvale/VUDI80 Stall Warning.wav", tone_wav(0.8));
  SimConfig c;
  c.folder = folder;
  c.private_copy = true;
  c.summaries = false;
  c.sound_pack = false;
  c.audio_recording = folder + "/Recordings/stall.wav";
  Sim sim;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  Scenario sc;
  ASSERT_TRUE(
      parse_scenario("run 3\n"
                     "set OnGround 0\n"
                     "set IndicatedAltitude 11416\n"
                     "set IndicatedAirspeed 100\n"
                     "wait 3 until sound \"Stall Warning\" played\n"
                     "run 4\n",
                     "stall.scn", sim, sc, error))
      << error;
  ASSERT_TRUE(run_scenario(sim, sc, error)) << error;
  std::vector<double> plays;
  for (const SoundReport& s : sim.sounds) {
    if (s.id == 8 && s.action == 1) plays.push_back(s.t);
  }
  ASSERT_GE(plays.size(), 2u);
  ASSERT_EQ(sim.recordings, std::vector<std::string>{c.audio_recording});
  Recording r;
  ASSERT_TRUE(read_recording(c.audio_recording, r));
  ASSERT_EQ(r.rate, 44100);
  // The whole flight is in the file (3 s, up to the stall, 4 s).
  EXPECT_GE(static_cast<double>(r.samples.size()) / r.rate, plays[0] + 3.9);
  // Silence before the first play; the tone from its tick on (within a tick);
  // silence after the tone until the next play, after the hold.
  const double tick = 1.0 / 18.0;
  EXPECT_LT(rms(r, 0.5, plays[0] - tick), 50.0);
  EXPECT_GT(rms(r, plays[0] + tick, plays[0] + 0.7), 5000.0);
  EXPECT_LT(rms(r, plays[0] + 0.8 + tick, plays[1] - tick), 50.0);
  EXPECT_GT(rms(r, plays[1] + tick, plays[1] + 1.0), 5000.0);
  EXPECT_NEAR(plays[1] - plays[0], 30 * tick, 2 * tick);
  sim_close(sim);
  // Audible: the 0.8 s tone at each play that fits in the file, within a
  // tenth of a second block at each end; the silence between is not counted.
  int whole_plays = 0;
  for (double t : plays) whole_plays += t + 0.8 <= static_cast<double>(r.samples.size()) / r.rate ? 1 : 0;
  const double audible = recording_audible_seconds(c.audio_recording);
  EXPECT_GE(audible, whole_plays * 0.8 - 0.01);
  EXPECT_LE(audible, static_cast<double>(plays.size()) * 1.0);
  EXPECT_LT(audible, recording_seconds(c.audio_recording) / 2.0);
}
}  // namespace
