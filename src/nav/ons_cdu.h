// The ONS control display unit: eight lines of sixteen green characters above
// a keyboard. The gauge's key areas store one key code (`pending_key`); every
// frame the gauge callback runs the page machine here, which writes the
// current page's lines into the display and handles that one key.
//
// Pages (cdu_page): 0 off, 1 power-on message, 2 INITIALIZATION, 6/7 MENU,
// 12 POSITION, 13 OMEGA/VLF, 14 MALF/TEST, 15 NAV DATA; the route pages
// (ons_route.cpp): 9 supplemental route, 10 active route, 11 ROUTE WPT,
// 16 TRACK CHANGE, 17 REMOTE; the ACARS pages (acars_pages.cpp): 3 flight
// plan requested, 4 its result (received or failed), 5 the ACARS menu,
// 8 the uplinked route.
#pragma once

#include <cstdint>

#include "frame/cdu_page.h"
#include "nav/uplink.h"

struct OnsComputer;
struct nav_plan;

constexpr CduShape OnsShape{16, 8, 0};

// Key codes, as the gauge's key areas store them.
namespace OnsKey {
constexpr int32_t None = 0;
constexpr int32_t On = 1;
constexpr int32_t Off = 2;
constexpr int32_t Hld = 5;
constexpr int32_t Menu = 6;
constexpr int32_t Nav = 7;
constexpr int32_t Tkc = 8;
constexpr int32_t Rte = 9;
constexpr int32_t Ent = 10;
constexpr int32_t Clr = 11;
constexpr int32_t Digit1 = 12;  // 1..9 are 12..20; 2 doubles as N, 4 as W, 6 as E, 8 as S
constexpr int32_t Digit9 = 20;
constexpr int32_t Digit0 = 21;
constexpr int32_t Rev = 22;
constexpr int32_t Fwd = 23;
constexpr int32_t Line1 = 24;  // the four line keys under the display, 24..27
constexpr int32_t Line4 = 27;
constexpr int32_t Display = 0x1000;  // the display area: toggles the ONS window
constexpr int32_t digit(int d) { return d == 0 ? Digit0 : Digit1 + d - 1; }
}  // namespace OnsKey

namespace OnsPage {
constexpr int32_t Off = 0;
constexpr int32_t PowerOn = 1;
constexpr int32_t Initialization = 2;
constexpr int32_t AcarsRequest = 3;
constexpr int32_t AcarsResult = 4;
constexpr int32_t AcarsMenu = 5;
constexpr int32_t Menu1 = 6;
constexpr int32_t Menu2 = 7;
constexpr int32_t Uplink = 8;
constexpr int32_t SupplementalRoute = 9;
constexpr int32_t ActiveRoute = 10;
constexpr int32_t RouteWpt = 11;
constexpr int32_t Position = 12;
constexpr int32_t OmegaVlf = 13;
constexpr int32_t MalfTest = 14;
constexpr int32_t NavData = 15;
constexpr int32_t TrackChange = 16;
constexpr int32_t Remote = 17;
}  // namespace OnsPage

// An entry field: at most 7 characters used. Backspace writes the character
// the field was reset to back over the last one.
struct cdu_field {
  char text[21] = {};  // the shown characters, placeholders included
  char reset[8] = {};  // the placeholder text it was reset to
  int32_t capacity = 0;
  int32_t count = 0;
};
// Every character blank (20 blanks), capacity and count 0.
void blank_field(cdu_field& f);
// The placeholder text (up to 7 characters) as capacity, count 0.
void reset_field(cdu_field& f, const char* placeholder);
// Mode 0: the digit keys give '1'..'9' and '0'. Mode 2: the keys 2, 4, 6 and 8
// give the hemisphere letters N, W, E and S; other keys nothing. The character
// goes at the fill count while it is below the capacity; false when refused.
bool field_append(cdu_field& f, int32_t key, int mode);
// CLR: the placeholder back over the last character; false when empty.
bool field_backspace(cdu_field& f);

// The entry fields the route pages use.
struct OnsFields {
  cdu_field number;         // the waypoint number ("__")
  cdu_field second_number;  // REMOTE's TO number
  cdu_field ident;
  cdu_field latitude;
  cdu_field longitude;
  cdu_field scratch;
  cdu_field wpt99_ident;
};

struct OnsCdu {
  int32_t pending_key = OnsKey::None;  // set by a key area, consumed by the next frame
  int32_t page_number = 1;             // sub-page shown
  int32_t page_total = 1;
  int32_t entry_state = 0;  // the editing pages' sub-state
  int32_t previous_page = 0;
  int32_t wpt_number = 1;
  int32_t route_data = 0;      // active route column: 0 ETA, 1 TTG, 2 DTG, 3 DBW
  double power_on_time = 0.0;  // token 557 when page 1 or 3 was entered
  double init_time = 0.0;      // token 604 when page 2 was entered
  OnsFields fields;
  CduPage display = cdu_page(OnsShape);
  // Why the last ACARS uplink gave no plan (the result page's line 7).
  UplinkFailure uplink_failure = UplinkFailure::None;
};

// What the page machine reads each frame (the gauge fills it from the tokens).
struct OnsCduInputs {
  int32_t power_state = 0;
  bool power_available = false;
  double seconds_counter = 0.0;  // token 557
  double simulation_time = 0.0;  // token 604, seconds
  double zulu_hour = 0.0;        // tokens 6, 7
  double zulu_minute = 0.0;
  double second = 0.0;       // token 5
  double day_of_year = 0.0;  // token 8, zulu
  double year = 0.0;         // token 9, zulu
  double lat = 0.0;          // radians, north positive
  double lon = 0.0;          // radians, west positive
  bool on_ground = true;
  double ground_speed = 0.0;      // metres per second
  double true_track = 0.0;        // degrees
  double true_heading = 0.0;      // degrees
  double magnetic_heading = 0.0;  // degrees
  double wind_direction = 0.0;    // degrees
  double wind_speed = 0.0;        // knots
  UplinkRequest uplink;           // where the ACARS uplink looks for the flight plan
};

// A key area's press: the code waits for the next frame; ENT also puts the
// ENT light out. A second press in the same frame replaces the first.
void press_ons_key(OnsComputer& ons, int32_t key);
// The one page change, with each page's set-up; always clears the pending key.
void go_to_page(OnsComputer& ons, int32_t page, const OnsCduInputs& in);
// Every frame: blank without power (ON with power available starts the CDU),
// else the page's lines and its handling of the pending key.
void ons_cdu_frame(OnsComputer& ons, const OnsCduInputs& in);
// Line 2 of the route, NAV DATA and TRACK CHANGE pages: origin, to-waypoint, mode.
void route_line_2(const OnsComputer& ons, char (&out)[CduMaxColumns + 1]);
// The text line `row` (1..8) as the display shows it.
const char* ons_line(const OnsComputer& ons, int row);

// Latitude and longitude as the CDU shows them: hemisphere, whole degrees and
// minutes with one decimal, rounded to the tenth and carried (47°59.97' is 48°00.0').
struct CduAngle {
  char hemisphere;
  int32_t degrees;
  double minutes;
};
CduAngle cdu_latitude(double degrees);
CduAngle cdu_longitude(double degrees_west);
