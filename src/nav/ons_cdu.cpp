/*
 * The CDU page machine. Each frame, ons_cdu_frame takes the one key that press_ons_key stored.
 * With power state 1 it dispatches on cdu_page to a page function, which rewrites the display
 * lines and acts on that key; with any other power state it blanks the display instead. Every page
 * change goes through go_to_page, which drops the pending key and sets up the new page: sub-page
 * counters, entry-field placeholders, timestamps and the ENT light. Entry fields are typed through
 * reset_field, field_append and field_backspace, and backspace restores the placeholder character
 * it overwrote. The shared line builders and the degree/minute splitting in cdu_angle keep every
 * page's numbers the same width and rounding.
 */
#include "nav/ons_cdu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "nav/calendar.h"
#include "nav/ons.h"
#include "nav/ons_cdu_pages.h"

namespace ons_pages {

// The inputs hold radians; dividing by this gives the degrees that cdu_latitude and cdu_longitude
// expect.
constexpr double DegToRad = 0.017453292519943295;

// Any mode value other than Manual shows as 'A'.
char mode_letter(const OnsComputer& ons) { return ons.ons_mode == OnsMode::Manual ? 'M' : 'A'; }

PresentPosition position_of(const OnsCduInputs& in) { return PresentPosition{in.lat, in.lon}; }

// -0.0 prints as "-00.0": a zero shown with a sign has none.
double unsigned_zero(double v) { return v + 0.0; }

// An angle in degrees brought into 0..360.
double wrap360(double deg) {
  // A NaN or infinite angle shows as 0 rather than passing through fmod. Examples: -30 gives 330
  // after the fmod and the add, and 725 gives 5.
  if (!std::isfinite(deg)) return 0.0;
  double w = std::fmod(deg, 360.0);
  if (w < 0.0) w += 360.0;
  return w;
}

// Digit0 (21) comes after Digit9, so it is tested on its own. Key 14 gives 3; any key that is not
// a digit gives -1.
int digit_of(int32_t key) {
  if (key == OnsKey::Digit0) return 0;
  if (key >= OnsKey::Digit1 && key <= OnsKey::Digit9) return key - OnsKey::Digit1 + 1;
  return -1;
}

// REV / FWD stepping with wrap-around between 1 and page_total.
void step_sub_page(OnsCdu& cdu, int32_t key) {
  // A page_total of 0 or less counts as 1, so stepping can never reach page 0. With a total of 3,
  // FWD on page 3 gives 1 and REV on page 1 gives 3.
  const int32_t total = std::max(cdu.page_total, 1);
  if (key == OnsKey::Fwd) cdu.page_number = cdu.page_number >= total ? 1 : cdu.page_number + 1;
  if (key == OnsKey::Rev) cdu.page_number = cdu.page_number <= 1 ? total : cdu.page_number - 1;
}

// The keys every page takes; true when the key was one of them.
bool global_key(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  // Each of these keys changes the page, and go_to_page clears the pending key. The return value
  // lets a page handle only the keys that were not taken here.
  switch (key) {
    case OnsKey::Off:
      go_to_page(ons, OnsPage::Off, in);
      return true;
    case OnsKey::Menu:
      go_to_page(ons, OnsPage::Menu1, in);
      return true;
    case OnsKey::Nav:
      go_to_page(ons, OnsPage::NavData, in);
      return true;
    case OnsKey::Tkc:
      go_to_page(ons, OnsPage::TrackChange, in);
      return true;
    case OnsKey::Rte:
      go_to_page(ons, OnsPage::ActiveRoute, in);
      return true;
    default:
      return false;
  }
}

// At most 15 characters of text, so the mode letter always lands in column 16.
void mode_line(OnsComputer& ons, int row, const char* text) {
  format_line(ons.cdu.display, row, "%.15s%c", text, mode_letter(ons));
}

}  // namespace ons_pages

namespace {

using namespace ons_pages;

void lat_lon_lines(OnsComputer& ons, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  const CduAngle lat = cdu_latitude(in.lat / DegToRad);
  const CduAngle lon = cdu_longitude(in.lon / DegToRad);
  format_line(d, 3, " LAT  %c %2d" DEG "%4.1f'", lat.hemisphere, lat.degrees, lat.minutes);
  format_line(d, 4, " LON  %c%3d" DEG "%4.1f'", lon.hemisphere, lon.degrees, lon.minutes);
}

// UTC: the zulu hour and minute, and the clock's second.
void utc_line(OnsComputer& ons, int row, const OnsCduInputs& in) {
  // Each value is clamped to 0..99 so that %02d stays two characters and the line keeps its width.
  format_line(ons.cdu.display, row, " UTC   %02d:%02d:%02d ", std::clamp(whole(in.zulu_hour), 0, 99),
              std::clamp(whole(in.zulu_minute), 0, 99), std::clamp(whole(in.second), 0, 99));
}

void date_line(OnsComputer& ons, int row, const OnsCduInputs& in, bool day_first) {
  // The two-digit year is kept in 0..99 even for a negative year. INITIALIZATION shows the day
  // first and POSITION shows the month first.
  const int32_t year = whole(in.year);
  const CalendarDate date = date_from_day_of_year(whole(in.day_of_year), year);
  const int32_t yy = ((year % 100) + 100) % 100;
  if (day_first)
    format_line(ons.cdu.display, row, " DATE  %02d/%02d/%02d ", date.day, date.month, yy);
  else
    format_line(ons.cdu.display, row, " DATE  %02d/%02d/%02d ", date.month, date.day, yy);
}

// ---- Pages ------------------------------------------------------------------------------------

void page_off(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  blank_lines(ons.cdu.display);
  // ON is taken only while power is available; every other key is dropped at the end of the frame.
  if (key == OnsKey::On && in.power_available) go_to_page(ons, OnsPage::PowerOn, in);
}

// The message stays 3 seconds past the power_on_time that go_to_page recorded. This page reads no
// key, so anything pressed meanwhile is cleared at the end of the frame.
void page_power_on(OnsComputer& ons, const OnsCduInputs& in) {
  blank_lines(ons.cdu.display);
  set_line(ons.cdu.display, 4, "  CDU POWER ON  ");
  // Keys pressed during the message are discarded.
  if (in.seconds_counter > ons.cdu.power_on_time + 3.0) go_to_page(ons, OnsPage::Initialization, in);
}

void page_initialization(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  set_line(d, 1, " INITIALIZATION ");
  set_line(d, 2, "PRGM 311-04-00 A");
  lat_lon_lines(ons, in);
  utc_line(ons, 5, in);
  date_line(ons, 6, in, true);
  set_line(d, 7, "PAGE CORR? ENTER");
  set_line(d, 8, "");
  // Only OFF and ENT act here. Entering this page lit the ENT light, and pressing ENT puts it out
  // in press_ons_key.
  if (key == OnsKey::Off) go_to_page(ons, OnsPage::Off, in);
  if (key == OnsKey::Ent) go_to_page(ons, OnsPage::AcarsRequest, in);
}

void page_menu(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  // MENU 1/2 and 2/2 share this function, and REV or FWD toggles between them. Every digit 1..7
  // works on either half, whichever options are shown.
  const bool first = ons.cdu_page == OnsPage::Menu1;
  set_line(d, 1, first ? "     MENU    1/2" : "     MENU    2/2");
  mode_line(ons, 2, "               ");
  set_line(d, 3, first ? " 1 POSITION     " : " 5 NAV DATA     ");
  set_line(d, 4, first ? " 2 ACARS        " : " 6 TRACK CHANGE ");
  set_line(d, 5, first ? " 3 OMEGA/VLF    " : " 7 ROUTE        ");
  set_line(d, 6, first ? " 4 MALF/TEST    " : "");
  set_line(d, 7, "");
  set_line(d, 8, "");
  switch (key) {
    case OnsKey::Off:
      go_to_page(ons, OnsPage::Off, in);
      break;
    case OnsKey::digit(1):
      go_to_page(ons, OnsPage::Position, in);
      break;
    case OnsKey::digit(2):
      go_to_page(ons, OnsPage::AcarsMenu, in);
      break;
    case OnsKey::digit(3):
      go_to_page(ons, OnsPage::OmegaVlf, in);
      break;
    case OnsKey::digit(4):
      go_to_page(ons, OnsPage::MalfTest, in);
      break;
    case OnsKey::Nav:
    case OnsKey::digit(5):
      go_to_page(ons, OnsPage::NavData, in);
      break;
    case OnsKey::Tkc:
    case OnsKey::digit(6):
      go_to_page(ons, OnsPage::TrackChange, in);
      break;
    case OnsKey::Rte:
    case OnsKey::digit(7):
      go_to_page(ons, OnsPage::ActiveRoute, in);
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      go_to_page(ons, first ? OnsPage::Menu2 : OnsPage::Menu1, in);
      break;
    default:
      break;
  }
}

void page_position(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  set_line(d, 1, "    POSITION    ");
  mode_line(ons, 2, "               ");
  lat_lon_lines(ons, in);
  utc_line(ons, 5, in);
  date_line(ons, 6, in, false);
  set_line(d, 7, "");
  set_line(d, 8, "");
  global_key(ons, key, in);
}

void page_omega_vlf(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  ons.cdu.page_total = 2;
  // Any sub-page other than 2 is forced to 1, so the title always matches the options shown. The
  // global keys are checked first; only REV and FWD reach the stepping.
  if (ons.cdu.page_number != 2) {
    ons.cdu.page_number = 1;
    set_line(d, 1, "  OMEGA MENU 1/2");
    mode_line(ons, 2, " 1 STATUS      ");
    set_line(d, 3, " 2 DESELECT     ");
    set_line(d, 4, " 3 SIGNALS      ");
    set_line(d, 5, " 4 RNG/BRG DATA ");
    set_line(d, 6, " 5 IDENTS       ");
  } else {
    set_line(d, 1, "   VLF MENU  2/2");
    mode_line(ons, 2, "               ");
    set_line(d, 3, " 6 DESELECT     ");
    set_line(d, 4, " 7 SIGNALS      ");
    set_line(d, 5, " 8 RNG/BRG DATA ");
    set_line(d, 6, " 9 IDENTS       ");
  }
  set_line(d, 7, "");
  set_line(d, 8, "");
  if (!global_key(ons, key, in)) step_sub_page(ons.cdu, key);
}

void page_malf_test(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  // Hours since INITIALIZATION was entered, clamped to ±99.9 to fit %4.1f. A NaN passes through
  // std::clamp unchanged, which is why the isfinite check follows.
  const double hours = std::clamp((in.simulation_time - ons.cdu.init_time) / 3600.0, -99.9, 99.9);
  set_line(d, 1, "   MALF/TEST    ");
  format_line(d, 2, "TIME  %4.1f HRS %c", std::isfinite(hours) ? hours : 0.0, mode_letter(ons));
  set_line(d, 3, "1 MALFUNCTION   ");
  set_line(d, 4, "2 TAS/HDG INPUTS");
  set_line(d, 5, "3 AP/FLT INSTR  ");
  set_line(d, 6, "4 AIRCRAFT INPUT");
  set_line(d, 7, "5 DISPLAY TEST  ");
  set_line(d, 8, "");
  global_key(ons, key, in);
}

// Wind relative to the true heading, radians 0..2 pi.
double relative_wind(const OnsCduInputs& in) { return wrap360(in.wind_direction - in.true_heading) * DegToRad; }

void nav_data_1(OnsComputer& ons, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  const nav_plan& plan = ons.active_plan;
  const PresentPosition p = position_of(in);
  // The distance is the straight great circle from the present position to the to-waypoint, not a
  // distance along the plan. The index is clamped so an empty plan reads slot 0.
  const PresentPosition to = waypoint_position(plan.waypoints[std::clamp(plan.to_index, 0, NavPlanSize - 1)]);
  const double dist = gc_distance(p.lat, p.lon, to.lat, to.lon) * NmPerRadian;
  int32_t t = time_to_go(dist, planning_speed(in.on_ground, in.ground_speed));
  // The time to go and the ETA hour are each wrapped only once. Example: a 90 minute TTG at 23:50
  // gives eta 50 + 90 + 1380 = 1520, which is hour 25 and minute 20, shown as 01:20.
  if (t > 1440) t -= 1440;
  const int32_t eta = eta_minutes(t, in.zulu_hour, in.zulu_minute);
  int32_t hours = eta / 60;
  if (hours > 23) hours -= 24;
  format_line(d, 3, "ETA  %02d:%02d      ", hours, eta % 60);
  format_line(d, 4, "DIS  %03d TTG %3d", whole(dist), t);
  format_line(d, 5, "THDG %03d" DEG "TK %03d" DEG, whole(in.true_heading), whole(in.true_track));
  // Metres per second to knots. TAS is estimated as GS plus the head component of the wind: GS 400
  // with 50 kt straight on the nose gives 450.
  const double gs = in.ground_speed * 1.943844;
  const double tas = gs + in.wind_speed * std::cos(relative_wind(in));
  format_line(d, 6, "TAS  %03d GS %03d ", whole(tas), whole(gs));
  format_line(d, 7, "WIND %03d" DEG "/%3d   ", whole(in.wind_direction), whole(in.wind_speed));
}

void nav_data_2(OnsComputer& ons, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  const nav_plan& plan = ons.active_plan;
  const PresentPosition p = position_of(in);
  const PresentPosition origin = leg_origin(plan, p);
  const PresentPosition to = waypoint_position(plan.waypoints[std::clamp(plan.to_index, 0, NavPlanSize - 1)]);
  // Adding 0.5 before whole truncates rounds to the nearest degree.
  const double dtk = gc_course(origin.lat, origin.lon, to.lat, to.lon) * DegPerRadian + 0.5;
  format_line(d, 3, "T-DTK   %03d     ", whole(dtk));
  // A positive drift angle is labelled L; zero or negative is labelled R with its magnitude.
  // unsigned_zero keeps -a from printing -0.0 when a is 0. TKE follows the same pattern.
  const double a = drift_angle(in.true_track, in.magnetic_heading);
  if (a > 0.0)
    format_line(d, 4, "DA   L  %05.1f" DEG "  ", a);
  else
    format_line(d, 4, "DA   R  %05.1f" DEG "  ", unsigned_zero(-a));
  const double e = track_angle_error(plan, p, in.true_track);
  if (e > 0.0)
    format_line(d, 5, "TKE  L  %05.1f" DEG "  ", e);
  else
    format_line(d, 5, "TKE  R  %05.1f" DEG "  ", unsigned_zero(-e));
  // Clamped so %5.1f cannot overflow its width. A negative cross-track error is labelled L.
  const double x = std::clamp(cross_track_error(plan, p), -9999.9, 9999.9);
  if (x < 0.0)
    format_line(d, 6, "XTK  L  %5.1f   ", -x);
  else
    format_line(d, 6, "XTK  R  %5.1f   ", unsigned_zero(x));
  set_line(d, 7, "");
}

void nav_data_3(OnsComputer& ons, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  set_line(d, 3, "");
  format_line(d, 4, "WIND %03d" DEG "/%3d   ", whole(in.wind_direction), whole(in.wind_speed));
  // A relative wind of 0 is on the nose, giving a positive head component; a negative one is a
  // tailwind. Example: wind 090 at 20 kt on heading 000 gives a relative 90°, head 0 and X-RIGHT
  // 20.
  const double r = relative_wind(in);
  const double head = in.wind_speed * std::cos(r);
  const double cross = in.wind_speed * std::sin(r);
  if (head < 0.0)
    format_line(d, 5, "  TAIL  %4d KTS", whole(-head));
  else
    format_line(d, 5, "  HEAD  %4d KTS", whole(head));
  if (cross > 0.0)
    format_line(d, 6, "X-RIGHT %4d KTS", whole(cross));
  else
    format_line(d, 6, "X-LEFT  %4d KTS", whole(-cross));
  set_line(d, 7, "");
}

void page_nav_data(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  cdu.page_total = 3;
  // Clamped in case page_number was left out of 1..3 by another page.
  cdu.page_number = std::clamp(cdu.page_number, 1, 3);
  format_line(cdu.display, 1, "   NAV DATA  %d/%d", cdu.page_number, cdu.page_total);
  char line2[CduMaxColumns + 1];
  route_line_2(ons, line2);
  set_line(cdu.display, 2, line2);
  if (cdu.page_number == 1) nav_data_1(ons, in);
  if (cdu.page_number == 2) nav_data_2(ons, in);
  if (cdu.page_number == 3) nav_data_3(ons, in);
  set_line(cdu.display, 8, "         WPT STS");
  // NAV is not in the list, so pressing NAV on this page does nothing.
  switch (key) {
    case OnsKey::Off:
    case OnsKey::Menu:
    case OnsKey::Tkc:
    case OnsKey::Rte:
      global_key(ons, key, in);
      break;
    case OnsKey::Rev:
    case OnsKey::Fwd:
      step_sub_page(cdu, key);
      break;
    // Line1 + 2 is the third line key. wpt_number is 1-based, and go_to_page records NAV DATA as
    // the page to return to.
    case OnsKey::Line1 + 2:  // WPT: the to-waypoint on the ROUTE WPT page
      cdu.wpt_number = std::clamp(ons.active_plan.to_index, 0, NavPlanSize - 1) + 1;
      go_to_page(ons, OnsPage::RouteWpt, in);
      break;
    case OnsKey::Line4:
      go_to_page(ons, OnsPage::OmegaVlf, in);
      break;  // STS
    default:
      break;
  }
}

}  // namespace

namespace ons_pages {

// A page with nothing to show: blank, taking the keys every page takes.
void page_not_built(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  blank_lines(ons.cdu.display);
  global_key(ons, key, in);
}

// All seven fields are blanked with capacity 0; each page then resets only the fields it uses,
// with their placeholders.
void reset_route_number(OnsFields& f) {
  blank_field(f.number);
  blank_field(f.second_number);
  blank_field(f.ident);
  blank_field(f.latitude);
  blank_field(f.longitude);
  blank_field(f.scratch);
  blank_field(f.wpt99_ident);
}

// Four waypoints per sub-page and at least one page: 0 or 4 waypoints give 1 page, 5 give 2, 99
// give 25.
int32_t pages_of(int32_t waypoints) { return std::max(1, (std::max(waypoints, 0) + 3) / 4); }

}  // namespace ons_pages

// ---- Fields -----------------------------------------------------------------------------------

void blank_field(cdu_field& f) {
  // text is 21 bytes, so it holds 20 blanks and a terminator. reset is zeroed, so a later
  // backspace writes a blank.
  std::memset(f.text, ' ', sizeof f.text - 1);
  f.text[sizeof f.text - 1] = 0;
  std::memset(f.reset, 0, sizeof f.reset);
  f.capacity = 0;
  f.count = 0;
}

void reset_field(cdu_field& f, const char* placeholder) {
  blank_field(f);
  std::size_t n = 0;
  while (placeholder != nullptr && n < sizeof f.reset - 1 && placeholder[n] != 0) ++n;
  std::memcpy(f.reset, placeholder, n);
  std::memcpy(f.text, placeholder, n);
  f.text[n] = 0;
  f.capacity = static_cast<int32_t>(n);
  f.count = 0;
}

// Any mode other than 0 or 2, or a key that mode does not map, yields no character and the entry
// is refused.
bool field_append(cdu_field& f, int32_t key, int mode) {
  char c = 0;
  if (mode == 0) {
    const int d = digit_of(key);
    if (d >= 0) c = static_cast<char>('0' + d);
  } else if (mode == 2) {
    if (key == OnsKey::digit(2)) c = 'N';
    if (key == OnsKey::digit(4)) c = 'W';
    if (key == OnsKey::digit(6)) c = 'E';
    if (key == OnsKey::digit(8)) c = 'S';
  }
  // Capacity is clamped to 7 to match the placeholder storage. Characters replace the placeholder
  // from the left, so pressing 4 in "__" gives "4_".
  const int32_t capacity = std::clamp(f.capacity, 0, 7);
  if (c == 0 || f.count < 0 || f.count >= capacity) return false;
  f.text[f.count] = c;
  ++f.count;
  return true;
}

bool field_backspace(cdu_field& f) {
  // The count is bounds-checked against the 7 slots of reset. Example: backspace on "45" typed
  // over "__" gives "4_".
  if (f.count <= 0 || f.count > 7) return false;
  --f.count;
  f.text[f.count] = f.reset[f.count] != 0 ? f.reset[f.count] : ' ';
  return true;
}

// ---- Display helpers --------------------------------------------------------------------------

namespace {
CduAngle cdu_angle(double degrees, char positive, char negative) {
  // The value is clamped to ±180 and a non-finite value becomes 0. Since -0.0 is not below 0, it
  // shows the positive hemisphere.
  const double v = std::isfinite(degrees) ? std::clamp(degrees, -180.0, 180.0) : 0.0;
  // Tenths of a minute, rounded once, then split: 59.97' carries into the degree.
  const int64_t tenths = std::llround(std::fabs(v) * 600.0);
  return CduAngle{v < 0.0 ? negative : positive, static_cast<int32_t>(tenths / 600),
                  static_cast<double>(tenths % 600) / 10.0};
}
}  // namespace

CduAngle cdu_latitude(double degrees) { return cdu_angle(degrees, 'N', 'S'); }
CduAngle cdu_longitude(double degrees_west) { return cdu_angle(degrees_west, 'W', 'E'); }

void route_line_2(const OnsComputer& ons, char (&out)[CduMaxColumns + 1]) {
  const nav_plan& plan = ons.active_plan;
  char from[8] = "";
  // With no leg yet the origin is blank, and a leg that starts at direct_from shows WPT00. The
  // format is 6 + 2 + 6 + 1 + 1 = 16 columns.
  if (plan.to_index <= 0)
    from[0] = 0;  // no leg yet: blanks
  else if (plan.from_index == -1)
    std::snprintf(from, sizeof from, "WPT00");
  else
    waypoint_name(plan, plan.from_index, from);
  char to[8];
  waypoint_name(plan, plan.to_index, to);
  std::snprintf(out, sizeof out, "%6.6s->%-6.6s %c", from, to, mode_letter(ons));
}

const char* ons_line(const OnsComputer& ons, int row) { return cdu_line(ons.cdu.display, row); }

// ---- Keys and pages ---------------------------------------------------------------------------

void press_ons_key(OnsComputer& ons, int32_t key) {
  ons.cdu.pending_key = key;
  // A second press before the next frame overwrites the first key.
  if (key == OnsKey::Ent) ons.ent_light = 0;
}

void go_to_page(OnsComputer& ons, int32_t page, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  // The current page is saved before it is overwritten, because ROUTE WPT stores it as
  // previous_page. Page numbers are clamped to 0..17.
  const int32_t leaving = ons.cdu_page;
  cdu.pending_key = OnsKey::None;
  ons.cdu_page = std::clamp(page, OnsPage::Off, OnsPage::Remote);
  switch (ons.cdu_page) {
    case OnsPage::Off:
      // With power_state 0, ons_switch_off also erases every plan.
      ons_switch_off(ons, in.power_state);
      break;
    case OnsPage::PowerOn:
    case OnsPage::AcarsRequest:
      // The power-on and flight-plan-requested pages both use this timestamp as their timer.
      cdu.power_on_time = in.seconds_counter;
      break;
    case OnsPage::Initialization:
      cdu.init_time = in.simulation_time;
      ons.ent_light = 1;
      break;
    case OnsPage::AcarsResult:
      enter_acars_result(ons, in);  // the flight-plan file is read here
      break;
    case OnsPage::SupplementalRoute:
      cdu.page_number = 1;
      // Only the supplemental route sets page_total here, from its waypoint count.
      cdu.page_total = pages_of(ons.supplemental_plan.count);
      reset_route_number(cdu.fields);
      reset_field(cdu.fields.number, "__");
      break;
    case OnsPage::ActiveRoute:
      cdu.page_number = 1;
      reset_route_number(cdu.fields);
      reset_field(cdu.fields.number, "__");
      break;
    case OnsPage::RouteWpt:
      cdu.previous_page = leaving;
      reset_route_number(cdu.fields);
      reset_field(cdu.fields.ident, "------");
      reset_field(cdu.fields.latitude, "+-----");
      reset_field(cdu.fields.longitude, "+------");
      reset_field(cdu.fields.scratch, "-------");
      break;
    case OnsPage::OmegaVlf:
      cdu.page_number = 1;
      cdu.page_total = 2;
      break;
    case OnsPage::NavData:
      cdu.page_number = 1;
      cdu.page_total = 3;
      break;
    case OnsPage::TrackChange:
      cdu.page_number = 1;
      reset_route_number(cdu.fields);
      reset_field(cdu.fields.number, "__");
      reset_field(cdu.fields.ident, "------");
      reset_field(cdu.fields.scratch, "-------");
      // The new waypoint's position starts empty, its placeholders shown.
      reset_field(cdu.fields.latitude, "+-----");
      reset_field(cdu.fields.longitude, "+------");
      break;
    case OnsPage::Remote:
      reset_route_number(cdu.fields);
      reset_field(cdu.fields.number, "__");
      reset_field(cdu.fields.second_number, "__");
      reset_field(cdu.fields.scratch, "_______");
      reset_field(cdu.fields.wpt99_ident, "------");
      // WPT99's position starts empty too: a field left full from an earlier
      // entry would pass for a typed one.
      reset_field(cdu.fields.latitude, "+-----");
      reset_field(cdu.fields.longitude, "+------");
      // Both REMOTE indices start at 0 each time the page is entered.
      ons.remote_from = 0;
      ons.remote_to = 0;
      break;
    default:
      break;
  }
}

void ons_cdu_frame(OnsComputer& ons, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  // The display is marked powered every frame. Power state 0 or 2 only blanks the lines and keeps
  // cdu_page, so the same page redraws once power state 1 returns.
  set_cdu_power(cdu.display, true);
  const int32_t key = cdu.pending_key;
  if (in.power_state != 1) {
    // A source transfer blanks the display but keeps the page.
    blank_lines(cdu.display);
    if (key == OnsKey::On && in.power_available) go_to_page(ons, OnsPage::PowerOn, in);
    cdu.pending_key = OnsKey::None;
    return;
  }
  switch (ons.cdu_page) {
    case OnsPage::Off:
      page_off(ons, key, in);
      break;
    case OnsPage::PowerOn:
      page_power_on(ons, in);
      break;
    case OnsPage::Initialization:
      page_initialization(ons, key, in);
      break;
    case OnsPage::Menu1:
    case OnsPage::Menu2:
      page_menu(ons, key, in);
      break;
    case OnsPage::Position:
      page_position(ons, key, in);
      break;
    case OnsPage::OmegaVlf:
      page_omega_vlf(ons, key, in);
      break;
    case OnsPage::MalfTest:
      page_malf_test(ons, key, in);
      break;
    case OnsPage::NavData:
      page_nav_data(ons, key, in);
      break;
    case OnsPage::AcarsRequest:
      page_acars_request(ons, key, in);
      break;
    case OnsPage::AcarsResult:
      page_acars_result(ons, key, in);
      break;
    case OnsPage::AcarsMenu:
      page_acars_menu(ons, key, in);
      break;
    case OnsPage::Uplink:
      page_uplink(ons, key, in);
      break;
    case OnsPage::SupplementalRoute:
      page_supplemental_route(ons, key, in);
      break;
    case OnsPage::ActiveRoute:
      page_active_route(ons, key, in);
      break;
    case OnsPage::RouteWpt:
      page_route_wpt(ons, key, in);
      break;
    case OnsPage::TrackChange:
      page_track_change(ons, key, in);
      break;
    case OnsPage::Remote:
      page_remote(ons, key, in);
      break;
    default:
      page_not_built(ons, key, in);
      break;
  }
  // The key is cleared after the page has run, so each key is handled once and keys a page ignores
  // are dropped.
  cdu.pending_key = OnsKey::None;
}
