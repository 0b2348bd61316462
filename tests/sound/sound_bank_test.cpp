#include "sound/sound_bank.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cockpit/cycle.h"
#include "support/cockpit_fixture.h"
#include "support/wave_files.h"

namespace {

TEST(SoundTable, NamesLengthsAndPlayTimes) {
  EXPECT_STREQ(sound_table[0].file, "Sound\\Korvale\\VUDI80 Gear Warning.wav");
  EXPECT_STREQ(sound_table[23].file, "Sound\\Korvale\\VUDI80 Fire Left Engine.wav");
  EXPECT_STREQ(sound_table[24].file, "Sound\\Korvale\\VUDI80 Checklist 01 00.wav");
  EXPECT_STREQ(sound_table[52].file, "Sound\\Korvale\\VUDI80 Checklist 02 00.wav");
  EXPECT_STREQ(sound_table[162].file, "Sound\\Korvale\\VUDI80 Checklist 10 24.wav");
  EXPECT_STREQ(sound_table[163].file, "Sound\\Korvale\\VUDI80 Callout Altitude 01.wav");
  EXPECT_STREQ(sound_table[193].file, "Sound\\Korvale\\VUDI80 Callout TO 05.wav");
  EXPECT_STREQ(sound_table[205].file, "Sound\\Korvale\\VUDI80 Ground Com 12.wav");
  EXPECT_STREQ(sound_table[206].file, "Sound\\Korvale\\VUDI80-gear_wind.wav");
  EXPECT_STREQ(sound_table[211].file, "Sound\\Korvale\\VUDI80-minimums.wav");
  struct Case {
    int id, length, ticks;
  };
  for (const Case& k : {Case{0, 18, 33}, Case{1, 10, 18}, Case{5, 20, 36}, Case{28, 41, 44}, Case{8, 16, 29},
                        Case{162, 29, 53}, Case{175, 3, 6}, Case{211, 40, 73}}) {
    EXPECT_EQ(sound_table[static_cast<std::size_t>(k.id)].length_tenths, k.length) << k.id;
    EXPECT_EQ(sound_table[static_cast<std::size_t>(k.id)].play_ticks, k.ticks) << k.id;
  }
  EXPECT_EQ(checklist_sound(1, 0), 24);
  EXPECT_EQ(checklist_sound(1, 27), 51);
  EXPECT_EQ(checklist_sound(2, 0), 52);
  EXPECT_EQ(checklist_sound(10, 24), 162);
  EXPECT_EQ(checklist_sound(10, 25), -1);
  EXPECT_EQ(checklist_sound(0, 0), -1);
}

TEST(SoundCurves, WindAndMinimums) {
  EXPECT_DOUBLE_EQ(wind_airspeed_curve(0), -96);
  EXPECT_DOUBLE_EQ(wind_airspeed_curve(39), 1.5 * 39 - 96);
  EXPECT_DOUBLE_EQ(wind_airspeed_curve(40), -30);
  EXPECT_DOUBLE_EQ(wind_airspeed_curve(100), -15);
  EXPECT_DOUBLE_EQ(wind_airspeed_curve(200), 0);
  EXPECT_EQ(minimums_frequency(50), 4050);
  EXPECT_EQ(minimums_frequency(0), 14050);
  EXPECT_EQ(minimums_frequency(30.5), 7950);
}

class SoundBankTest : public CockpitTest {
 protected:
  void SetUp() override {
    CockpitTest::SetUp();
    connect();
  }
  int reports(int id, int action) { return count_sounds(id, action); }
  bool sounding(int id) { return c().sound.sounding[static_cast<std::size_t>(id)]; }
};

TEST_F(SoundBankTest, APlayedSoundIsReportedAndReleasedAfterItsPlayTime) {
  play_sound(c(), SoundId::StallWarning);
  ASSERT_EQ(host().sounds.size(), 1u);
  EXPECT_EQ(host().sounds[0].file, "Sound\\Korvale\\VUDI80 Stall Warning.wav");
  EXPECT_EQ(host().sounds[0].action, SoundAction::Play);
  const double end = tick() + 29;
  EXPECT_DOUBLE_EQ(c().sound.play_end[SoundId::StallWarning], end);
  // The file is missing here: the sound stays silent, its bookkeeping runs.
  EXPECT_EQ(c().sound.last_error, WaveError::Open);
  while (tick() <= end) {
    run_frames(1);
    ASSERT_TRUE(sounding(SoundId::StallWarning)) << "released early at " << tick();
  }
  run_frames(19);  // the once-a-second look
  EXPECT_FALSE(sounding(SoundId::StallWarning));
  EXPECT_EQ(c().sound.play_end[SoundId::StallWarning], -1.0);
  EXPECT_EQ(reports(SoundId::StallWarning, SoundAction::Stop), 0);  // it ended by itself
}

TEST_F(SoundBankTest, RestartingASoundingClipStartsItAgain) {
  play_sound(c(), SoundId::GearWarning);
  run_frames(10);
  play_sound(c(), SoundId::GearWarning);
  EXPECT_EQ(reports(SoundId::GearWarning, SoundAction::Play), 2);
  EXPECT_DOUBLE_EQ(c().sound.play_end[SoundId::GearWarning], tick() + 33);
}

TEST_F(SoundBankTest, MutedOrUnknownSoundsDoNothing) {
  c().options.sound = 1;
  play_sound(c(), SoundId::StallWarning);
  loop_sound(c(), SoundId::GearWind);
  c().options.sound = 0;
  play_sound(c(), 212);
  play_sound(c(), -1);
  loop_sound(c(), 500);
  stop_sound(c(), 212);
  EXPECT_TRUE(host().sounds.empty());
  EXPECT_FALSE(sounding(SoundId::StallWarning));
}

TEST_F(SoundBankTest, GearWindFollowsGearAndAirspeedAndStopsWhenMuted) {
  set(Token::GearNose, 16383);
  set(Token::IndicatedAirspeed, 150);
  c().sound.gear_wind_volume = 0;  // what a fresh voice plays at
  run_frames(1);
  EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Loop), 1);
  EXPECT_EQ(c().sound.gear_wind_volume, -7);  // trunc(-7.5), on the frame the loop starts
  set(Token::GearNose, 9383);                 // 7000 short of down: -10 dB more
  run_frames(1);
  EXPECT_EQ(c().sound.gear_wind_volume, -17);
  set(Token::IndicatedAirspeed, 0);
  run_frames(1);
  EXPECT_EQ(c().sound.gear_wind_volume, -96);
  c().options.sound = 1;
  run_frames(1);
  EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Stop), 1);
  EXPECT_FALSE(c().sound.gear_wind_playing);
  run_frames(5);
  EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Loop), 1);
  c().options.sound = 0;
  set(Token::GearNose, 0);
  run_frames(2);
  EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Loop), 1);
}

TEST_F(SoundBankTest, SpoilerWindFadesOneDecibelPerFrame) {
  set(Token::SpoilerLeftPosition, 8000);
  set(Token::IndicatedAirspeed, 200);  // target 0 dB
  run_frames(1);
  EXPECT_EQ(reports(SoundId::SpoilerWind, SoundAction::Loop), 1);
  run_frames(10);
  EXPECT_EQ(c().sound.spoiler_wind_volume, -86);
  set(Token::SpoilerLeftPosition, 0);
  run_frames(100);
  EXPECT_EQ(c().sound.spoiler_wind_volume, -60);
  EXPECT_EQ(reports(SoundId::SpoilerWind, SoundAction::Stop), 0);  // the loop keeps running
}

TEST_F(SoundBankTest, BrakeRubSoundsOncePerApplication) {
  set(Token::BrakeApplication, 1);
  set(Token::IndicatedAirspeed, 30);
  run_seconds(3);
  EXPECT_EQ(reports(SoundId::BrakeRub, SoundAction::Play), 1);
  set(Token::BrakeApplication, 0);
  run_seconds(1.1);
  set(Token::BrakeApplication, 1);
  run_seconds(1.1);
  EXPECT_EQ(reports(SoundId::BrakeRub, SoundAction::Play), 2);
  set(Token::BrakeApplication, 0);
  set(Token::IndicatedAirspeed, 15);  // too slow to rub
  run_seconds(1.1);
  set(Token::BrakeApplication, 1);
  run_seconds(2);
  EXPECT_EQ(reports(SoundId::BrakeRub, SoundAction::Play), 2);
}

TEST_F(SoundBankTest, MinimumsToneRisesFromFiftyFeetAboveTheDecisionHeight) {
  c().instruments.decision_height = 200;  // the instruments hand both to the sound units
  c().instruments.dh_alert_armed = 1;
  auto at_feet = [&](double ft) {
    set(Token::RadioHeight, ft / FeetPerMetre);
    run_frames(1);
  };
  at_feet(260);
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Loop), 0);
  at_feet(250);  // exactly 50 above: not started
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Loop), 0);
  at_feet(240);
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Loop), 1);
  EXPECT_EQ(c().sound.minimums_frequency, 6050);
  c().options.sound = 1;  // muting does not end a running tone
  at_feet(210);
  EXPECT_EQ(c().sound.minimums_frequency, 12050);
  at_feet(200);  // exactly at the decision height: keeps its pitch
  EXPECT_TRUE(c().sound.minimums_playing);
  EXPECT_EQ(c().sound.minimums_frequency, 12050);
  at_feet(190);
  EXPECT_FALSE(c().sound.minimums_playing);
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Stop), 1);
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Loop), 1);

  c().options.sound = 0;
  c().instruments.decision_height = -1;  // no decision height: no tone at all
  at_feet(20);
  EXPECT_EQ(reports(SoundId::Minimums, SoundAction::Loop), 1);
}

// ---- Levels told to the host ------------------------------------------------------------
// One sound through starts, level changes and a stop: the host hears of a
// sounding sound's new volume once, of a repeated one never, and of nothing
// while it is silent. A start is full volume again.
TEST_F(SoundBankTest, ASoundingSoundsNewVolumeIsToldOnce) {
  enum class Do { Play, Stop, Volume };
  struct Step {
    Do what;
    int32_t db;
    size_t told;      // level reports so far
    double heard_db;  // the last one's level
  };
  const int32_t id = SoundId::StallWarning;
  const Step steps[] = {
      {Do::Volume, -10, 0, 0},     // not sounding: nothing to tell
      {Do::Play, 0, 0, 0},         // a start is reported as a start
      {Do::Volume, -10, 1, -10},   // a new level
      {Do::Volume, -10, 1, -10},   // the same level again
      {Do::Volume, -200, 2, -96},  // below the range: its floor
      {Do::Volume, -96, 2, -96},   // which it already is
      {Do::Play, 0, 2, -96},       // started again: full volume
      {Do::Volume, 0, 2, -96},     // which it already is
      {Do::Volume, -96, 3, -96},   // told again after the restart
      {Do::Stop, 0, 3, -96},       // a stop is reported as a stop
      {Do::Volume, -50, 3, -96},   // stopped: nothing to tell
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    if (st.what == Do::Play) play_sound(c(), id);
    if (st.what == Do::Stop) stop_sound(c(), id);
    if (st.what == Do::Volume) set_sound_volume(c(), id, st.db);
    ASSERT_EQ(host().levels.size(), st.told) << "step " << i;
    if (st.told == 0) continue;
    EXPECT_EQ(host().levels.back().id, id) << "step " << i;
    EXPECT_NEAR(host().levels.back().volume, std::pow(10.0, st.heard_db / 20.0), 1e-12) << "step " << i;
    EXPECT_EQ(host().levels.back().frequency_ratio, 1.0) << "step " << i;
  }
}

// The gear wind's volume follows the airspeed each frame: a steady airspeed
// tells the host nothing more.
TEST_F(SoundBankTest, TheGearWindsLevelIsToldWhenItChangesNotEveryFrame) {
  set(Token::GearNose, 16383);
  set(Token::IndicatedAirspeed, 150);
  run_frames(1);  // the loop starts and takes -7 dB at once
  ASSERT_EQ(host().levels.size(), 1u);
  EXPECT_EQ(host().levels[0].id, SoundId::GearWind);
  EXPECT_NEAR(host().levels[0].volume, sound_gain(-7), 1e-12);
  run_frames(36);
  EXPECT_EQ(host().levels.size(), 1u);
  set(Token::IndicatedAirspeed, 0);
  run_frames(36);
  ASSERT_EQ(host().levels.size(), 2u);
  EXPECT_NEAR(host().levels[1].volume, sound_gain(-96), 1e-12);
}

// The pitch is told against the clip's own sample rate; without a clip
// (its file missing) there is no rate to tell it against.
TEST_F(SoundBankTest, APitchIsToldAsARatioToTheClipsOwnRate) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvale_pitch_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Sound" / "Korvale");
  ASSERT_TRUE(write_file((dir / "Sound" / "Korvale" / "VUDI80-minimums.wav").string(),
                         pcm16_wave(std::vector<int16_t>(2205, 1000), 22050)));
  host().simulator_folder = dir.string();
  loop_sound(c(), SoundId::Minimums);
  set_sound_frequency(c(), SoundId::Minimums, 11025);
  set_sound_frequency(c(), SoundId::Minimums, 11025);
  set_sound_frequency(c(), SoundId::Minimums, 33075);
  ASSERT_EQ(host().levels.size(), 2u);
  EXPECT_EQ(host().levels[0].frequency_ratio, 0.5);
  EXPECT_EQ(host().levels[1].frequency_ratio, 1.5);
  EXPECT_EQ(host().levels[1].volume, 1.0);
  loop_sound(c(), SoundId::GearWind);  // no such file here
  set_sound_frequency(c(), SoundId::GearWind, 11025);
  EXPECT_EQ(host().levels.size(), 2u);
  std::filesystem::remove_all(dir);
}

// A host older than the level hook (or one that leaves it out) still hears
// every start and stop; the module never reads past the host's record.
TEST_F(SoundBankTest, AHostWithoutTheLevelHookStillHearsStartsAndStops) {
  struct Case {
    uint32_t version;
    bool hook;
  };
  for (const Case k : {Case{3, true}, Case{PanelServicesVersion, false}}) {
    SCOPED_TRACE(k.version);
    host().services.version = k.version;
    if (!k.hook) host().services.report_sound_level = nullptr;
    host().sounds.clear();
    set(Token::GearNose, 16383);
    set(Token::IndicatedAirspeed, 150);
    run_frames(1);
    set(Token::IndicatedAirspeed, 60);
    run_frames(1);
    set(Token::GearNose, 0);
    run_frames(1);
    EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Loop), 1);
    EXPECT_EQ(reports(SoundId::GearWind, SoundAction::Stop), 1);
    EXPECT_TRUE(host().levels.empty());
  }
}

TEST_F(SoundBankTest, DisconnectReleasesEverySound) {
  set(Token::GearNose, 16383);
  run_frames(1);
  play_sound(c(), SoundId::FirstChecklist);
  disconnect();
  for (int id = 0; id < SoundCount; ++id) {
    EXPECT_FALSE(sounding(id)) << id;
    EXPECT_EQ(c().sound.voice[static_cast<std::size_t>(id)].source, 0u) << id;
  }
  EXPECT_FALSE(sound_device_ready());
}

// With a recording asked for, the mix is rendered in step with the tick
// counter: a clip started at tick t appears at t's sample in the file.
TEST(SoundRecording, AClipAppearsInTheRecordingAtItsTick) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvale_rec_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Sound" / "Korvale");
  std::vector<int16_t> tone(22050 * 16 / 10);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 11) % 2 ? 12000 : -12000;  // ~1 kHz square
  ASSERT_TRUE(write_file((dir / "Sound" / "Korvale" / "VUDI80 Stall Warning.wav").string(), pcm16_wave(tone)));

  install_test_host();
  reset_cockpit();
  TestHost& h = test_host();
  h.simulator_folder = dir.string();
  h.recording_path = (dir / "mix.wav").string();
  h.tokens[Token::TickCount] = 1000;
  h.tokens[Token::SimulationTime] = 100;
  Cockpit& c = cockpit();
  connect_cockpit(c);
  ASSERT_TRUE(sound_device_recording());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      h.tokens[Token::TickCount] += 1;
      h.tokens[Token::SimulationTime] += 1.0 / 18.0;
      update_cockpit(c);
    }
  };
  frames(36);
  play_sound(c, SoundId::StallWarning);  // at tick 1036, two seconds in
  EXPECT_EQ(c.sound.last_error, WaveError::None);
  EXPECT_NE(c.sound.voice[SoundId::StallWarning].source, 0u);
  frames(72);
  disconnect_cockpit(c);
  uninstall_test_host();

  WaveFormat f;
  std::vector<uint8_t> pcm;
  ASSERT_EQ(load_wave_file((dir / "mix.wav").string().c_str(), 60, f, pcm), WaveError::None);
  EXPECT_EQ(f.samples_per_sec, 44100u);
  EXPECT_EQ(f.bits_per_sample, 16);
  const std::size_t frames_in_file = std::filesystem::file_size(dir / "mix.wav") - 44;
  EXPECT_EQ(frames_in_file, 108u * 2450u * f.channels * 2u);  // 108 ticks of 44100/18 frames
  auto sample = [&](std::size_t frame) {
    const std::size_t i = frame * f.channels * 2;
    return static_cast<int16_t>(pcm[i] | pcm[i + 1] << 8);
  };
  auto loud = [&](std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
    return peak;
  };
  const std::size_t start = 36 * 2450;  // tick 1036
  EXPECT_LT(loud(0, start), 50);
  std::size_t first = start;
  while (first < start + 44100 && std::abs(static_cast<int>(sample(first))) < 1000) ++first;
  EXPECT_LT(first - start, 100u) << "the clip starts " << first - start << " samples late";
  EXPECT_GT(loud(start, start + 44100), 5000);
  const std::size_t end = start + 44100 * 16 / 10;
  EXPECT_GT(loud(end - 4000, end - 100), 5000);
  EXPECT_LT(loud(end + 500, end + 8000), 50);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(SoundBankTest, ARecordingThatCannotBeWrittenLeavesTheSoundsSilent) {
  disconnect();
  reset_cockpit();
  host().recording_path = "/nonexistent-folder/mix.wav";
  connect();
  EXPECT_FALSE(sound_device_recording());
  play_sound(c(), SoundId::GearWarning);
  run_seconds(3);
  EXPECT_EQ(count_sounds(SoundId::GearWarning, SoundAction::Play), 1);
  EXPECT_FALSE(sounding(SoundId::GearWarning));
}

TEST_F(SoundBankTest, ARecordingIsReadableBeforeItIsFinished) {
  disconnect();
  reset_cockpit();
  const auto path = std::filesystem::temp_directory_path() / ("korvale_partial_" + std::to_string(::getpid()) + ".wav");
  host().recording_path = path.string();
  connect();
  ASSERT_TRUE(sound_device_recording());
  run_seconds(2.5);
  std::fflush(nullptr);  // what the module has written so far
  std::FILE* file = std::fopen(path.string().c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  WaveSource src;
  src.file = file;
  src.size = static_cast<uint64_t>(std::ftell(file));
  WaveReader r;
  EXPECT_EQ(wave_open(r, src), WaveError::None);
  EXPECT_EQ(r.format.samples_per_sec, 44100u);
  EXPECT_GE(r.data_left, 44100u * 2u * r.format.channels);  // at least a second counted
  EXPECT_GT(r.format.channels, 0);
  std::fclose(file);
  disconnect();
  std::filesystem::remove(path);
}

}  // namespace
