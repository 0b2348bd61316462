#include "nav/ons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "guidance/dfgs.h"
#include "host/host.h"

namespace {

// Stored waypoints are converted with pi taken to eleven decimals, as the
// computer always has; the present position with the full constant.
constexpr double PlanPi = 3.14159265359;
constexpr double PlanDegToRad = PlanPi / 180.0;
constexpr double PlanNmPerRadian = 10800.0 / PlanPi;
constexpr double DegToRad = 0.017453292519943295;
constexpr double TwoPi = 2.0 * 3.14159265358979323846;
constexpr double Pi = 3.14159265358979323846;

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

int plan_count(const nav_plan& plan) { return std::clamp(plan.count, 0, NavPlanSize); }

// Brings an angle in degrees into -180..180 the way the computer does it:
// a - b once into 0..360, then the side.
double signed_angle(double a_minus_b) {
  double h = finite_or(a_minus_b, 0.0);
  h = std::fmod(h, 360.0);
  if (h < 0.0) h += 360.0;
  return h > 180.0 ? 360.0 - h : -h;
}

// The whole record moves; the identifier keeps its terminator inside the field.
void copy_ident(char (&dst)[8], const char* src) {
  std::size_t n = 0;
  if (src != nullptr)
    while (n < sizeof dst - 1 && src[n] != 0) ++n;
  std::memcpy(dst, src != nullptr ? src : "", n);
}

}  // namespace

int32_t whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9));
}

double latitude_from_meridian(double metres) { return finite_or(metres * 360.0 / 40007000.0, 0.0) * DegToRad; }

double longitude_west_from_turns(double turns) {
  return finite_or(turns * std::ldexp(1.0, -48) * -360.0, 0.0) * DegToRad;
}

PresentPosition present_position() {
  return PresentPosition{latitude_from_meridian(token(Token::LatitudeMeridian)),
                         longitude_west_from_turns(token(Token::LongitudeTurns))};
}

// ---- Great circle -----------------------------------------------------------------------------

double gc_distance(double lat1, double lon1, double lat2, double lon2) {
  const double c = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
  // Rounding can take the cosine a hair past 1 for equal points: acos would be NaN.
  return finite_or(std::acos(std::clamp(finite_or(c, 1.0), -1.0, 1.0)), 0.0);
}

double gc_course(double lat1, double lon1, double lat2, double lon2) {
  return gc_course(lat1, lon1, lat2, lon2, gc_distance(lat1, lon1, lat2, lon2));
}

double gc_course(double lat1, double lon1, double lat2, double lon2, double d) {
  const double sin_d = std::sin(d);
  const double cos_lat1 = std::cos(lat1);
  // Coincident or antipodal points have no one course: 0 (north).
  if (d < 1e-12 || std::fabs(sin_d) < 1e-12 || !std::isfinite(d)) return 0.0;
  // From a pole every course runs along the one meridian away from it.
  if (std::fabs(cos_lat1) < 1e-12) return lat1 > 0.0 ? Pi : 0.0;
  const double x =
      std::clamp(finite_or((std::sin(lat2) - std::sin(lat1) * std::cos(d)) / (cos_lat1 * sin_d), 1.0), -1.0, 1.0);
  // West-positive longitudes: a negative sine of (lon2 - lon1) is a point to the east.
  return std::sin(lon2 - lon1) < 0.0 ? std::acos(x) : TwoPi - std::acos(x);
}

namespace {

// A leg end with its latitude's sine and cosine, worked out once for the
// leg it ends and the leg it starts.
struct LegEnd {
  double lat, lon, sin_lat, cos_lat;
};
LegEnd leg_end(PresentPosition p) { return LegEnd{p.lat, p.lon, std::sin(p.lat), std::cos(p.lat)}; }

// gc_distance and gc_course of one leg with the trigonometry shared: the
// cosine of the distance is the clamped cosine gc_distance takes the arc
// cosine of, its sine follows from it. The same rules for coincident and
// antipodal points and for a pole.
void leg_between(const LegEnd& a, const LegEnd& b, double& d, double& course) {
  const double dlon = a.lon - b.lon;
  const double cos_dlon = std::cos(dlon), sin_dlon = std::sin(dlon);
  const double c = std::clamp(finite_or(a.sin_lat * b.sin_lat + a.cos_lat * b.cos_lat * cos_dlon, 1.0), -1.0, 1.0);
  d = finite_or(std::acos(c), 0.0);
  const double sin_d = std::sqrt(std::max((1.0 - c) * (1.0 + c), 0.0));
  course = 0.0;
  if (d < 1e-12 || sin_d < 1e-12) return;
  if (std::fabs(a.cos_lat) < 1e-12) {
    course = a.lat > 0.0 ? Pi : 0.0;
    return;
  }
  const double x = std::clamp(finite_or((b.sin_lat - a.sin_lat * c) / (a.cos_lat * sin_d), 1.0), -1.0, 1.0);
  // sin(lon b - lon a) = -sin_dlon: a positive sin_dlon puts b to the east.
  course = sin_dlon > 0.0 ? std::acos(x) : TwoPi - std::acos(x);
}

}  // namespace

// ---- Plans ------------------------------------------------------------------------------------

void clear_waypoint(nav_waypoint& w) { w = nav_waypoint{}; }

void clear_plan(nav_plan& plan) {
  plan.count = 0;
  plan.to_index = 0;
  plan.from_index = 0;
  for (nav_waypoint& w : plan.waypoints) clear_waypoint(w);
  clear_waypoint(plan.direct_from);
}

void init_ons(OnsComputer& ons) {
  clear_plan(ons.active_plan);
  clear_plan(ons.supplemental_plan);
  clear_plan(ons.uplink_plan);
  ons.ons_mode = OnsMode::Automatic;
  ons.remote_selection = 2;
  ons.ent_light = 0;
  ons.cdu_page = OnsPage::Off;
  ons.cdu = OnsCdu{};
  // The page machine blanks the display itself without power: the page kit's
  // own power gate would also kill the ON key.
  set_cdu_power(ons.cdu.display, true);
}

PresentPosition waypoint_position(const nav_waypoint& w) {
  return PresentPosition{w.lat * PlanDegToRad, w.lon * PlanDegToRad};
}

void recompute_legs(nav_plan& plan, PresentPosition position) {
  const int count = plan_count(plan);
  const int first = std::clamp(plan.to_index, 0, NavPlanSize);
  LegEnd origin = leg_end(position);  // the first leg starts at the present position
  for (int i = first; i < count; ++i) {
    nav_waypoint& w = plan.waypoints[i];
    const LegEnd to = leg_end(waypoint_position(w));
    double d = 0.0, leg_course = 0.0;
    leg_between(origin, to, d, leg_course);
    origin = to;
    w.leg_distance = std::min(PlanNmPerRadian * d + 0.05, MaxNavDistance);
    int32_t course = whole(180.0 / PlanPi * leg_course + 0.5);
    if (course >= 360) course -= 360;
    if (course < 0) course += 360;
    w.course = course;
    const double cumulative = i == first ? w.leg_distance : plan.waypoints[i - 1].cumulative_distance + w.leg_distance;
    w.cumulative_distance = std::min(cumulative, MaxNavDistance);
  }
}

bool delete_waypoint(nav_plan& plan, int n, PresentPosition position) {
  const int count = plan_count(plan);
  if (n < 1 || n > count) return false;
  const int gone = n - 1;
  for (int i = gone; i + 1 < count; ++i) plan.waypoints[i] = plan.waypoints[i + 1];
  plan.count = count - 1;
  // The leg flown stays the leg flown: a waypoint gone before the
  // to-waypoint moves it up one; the last one gone, the new last is flown to.
  if (gone < plan.to_index) --plan.to_index;
  if (plan.to_index >= plan.count) plan.to_index = std::max(plan.count - 1, 0);
  if (plan.from_index != -1) plan.from_index = std::max(plan.to_index - 1, 0);
  recompute_legs(plan, position);
  return true;
}

void reverse_plan(nav_plan& plan, PresentPosition position) {
  const int count = plan_count(plan);
  std::reverse(plan.waypoints, plan.waypoints + count);
  recompute_legs(plan, position);
}

void copy_plan(const nav_plan& source, nav_plan& destination) {
  if (&source == &destination) {
    destination.to_index = 0;
    destination.from_index = 0;
    return;
  }
  clear_plan(destination);
  const int count = plan_count(source);
  destination.count = count;
  for (int i = 0; i < count; ++i) {
    const nav_waypoint& s = source.waypoints[i];
    nav_waypoint& d = destination.waypoints[i];
    char ident[8] = {};
    std::memcpy(ident, s.ident, sizeof ident - 1);
    copy_ident(d.ident, ident);
    d.lat = s.lat;
    d.lon = s.lon;
    d.course = s.course;
    d.leg_distance = s.leg_distance;
    d.cumulative_distance = s.cumulative_distance;
    d.minutes = s.minutes;
  }
  destination.to_index = 0;
  destination.from_index = 0;
}

bool insert_waypoint(nav_plan& plan, int n, const char* ident, double lat_deg, double lon_deg,
                     PresentPosition position) {
  const int count = plan_count(plan);
  if (count >= NavPlanSize) return false;  // a 100th waypoint has no room
  const int at = std::clamp(n, 1, count + 1) - 1;
  for (int i = count; i > at; --i) {
    nav_waypoint& d = plan.waypoints[i];
    const nav_waypoint& s = plan.waypoints[i - 1];
    std::memcpy(d.ident, s.ident, sizeof d.ident);
    d.lat = s.lat;
    d.lon = s.lon;
  }
  // A waypoint put in before the to-waypoint leaves the leg flown as it was.
  if (at < plan.to_index && plan.to_index < count) {
    ++plan.to_index;
    if (plan.from_index != -1) plan.from_index = plan.to_index - 1;
  }
  nav_waypoint& w = plan.waypoints[at];
  clear_waypoint(w);
  copy_ident(w.ident, ident);
  w.lat = finite_or(lat_deg, 0.0);
  w.lon = finite_or(lon_deg, 0.0);
  plan.count = count + 1;
  recompute_legs(plan, position);
  return true;
}

bool direct_to(OnsComputer& ons, int index, PresentPosition position) {
  nav_plan& plan = ons.active_plan;
  if (index < 0 || index >= plan_count(plan)) return false;
  plan.to_index = index;
  plan.from_index = -1;
  plan.direct_from.lat = position.lat;
  plan.direct_from.lon = position.lon;
  recompute_legs(plan, position);
  return true;
}

namespace {
// Slot 99 holds the REMOTE page's WPT99 while the plan leaves it free.
bool holds_wpt99(const nav_plan& plan) {
  const nav_waypoint& w = plan.waypoints[RemoteWaypointIndex];
  return plan_count(plan) <= RemoteWaypointIndex && (waypoint_has_ident(w) || w.lat != 0.0 || w.lon != 0.0);
}

// copy_plan clears every slot of the destination. WPT99 survives the copy
// when the copied plan leaves slot 99 free: the source's, else the one the
// destination had.
void copy_keeping_wpt99(const nav_plan& source, nav_plan& destination) {
  nav_waypoint wpt99;
  if (holds_wpt99(source))
    wpt99 = source.waypoints[RemoteWaypointIndex];
  else if (holds_wpt99(destination))
    wpt99 = destination.waypoints[RemoteWaypointIndex];
  copy_plan(source, destination);
  if (plan_count(destination) <= RemoteWaypointIndex) destination.waypoints[RemoteWaypointIndex] = wpt99;
}
}  // namespace

void execute_plan(OnsComputer& ons, PresentPosition position) {
  copy_keeping_wpt99(ons.supplemental_plan, ons.active_plan);
  ons.active_plan.to_index = 0;
  ons.active_plan.from_index = 0;
  recompute_legs(ons.active_plan, position);
}

void load_supplemental_plan(OnsComputer& ons, const nav_plan& source, PresentPosition position) {
  copy_keeping_wpt99(source, ons.supplemental_plan);
  recompute_legs(ons.supplemental_plan, position);
}

bool waypoint_has_ident(const nav_waypoint& w) {
  for (std::size_t i = 0; i < sizeof w.ident && w.ident[i] != 0; ++i)
    if (w.ident[i] != ' ') return true;
  return false;
}

void waypoint_name(const nav_plan& plan, int index, char (&out)[8]) {
  std::memset(out, 0, sizeof out);
  const int i = std::clamp(index, 0, NavPlanSize - 1);
  const nav_waypoint& w = plan.waypoints[i];
  if (!waypoint_has_ident(w)) {
    std::snprintf(out, sizeof out, "WPT%02d", (i + 1) % 100);
    return;
  }
  std::size_t n = 0;
  while (n < sizeof out - 1 && w.ident[n] != 0) {
    out[n] = w.ident[n];
    ++n;
  }
  while (n > 0 && out[n - 1] == ' ') out[--n] = 0;
}

// ---- The active leg ---------------------------------------------------------------------------

PresentPosition leg_from_point(const nav_plan& plan) {
  if (plan.from_index == -1) return PresentPosition{plan.direct_from.lat, plan.direct_from.lon};
  const int i = std::clamp(plan.to_index - 1, 0, NavPlanSize - 1);
  return waypoint_position(plan.waypoints[i]);
}

PresentPosition leg_origin(const nav_plan& plan, PresentPosition position) {
  return plan.to_index < 1 ? position : leg_from_point(plan);
}

namespace {
bool has_leg(const nav_plan& plan) { return plan.to_index >= 1 && plan.to_index < plan_count(plan); }
}  // namespace

double cross_track_error(const nav_plan& plan, PresentPosition position) {
  if (!has_leg(plan)) return 0.0;
  const PresentPosition a = leg_from_point(plan);
  const PresentPosition b = waypoint_position(plan.waypoints[plan.to_index]);
  const double d_ad = gc_distance(a.lat, a.lon, position.lat, position.lon);
  const double angle = gc_course(a.lat, a.lon, position.lat, position.lon) - gc_course(a.lat, a.lon, b.lat, b.lon);
  const double s = std::clamp(std::sin(d_ad) * std::sin(angle), -1.0, 1.0);
  return finite_or(std::asin(s) * NmPerRadian, 0.0);
}

double track_angle_error(const nav_plan& plan, PresentPosition position, double true_track_deg) {
  (void)position;
  if (!has_leg(plan)) return 0.0;
  const PresentPosition a = leg_from_point(plan);
  const PresentPosition b = waypoint_position(plan.waypoints[plan.to_index]);
  return signed_angle(true_track_deg - gc_course(a.lat, a.lon, b.lat, b.lon) * DegPerRadian);
}

double drift_angle(double true_track_deg, double magnetic_heading_deg) {
  return signed_angle(magnetic_heading_deg - true_track_deg);
}

double planning_speed(bool on_ground, double ground_speed_mps) {
  return on_ground ? 240.0 : finite_or(ground_speed_mps * 1.943844, 0.0);
}

int32_t time_to_go(double distance_nm, double speed_kt) {
  const double d = std::max(finite_or(distance_nm, 0.0), 0.0);
  // Stationary in the air (slew, pause) would divide by zero: the time is capped.
  if (!(speed_kt > 0.0) || d / speed_kt * 60.0 >= MaxTimeToGo) return d > 0.0 ? MaxTimeToGo : 0;
  return whole(d / speed_kt * 60.0);
}

int32_t eta_minutes(int32_t ttg, double zulu_hour, double zulu_minute) {
  return whole(zulu_minute) + ttg + 60 * whole(zulu_hour);
}

// ---- Steps ------------------------------------------------------------------------------------

void ons_switch_off(OnsComputer& ons, int32_t power_state) {
  ons.cdu_page = OnsPage::Off;
  ons.cdu.pending_key = OnsKey::None;
  if (power_state != 0) return;
  clear_plan(ons.active_plan);
  clear_plan(ons.supplemental_plan);
  clear_plan(ons.uplink_plan);
  ons.ons_mode = OnsMode::Automatic;
  ons.remote_selection = 2;
  ons.cdu.entry_state = 0;
  ons.entry_page = 0;
  ons.tkc_target = 0;
  ons.remote_from = 0;
  ons.remote_to = 0;
  ons.ent_light = 0;
}

namespace {

// Sequencing in A: a normal leg is passed within 1 nm of its length from its
// origin, a direct-to leg within 1 nm of its waypoint, and a freshly executed
// plan (to_index 0) takes WPT01 -> WPT02 at once. The last waypoint is never
// passed.
void sequence_legs(OnsComputer& ons, PresentPosition p) {
  nav_plan& plan = ons.active_plan;
  if (ons.ons_mode != OnsMode::Automatic || plan.to_index >= plan_count(plan) - 1 || plan.to_index < 0) return;
  const int e = plan.to_index;
  double a = 0.0, b = 0.0;
  if (e > 0) {
    const PresentPosition prev = waypoint_position(plan.waypoints[e - 1]);
    const PresentPosition to = waypoint_position(plan.waypoints[e]);
    a = gc_distance(p.lat, p.lon, prev.lat, prev.lon) * NmPerRadian;
    b = gc_distance(prev.lat, prev.lon, to.lat, to.lon) * NmPerRadian;
  }
  const PresentPosition to = waypoint_position(plan.waypoints[e]);
  const double t = gc_distance(p.lat, p.lon, to.lat, to.lon) * NmPerRadian;
  const bool complete = (a + 1.0 > b && plan.from_index != -1) || (t <= 1.0 && plan.from_index == -1) || e == 0;
  if (!complete) return;
  plan.from_index = e;
  plan.to_index = e + 1;
}

// The heading to fly, degrees 0..360: the leg's course, corrected toward the
// track by 20 degrees per nautical mile off it (at most 35), and for drift.
// The heading bug is a magnetic heading, and drift_angle() is true track less
// magnetic heading: subtracting it turns the true course into the magnetic
// heading that makes good that track (wind and variation both).
double steering_heading(const nav_plan& plan, PresentPosition p, const OnsInputs& in) {
  const double corr = std::clamp(20.0 * cross_track_error(plan, p), -35.0, 35.0);
  const PresentPosition origin = leg_origin(plan, p);
  const PresentPosition to = waypoint_position(plan.waypoints[plan.to_index]);
  double hdg = gc_course(origin.lat, origin.lon, to.lat, to.lon) * DegPerRadian - corr -
               drift_angle(in.true_track, in.magnetic_heading);
  hdg = finite_or(hdg, finite_or(in.magnetic_heading, 0.0));
  hdg = std::fmod(hdg, 360.0);
  if (hdg < 0.0) hdg += 360.0;
  return hdg;
}

uint32_t heading_event_value(double degrees) { return static_cast<uint32_t>(std::clamp(whole(degrees), 0, 359)); }

}  // namespace

void update_ons(OnsComputer& ons, const OnsInputs& in, DfgsState& dfgs) {
  if (in.sim_frozen || !in.pulse_1s_c) return;
  if (in.power_state != 1 && in.power_state != 2) {
    ons_switch_off(ons, in.power_state);
    return;
  }
  nav_plan& plan = ons.active_plan;
  recompute_legs(plan, in.position);
  sequence_legs(ons, in.position);

  const bool coupled = dfgs.roll_mode == RollMode::NavCapture || dfgs.roll_mode == RollMode::NavTrack;
  if (!coupled) return;
  if (plan.to_index >= 0 && plan.to_index < plan_count(plan)) {
    const double hdg = steering_heading(plan, in.position, in);
    send(Event::HeadingBugSet, heading_event_value(hdg));
    dfgs.heading_select = std::clamp(hdg, 0.0, 359.0);
  } else if (ons.cdu_page == OnsPage::Off) {
    // No leg to fly and nobody to fix it on the CDU: back to HDG HOLD.
    send(Event::HeadingBugSet, heading_event_value(in.magnetic_heading));
    send(Event::HeadingHoldOn, 0);
    dfgs.roll_mode = RollMode::HdgHold;
  }
}

// ---- Queries ----------------------------------------------------------------------------------

OnsHsiLeg ons_hsi_leg(const OnsComputer& ons, PresentPosition position) {
  const nav_plan& plan = ons.active_plan;
  OnsHsiLeg leg;
  if (plan.to_index < 0 || plan.to_index >= plan_count(plan)) return leg;
  // The origin: direct_from after a direct-to, the present position before the
  // first leg, else the leg's origin waypoint.
  PresentPosition from = position;
  if (plan.from_index == -1)
    from = PresentPosition{plan.direct_from.lat, plan.direct_from.lon};
  else if (plan.to_index >= 1)
    from = waypoint_position(plan.waypoints[std::clamp(plan.from_index, 0, NavPlanSize - 1)]);
  const PresentPosition to = waypoint_position(plan.waypoints[plan.to_index]);
  leg.valid = true;
  leg.from_lat = from.lat * DegPerRadian;
  leg.from_lon = from.lon * DegPerRadian;
  leg.to_lat = plan.waypoints[plan.to_index].lat;
  leg.to_lon = plan.waypoints[plan.to_index].lon;
  leg.course = gc_course(from.lat, from.lon, to.lat, to.lon) * DegPerRadian;
  if (leg.course >= 360.0) leg.course -= 360.0;
  leg.cross_track_nm = cross_track_error(plan, position);
  return leg;
}

double ons_cross_track_nm(const OnsComputer& ons, PresentPosition position) {
  return cross_track_error(ons.active_plan, position);
}
