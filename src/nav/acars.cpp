/*
 * Drives an eight-character ACARS display together with the flight identity: departure and
 * destination stations, flight number and four OUT/OFF/ON/IN times. Key presses and releases move
 * acars_mode through show_acars_mode, which records the previous mode and renders acars_text for
 * the new one. Entry modes edit acars_edit, and the identity takes the edit only on ENT.
 * acars_frame refreshes the clock each frame and update_oooi stamps the times from aircraft state
 * on one-second pulses. The image functions map each shown character to a segment image index and
 * back, and acars_section saves the stations and flight number.
 */
#include "nav/acars.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frame/section_io.h"

namespace {

// acars_text takes at most 19 characters; the display shows the first 8.
__attribute__((format(printf, 2, 3))) void set_text(AcarsIdentity& a, const char* format, ...) {
  char line[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  const std::size_t n = std::min(std::strlen(line), sizeof a.acars_text - 1);
  std::memcpy(a.acars_text, line, n);
  a.acars_text[n] = 0;
}

// Keeps at most four characters, so a longer station is cut to its first four.
void copy_field(char (&to)[20], const char* from) { std::snprintf(to, sizeof to, "%.4s", from); }

bool station_entry(const AcarsIdentity& a) {
  return a.acars_mode == AcarsMode::DeptEntry || a.acars_mode == AcarsMode::DestEntry;
}

void redraw_station(AcarsIdentity& a) {
  set_text(a, a.acars_mode == AcarsMode::DeptEntry ? "DEPT%4s" : "DEST%4s", a.acars_edit);
}
void redraw_flight(AcarsIdentity& a) { set_text(a, "FLT%5s", a.acars_edit); }

// The time of mode 2..5 with the station it was taken at (departure for OUT
// and OFF, destination for ON and IN); the station is left out while unset.
// Before it is recorded the time is "--------", which fills the display.
void time_text(AcarsIdentity& a, const char (&time)[20], const char* station) {
  char s[5];
  std::snprintf(s, sizeof s, "%.4s", station);
  // A fourth character '/' marks an unset station. Time "1432" with "ABCD" shows "1432ABCD", and
  // with "////" it shows "1432    ".
  if (std::strlen(s) >= 4 && s[3] == '/')
    set_text(a, "%4.19s    ", time);
  else
    set_text(a, "%4.19s%4s", time, s);
}

int32_t cycle_index(char ch) {
  // Stations cycle through 36 symbols, 0..9 then A..Z. Any other character has no place in the
  // cycle.
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  return -1;
}
char cycle_char(int32_t i) { return static_cast<char>(i < 10 ? '0' + i : 'A' + i - 10); }

void clock_text(AcarsIdentity& a, const AcarsClock& c) {
  // Eight characters, HHMM, a space, SS, a space: 14:05:09 shows "1405 09 ". Clamping keeps each
  // field to two digits.
  set_text(a, "%02d%02d %02d ", std::clamp(c.hour, 0, 99), std::clamp(c.minute, 0, 99), std::clamp(c.second, 0, 99));
}

void stamp(char (&field)[20], const OooiInputs& in) {
  // Four digits HHMM, so 6:32 Zulu gives "0632".
  std::snprintf(field, sizeof field, "%02d%02d", std::clamp(in.zulu_hour, 0, 99), std::clamp(in.zulu_minute, 0, 99));
}

}  // namespace

AcarsFlight acars_identity(const AcarsIdentity& a) { return AcarsFlight{a.dept_sta, a.dest_sta, a.flt_no}; }

void acars_section(SectionIo& io, AcarsIdentity& a) {
  io.text("dept_sta", a.dept_sta, sizeof a.dept_sta, "////", 5);
  io.text("dest_sta", a.dest_sta, sizeof a.dest_sta, "////", 5);
  io.integer("flt_no", a.flt_no, "0", 10);
  // A stored flight number outside 0..99999 reads back as 0.
  if (io.reading() && (a.flt_no < 0 || a.flt_no > 99999)) a.flt_no = 0;
}

void init_acars(AcarsIdentity& a) {
  a.acars_mode = AcarsMode::Clock;
  a.acars_prev_mode = AcarsMode::Clock;
  std::snprintf(a.acars_text, sizeof a.acars_text, "        ");
  a.acars_edit[0] = 0;
  // Each time starts as eight dashes, which fill the display until update_oooi stamps it.
  for (char* t : {a.oooi_out, a.oooi_off, a.oooi_on, a.oooi_in}) std::snprintf(t, 20, "--------");
  a.oooi_state = 0;
}

void show_acars_mode(AcarsIdentity& a, int32_t m, const AcarsClock& clock) {
  a.acars_prev_mode = a.acars_mode;
  // The previous mode is recorded before rendering, so a time-key release or a repeated station
  // key can return to it.
  a.acars_mode = std::clamp(m, AcarsMode::Blank, AcarsMode::FlightEntry);
  switch (a.acars_mode) {
    case AcarsMode::Blank:
      set_text(a, "        ");
      break;
    case AcarsMode::Clock:
      clock_text(a, clock);
      break;
    case AcarsMode::Out:
      time_text(a, a.oooi_out, a.dept_sta);
      break;
    case AcarsMode::Off:
      time_text(a, a.oooi_off, a.dept_sta);
      break;
    case AcarsMode::On:
      time_text(a, a.oooi_on, a.dest_sta);
      break;
    case AcarsMode::In:
      time_text(a, a.oooi_in, a.dest_sta);
      break;
    case AcarsMode::DeptEntry:
      copy_field(a.acars_edit, a.dept_sta);
      redraw_station(a);
      break;
    case AcarsMode::DestEntry:
      copy_field(a.acars_edit, a.dest_sta);
      redraw_station(a);
      break;
    default:  // flight number
      // Entry starts from the stored number without leading zeros: 42 shows "FLT   42".
      std::snprintf(a.acars_edit, sizeof a.acars_edit, "%d", static_cast<int>(a.flt_no));
      redraw_flight(a);
      break;
  }
}

void acars_press(AcarsIdentity& a, AcarsKey key, const AcarsClock& clock) {
  const int32_t mode = a.acars_mode;
  switch (key) {
    case AcarsKey::Gmt:
      // GMT toggles between clock and blank. From any other mode it returns to the clock.
      if (mode == AcarsMode::Clock) {
        a.acars_prev_mode = mode;
        a.acars_mode = AcarsMode::Blank;
        set_text(a, "        ");
      } else {
        show_acars_mode(a, AcarsMode::Clock, clock);
      }
      return;
    case AcarsKey::Out:
    case AcarsKey::Off:
    case AcarsKey::On:
    case AcarsKey::In: {
      // Held: the time shows over whatever was shown; the release brings it back.
      const int32_t shown = AcarsMode::Out + (static_cast<int32_t>(key) - static_cast<int32_t>(AcarsKey::Out));
      if (mode >= AcarsMode::Out && mode <= AcarsMode::In) {
        // a second time key while one is held: keep the mode to return to
        const int32_t back = a.acars_prev_mode;
        show_acars_mode(a, shown, clock);
        a.acars_prev_mode = back;
      } else {
        show_acars_mode(a, shown, clock);
      }
      return;
    }
    case AcarsKey::DeptSta:
      // Pressing the same station key again leaves entry without storing anything and restores the
      // mode shown before.
      show_acars_mode(a, mode == AcarsMode::DeptEntry ? a.acars_prev_mode : AcarsMode::DeptEntry, clock);
      return;
    case AcarsKey::DestSta:
      show_acars_mode(a, mode == AcarsMode::DestEntry ? a.acars_prev_mode : AcarsMode::DestEntry, clock);
      return;
    case AcarsKey::FltNo:
      show_acars_mode(a, AcarsMode::FlightEntry, clock);
      return;
    case AcarsKey::Clr:
      if (mode != AcarsMode::FlightEntry) return;
      // Clear removes the last flight digit. Station entry has no clear; its characters are
      // stepped instead.
      if (const std::size_t n = std::strlen(a.acars_edit); n > 0) a.acars_edit[n - 1] = 0;
      redraw_flight(a);
      return;
    case AcarsKey::Ent:
      if (mode == AcarsMode::DeptEntry) copy_field(a.dept_sta, a.acars_edit);
      if (mode == AcarsMode::DestEntry) copy_field(a.dest_sta, a.acars_edit);
      if (mode == AcarsMode::FlightEntry) {
        int32_t value = 0;
        // Digits are read until the first non-digit, so "00420" gives 420.
        for (const char* p = a.acars_edit; *p >= '0' && *p <= '9' && value <= 99999; ++p)
          value = value * 10 + (*p - '0');
        a.flt_no = std::clamp(value, 0, 99999);
      }
      // ENT in any mode blanks the display, including modes with nothing to store.
      a.acars_prev_mode = mode;
      a.acars_mode = AcarsMode::Blank;
      set_text(a, "        ");
      return;
    default:
      break;
  }
  // A digit, only while the flight number is entered: five at most; a full
  // "00000" gives way to the new digit.
  if (mode != AcarsMode::FlightEntry) return;
  const int d = static_cast<int32_t>(key) - static_cast<int32_t>(AcarsKey::Digit0);
  if (d < 0 || d > 9) return;
  const std::size_t n = std::strlen(a.acars_edit);
  // Once there are five digits, further digits are refused, except that "00000" is replaced by the
  // new digit: pressing 7 gives "7".
  if (n > 4) {
    if (std::strcmp(a.acars_edit, "00000") != 0) return;
    std::snprintf(a.acars_edit, sizeof a.acars_edit, "%d", d);
  } else {
    a.acars_edit[n] = static_cast<char>('0' + d);
    a.acars_edit[n + 1] = 0;
  }
  redraw_flight(a);
}

void acars_release(AcarsIdentity& a, AcarsKey key, const AcarsClock& clock) {
  // Only the release of a time key matters, and only while a time is shown. A release after GMT or
  // ENT has changed the mode does nothing.
  if (key != AcarsKey::Out && key != AcarsKey::Off && key != AcarsKey::On && key != AcarsKey::In) return;
  if (a.acars_mode < AcarsMode::Out || a.acars_mode > AcarsMode::In) return;
  show_acars_mode(a, a.acars_prev_mode, clock);
}

void acars_step_character(AcarsIdentity& a, int k, int direction) {
  if (!station_entry(a) || k < 1 || k > 4 || direction == 0) return;
  // A station shorter than four characters is filled out with the unset '/'.
  for (std::size_t n = std::strlen(a.acars_edit); n < static_cast<std::size_t>(k); ++n) {
    a.acars_edit[n] = '/';
    a.acars_edit[n + 1] = 0;
  }
  char& ch = a.acars_edit[k - 1];
  const int32_t i = cycle_index(ch);
  if (i < 0)
    ch = 'A';
  else
    ch = cycle_char((i + (direction > 0 ? 1 : 35)) % 36);
  redraw_station(a);
}

void acars_frame(AcarsIdentity& a, const AcarsClock& clock) {
  // Only the clock changes by itself. Other modes keep their text until a key or mode change
  // redraws it.
  if (a.acars_mode == AcarsMode::Clock) clock_text(a, clock);
}

int32_t acars_character_image(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  switch (ch) {
    case '/':
      return 36;
    case ' ':
      return AcarsDarkImage;
    case '-':
      return 39;
    case '+':
      return 40;
    case '.':
      return 41;
    default:
      // Any other character lights every segment.
      return AcarsAllSegments;
  }
}

int32_t acars_cell_image(const AcarsIdentity& a, int cell, bool powered, bool lamp_test) {
  // No power darkens the cell even during a lamp test. A lamp test then lights every cell whatever
  // the text.
  if (!powered) return AcarsDarkImage;
  if (lamp_test) return AcarsAllSegments;
  if (cell < 0 || cell > 7) return AcarsDarkImage;
  const std::size_t n = strnlen(a.acars_text, sizeof a.acars_text);
  // Cells past the end of the text are dark, so a short text leaves the right-hand cells unlit.
  return static_cast<std::size_t>(cell) < n ? acars_character_image(a.acars_text[cell]) : AcarsDarkImage;
}

char acars_image_character(int32_t image) {
  if (image >= 0 && image <= 9) return static_cast<char>('0' + image);
  if (image >= 10 && image <= 35) return static_cast<char>('A' + image - 10);
  switch (image) {
    case 36:
      return '/';
    case 39:
      return '-';
    case 40:
      return '+';
    case 41:
      return '.';
    case AcarsAllSegments:
      return '#';
    default:
      // Unknown images, including the dark one, read as a blank.
      return ' ';
  }
}

void update_oooi(AcarsIdentity& a, const OooiInputs& in) {
  // Times advance only on an unfrozen one-second pulse, and each pulse moves at most one state.
  // OUT is stamped when the parking brake is released, OFF on leaving the ground, ON on touchdown,
  // and IN when the brake is set again.
  if (in.sim_frozen || !in.pulse_1s_a) return;
  switch (a.oooi_state) {
    case 0:
      if (!in.parking_brake) {
        stamp(a.oooi_out, in);
        a.oooi_state = 1;
      }
      break;
    case 1:
      if (!in.on_ground) {
        stamp(a.oooi_off, in);
        a.oooi_state = 2;
      }
      break;
    case 2:
      if (in.on_ground) {
        stamp(a.oooi_on, in);
        a.oooi_state = 3;
      }
      break;
    case 3:
      if (in.parking_brake) {
        stamp(a.oooi_in, in);
        a.oooi_state = 4;
      }
      break;
    // State 4 waits one pulse and returns to 0, after which a brake release stamps a new OUT.
    default:
      a.oooi_state = 0;  // the times stay until the next leg overwrites them
      break;
  }
}
