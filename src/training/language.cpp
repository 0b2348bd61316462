#include "training/language.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

// Windows-1252 code points of the bytes 0x80..0x9F; the five bytes the code
// page leaves undefined read as the replacement character.
constexpr std::array<uint16_t, 32> western_high = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// The length of the valid UTF-8 character at s[i] (shortest form, no
// surrogates, at most U+10FFFF), or 0 when the bytes there are not one.
std::size_t utf8_char_at(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  }
  return n;
}

// The value as UTF-8 text, by the file's encoding.
std::string value_as_utf8(std::string_view raw, LanguageEncoding encoding) {
  std::string out;
  out.reserve(raw.size());
  if (encoding == LanguageEncoding::Utf8) {
    out.assign(raw);
    return out;
  }
  if (encoding == LanguageEncoding::Western) {
    for (char ch : raw) {
      const auto b = static_cast<uint8_t>(ch);
      if (b < 0x80) {
        out.push_back(ch);
      } else if (b < 0xA0) {
        append_utf8(out, western_high[b - 0x80u]);
      } else {
        append_utf8(out, b);  // 0xA0..0xFF are the Latin-1 code points
      }
    }
    return out;
  }
  // Invalid bytes (and surrogates left unpaired by a UTF-16 file) become
  // the replacement character, one per byte that starts no character.
  for (std::size_t i = 0; i < raw.size();) {
    const std::size_t n = utf8_char_at(raw, i);
    if (n == 0) {
      append_utf8(out, 0xFFFD);
      ++i;
    } else {
      out.append(raw.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace

bool language_file_name(const char* folder, int32_t language, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return false;
  const int n = std::snprintf(out, size, "%s%s", folder != nullptr ? folder : "",
                              language != 0 ? EnglishFileName : CustomFileName);
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_char_at(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::size_t utf8_length(std::string_view s) {
  std::size_t n = 0;
  for (char ch : s) {
    if ((static_cast<uint8_t>(ch) & 0xC0) != 0x80) ++n;
  }
  return n;
}

void parse_language_file(LanguageFile& file, std::string_view bytes) {
  parse_profile(file.profile, bytes);
  switch (file.profile.encoding) {
    case ProfileEncoding::Utf16Le:
    case ProfileEncoding::Utf16Be:
      file.encoding = LanguageEncoding::Utf16;
      break;
    case ProfileEncoding::Utf8Bom:
      file.encoding = valid_utf8(file.profile.text) ? LanguageEncoding::Utf8 : LanguageEncoding::BrokenUtf8;
      break;
    case ProfileEncoding::Bytes:
      file.encoding = valid_utf8(file.profile.text) ? LanguageEncoding::Utf8 : LanguageEncoding::Western;
      break;
  }
}

void read_language_file(LanguageFile& file, const std::string& path) {
  file = LanguageFile{};
  if (path.empty()) return;
  // Read as the profile reader would (never a pipe or device, nothing over
  // its size limit), then parsed here so the encoding is judged on the bytes.
  std::string bytes;
  FileCheck check;
  if (read_regular_file(path.c_str(), MaxProfileBytes, bytes, check) != ReadResult::Read) return;
  parse_language_file(file, bytes);
}

std::size_t convert_language_value(std::string_view raw, LanguageEncoding encoding, char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  if (size < 2) {  // no room for even the blank of an empty value
    out[0] = '\0';
    return 0;
  }
  std::string text = value_as_utf8(raw, encoding);
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  // The read's limit, never in the middle of a character.
  if (text.size() > size - 1) {
    std::size_t cut = size - 1;
    while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  std::size_t n = 0;
  bool piece_open = false;  // a piece has started since the last backslash
  for (char ch : text) {
    if (ch == '\\') {
      piece_open = false;
      continue;
    }
    if (!piece_open && n > 0) out[n++] = '\n';  // joins this piece to the one before
    piece_open = true;
    const auto b = static_cast<uint8_t>(ch);
    out[n++] = (b < 0x20 || b == 0x7F) ? ' ' : ch;
  }
  if (n == 0) out[n++] = ' ';
  out[n] = '\0';
  return n;
}

void fill_lesson_texts(LessonTexts& texts, const LanguageFile& file, int lesson) {
  LessonKeys keys;
  if (!lesson_keys(lesson, keys)) return;
  char key[16];
  std::string_view value;
  for (int i = 0; i < keys.headers; ++i) {
    std::snprintf(key, sizeof key, "h%d", keys.first_header + i);
    if (!profile_find(file.profile, "HEADER", key, value)) value = HeaderDefault;
    convert_language_value(value, file.encoding, texts.header[i], HeaderSlotSize);
  }
  for (int i = 0; i < keys.texts; ++i) {
    std::snprintf(key, sizeof key, "t%d", keys.first_text + i);
    if (!profile_find(file.profile, "TEXT", key, value)) value = TextDefault;
    convert_language_value(value, file.encoding, texts.text[i], TextSlotSize);
  }
}

void load_lesson_texts(LessonTexts& texts, int lesson, int32_t language) {
  LessonKeys keys;
  if (!lesson_keys(lesson, keys)) return;
  char name[LanguageNameSize];
  LanguageFile file;
  if (language_file_name(LanguageFolder, language, name, sizeof name)) {
    read_language_file(file, resolve_sim_path(name));
  }
  fill_lesson_texts(texts, file, lesson);
}
