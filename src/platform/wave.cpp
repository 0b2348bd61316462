#include "platform/wave.h"

#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/notes.h"
#include "platform/paths.h"

namespace {

// Copies `n` bytes at `offset` into `out`; false when the source holds fewer.
bool read_at(const WaveSource& s, uint64_t offset, void* out, std::size_t n) {
  if (offset > s.size || n > s.size - offset) return false;
  if (s.memory != nullptr) {
    if (n > 0) std::memcpy(out, s.memory + offset, n);
    return true;
  }
  if (s.file == nullptr) return false;
  if (std::fseek(s.file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, n, s.file) == n;
}

uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

struct Chunk {
  uint64_t offset = 0;  // of the chunk's contents
  uint32_t size = 0;    // as the chunk header claims it
};

// Walks the sub-chunks of the RIFF form (contents from 12 to `end`) for `id`,
// looking at no more than WaveMaxChunks of them.
bool find_chunk(const WaveSource& s, uint64_t end, const char* id, Chunk& found) {
  uint64_t at = 12;
  for (int looked = 0; looked < WaveMaxChunks && at + 8 <= end; ++looked) {
    uint8_t head[8];
    if (!read_at(s, at, head, 8)) return false;
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, id, 4) == 0) {
      found.offset = at + 8;
      found.size = size;
      return true;
    }
    at += 8 + static_cast<uint64_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  return false;
}

int32_t finish_load(WaveReader& r, int32_t length_tenths, WaveFormat& format, std::vector<uint8_t>& pcm) {
  format = r.format;
  if (r.format.format_tag != WaveFormatPcm || !wave_format_playable(r.format)) return WaveError::NotWave;
  const std::size_t want = wave_clip_bytes(r.format, length_tenths);
  pcm.reserve(want);
  const int32_t rc = wave_read(r, want, pcm);
  if (rc != WaveError::None) {
    pcm.clear();
    return rc;
  }
  pcm.resize(want, r.format.bits_per_sample == 8 ? 0x80 : 0x00);
  return WaveError::None;
}

}  // namespace

int32_t wave_open(WaveReader& r, WaveSource source) {
  r = WaveReader{};
  r.source = source;
  if (source.memory == nullptr && source.file == nullptr) return WaveError::Open;
  uint8_t riff[12];
  if (!read_at(source, 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return WaveError::NotWave;
  }
  // The form ends where its header says or where the file ends, whichever
  // comes first: a lying RIFF size never sends the walk past the file.
  const uint64_t claimed_end = 8 + static_cast<uint64_t>(le32(riff + 4));
  const uint64_t end = claimed_end < source.size ? claimed_end : source.size;

  Chunk fmt;
  if (!find_chunk(source, end, "fmt ", fmt) || fmt.size < 16) return WaveError::NotWave;
  uint8_t f[16];
  if (!read_at(source, fmt.offset, f, 16)) return WaveError::ShortFormat;
  r.format.format_tag = le16(f);
  r.format.channels = le16(f + 2);
  r.format.samples_per_sec = le32(f + 4);
  r.format.avg_bytes_per_sec = le32(f + 8);
  r.format.block_align = le16(f + 12);
  r.format.bits_per_sample = le16(f + 14);
  if (r.format.format_tag != WaveFormatPcm) {
    uint8_t extra[2];
    if (fmt.size < 18 || !read_at(source, fmt.offset + 16, extra, 2)) return WaveError::ShortFormat;
    r.format.extra_size = le16(extra);
    // The extra bytes must be there, though nothing here uses them.
    if (fmt.size < 18u + r.format.extra_size || fmt.offset + 18 + r.format.extra_size > source.size) {
      return WaveError::NotWave;
    }
  }

  Chunk data;
  if (!find_chunk(source, end, "data", data) || data.size == 0) return WaveError::ReadData;
  r.data_offset = data.offset;
  r.data_left = data.size;
  return WaveError::None;
}

int32_t wave_read(WaveReader& r, std::size_t wanted, std::vector<uint8_t>& out) {
  const uint64_t n = wanted < r.data_left ? wanted : r.data_left;
  if (n == 0) return WaveError::None;
  // A data chunk that claims more than the file holds runs dry: that is a
  // read error, not a shorter sound.
  if (r.data_offset > r.source.size || n > r.source.size - r.data_offset) return WaveError::ReadData;
  const std::size_t before = out.size();
  out.resize(before + static_cast<std::size_t>(n));
  if (!read_at(r.source, r.data_offset, out.data() + before, static_cast<std::size_t>(n))) {
    out.resize(before);
    return WaveError::ReadData;
  }
  r.data_offset += n;
  r.data_left -= n;
  return WaveError::None;
}

bool wave_format_playable(const WaveFormat& f) {
  if (f.format_tag != WaveFormatPcm) return false;
  if (f.channels != 1 && f.channels != 2) return false;
  if (f.bits_per_sample != 8 && f.bits_per_sample != 16) return false;
  if (f.samples_per_sec < 1000 || f.samples_per_sec > 192000) return false;
  if (f.block_align != f.channels * f.bits_per_sample / 8) return false;
  return f.avg_bytes_per_sec == f.samples_per_sec * f.block_align;
}

std::size_t wave_clip_bytes(const WaveFormat& f, int32_t length_tenths) {
  if (length_tenths <= 0 || f.block_align == 0) return 0;
  const uint64_t bytes = static_cast<uint64_t>(f.avg_bytes_per_sec) * static_cast<uint64_t>(length_tenths) / 10;
  return static_cast<std::size_t>(bytes - bytes % f.block_align);
}

int32_t load_wave_file(const char* path, int32_t length_tenths, WaveFormat& format, std::vector<uint8_t>& pcm) {
  pcm.clear();
  format = WaveFormat{};
  if (path == nullptr) return WaveError::Open;
  FileCheck check;
  std::FILE* file = open_regular_stream(path, check);
  if (file == nullptr) {
    // A missing sound is an ordinary thing (the sound pack is not made yet);
    // something else in a sound file's place is worth a word.
    if (check.kind != FileKind::Missing) {
      note_once("sound",
                std::string(path) + " is " + file_kind_text(check.kind) + ", not a sound file: it stays silent");
    }
    return WaveError::Open;
  }
  WaveSource s;
  s.file = file;
  s.size = check.size;
  WaveReader r;
  int32_t rc = wave_open(r, s);
  if (rc == WaveError::None) rc = finish_load(r, length_tenths, format, pcm);
  std::fclose(file);
  return rc;
}

int32_t load_wave_memory(const uint8_t* bytes, std::size_t size, int32_t length_tenths, WaveFormat& format,
                         std::vector<uint8_t>& pcm) {
  pcm.clear();
  format = WaveFormat{};
  if (bytes == nullptr && size != 0) return WaveError::Open;
  static const uint8_t nothing = 0;
  WaveSource s;
  s.memory = bytes != nullptr ? bytes : &nothing;  // an empty block is an empty file
  s.size = bytes != nullptr ? size : 0;
  WaveReader r;
  const int32_t rc = wave_open(r, s);
  if (rc != WaveError::None) return rc;
  return finish_load(r, length_tenths, format, pcm);
}

bool sim_file_path(const char* folder, const char* relative, char* out, std::size_t cap) {
  if (out == nullptr || cap == 0 || relative == nullptr) return false;
  const std::string path = resolve_path_under(folder != nullptr ? folder : "", relative);
  if (path.empty() || path.size() + 1 > cap) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}
