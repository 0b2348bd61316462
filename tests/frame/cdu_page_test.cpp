// The CDU text page: bounded, padded lines whatever the input; the
// scratchpad's entry rules; line-select keys routed to a small test unit;
// lit labels; power blanking.
#include "frame/cdu_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr CduShape NavShape{16, 8, 10};  // the navigation CDU's 16 x 8, a 10-character scratchpad

// Builds expected lines. padded fills a string with blanks up to the given width.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string padded(const std::string& s, int width) { return s + blanks(width - static_cast<int>(s.size())); }

// New pages start without power and then show blanks and refuse keys, so most tests power the page
// first.
CduPage powered_page(CduShape shape = NavShape) {
  CduPage page = cdu_page(shape);
  set_cdu_power(page, true);
  return page;
}

// ---- Lines ------------------------------------------------------------------------

struct LineCase {
  const char* name;
  void (*write)(CduPage& page);  // writes row 2
  std::string expected;          // the whole 16-character line
};

// Traces: "DIS  %03d TTG %3d" with 12345 and 100 formats to 18 characters, "DIS  12345 TTG 100",
// and the cut keeps the first 16. "%-40s|" pads X to 40 columns, and the cut drops the padding
// past column 16 and the bar. A NUL from %c becomes a blank instead of ending the line early.
// set_line takes its text literally, not as a format.
const LineCase line_cases[] = {
    {"short text padded", [](CduPage& p) { format_line(p, 2, "%s", "ABC"); }, padded("ABC", 16)},
    {"long text cut at the last column", [](CduPage& p) { format_line(p, 2, "%s", "ACARS DATA READY AND MUCH MORE"); },
     "ACARS DATA READY"},
    {"number wider than its field widens, then is cut",
     [](CduPage& p) { format_line(p, 2, "DIS  %03d TTG %3d", 12345, 100); }, "DIS  12345 TTG 1"},
    {"padding field wider than the line", [](CduPage& p) { format_line(p, 2, "%-40s|", "X"); }, padded("X", 16)},
    {"huge number", [](CduPage& p) { format_line(p, 2, "%.0f", 1e300); }, "1000000000000000"},
    {"a NUL character shows as a blank", [](CduPage& p) { format_line(p, 2, "A%cB", 0); }, padded("A B", 16)},
    {"degree byte kept", [](CduPage& p) { format_line(p, 2, " LAT  N %2d\xBA%4.1f'", 47, 30.5); },
     " LAT  N 47\xBA"
     "30.5'"},
    {"empty text blanks the line", [](CduPage& p) { format_line(p, 2, "%s", ""); }, blanks(16)},
    {"set_line shows a percent sign as it is", [](CduPage& p) { set_line(p, 2, "100% N1"); }, padded("100% N1", 16)},
    {"set_line cuts too", [](CduPage& p) { set_line(p, 2, "0123456789ABCDEFGHIJ"); }, "0123456789ABCDEF"},
    {"set_line with no text blanks", [](CduPage& p) { set_line(p, 2, nullptr); }, blanks(16)},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CduLines : public ::testing::TestWithParam<LineCase> {};

// Row 2 is stored in line[1] (rows count from 1). strlen shows the buffer is terminated at exactly
// 16, and the neighbouring rows prove the write stayed inside its row.
TEST_P(CduLines, LineIsExactlyTheWidthAndNeighboursStayBlank) {
  CduPage page = powered_page();
  GetParam().write(page);
  EXPECT_EQ(std::string(cdu_line(page, 2)), GetParam().expected) << GetParam().name;
  EXPECT_EQ(std::strlen(page.line[1]), 16u);
  EXPECT_EQ(std::string(cdu_line(page, 1)), blanks(16));
  EXPECT_EQ(std::string(cdu_line(page, 3)), blanks(16));
}

INSTANTIATE_TEST_SUITE_P(Formats, CduLines, ::testing::ValuesIn(line_cases));

// "  270" fills buffer columns 0 to 4, so the mark must sit at index 5 as a single byte.
TEST(CduPage, TheDegreeByteStaysOneColumnInTheBuffer) {
  CduPage page = powered_page();
  format_line(page, 5, "  %03d%cT / %4.0fNM", 270, DegreeMark, 12.0);
  EXPECT_EQ(static_cast<unsigned char>(page.line[4][5]), 0xBA);
  EXPECT_EQ(std::string(cdu_line(page, 5)), "  270\xBAT /   12NM");
}

// Each row is given 2000 characters on the largest page. A still-blank scratchpad line shows that
// nothing ran past the last line into the rest of the record.
TEST(CduPage, TheWidestPageNeverWritesPastItsLines) {
  CduPage page = powered_page(CduShape{CduMaxColumns, CduMaxRows, CduMaxColumns});
  const std::string very_long(1000, 'W');
  for (int row = 1; row <= CduMaxRows; ++row) format_line(page, row, "%s%s", very_long.c_str(), very_long.c_str());
  for (int row = 1; row <= CduMaxRows; ++row) {
    EXPECT_EQ(std::string(cdu_line(page, row)), std::string(CduMaxColumns, 'W')) << "row " << row;
  }
  // What follows the lines in the record is untouched.
  EXPECT_EQ(std::string(cdu_scratchpad_line(page)), blanks(CduMaxColumns));
}

// An 8-row page accepts rows 1 to 8. Writes elsewhere return false, and reading row 9 yields a
// blank line rather than failing.
TEST(CduPage, RowsOutsideThePageAreLeftAlone) {
  CduPage page = powered_page();
  EXPECT_FALSE(format_line(page, 0, "%s", "X"));
  EXPECT_FALSE(format_line(page, 9, "%s", "X"));
  EXPECT_FALSE(set_line(page, -1, "X"));
  EXPECT_TRUE(format_line(page, 8, "%s", "LAST"));
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(std::string(cdu_line(page, row)), blanks(16));
  EXPECT_EQ(std::string(cdu_line(page, 9)), blanks(16));  // shown as a blank line
}

// Each field over its maximum is cut on its own. The scratchpad is capped at CduMaxColumns, and a
// scratchpad wider than the page's columns does not fit.
TEST(CduPage, ShapeIsKeptOrCutToTheLargest) {
  const CduPage pms = cdu_page(CduShape{24, 5, 12});
  EXPECT_EQ(pms.shape.columns, 24);
  EXPECT_EQ(pms.shape.rows, 5);
  EXPECT_EQ(pms.shape.scratchpad_columns, 12);
  EXPECT_EQ(std::strlen(pms.line[0]), 24u);
  EXPECT_TRUE(cdu_shape_fits(CduShape{24, 5, 12}));

  const CduShape too_big{100, 40, 200};
  EXPECT_FALSE(cdu_shape_fits(too_big));
  const CduPage cut = cdu_page(too_big);
  EXPECT_EQ(cut.shape.columns, CduMaxColumns);
  EXPECT_EQ(cut.shape.rows, CduMaxRows);
  EXPECT_EQ(cut.shape.scratchpad_columns, CduMaxColumns);
  EXPECT_FALSE(cdu_shape_fits(CduShape{16, 8, 17}));  // a scratchpad wider than the line
}

// ---- Scratchpad ---------------------------------------------------------------------
// Steps: a character is typed; '<' is CLR, '#' is CLR held, '!' shows the
// message "CHECK ALTITUDE" (cut to the 10-character pad), '=' clears the
// entry as after an accepted entry.

struct PadCase {
  const char* name;
  const char* steps;
  std::string shown;  // the scratchpad line, 10 characters
  std::string entry;
};

// Traces: "0123456789AB" takes ten characters and refuses A and B. In "AB!<" the first CLR removes
// the message, not a character. In "AB!=" the entry is gone while the message still shows.
const PadCase pad_cases[] = {
    {"typing appends", "N47/", padded("N47/", 10), "N47/"},
    {"up to the width and no more", "0123456789AB", "0123456789", "0123456789"},
    {"CLR deletes the last character", "ABC<", padded("AB", 10), "AB"},
    {"CLR on an empty pad does nothing", "<<A", padded("A", 10), "A"},
    {"CLR held clears everything", "ABC#", blanks(10), ""},
    {"a message takes the pad, cut to its width", "AB!", "CHECK ALTI", "AB"},
    {"typing is refused while the message shows", "AB!CD", "CHECK ALTI", "AB"},
    {"CLR clears the message and the entry shows again", "AB!<", padded("AB", 10), "AB"},
    {"the next CLR deletes again", "AB!<<", padded("A", 10), "A"},
    {"CLR held clears message and entry", "AB!#", blanks(10), ""},
    {"an accepted entry goes, the message stays", "AB!=", "CHECK ALTI", ""},
    {"after clearing the pad takes new entries", "0123456789#XY", padded("XY", 10), "XY"},
};

void PrintTo(const PadCase& c, std::ostream* os) { *os << c.name << " (" << c.steps << ")"; }

class CduScratchpadRules : public ::testing::TestWithParam<PadCase> {};

// A null unit means every key goes straight to the keypad's own rules.
TEST_P(CduScratchpadRules, StepsGiveTheShownLine) {
  CduPage page = powered_page();
  for (const char* s = GetParam().steps; *s != '\0'; ++s) {
    switch (*s) {
      case '<':
        press_cdu_key(page, nullptr, CduKey::Clear);
        break;
      case '#':
        press_cdu_key(page, nullptr, CduKey::ClearAll);
        break;
      case '!':
        show_cdu_message(page, "CHECK ALTITUDE");
        break;
      case '=':
        clear_scratchpad_entry(page);
        break;
      default:
        press_cdu_key(page, nullptr, *s);
    }
  }
  EXPECT_EQ(std::string(cdu_scratchpad_line(page)), GetParam().shown) << GetParam().name;
  EXPECT_EQ(std::string(scratchpad_entry(page)), GetParam().entry) << GetParam().name;
  // Emptiness follows the entry, not the shown line: after "AB!=" the message shows but the pad
  // counts as empty.
  EXPECT_EQ(scratchpad_empty(page), GetParam().entry.empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, CduScratchpadRules, ::testing::ValuesIn(pad_cases));

// Uses a 2-column scratchpad. The third character is refused and CLR is taken. Line keys and unit
// keys return false with no unit to take them. A 0-column pad refuses typing and shows an empty
// string.
TEST(CduPage, KeysReportWhetherTheyWereTaken) {
  CduPage page = powered_page(CduShape{16, 8, 2});
  EXPECT_TRUE(press_cdu_key(page, nullptr, 'A'));
  EXPECT_TRUE(press_cdu_key(page, nullptr, 'B'));
  EXPECT_FALSE(press_cdu_key(page, nullptr, 'C'));  // full
  EXPECT_TRUE(press_cdu_key(page, nullptr, CduKey::Clear));
  EXPECT_FALSE(press_cdu_key(page, nullptr, CduKey::line_left(1)));  // no unit takes it
  EXPECT_FALSE(press_cdu_key(page, nullptr, CduKey::Unit + 3));
  EXPECT_EQ(std::string(scratchpad_entry(page)), "A");

  CduPage no_pad = powered_page(CduShape{8, 1, 0});
  EXPECT_FALSE(press_cdu_key(no_pad, nullptr, 'A'));
  EXPECT_EQ(std::string(cdu_scratchpad_line(no_pad)), "");
}

// ---- Keys to the unit ------------------------------------------------------------------

struct KeyCodeCase {
  int32_t key;
  int number;
  bool left;
  bool right;
  bool character;
};

void PrintTo(const KeyCodeCase& c, std::ostream* os) { *os << "key 0x" << std::hex << c.key; }

class CduKeyCodes : public ::testing::TestWithParam<KeyCodeCase> {};

TEST_P(CduKeyCodes, Decode) {
  const KeyCodeCase& k = GetParam();
  EXPECT_EQ(line_key_number(k.key), k.number) << k.key;
  EXPECT_EQ(is_left_line_key(k.key), k.left) << k.key;
  EXPECT_EQ(is_right_line_key(k.key), k.right) << k.key;
  EXPECT_EQ(is_character_key(k.key), k.character) << k.key;
}

// Line keys are numbered 1 to CduMaxLineKeys. The base code itself, number 0, and CduMaxLineKeys +
// 1 decode as no line key. Printable characters, space included, are character keys; 0x7F and
// CduKey::Unit are not.
INSTANTIATE_TEST_SUITE_P(
    Codes, CduKeyCodes,
    ::testing::Values(KeyCodeCase{CduKey::line_left(1), 1, true, false, false},
                      KeyCodeCase{CduKey::line_left(CduMaxLineKeys), CduMaxLineKeys, true, false, false},
                      KeyCodeCase{CduKey::line_right(3), 3, false, true, false},
                      KeyCodeCase{CduKey::LineLeft, 0, false, false, false},
                      KeyCodeCase{CduKey::line_left(CduMaxLineKeys + 1), 0, false, false, false},
                      KeyCodeCase{CduKey::line_right(0), 0, false, false, false},
                      KeyCodeCase{CduKey::Clear, 0, false, false, false}, KeyCodeCase{'A', 0, false, false, true},
                      KeyCodeCase{'/', 0, false, false, true}, KeyCodeCase{' ', 0, false, false, true},
                      KeyCodeCase{0x7F, 0, false, false, false}, KeyCodeCase{CduKey::Unit, 0, false, false, false}));

// A small unit on the page: a left line-select key enters the scratchpad
// into the field of its line; EXEC puts its light out; everything else it
// leaves to the keypad's rules.
constexpr int32_t ExecKey = CduKey::Unit + 1;
constexpr int ExecLight = 0;
// Every key handed to test_unit_key, in order; shared, so the fixture clears it before each test.
std::vector<int32_t> keys_seen;

// Returns true when it takes the key. A left key writes "<" plus the entry into the row numbered
// by the key, then clears the entry.
bool test_unit_key(CduPage& page, int32_t key) {
  keys_seen.push_back(key);
  if (is_left_line_key(key) && !scratchpad_empty(page)) {
    format_line(page, line_key_number(key), "<%s", scratchpad_entry(page));
    clear_scratchpad_entry(page);
    return true;
  }
  if (key == ExecKey) {
    set_cdu_light(page, ExecLight, false);
    return true;
  }
  return false;
}

class CduUnitKeys : public ::testing::Test {
 protected:
  CduPage page = powered_page();
  void SetUp() override { keys_seen.clear(); }
  // Sends each character through press_cdu_key with the test unit attached.
  void type(const char* text) {
    for (; *text != '\0'; ++text) press_cdu_key(page, test_unit_key, *text);
  }
};

// "250" entered with left key 3 shows "<250" on row 3 and empties the pad.
TEST_F(CduUnitKeys, LineSelectKeysReachTheUnit) {
  type("250");
  EXPECT_TRUE(press_cdu_key(page, test_unit_key, CduKey::line_left(3)));
  EXPECT_EQ(std::string(cdu_line(page, 3)), padded("<250", 16));
  EXPECT_TRUE(scratchpad_empty(page));
  // The right key is not the unit's here: seen, not taken, nothing changes.
  type("7");
  EXPECT_FALSE(press_cdu_key(page, test_unit_key, CduKey::line_right(3)));
  EXPECT_EQ(std::string(scratchpad_entry(page)), "7");
  EXPECT_EQ(keys_seen.back(), CduKey::line_right(3));
  // With an empty pad the unit leaves the left key too.
  press_cdu_key(page, test_unit_key, CduKey::Clear);
  EXPECT_FALSE(press_cdu_key(page, test_unit_key, CduKey::line_left(2)));
  EXPECT_EQ(std::string(cdu_line(page, 2)), blanks(16));
}

// The unit is called even for character keys and CLR, before the keypad's own rules apply.
TEST_F(CduUnitKeys, TheUnitSeesEveryKeyFirst) {
  type("A");
  press_cdu_key(page, test_unit_key, CduKey::Clear);
  press_cdu_key(page, test_unit_key, ExecKey);
  EXPECT_EQ(keys_seen, (std::vector<int32_t>{'A', CduKey::Clear, ExecKey}));
}

// Lights go dark without power but keep their state, so light 5 is lit again once power returns.
// Index CduMaxLights reads as unlit, and -1 is not stored.
TEST_F(CduUnitKeys, LitLabelsFollowTheUnitAndThePower) {
  set_cdu_light(page, ExecLight, true);
  set_cdu_light(page, 5, true);
  EXPECT_TRUE(cdu_light_lit(page, ExecLight));
  EXPECT_TRUE(cdu_light_lit(page, 5));
  EXPECT_FALSE(cdu_light_lit(page, 1));
  press_cdu_key(page, test_unit_key, ExecKey);
  EXPECT_FALSE(cdu_light_lit(page, ExecLight));
  EXPECT_TRUE(cdu_light_lit(page, 5));
  set_cdu_power(page, false);
  EXPECT_FALSE(cdu_light_lit(page, 5));
  EXPECT_FALSE(cdu_light_lit(page, CduMaxLights));  // no such light
  set_cdu_light(page, -1, true);                    // ignored
  set_cdu_power(page, true);
  EXPECT_TRUE(cdu_light_lit(page, 5));
}

// Power-off blanks what is shown but keeps the page's text and entry. Keys then return false
// without reaching the unit.
TEST_F(CduUnitKeys, WithoutPowerTheDisplayIsBlankAndTheKeysDead) {
  format_line(page, 1, "%s", " INITIALIZATION ");
  type("N47");
  set_cdu_power(page, false);
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(std::string(cdu_line(page, row)), blanks(16)) << row;
  EXPECT_EQ(std::string(cdu_scratchpad_line(page)), blanks(10));
  keys_seen.clear();
  EXPECT_FALSE(press_cdu_key(page, test_unit_key, 'X'));
  EXPECT_FALSE(press_cdu_key(page, test_unit_key, CduKey::line_left(1)));
  EXPECT_FALSE(press_cdu_key(page, test_unit_key, CduKey::ClearAll));
  EXPECT_TRUE(keys_seen.empty()) << "a dead keypad calls no unit";
  // Power back: what the unit had written shows again, the entry unchanged.
  set_cdu_power(page, true);
  EXPECT_EQ(std::string(cdu_line(page, 1)), " INITIALIZATION ");
  EXPECT_EQ(std::string(cdu_scratchpad_line(page)), padded("N47", 10));
}

TEST(CduPage, ANewPageHasNoPowerUntilTheUnitGivesIt) {
  CduPage page = cdu_page(NavShape);
  EXPECT_FALSE(page.powered);
  EXPECT_FALSE(press_cdu_key(page, nullptr, 'A'));
  EXPECT_EQ(std::string(cdu_line(page, 1)), blanks(16));
}

}  // namespace
