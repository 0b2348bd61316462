// Builds the sound pack with its recipe into a fresh simulator folder and
// checks every one of the 212 files: present, read by the module's WAVE
// reader as 16-bit PCM mono, exactly L tenths of a second long, and found by
// the sound bank under its name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/wave.h"
#include "sound/sound_bank.h"
#include "support/cockpit_fixture.h"

namespace {

class SoundPackTest : public CockpitTest {};

TEST_F(SoundPackTest, RecipeBuildsAll212FilesAtTheirLengths) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvale_pack_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string cmd = std::string("bash '") + KORVALE_SOURCE_DIR + "/data/sound/make_sound_pack.sh' '" +
                          dir.string() + "' 2 >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "Sound" / "Korvale")) {
    files += entry.path().extension() == ".wav" ? 1 : 0;
  }
  EXPECT_EQ(files, SoundCount);

  for (int id = 0; id < SoundCount; ++id) {
    const SoundInfo& info = sound_table[static_cast<std::size_t>(id)];
    char path[1024];
    ASSERT_TRUE(sim_file_path(dir.string().c_str(), info.file, path, sizeof path));
    std::FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr) << path;
    std::fseek(f, 0, SEEK_END);
    WaveSource src;
    src.file = f;
    src.size = static_cast<uint64_t>(std::ftell(f));
    WaveReader r;
    const int32_t rc = wave_open(r, src);
    std::fclose(f);
    ASSERT_EQ(rc, WaveError::None) << path;
    EXPECT_EQ(r.format.format_tag, WaveFormatPcm) << path;
    EXPECT_EQ(r.format.channels, 1) << path;
    EXPECT_EQ(r.format.bits_per_sample, 16) << path;
    EXPECT_TRUE(r.format.samples_per_sec == 22050 || r.format.samples_per_sec == 44100) << path;
    EXPECT_EQ(r.data_left, wave_clip_bytes(r.format, info.length_tenths)) << path;
  }

  // The bank finds and reads every file under the simulator folder.
  host().simulator_folder = dir.string();
  connect();
  for (int id = 0; id < SoundCount; ++id) {
    play_sound(c(), id);
    EXPECT_EQ(c().sound.last_error, WaveError::None) << sound_table[static_cast<std::size_t>(id)].file;
    stop_sound(c(), id);
  }

  // A second run finds everything in place and changes nothing.
  const auto stamp = std::filesystem::last_write_time(dir / "Sound" / "Korvale" / "VUDI80 Gear Warning.wav");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(std::filesystem::last_write_time(dir / "Sound" / "Korvale" / "VUDI80 Gear Warning.wav"), stamp);
  std::filesystem::remove_all(dir);
}

}  // namespace
