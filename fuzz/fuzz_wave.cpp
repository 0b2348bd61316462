// libFuzzer target: the WAVE reader on arbitrary bytes. Whatever the input,
// it returns a code, never reads past the input and hands back either
// nothing or exactly the clip's length of samples.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  WaveFormat format;
  std::vector<uint8_t> pcm;
  // The first byte picks the clip length, as the sound table's L would.
  const int32_t length = size > 0 ? data[0] % 64 : 10;
  const int32_t rc = load_wave_memory(data, size, length, format, pcm);
  if (rc == WaveError::None) {
    if (pcm.size() != wave_clip_bytes(format, length) || !wave_format_playable(format)) std::abort();
  } else if (!pcm.empty()) {
    std::abort();
  }
  WaveReader reader;
  WaveSource source;
  source.memory = data;
  source.size = size;
  if (size > 0 && wave_open(reader, source) == WaveError::None) {
    std::vector<uint8_t> out;
    while (reader.data_left > 0 && wave_read(reader, 4096, out) == WaveError::None) {
      if (out.size() > size) std::abort();
    }
  }
  return 0;
}
