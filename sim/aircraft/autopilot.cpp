// The simulator's autopilot and autothrottle: what its holds fly. Lateral:
// the heading bug (a magnetic heading), the NAV 1 beam (a VOR radial or a
// localiser, front or back course, intercepting at up to 45 degrees), the
// approach (localiser and glideslope), wings level in attitude hold.
// Vertical: altitude hold towards its reference at the vertical-speed
// reference, vertical-speed hold, the glide path. The autothrottle moves the
// thrust levers for speed or Mach hold and takeoff/go-around thrust. The
// bank and the climb that follow from these targets are flown in flight.cpp.
#include "model.h"

namespace aircraft_model {

namespace {
constexpr double InterceptMaxDeg = 45.0;
constexpr double InterceptDegPerNm = 40.0;  // heading change per NM beside the course
constexpr double CaptureNeedle = 110.0;     // the beam is captured once the needle comes off its stop
constexpr double GlideslopeCaptureNeedle = 25.0;
constexpr double FeetPerNm = 6076.12;
constexpr double MaxBankDeg = 25.0;
constexpr double FlareSinkPerFoot = 10.0;  // ft/min of sink per foot of height in the flare

double wrap180(double deg) {
  deg = wrap360(deg);
  return deg > 180.0 ? deg - 360.0 : deg;
}

bool autopilot_on(const Aircraft& a) { return on(a, Token::AutopilotMaster); }
// The holds work for the flight director too; only the autopilot flies them.
bool coupled(const Aircraft& a) { return autopilot_on(a) || on(a, Token::FlightDirector); }

// The heading that brings the aircraft onto the NAV 1 beam and keeps it
// there; flying the back course the localiser's sense is reversed.
double beam_heading(const Aircraft& a, double limit_deg) {
  const NavBeam& beam = a.nav[0];
  const double correction = std::clamp(beam.offset_nm * InterceptDegPerNm, -limit_deg, limit_deg);
  if (beam.localiser && on(a, Token::AutopilotBackCourse)) return wrap360(beam.course_true_deg + 180.0 - correction);
  return wrap360(beam.course_true_deg + correction);
}

bool beam_hold(const Aircraft& a) { return on(a, Token::AutopilotNavHold) || on(a, Token::AutopilotApproachHold); }

}  // namespace

// Arms and captures: a NAV or approach hold flown together with heading
// hold is armed; once the beam's needle comes off its stop the heading hold
// drops and the beam is flown. In approach hold the glideslope is captured
// on the localiser once its needle comes within a fifth of full scale, which
// switches the glideslope hold on and the altitude and vertical-speed holds off.
void step_autopilot_modes(Aircraft& a) {
  const NavBeam& beam = a.nav[0];
  const double needle = tok(a, Token::Nav1Deviation);
  const bool signal = beam.received && !on(a, Token::OnGround);
  if (coupled(a) && beam_hold(a) && on(a, Token::AutopilotHeadingHold) && signal && std::fabs(needle) < CaptureNeedle) {
    if (!on(a, Token::AutopilotApproachHold) || beam.localiser) tok(a, Token::AutopilotHeadingHold) = 0.0;
  }
  const bool on_localiser = beam.localiser && !beam.back_course && !on(a, Token::AutopilotHeadingHold);
  if (on(a, Token::AutopilotApproachHold) && coupled(a) && on_localiser && beam.glideslope &&
      !on(a, Token::AutopilotGlideslopeHold) &&
      std::fabs(tok(a, Token::GlideslopeDeviation)) < GlideslopeCaptureNeedle) {
    tok(a, Token::AutopilotGlideslopeHold) = 1.0;
    tok(a, Token::AutopilotAltitudeHold) = 0.0;
    tok(a, Token::AutopilotVerticalSpeedHold) = 0.0;
  }
  if (!on(a, Token::AutopilotApproachHold)) tok(a, Token::AutopilotGlideslopeHold) = 0.0;
}

// The true heading the holds steer for, or no value (NaN) when they do not
// steer: neither autopilot nor flight director on, or no lateral hold.
double heading_target(const Aircraft& a) {
  if (!coupled(a)) return std::nan("");
  if (on(a, Token::AutopilotAttitudeHold)) return std::nan("");
  if (on(a, Token::AutopilotHeadingHold)) return wrap360(tok(a, Token::AutopilotHeadingRef) + a.magvar_deg);
  if (beam_hold(a) && a.nav[0].received) return beam_heading(a, InterceptMaxDeg);
  return std::nan("");
}

// On the ground after touchdown the rudder keeps the aircraft on the
// localiser; NaN when the autopilot does not steer.
double rollout_heading(const Aircraft& a) {
  if (!autopilot_on(a) || !beam_hold(a) || !a.nav[0].localiser || on(a, Token::AutopilotHeadingHold)) {
    return std::nan("");
  }
  return beam_heading(a, 5.0);
}

// Bank in proportion to the heading error, at most 25 degrees.
double bank_target(const Aircraft& a) {
  const double target = heading_target(a);
  if (std::isnan(target)) return 0.0;
  return std::clamp(wrap180(target - a.heading_deg) * 2.0, -MaxBankDeg, MaxBankDeg);
}

constexpr double GoAroundClimbFpm = 2000.0;

double vertical_speed_command(const Aircraft& a) {
  if (!coupled(a)) return a.vs_fpm;
  const double ref_vs = tok(a, Token::AutopilotVerticalSpeedRef);
  if (on(a, Token::AutopilotAltitudeHold)) {
    const double error = tok(a, Token::AutopilotAltitudeRef) - a.altitude_ft;
    // The flare: engaged below 100 ft above the ground with a gentle
    // descent reference, the sink rate eases off with the height until it
    // reaches the reference, which is flown to touchdown.
    const double height_ft = a.altitude_ft - tok(a, Token::GroundAltitude);
    if (ref_vs < 0.0 && ref_vs >= -300.0 && error < 0.0 && height_ft < 100.0) {
      return -std::max(-ref_vs, height_ft * FlareSinkPerFoot);
    }
    const double rate = std::fabs(ref_vs) > 100.0 ? std::fabs(ref_vs) : 1500.0;
    return std::clamp(error * 5.0, -rate, rate);
  }
  if (on(a, Token::AutopilotGlideslopeHold) && a.nav[0].glideslope) {
    // Down the glide path at the ground speed, corrected towards it.
    const double ils_deg = 3.0;
    const double gs_kt = tok(a, Token::GroundSpeed) * KnotsPerMps;
    const double path = -gs_kt * FeetPerNm / 60.0 * std::tan(ils_deg * Pi / 180.0);
    return path - std::clamp(a.nav[0].glidepath_ft * 3.0, -800.0, 800.0);
  }
  if (on(a, Token::AutopilotVerticalSpeedHold)) return ref_vs;
  // Take-off/go-around in the air with every pitch hold released: the
  // go-around attitude, a steady climb until a hold takes the pitch again.
  if (on(a, Token::AutopilotTakeoffGoAround) && !on(a, Token::OnGround)) return GoAroundClimbFpm;
  return a.vs_fpm;
}

double vertical_speed_target(const Aircraft& a) { return autopilot_on(a) ? vertical_speed_command(a) : a.vs_fpm; }

void step_autothrottle(Aircraft& a, double dt) {
  if (!on(a, Token::AutothrottleArmed)) return;
  // Takeoff/go-around thrust: the levers run up to the stop.
  if (on(a, Token::AutopilotTakeoffGoAround)) {
    for (int32_t id : {Token::Engine1Throttle, Token::Engine2Throttle}) {
      if (tok(a, id) >= 0.0) tok(a, id) = approach(tok(a, id), Lever, 3000.0, dt);
    }
    return;
  }
  const bool speed = on(a, Token::AutopilotAirspeedHold);
  const bool mach = on(a, Token::AutopilotMachHold);
  if (!speed && !mach) return;
  double error = tok(a, Token::AutopilotAirspeedRef) - a.ias_kt;
  if (mach) {
    const double m = tok(a, Token::Mach) / 20480.0;
    error = m > 0.01 ? (tok(a, Token::AutopilotMachRef) - m) / m * a.ias_kt : 0.0;
  }
  const double needed = drag_per_second(a) + a.vs_fpm / 1000.0 * 0.8 + std::clamp(error * 0.15, -2.0, 2.0);
  const double n1 = std::clamp(std::sqrt(std::max(0.0, needed) / 4.0) * 100.0, 22.0, 98.0);
  const double lever = (n1 - 22.0) / 76.0 * Lever;
  for (int32_t id : {Token::Engine1Throttle, Token::Engine2Throttle}) {
    if (tok(a, id) < 0.0) continue;  // reverse is the crew's
    tok(a, id) = std::clamp(approach(tok(a, id), lever, 3000.0, dt), 0.0, Lever);
  }
}

}  // namespace aircraft_model
