// The navigation computer's route pages: supplemental route (9), active
// route (10), ROUTE WPT (11), TRACK CHANGE (16) and REMOTE (17).
//
// Each page writes its eight lines from the state as it stands, then handles
// the one pending key; what the key changed shows on the next frame. Typed
// entries build up in the CDU's entry fields: a refused entry resets the
// scratch field and changes no plan.
#include "nav/ons_route.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nav/ons_cdu_pages.h"

// ---- Typed positions and letters ---------------------------------------------------------

namespace {

// `n` digits from `text` as a number; -1 when one of them is no digit.
int digits_value(const char* text, int n) {
  // Each of the n characters must be a digit, so a string shorter than n fails at its terminator;
  // for example "045" with n 3 gives 45, and "4-5" gives -1.
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

// Hemisphere, `degree_digits` degree digits, MM and T; refused beyond `limit`.
bool typed_angle(const char* text, int degree_digits, char positive, char negative, double limit, double& degrees) {
  // The first character must be one of the two hemisphere letters: for latitude 'N' is positive
  // and 'S' negative, for longitude 'W' is positive and 'E' negative.
  if (text == nullptr || (text[0] != positive && text[0] != negative)) return false;
  const int whole_degrees = digits_value(text + 1, degree_digits);
  // The three characters after the degrees are minutes and tenths of a minute, so "305" means 30.5
  // minutes; anything above 600 (60.0 minutes) is refused.
  const int mmt = digits_value(text + 1 + degree_digits, 3);  // minutes and tenths
  if (whole_degrees < 0 || mmt < 0 || mmt > 600) return false;
  // Worked example: "N45305" gives 45 + 305 * 0.1 / 60 = 45.5083 degrees, and "S45305" gives
  // -45.5083.
  const double value = whole_degrees + mmt * 0.1 / 60.0;
  // The limit is tested on the unsigned value, so N90000 and S90000 both pass while N90001 is
  // refused.
  if (value > limit) return false;
  degrees = text[0] == negative ? -value : value;
  return true;
}

// One group per digit key 1..9, indexed by the digit minus '1'; the last group holds two letters,
// so its third slot is the terminator.
constexpr const char* LetterGroups[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU", "VWX", "YZ"};
constexpr const char* LetterLines[] = {" A   B   C      ", " D   E   F      ", " G   H   I      ",
                                       " J   K   L      ", " M   N   O      ", " P   Q   R      ",
                                       " S   T   U      ", " V   W   X      ", " Y   Z          "};

char last_typed(const cdu_field& f) {
  // A count outside 1..(text size - 1) gives 0, so an empty field or a bad count never indexes
  // text out of range.
  if (f.count < 1 || f.count > static_cast<int32_t>(sizeof f.text) - 1) return 0;
  return f.text[f.count - 1];
}

}  // namespace

// Six characters in all: hemisphere, two degree digits, three minute digits.
bool typed_latitude(const char* text, double& degrees) { return typed_angle(text, 2, 'N', 'S', 90.0, degrees); }
// Seven characters: hemisphere, three degree digits and three minute digits, with a 180 degree
// limit.
bool typed_longitude(const char* text, double& degrees) { return typed_angle(text, 3, 'W', 'E', 180.0, degrees); }

// Only the characters '1'..'9' map to a group; '0' and anything else give null.
const char* letter_group(char digit) { return digit >= '1' && digit <= '9' ? LetterGroups[digit - '1'] : nullptr; }

const char* letter_group_line(const cdu_field& scratch) {
  const char c = last_typed(scratch);
  // Blank when the last typed character is no digit 1..9, for example after a letter has already
  // replaced it.
  return c >= '1' && c <= '9' ? LetterLines[c - '1'] : "";
}

// The typed digit is replaced in place by a letter of its group and the count stays the same.
// Example: "A3" with Line1 + 1 becomes "AH". A letter already picked is no digit, so a second pick
// on it is refused.
bool pick_letter(cdu_field& scratch, int32_t line_key) {
  const char* group = letter_group(last_typed(scratch));
  const int which = line_key - OnsKey::Line1;
  // Only the first three line keys pick; "YZ" has no third letter, so the third key on digit 9 is
  // refused by the group[which] test.
  if (group == nullptr || which < 0 || which > 2 || group[which] == 0) return false;
  scratch.text[scratch.count - 1] = group[which];
  return true;
}

int32_t entry_state_on(const OnsComputer& ons, int32_t page) {
  // One entry state is stored for the CDU together with the page owning it; every other page reads
  // 0 and shows its plain view.
  return ons.entry_page == page ? ons.cdu.entry_state : 0;
}

void set_entry_state(OnsComputer& ons, int32_t page, int32_t state) {
  // A page ending an entry of its own never clears one pending on another page.
  if (state == 0 && ons.entry_page != page) return;
  // Any nonzero state takes ownership for `page`, replacing an entry another page had pending.
  ons.cdu.entry_state = state;
  ons.entry_page = page;
}

namespace ons_pages {

namespace {

// ---- Fields --------------------------------------------------------------------------------

int32_t plan_size(const nav_plan& plan) { return std::clamp(plan.count, 0, NavPlanSize); }

// The number a two-digit field holds, -1 until both digits are typed.
int field_number(const cdu_field& f) { return f.count == 2 ? digits_value(f.text, 2) : -1; }

// A latitude field holding a whole valid entry (6 characters), its value.
bool complete_latitude(const cdu_field& f, double& degrees) {
  // Both count and capacity must be 6: every character typed, and the field set up for a latitude
  // rather than a 7-character longitude.
  return f.count == 6 && f.capacity == 6 && typed_latitude(f.text, degrees);
}
bool complete_longitude(const cdu_field& f, double& degrees) {
  return f.count == 7 && f.capacity == 7 && typed_longitude(f.text, degrees);
}
bool position_complete(const OnsFields& f) {
  double lat = 0.0, lon = 0.0;
  // Both fields must hold complete, valid entries; the decoded values are discarded here.
  return complete_latitude(f.latitude, lat) && complete_longitude(f.longitude, lon);
}

// The identifier typed into a field, at most six characters, terminated.
// A field still showing its placeholder holds no identifier.
void typed_ident(const cdu_field& f, char (&out)[IdentLength + 1]) {
  // Zeroing first keeps the result terminated whatever the count; a count above IdentLength is cut
  // to six characters and a negative one copies nothing.
  std::memset(out, 0, sizeof out);
  const int32_t n = std::clamp(f.count, 0, IdentLength);
  std::memcpy(out, f.text, static_cast<std::size_t>(n));
}

// The identifier field takes what the scratch field holds; an empty scratch
// leaves it at its placeholder.
void take_ident(cdu_field& ident, const cdu_field& scratch, const char* placeholder) {
  char typed[IdentLength + 1];
  typed_ident(scratch, typed);
  // The identifier field is reset before anything is copied, so an empty scratch leaves just the
  // placeholder.
  reset_field(ident, placeholder);
  if (typed[0] == 0) return;
  // All IdentLength + 1 bytes are copied, so placeholder characters beyond the typed identifier
  // become zeros; the count is the typed length.
  std::memcpy(ident.text, typed, sizeof typed);
  ident.count = static_cast<int32_t>(std::strlen(typed));
}

// An identifier character; an identifier holds six at most.
void ident_append(cdu_field& scratch, int32_t key) {
  // Keys past the sixth character are dropped without any indication.
  if (scratch.count < IdentLength) field_append(scratch, key, 0);
}

// A key into a latitude or longitude scratch field: the hemisphere first
// (N or S, E or W: any other key is refused there), then digits.
void position_append(cdu_field& scratch, int32_t key, bool latitude) {
  // The first key must be a hemisphere key: 2 or 8 for latitude, 4 or 6 for longitude; any other
  // key leaves the field empty.
  if (scratch.count == 0) {
    const bool ok = latitude ? key == OnsKey::digit(2) || key == OnsKey::digit(8)
                             : key == OnsKey::digit(4) || key == OnsKey::digit(6);
    if (ok) field_append(scratch, key, 2);
    return;
  }
  // After the hemisphere every key is appended the same way; the whole entry is checked only once
  // it is full.
  field_append(scratch, key, 0);
}

bool is_north_south(int32_t key) { return key == OnsKey::digit(2) || key == OnsKey::digit(8); }
bool is_east_west(int32_t key) { return key == OnsKey::digit(4) || key == OnsKey::digit(6); }

// The hemisphere key that opens a latitude or longitude entry: the scratch
// field reset for it with the letter typed.
void start_position(cdu_field& scratch, int32_t key) {
  // The placeholder length picks the entry, 6 for latitude (keys 2 or 8) and 7 for longitude;
  // callers pass only hemisphere keys, so every other key lands in the longitude branch.
  reset_field(scratch, is_north_south(key) ? "+-----" : "+------");
  field_append(scratch, key, 2);
}

// ---- Lines ---------------------------------------------------------------------------------

using Line = char[CduMaxColumns + 1];

// The characters of a field as the add-entry lines show them: every one of
// the first `n`, placeholders and blanks included.
char at(const cdu_field& f, int i) {
  // Placeholder characters print as they are; positions holding 0 show as blanks so the line keeps
  // its width.
  const char c = f.text[i];
  return c == 0 ? ' ' : c;
}

void latitude_field_line(CduPage& d, int row, const cdu_field& f) {
  // The six characters are laid into the frame: hemisphere, two degree digits, degree mark, two
  // minute digits, a point and the tenths.
  format_line(d, row, "LAT  %c   %c%c" DEG "%c%c.%c", at(f, 0), at(f, 1), at(f, 2), at(f, 3), at(f, 4), at(f, 5));
}
void longitude_field_line(CduPage& d, int row, const cdu_field& f) {
  // Seven characters, the extra one being the third degree digit.
  format_line(d, row, "LON  %c  %c%c%c" DEG "%c%c.%c", at(f, 0), at(f, 1), at(f, 2), at(f, 3), at(f, 4), at(f, 5),
              at(f, 6));
}
void latitude_scratch_line(CduPage& d, const cdu_field& f) {
  format_line(d, 7, "%c  %c%c" DEG "%c%c.%c      ", at(f, 0), at(f, 1), at(f, 2), at(f, 3), at(f, 4), at(f, 5));
}
void longitude_scratch_line(CduPage& d, const cdu_field& f) {
  format_line(d, 7, "%c  %c%c%c" DEG "%c%c.%c     ", at(f, 0), at(f, 1), at(f, 2), at(f, 3), at(f, 4), at(f, 5),
              at(f, 6));
}
// At most seven characters of the scratch text, left aligned.
void ident_scratch_line(CduPage& d, const cdu_field& f) { format_line(d, 7, "%-7.7s         ", f.text); }

// What an identifier field shows: the typed identifier, or its placeholder.
const char* shown_ident(const cdu_field& f) { return f.text; }

// A stored waypoint's position and leg, as the view shows them.
void waypoint_position_lines(CduPage& d, const nav_waypoint& w) {
  // cdu_latitude and cdu_longitude split the stored degrees into hemisphere, whole degrees and
  // minutes for the display.
  const CduAngle lat = cdu_latitude(w.lat);
  const CduAngle lon = cdu_longitude(w.lon);
  format_line(d, 4, "LAT   %c %2d" DEG "%4.1f'", lat.hemisphere, lat.degrees, lat.minutes);
  format_line(d, 5, "LON   %c%3d" DEG "%4.1f'", lon.hemisphere, lon.degrees, lon.minutes);
}
void waypoint_leg_line(CduPage& d, const nav_waypoint& w) {
  // The course is clamped to 0..359 and the distance to 0..MaxNavDistance so the fixed-width
  // fields cannot overflow.
  format_line(d, 6, "  %03d" DEG "T / %4.0fNM", std::clamp(w.course, 0, 359),
              std::clamp(w.leg_distance, 0.0, MaxNavDistance));
}

// Lines 6 and 7 of an add entry waiting for its position and identifier
// (ROUTE WPT state 1, TRACK CHANGE and REMOTE state 1).
void add_prompt_lines(CduPage& d, const OnsFields& f, const cdu_field& ident) {
  // Until both coordinates are complete the hemisphere key hints show; then an optional identifier
  // is asked for, and once one is typed only ENT.
  if (!position_complete(f)) {
    set_line(d, 6, "");
    set_line(d, 7, " N/S        E/W ");
  } else if (ident.count == 0) {
    set_line(d, 6, "ENTER ID NOW?   ");
    set_line(d, 7, "OR PRESS ENTER  ");
  } else {
    set_line(d, 6, "");
    set_line(d, 7, "PRESS ENTER     ");
  }
}

// Lines 6 and 7 of the add entry by its state 1..4.
void add_entry_lines(CduPage& d, int32_t state, const OnsFields& f, const cdu_field& ident) {
  if (state == 1) {
    add_prompt_lines(d, f, ident);
    return;
  }
  set_line(d, 6, "");
  if (state == 2) ident_scratch_line(d, f.scratch);
  if (state == 3) latitude_scratch_line(d, f.scratch);
  if (state == 4) longitude_scratch_line(d, f.scratch);
}

void waypoint_distance_line(CduPage& d, int row, const nav_plan& plan, int number, double distance) {
  // Numbers are 1-based; anything outside 1..plan size blanks the row, which is how a sub-page
  // past the plan's end shows empty rows.
  if (number < 1 || number > plan_size(plan)) {
    set_line(d, row, "");
    return;
  }
  char name[8];
  waypoint_name(plan, number - 1, name);
  // The distance is clamped so it fits its 6.1 field.
  format_line(d, row, "%02d %-6.6s%6.1f ", number, name, std::clamp(distance, 0.0, MaxNavDistance));
}

void supplemental_line_2(OnsComputer& ons) { mode_line(ons, 2, "  SUPPLEMENTAL "); }

void active_line_2(OnsComputer& ons) {
  // route_line_2 fills a whole line buffer, which is then written as row 2.
  Line line2;
  route_line_2(ons, line2);
  set_line(ons.cdu.display, 2, line2);
}

void clamp_sub_page(OnsCdu& cdu, int32_t total) {
  // A total of 0 pages is raised to 1 and the current page is pulled into range; page 3 of a plan
  // now needing 2 pages becomes page 2.
  cdu.page_total = std::max(total, 1);
  cdu.page_number = std::clamp(cdu.page_number, 1, cdu.page_total);
}

// Digits into the waypoint-number field of pages 9 and 10: two digits
// naming a waypoint of `plan` open ROUTE WPT on it, a number above the count
// opens it to add one at the end; 00 is refused and stays until CLR.
void route_number_key(OnsComputer& ons, const nav_plan& plan, int32_t key, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  field_append(cdu.fields.number, key, 0);
  const int n = field_number(cdu.fields.number);
  // One digit gives -1 and "00" gives 0, both ignored here; "00" stays in the field until CLR
  // takes it back.
  if (n < 1) return;
  const int32_t count = plan_size(plan);
  // Example: with a 7-waypoint plan, 12 opens an add entry for waypoint 8, while 05 opens the view
  // of waypoint 5.
  if (n > count) {
    cdu.wpt_number = count + 1;
    set_entry_state(ons, OnsPage::RouteWpt, 1);
  } else {
    cdu.wpt_number = n;
    // In view; a confirmation still pending on the route page stays its own.
    if (ons.entry_page == OnsPage::RouteWpt) set_entry_state(ons, OnsPage::RouteWpt, 0);
  }
  // The page changes in both cases; ROUTE WPT picks the plan it edits from previous_page.
  go_to_page(ons, OnsPage::RouteWpt, in);
}

}  // namespace

// ---- Page 9, supplemental route ------------------------------------------------------------

void page_supplemental_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  CduPage& d = cdu.display;
  nav_plan& plan = ons.supplemental_plan;
  // The plan's count is clamped to 0..NavPlanSize before any indexing.
  const int32_t count = plan_size(plan);
  const int32_t state = entry_state_on(ons, OnsPage::SupplementalRoute);
  // Four waypoints a sub-page, counted over the whole supplemental plan.
  clamp_sub_page(cdu, pages_of(count));

  format_line(d, 1, "  ROUTE  DBW %d/%d", cdu.page_number, cdu.page_total);
  supplemental_line_2(ons);
  // Sub-page p lists waypoints 4p-3 to 4p; sub-page 2 lists 5 to 8.
  const int first = 4 * cdu.page_number - 3;
  for (int i = 0; i < 4; ++i) {
    const int number = first + i;
    // Rows past the plan's end get 0.0, which waypoint_distance_line never prints since it blanks
    // those rows.
    const double leg = number >= 1 && number <= count ? plan.waypoints[number - 1].leg_distance : 0.0;
    waypoint_distance_line(d, 3 + i, plan, number, leg);
  }
  // Shows the two characters of the number field, placeholders included.
  format_line(d, 7, "     WPT %2.2s     ", cdu.fields.number.text);
  // EXEC, DEL and REV are offered, and act, only while the plan holds a waypoint.
  set_line(d, 8, count > 0 ? "ACT EXEC DEL REV" : "ACT             ");
  // The confirmation prompts are drawn after the rows, so they overwrite the last waypoint row and
  // the number line.
  if (state == 8) {
    set_line(d, 6, "PRESS ENTER     ");
    set_line(d, 7, "DELETE SUP PLAN ");
  } else if (state == 9) {
    set_line(d, 6, "ENT EXECUTE     ");
    set_line(d, 7, "FLT PLAN        ");
  }

  switch (key) {
    case OnsKey::Off:
    case OnsKey::Menu:
    case OnsKey::Nav:
    case OnsKey::Tkc:
    case OnsKey::Rte:
      // The case list holds exactly the five keys global_key takes, handled before the page's own
      // keys.
      global_key(ons, key, in);
      break;
    case OnsKey::Line1:  // ACT
      go_to_page(ons, OnsPage::ActiveRoute, in);
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      step_sub_page(cdu, key);
      break;
    case OnsKey::Clr:
      // CLR takes back one character of the waypoint number.
      field_backspace(cdu.fields.number);
      break;
    case OnsKey::Line1 + 1:  // EXEC
      if (count > 0) {
        // EXEC and DEL only arm a confirmation with the ENT light on; the following ENT carries it
        // out.
        set_entry_state(ons, OnsPage::SupplementalRoute, 9);
        ons.ent_light = 1;
      }
      break;
    case OnsKey::Line1 + 2:  // DEL
      if (count > 0) {
        set_entry_state(ons, OnsPage::SupplementalRoute, 8);
        ons.ent_light = 1;
      }
      break;
    case OnsKey::Line4:  // REV
      // REV acts at once, with no confirmation, and is given the present position.
      if (count > 0) reverse_plan(plan, position_of(in));
      break;
    case OnsKey::Ent:
      // ENT always turns the light off; with no confirmation pending it does nothing more.
      ons.ent_light = 0;
      if (state == 8) {
        // Deleting only zeroes the count; the waypoint slots keep their old contents.
        plan.count = 0;
        set_entry_state(ons, OnsPage::SupplementalRoute, 0);
      } else if (state == 9) {
        // After the plan is executed with the present position, the confirmation is cleared and
        // the active route page is shown.
        execute_plan(ons, position_of(in));
        set_entry_state(ons, OnsPage::SupplementalRoute, 0);
        go_to_page(ons, OnsPage::ActiveRoute, in);
      }
      break;
    default:
      // Any digit goes to the waypoint-number field; every other key is ignored.
      if (digit_of(key) >= 0) route_number_key(ons, plan, key, in);
      break;
  }
}

// ---- Page 10, active route -----------------------------------------------------------------

namespace {

// Indexed by route_data 0..3: ETA, TTG, DTG, DBW.
constexpr const char* RouteTitles[] = {"  ROUTE  ETA %d/%d", "  ROUTE  TTG %d/%d", "  ROUTE  DTG %d/%d",
                                       "  ROUTE  DBW %d/%d"};
// Each label's third entry names the column the third line key switches to, one ahead in the same
// order.
constexpr const char* RouteLabels[] = {"SUP COPY TTG STS", "SUP COPY DTG STS", "SUP COPY DBW STS", "SUP COPY ETA STS"};
// DBW is column 3, the only value left once ETA, TTG and DTG are named.
constexpr int32_t RouteEta = 0;
constexpr int32_t RouteTtg = 1;
constexpr int32_t RouteDtg = 2;

// The times of the ETA and TTG columns: the to-waypoint measured afresh from
// the present position, then each waypoint's minutes from its distance to go.
void route_times(nav_plan& plan, int32_t column, const OnsCduInputs& in) {
  const int32_t count = plan_size(plan);
  const int32_t to = plan.to_index;
  // With no to-waypoint inside the plan (empty, or every waypoint passed) nothing is recomputed
  // and the old minutes stay.
  if (to < 0 || to >= count) return;
  nav_waypoint& next = plan.waypoints[to];
  const PresentPosition p = position_of(in);
  const PresentPosition w = waypoint_position(next);
  // The great-circle distance in radians times NmPerRadian, capped at 9999 nm.
  const double direct = std::min(gc_distance(p.lat, p.lon, w.lat, w.lon) * NmPerRadian, 9999.0);
  // The to-waypoint's stored leg and cumulative distance are overwritten each frame a time column
  // shows; later waypoints keep their stored cumulative distances.
  next.leg_distance = direct;
  next.cumulative_distance = direct;
  // planning_speed picks the speed from the ground state and the ground speed.
  const double speed = planning_speed(in.on_ground, in.ground_speed);
  for (int i = to; i < count; ++i) {
    int32_t minutes = time_to_go(plan.waypoints[i].cumulative_distance, speed);
    // Only one day is taken off: 1500 minutes becomes 60, but 3000 becomes 1560.
    if (minutes > 1440) minutes -= 1440;
    // For the ETA column the time to go becomes a time of day from the Zulu clock.
    if (column == RouteEta) minutes = eta_minutes(minutes, in.zulu_hour, in.zulu_minute);
    plan.waypoints[i].minutes = minutes;
  }
}

void route_time_line(CduPage& d, int row, const nav_plan& plan, int number, int32_t column) {
  char name[8];
  waypoint_name(plan, number - 1, name);
  // Negative minutes show as 00:00.
  const int32_t minutes = std::max(plan.waypoints[number - 1].minutes, 0);
  int32_t hours = minutes / 60;
  // A time of day wraps at midnight; a time to go loses one day.
  if (column == RouteEta)
    hours %= 24;
  else if (hours > 23)
    hours -= 24;
  // minutes % 60 gives the minute part: 135 minutes shows as 02:15.
  format_line(d, row, "%02d %-6.6s %02d:%02d ", number, name, hours, minutes % 60);
}

}  // namespace

void page_active_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  CduPage& d = cdu.display;
  nav_plan& plan = ons.active_plan;
  const int32_t count = plan_size(plan);
  // to_index is clamped to 0..count; waypoints before it are passed and not listed.
  const int32_t to = std::clamp(plan.to_index, 0, count);
  const int32_t column = std::clamp(cdu.route_data, 0, 3);
  // Writing the clamped column back keeps route_data in range for the next key.
  cdu.route_data = column;
  // Sub-pages cover only the waypoints still ahead.
  clamp_sub_page(cdu, pages_of(count - to));

  format_line(d, 1, RouteTitles[column], cdu.page_number, cdu.page_total);
  active_line_2(ons);
  // Times are recomputed before drawing so the rows show this frame's values.
  if (column == RouteEta || column == RouteTtg) route_times(plan, column, in);
  // Example: to_index 2 (the third waypoint) on sub-page 2 lists waypoints 7 to 10.
  const int first = to + 4 * (cdu.page_number - 1) + 1;
  for (int i = 0; i < 4; ++i) {
    const int number = first + i;
    if (number > count) {
      set_line(d, 3 + i, "");
    } else if (column == RouteEta || column == RouteTtg) {
      route_time_line(d, 3 + i, plan, number, column);
    } else {
      const nav_waypoint& w = plan.waypoints[number - 1];
      // DTG shows each waypoint's cumulative distance, DBW its leg distance.
      waypoint_distance_line(d, 3 + i, plan, number, column == RouteDtg ? w.cumulative_distance : w.leg_distance);
    }
  }
  format_line(d, 7, "     WPT %2.2s     ", cdu.fields.number.text);
  set_line(d, 8, RouteLabels[column]);

  switch (key) {
    case OnsKey::Off:
    case OnsKey::Menu:
    case OnsKey::Nav:
    case OnsKey::Tkc:
    case OnsKey::Rte:
      global_key(ons, key, in);
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      step_sub_page(cdu, key);
      break;
    case OnsKey::Clr:
      field_backspace(cdu.fields.number);
      break;
    case OnsKey::Line1:  // SUP
      go_to_page(ons, OnsPage::SupplementalRoute, in);
      break;
    case OnsKey::Line1 + 1:  // COPY
      // COPY loads this active plan into the supplemental plan and opens the supplemental route
      // page.
      load_supplemental_plan(ons, plan, position_of(in));
      go_to_page(ons, OnsPage::SupplementalRoute, in);
      break;
    case OnsKey::Line1 + 2:  // the next column
      // Cycles ETA, TTG, DTG, DBW and back; the new column is drawn next frame.
      cdu.route_data = (column + 1) % 4;
      break;
    case OnsKey::Line4:  // STS
      // STS opens the OmegaVlf page.
      go_to_page(ons, OnsPage::OmegaVlf, in);
      break;
    default:
      // Digits feed the same waypoint-number field, here against the active plan.
      if (digit_of(key) >= 0) route_number_key(ons, plan, key, in);
      break;
  }
}

// ---- Page 11, ROUTE WPT --------------------------------------------------------------------

namespace {

nav_plan& edited_plan(OnsComputer& ons) {
  // Only a supplemental route origin edits the supplemental plan; any other previous page, NavData
  // included, edits the active plan.
  return ons.cdu.previous_page == OnsPage::SupplementalRoute ? ons.supplemental_plan : ons.active_plan;
}

// The waypoint in view, null when wpt_number names none of the plan's.
nav_waypoint* waypoint_in_view(OnsComputer& ons) {
  nav_plan& plan = edited_plan(ons);
  const int32_t n = ons.cdu.wpt_number;
  // wpt_number is 1-based; a number past the end, as after an add at the end, gives null.
  return n >= 1 && n <= plan_size(plan) ? &plan.waypoints[n - 1] : nullptr;
}

void route_wpt_header(OnsComputer& ons, bool view) {
  set_line(ons.cdu.display, 1, "   ROUTE  WPT   ");
  if (view && ons.cdu.previous_page == OnsPage::SupplementalRoute)
    supplemental_line_2(ons);
  else
    active_line_2(ons);
}

// Lines 3..6 of the view: the waypoint, or blank past the plan's end.
void route_wpt_view_lines(OnsComputer& ons, bool with_leg) {
  CduPage& d = ons.cdu.display;
  const nav_waypoint* w = waypoint_in_view(ons);
  if (w == nullptr) {
    // Rows 3 to 5 are blanked, or 3 to 6 when the leg line belongs to this view.
    for (int row = 3; row <= (with_leg ? 6 : 5); ++row) set_line(d, row, "");
    return;
  }
  char name[8];
  waypoint_name(edited_plan(ons), ons.cdu.wpt_number - 1, name);
  format_line(d, 3, "WPT  %02d %-6.6s  ", ons.cdu.wpt_number, name);
  waypoint_position_lines(d, *w);
  if (with_leg) waypoint_leg_line(d, *w);
}

void route_wpt_add_lines(OnsComputer& ons) {
  CduPage& d = ons.cdu.display;
  const OnsFields& f = ons.cdu.fields;
  // The number is clamped to two digits for the display.
  format_line(d, 3, "ADD %02d  %-6.6s  ", std::clamp(ons.cdu.wpt_number, 0, 99), shown_ident(f.ident));
  latitude_field_line(d, 4, f.latitude);
  longitude_field_line(d, 5, f.longitude);
}

// States: 0 the view, 1..4 the add entry, 5..7 changing the identifier, latitude or longitude of
// the waypoint in view, 8 the delete confirmation; any other value draws as the view.
void route_wpt_lines(OnsComputer& ons, int32_t state) {
  CduPage& d = ons.cdu.display;
  OnsFields& f = ons.cdu.fields;
  switch (state) {
    case 1:
    case 2:
    case 3:
    case 4:
      route_wpt_header(ons, false);
      route_wpt_add_lines(ons);
      add_entry_lines(d, state, f, f.ident);
      if (state == 1) {
        set_line(d, 8, "RTN          ID ");
        // Drawing turns the ENT light on once both coordinates are complete; it is turned off only
        // by key handling.
        if (position_complete(f)) ons.ent_light = 1;
      }
      if (state == 2) set_line(d, 8, letter_group_line(f.scratch));
      if (state == 3 || state == 4) set_line(d, 8, "RTN DEL  ADD ID ");
      break;
    case 5:
    case 6:
    case 7:
      route_wpt_header(ons, true);
      route_wpt_view_lines(ons, false);  // line 6 keeps what it showed
      if (state == 5) ident_scratch_line(d, f.scratch);
      if (state == 6) latitude_scratch_line(d, f.scratch);
      if (state == 7) longitude_scratch_line(d, f.scratch);
      set_line(d, 8, state == 5 ? letter_group_line(f.scratch) : "");
      break;
    case 8:
      // The delete warning replaces the whole page, with RTN as the only label.
      set_line(d, 1, "   ROUTE  WPT   ");
      set_line(d, 2, "");
      set_line(d, 3, "IF WPT IS       ");
      set_line(d, 4, "DELETED, SOME   ");
      set_line(d, 5, "WPT WILL BE     ");
      set_line(d, 6, "RENUMBERED      ");
      set_line(d, 7, "");
      set_line(d, 8, "RTN             ");
      break;
    default:
      route_wpt_header(ons, true);
      route_wpt_view_lines(ons, true);
      set_line(d, 7, "");
      set_line(d, 8, "RTN DEL  ADD  ID");
      break;
  }
}

void reset_add_fields(OnsFields& f) {
  // The latitude and longitude placeholders are 6 and 7 characters, the lengths complete_latitude
  // and complete_longitude check.
  reset_field(f.ident, "------");
  reset_field(f.latitude, "+-----");
  reset_field(f.longitude, "+------");
  reset_field(f.scratch, "-------");
}

// A latitude or longitude scratch entry run to its length: a valid one goes
// into its field, an invalid one is thrown away. True when it was complete.
bool finish_position_entry(OnsFields& f, bool latitude) {
  const int32_t length = latitude ? 6 : 7;
  // Not yet full: the entry goes on.
  if (f.scratch.count < length) return false;
  double value = 0.0;
  const bool valid = latitude ? typed_latitude(f.scratch.text, value) : typed_longitude(f.scratch.text, value);
  // A valid entry copies the whole scratch field, count and capacity too; an invalid one such as
  // N91000 is discarded and the coordinate field keeps its value.
  if (valid)
    (latitude ? f.latitude : f.longitude) = f.scratch;
  else
    reset_field(f.scratch, latitude ? "+-----" : "+------");
  // True whether valid or not, so the caller returns to the add prompt after any full entry.
  return true;
}

// CLR in an identifier, latitude or longitude entry (states 2, 3, 4 of the
// add entries): one character back, or with nothing left to take back the
// entry is left for the add prompt (state 1).
void add_entry_clear(OnsComputer& ons, int32_t page, int32_t state, const char* ident_placeholder) {
  cdu_field& s = ons.cdu.fields.scratch;
  // Identifier entry: CLR takes back a character, and on an empty field leaves for the prompt.
  if (state == 2) {
    if (s.count > 0) {
      field_backspace(s);
    } else {
      reset_field(s, ident_placeholder);
      set_entry_state(ons, page, 1);
    }
  } else if (state == 3 || state == 4) {
    // In position entries the first character is the hemisphere, so with one character left CLR
    // abandons the entry instead of taking it back.
    if (s.count > 1) {
      field_backspace(s);
    } else {
      reset_field(s, state == 3 ? "+-----" : "+------");
      set_entry_state(ons, page, 1);
    }
  }
}

// Digits in the add entries' states 1, 3 and 4 (identifier entry, state 2,
// is each page's own): a hemisphere opens the latitude or longitude entry,
// and a full entry goes into its field when valid.
void add_entry_digit(OnsComputer& ons, int32_t page, int32_t state, int32_t key) {
  OnsFields& f = ons.cdu.fields;
  if (state == 1) {
    // In the prompt only hemisphere keys act: 2 or 8 opens the latitude entry (state 3), 4 or 6
    // the longitude entry (state 4).
    if (is_north_south(key) || is_east_west(key)) {
      start_position(f.scratch, key);
      set_entry_state(ons, page, is_north_south(key) ? 3 : 4);
    }
  } else if (state == 3 || state == 4) {
    position_append(f.scratch, key, state == 3);
    // After a full entry, valid or not, the prompt returns.
    if (finish_position_entry(f, state == 3)) set_entry_state(ons, page, 1);
  }
}

void route_wpt_insert(OnsComputer& ons, const OnsCduInputs& in) {
  OnsFields& f = ons.cdu.fields;
  double lat = 0.0, lon = 0.0;
  // Without both complete coordinates nothing is inserted; the caller still closes the entry.
  if (!complete_latitude(f.latitude, lat) || !complete_longitude(f.longitude, lon)) return;
  char ident[IdentLength + 1];
  typed_ident(f.ident, ident);
  // A refused insert leaves wpt_number and the typed fields as they were.
  if (!insert_waypoint(edited_plan(ons), ons.cdu.wpt_number, ident, lat, lon, position_of(in))) return;
  // Moving to the next number makes a following ADD go after the one just inserted; the cap keeps
  // it at most one past a full plan.
  ons.cdu.wpt_number = std::min(ons.cdu.wpt_number + 1, NavPlanSize + 1);
  reset_add_fields(f);
}

void route_wpt_step(OnsComputer& ons, int32_t key) {
  const int32_t count = plan_size(edited_plan(ons));
  int32_t& n = ons.cdu.wpt_number;
  // With an empty plan wpt_number stays as it is.
  if (count < 1) return;
  // Past the end (after an add at the end) REV comes back to the last one.
  if (key == OnsKey::Rev) n = n <= 1 || n > count ? count : n - 1;
  // Example with 5 waypoints: FWD from 5 goes to 1, FWD from 0 or 6 to 1, REV from 1 to 5.
  if (key == OnsKey::Fwd) n = n >= count || n < 1 ? 1 : n + 1;
}

void route_wpt_change_position(OnsComputer& ons, int32_t state, int32_t key, const OnsCduInputs& in) {
  OnsFields& f = ons.cdu.fields;
  const bool latitude = state == 6;
  // start_position typed the hemisphere already, so each digit extends the coordinate.
  position_append(f.scratch, key, latitude);
  if (f.scratch.count < (latitude ? 6 : 7)) return;
  double value = 0.0;
  const bool valid = latitude ? typed_latitude(f.scratch.text, value) : typed_longitude(f.scratch.text, value);
  nav_waypoint* w = waypoint_in_view(ons);
  if (!valid || w == nullptr) {
    reset_field(f.scratch, latitude ? "+-----" : "+------");
    if (!latitude || w == nullptr) set_entry_state(ons, OnsPage::RouteWpt, 0);
    return;
  }
  (latitude ? w->lat : w->lon) = value;
  // Only one coordinate changed; the edited plan's legs are then recomputed with the present
  // position.
  recompute_legs(edited_plan(ons), position_of(in));
  set_entry_state(ons, OnsPage::RouteWpt, 0);
}

}  // namespace

void page_route_wpt(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  constexpr int32_t page = OnsPage::RouteWpt;
  OnsCdu& cdu = ons.cdu;
  OnsFields& f = cdu.fields;
  // Read once; every branch below acts on this frame's state even after a handler changes it.
  const int32_t state = entry_state_on(ons, page);
  // Drawn before the key is handled, so the key's effect shows on the next frame.
  route_wpt_lines(ons, state);

  // Global keys leave the page whatever entry is pending; the pending state stays recorded for
  // this page.
  if (key == OnsKey::Off || key == OnsKey::Menu || key == OnsKey::Nav || key == OnsKey::Tkc || key == OnsKey::Rte) {
    global_key(ons, key, in);
    return;
  }
  switch (key) {
    case OnsKey::Ent:
      ons.ent_light = 0;
      // ENT in the add prompt tries the insert and always closes the entry, even when the position
      // was incomplete or the plan refused it.
      if (state == 1) {
        route_wpt_insert(ons, in);
        set_entry_state(ons, page, 0);
      } else if (state == 2) {
        // The confirmed identifier goes into the add entry's ident field and the prompt returns.
        take_ident(f.ident, f.scratch, "------");
        set_entry_state(ons, page, 1);
      } else if (state == 5) {
        if (nav_waypoint* w = waypoint_in_view(ons)) {
          char ident[IdentLength + 1];
          typed_ident(f.scratch, ident);
          // The stored identifier is blanked to IdentLength spaces before the typed characters are
          // written over it; an empty entry leaves it all blanks.
          std::memcpy(w->ident, "      ", IdentLength);
          std::memcpy(w->ident, ident, std::strlen(ident));
        }
        set_entry_state(ons, page, 0);
      } else if (state == 8) {
        // The delete acts on the plan of the page ROUTE WPT came from; from any other page nothing
        // is deleted, yet the confirmation still closes.
        if (cdu.previous_page == OnsPage::SupplementalRoute)
          delete_waypoint(ons.supplemental_plan, cdu.wpt_number, position_of(in));
        else if (cdu.previous_page == OnsPage::ActiveRoute || cdu.previous_page == OnsPage::NavData)
          delete_waypoint(ons.active_plan, cdu.wpt_number, position_of(in));
        set_entry_state(ons, page, 0);
      }
      break;
    case OnsKey::Clr:
      // CLR acts only in states 2, 3 and 4; in the view, the prompt, the change states and the
      // delete confirmation it does nothing.
      add_entry_clear(ons, page, state, "------");
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      // Stepping is allowed only in the plain view, so an entry keeps its waypoint.
      if (state == 0) route_wpt_step(ons, key);
      break;
    case OnsKey::Line1:
      // In the view or the prompt this is RTN: back to the route page it came from, or the active
      // route for any other origin.
      if (state == 0 || state == 1) {
        ons.ent_light = 0;
        set_entry_state(ons, page, 0);
        const int32_t back = cdu.previous_page;
        const bool known =
            back == OnsPage::SupplementalRoute || back == OnsPage::ActiveRoute || back == OnsPage::NavData;
        go_to_page(ons, known ? back : OnsPage::ActiveRoute, in);
      } else if (state == 2 || state == 5) {
        // While an identifier is typed the first three line keys pick letters.
        pick_letter(f.scratch, key);
      } else {
        // In position entries and the delete confirmation the first line key cancels back to the
        // view.
        set_entry_state(ons, page, 0);
      }
      break;
    case OnsKey::Line1 + 1:
      if (state == 0 && waypoint_in_view(ons) != nullptr) {  // DEL: only a waypoint of the plan
        set_entry_state(ons, page, 8);
        ons.ent_light = 1;
      } else if (state == 2 || state == 5) {
        pick_letter(f.scratch, key);
      }
      break;
    case OnsKey::Line1 + 2:
      // ADD: a full plan takes no more; the add entry is not opened.
      if (state == 0 && plan_size(edited_plan(ons)) < NavPlanSize) {
        // The add fields start from their placeholders each time; wpt_number stays where the view
        // was.
        reset_add_fields(f);
        set_entry_state(ons, page, 1);
      } else if (state == 2 || state == 5) {
        pick_letter(f.scratch, key);
      }
      break;
    case OnsKey::Line4:  // ID
      ons.ent_light = 0;
      // ID opens renaming of the waypoint in view, or from the prompt the identifier entry of the
      // new one.
      if (state == 0 && waypoint_in_view(ons) != nullptr) {
        reset_field(f.scratch, "-------");
        set_entry_state(ons, page, 5);
      } else if (state == 1) {
        reset_field(f.scratch, "-------");
        set_entry_state(ons, page, 2);
      }
      break;
    default:
      // Keys not handled above and no digit do nothing.
      if (digit_of(key) < 0) break;
      if (state == 0) {
        // A hemisphere key in the view starts changing a coordinate of the waypoint: 2 or 8
        // latitude (state 6), 4 or 6 longitude (state 7).
        if (waypoint_in_view(ons) != nullptr && (is_north_south(key) || is_east_west(key))) {
          start_position(f.scratch, key);
          set_entry_state(ons, page, is_north_south(key) ? 6 : 7);
        }
      } else if (state == 2 || state == 5) {
        ident_append(f.scratch, key);
      } else if (state == 6 || state == 7) {
        route_wpt_change_position(ons, state, key, in);
      } else {
        // States 1, 3 and 4; in state 8 add_entry_digit ignores the key.
        add_entry_digit(ons, page, state, key);
      }
      break;
  }
}

// ---- Page 16, TRACK CHANGE -----------------------------------------------------------------

namespace {

void reset_track_change_fields(OnsFields& f) {
  // The two-character placeholder matches the two-digit number field.
  reset_field(f.number, "__");
  reset_field(f.ident, "------");
  reset_field(f.latitude, "+-----");
  reset_field(f.longitude, "+------");
  reset_field(f.scratch, "-------");
}

void track_change_lines(OnsComputer& ons, int32_t state) {
  OnsCdu& cdu = ons.cdu;
  CduPage& d = cdu.display;
  OnsFields& f = cdu.fields;
  const nav_plan& plan = ons.active_plan;
  const int32_t count = plan_size(plan);
  // As on the active route page, only the waypoints ahead of to_index are listed and paged.
  const int32_t to = std::clamp(plan.to_index, 0, count);
  clamp_sub_page(cdu, pages_of(count - to));
  set_line(d, 1, "  TRACK CHANGE  ");
  active_line_2(ons);
  if (state >= 1 && state <= 4) {
    // tkc_target is a 0-based index, so the add line shows it plus one.
    format_line(d, 3, "ADD %02d  %-6.6s  ", std::clamp(ons.tkc_target + 1, 0, 99), shown_ident(f.ident));
    latitude_field_line(d, 4, f.latitude);
    longitude_field_line(d, 5, f.longitude);
    add_entry_lines(d, state, f, f.ident);
    if (state == 1) set_line(d, 8, "RTN          ID ");
    if (state == 2) set_line(d, 8, letter_group_line(f.scratch));
    if (state == 3 || state == 4) set_line(d, 8, "RTN DEL  ADD ID ");
    return;
  }
  // State 10 is the direct-to confirmation, drawn only while the target is still inside the plan.
  if (state == 10 && ons.tkc_target >= 0 && ons.tkc_target < count) {
    const nav_waypoint& w = plan.waypoints[ons.tkc_target];
    char name[8];
    waypoint_name(plan, ons.tkc_target, name);
    format_line(d, 3, "    00->%-6.6s  ", name);
    waypoint_position_lines(d, w);
    waypoint_leg_line(d, w);
    set_line(d, 7, "  PRESS ENTER   ");
    set_line(d, 8, "RTN             ");
    return;
  }
  const int first = to + 4 * (cdu.page_number - 1) + 1;
  for (int i = 0; i < 4; ++i) {
    const int number = first + i;
    if (number > count) {
      set_line(d, 3 + i, "");
      continue;
    }
    char name[8];
    waypoint_name(plan, number - 1, name);
    format_line(d, 3 + i, " %02d %-6.6s      ", number, name);
  }
  format_line(d, 7, "    00->%2.2s      ", f.number.text);
  set_line(d, 8, "MODE     RMT    ");
}

// Back to the list: the number field empty, nothing pending.
void track_change_return(OnsComputer& ons) {
  // Emptying the number field lets the next number start afresh.
  reset_field(ons.cdu.fields.number, "__");
  set_entry_state(ons, OnsPage::TrackChange, 0);
  ons.ent_light = 0;
}

void track_change_store(OnsComputer& ons, const OnsCduInputs& in) {
  OnsFields& f = ons.cdu.fields;
  double lat = 0.0, lon = 0.0;
  // With an incomplete position nothing happens and the add prompt stays open.
  if (!complete_latitude(f.latitude, lat) || !complete_longitude(f.longitude, lon)) return;
  nav_plan& plan = ons.active_plan;
  char ident[IdentLength + 1];
  typed_ident(f.ident, ident);
  // The new waypoint goes at the end of the plan; a plan filled meanwhile takes none.
  if (!insert_waypoint(plan, plan_size(plan) + 1, ident, lat, lon, position_of(in))) {
    reset_track_change_fields(f);
    track_change_return(ons);
    return;
  }
  // The target is the index of the waypoint just appended: 5 when the plan grew from 5 to 6.
  ons.tkc_target = plan_size(plan) - 1;
  reset_track_change_fields(f);
  // A stored waypoint goes straight to the direct-to confirmation with ENT lit, so a second ENT
  // flies to it.
  set_entry_state(ons, OnsPage::TrackChange, 10);
  ons.ent_light = 1;
}

}  // namespace

void page_track_change(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  constexpr int32_t page = OnsPage::TrackChange;
  OnsCdu& cdu = ons.cdu;
  OnsFields& f = cdu.fields;
  int32_t state = entry_state_on(ons, page);
  // Any other state draws and acts as the plain list.
  if (state != 0 && state != 10 && (state < 1 || state > 4)) state = 0;
  // A direct-to target the plan no longer holds (a waypoint deleted since) is no target.
  if (state == 10 && (ons.tkc_target < 0 || ons.tkc_target >= plan_size(ons.active_plan))) {
    // track_change_return also empties the number field and turns the ENT light off.
    track_change_return(ons);
    state = 0;
  }
  track_change_lines(ons, state);

  // TKC is not among the keys passed on here.
  switch (key) {
    case OnsKey::Off:
    case OnsKey::Menu:
    case OnsKey::Nav:
    case OnsKey::Rte:
      global_key(ons, key, in);
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      step_sub_page(cdu, key);
      break;
    case OnsKey::Ent:
      ons.ent_light = 0;
      if (state == 1) {
        // track_change_store picks the next state itself: the confirmation, the list, or the
        // prompt again.
        track_change_store(ons, in);
      } else if (state == 2) {
        take_ident(f.ident, f.scratch, "------");
        set_entry_state(ons, page, 1);
      } else if (state == 10) {
        // direct_to is given the target index and the present position, then the NAV data page is
        // shown.
        direct_to(ons, ons.tkc_target, position_of(in));
        set_entry_state(ons, page, 0);
        go_to_page(ons, OnsPage::NavData, in);
      }
      break;
    case OnsKey::Clr:
      // In the list CLR takes back a number digit; in entries it goes to add_entry_clear, which
      // ignores state 10.
      if (state == 0)
        field_backspace(f.number);
      else
        add_entry_clear(ons, page, state, "------");
      break;
    case OnsKey::Line1:
      // In the list the first line key toggles manual and automatic mode; in entries other than
      // the identifier it is RTN, abandoning the entry.
      if (state == 0)
        ons.ons_mode = ons.ons_mode == OnsMode::Manual ? OnsMode::Automatic : OnsMode::Manual;
      else if (state == 2)
        pick_letter(f.scratch, key);
      else
        track_change_return(ons);
      break;
    case OnsKey::Line1 + 1:
      if (state == 2) pick_letter(f.scratch, key);
      break;
    case OnsKey::Line1 + 2:
      // RMT opens the REMOTE page.
      if (state == 0)
        go_to_page(ons, OnsPage::Remote, in);
      else if (state == 2)
        pick_letter(f.scratch, key);
      break;
    case OnsKey::Line4:
      if (state == 1) {
        // The identifier scratch starts from its placeholder.
        reset_field(f.scratch, "------");
        set_entry_state(ons, page, 2);
      }
      break;
    default:
      if (digit_of(key) < 0) break;
      if (state == 0) {
        field_append(f.number, key, 0);
        // A lone digit or "00" waits for more typing or for CLR.
        const int n = field_number(f.number);
        if (n < 1) break;
        const int32_t count = plan_size(ons.active_plan);
        if (n > count) {
          // A number past the plan's end: a new waypoint appended there becomes the target.
          ons.tkc_target = count;
          set_entry_state(ons, page, 1);
        } else {
          // A number inside the plan targets that waypoint at once and arms the confirmation.
          ons.tkc_target = n - 1;
          set_entry_state(ons, page, 10);
          ons.ent_light = 1;
        }
      } else if (state == 2) {
        ident_append(f.scratch, key);
      } else {
        add_entry_digit(ons, page, state, key);
      }
      break;
  }
}

// ---- Page 17, REMOTE -----------------------------------------------------------------------

namespace {

// Indexed by remote_selection: bit 0 picks the ACT (0) or SUP (1) plan, bit 1 the direct path (0)
// or the path along the plan (2).
constexpr const char* RemoteTitles[] = {"    REMOTE  -ACT", "    REMOTE  -SUP", "    REMOTE  -ACT", "    REMOTE  -SUP"};
constexpr const char* RemotePaths[] = {" DIRECT PATH   ", " DIRECT PATH   ", " ALONG F-PLAN  ", " ALONG F-PLAN  "};
// The labels name the choices the third line key and line key 4 switch to.
constexpr const char* RemoteLabels[] = {"RTN     SUP IDIR", "RTN     ACT IDIR", "RTN     SUP  DIR", "RTN     ACT  DIR"};

// Bit 1 of the selection.
bool along_plan(int32_t selection) { return selection >= 2; }

const nav_plan& remote_plan(const OnsComputer& ons, int32_t selection) {
  // Odd selections measure on the supplemental plan.
  return selection == 1 || selection == 3 ? ons.supplemental_plan : ons.active_plan;
}

// A pair the chosen plan can measure: FROM before TO, both in the plan (TO
// may be WPT99), and along the plan TO not yet passed. The pair is accepted
// against the active plan; on the supplemental one it may name waypoints it
// does not hold, which measure nothing.
bool remote_pair_valid(const OnsComputer& ons, int32_t selection) {
  const nav_plan& plan = remote_plan(ons, selection);
  const int32_t count = plan_size(plan);
  const int32_t from = ons.remote_from;
  const int32_t to = ons.remote_to;
  // FROM -1 is the present position (typed 00) and FROM must come before TO; a pair 1, 1 is
  // refused.
  if (to < 0 || from >= to || from < -1) return false;
  // TO must be a waypoint of the plan unless it is the WPT99 slot.
  if (to != RemoteWaypointIndex && to >= count) return false;
  // FROM must name a waypoint of the plan.
  if (to > RemoteWaypointIndex || from >= count) return false;
  if (along_plan(selection)) {
    // Along the plan, a TO before the to-waypoint counts as passed and is refused.
    if (to < plan.to_index) return false;
    // Along the plan, WPT99 is measured from the last waypoint, so there must be one.
    if (to == RemoteWaypointIndex && count < 1) return false;
  }
  return true;
}

void remote_pair_line(CduPage& d, const nav_plan& plan, int32_t from, int32_t to) {
  const nav_waypoint& t = plan.waypoints[to];
  char to_name[8], from_name[8];
  waypoint_name(plan, to, to_name);
  // From the present position the line starts with WPT00.
  if (from == -1) {
    if (waypoint_has_ident(t))
      format_line(d, 3, " WPT00->%-6.6s  ", to_name);
    else
      set_line(d, 3, " WPT00->WPT99   ");
    return;
  }
  waypoint_name(plan, from, from_name);
  const bool from_named = waypoint_has_ident(plan.waypoints[from]);
  const bool to_named = waypoint_has_ident(t);
  // Named waypoints show their names, unnamed ones WPTnn with their 1-based number.
  if (from_named && to_named)
    format_line(d, 3, "%6.6s->%-6.6s  ", from_name, to_name);
  else if (from_named)
    format_line(d, 3, "%6.6s->WPT%02d   ", from_name, to + 1);
  else if (to_named)
    format_line(d, 3, " WPT%02d->%-6.6s  ", from + 1, to_name);
  else
    format_line(d, 3, " WPT%02d->WPT%02d   ", from + 1, to + 1);
}

void remote_measure_lines(OnsComputer& ons, int32_t selection, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  // An invalid pair shows dashes, including the pair 0, 0 left when the WPT99 entry is abandoned.
  if (!remote_pair_valid(ons, selection)) {
    set_line(d, 3, "      ->        ");
    set_line(d, 4, "DISTANCE   ---.-");
    set_line(d, 5, "TIME --:--/--:--");
    set_line(d, 6, "T-DTK      ---" DEG " ");
    return;
  }
  const nav_plan& plan = remote_plan(ons, selection);
  const int32_t from = ons.remote_from;
  const int32_t to = ons.remote_to;
  remote_pair_line(d, plan, from, to);
  // The origin is the present position for FROM 00, else the FROM waypoint.
  const PresentPosition origin = from == -1 ? position_of(in) : waypoint_position(plan.waypoints[from]);
  const PresentPosition target = waypoint_position(plan.waypoints[to]);
  double distance = 0.0;
  int32_t track = 0;
  if (!along_plan(selection)) {
    // 0.05 nm is added to the great-circle distance, and the course is rounded to the nearest
    // degree by adding 0.5 before whole.
    distance = gc_distance(origin.lat, origin.lon, target.lat, target.lon) * NmPerRadian + 0.05;
    track = whole(gc_course(origin.lat, origin.lon, target.lat, target.lon) * DegPerRadian + 0.5);
  } else {
    if (to == RemoteWaypointIndex) {
      // Along the plan to WPT99: the last waypoint's cumulative distance plus the direct distance
      // from it to WPT99.
      const nav_waypoint& last = plan.waypoints[plan_size(plan) - 1];
      const PresentPosition l = waypoint_position(last);
      distance = gc_distance(l.lat, l.lon, target.lat, target.lon) * NmPerRadian + 0.05 + last.cumulative_distance;
    } else {
      distance = plan.waypoints[to].cumulative_distance;
    }
    // Subtracting FROM's cumulative distance leaves the distance between the two, e.g. 420 - 150 =
    // 270 nm.
    if (from >= 0) distance -= plan.waypoints[from].cumulative_distance;
    // Along the plan the track shown is the course of the current to-waypoint, not of the measured
    // pair.
    track = plan.waypoints[std::clamp(plan.to_index, 0, NavPlanSize - 1)].course;
  }
  // Clamped so the value fits the field.
  format_line(d, 4, "DISTANCE   %5.1f", std::clamp(distance, -999.9, 99999.9));
  const int32_t t = time_to_go(distance, planning_speed(in.on_ground, in.ground_speed));
  const int32_t eta = std::max(eta_minutes(t, in.zulu_hour, in.zulu_minute), 0);
  // Hours to go are capped at 99 and the ETA hour wraps at 24.
  format_line(d, 5, "TIME %02d:%02d/%02d:%02d", std::min(t / 60, 99), t % 60, (eta / 60) % 24, eta % 60);
  // The track is clamped to 0..360 for the three-digit field.
  format_line(d, 6, "T-DTK       %03d" DEG " ", std::clamp(track, 0, 360));
}

void remote_lines(OnsComputer& ons, int32_t state, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  OnsFields& f = ons.cdu.fields;
  const int32_t selection = std::clamp(ons.remote_selection, 0, 3);
  set_line(d, 1, RemoteTitles[selection]);
  mode_line(ons, 2, RemotePaths[selection]);
  if (state >= 1 && state <= 4) {
    format_line(d, 3, "ADD 99  %-6.6s  ", shown_ident(f.wpt99_ident));
    latitude_field_line(d, 4, f.latitude);
    longitude_field_line(d, 5, f.longitude);
    add_entry_lines(d, state, f, f.wpt99_ident);
    set_line(d, 8, state == 1 ? "RTN          ID " : state == 2 ? letter_group_line(f.scratch) : "");
    return;
  }
  remote_measure_lines(ons, selection, in);
  format_line(d, 7, "    %2.2s->%2.2s      ", f.number.text, f.second_number.text);
  set_line(d, 8, RemoteLabels[selection]);
}

// Both numbers typed: the pair is taken when it names waypoints of the
// active plan in order, or WPT99; WPT99 must then be entered, unless a full
// plan holds its own 99th waypoint there.
void remote_pair_typed(OnsComputer& ons) {
  OnsFields& f = ons.cdu.fields;
  const int from = field_number(f.number);
  const int to = field_number(f.second_number);
  // FROM may be 00, the present position, stored as -1; a TO of 00 or an incomplete field leaves
  // both fields untouched.
  if (from < 0 || to < 1) return;
  const int32_t count = plan_size(ons.active_plan);
  // Checked against the active plan whatever the selection.
  const bool in_plan = from <= count && to <= count && from < to;
  // Example: plan of 5, 03 then 99 gives FROM 2 and TO 98, which the next test compares with
  // RemoteWaypointIndex.
  const bool to_wpt99 = from <= count && to == 99;
  if (in_plan || to_wpt99) {
    ons.remote_from = from - 1;
    ons.remote_to = to - 1;
    // A full plan's own last waypoint serves there, so no WPT99 entry opens.
    if (ons.remote_to == RemoteWaypointIndex && count < NavPlanSize) {
      reset_field(f.latitude, "+-----");
      reset_field(f.longitude, "+------");
      reset_field(f.wpt99_ident, "------");
      set_entry_state(ons, OnsPage::Remote, 1);
    }
  }
  // Both fields are cleared whether or not the pair was taken, so a refused pair leaves the
  // previous measure shown.
  reset_field(f.number, "__");
  reset_field(f.second_number, "__");
}

// WPT99 into slot 99 of both plans. A plan of 99 waypoints keeps its own
// 99th waypoint there: the remote waypoint never takes a waypoint's place.
void store_wpt99(OnsComputer& ons) {
  OnsFields& f = ons.cdu.fields;
  double lat = 0.0, lon = 0.0;
  // With an incomplete position nothing is stored and the entry stays open.
  if (!complete_latitude(f.latitude, lat) || !complete_longitude(f.longitude, lon)) return;
  char ident[IdentLength + 1];
  typed_ident(f.wpt99_ident, ident);
  for (nav_plan* plan : {&ons.active_plan, &ons.supplemental_plan}) {
    if (plan_size(*plan) >= NavPlanSize) continue;
    nav_waypoint& w = plan->waypoints[RemoteWaypointIndex];
    // The slot is cleared first, then given the typed identifier and position.
    clear_waypoint(w);
    std::memcpy(w.ident, ident, std::strlen(ident));
    w.lat = lat;
    w.lon = lon;
  }
  reset_field(f.number, "__");
  reset_field(f.second_number, "__");
  reset_field(f.latitude, "+-----");
  reset_field(f.longitude, "+------");
  reset_field(f.scratch, "______");
  reset_field(f.wpt99_ident, "------");
  set_entry_state(ons, OnsPage::Remote, 0);
}

}  // namespace

void page_remote(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  constexpr int32_t page = OnsPage::Remote;
  OnsFields& f = ons.cdu.fields;
  int32_t state = entry_state_on(ons, page);
  // States above 4 belong to no entry of this page and read as 0.
  if (state < 0 || state > 4) state = 0;
  // Clamped and written back so the XOR toggles below stay within 0..3.
  ons.remote_selection = std::clamp(ons.remote_selection, 0, 3);
  remote_lines(ons, state, in);

  switch (key) {
    case OnsKey::Off:
    case OnsKey::Menu:
    case OnsKey::Nav:
    case OnsKey::Tkc:
    case OnsKey::Rte:
      global_key(ons, key, in);
      break;
    case OnsKey::Ent:
      if (state == 1) {
        // store_wpt99 closes the entry only after a complete position.
        store_wpt99(ons);
      } else if (state == 2) {
        take_ident(f.wpt99_ident, f.scratch, "------");
        set_entry_state(ons, page, 1);
      }
      break;
    case OnsKey::Clr:
      if (state == 0) {
        // CLR takes back from TO first and reaches FROM only when TO is empty, which
        // field_backspace reports by returning false.
        if (!field_backspace(f.second_number)) field_backspace(f.number);
      } else {
        // Entry states use the six-character identifier placeholder on a CLR back to the prompt.
        add_entry_clear(ons, page, state, "______");
      }
      break;
    case OnsKey::Line1:
      if (state == 0) {
        // RTN goes back to TRACK CHANGE.
        go_to_page(ons, OnsPage::TrackChange, in);
      } else if (state == 1) {
        // Abandoning the WPT99 entry sets the pair to 0, 0, which remote_pair_valid refuses, so
        // the measures show dashes.
        ons.remote_from = 0;
        ons.remote_to = 0;
        set_entry_state(ons, page, 0);
      } else if (state == 2) {
        pick_letter(f.scratch, key);
      }
      break;
    case OnsKey::Line1 + 1:
      if (state == 2) pick_letter(f.scratch, key);
      break;
    case OnsKey::Line1 + 2:
      if (state == 0)
        ons.remote_selection ^= 1;  // ACT <-> SUP
      else if (state == 2)
        pick_letter(f.scratch, key);
      break;
    case OnsKey::Line4:
      if (state == 0) {
        ons.remote_selection ^= 2;  // DIR <-> IDIR
      } else if (state == 1) {
        reset_field(f.scratch, "______");
        set_entry_state(ons, page, 2);
      }
      break;
    default:
      if (digit_of(key) < 0) break;
      if (state == 0) {
        // The first two digits go to FROM, the next to TO.
        if (f.number.count < 2)
          field_append(f.number, key, 0);
        else
          field_append(f.second_number, key, 0);
        // The pair is judged as soon as TO holds two digits.
        if (f.second_number.count == 2) remote_pair_typed(ons);
      } else if (state == 2) {
        ident_append(f.scratch, key);
      } else {
        // States 1, 3 and 4 go to the shared add-entry digit handling.
        add_entry_digit(ons, page, state, key);
      }
      break;
  }
}

}  // namespace ons_pages
