// The module's own RIFF WAVE reader: walks the RIFF chunks of a sound file,
// checks the "fmt " record and hands back the PCM bytes of the "data" chunk.
// It never trusts a chunk size: every read is bounded by what the file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Result codes; the last one is kept by the sound bank and never shown.
namespace WaveError {
constexpr int32_t None = 0;
constexpr int32_t Open = 57600;         // the file cannot be opened
constexpr int32_t NotWave = 57601;      // no RIFF/WAVE form, no usable "fmt " chunk, short format extra
constexpr int32_t ShortFormat = 57602;  // the format record is cut short
constexpr int32_t ReadData = 57603;     // no "data" chunk, or its bytes run out before the request
constexpr int32_t NoMemory = 57344;     // a format record could not be allocated
}  // namespace WaveError

constexpr uint16_t WaveFormatPcm = 1;

// A sound file holds its "fmt " and "data" chunks among a few others (a list
// of names, a cue or two); a walk for one of them looks at no more than this
// many chunks, so that a file made of endless empty chunks is refused at once
// instead of being walked for seconds.
constexpr int WaveMaxChunks = 64;

struct WaveFormat {
  uint16_t format_tag = 0;
  uint16_t channels = 0;
  uint32_t samples_per_sec = 0;
  uint32_t avg_bytes_per_sec = 0;
  uint16_t block_align = 0;
  uint16_t bits_per_sample = 0;
  uint16_t extra_size = 0;  // bytes of format extra that followed (non-PCM only)
};

// Where the bytes come from: a block of memory or an open file.
struct WaveSource {
  const uint8_t* memory = nullptr;
  std::FILE* file = nullptr;
  uint64_t size = 0;
};

// An opened WAVE: its format and the bounds of its data chunk.
struct WaveReader {
  WaveSource source;
  WaveFormat format;
  uint64_t data_offset = 0;
  uint64_t data_left = 0;  // bytes of the data chunk not yet read
};

// Checks the RIFF/WAVE form and reads "fmt " (reader steps 1 to 5), then
// finds the "data" chunk. Returns a WaveError code.
int32_t wave_open(WaveReader& r, WaveSource source);

// Copies up to `wanted` bytes of the data chunk into `out` (appending);
// ReadData when the chunk promised more bytes than the file holds and none
// could be read.
int32_t wave_read(WaveReader& r, std::size_t wanted, std::vector<uint8_t>& out);

// True for a format the sound device can play: PCM, 1 or 2 channels, 8 or
// 16 bits, consistent block and byte rates, a sample rate 1000..192000 Hz.
bool wave_format_playable(const WaveFormat& f);

// Reads a whole sound as the sound bank needs it: opens the file at `path`
// (only a regular file: a named pipe, a device or a folder in its place is
// not opened and gives Open, with a note), requires PCM, and fills `pcm` with exactly wave_clip_bytes(format, L) bytes:
// the file's samples cut at that length or padded with silence (0x80 for
// 8-bit samples, 0 otherwise). On any error `pcm` is left empty.
int32_t load_wave_file(const char* path, int32_t length_tenths, WaveFormat& format, std::vector<uint8_t>& pcm);

// The same from memory (tests and the fuzz target).
int32_t load_wave_memory(const uint8_t* bytes, std::size_t size, int32_t length_tenths, WaveFormat& format,
                         std::vector<uint8_t>& pcm);

// Bytes of a clip of `length_tenths` tenths of a second in this format:
// average bytes per second x L / 10, rounded down to whole sample frames.
std::size_t wave_clip_bytes(const WaveFormat& f, int32_t length_tenths);

// The full path of a file the cockpit names relative to the simulator folder
// with backslashes (".\Sound\Korvale\..." or "Sound\Korvale\..."): `folder`
// (null or empty: the current directory) joined with the name, backslashes
// mapped to '/' (resolve_path_under). False when the name leaves the folder
// or the path does not fit in `cap` bytes.
bool sim_file_path(const char* folder, const char* relative, char* out, std::size_t cap);
