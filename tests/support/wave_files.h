// WAVE files made in the tests: a valid PCM file of given samples, and the
// pieces to build broken ones.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

inline void put_le(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void put_tag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A "fmt " chunk's 16-byte record.
inline std::vector<uint8_t> fmt_record(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> f;
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  put_le(f, tag, 2);
  put_le(f, channels, 2);
  put_le(f, rate, 4);
  put_le(f, rate * align, 4);
  put_le(f, align, 2);
  put_le(f, bits, 2);
  return f;
}

inline void put_chunk(std::vector<uint8_t>& b, const char* tag, const std::vector<uint8_t>& body) {
  put_tag(b, tag);
  put_le(b, static_cast<uint32_t>(body.size()), 4);
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1u) b.push_back(0);
}

// RIFF/WAVE around the given chunks (already encoded).
inline std::vector<uint8_t> riff_wave(const std::vector<uint8_t>& chunks) {
  std::vector<uint8_t> b;
  put_tag(b, "RIFF");
  put_le(b, static_cast<uint32_t>(4 + chunks.size()), 4);
  put_tag(b, "WAVE");
  b.insert(b.end(), chunks.begin(), chunks.end());
  return b;
}

// A mono 16-bit PCM file of these samples.
inline std::vector<uint8_t> pcm16_wave(const std::vector<int16_t>& samples, uint32_t rate = 22050) {
  std::vector<uint8_t> chunks;
  put_chunk(chunks, "fmt ", fmt_record(1, 1, rate, 16));
  std::vector<uint8_t> data;
  for (int16_t s : samples) put_le(data, static_cast<uint16_t>(s), 2);
  put_chunk(chunks, "data", data);
  return riff_wave(chunks);
}

inline bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
