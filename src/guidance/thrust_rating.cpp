/*
 * Computes the EPR and N1 limits for the selected thrust rating from pressure altitude, Mach and
 * outside temperature. It also handles the TRI buttons, the assumed-temperature knob, the EPR
 * bugs, the digit displays, and the TRI, ASSUMED TEMP and EPR sections. update_thrust_limits
 * recomputes the limits only on the 9-tick pulse, but refreshes every bug's automatic value on
 * each call. A rating selection or the TEST button can move a take-off clamp on to EPR LIM.
 */
#include "guidance/thrust_rating.h"

#include <algorithm>
#include <cmath>

#include "frame/section_io.h"

namespace {

// One six-thousandth; since field_altitude_term never exceeds 6000, the altitude factor g / 6000
// is at most 1.
constexpr double PerSixThousand = 0.00016666666666666666;

double f_of_c(double c) { return c * 1.8 + 32.0; }

// The take-off and go-around form: below 90 F the limit grows with the
// field's altitude (up to 5000 ft above sea level) and falls off above 60 F;
// from 90 F on it falls with the temperature alone.
double takeoff_form(double f, double g, double slope_base, double slope, double flat, double hot_slope) {
  // Worked example for TO FLX at sea level (g 1000) and 59 F: 1000 * 0.16 / 6000 + 1.88 gives
  // about 1.907. At 100 F the hot branch gives 1.88 - 10 * 0.004 = 1.84.
  if (f < 90.0) return g * (slope_base - std::max(f - 60.0, 0.0) * slope) * PerSixThousand + flat;
  return flat - std::max(f - 90.0, 0.0) * hot_slope;
}

// Sea level gives 1000 and 5000 ft or higher gives the 6000 cap; below -1000 ft the term goes
// negative.
double field_altitude_term(double pressure_altitude_ft) { return std::min(pressure_altitude_ft + 1000.0, 6000.0); }

bool usable(double v) { return std::isfinite(v); }

}  // namespace

double rating_temperature_c(const RatingAir& air) { return (air.mach - 0.3) * 58.0 + 1.25 * air.temperature_c + 5.0; }

double epr_limit_for(int32_t mode, const RatingAir& air, bool full_takeoff, double flex_f) {
  const double h = air.pressure_altitude_ft;
  const double r = rating_temperature_c(air);
  const double f = f_of_c(r);
  const double g = field_altitude_term(h);
  switch (mode) {
    case ThrustRating::Takeoff:
      if (full_takeoff) return takeoff_form(f, g, 0.13, 0.0033333333, 1.94, 0.0044);
      return takeoff_form(f, g, 0.16, 0.004, 1.88, 0.004);
    case ThrustRating::TakeoffFlex:
      // Flex ignores the air's rating temperature and rates against the assumed temperature, using
      // only the field term from the air.
      return takeoff_form(flex_f, g, 0.16, 0.004, 1.88, 0.004);
    case ThrustRating::GoAround:
      return takeoff_form(f, g, 0.13, 0.0033333333, 2.04, 0.0044);
    case ThrustRating::MaxContinuous:
      if (h < 10000.0) {
        const double k = h * 0.00001;
        return k + 1.96 - (k + 0.2) * 0.016666666666666666 * (r + 10.0);
      }
      return 2.06 - (h - 10000.0) * 2e-6 - (r + 10.0) * 0.005;
    case ThrustRating::Climb:
      return h * 4.5e-6 + 1.96 - (h * 1.5e-6 + 0.22) * 0.02 * (r + 20.0);
    case ThrustRating::Cruise:
      return 2.06 - (h - 5000.0) * 1.5e-6 - (r + 30.0) * 0.006999999999999999;
    default:
      return 0.0;
  }
}

double n1_limit_for(int32_t mode, const RatingAir& air) {
  const double f = f_of_c(rating_temperature_c(air));
  // The temperature term is capped at 100, reached from 60 F upward.
  const double rr = std::min(f + 40.0, 100.0);
  const double g = field_altitude_term(air.pressure_altitude_ft);
  const double base = mode == ThrustRating::TakeoffFlex ? 81.0 : 78.8;
  return rr * (9.7 - g * 0.8 * PerSixThousand) * 0.01 + g * (rr * 0.8 * 0.01 + 7.1) * PerSixThousand + base;
}

int32_t assumed_temperature_shown(int32_t stored, bool metric) {
  return std::clamp(stored, 0, metric ? AssumedTempMaxC : AssumedTempMaxF);
}

double assumed_temperature_f(int32_t stored, bool metric) {
  const double t = assumed_temperature_shown(stored, metric);
  return metric ? f_of_c(t) : t;
}

void update_thrust_limits(ThrustModes& t, const ThrustRatingInputs& in) {
  // Non-finite air data falls back to sea level, Mach 0 and 15 C, so the limits stay finite.
  if (!in.sim_frozen && in.pulse_500ms) {
    RatingAir air = in.air;
    if (!usable(air.pressure_altitude_ft)) air.pressure_altitude_ft = 0.0;
    if (!usable(air.mach)) air.mach = 0.0;
    if (!usable(air.temperature_c)) air.temperature_c = 15.0;
    t.epr_limit = epr_limit_for(t.thrust_rating_mode, air, in.full_takeoff,
                                assumed_temperature_f(t.assumed_temperature, in.metric));
    t.n1_limit = n1_limit_for(t.thrust_rating_mode, air);
  }
  // Runs on every call, so a rating of None (limit 0) puts the automatic bugs at 0.8; this also
  // overwrites any knob change made to an automatic bug's value.
  for (EprBug& b : t.epr_bug) b.limit = std::clamp(t.epr_limit, EprMin, EprMax);
}

namespace {
void release_takeoff_clamp(ThrustModes& t) {
  if (t.autothrottle_mode == AutothrottleMode::TakeoffClamp) set_autothrottle_mode(t, AutothrottleMode::EprLimit);
}
}  // namespace

void select_thrust_rating(ThrustModes& t, int32_t mode) {
  // Out-of-range modes are ignored, as is None itself; pressing the active rating again deselects
  // it.
  if (t.tri_test != 0 || mode < ThrustRating::Takeoff || mode > ThrustRating::Cruise) return;
  t.thrust_rating_mode = t.thrust_rating_mode == mode ? ThrustRating::None : mode;
  release_takeoff_clamp(t);
}

void tri_test_button(ThrustModes& t, bool held) {
  if (!held) {
    t.tri_test = 0;
    return;
  }
  t.tri_test = 1;
  t.thrust_rating_mode = ThrustRating::None;
  release_takeoff_clamp(t);
}

void assumed_temperature_step(ThrustModes& t, int direction, bool metric) {
  // Stepping starts from the clamped value, so a stored 200 on the metric setting steps down to
  // 58, not 199.
  const int32_t now = assumed_temperature_shown(t.assumed_temperature, metric);
  t.assumed_temperature = assumed_temperature_shown(now + (direction > 0 ? 1 : -1), metric);
}

EprDigits epr_limit_digits(double epr_limit) {
  if (!usable(epr_limit)) epr_limit = 0.0;
  // Rounding before splitting makes 1.876 show 1 8 8; the 9.99 clamp keeps the units to one digit.
  const long hundredths = std::lround(std::clamp(epr_limit, 0.0, 9.99) * 100.0);
  return EprDigits{static_cast<int32_t>(hundredths / 100), static_cast<int32_t>(hundredths / 10 % 10),
                   static_cast<int32_t>(hundredths % 10)};
}

EprDigits tri_digits(const ThrustModes& t, bool powered) {
  if (!powered) return EprDigits{2, 0, 0};
  if (t.tri_test != 0) return EprDigits{2, 0, 4};
  return epr_limit_digits(t.epr_limit);
}

TemperatureDigits tri_temperature_digits(double outside_temperature, bool test) {
  if (test) return TemperatureDigits{false, 1, 2};
  if (!usable(outside_temperature)) outside_temperature = 0.0;
  // Rounded whole degrees with the sign split off, e.g. -7.6 shows minus, 0, 8.
  const long whole = std::lround(std::clamp(outside_temperature, -99.0, 99.0));
  const long magnitude = whole < 0 ? -whole : whole;
  return TemperatureDigits{whole < 0, static_cast<int32_t>(magnitude / 10), static_cast<int32_t>(magnitude % 10)};
}

double epr_bug_value(const EprBug& b) { return b.automatic != 0 ? b.limit : b.manual; }

void epr_bug_knob(EprBug& b, int direction) {
  // Binds to whichever value the present mode shows; update_thrust_limits reassigns limit on its
  // next call.
  double& v = b.automatic != 0 ? b.limit : b.manual;
  v = std::clamp(v + (direction > 0 ? 0.01 : -0.01), EprMin, EprMax);
}

void epr_bug_push(EprBug& b) { b.automatic = b.automatic != 0 ? 0 : 1; }

double epr_needle(double epr, bool powered) {
  if (!powered || !usable(epr)) return EprMin;
  return std::clamp(epr, EprMin, EprMax);
}

void tri_section(SectionIo& io, ThrustModes& t) {
  io.integer("active_mode", t.thrust_rating_mode, "0");
  // Only a value read from the file is checked; an out-of-range mode becomes None.
  if (io.reading() && (t.thrust_rating_mode < ThrustRating::None || t.thrust_rating_mode > ThrustRating::Cruise))
    t.thrust_rating_mode = ThrustRating::None;
}

void assumed_temp_section(SectionIo& io, ThrustModes& t, bool metric) {
  io.integer("temperature", t.assumed_temperature, "10");
  if (io.reading()) t.assumed_temperature = assumed_temperature_shown(t.assumed_temperature, metric);
}

void epr_section(SectionIo& io, ThrustModes& t) {
  const char* bug_keys[] = {"eng1_epr_bug", "eng2_epr_bug"};
  const char* mode_keys[] = {"eng1_epr_mode", "eng2_epr_mode"};
  for (int n = 0; n < 2; ++n) {
    EprBug& b = t.epr_bug[n];
    io.real(bug_keys[n], b.manual, "0", "%f", 20);
    io.flag(mode_keys[n], b.automatic, "1", true);
    // A non-finite manual bug read from the file becomes 0.8; finite ones are held within
    // 0.8..2.5.
    if (io.reading()) b.manual = usable(b.manual) ? std::clamp(b.manual, EprMin, EprMax) : EprMin;
  }
}
