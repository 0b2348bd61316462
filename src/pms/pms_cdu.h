// The PMS control display unit: five lines of 24 characters above a keypad.
// A click stores one key code in the pending-key cell; the gauge's draw
// service runs pms_cdu_frame, which takes that key and writes the shown
// page's lines.
//
// Decisions this unit makes and keeps:
// - The scratchpad and the messages fill the title line's 12-character field
//   from the left (padded with blanks on the right).
// - A shown message (or the PLAN page's "CONFIRM REPLAN ?") takes the field:
//   character keys are refused until CLR clears it, and page keys leave the
//   field alone. WPTS shows its field title while a message is shown or the
//   pad holds characters, so an entry typed there is seen.
// - "KKG" follows the metric unit setting and shows thousands of kilograms;
//   the PLAN page's thousands are truncated.
// - Segment lines show cumulative figures: the distance from take-off and
//   the time from take-off to the segment's point, hours:minutes rounded to
//   the minute. A TOD line shows the fuel predicted on board there.
// - Lines stay 24 characters. A figure wider than its field keeps all its
//   digits: trailing blanks go first, then the blank before the last field
//   (a 5000 NM trip's "11:26", a 100 kt head wind, a 4-digit vertical speed).
//   The drift angle is shown 0..180 with its side, the track 000..359.
// - The three line-key lights are lit while their key takes an entry or
//   opens a page on the page shown: status 1 and 3; PLAN and PLAN-CRZ 1, 2
//   and 3; CLB-OPT, CRZ-OPT and DES-OPT 1 and 3 in their own phase; WPTS 1
//   on the PPOS line. The display test page lights none.
// - The annunciator's three lights flash (54 ticks on, 54 off) while their
//   flags are set: "MSG" a message shown, "DISC" the PMS disengaged at BOD
//   ("PMS DISC"), "ALT" an altitude to arm ("ARM ALT?").
// - The PERF light of the annunciator is lit while the PMS is coupled.
#pragma once

#include <cstdint>

#include "pms/pms.h"

struct DfgsState;

// The key codes of the PMS gauge's click areas.
namespace PmsKey {
constexpr int32_t None = 0;
constexpr int32_t Line1 = 1;  // 1..3: line keys of display lines 2, 3 and 4
constexpr int32_t Line3 = 3;
constexpr int32_t Clb = 4;
constexpr int32_t Crz = 5;
constexpr int32_t Des = 6;
constexpr int32_t Test = 7;
constexpr int32_t Wpts = 8;
constexpr int32_t Plan = 9;
constexpr int32_t Clr = 10;
constexpr int32_t Slash = 11;
constexpr int32_t Digit1 = 12;  // 1..9 are 12..20 (shifted L N R W - E - S +)
constexpr int32_t Digit0 = 21;
constexpr int32_t Point = 22;
constexpr int32_t Shift = 23;
constexpr int32_t SlewUp = 24;
constexpr int32_t SlewDown = 25;
constexpr int32_t digit(int d) { return d == 0 ? Digit0 : Digit1 + d - 1; }
}  // namespace PmsKey

// What the pages read each frame (the gauge fills it).
struct PmsCduInputs {
  bool metric = false;  // kilograms and Celsius
  bool pms_coupled = false;
  double altitude_preselect = 0.0;
  double altitude_ft = 0.0;
  double vs_fpm = 0.0;
  double ground_speed_mps = 0.0;
  double true_track = 0.0;  // degrees
  double true_heading = 0.0;
  double magnetic_heading = 0.0;
  double magnetic_variation = 0.0;  // degrees, east positive
  double wind_direction = 0.0;      // degrees true, where it blows from
  double wind_speed = 0.0;          // knots
  double outside_air_temp = 0.0;    // in the unit system's degrees
  int32_t thrust_rating_mode = 0;
  double epr_limit = 0.0;
};

// Power, checked by the update step so it holds with the window closed:
// without power a shown page goes to page 0, the coupling is released and
// the entries reset; power back on page 0 shows the status page.
void pms_cdu_power(PmsState& s, DfgsState& d, int32_t power_state);
// The test key's press: the display test page at once, the line-key lights
// out. Its release stores code 7.
void pms_test_press(PmsState& s);
void enter_pms_page(PmsState& s, int32_t page);
// Handles one key code at once.
void handle_pms_key(PmsState& s, int32_t key, const PmsCduInputs& in);
// The draw service: the pending key, then the page's lines.
void pms_cdu_frame(PmsState& s, const PmsCduInputs& in);
void format_pms_page(PmsState& s, const PmsCduInputs& in);
bool pms_line_light(const PmsState& s, int line);  // line 1..3
const char* pms_pad(const PmsState& s);            // the typed characters

// A number typed on the pad: optional sign, digits with at most one point.
bool parse_pad_number(const char* text, double& value);
// One segment as the WPTS and OPT pages show it, 24 characters.
void format_segment_line(char (&out)[CduMaxColumns + 1], const PmsState& s, int index);
// Fits a formatted line into 24 characters as the header says.
void fit_line(char* text, int width);
