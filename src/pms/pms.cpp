/*
 * Plans and flies a vertical flight profile from the crew's entries. build_profile turns trip,
 * gross weight and cost factor into a fixed list of seven segments (climbs, top of climb, top of
 * descent, descent, bottom of descent, blank), with positions, times and fuel accumulated along
 * it. update_pms runs once per call on shared PmsState, DfgsState and ThrustModes. At most once
 * per PmsSequenceTicks it re-predicts the segments from the present altitude and distance flown,
 * then sequences, replans on a new altitude preselect and re-decides the phase when asked. It then
 * drives the speed targets and pitch and autothrottle modes, and raises CDU messages.
 * update_distance_flown feeds distance_flown, the position every prediction starts from.
 */
#include "pms/pms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/section_io.h"
#include "guidance/dfgs.h"
#include "guidance/dfgs_commands.h"
#include "guidance/thrust_rating.h"
#include "host/host.h"
#include "host/ids.h"
#include "pms/pms_cdu.h"

namespace {

// Knots in one metre per second; ground speed comes in as m/s.
constexpr double KnotsPerMps = 1.9438444924406046;
constexpr double NmPerMetre = 0.0005399568034557236;
constexpr double ClimbDistancePerFtLb = 290.0 * 1.2626262626262627e-10;  // NM per ft per lb above 48000
constexpr double ClimbTimePerFtLb = 7.575757575757576e-9;                // minutes per ft per lb above 48000
constexpr double DescentNmPerFt = 0.0031;
constexpr double DescentMinPerFt = 0.0009500014250021374;
constexpr double DescentLbPerMin = 16.6666667;
constexpr double CruiseLbPerMin = 3750.0 * 0.016666666666666666;
constexpr double ClimbGroundSpeedFloor = 290.0;
constexpr double TodGroundSpeedFloor = 250.0;
constexpr double ReachedFt = 200.0;

// Keeps NaN and infinities out of the distance, time and fuel arithmetic.
double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

bool climbing_type(int32_t type) {
  return type == SegmentType::Climb250 || type == SegmentType::Climb290 || type == SegmentType::Toc ||
         type == SegmentType::Step;
}
bool descending_type(int32_t type) { return type == SegmentType::Descent250 || type == SegmentType::Bod; }

PmsSegment segment(int32_t type, double altitude, double speed) {
  PmsSegment s;
  s.type = type;
  s.altitude = altitude;
  s.speed = speed;
  return s;
}

// Climb from `from` to `to`: distance, time and fuel of the climb law.
void climb_leg(PmsSegment& seg, double from, double to, double gross_weight, double gs_kt) {
  // A climb that loses height counts as no climb. Distance and time grow with the weight above
  // 48000 lb, so a weight at or under 48000 gives zero for both.
  const double l = std::max(0.0, to - from);
  const double o = l * std::max(0.0, gross_weight - 48000.0);
  seg.distance = o * ClimbDistancePerFtLb;
  seg.time = o * ClimbTimePerFtLb;
  seg.fuel = l > 0.0 ? climb_fuel(gs_kt, l, gross_weight) : 0.0;  // nothing to climb burns nothing
}

void descent_leg(PmsSegment& seg, double from, double to) {
  // A target above the start gives zero height, and so zero distance, time and fuel.
  const double h = std::max(0.0, from - to);
  seg.distance = h * DescentNmPerFt;
  seg.time = h * DescentMinPerFt;
  seg.fuel = seg.time * DescentLbPerMin;
}

// Where the planned descent from `altitude` starts, NM from take-off.
double tod_position(double trip, double altitude) { return trip - (altitude - 8000.0) * DescentNmPerFt - 30.0; }

void cruise_to_tod(PmsSegment& seg, double start, double trip, double gs_kt) {
  seg.distance = std::max(0.0, tod_position(trip, seg.altitude) - start);
  // Ground speed is floored at 250 kt, so a stopped aircraft still gets a finite time, in minutes
  // (NM / kt x 60).
  seg.time = seg.distance / std::max(gs_kt, TodGroundSpeedFloor) * 60.0;
  seg.fuel = seg.time * CruiseLbPerMin;
}

// Cumulative figures along the list from `from` on; each position is at
// least the one before it.
void accumulate(PmsProfile& p, int from, double start_distance) {
  // Distance starts from `start_distance` at `from`, but time and fuel carry on from the segment
  // before `from`. A partial pass therefore keeps totals measured from take-off. Negative legs are
  // clamped to zero, so the cumulative figures never fall.
  for (int i = from; i < p.count; ++i) {
    PmsSegment& seg = p.segment[static_cast<std::size_t>(i)];
    const PmsSegment* prev = i > 0 ? &p.segment[static_cast<std::size_t>(i - 1)] : nullptr;
    const double base_d = i == from ? start_distance : prev->cumulative_distance;
    seg.distance = std::max(0.0, seg.distance);
    seg.cumulative_distance = base_d + seg.distance;
    seg.cumulative_time = (prev != nullptr ? prev->cumulative_time : 0.0) + std::max(0.0, seg.time);
    seg.cumulative_fuel = (prev != nullptr ? prev->cumulative_fuel : 0.0) + std::max(0.0, seg.fuel);
  }
}

void set_message_text(PmsState& s, const char* text) {
  // Left-justified and space-padded to 12 characters, and cut to fit the buffer.
  std::snprintf(s.message.text, sizeof s.message.text, "%-12s", text);
}

void build_end(PmsState& s) {
  PmsProfile& p = s.profile;
  s.bod_predicted = 0;
  if (p.count > 0) {
    // The last segment's cumulative fuel is the whole planned burn, so the BOD figures are the
    // entries minus it. The low-fuel message is raised only when fuel was entered (above 0).
    const double burned = p.segment[static_cast<std::size_t>(p.count - 1)].cumulative_fuel;
    s.bod_gross_weight = s.gross_weight - burned;
    s.bod_fuel = s.fuel - burned;
    s.bod_predicted = 1;
    if (s.fuel > 0.0 && s.bod_fuel < 5000.0) show_pms_message(s, PmsMessageType::BodFuel);
  }
  // Sequencing restarts at the second segment; remove_segment uses the same value for an emptied
  // list.
  p.current = 1;
}

// Targets of 1.0 or less are Mach numbers and go to the simulator times 100, so 0.77 is sent as
// 77. Anything larger is an indicated airspeed in knots.
void set_speed(DfgsState& d, double target) {
  if (target <= 1.0)
    send_value(Event::MachRefSet, target * 100.0);
  else
    send_value(Event::AirspeedRefSet, target);
  d.mach_window = target <= 1.0 ? 1 : 0;
}

// Reaching a BOD: guidance handed back to the crew.
void disengage_at_bod(PmsState& s, DfgsState& d, ThrustModes& t, const PmsInputs& in) {
  // Uncoupling here makes update_pms stop after sequence for this pass. On the ground the present
  // altitude is held; in the air, the present vertical speed.
  d.pms_coupled = 0;
  show_pms_message(s, PmsMessageType::PmsDisc);
  DfgsInputs here;
  here.altitude_ft = in.altitude_ft;
  here.vs_fpm = in.vs_fpm;
  if (in.on_ground)
    alt_hold_here(d, here);
  else
    vert_spd_here(d, here);
  set_autothrottle_mode(t, AutothrottleMode::Speed);
  d.mach_window = 0;
  if (!in.airspeed_hold) send(Event::AirspeedHoldOn);  // on the reference as it stands
}

void sequence(PmsState& s, DfgsState& d, ThrustModes& t, const PmsInputs& in, double gs_kt) {
  PmsProfile& p = s.profile;
  if (p.count == 0) return;
  // The index is clamped because remove_segment and build_end can leave it anywhere up to count -
  // 1 or at 1.
  p.current = std::clamp(p.current, 0, p.count - 1);
  const PmsSegment& cur = p.segment[static_cast<std::size_t>(p.current)];
  const int last = p.count - 1;
  const bool next_is_tod =
      p.current < last && p.segment[static_cast<std::size_t>(p.current + 1)].type == SegmentType::Tod;
  const double remaining = cur.distance;
  // A segment is finished once less than 1 NM of it remains, or less than 10 NM when a TOD
  // follows. The last segment is never passed.
  if (!(remaining < 1.0 || (next_is_tod && remaining < 10.0)) || p.current >= last) return;
  ++p.current;
  int32_t type = p.segment[static_cast<std::size_t>(p.current)].type;
  // Below 10000 ft a STEP or TOD just reached is passed over at once and the profile is replanned
  // to the preselect. Recording the preselect stops update_pms from replanning for it a second
  // time in this pass.
  if ((type == SegmentType::Step || type == SegmentType::Tod) && in.altitude_ft < 10000.0 && p.current < last) {
    ++p.current;
    replan_at_preselect(s, d.altitude_preselect, in.altitude_ft, gs_kt);
    s.replanned_preselect = d.altitude_preselect;
    type = p.segment[static_cast<std::size_t>(p.current)].type;
  }
  if (type == SegmentType::Bod) {
    disengage_at_bod(s, d, t, in);
    // Below 8000 ft the BOD itself is passed over, which leaves the list on the segment after it.
    if (in.altitude_ft < 8000.0 && p.current < last) ++p.current;
    return;
  }
  // Reaching a TOD keeps the cruise phase; any other new segment asks for a new phase decision.
  if (type != SegmentType::Tod) s.recompute = 1;
}

void guidance(PmsState& s, DfgsState& d, ThrustModes& t, const PmsInputs& in) {
  const PmsProfile& p = s.profile;
  // A segment with its own selected speed overrides the phase schedule, except when no phase is
  // decided.
  double target = phase_speed(s.phase, s.cost_factor, in.altitude_ft);
  if (p.count > 0) {
    const PmsSegment& cur = p.segment[static_cast<std::size_t>(std::clamp(p.current, 0, p.count - 1))];
    if (cur.speed_selected != 0 && s.phase != PmsPhase::None) target = cur.speed;
  }
  // Crossing between Mach and knots forces a new phase decision on the next pass. A target of 0
  // means no target has been sent yet since coupling.
  if (s.target_speed != 0.0 && (target <= 1.0) != (s.target_speed <= 1.0)) s.recompute = 1;
  if (target != s.target_speed) {
    set_speed(d, target);
    s.target_speed = target;
  }
  // Set on every pass, because disengage_at_bod and other code clear it.
  d.mach_window = target <= 1.0 ? 1 : 0;
  const bool mach = target <= 1.0;
  if (s.phase == PmsPhase::Climb || s.phase == PmsPhase::Descent) {
    if (mach)
      d.mach_target = target;
    else
      d.ias_target = target;
    const bool speed_mode = d.pitch_mode == PitchMode::Ias || d.pitch_mode == PitchMode::Mach;
    // Speed-on-pitch is taken only from these modes. It is not taken while an altitude capture is
    // in progress or on the ground, so the capture is not broken. From a non-speed mode, altitude
    // hold is released and the commanded vertical speed is seeded with the present one so the
    // hand-over has no jump.
    const bool may_take = speed_mode || d.pitch_mode == PitchMode::VertSpd || d.pitch_mode == PitchMode::AltHold ||
                          d.pitch_mode == PitchMode::Takeoff || d.pitch_mode == PitchMode::None;
    if (may_take && d.altitude_arm != AltitudeArm::Capturing && !in.on_ground) {
      if (!speed_mode) {
        send(Event::AltitudeHoldRelease);
        d.commanded_vs = in.vs_fpm;
      }
      d.pitch_mode = mach ? PitchMode::Mach : PitchMode::Ias;
    }
  } else if (s.phase == PmsPhase::Cruise) {
    // SPD and MACH fly the simulator's autothrottle, EPR LIM the module's
    // own loop: the simulator's is armed or disarmed as the mode changes.
    const double current = mach ? in.mach : in.airspeed_kt;
    const int32_t hold = mach ? AutothrottleMode::Mach : AutothrottleMode::Speed;
    const bool holding =
        t.autothrottle_mode == AutothrottleMode::Speed || t.autothrottle_mode == AutothrottleMode::Mach;
    // When the target is below the present speed, or no thrust mode is set, the simulator's own
    // speed or Mach hold flies. Otherwise, once either engine passes the EPR limit, the module's
    // EPR loop takes over and the simulator's autothrottle is disarmed (the event toggles it).
    if (target < current || (!holding && t.autothrottle_mode != AutothrottleMode::EprLimit)) {
      // Slower wanted (or no thrust mode at all): the speed or Mach hold.
      if (t.autothrottle_mode != hold) set_autothrottle_mode(t, hold);
      if (mach && !in.mach_hold) send(Event::MachHoldOn);
      if (!mach && !in.airspeed_hold) send(Event::AirspeedHoldOn);
    } else if ((in.epr[0] > in.epr_limit || in.epr[1] > in.epr_limit) &&
               t.autothrottle_mode != AutothrottleMode::EprLimit) {
      set_autothrottle_mode(t, AutothrottleMode::EprLimit);
      if (in.autothrottle_armed) send(Event::AutothrottleArmToggle);
    }
    // A hold set here or by the level-off flies on the simulator's autothrottle.
    const bool hold_now =
        t.autothrottle_mode == AutothrottleMode::Speed || t.autothrottle_mode == AutothrottleMode::Mach;
    // The arm event is a toggle, so it is sent only when the state read back says disarmed.
    if (hold_now && !in.autothrottle_armed) send(Event::AutothrottleArmToggle);
  }
}

void messages(PmsState& s, const DfgsState& d, const PmsInputs& in) {
  const PmsProfile& p = s.profile;
  if (p.count == 0) return;
  const PmsSegment& cur = p.segment[static_cast<std::size_t>(std::clamp(p.current, 0, p.count - 1))];
  const bool armed = d.altitude_arm != AltitudeArm::None;
  const bool vertical = s.phase == PmsPhase::Climb || s.phase == PmsPhase::Descent;
  // In climb or descent with no altitude armed, "ARM ALT?" is shown, except on a TOD or ARM*
  // segment. It does not replace a shown PMS DISC, and it is cleared once an altitude is armed.
  if (vertical && !armed && cur.type != SegmentType::Tod && cur.type != SegmentType::Arm) {
    if (s.message.type != PmsMessageType::ArmAlt && s.message.type != PmsMessageType::PmsDisc)
      show_pms_message(s, PmsMessageType::ArmAlt);
  } else if (s.message.type == PmsMessageType::ArmAlt && s.message.shown != 0 && armed) {
    clear_pms_message(s);
  }
  // Descending towards the BOD: drag needed when the descent from here to
  // 8000 ft needs more track than is left before the BOD.
  int bod = -1;
  for (int i = p.current; i < p.count; ++i) {
    if (p.segment[static_cast<std::size_t>(i)].type == SegmentType::Bod) {
      bod = i;
      break;
    }
  }
  if (s.phase == PmsPhase::Descent && bod >= 0) {
    // For example, at 20000 ft the descent needs 12000 x 0.0031 + 5 = 42.2 NM. With a trip of 1000
    // NM and 940 NM flown, only 30 NM is left, so ADD DRAG is shown.
    const double needed = std::max(0.0, in.altitude_ft - 8000.0) * DescentNmPerFt + 5.0;
    const double left = s.trip - s.distance_flown - 30.0;
    if (needed > left && s.message.type != PmsMessageType::AddDrag && s.message.type != PmsMessageType::PmsDisc)
      show_pms_message(s, PmsMessageType::AddDrag);
  }
}

}  // namespace

// ---- Life cycle ------------------------------------------------------------------------

void init_pms(PmsState& s) {
  // The shift control and the cost factor outlive the reset; everything else goes back to its
  // defaults.
  const Control shift = s.shift;
  const double cost = s.cost_factor;
  s = PmsState{};
  s.shift = shift;
  if (s.shift.code != Code::On) set_control(s.shift, 43);  // the second layer at rest
  s.cost_factor = s.connect_cost_factor = cost;
  s.page = PmsPage::Off;
  reset_pms_entries(s);
}

void pms_section(SectionIo& io, PmsState& s) {
  // Read-only: the value is set to 50 before reading, so a missing entry gives that default within
  // 0 to 256.
  if (io.writing()) return;  // the crew's file setting, never written back
  s.cost_factor = 50.0;
  io.real_in_range("cost_factor", s.cost_factor, "50", "%.0f", 0.0, 256.0, 4);
  s.connect_cost_factor = s.cost_factor;
}

void reset_pms_entries(PmsState& s) {
  // The cost factor returns to the one read from the file, not to the last typed value.
  s.cost_factor = s.connect_cost_factor;
  s.gross_weight = s.fuel = s.trip = 0.0;
  s.cruise_altitude = {NotEntered, NotEntered, NotEntered};
  s.wind = 0.0;
  s.wind_entered = 0;
  s.temperature = s.deviation = 0.0;
  s.temperature_entered = 0;
  s.plan_valid = Code::Off;
  s.profile = PmsProfile{};
  s.bod_gross_weight = s.bod_fuel = 0.0;
  s.bod_predicted = 0;
  s.phase = PmsPhase::None;
  s.recompute = 0;
  clear_pms_message(s);
  s.target_speed = 0.0;
  // -1 differs from any preselect, so the first coupled pass replans once.
  s.replanned_preselect = -1.0;
}

// ---- Setters ---------------------------------------------------------------------------

bool set_cost_factor(PmsState& s, double v) {
  // NaN fails both comparisons and is refused.
  if (!(v >= 0.0 && v <= 256.0)) return false;
  s.cost_factor = v;
  return true;
}

namespace {
bool set_weight(double& field, double entry, bool kilograms, double lo, double hi) {
  if (!std::isfinite(entry)) return false;
  // Entries under 1000 are thousands, so 150 becomes 150000. The range check applies after any
  // kilogram conversion, so the limits are in pounds.
  double v = entry < 1000.0 ? entry * 1000.0 : entry;
  if (kilograms) v *= KgPerLbFactor;
  if (!(v >= lo && v <= hi)) return false;
  field = v;
  return true;
}
double to_celsius(double v, bool fahrenheit) { return fahrenheit ? (v - 32.0) * 0.5555555555555556 : v; }
double isa_at(double altitude) { return 15.0 - altitude * 0.001 * 1.98; }
}  // namespace

bool set_gross_weight(PmsState& s, double entry, bool kilograms) {
  return set_weight(s.gross_weight, entry, kilograms, 120000.0, 180000.0);
}
bool set_fuel(PmsState& s, double entry, bool kilograms) {
  return set_weight(s.fuel, entry, kilograms, 5000.0, 60000.0);
}

bool set_trip(PmsState& s, double nm) {
  if (!(nm >= 100.0 && nm <= 5000.0)) return false;
  s.trip = nm;
  return true;
}

void set_cruise_altitude(PmsState& s, int n, double entry) {
  if (n < 0 || n > 2) return;
  // Entries under 1000 are flight levels: 350 becomes 35000 ft, and 35050 is floored to 35000.
  // Out-of-range or NaN values are stored as 0 rather than refused.
  double v = entry < 1000.0 ? entry * 100.0 : std::floor(entry / 100.0) * 100.0;
  if (!(v >= 0.0 && v <= 50000.0)) v = 0.0;
  s.cruise_altitude[static_cast<std::size_t>(n)] = v;
}

bool set_wind(PmsState& s, double kt) {
  if (!(kt >= -999.0 && kt <= 999.0)) return false;
  s.wind = kt;
  s.wind_entered = 1;
  return true;
}

bool set_temperature(PmsState& s, double t, bool fahrenheit) {
  if (!std::isfinite(t)) return false;
  s.temperature = to_celsius(t, fahrenheit);
  // The deviation is taken against the ISA of the first cruise altitude, which falls 1.98 degrees
  // per 1000 ft from 15. At 33000 ft ISA is -50.34, so -45 C entered gives +5.34.
  s.deviation = s.temperature - isa_at(std::max(0.0, s.cruise_altitude[0]));
  s.temperature_entered = 1;
  return true;
}

bool set_deviation(PmsState& s, double dev, bool fahrenheit) {
  if (!std::isfinite(dev)) return false;
  // A deviation is a difference: Fahrenheit degrees scale without the offset.
  s.deviation = fahrenheit ? dev * 0.5555555555555556 : dev;
  // With no first cruise altitude, a fixed offset replaces the ISA temperature.
  s.temperature = s.cruise_altitude[0] > 0.0 ? isa_at(s.cruise_altitude[0]) + s.deviation : s.deviation - 14.7;
  s.temperature_entered = 1;
  return true;
}

// ---- Speeds and altitudes ----------------------------------------------------------------

double economy_speed(double cost_factor, double altitude_ft) {
  static constexpr double bands[] = {36.0, 73.0, 110.0, 146.0, 182.0, 219.0};
  int band = 0;
  while (band < 6 && !(cost_factor < bands[band])) ++band;
  if (altitude_ft >= MachAltitude) return 0.76 + 0.01 * band;
  return 290.0 + 5.0 * band;
}

// All speed schedules use the same rule: values of 1.0 or less are Mach numbers, larger values are
// knots.
double climb_speed(double altitude_ft) {
  if (altitude_ft <= 10000.0) return 250.0;
  return altitude_ft <= MachAltitude ? 290.0 : 0.72;
}

double cruise_speed(double cost_factor, double altitude_ft) {
  return altitude_ft > 10000.0 ? economy_speed(cost_factor, altitude_ft) : 250.0;
}

double descent_speed(double altitude_ft) {
  if (altitude_ft <= 10000.0) return 250.0;
  return altitude_ft <= MachAltitude ? 280.0 : 0.76;
}

double phase_speed(int32_t phase, double cost_factor, double altitude_ft) {
  switch (phase) {
    case PmsPhase::Climb:
      return climb_speed(altitude_ft);
    case PmsPhase::Cruise:
      return cruise_speed(cost_factor, altitude_ft);
    case PmsPhase::Descent:
      return descent_speed(altitude_ft);
    default:
      return 250.0;
  }
}

double weight_ceiling(double w) {
  if (w > 155000.0) return 31000.0;
  if (w > 145000.0) return 33000.0;
  if (w > 130000.0) return 35000.0;
  return 37000.0;
}

double optimum_cruise_altitude(const PmsState& s) {
  // Worked example: a weight of 150000 lb gives 57192000. A trip of 200 NM gives 27696 ft, floored
  // to 27000. A trip of 1000 NM gives 138481 ft, cut to the 33000 ft ceiling for that weight.
  const double denominator = s.gross_weight * 320.0 - 15360000.0 + 2.4552e7;
  double c = denominator > 0.0 ? s.trip * 7.92e9 / denominator : 0.0;
  c = std::floor(finite_or(c, 0.0) / 1000.0) * 1000.0;
  c = std::min(c, weight_ceiling(s.gross_weight));
  double highest = NotEntered;
  for (double a : s.cruise_altitude) highest = std::max(highest, a);
  // A lower entered cruise altitude above 9999 ft wins over the computed one.
  if (highest < c && highest > 9999.0) c = highest;
  return c;
}

double climb_fuel(double ground_speed_kt, double height_ft, double gross_weight) {
  // Ground speed is floored at 290 kt, and non-finite inputs count as 0.
  const double gs = std::max(finite_or(ground_speed_kt, 0.0), ClimbGroundSpeedFloor);
  const double l = std::max(0.0, finite_or(height_ft, 0.0));
  const double divisor = (l - 3000.0) * 0.000033333333333333335 * (gross_weight - 80000.0) * 0.0004475001745250681 +
                         16.3 + (gross_weight - 80000.0) * 0.000025 + 1.5;
  if (!(divisor > 1.0)) return 0.0;  // outside the law's weights: no figure rather than an infinite one
  return gs * 100.0 / divisor;
}

const char* segment_name(int32_t type) {
  switch (type) {
    case SegmentType::Climb250:
    case SegmentType::Descent250:
      return "[250]";
    case SegmentType::Climb290:
      return "290";
    case SegmentType::Toc:
      return "TOC";
    case SegmentType::Step:
      return "STEP";
    case SegmentType::Tod:
      return "TOD";
    case SegmentType::Bod:
      return "BOD";
    case SegmentType::Arm:
      return "ARM*";
    default:
      return "";
  }
}

// ---- Profile -------------------------------------------------------------------------------

void build_profile(PmsState& s, double ground_speed_kt) {
  PmsProfile& p = s.profile;
  p = PmsProfile{};
  // Without a trip and a weight the profile is left empty; build_end still resets the BOD figures
  // and the current index.
  if (!(s.trip > 0.0 && s.gross_weight > 0.0)) {
    build_end(s);
    return;
  }
  const double w = s.gross_weight;
  const double t = s.trip;
  const double h = optimum_cruise_altitude(s);
  p.count = 7;
  auto& seg = p.segment;
  seg[0] = segment(SegmentType::Climb250, 0.0, 250.0);
  seg[1] = segment(SegmentType::Climb290, 10000.0, 290.0);
  climb_leg(seg[1], 0.0, 10000.0, w, ground_speed_kt);
  seg[2] = segment(SegmentType::Toc, h, economy_speed(s.cost_factor, h));
  climb_leg(seg[2], 10000.0, h, w, ground_speed_kt);
  seg[3] = segment(SegmentType::Tod, h, 280.0);
  seg[4] = segment(SegmentType::Descent250, 10000.0, 250.0);
  seg[5] = segment(SegmentType::Bod, 8000.0, 250.0);
  seg[6] = segment(SegmentType::Blank, 0.0, 250.0);
  // Positions first, each no earlier than the one before.
  const double p1 = 1.0 + seg[1].distance;
  const double p2 = p1 + seg[2].distance;
  // Positions are worked out first, each held no earlier than the one before. With trip 1000 and h
  // 33000: p3 = 892.5, p4 = 963.8, p5 = 970. The descent legs are then 71.3 and 6.2 NM.
  const double p3 = std::max(p2, t - (h - 8000.0) * DescentNmPerFt - 30.0);
  const double p4 = std::max(p3, t - 6.2 - 30.0);
  const double p5 = std::max(p4, t - 30.0);
  seg[3].distance = p3 - p2;
  seg[3].time = seg[3].distance * 0.0022222222222222222 * 60.0;
  seg[3].fuel = seg[3].time / 60.0 * 3750.0;
  seg[4].distance = p4 - p3;
  seg[4].time = std::max(0.0, h - 10000.0) * DescentMinPerFt;
  seg[4].fuel = seg[4].time * DescentLbPerMin;
  seg[5].distance = p5 - p4;
  seg[5].time = 1.900002850004275;
  seg[5].fuel = 31.666714230071346;
  // The first segment is counted as 1 NM long, and accumulation starts after it.
  seg[0].cumulative_distance = 1.0;
  accumulate(p, 1, 1.0);
  // The blank closing segment shows no position.
  seg[6].cumulative_distance = 0.0;
  build_end(s);
}

void predict_segments(PmsState& s, double altitude_ft, double ground_speed_kt) {
  PmsProfile& p = s.profile;
  if (p.count == 0) return;
  p.current = std::clamp(p.current, 0, p.count - 1);
  const double w = s.gross_weight;
  double from = altitude_ft;
  double start = s.distance_flown;
  // Each leg is predicted from the altitude where the previous one ended, starting at the present
  // altitude. The TOD cruise leg starts from the present distance flown.
  for (int i = p.current; i < p.count; ++i) {
    PmsSegment& seg = p.segment[static_cast<std::size_t>(i)];
    const double begin = i == p.current ? start : p.segment[static_cast<std::size_t>(i - 1)].cumulative_distance;
    switch (seg.type) {
      case SegmentType::Climb250:
      case SegmentType::Climb290:
      case SegmentType::Toc:
      case SegmentType::Step:
        climb_leg(seg, from, seg.altitude, w, ground_speed_kt);
        break;
      case SegmentType::Tod:
        cruise_to_tod(seg, begin, s.trip, ground_speed_kt);
        break;
      case SegmentType::Descent250:
      case SegmentType::Bod:
        descent_leg(seg, from, seg.altitude);
        break;
      case SegmentType::Arm:
        // An ARM* stop may lie above or below the previous altitude, so it climbs or descends to
        // match.
        if (seg.altitude > from)
          climb_leg(seg, from, seg.altitude, w, ground_speed_kt);
        else
          descent_leg(seg, from, seg.altitude);
        break;
      default:
        seg.distance = seg.time = seg.fuel = 0.0;
        break;
    }
    // Blank and None segments carry no altitude, so they do not move the chain's starting height.
    if (seg.type != SegmentType::Blank && seg.type != SegmentType::None) from = seg.altitude;
  }
  accumulate(p, p.current, start);
}

bool insert_segment(PmsProfile& p, int index, const PmsSegment& seg) {
  // The call fails when the list is full or the index is outside 0..count. The current index is
  // not moved, so inserting at current makes the new segment current.
  if (p.count >= PmsMaxSegments || index < 0 || index > p.count) return false;
  for (int i = p.count; i > index; --i)
    p.segment[static_cast<std::size_t>(i)] = p.segment[static_cast<std::size_t>(i - 1)];
  p.segment[static_cast<std::size_t>(index)] = seg;
  ++p.count;
  return true;
}

void remove_segment(PmsProfile& p, int index) {
  if (index < 0 || index >= p.count) return;
  for (int i = index; i + 1 < p.count; ++i)
    p.segment[static_cast<std::size_t>(i)] = p.segment[static_cast<std::size_t>(i + 1)];
  // The freed slot is cleared so no stale segment lies past count.
  p.segment[static_cast<std::size_t>(p.count - 1)] = PmsSegment{};
  --p.count;
  if (p.count == 0)
    p.current = 1;
  else
    p.current = std::clamp(p.current, 0, p.count - 1);
}

int next_arm_segment(const PmsProfile& p) {
  for (int i = std::max(0, p.current); i < p.count; ++i)
    if (p.segment[static_cast<std::size_t>(i)].type == SegmentType::Arm) return i;
  return -1;
}

void replan_at_preselect(PmsState& s, double preselect, double altitude_ft, double ground_speed_kt) {
  PmsProfile& p = s.profile;
  if (p.count == 0) return;
  p.current = std::clamp(p.current, 0, p.count - 1);
  // The walk goes backwards so that removals do not shift indices still to be visited.
  for (int i = p.count - 1; i >= p.current; --i)
    if (p.segment[static_cast<std::size_t>(i)].type == SegmentType::Arm) remove_segment(p, i);
  // This is a copy, because the list is changed below.
  const PmsSegment cur = p.segment[static_cast<std::size_t>(p.current)];
  const double target = cur.altitude;
  if (climbing_type(cur.type) && preselect > altitude_ft) {
    int cruise = -1;
    for (int i = p.current; i < p.count && cruise < 0; ++i) {
      const int32_t type = p.segment[static_cast<std::size_t>(i)].type;
      if (type == SegmentType::Toc || type == SegmentType::Step) cruise = i;
    }
    // A preselect above the cruise level raises that level (at most 50000 ft), its economy speed
    // and the following TOD. A preselect between the aircraft and the current target, with 200 ft
    // to spare on each side, instead inserts an ARM* stop as the current segment.
    if (cruise >= 0 && preselect > p.segment[static_cast<std::size_t>(cruise)].altitude) {
      const double a = std::min(preselect, 50000.0);
      p.segment[static_cast<std::size_t>(cruise)].altitude = a;
      p.segment[static_cast<std::size_t>(cruise)].speed = economy_speed(s.cost_factor, a);
      for (int i = cruise + 1; i < p.count; ++i) {
        PmsSegment& seg = p.segment[static_cast<std::size_t>(i)];
        if (seg.type == SegmentType::Tod) {
          seg.altitude = a;
          break;
        }
      }
    } else if (preselect < target - ReachedFt && preselect > altitude_ft + ReachedFt) {
      insert_segment(p, p.current, segment(SegmentType::Arm, preselect, cruise_speed(s.cost_factor, preselect)));
    }
  } else if (descending_type(cur.type) && preselect > target + ReachedFt && preselect < altitude_ft - ReachedFt) {
    insert_segment(p, p.current, segment(SegmentType::Arm, preselect, cruise_speed(s.cost_factor, preselect)));
  }
  // A replan always asks for a new phase decision and refreshes the predictions.
  s.recompute = 1;
  predict_segments(s, altitude_ft, ground_speed_kt);
}

int32_t decide_phase(const PmsState& s, double altitude_ft, double preselect) {
  const PmsProfile& p = s.profile;
  if (p.count == 0) return PmsPhase::None;
  const int cur = std::clamp(p.current, 0, p.count - 1);
  const int32_t type = p.segment[static_cast<std::size_t>(cur)].type;
  const auto by_preselect = [&] {
    // The preselect decides the phase with a 200 ft band on each side. At 15000 ft with 33000
    // preselected the phase is Climb.
    if (altitude_ft < preselect - ReachedFt) return PmsPhase::Climb;
    if (altitude_ft > preselect + ReachedFt) return PmsPhase::Descent;
    return PmsPhase::Cruise;
  };
  switch (type) {
    case SegmentType::Arm:
    case SegmentType::Tod:  // cruising towards the descent
      return PmsPhase::Cruise;
    case SegmentType::Blank:
    case SegmentType::None:
      return PmsPhase::None;
    default:
      return by_preselect();
  }
}

void show_pms_message(PmsState& s, int32_t type) {
  // The table is indexed by the type value itself, so its order must follow PmsMessageType. Blank
  // is stored but not shown.
  static const char* const texts[] = {"", "BOD FUEL", "ARM ALT?", "ADD DRAG", "PMS DISC", ""};
  if (type < PmsMessageType::BodFuel || type > PmsMessageType::Blank) return;
  s.message.type = type;
  s.message.shown = type == PmsMessageType::Blank ? 0 : 1;
  set_message_text(s, texts[type]);
}

void clear_pms_message(PmsState& s) {
  s.message.type = PmsMessageType::None;
  s.message.shown = 0;
  set_message_text(s, "");
}

// ---- Update steps ----------------------------------------------------------------------

void update_pms(PmsState& s, DfgsState& d, ThrustModes& t, const PmsInputs& in) {
  if (in.sim_frozen) return;
  // The CDU's power handling runs even when nothing else does, so a power loss is seen at once.
  pms_cdu_power(s, d, in.power_state);
  if (in.power_state == 0) return;
  if (d.pms_coupled == 0) {
    s.was_coupled = 0;
    return;
  }
  const double gs_kt = std::max(0.0, finite_or(in.ground_speed_mps, 0.0)) * KnotsPerMps;
  bool pass = in.now_ticks - s.last_sequence_tick >= PmsSequenceTicks;
  if (s.was_coupled == 0) {
    s.was_coupled = 1;
    s.recompute = 1;
    s.target_speed = 0.0;
    s.replanned_preselect = -1.0;
    pass = true;
  }
  // What the flight guidance did since the last look: a level-off, or the
  // autothrottle back on, asks for a new phase decision.
  const int32_t level = d.pitch_mode == PitchMode::AltHold ? 1 : 0;
  const int32_t throttle_on = d.autothrottle_switch.code == Code::On ? 1 : 0;
  // These edges are watched on every call, even between passes, so a level-off between passes is
  // not missed.
  if ((level != 0 && s.was_level == 0) || (throttle_on != 0 && s.was_throttle_on == 0)) s.recompute = 1;
  s.was_level = level;
  s.was_throttle_on = throttle_on;
  if (!pass) return;
  s.last_sequence_tick = in.now_ticks;
  // Prediction must come first, because sequence reads the distances it leaves in each segment.
  predict_segments(s, in.altitude_ft, gs_kt);
  sequence(s, d, t, in, gs_kt);
  // Reaching a BOD uncouples, and nothing more is flown this pass.
  if (d.pms_coupled == 0) return;
  PmsProfile& p = s.profile;
  // The preselect moved: the profile follows it once.
  if (p.count > 0 && d.altitude_preselect != s.replanned_preselect) {
    replan_at_preselect(s, d.altitude_preselect, in.altitude_ft, gs_kt);
    s.replanned_preselect = d.altitude_preselect;
  }
  // An ARM* reached, with the preselect set beyond it, has done its work.
  if (p.count > 0) {
    const PmsSegment& cur = p.segment[static_cast<std::size_t>(std::clamp(p.current, 0, p.count - 1))];
    // An ARM* is removed once the aircraft is within 200 ft of it and the preselect has moved more
    // than 200 ft past it.
    if (cur.type == SegmentType::Arm && std::fabs(in.altitude_ft - cur.altitude) <= ReachedFt &&
        std::fabs(d.altitude_preselect - cur.altitude) > ReachedFt) {
      remove_segment(p, p.current);
      s.recompute = 1;
      predict_segments(s, in.altitude_ft, gs_kt);
    }
  }
  if (s.recompute != 0) {
    s.phase = decide_phase(s, in.altitude_ft, d.altitude_preselect);
    s.recompute = 0;
  }
  guidance(s, d, t, in);
  messages(s, d, in);
}

void update_distance_flown(PmsState& s, const PmsInputs& in) {
  if (in.sim_frozen || !in.pulse_1s_c) return;
  if (in.on_ground) {
    s.distance_flown = 0.0;
  } else if (in.latitude != s.last_latitude || in.longitude != s.last_longitude) {
    // This runs once per one-second pulse, so the speed in metres per second is the metres flown
    // since the last pulse. It is counted only when the position changed, and zeroed on the
    // ground.
    s.distance_flown += std::max(0.0, finite_or(in.ground_speed_mps, 0.0)) * NmPerMetre;
  }
  s.last_latitude = in.latitude;
  s.last_longitude = in.longitude;
}
