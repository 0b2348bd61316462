// The training guide's texts: the language files in the aircraft's
// "Language" folder, read once per lesson start into the header and text
// slots of that lesson.
//
// A language file is a profile (INI) file with a section "HEADER" (keys h0 to
// h314, one per header line) and a section "TEXT" (keys t0 to t643, one per
// step description); a backslash in a value starts a new line. The "language"
// option chooses the shipped "english.txt" (non-zero) or the user's own
// "custom.txt" (0).
//
// Files come from users and editors of every kind: UTF-8 with or without its
// byte-order mark, UTF-16 behind its mark (a Windows editor's "Unicode"), or
// 8-bit text in the Windows Western code page (Windows-1252), which is how
// any file that is not valid UTF-8 is read. The slots always hold valid
// UTF-8, cut only between characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/profile.h"

inline constexpr int LessonCount = 19;
inline constexpr int HeaderSlots = 100;
inline constexpr int HeaderSlotSize = 100;  // 99 bytes and the terminator
inline constexpr int TextSlots = 200;
inline constexpr int TextSlotSize = 300;    // 299 bytes and the terminator
inline constexpr int HeaderKeyCount = 315;  // h0 to h314
inline constexpr int TextKeyCount = 644;    // t0 to t643

inline constexpr const char* LanguageFolder = ".\\SimObjects\\Airplanes\\QX Korvale\\Language\\";
inline constexpr const char* EnglishFileName = "english.txt";
inline constexpr const char* CustomFileName = "custom.txt";
inline constexpr std::size_t LanguageNameSize = 260;
inline constexpr const char* HeaderDefault = "Error loading header";
inline constexpr const char* TextDefault = "Error loading text";

// The keys one lesson loads: header slot 0 receives key h<first_header>,
// text slot 0 key t<first_text>.
struct LessonKeys {
  int first_header = 0;
  int headers = 0;
  int first_text = 0;
  int texts = 0;
};
// Key ranges per lesson: first header key, header count, first text key,
// text count. The counts are those of the lessons' steps and headers.
inline constexpr std::array<LessonKeys, LessonCount> lesson_key_table = {{
    {0, 29, 0, 69},       // 1 Before Starting Engines
    {29, 9, 69, 10},      // 2 Prior to Engine Start or Push-out
    {38, 13, 79, 22},     // 3 Taxi
    {51, 12, 101, 29},    // 4 Before Take-Off
    {63, 16, 130, 26},    // 5 After Take-Off - Climb
    {79, 5, 156, 8},      // 6 Cruise
    {84, 15, 164, 23},    // 7 Descent
    {99, 10, 187, 15},    // 8 Before Landing
    {109, 14, 202, 22},   // 9 After Landing - Taxi
    {123, 26, 224, 42},   // 10 Parking
    {149, 92, 266, 158},  // 11 Origination Pre-Flight Inspection
    {241, 30, 424, 58},   // 12 Cockpit Clean-Up Inspection
    {271, 15, 482, 18},   // 13 APU Start
    {286, 2, 500, 29},    // 14 Engine Start
    {288, 5, 529, 24},    // 15 Take-Off
    {293, 2, 553, 5},     // 16 Landing
    {295, 6, 558, 30},    // 17 DFGS
    {301, 8, 588, 19},    // 18 ONS
    {309, 6, 607, 37},    // 19 PMS
}};

// The tables cover every key once, in order, and fit the slots.
constexpr bool lesson_key_table_covers_all_keys() {
  int h = 0, t = 0;
  for (const LessonKeys& k : lesson_key_table) {
    if (k.first_header != h || k.first_text != t || k.headers > HeaderSlots || k.texts > TextSlots) return false;
    h += k.headers;
    t += k.texts;
  }
  return h == HeaderKeyCount && t == TextKeyCount;
}
static_assert(lesson_key_table_covers_all_keys());

// The keys of lesson 1..19; false (and nothing) for any other number.
constexpr bool lesson_keys(int lesson, LessonKeys& out) {
  if (lesson < 1 || lesson > LessonCount) return false;
  out = lesson_key_table[static_cast<std::size_t>(lesson - 1)];
  return true;
}

// The texts of the lesson loaded last. Slots beyond its counts keep what an
// earlier lesson left there.
struct LessonTexts {
  char header[HeaderSlots][HeaderSlotSize] = {};
  char text[TextSlots][TextSlotSize] = {};
};

// The language file's name relative to the simulator folder: the folder and
// "english.txt" (language non-zero) or "custom.txt" (0), formed into a buffer
// of LanguageNameSize. A name that does not fit gives false and an empty
// name, read as a missing file, never a shortened name that would name
// another file.
bool language_file_name(const char* folder, int32_t language, char* out, std::size_t size);

// How the values of a parsed language file become UTF-8.
enum class LanguageEncoding : uint8_t {
  Utf8,       // valid UTF-8 (or plain ASCII), with or without a mark
  Utf16,      // was UTF-16; anything the conversion could not pair is replaced
  Western,    // 8-bit text that is not UTF-8: read as Windows-1252
  BrokenUtf8  // behind a UTF-8 mark but with invalid bytes: those are replaced
};

struct LanguageFile {
  ProfileFile profile;
  LanguageEncoding encoding = LanguageEncoding::Utf8;
};

// Parses `bytes` as a language file (any bytes are accepted).
void parse_language_file(LanguageFile& file, std::string_view bytes);
// Reads the file at `path`; a missing or unreadable file reads as empty
// (every key gives its default).
void read_language_file(LanguageFile& file, const std::string& path);

// One value as it reaches a slot: made UTF-8 by the file's encoding, cut at
// a NUL byte, cut to size - 1 bytes between characters, control characters
// shown as blanks, then split at every backslash, the empty pieces dropped
// and the rest joined with newlines; a value with nothing but backslashes
// (an empty one included) becomes " ". Returns the bytes written.
std::size_t convert_language_value(std::string_view raw, LanguageEncoding encoding, char* out, std::size_t size);

// Fills the slots of `lesson` from the parsed file, each missing key giving
// its default. Nothing for a lesson outside 1..19.
void fill_lesson_texts(LessonTexts& texts, const LanguageFile& file, int lesson);

// Reads the language file that the option names from the simulator folder,
// once, and fills the lesson's slots.
void load_lesson_texts(LessonTexts& texts, int lesson, int32_t language);

// UTF-8 helpers the guide and its tests share.
bool valid_utf8(std::string_view s);
// Characters (code points) in valid UTF-8 text.
std::size_t utf8_length(std::string_view s);
