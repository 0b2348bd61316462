// The simulator's autopilot and autothrottle holds: the vertical speed the
// autopilot flies for altitude or vertical-speed hold, and the thrust levers
// the autothrottle sets for speed or Mach hold. Heading hold turns the
// aircraft in flight.cpp.
#include "model.h"

namespace aircraft_model {

double vertical_speed_target(const Aircraft& a) {
  if (!on(a, Token::AutopilotMaster)) return a.vs_fpm;
  const double ref_vs = tok(a, Token::AutopilotVerticalSpeedRef);
  if (on(a, Token::AutopilotAltitudeHold)) {
    const double error = tok(a, Token::AutopilotAltitudeRef) - a.altitude_ft;
    double rate = std::fabs(ref_vs) > 100.0 ? std::fabs(ref_vs) : 1500.0;
    return std::clamp(error * 2.0, -rate, rate);
  }
  if (on(a, Token::AutopilotVerticalSpeedHold)) return ref_vs;
  return a.vs_fpm;
}

void step_autothrottle(Aircraft& a, double dt) {
  if (!on(a, Token::AutothrottleArmed)) return;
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
