#include "platform/wave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/wave_files.h"

namespace {

std::vector<uint8_t> chunks_of(std::initializer_list<std::pair<const char*, std::vector<uint8_t>>> list) {
  std::vector<uint8_t> b;
  for (const auto& [tag, body] : list) put_chunk(b, tag, body);
  return b;
}

std::vector<uint8_t> samples(std::size_t n) { return std::vector<uint8_t>(n, 0x11); }

std::vector<uint8_t> with_extra(std::vector<uint8_t> fmt, std::initializer_list<uint8_t> extra) {
  fmt.insert(fmt.end(), extra);
  return fmt;
}

struct BadWave {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t expected;
};

std::vector<BadWave> cases() {
  const auto fmt = fmt_record(1, 1, 22050, 16);
  std::vector<BadWave> c;
  c.push_back({"empty file", {}, WaveError::NotWave});
  c.push_back({"not RIFF",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}, {"data", samples(100)}}));
                 b[3] = 'X';
                 return b;
               }(),
               WaveError::NotWave});
  c.push_back({"RIFF but not WAVE",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}}));
                 std::memcpy(&b[8], "AVI ", 4);
                 return b;
               }(),
               WaveError::NotWave});
  c.push_back({"header only", riff_wave({}), WaveError::NotWave});
  c.push_back({"no fmt chunk", riff_wave(chunks_of({{"data", samples(100)}})), WaveError::NotWave});
  c.push_back(
      {"fmt smaller than 16",
       riff_wave(chunks_of({{"fmt ", std::vector<uint8_t>(fmt.begin(), fmt.begin() + 14)}, {"data", samples(10)}})),
       WaveError::NotWave});
  c.push_back({"fmt cut by end of file",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}}));
                 b.resize(b.size() - 6);
                 return b;
               }(),
               WaveError::ShortFormat});
  c.push_back(
      {"non-PCM (float)",
       riff_wave(chunks_of({{"fmt ", with_extra(fmt_record(3, 1, 22050, 32), {0, 0})}, {"data", samples(100)}})),
       WaveError::NotWave});
  c.push_back({"non-PCM without extra size",
               riff_wave(chunks_of({{"fmt ", fmt_record(2, 1, 22050, 4)}, {"data", samples(100)}})),
               WaveError::ShortFormat});
  c.push_back({"non-PCM extra bytes missing",
               riff_wave(chunks_of({{"fmt ", with_extra(fmt_record(2, 1, 22050, 4), {32, 0})}})), WaveError::NotWave});
  c.push_back({"no data chunk", riff_wave(chunks_of({{"fmt ", fmt}})), WaveError::ReadData});
  c.push_back({"empty data chunk", riff_wave(chunks_of({{"fmt ", fmt}, {"data", {}}})), WaveError::ReadData});
  c.push_back({"data size lies",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}, {"data", samples(100)}}));
                 b[b.size() - 104] = 0xFF;
                 b[b.size() - 103] = 0xFF;
                 b[b.size() - 102] = 0x0F;
                 return b;
               }(),
               WaveError::ReadData});
  c.push_back({"chunk before fmt lies",
               [&] {
                 auto b = riff_wave(chunks_of({{"LIST", samples(4)}, {"fmt ", fmt}, {"data", samples(100)}}));
                 b[16] = 0xFF;
                 b[17] = 0xFF;
                 b[18] = 0xFF;
                 b[19] = 0xFF;
                 return b;
               }(),
               WaveError::NotWave});
  c.push_back({"24-bit PCM", riff_wave(chunks_of({{"fmt ", fmt_record(1, 1, 22050, 24)}, {"data", samples(99)}})),
               WaveError::NotWave});
  c.push_back({"six channels", riff_wave(chunks_of({{"fmt ", fmt_record(1, 6, 22050, 16)}, {"data", samples(120)}})),
               WaveError::NotWave});
  c.push_back({"zero sample rate", riff_wave(chunks_of({{"fmt ", fmt_record(1, 1, 0, 16)}, {"data", samples(100)}})),
               WaveError::NotWave});
  c.push_back({"block align lies",
               [&] {
                 auto f = fmt;
                 f[12] = 7;
                 return riff_wave(chunks_of({{"fmt ", f}, {"data", samples(100)}}));
               }(),
               WaveError::NotWave});
  return c;
}

TEST(WaveReader, BrokenFilesGiveTheirErrorAndNoSamples) {
  for (const BadWave& b : cases()) {
    WaveFormat f;
    std::vector<uint8_t> pcm{1, 2, 3};
    EXPECT_EQ(load_wave_memory(b.bytes.data(), b.bytes.size(), 10, f, pcm), b.expected) << b.name;
    EXPECT_TRUE(pcm.empty()) << b.name;
  }
}

TEST(WaveReader, ReadsPcmCutToItsLength) {
  std::vector<int16_t> s(22050 * 2, 1000);  // two seconds
  const auto bytes = pcm16_wave(s);
  WaveFormat f;
  std::vector<uint8_t> pcm;
  ASSERT_EQ(load_wave_memory(bytes.data(), bytes.size(), 15, f, pcm), WaveError::None);
  EXPECT_EQ(f.samples_per_sec, 22050u);
  EXPECT_EQ(pcm.size(), wave_clip_bytes(f, 15));
  EXPECT_EQ(pcm.size(), 22050u * 2 * 15 / 10);
  EXPECT_EQ(pcm[0], 1000 & 0xFF);
  EXPECT_EQ(pcm.back(), 1000 >> 8);
}

TEST(WaveReader, PadsAShortFileWithSilence) {
  const auto bytes16 = pcm16_wave(std::vector<int16_t>(100, -1));
  WaveFormat f;
  std::vector<uint8_t> pcm;
  ASSERT_EQ(load_wave_memory(bytes16.data(), bytes16.size(), 10, f, pcm), WaveError::None);
  ASSERT_EQ(pcm.size(), 44100u);
  EXPECT_EQ(pcm[199], 0xFF);
  EXPECT_EQ(pcm[200], 0x00);
  EXPECT_EQ(pcm.back(), 0x00);

  // 8-bit samples are unsigned: their silence is 0x80.
  std::vector<uint8_t> chunks;
  put_chunk(chunks, "fmt ", fmt_record(1, 1, 11025, 8));
  put_chunk(chunks, "data", std::vector<uint8_t>(11, 0xF0));  // odd size: padded chunk
  const auto bytes8 = riff_wave(chunks);
  ASSERT_EQ(load_wave_memory(bytes8.data(), bytes8.size(), 2, f, pcm), WaveError::None);
  ASSERT_EQ(pcm.size(), 2205u);
  EXPECT_EQ(pcm[10], 0xF0);
  EXPECT_EQ(pcm[11], 0x80);
}

TEST(WaveReader, SkipsOtherChunksAndTrustsNoRiffSize) {
  std::vector<uint8_t> chunks;
  put_chunk(chunks, "LIST", std::vector<uint8_t>(3, 'x'));  // odd: one pad byte follows
  put_chunk(chunks, "fmt ", fmt_record(1, 2, 44100, 16));
  put_chunk(chunks, "fact", std::vector<uint8_t>(4, 0));
  put_chunk(chunks, "data", std::vector<uint8_t>(400, 7));
  auto bytes = riff_wave(chunks);
  bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xFF;  // the form claims 4 GB
  WaveFormat f;
  std::vector<uint8_t> pcm;
  ASSERT_EQ(load_wave_memory(bytes.data(), bytes.size(), 1, f, pcm), WaveError::None);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(pcm.size(), 17640u);
  EXPECT_EQ(pcm[399], 7);
  EXPECT_EQ(pcm[400], 0);
}

TEST(WaveReader, ReadsFilesAndReportsAMissingOne) {
  const auto dir = std::filesystem::temp_directory_path() / "korvale_wave_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "tone.wav").string();
  ASSERT_TRUE(write_file(path, pcm16_wave(std::vector<int16_t>(2205, 300))));
  WaveFormat f;
  std::vector<uint8_t> pcm;
  EXPECT_EQ(load_wave_file(path.c_str(), 1, f, pcm), WaveError::None);
  EXPECT_EQ(pcm.size(), 4410u);
  EXPECT_EQ(load_wave_file((dir / "missing.wav").string().c_str(), 1, f, pcm), WaveError::Open);
  EXPECT_EQ(load_wave_file(nullptr, 1, f, pcm), WaveError::Open);
  EXPECT_TRUE(pcm.empty());
  std::filesystem::remove_all(dir);
}

TEST(SimFilePath, JoinsTheSimulatorFolderAndMapsBackslashes) {
  char out[128];
  ASSERT_TRUE(sim_file_path("/sim", "Sound\\Korvale\\VUDI80 Gear Warning.wav", out, sizeof out));
  EXPECT_STREQ(out, "/sim/Sound/Korvale/VUDI80 Gear Warning.wav");
  ASSERT_TRUE(sim_file_path("/sim/", ".\\Sound\\Korvale\\x.wav", out, sizeof out));
  EXPECT_STREQ(out, "/sim/Sound/Korvale/x.wav");
  ASSERT_TRUE(sim_file_path("", "Sound\\a.wav", out, sizeof out));
  EXPECT_STREQ(out, "Sound/a.wav");
  ASSERT_TRUE(sim_file_path(nullptr, ".\\Sound\\a.wav", out, sizeof out));
  EXPECT_STREQ(out, "Sound/a.wav");
  char small[8];
  EXPECT_FALSE(sim_file_path("/sim", "Sound\\a.wav", small, sizeof small));
}

}  // namespace
