// What the navigation CDU's route pages (supplemental and active route,
// ROUTE WPT, TRACK CHANGE, REMOTE) share with their tests: the reading of a
// typed latitude or longitude, the letter groups of the alphabetic entry and
// the one place that says which page an entry state belongs to.
#pragma once

#include <cstdint>

#include "nav/ons.h"
#include "nav/ons_cdu.h"

// A typed latitude "HDDMMT" (hemisphere N or S, degrees, minutes, tenths):
// degrees north positive. False, `degrees` untouched, for anything else:
// a wrong hemisphere letter, a missing digit, minutes above 60.0, or a
// value beyond 90 degrees (N 90 59.9 is refused, N 90 00.0 taken).
bool typed_latitude(const char* text, double& degrees);
// A typed longitude "HDDDMMT" (hemisphere E or W): degrees west positive.
// Refused beyond 180 degrees and for minutes above 60.0.
bool typed_longitude(const char* text, double& degrees);

// The letters a digit key stands for in an identifier ("ABC" for 1 ... "YZ"
// for 9); null for 0 and anything that is not a digit 1..9.
const char* letter_group(char digit);
// Line 8 while the identifier's last character is a digit 1..9
// (" A   B   C      "), else blank.
const char* letter_group_line(const cdu_field& scratch);
// Line key 24, 25 or 26: the last character, a digit 1..9, becomes the
// first, second or third letter of its group. False when nothing changes
// (no digit last, or the third key on 9).
bool pick_letter(cdu_field& scratch, int32_t line_key);

// The longest identifier a waypoint holds.
constexpr int32_t IdentLength = 6;

// The entry state as the page `page` sees it: its own pending state, or 0
// when the state was left by another page (a pending DEL of the supplemental
// route is no "delete this waypoint" on ROUTE WPT).
int32_t entry_state_on(const OnsComputer& ons, int32_t page);
// The page's entry state becomes `state`; 0 from a page that does not own the
// pending state leaves that state alone.
void set_entry_state(OnsComputer& ons, int32_t page, int32_t state);
