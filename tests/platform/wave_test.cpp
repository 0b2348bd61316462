/*
 * Builds WAVE byte images in memory, broken or valid, and checks what load_wave_memory and
 * load_wave_file make of them. For a broken image it checks the error code and that the sample
 * buffer is emptied. For a good one it checks the PCM bytes, cut or padded with silence to a clip
 * length given in tenths of a second. Other tests bound the chunk walk, skip unknown and padded
 * chunks, ignore the RIFF size, and refuse anything but a regular file (following links) with one
 * host note per refused path; sim_file_path is checked for joining a folder and a backslash path.
 */
#include "platform/wave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/pipe_guard.h"
#include "support/temp_folder.h"
#include "support/test_host.h"
#include "support/wave_files.h"

namespace {

// Appends each tagged body with put_chunk in list order, so a case reads like the chunk sequence
// of the file it builds.
std::vector<uint8_t> chunks_of(std::initializer_list<std::pair<const char*, std::vector<uint8_t>>> list) {
  std::vector<uint8_t> b;
  for (const auto& [tag, body] : list) put_chunk(b, tag, body);
  return b;
}

// A data body of n bytes; its byte value plays no part in the error cases.
std::vector<uint8_t> samples(std::size_t n) { return std::vector<uint8_t>(n, 0x11); }

// Appends bytes after the 16-byte fmt record: {0, 0} is a little-endian extra size of zero, while
// {32, 0} claims 32 extra bytes that are not there.
std::vector<uint8_t> with_extra(std::vector<uint8_t> fmt, std::initializer_list<uint8_t> extra) {
  fmt.insert(fmt.end(), extra);
  return fmt;
}

// One broken image: name labels a failing case, expected is the WaveError the loader must return
// for it.
struct BadWave {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t expected;
};

// Each case starts from a mono 22050 Hz 16-bit image and changes one thing, so the expected error
// belongs to that one change.
std::vector<BadWave> cases() {
  const auto fmt = fmt_record(1, 1, 22050, 16);
  std::vector<BadWave> c;
  c.push_back({"empty file", {}, WaveError::NotWave});
  c.push_back({"not RIFF",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}, {"data", samples(100)}}));
                 // Index 3 is the last letter of the RIFF tag.
                 b[3] = 'X';
                 return b;
               }(),
               WaveError::NotWave});
  c.push_back({"RIFF but not WAVE",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}}));
                 // Bytes 8 to 11 hold the form type that follows the RIFF tag and its size.
                 std::memcpy(&b[8], "AVI ", 4);
                 return b;
               }(),
               WaveError::NotWave});
  // Only the 12-byte RIFF header, with no chunk at all.
  c.push_back({"header only", riff_wave({}), WaveError::NotWave});
  c.push_back({"no fmt chunk", riff_wave(chunks_of({{"data", samples(100)}})), WaveError::NotWave});
  // 14 bytes cannot hold the 16 fixed PCM fields.
  c.push_back(
      {"fmt smaller than 16",
       riff_wave(chunks_of({{"fmt ", std::vector<uint8_t>(fmt.begin(), fmt.begin() + 14)}, {"data", samples(10)}})),
       WaveError::NotWave});
  c.push_back({"fmt cut by end of file",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}}));
                 // Cutting 6 bytes leaves the fmt chunk's declared size running past the end of
                 // the file, which gives ShortFormat rather than NotWave.
                 b.resize(b.size() - 6);
                 return b;
               }(),
               WaveError::ShortFormat});
  // Format tag 3 with a well-formed zero extra size is still refused; among these cases only tag 1
  // loads.
  c.push_back(
      {"non-PCM (float)",
       riff_wave(chunks_of({{"fmt ", with_extra(fmt_record(3, 1, 22050, 32), {0, 0})}, {"data", samples(100)}})),
       WaveError::NotWave});
  // Tag 2 with no extra-size field after the 16 bytes: the record is too short for a non-PCM
  // format.
  c.push_back({"non-PCM without extra size",
               riff_wave(chunks_of({{"fmt ", fmt_record(2, 1, 22050, 4)}, {"data", samples(100)}})),
               WaveError::ShortFormat});
  // The extra size claims 32 bytes but the chunk ends right after it.
  c.push_back({"non-PCM extra bytes missing",
               riff_wave(chunks_of({{"fmt ", with_extra(fmt_record(2, 1, 22050, 4), {32, 0})}})), WaveError::NotWave});
  // A fmt chunk with no data chunk, and then one with a zero-size data chunk, both give ReadData.
  c.push_back({"no data chunk", riff_wave(chunks_of({{"fmt ", fmt}})), WaveError::ReadData});
  c.push_back({"empty data chunk", riff_wave(chunks_of({{"fmt ", fmt}, {"data", {}}})), WaveError::ReadData});
  c.push_back({"data size lies",
               [&] {
                 auto b = riff_wave(chunks_of({{"fmt ", fmt}, {"data", samples(100)}}));
                 // The data chunk's size field starts 104 bytes from the end (4 size bytes, then
                 // 100 samples); FF FF 0F 00 little-endian makes it 1048575, far beyond the 100
                 // bytes present.
                 b[b.size() - 104] = 0xFF;
                 b[b.size() - 103] = 0xFF;
                 b[b.size() - 102] = 0x0F;
                 return b;
               }(),
               WaveError::ReadData});
  c.push_back({"chunk before fmt lies",
               [&] {
                 auto b = riff_wave(chunks_of({{"LIST", samples(4)}, {"fmt ", fmt}, {"data", samples(100)}}));
                 // Bytes 16 to 19 are the LIST chunk's size (12 header bytes plus the LIST tag);
                 // 0xFFFFFFFF sends the walk past the end before fmt is seen.
                 b[16] = 0xFF;
                 b[17] = 0xFF;
                 b[18] = 0xFF;
                 b[19] = 0xFF;
                 return b;
               }(),
               WaveError::NotWave});
  // A valid 24-bit layout (99 bytes are 33 three-byte samples), but not a sample width the loader
  // takes.
  c.push_back({"24-bit PCM", riff_wave(chunks_of({{"fmt ", fmt_record(1, 1, 22050, 24)}, {"data", samples(99)}})),
               WaveError::NotWave});
  // Six channels and a zero rate are refused though the rest of the record is consistent.
  c.push_back({"six channels", riff_wave(chunks_of({{"fmt ", fmt_record(1, 6, 22050, 16)}, {"data", samples(120)}})),
               WaveError::NotWave});
  c.push_back({"zero sample rate", riff_wave(chunks_of({{"fmt ", fmt_record(1, 1, 0, 16)}, {"data", samples(100)}})),
               WaveError::NotWave});
  c.push_back({"block align lies",
               [&] {
                 auto f = fmt;
                 // Offset 12 is the block align's low byte; 7 disagrees with one channel of 2
                 // bytes.
                 f[12] = 7;
                 return riff_wave(chunks_of({{"fmt ", f}, {"data", samples(100)}}));
               }(),
               WaveError::NotWave});
  return c;
}

TEST(WaveReader, BrokenFilesGiveTheirErrorAndNoSamples) {
  for (const BadWave& b : cases()) {
    WaveFormat f;
    // pcm starts non-empty, so each case shows that a failed load clears it rather than leaving it
    // alone.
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
  // Clip 15 asks for 1.5 s of the 2 s present: 22050 samples/s × 2 bytes × 1.5 = 66150 bytes.
  ASSERT_EQ(load_wave_memory(bytes.data(), bytes.size(), 15, f, pcm), WaveError::None);
  EXPECT_EQ(f.samples_per_sec, 22050u);
  EXPECT_EQ(pcm.size(), wave_clip_bytes(f, 15));
  EXPECT_EQ(pcm.size(), 22050u * 2 * 15 / 10);
  // 1000 is 0x03E8, stored little-endian: 0xE8 comes first and 0x03 is the last byte.
  EXPECT_EQ(pcm[0], 1000 & 0xFF);
  EXPECT_EQ(pcm.back(), 1000 >> 8);
}

TEST(WaveReader, PadsAShortFileWithSilence) {
  // 100 samples of -1 are 200 bytes of 0xFF; one second of mono 16-bit is 44100 bytes, so from
  // byte 200 on the buffer is zero.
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
  // Eleven bytes at 11025 Hz with clip 2: 0.2 s is 2205 bytes. The pad byte after the odd chunk
  // must not be read as a sample, so byte 11 is silence.
  put_chunk(chunks, "data", std::vector<uint8_t>(11, 0xF0));  // odd size: padded chunk
  const auto bytes8 = riff_wave(chunks);
  ASSERT_EQ(load_wave_memory(bytes8.data(), bytes8.size(), 2, f, pcm), WaveError::None);
  ASSERT_EQ(pcm.size(), 2205u);
  EXPECT_EQ(pcm[10], 0xF0);
  EXPECT_EQ(pcm[11], 0x80);
}

// A 3-byte LIST with its pad byte and a fact chunk stand around fmt. Clip 1 at 44100 Hz stereo
// 16-bit is 44100 × 4 / 10 = 17640 bytes: the 400 data bytes first, zeros after.
TEST(WaveReader, SkipsOtherChunksAndTrustsNoRiffSize) {
  std::vector<uint8_t> chunks;
  put_chunk(chunks, "LIST", std::vector<uint8_t>(3, 'x'));  // odd: one pad byte follows
  put_chunk(chunks, "fmt ", fmt_record(1, 2, 44100, 16));
  put_chunk(chunks, "fact", std::vector<uint8_t>(4, 0));
  put_chunk(chunks, "data", std::vector<uint8_t>(400, 7));
  auto bytes = riff_wave(chunks);
  // Bytes 4 to 7 are the RIFF size; the loader must walk by the chunks actually present.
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
  // 2205 samples at 22050 Hz fill 0.1 s, exactly clip 1, so 4410 bytes come back with no padding.
  ASSERT_TRUE(write_file(path, pcm16_wave(std::vector<int16_t>(2205, 300))));
  WaveFormat f;
  std::vector<uint8_t> pcm;
  EXPECT_EQ(load_wave_file(path.c_str(), 1, f, pcm), WaveError::None);
  EXPECT_EQ(pcm.size(), 4410u);
  EXPECT_EQ(load_wave_file((dir / "missing.wav").string().c_str(), 1, f, pcm), WaveError::Open);
  // A null path is reported as Open, like a missing file.
  EXPECT_EQ(load_wave_file(nullptr, 1, f, pcm), WaveError::Open);
  // The failed opens also empty pcm, which still held 4410 bytes from the load before.
  EXPECT_TRUE(pcm.empty());
  std::filesystem::remove_all(dir);
}

// A walk for a chunk looks at a bounded number of chunks: a file of endless
// empty chunks is refused at once; one with a usual handful plays.
TEST(WaveReader, WalksABoundedNumberOfChunks) {
  // WaveMaxChunks − 2 junk chunks plus fmt and data make exactly WaveMaxChunks chunks and still
  // load. WaveMaxChunks junk chunks leave fmt out of reach. 500000 shows that a huge count ends in
  // the same NotWave.
  for (const int junk : {WaveMaxChunks - 2, WaveMaxChunks, 500000}) {
    std::vector<uint8_t> chunks;
    for (int i = 0; i < junk; ++i) put_chunk(chunks, "JUNK", {});
    put_chunk(chunks, "fmt ", fmt_record(1, 1, 22050, 16));
    put_chunk(chunks, "data", samples(100));
    const auto bytes = riff_wave(chunks);
    WaveFormat f;
    std::vector<uint8_t> pcm;
    EXPECT_EQ(load_wave_memory(bytes.data(), bytes.size(), 1, f, pcm),
              junk < WaveMaxChunks ? WaveError::None : WaveError::NotWave)
        << junk << " empty chunks";
  }
}

// What may stand where a sound file belongs. Nothing of the wrong kind is
// opened for reading (a named pipe would hold the cockpit forever); each
// counts as a missing sound and gets one note.
struct SoundFileCase {
  const char* what;
  // Creates whatever should stand at the sound path; dir is the test's own temp folder, used for
  // link targets.
  void (*make)(const std::filesystem::path& wav, const std::filesystem::path& dir);
  int32_t expected;
  const char* note;  // a word of the note; "" for none
};
// Lets gtest name each parameter by its what text in test output.
void PrintTo(const SoundFileCase& c, std::ostream* os) { *os << c.what; }

// Each test gets a fresh TempFolder and a test host whose notes are read afterwards.
class SoundFileKind : public ::testing::TestWithParam<SoundFileCase> {
 protected:
  TempFolder dir;
  void SetUp() override { install_test_host(); }
  void TearDown() override { uninstall_test_host(); }
};

TEST_P(SoundFileKind, NeverWaitsAndPlaysOnlyARegularFile) {
  const SoundFileCase& c = GetParam();
  // A file name with spaces, so the note must carry the full path as given.
  const auto wav = dir.path / "VUDI80 Gear Warning.wav";
  c.make(wav, dir.path);
  WaveFormat f;
  std::vector<uint8_t> pcm;
  // rc is only set inside the guarded call; the -1 start stays if that call never runs.
  int32_t rc = -1;
  // The load runs inside finishes_despite_pipe, which must return true before the result is
  // checked.
  ASSERT_TRUE(finishes_despite_pipe([&] { rc = load_wave_file(wav.c_str(), 1, f, pcm); }, wav));
  EXPECT_EQ(rc, c.expected);
  // Only a successful load leaves samples.
  EXPECT_EQ(pcm.empty(), c.expected != WaveError::None);
  // Played again: still no second note.
  ASSERT_TRUE(finishes_despite_pipe([&] { load_wave_file(wav.c_str(), 1, f, pcm); }, wav));
  // However often the path is loaded there is at most one note: one when the case names a note
  // word, none otherwise.
  ASSERT_EQ(test_host().notes.size(), c.note[0] != '\0' ? 1u : 0u);
  if (c.note[0] != '\0') {
    EXPECT_EQ(test_host().notes[0].first, "sound");
    // The note names both the path and the kind of thing found there.
    EXPECT_NE(test_host().notes[0].second.find(wav.string()), std::string::npos);
    EXPECT_NE(test_host().notes[0].second.find(c.note), std::string::npos) << test_host().notes[0].second;
  }
}

// 2205 samples of 300: the one valid sound, shared by the regular-file and link cases.
const std::vector<uint8_t> tone = pcm16_wave(std::vector<int16_t>(2205, 300));

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFileKind,
    ::testing::Values(
        SoundFileCase{"a regular file", [](const auto& wav, const auto&) { write_file(wav.string(), tone); },
                      WaveError::None, ""},
        SoundFileCase{"missing", [](const auto&, const auto&) {}, WaveError::Open, ""},
        SoundFileCase{"a named pipe", [](const auto& wav, const auto&) { ::mkfifo(wav.c_str(), 0644); },
                      WaveError::Open, "named pipe"},
        SoundFileCase{"a folder", [](const auto& wav, const auto&) { std::filesystem::create_directory(wav); },
                      WaveError::Open, "a folder"},
        SoundFileCase{"a link to a sound",
                      [](const auto& wav, const auto& d) {
                        // The link target is relative, so it resolves inside the same temp folder.
                        write_file((d / "real.wav").string(), tone);
                        std::filesystem::create_symlink("real.wav", wav);
                      },
                      WaveError::None, ""},
        SoundFileCase{"a link to a named pipe",
                      [](const auto& wav, const auto& d) {
                        ::mkfifo((d / "pipe").c_str(), 0644);
                        // The link is followed to its target, and the note names the target's
                        // kind.
                        std::filesystem::create_symlink(d / "pipe", wav);
                      },
                      WaveError::Open, "named pipe"},
        SoundFileCase{"a link to a device",
                      [](const auto& wav, const auto&) { std::filesystem::create_symlink("/dev/zero", wav); },
                      WaveError::Open, "a device"}));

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
  // /sim/Sound/a.wav needs 17 bytes with its terminator, more than 8, so the join reports failure.
  EXPECT_FALSE(sim_file_path("/sim", "Sound\\a.wav", small, sizeof small));
}

}  // namespace
