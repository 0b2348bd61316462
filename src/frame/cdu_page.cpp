/*
 * Keeps one control display unit's text in fixed arrays: its lines, the scratchpad entry line, the
 * lit-label bits and a power flag, with every line cut and padded to the page's width. cdu_page
 * clamps the shape once and blanks the buffers, so later calls can index by the shape without
 * range checks. Lines are written by format_line or set_line and read through cdu_line, which
 * gives the blank line when the page has no power. Each scratchpad change ends in refresh_shown,
 * which rebuilds the shown line from the message when one is up, otherwise from the entry.
 * press_cdu_key lets the unit's handler take a key first, then applies the character, CLR and
 * CLR-held rules.
 */
#include "frame/cdu_page.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Writes `columns` blanks and the end mark, so `out` needs columns+1 bytes; each caller passes a
// CduMaxColumns+1 buffer and a clamped width.
void fill_blank(char* out, int columns) {
  std::memset(out, ' ', static_cast<std::size_t>(columns));
  out[columns] = '\0';
}

// Formats into `out` (room for `columns` characters and the end mark), cut at
// the width and padded with blanks. A NUL the format produced (a "%c" of 0)
// would end the line early: it shows as a blank.
void write_padded(char* out, int columns, const char* format, va_list args) {
  // vsnprintf returns the full length it wanted. With 16 columns, a 20-character result gives
  // n=20: 16 are kept and the end mark lands at out[16]. "LAT" gives n=3, and columns 3..15 are
  // padded. A negative n keeps nothing.
  const int n = std::vsnprintf(out, static_cast<std::size_t>(columns) + 1, format, args);
  const int kept = n < 0 ? 0 : std::min(n, columns);
  for (int i = 0; i < kept; ++i) {
    if (out[i] == '\0') out[i] = ' ';
  }
  for (int i = kept; i < columns; ++i) out[i] = ' ';
  out[columns] = '\0';
}

void copy_padded(char* out, int columns, const char* text) {
  int i = 0;
  // A null text counts as empty and gives an all-blank line.
  for (; text != nullptr && i < columns && text[i] != '\0'; ++i) out[i] = text[i];
  for (; i < columns; ++i) out[i] = ' ';
  out[columns] = '\0';
}

// Rows are counted from 1; the callers index line[row - 1].
bool row_on_page(const CduPage& page, int row) { return row >= 1 && row <= page.shape.rows; }

void refresh_shown(CduPage& page) {
  CduScratchpad& s = page.scratchpad;
  copy_padded(s.shown, page.shape.scratchpad_columns, s.message_shown ? s.message : s.text);
}

}  // namespace

CduPage cdu_page(CduShape shape) {
  CduPage page{};
  page.shape.columns = std::clamp(shape.columns, 1, CduMaxColumns);
  page.shape.rows = std::clamp(shape.rows, 1, CduMaxRows);
  // This is clamped against the already clamped width, so {40, 8, 40} becomes {32, 8, 32}.
  page.shape.scratchpad_columns = std::clamp(shape.scratchpad_columns, 0, page.shape.columns);
  fill_blank(page.blank, page.shape.columns);
  for (auto& line : page.line) fill_blank(line, page.shape.columns);
  // The value-initialised entry and message are empty, so the shown line starts as
  // scratchpad_columns blanks.
  refresh_shown(page);
  return page;
}

bool format_line(CduPage& page, int row, const char* format, ...) {
  if (!row_on_page(page, row) || format == nullptr) return false;
  va_list args;
  va_start(args, format);
  write_padded(page.line[row - 1], page.shape.columns, format, args);
  va_end(args);
  return true;
}

bool set_line(CduPage& page, int row, const char* text) {
  if (!row_on_page(page, row)) return false;
  copy_padded(page.line[row - 1], page.shape.columns, text);
  return true;
}

void blank_lines(CduPage& page) {
  for (auto& line : page.line) fill_blank(line, page.shape.columns);
}

const char* cdu_line(const CduPage& page, int row) {
  if (!page.powered || !row_on_page(page, row)) return page.blank;
  return page.line[row - 1];
}

bool scratchpad_type(CduPage& page, char c) {
  CduScratchpad& s = page.scratchpad;
  // Refusing NUL keeps count equal to the entry's string length. The width bound keeps the entry
  // within its array.
  if (c == '\0' || s.message_shown || s.count >= page.shape.scratchpad_columns) return false;
  s.text[s.count++] = c;
  s.text[s.count] = '\0';
  refresh_shown(page);
  return true;
}

bool scratchpad_clear(CduPage& page) {
  CduScratchpad& s = page.scratchpad;
  // A shown message is cleared first and the entry stays whole; only a second CLR deletes the
  // entry's last character.
  if (s.message_shown) {
    s.message_shown = false;
    s.message[0] = '\0';
  } else if (s.count > 0) {
    s.text[--s.count] = '\0';
  } else {
    return false;
  }
  refresh_shown(page);
  return true;
}

void scratchpad_clear_all(CduPage& page) {
  CduScratchpad& s = page.scratchpad;
  s.message_shown = false;
  s.message[0] = '\0';
  s.count = 0;
  s.text[0] = '\0';
  refresh_shown(page);
}

void clear_scratchpad_entry(CduPage& page) {
  page.scratchpad.count = 0;
  page.scratchpad.text[0] = '\0';
  refresh_shown(page);
}

void show_cdu_message(CduPage& page, const char* text) {
  CduScratchpad& s = page.scratchpad;
  if (text == nullptr || text[0] == '\0') {
    s.message_shown = false;
    s.message[0] = '\0';
  } else {
    int i = 0;
    // The message is cut to the scratchpad width: a 20-character message on a 16-wide scratchpad
    // keeps 16.
    for (; i < page.shape.scratchpad_columns && text[i] != '\0'; ++i) s.message[i] = text[i];
    s.message[i] = '\0';
    s.message_shown = true;
  }
  refresh_shown(page);
}

const char* scratchpad_entry(const CduPage& page) { return page.scratchpad.text; }

bool scratchpad_empty(const CduPage& page) { return page.scratchpad.count == 0; }

const char* cdu_scratchpad_line(const CduPage& page) {
  // The blank line is at least as wide as the scratchpad: show its tail.
  if (!page.powered) return page.blank + (page.shape.columns - page.shape.scratchpad_columns);
  return page.scratchpad.shown;
}

void set_cdu_light(CduPage& page, int light, bool lit) {
  if (light < 0 || light >= CduMaxLights) return;
  // The range check above keeps the shift below 32 bits.
  const uint32_t bit = 1u << light;
  page.lights = lit ? (page.lights | bit) : (page.lights & ~bit);
}

bool cdu_light_lit(const CduPage& page, int light) {
  if (!page.powered || light < 0 || light >= CduMaxLights) return false;
  return (page.lights & (1u << light)) != 0;
}

void set_cdu_power(CduPage& page, bool powered) { page.powered = powered; }

bool is_character_key(int32_t key) { return key >= ' ' && key <= '~'; }

int line_key_number(int32_t key) {
  // Each side owns a 0x100-wide block of codes. 0x205 gives 5, while 0x209 (past 8) and 0x200 give
  // 0.
  const int32_t n = (key >= CduKey::LineLeft && key < CduKey::LineLeft + 0x100)     ? key - CduKey::LineLeft
                    : (key >= CduKey::LineRight && key < CduKey::LineRight + 0x100) ? key - CduKey::LineRight
                                                                                    : 0;
  return (n >= 1 && n <= CduMaxLineKeys) ? n : 0;
}

// Only codes in the two blocks have a nonzero number, so comparing with LineRight picks the side.
bool is_left_line_key(int32_t key) { return line_key_number(key) != 0 && key < CduKey::LineRight; }

bool is_right_line_key(int32_t key) { return line_key_number(key) != 0 && key >= CduKey::LineRight; }

bool press_cdu_key(CduPage& page, CduKeyHandler unit, int32_t key) {
  if (!page.powered) return false;
  // The handler may claim a character or CLR before the scratchpad sees it; a null handler leaves
  // only the keypad rules.
  if (unit != nullptr && unit(page, key)) return true;
  if (is_character_key(key)) return scratchpad_type(page, static_cast<char>(key));
  if (key == CduKey::Clear) return scratchpad_clear(page);
  if (key == CduKey::ClearAll) {
    scratchpad_clear_all(page);
    return true;
  }
  return false;
}
