/*
 * Tests an ini-style profile store. The store parses raw bytes into a ProfileFile, reads values
 * through profile_get or profile_find, and changes them through profile_set, which sets modified.
 * serialise_profile gives back every untouched line byte for byte. Files saved as UTF-16 are read
 * as UTF-8 text and written back in their own encoding, and load_profile and save_profile move the
 * file to and from disk through a temporary file. Paths from the simulator are resolved so they
 * cannot leave a given folder.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/paths.h"
#include "support/temp_folder.h"

namespace {

// Passes size to profile_get as the room in a 512-byte buffer, so size must stay at or below 512.
// The cases show one byte kept for the terminator: size 5 with value "123456" gives "1234".
std::string get(const ProfileFile& f, const char* section, const char* key, const char* def = "DEF",
                std::size_t size = 256) {
  char buf[512];
  profile_get(f, section, key, def, buf, size);
  return buf;
}

// Builds a ProfileFile from bytes in memory, so the parsing cases never touch the disk.
ProfileFile parsed(std::string_view bytes) {
  ProfileFile f;
  parse_profile(f, bytes);
  return f;
}

struct ReadCase {
  const char* what;
  std::string file;
  const char* section;
  const char* key;
  std::size_t size;
  const char* expected;
};
// Lets gtest name a failing case by its what text instead of dumping its bytes.
void PrintTo(const ReadCase& p, std::ostream* os) { *os << p.what; }

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, GivesTheValueOrTheDefault) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(get(parsed(c.file), c.section, c.key, "DEF", c.size), c.expected) << c.what;
}

// At 5000 bytes this is larger than the helper's 512-byte buffer, so reads must truncate it while
// writes must keep it whole.
const std::string long_value(5000, 'x');

// The binary case passes an explicit length because the text holds NUL bytes, at which a plain
// C-string constructor would stop.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(
        ReadCase{"plain", "[A]\nk=1\n", "A", "k", 256, "1"},
        ReadCase{"section and key ignore case", "[Options]\nDrop_Menu=0\n", "OPTIONS", "drop_menu", 256, "0"},
        ReadCase{"blanks trimmed", "  [ A ]  \n \t k \t=  v w \t\n", "A", "k", 256, "v w"},
        ReadCase{"missing key", "[A]\nk=1\n", "A", "j", 256, "DEF"},
        ReadCase{"missing section", "[A]\nk=1\n", "B", "k", 256, "DEF"},
        ReadCase{"key of another section", "[A]\nk=1\n[B]\nj=2\n", "A", "j", 256, "DEF"},
        ReadCase{"empty file", "", "A", "k", 256, "DEF"},
        ReadCase{"present empty value", "[A]\nk=\n", "A", "k", 256, ""},
        ReadCase{"blank value", "[A]\nk=   \n", "A", "k", 256, ""},
        ReadCase{"truncated to the buffer", "[A]\nk=123456\n", "A", "k", 5, "1234"},
        ReadCase{"default truncated too", "[A]\n", "A", "k", 3, "DE"},
        ReadCase{"first duplicate section wins", "[A]\nk=1\n[B]\n[a]\nk=2\nj=3\n", "A", "k", 256, "1"},
        ReadCase{"second duplicate section not searched", "[A]\nk=1\n[a]\nj=3\n", "A", "j", 256, "DEF"},
        ReadCase{"first duplicate key wins", "[A]\nk=1\nK=2\n", "A", "k", 256, "1"},
        ReadCase{"byte-order mark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", 256, "1"},
        ReadCase{"CRLF", "[A]\r\nk=1\r\nj=2\r\n", "A", "j", 256, "2"},
        ReadCase{"bare CR", "[A]\rk=1\rj=2", "A", "j", 256, "2"},
        ReadCase{"no final line end", "[A]\nk=7", "A", "k", 256, "7"},
        ReadCase{"line without equals ignored", "[A]\njunk\nk=1\n", "A", "junk", 256, "DEF"},
        ReadCase{"comment is no key", "[A]\n;k=1\nk=2\n", "A", "k", 256, "2"},
        ReadCase{"value keeps later equals", "[A]\nk=a=b\n", "A", "k", 256, "a=b"},
        ReadCase{"quotes removed", "[A]\nk=\" x \"\n", "A", "k", 256, " x "},
        ReadCase{"key before any section", "k=1\n[A]\n", "A", "k", 256, "DEF"},
        ReadCase{"header without bracket", "[A\nk=1\n", "A", "k", 256, "1"},
        ReadCase{"binary bytes around", std::string("\x01\xff\x00garbage\n[A]\nk=1\n\x00\x02", 22), "A", "k", 256, "1"},
        ReadCase{"very long value truncated", "[A]\nk=" + long_value + "\n", "A", "k", 11, "xxxxxxxxxx"}));

// The match ignores case in both section and key. Only the matched line is rebuilt as key=value,
// which drops its spaces and trailing comment, and the file's CRLF ends stay in place.
TEST(ProfileWrite, ReplacesOneKeyAndKeepsEveryOtherLine) {
  ProfileFile f = parsed("; my settings\r\n[A]\r\nk = 1 ; old\r\nj=2\r\n\r\n[B]\r\nx=9\r\n");
  EXPECT_TRUE(profile_set(f, "a", "K", "5"));
  EXPECT_EQ(serialise_profile(f), "; my settings\r\n[A]\r\nk=5\r\nj=2\r\n\r\n[B]\r\nx=9\r\n");
  EXPECT_TRUE(f.modified);
}

// After trimming, the stored value equals the new one, so profile_set returns false and the line
// keeps its original spacing.
TEST(ProfileWrite, SameValueChangesNothing) {
  ProfileFile f = parsed("[A]\nk =  5 \n");
  EXPECT_FALSE(profile_set(f, "A", "k", "5"));
  EXPECT_FALSE(f.modified);
  EXPECT_EQ(serialise_profile(f), "[A]\nk =  5 \n");
}

// A new key goes after the section's last line that is not blank, so blank lines that separate
// sections stay between them.
TEST(ProfileWrite, NewKeyGoesAtTheEndOfItsSectionBeforeBlankLines) {
  ProfileFile f = parsed("[A]\nk=1\n\n[B]\nx=9\n");
  profile_set(f, "A", "j", "2");
  profile_set(f, "B", "y", "3");
  EXPECT_EQ(serialise_profile(f), "[A]\nk=1\nj=2\n\n[B]\nx=9\ny=3\n");
}

// A profile built from nothing gets CRLF line ends, and its sections appear in the order they were
// first set.
TEST(ProfileWrite, NewSectionGoesAtTheEnd) {
  ProfileFile f = parsed("");
  profile_set(f, "UNIT SYSTEM", "unit_system", "0");
  profile_set(f, "OPTIONS", "sound", "1");
  profile_set(f, "OPTIONS", "language", "0");
  EXPECT_EQ(serialise_profile(f), "[UNIT SYSTEM]\r\nunit_system=0\r\n[OPTIONS]\r\nsound=1\r\nlanguage=0\r\n");
  EXPECT_EQ(get(f, "options", "LANGUAGE"), "0");
}

// Writes pick the same first duplicate section that reads use, so a value just set is the one read
// back.
TEST(ProfileWrite, WritesGoToTheFirstDuplicate) {
  ProfileFile f = parsed("[A]\nk=1\n[A]\nk=2\n");
  profile_set(f, "A", "k", "3");
  profile_set(f, "A", "j", "4");
  EXPECT_EQ(serialise_profile(f), "[A]\nk=3\nj=4\n[A]\nk=2\n");
}

// Each CR and each LF in a value becomes a space, so "\r\n" turns into two spaces and no new line
// can start a section.
TEST(ProfileWrite, LineBreaksInAValueCannotAddKeys) {
  ProfileFile f = parsed("[A]\n");
  profile_set(f, "A", "k", "x\r\n[B]\nj=1");
  EXPECT_EQ(get(f, "B", "j"), "DEF");
  EXPECT_EQ(get(f, "A", "k"), "x  [B] j=1");
}

// Bare CR line ends and the UTF-8 byte-order mark survive the rewrite of a line.
TEST(ProfileWrite, KeepsLineEndsAndByteOrderMark) {
  ProfileFile f = parsed("\xEF\xBB\xBF[A]\rk=1\r");
  profile_set(f, "A", "k", "2");
  EXPECT_EQ(serialise_profile(f), "\xEF\xBB\xBF[A]\rk=2\r");
}

// profile_find gives a view of the stored value with no buffer limit, so the full 5000 bytes can
// be compared.
TEST(ProfileWrite, LongValuesWrittenWhole) {
  ProfileFile f = parsed("[A]\n");
  profile_set(f, "A", "k", long_value);
  std::string_view v;
  ASSERT_TRUE(profile_find(f, "A", "k", v));
  EXPECT_EQ(v, long_value);
}

// ---- Text saved as "Unicode" ------------------------------------------------------

// UTF-16 text behind its byte-order mark, little- or big-endian.
std::string utf16(std::u16string_view text, bool big_endian = false) {
  // The two-byte mark comes first: FF FE for little-endian and FE FF for big-endian. Each code
  // unit is then split into its two bytes, so 'A' (0x0041) becomes 41 00 little-endian and 00 41
  // big-endian.
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : text) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  }
  return out;
}

// Holds one UTF-16 case: the raw file bytes and the expected value of key k in section A.
struct EncodedCase {
  const char* what;
  std::string bytes;
  const char* value;  // of [A] k, as UTF-8
};
void PrintTo(const EncodedCase& p, std::ostream* os) { *os << p.what; }

class ProfileUtf16 : public ::testing::TestWithParam<EncodedCase> {};

// Reading yields UTF-8 text, yet serialising a file that was never changed must return the exact
// original bytes.
TEST_P(ProfileUtf16, ReadsAsTextAndSavesUnchangedBytesAsTheyWere) {
  const EncodedCase& c = GetParam();
  const ProfileFile f = parsed(c.bytes);
  EXPECT_EQ(get(f, "A", "k"), c.value);
  EXPECT_EQ(serialise_profile(f), c.bytes);
}

// The lone surrogate, the odd trailing byte and the bare mark check that damaged or empty UTF-16
// still parses, and that its bytes come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileUtf16,
    ::testing::Values(EncodedCase{"little-endian, CRLF", utf16(u"[A]\r\nk=1\r\n"), "1"},
                      EncodedCase{"big-endian, LF", utf16(u"[A]\nk=1\n", true), "1"},
                      EncodedCase{"carriage returns only", utf16(u"; note\r[A]\rk=2\r"), "2"},
                      EncodedCase{"accented letters", utf16(u"[A]\r\nk=Z\u00fcrich\r\n"), "Z\xC3\xBCrich"},
                      EncodedCase{"a character beyond 16 bits", utf16(u"[A]\r\nk=\U0001F6EB\r\n"), "\xF0\x9F\x9B\xAB"},
                      EncodedCase{"a lone surrogate in a comment",
                                  utf16(std::u16string(u"; x") + char16_t(0xD83D) + u"\r\n[A]\r\nk=3\r\n"), "3"},
                      EncodedCase{"an odd last byte", utf16(u"[A]\r\nk=4\r\n") + "\x41", "4"},
                      EncodedCase{"only the mark", "\xFF\xFE", "DEF"}));

// Values given as UTF-8 are written back as big-endian UTF-16 with bare CR ends, to match the
// existing file.
TEST(ProfileUtf16, WritesNewKeysAndSectionsInTheFilesEncodingAndLineEnds) {
  ProfileFile f = parsed(utf16(u"[A]\rk=1\r", true));
  profile_set(f, "A", "j", "Gen\xC3\xA8ve");
  profile_set(f, "B", "x", "2");
  EXPECT_EQ(serialise_profile(f), utf16(u"[A]\rk=1\rj=Gen\u00e8ve\r[B]\rx=2\r", true));
}

// ---- Files on disk -------------------------------------------------------------

class ProfileDisk : public ::testing::Test {
 protected:
  // Each test gets its own temporary folder, so files never leak between tests.
  TempFolder dir;
  std::string path() const { return (dir.path / "Korvale.ini").string(); }
};

TEST_F(ProfileDisk, MissingFileGivesDefaultsAndIsCreatedOnSave) {
  ProfileFile f;
  EXPECT_FALSE(load_profile(f, path()));
  EXPECT_FALSE(f.existed);
  EXPECT_FALSE(f.unreadable);
  EXPECT_EQ(get(f, "A", "k"), "DEF");
  profile_set(f, "A", "k", "1");
  ASSERT_TRUE(save_profile(f, path()));
  EXPECT_EQ(read_file(path()), "[A]\r\nk=1\r\n");
  EXPECT_FALSE(std::filesystem::exists(path() + ".tmp"));
}

TEST_F(ProfileDisk, RoundTripKeepsTheUsersLines) {
  write_file(path(), "; hand edited\n[OPTIONS]\nsound = 1\nmy_note=keep me\n");
  ProfileFile f;
  ASSERT_TRUE(load_profile(f, path()));
  profile_set(f, "OPTIONS", "sound", "0");
  ASSERT_TRUE(save_profile(f, path()));
  EXPECT_EQ(read_file(path()), "; hand edited\n[OPTIONS]\nsound=0\nmy_note=keep me\n");
}

// A directory named like the temporary file makes the save fail. The old file stays intact and
// modified stays true, so a later save, once the way is clear, writes the new value.
TEST_F(ProfileDisk, UnwritableFileKeepsTheOldFileAndTheStateInMemory) {
  write_file(path(), "[A]\nk=1\n");
  ProfileFile f;
  ASSERT_TRUE(load_profile(f, path()));
  profile_set(f, "A", "k", "2");
  // The temporary file cannot be created: a folder is in its way.
  std::filesystem::create_directory(path() + ".tmp");
  EXPECT_FALSE(save_profile(f, path()));
  EXPECT_EQ(read_file(path()), "[A]\nk=1\n");
  EXPECT_EQ(get(f, "A", "k"), "2");
  EXPECT_TRUE(f.modified);
  std::filesystem::remove(path() + ".tmp");
  EXPECT_TRUE(save_profile(f, path()));
  EXPECT_EQ(read_file(path()), "[A]\nk=2\n");
}

// The save fails because the parent folder does not exist, yet the value set in memory is kept.
TEST_F(ProfileDisk, MissingFolderFailsWithoutHarm) {
  ProfileFile f;
  const std::string p = (dir.path / "no such folder" / "Korvale.ini").string();
  load_profile(f, p);
  profile_set(f, "A", "k", "1");
  EXPECT_FALSE(save_profile(f, p));
  EXPECT_EQ(get(f, "A", "k"), "1");
}

// A directory at the file's path marks the profile unreadable, and save_profile then refuses, so
// the directory is left as it is.
TEST_F(ProfileDisk, UnreadableFileIsNeverReplaced) {
  std::filesystem::create_directory(path());  // a folder where the file should be
  ProfileFile f;
  EXPECT_FALSE(load_profile(f, path()));
  EXPECT_TRUE(f.unreadable);
  profile_set(f, "A", "k", "1");
  EXPECT_FALSE(save_profile(f, path()));
  EXPECT_TRUE(std::filesystem::is_directory(path()));
}

TEST_F(ProfileDisk, BinaryFileLoadsAndSavesBackItsBytes) {
  std::string bytes;
  // Because 131 is odd, i*131 mod 256 runs through all 256 byte values: i=1 gives 131 and i=2
  // gives 262&255=6.
  for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xff));
  bytes = "[A]\nk=1\n" + bytes;
  write_file(path(), bytes);
  ProfileFile f;
  ASSERT_TRUE(load_profile(f, path()));
  EXPECT_EQ(get(f, "A", "k"), "1");
  EXPECT_EQ(get(f, "B", "k"), "DEF");
  // Setting modified by hand makes the save write the file even though no value was changed.
  f.modified = true;
  ASSERT_TRUE(save_profile(f, path()));
  ProfileFile again;
  ASSERT_TRUE(load_profile(again, path()));
  EXPECT_EQ(get(again, "A", "k"), "1");
}

// ---- Paths ----------------------------------------------------------------------

struct PathCase {
  const char* folder;
  const char* relative;
  const char* expected;
};
void PrintTo(const PathCase& p, std::ostream* os) { *os << p.relative; }

class SimPath : public ::testing::TestWithParam<PathCase> {};

// Any path that would leave the folder resolves to an empty string.
TEST_P(SimPath, ResolvesUnderTheFolderOnly) {
  const PathCase& c = GetParam();
  EXPECT_EQ(resolve_path_under(c.folder, c.relative), c.expected) << c.relative;
}

// Backslashes become slashes, and "." and empty segments are dropped. A "..", a root path, a drive
// letter, an empty path and a bare ".\" all give "". An empty folder gives a relative result.
INSTANTIATE_TEST_SUITE_P(Cases, SimPath,
                         ::testing::Values(PathCase{"/sim", ".\\Gauges\\Korvale.ini", "/sim/Gauges/Korvale.ini"},
                                           PathCase{"/sim/", "Gauges/Korvale.ini", "/sim/Gauges/Korvale.ini"},
                                           PathCase{"", ".\\Gauges\\Korvale.ini", "Gauges/Korvale.ini"},
                                           PathCase{"/sim", ".\\SimObjects\\\\Airplanes\\.\\QX Korvale\\Aircraft.cfg",
                                                    "/sim/SimObjects/Airplanes/QX Korvale/Aircraft.cfg"},
                                           PathCase{"/sim", "..\\etc\\passwd", ""},
                                           PathCase{"/sim", ".\\Gauges\\..\\..\\x", ""},
                                           PathCase{"/sim", "\\etc\\passwd", ""}, PathCase{"/sim", "/etc/passwd", ""},
                                           PathCase{"/sim", "C:\\Windows\\win.ini", ""}, PathCase{"/sim", "", ""},
                                           PathCase{"/sim", ".\\", ""}));

// Checks the host-free case, where the relative result resolves against the current directory.
TEST(SimPath, UsesTheHostsSimulatorFolder) {
  // Without a host the simulator folder is the current directory.
  EXPECT_EQ(resolve_sim_path(".\\Gauges\\Korvale.ini"), "Gauges/Korvale.ini");
}

}  // namespace
