// Flaps, slats, spoilers and trims: the flap handle's detents, the surfaces
// following their handles, the auto-spoilers, and the stabilizer under the
// simulator's elevator-trim number.
#include "model.h"

namespace aircraft_model {

namespace {
// Flap handle detents: UP/RET, 0/EXT (slats out), 11, 15, 28, 40, at the
// host's own handle values, fifths of 16384 (the cockpit's flaps calls and
// flap logic match these exactly).
constexpr double FlapDetents[] = {0.0, 3276.8, 6553.6, 9830.4, 13107.2, 16384.0};
constexpr int FlapDetentCount = 6;
constexpr double FlapTravelSeconds = 15.0;    // end to end
constexpr double SpoilerTravelSeconds = 1.5;  // stowed to fully out

// The simulator's elevator trim (token 77) is the stabilizer read on the trim
// wheel's scale: 0 at neutral, negative nose up, -16383 at the stabilizer's
// nose-up end. The trim-set command takes a value on the same scale, so
// setting 0 brings the stabilizer, and with it the trim, back to neutral.
double elevator_trim_of(double stabilizer) { return -stabilizer / StabilizerMax * Lever; }
}  // namespace

double stabilizer_of(double elevator_trim) {
  return std::clamp(-elevator_trim / Lever * StabilizerMax, StabilizerMin, StabilizerMax);
}

// Flap surfaces follow the handle over 15 s from end to end. Spoilers follow
// their handle (325); armed spoilers deploy on the ground with the levers at
// idle above 60 knots, as the simulator's own auto-spoilers do.
void step_surfaces(Aircraft& a, double dt) {
  const double flaps = tok(a, Token::FlapsHandle);
  tok(a, Token::FlapsLeft) = approach(tok(a, Token::FlapsLeft), flaps, Lever / FlapTravelSeconds, dt);
  tok(a, Token::FlapsRight) = approach(tok(a, Token::FlapsRight), flaps, Lever / FlapTravelSeconds, dt);
  const bool ground = on(a, Token::OnGround);
  const bool idle = tok(a, Token::Engine1Throttle) < 1000.0 && tok(a, Token::Engine2Throttle) < 1000.0;
  if (on(a, Token::SpoilersArmed) && ground && idle && a.ias_kt > 60.0) tok(a, Token::SpoilersHandle) = Lever;
  const double target = tok(a, Token::SpoilersHandle);
  for (int32_t side : {Token::SpoilerLeftPosition, Token::SpoilerRightPosition}) {
    tok(a, side) = approach(tok(a, side), target, Lever / SpoilerTravelSeconds, dt);
  }
}

void step_flaps(Aircraft& a, int direction) {
  const double handle = tok(a, Token::FlapsHandle);
  int nearest = 0;
  for (int i = 0; i < FlapDetentCount; ++i) {
    if (std::fabs(FlapDetents[i] - handle) < std::fabs(FlapDetents[nearest] - handle)) nearest = i;
  }
  tok(a, Token::FlapsHandle) = FlapDetents[std::clamp(nearest + direction, 0, FlapDetentCount - 1)];
}

void trim(Aircraft& a, int32_t id, double step, double lo, double hi) {
  tok(a, id) = std::clamp(tok(a, id) + step, lo, hi);
}

void publish_surfaces(Aircraft& a) { tok(a, Token::ElevatorTrim) = elevator_trim_of(tok(a, Token::StabilizerAngle)); }

}  // namespace aircraft_model
