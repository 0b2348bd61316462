// The text display of a control display unit: the performance management
// CDU, the navigation CDU and the ACARS pages on it. Every unit keeps one
// CduPage of its own shape (characters per line, number of lines, scratchpad
// width, fixed when the unit is built) and formats only its own lines into it;
// the page holds the scratchpad with the keypad's entry rules, the lit key
// labels and the power state, and routes the keys to the unit.
//
//   constexpr CduShape OnsShape{16, 8, 16};
//   CduPage ons_page = cdu_page(OnsShape);
//   ...
//   set_cdu_power(ons_page, power_state == 1);
//   format_line(ons_page, 3, " LAT  N %2d" "\xBA" "%4.1f'", degrees, minutes);
//
// Lines are always exactly as wide as the shape says: formatting is bounded,
// a longer text is cut at the last column and a shorter one padded with
// blanks, whatever the input. Bytes are kept as formatted, so the display
// byte 0xBA (DegreeMark), which the CDU font draws as a degree mark, stays in
// the line. Nothing here allocates: every buffer is a fixed array of the
// largest shape.
#pragma once

#include <cstdint>

// Compilers that can check printf formats check those of format_line.
#if defined(__GNUC__)
#define CDU_FORMAT_CHECK __attribute__((format(printf, 3, 4)))
#else
#define CDU_FORMAT_CHECK
#endif

constexpr int CduMaxColumns = 32;
constexpr int CduMaxRows = 16;
constexpr int CduMaxLineKeys = 8;  // line-select keys on each side
constexpr int CduMaxLights = 32;   // lit key labels (EXEC, MSG, ...)

// The display byte the CDU font draws as a degree mark.
constexpr char DegreeMark = '\xBA';

// One unit's display shape.
struct CduShape {
  int columns;             // characters per line, 1..CduMaxColumns
  int rows;                // display lines, 1..CduMaxRows
  int scratchpad_columns;  // characters the scratchpad takes, 0 (none)..columns
};

constexpr bool cdu_shape_fits(CduShape s) {
  return s.columns >= 1 && s.columns <= CduMaxColumns && s.rows >= 1 && s.rows <= CduMaxRows &&
         s.scratchpad_columns >= 0 && s.scratchpad_columns <= s.columns;
}

// The entry line under the display: what the crew typed, or a message that
// takes its place until it is cleared.
struct CduScratchpad {
  char text[CduMaxColumns + 1];  // the entry, `count` characters
  int count;
  char message[CduMaxColumns + 1];  // shown instead of the entry while message_shown
  bool message_shown;
  char shown[CduMaxColumns + 1];  // the line shown: message or entry, padded to the width
};

struct CduPage {
  CduShape shape;
  char line[CduMaxRows][CduMaxColumns + 1];  // rows 1..shape.rows, each shape.columns wide
  CduScratchpad scratchpad;
  uint32_t lights;                // lit key labels, bit n for light n
  bool powered;                   // without power every line shows blank and the keys are dead
  char blank[CduMaxColumns + 1];  // a blank line of the page's width
};

// A page of the shape, cut to the largest shape where it does not fit: every
// line blank, the scratchpad empty, the lights out, and no power until the
// unit gives it.
CduPage cdu_page(CduShape shape);

// ---- Lines -------------------------------------------------------------------------
// Formats line `row` (1..rows) with printf rules, cut and padded to the width.
// A row outside the page is left alone (returns false).
bool format_line(CduPage& page, int row, const char* format, ...) CDU_FORMAT_CHECK;
// The text as it stands (no formatting: '%' is shown as it is).
bool set_line(CduPage& page, int row, const char* text);
void blank_lines(CduPage& page);
// What the display shows on line `row`: the line, or blanks without power or
// outside the page.
const char* cdu_line(const CduPage& page, int row);

// ---- Scratchpad --------------------------------------------------------------------
// A character key: appends while the entry is shorter than the scratchpad
// width and no message is shown; false when refused.
bool scratchpad_type(CduPage& page, char c);
// CLR: clears a shown message, otherwise deletes the last character; false
// when there was nothing to clear.
bool scratchpad_clear(CduPage& page);
// CLR held: the message and the whole entry go.
void scratchpad_clear_all(CduPage& page);
// After an accepted entry: the entry goes (a message stays).
void clear_scratchpad_entry(CduPage& page);
// A message takes the scratchpad, cut to its width, until CLR clears it;
// null or empty clears it.
void show_cdu_message(CduPage& page, const char* text);
const char* scratchpad_entry(const CduPage& page);  // what was typed
bool scratchpad_empty(const CduPage& page);
// The scratchpad line as shown: the message or the entry, padded to the
// scratchpad width; blanks without power.
const char* cdu_scratchpad_line(const CduPage& page);

// ---- Lit key labels and power --------------------------------------------------------
void set_cdu_light(CduPage& page, int light, bool lit);
// Lit only with power.
bool cdu_light_lit(const CduPage& page, int light);
// Power only blanks what is shown and kills the keys: the lines, the entry
// and the lights stay as they were, for the unit to keep or reset.
void set_cdu_power(CduPage& page, bool powered);

// ---- Keys --------------------------------------------------------------------------
// A character key's code is the character itself (' ' .. '~'): '0'..'9',
// 'A'..'Z', '/', '.', '-', '+', ' '. The other keys the kit knows:
namespace CduKey {
constexpr int32_t Clear = 0x100;      // CLR
constexpr int32_t ClearAll = 0x101;   // CLR held down
constexpr int32_t LineLeft = 0x200;   // + n: the left line-select key n (1..CduMaxLineKeys)
constexpr int32_t LineRight = 0x300;  // + n: the right one
constexpr int32_t Unit = 0x1000;      // first of the unit's own keys (EXEC, MENU, page keys, ...)
constexpr int32_t line_left(int n) { return LineLeft + n; }
constexpr int32_t line_right(int n) { return LineRight + n; }
}  // namespace CduKey

bool is_character_key(int32_t key);
// The line-select key's number 1..CduMaxLineKeys, 0 for any other key.
int line_key_number(int32_t key);
bool is_left_line_key(int32_t key);
bool is_right_line_key(int32_t key);

// The owning unit's key handler: true when it took the key. Line-select keys
// and the unit's own keys reach the unit only through it.
using CduKeyHandler = bool (*)(CduPage& page, int32_t key);

// A key on the unit's keypad. Without power nothing happens. Otherwise the
// unit's handler sees the key first; what it leaves follows the keypad's entry
// rules: a character goes into the scratchpad, CLR clears one, CLR held all.
// True when the key was taken.
bool press_cdu_key(CduPage& page, CduKeyHandler unit, int32_t key);
