// The language reader: key ranges, the value conversion, the encodings a
// user's editor may save in, and files that are damaged or missing.
#include "training/language.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/temp_folder.h"
#include "support/test_host.h"

namespace {

struct KeyRow {
  int lesson;
  int first_header, last_header, first_text, last_text;
};

// The rows follow on without gaps: each lesson's first header and first text is one past the
// previous lesson's last. lesson_keys must refuse any number outside 1 to 19.
TEST(LanguageKeys, EachLessonLoadsItsOwnKeyRanges) {
  const KeyRow rows[] = {
      {1, 0, 28, 0, 68},        {2, 29, 37, 69, 78},      {3, 38, 50, 79, 100},     {4, 51, 62, 101, 129},
      {5, 63, 78, 130, 155},    {6, 79, 83, 156, 163},    {7, 84, 98, 164, 186},    {8, 99, 108, 187, 201},
      {9, 109, 122, 202, 223},  {10, 123, 148, 224, 265}, {11, 149, 240, 266, 423}, {12, 241, 270, 424, 481},
      {13, 271, 285, 482, 499}, {14, 286, 287, 500, 528}, {15, 288, 292, 529, 552}, {16, 293, 294, 553, 557},
      {17, 295, 300, 558, 587}, {18, 301, 308, 588, 606}, {19, 309, 314, 607, 643},
  };
  for (const KeyRow& r : rows) {
    SCOPED_TRACE(r.lesson);
    LessonKeys k;
    ASSERT_TRUE(lesson_keys(r.lesson, k));
    EXPECT_EQ(k.first_header, r.first_header);
    // A count turns into a last index as first + count - 1. Lesson 13 starts its headers at 271
    // and has 15 of them, so its last header is 285.
    EXPECT_EQ(k.first_header + k.headers - 1, r.last_header);
    EXPECT_EQ(k.first_text, r.first_text);
    EXPECT_EQ(k.first_text + k.texts - 1, r.last_text);
  }
  LessonKeys k;
  // On refusal only the return value is checked, not what k holds.
  for (int n : {0, 20, -1, 1000}) EXPECT_FALSE(lesson_keys(n, k)) << n;
}

// Converts into a TextSlotSize buffer but takes size as the limit, so size must not exceed
// TextSlotSize. The returned count must equal the string's length and leave room for the
// terminator.
std::string convert(std::string_view raw, std::size_t size = HeaderSlotSize,
                    LanguageEncoding e = LanguageEncoding::Utf8) {
  char out[TextSlotSize];
  const std::size_t n = convert_language_value(raw, e, out, size);
  EXPECT_EQ(n, std::strlen(out));
  EXPECT_LT(n, size);
  return out;
}

// Each backslash ends a line. Runs of backslashes, and backslashes at either end, give no empty
// lines. A value with nothing left becomes a single blank.
TEST(LanguageValue, BackslashesBreakLinesAndEmptyPiecesAreDropped) {
  struct Row {
    const char* raw;
    const char* shown;
  } rows[] = {
      {"one\\two\\\\three", "one\ntwo\nthree"},
      {"\\lead and trail\\", "lead and trail"},
      {"plain", "plain"},
      {"", " "},
      {"\\", " "},
      {"\\\\\\\\", " "},
      {"tab\there", "tab here"},  // control characters show as blanks
      {"a\\ \\b", "a\n \nb"},     // a blank piece is not empty
  };
  for (const Row& r : rows) EXPECT_EQ(convert(r.raw), r.shown) << r.raw;
}

TEST(LanguageValue, LongValuesAreCutBetweenCharacters) {
  // The limit, not the input, sets the length: 150 bytes come back as 99 with the default size,
  // and 400 bytes come back as 299 with TextSlotSize.
  EXPECT_EQ(convert(std::string(150, 'x')), std::string(99, 'x'));
  EXPECT_EQ(convert(std::string(400, 'y'), TextSlotSize), std::string(299, 'y'));
  // 98 bytes and a two-byte character: the character does not fit and goes whole.
  const std::string cut = convert(std::string(98, 'a') + "\xC3\xA9" + "zz");
  // The cut stops at the first character that does not fit. The two bytes after it would fit, but
  // they are not taken.
  EXPECT_EQ(cut, std::string(98, 'a'));
  // Three-byte characters from the start: 33 of them fill 99 bytes exactly.
  std::string euros;
  // Forty three-byte characters make 120 bytes, which is past the limit, so the cut must land
  // between characters.
  for (int i = 0; i < 40; ++i) euros += "\xE2\x82\xAC";
  const std::string e = convert(euros);
  EXPECT_EQ(e.size(), 99u);
  // valid_utf8 shows that no partial character is left at the end.
  EXPECT_TRUE(valid_utf8(e));
  // The cut comes before the line breaks are made, so the read's limit
  // holds for the raw value.
  EXPECT_EQ(convert(std::string(98, 'b') + "\\c"), std::string(98, 'b'));
}

// The explicit length of 7 keeps the zero byte inside the input, and the conversion ends the value
// there.
TEST(LanguageValue, NulEndsTheValue) { EXPECT_EQ(convert(std::string("abc\0def", 7)), "abc"); }

// Parses the bytes first, then fills one lesson's slots from the parsed file. Lesson 1 is the
// default, and its keys start at h0 and t0.
struct Parsed {
  LanguageFile file;
  LessonTexts texts;
  explicit Parsed(const std::string& bytes, int lesson = 1) {
    parse_language_file(file, bytes);
    fill_lesson_texts(texts, file, lesson);
  }
};

// Widens each byte to one little-endian 16-bit unit with a zero high byte. This gives the right
// characters for ASCII and Latin-1 input only. The FF FE mark comes first unless bom is false.
std::string utf16le(const std::string& ascii_or_latin1, bool bom = true) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (char ch : ascii_or_latin1) {
    out.push_back(ch);
    out.push_back('\0');
  }
  return out;
}

// Each row gives the raw file, the h0 value expected in UTF-8 and the encoding the reader must
// report. Latin-1 and Windows-1252 bytes become multi-byte UTF-8; in Windows-1252, 80 becomes the
// euro sign and 93 a left double quote. A lone CR still ends a line. An invalid byte behind a
// UTF-8 mark becomes the replacement character, and the file then counts as BrokenUtf8.
TEST(LanguageFile, EncodingsBecomeUtf8) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* header0;
    LanguageEncoding encoding;
  } rows[] = {
      {"utf-8", "[HEADER]\nh0=Caf\xC3\xA9\n", "Caf\xC3\xA9", LanguageEncoding::Utf8},
      {"utf-8 with mark", "\xEF\xBB\xBF[HEADER]\r\nh0=Caf\xC3\xA9\r\n", "Caf\xC3\xA9", LanguageEncoding::Utf8},
      {"utf-16le", utf16le("[HEADER]\r\nh0=Caf\xE9\r\n"), "Caf\xC3\xA9", LanguageEncoding::Utf16},
      {"windows-1252", "[HEADER]\r\nh0=Caf\xE9 \x80 \x93\r\n", "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9C",
       LanguageEncoding::Western},
      {"cr line ends", "[HEADER]\rh0=one\rh1=two\r", "one", LanguageEncoding::Utf8},
      {"broken utf-8 behind a mark",
       "\xEF\xBB\xBF[HEADER]\nh0=a\xFF"
       "b\n",
       "a\xEF\xBF\xBD"
       "b",
       LanguageEncoding::BrokenUtf8},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Parsed p(r.bytes);
    EXPECT_EQ(p.file.encoding, r.encoding);
    EXPECT_STREQ(p.texts.header[0], r.header0);
  }
}

// Builds a big-endian file: the FE FF mark, then a zero before each ASCII byte. Its value ends
// with an unpaired high surrogate.
TEST(LanguageFile, Utf16BigEndianAndLoneSurrogatesGiveValidText) {
  std::string be = "\xFE\xFF";
  for (char ch : std::string("[HEADER]\nh0=ok")) {
    be.push_back('\0');
    be.push_back(ch);
  }
  // The lengths are written out because both literals hold zero bytes.
  be += std::string("\xD8\x00", 2);  // a high surrogate with no partner
  be += std::string("\0\n", 2);
  Parsed p(be);
  EXPECT_TRUE(valid_utf8(p.texts.header[0]));
  // rfind at position 0 is a starts-with test. Whatever takes the lone surrogate's place, the
  // value must still begin with ok.
  EXPECT_EQ(std::string(p.texts.header[0]).rfind("ok", 0), 0u);
}

// h0 appears twice and the first value is kept. h1 and t0 are absent, so they get the defaults. t1
// holds only two backslashes and becomes a blank; t2 gets one line break.
TEST(LanguageFile, MissingKeysGiveDefaultsAndTheFirstDuplicateWins) {
  Parsed p("[HEADER]\nh0=first\nh0=second\n[TEXT]\nt1=\\\\\nt2=a\\b\n");
  EXPECT_STREQ(p.texts.header[0], "first");
  EXPECT_STREQ(p.texts.header[1], "Error loading header");
  EXPECT_STREQ(p.texts.text[0], "Error loading text");
  EXPECT_STREQ(p.texts.text[1], " ");
  EXPECT_STREQ(p.texts.text[2], "a\nb");
}

// The slot index is the key minus the lesson's first key. Lesson 13 starts at h271 and t482, so
// h285 lands in header[14] and t499 in text[17].
TEST(LanguageFile, SlotsAreFilledFromTheLessonsFirstKey) {
  Parsed p("[HEADER]\nh271=apu first\nh285=apu last\n[TEXT]\nt482=step 0\nt499=step 17\n", 13);
  EXPECT_STREQ(p.texts.header[0], "apu first");
  EXPECT_STREQ(p.texts.header[14], "apu last");
  EXPECT_STREQ(p.texts.text[0], "step 0");
  EXPECT_STREQ(p.texts.text[17], "step 17");
  EXPECT_STREQ(p.texts.text[18], "");  // beyond the lesson: untouched
}

// The junk begins with a zero byte and then runs through other byte values, and the header after
// it is 100000 bytes long. Every slot must still come out as non-empty, valid UTF-8.
TEST(LanguageFile, JunkGivesTextsOrDefaults) {
  std::string junk = "[TEXT]\nt0=";
  for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>((i * 37) & 0xFF));
  junk += "\n[HEADER]\nh0=";
  junk += std::string(100000, 'L');
  Parsed p(junk);
  for (const char* s : {p.texts.header[0], p.texts.text[0], p.texts.text[1]}) {
    EXPECT_TRUE(valid_utf8(s));
    EXPECT_GT(std::strlen(s), 0u);
  }
  // The oversized header is cut at the limit, like any other value.
  EXPECT_EQ(std::strlen(p.texts.header[0]), 99u);
}

// Language 1 picks english.txt and 0 picks custom.txt; other values, such as 7, fall back to
// english.txt. A folder too long for the buffer gives false and leaves an empty name.
TEST(LanguageFileName, LanguageChoosesTheFileAndTooLongIsMissing) {
  char name[LanguageNameSize];
  ASSERT_TRUE(language_file_name(LanguageFolder, 1, name, sizeof name));
  EXPECT_STREQ(name, ".\\SimObjects\\Airplanes\\QX Korvale\\Language\\english.txt");
  ASSERT_TRUE(language_file_name(LanguageFolder, 0, name, sizeof name));
  EXPECT_STREQ(name, ".\\SimObjects\\Airplanes\\QX Korvale\\Language\\custom.txt");
  ASSERT_TRUE(language_file_name(LanguageFolder, 7, name, sizeof name));
  // Only the last 11 characters, the file name itself, are compared.
  EXPECT_STREQ(name + std::strlen(name) - 11, "english.txt");
  const std::string long_folder(250, 'f');
  EXPECT_FALSE(language_file_name(long_folder.c_str(), 1, name, sizeof name));
  EXPECT_STREQ(name, "");
  // 249 characters of folder: "custom.txt" fits in 259, "english.txt" needs 260 and a terminator.
  const std::string edge(249, 'f');
  EXPECT_TRUE(language_file_name(edge.c_str(), 0, name, sizeof name));
  EXPECT_FALSE(language_file_name(edge.c_str(), 1, name, sizeof name));
}

// Each test gets a fresh host whose simulator folder is a temporary folder with an empty language
// folder inside it. TearDown removes the host so that later tests do not see it.
class LanguageFolderTest : public ::testing::Test {
 protected:
  TempFolder folder;
  void SetUp() override {
    install_test_host();
    test_host().simulator_folder = folder.path.string();
    std::filesystem::create_directories(language());
  }
  void TearDown() override { uninstall_test_host(); }
  std::filesystem::path language() { return folder.path / "SimObjects" / "Airplanes" / "QX Korvale" / "Language"; }
};

// The language argument is read on every call, and each load sets every slot. The defaults after a
// failed load replace the earlier english header. Lesson 2's ten texts, t69 to t78, end at
// text[9].
TEST_F(LanguageFolderTest, TheOptionChoosesTheFileAtEachLoad) {
  write_file(language() / "english.txt", "[HEADER]\nh29=english\n[TEXT]\nt69=english text\n");
  LessonTexts t;
  load_lesson_texts(t, 2, 1);
  EXPECT_STREQ(t.header[0], "english");
  EXPECT_STREQ(t.text[0], "english text");
  load_lesson_texts(t, 2, 0);  // no custom.txt: every slot its default
  EXPECT_STREQ(t.header[0], "Error loading header");
  EXPECT_STREQ(t.text[9], "Error loading text");
  write_file(language() / "custom.txt", "[HEADER]\nh29=mine\n");
  load_lesson_texts(t, 2, 0);
  EXPECT_STREQ(t.header[0], "mine");
  EXPECT_STREQ(t.text[0], "Error loading text");
}

// A directory with the file's name reads as a missing file, so lesson 16's second header gets its
// default.
TEST_F(LanguageFolderTest, AFolderWhereTheFileBelongsReadsAsMissing) {
  std::filesystem::create_directories(language() / "custom.txt");
  LessonTexts t;
  load_lesson_texts(t, 16, 0);
  EXPECT_STREQ(t.header[1], "Error loading header");
}

}  // namespace
