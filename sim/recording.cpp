/*
 * Picks the WAVE file a recording is rendered into, turns a finished WAVE into 16-bit FLAC, and
 * measures a recording's total and audible length, all through libsndfile. wave_for_recording and
 * convert_wave_to_flac pair up: a FLAC name maps to a "<name>.part.wav" file, which is later read
 * back block by block into the FLAC file. Each libsndfile handle is held by a SoundFile, so every
 * early return closes it.
 */
#include "recording.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

bool is_flac_name(const std::string& file) {
  // Names shorter than five characters cannot end in ".flac", and checking first keeps the substr
  // below in range.
  if (file.size() < 5) return false;
  std::string ext = file.substr(file.size() - 5);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".flac";
}

// For "demo.flac" the render target is "demo.flac.part.wav"; any other name is rendered into
// directly.
std::string wave_for_recording(const std::string& file) { return is_flac_name(file) ? file + ".part.wav" : file; }

namespace {
// Closes a libsndfile handle at the end of a scope.
struct SoundFile {
  SNDFILE* handle = nullptr;
  ~SoundFile() {
    if (handle != nullptr) sf_close(handle);
  }
};
}  // namespace

bool convert_wave_to_flac(const std::string& wave, const std::string& flac, std::string& why) {
  SF_INFO in_info{};
  SoundFile in;
  in.handle = sf_open(wave.c_str(), SFM_READ, &in_info);
  if (in.handle == nullptr) {
    why = "cannot read the recording " + wave + ": " + sf_strerror(nullptr);
    return false;
  }
  // A FLAC stream without a frame cannot be read back: an empty recording stays WAVE.
  if (in_info.frames <= 0) {
    why = "the recording " + wave + " holds no sound";
    return false;
  }
  SF_INFO out_info{};
  out_info.samplerate = in_info.samplerate;
  out_info.channels = in_info.channels;
  out_info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
  // sf_format_check returns 0 when libsndfile cannot write this rate and channel count as FLAC, so
  // the failure is reported before any output file is created.
  if (sf_format_check(&out_info) == 0) {
    why = "FLAC cannot hold " + std::to_string(in_info.channels) + " channels at " +
          std::to_string(in_info.samplerate) + " Hz";
    return false;
  }
  SoundFile out;
  out.handle = sf_open(flac.c_str(), SFM_WRITE, &out_info);
  if (out.handle == nullptr) {
    why = "cannot write " + flac + ": " + sf_strerror(nullptr);
    return false;
  }
  // The buffer holds 4096 interleaved frames; the max with 1 keeps it non-empty if the channel
  // count were reported as zero.
  std::vector<short> block(static_cast<size_t>(4096) * static_cast<size_t>(std::max(1, in_info.channels)));
  const sf_count_t frames_per_block = 4096;
  for (;;) {
    const sf_count_t got = sf_readf_short(in.handle, block.data(), frames_per_block);
    // Zero frames means end of file; a read error also ends the loop and is told apart afterwards
    // by sf_error.
    if (got <= 0) break;
    if (sf_writef_short(out.handle, block.data(), got) != got) {
      why = "cannot write " + flac + ": " + sf_strerror(out.handle);
      return false;
    }
  }
  // Checked after the loop because a failed read ends it just as the end of the data does.
  if (sf_error(in.handle) != SF_ERR_NO_ERROR) {
    why = "cannot read the recording " + wave + ": " + sf_strerror(in.handle);
    return false;
  }
  return true;
}

double recording_seconds(const std::string& file) {
  SF_INFO info{};
  SoundFile f;
  f.handle = sf_open(file.c_str(), SFM_READ, &info);
  if (f.handle == nullptr || info.samplerate <= 0) return -1.0;
  // For example 441000 frames at 44100 Hz gives 10 seconds.
  return static_cast<double>(info.frames) / info.samplerate;
}

double recording_audible_seconds(const std::string& file) {
  SF_INFO info{};
  SoundFile f;
  f.handle = sf_open(file.c_str(), SFM_READ, &info);
  if (f.handle == nullptr || info.samplerate <= 0 || info.channels <= 0) return -1.0;
  // Blocks are a tenth of a second, 4410 frames at 44100 Hz; the max with 1 keeps rates under 10
  // Hz from asking for zero frames.
  const sf_count_t block = std::max<sf_count_t>(1, info.samplerate / 10);
  std::vector<float> samples(static_cast<size_t>(block * info.channels));
  sf_count_t heard = 0;
  for (;;) {
    const sf_count_t got = sf_readf_float(f.handle, samples.data(), block);
    if (got <= 0) break;
    float peak = 0.0f;
    // The peak spans every channel of the block, so one loud channel counts the whole block as
    // heard.
    for (sf_count_t i = 0; i < got * info.channels; ++i)
      peak = std::max(peak, std::fabs(samples[static_cast<size_t>(i)]));
    // Only the frames actually read are added, so a short last block counts for its true length.
    if (peak > 0.01f) heard += got;
  }
  return static_cast<double>(heard) / info.samplerate;
}
