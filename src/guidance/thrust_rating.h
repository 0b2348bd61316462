// The thrust rating computer: the thrust rating mode chosen on the thrust
// rating indicator (TRI), the EPR limit and the companion N1 limit computed
// for it every 9 ticks from pressure altitude, Mach and temperature, the
// assumed temperature for a flexible take-off, and the EPR bugs of the two
// EPR gauges. The record also holds the autothrottle mode of the flight
// guidance: the flight guidance (TOGA, captures, the FGCP autothrottle
// controls), the ice protection (no rating while wing anti-ice runs without
// engine anti-ice) and the autothrottle laws all change these values.
#pragma once

#include <cstdint>

struct SectionIo;

namespace ThrustRating {
constexpr int32_t None = 0;
constexpr int32_t Takeoff = 1;
constexpr int32_t TakeoffFlex = 2;
constexpr int32_t GoAround = 3;
constexpr int32_t MaxContinuous = 4;
constexpr int32_t Climb = 5;
constexpr int32_t Cruise = 6;
}  // namespace ThrustRating

namespace AutothrottleMode {
constexpr int32_t Off = 0;
constexpr int32_t Speed = 1;         // SPD: the simulator's airspeed hold
constexpr int32_t VmoLimit = 2;      // VMO
constexpr int32_t Mach = 3;          // MACH: the simulator's Mach hold
constexpr int32_t MmoLimit = 4;      // MMO
constexpr int32_t EprLimit = 5;      // EPR LIM: the module drives the throttles
constexpr int32_t AlphaFloor = 6;    // kept with 1, 3 and 12 for the alpha-speed floor
constexpr int32_t TakeoffClamp = 7;  // CLMP during the take-off roll
constexpr int32_t IasMachClamp = 8;  // CLMP after IAS MACH selection
constexpr int32_t Retard = 9;        // RETD during autoland
constexpr int32_t FlapLimit = 10;    // FLAP
constexpr int32_t PmsOff = 11;       // ATS OFF with the PMS coupled
constexpr int32_t Low = 12;          // LOW: throttles at idle
constexpr int32_t ThrottlesZero = 14;
}  // namespace AutothrottleMode

// EPR limit at connect, before the first 9-tick pass.
constexpr double ConnectEprLimit = 2.08;
// Range of the EPR gauges' needle and bugs.
constexpr double EprMin = 0.8;
constexpr double EprMax = 2.5;
// Assumed temperature knob range: degrees C on the metric setting, F otherwise.
constexpr int32_t AssumedTempMaxC = 59;
constexpr int32_t AssumedTempMaxF = 140;

// One EPR gauge's bug: set by hand (manual) or following the EPR limit (automatic).
struct EprBug {
  int32_t automatic = 1;   // "EPR" "engN_epr_mode": 1 automatic, 0 manual
  double manual = EprMin;  // "EPR" "engN_epr_bug"
  double limit = EprMin;   // the automatic value: the EPR limit within the gauge's range
};

struct ThrustModes {
  int32_t thrust_rating_mode = ThrustRating::None;  // 0..6, "TRI" "active_mode"
  int32_t autothrottle_mode = AutothrottleMode::Off;
  int32_t previous_autothrottle_mode = AutothrottleMode::Off;  // the mode before the last change
  int32_t autothrottle_disconnect_flag = 0;                    // set by a disconnect, cleared by the FMA's reset
  double epr_limit = ConnectEprLimit;
  double n1_limit = 0.0;             // percent
  int32_t tri_test = 0;              // 1 while the TRI TEST button is held
  int32_t assumed_temperature = 10;  // "ASSUMED TEMP" "temperature", in the unit system's degrees
  EprBug epr_bug[2];
};

// Every change of the autothrottle mode first keeps the mode it replaces.
inline void set_autothrottle_mode(ThrustModes& t, int32_t mode) {
  if (mode != t.autothrottle_mode) t.previous_autothrottle_mode = t.autothrottle_mode;
  t.autothrottle_mode = mode;
}

// Engine pressure ratio synthesised from N1 (percent), reduced with the
// indicated altitude above 11000 ft.
inline double engine_epr(double n1_percent, double indicated_altitude_ft) {
  double epr = n1_percent > 55.0 ? 1.0 + (n1_percent - 55.0) * 0.02064409578860446 : 1.0;
  if (indicated_altitude_ft > 11000.0) epr *= 1.0 - (indicated_altitude_ft - 11000.0) * 1.461538e-6;
  return epr;
}

// ---- Limits ------------------------------------------------------------------------------
// The air the engines rate against.
struct RatingAir {
  double pressure_altitude_ft = 0.0;
  double mach = 0.0;
  double temperature_c = 15.0;  // outside air temperature
};

// The rating temperature R in degrees C: ram rise with Mach plus the outside air.
double rating_temperature_c(const RatingAir& air);
// EPR limit of a rating mode. `full_takeoff` picks the full TO rating (ART
// OFF or reserve thrust); `flex_f` is the assumed temperature in degrees F
// that TO FLX rates against. Mode None (or any unknown mode) gives 0.
double epr_limit_for(int32_t mode, const RatingAir& air, bool full_takeoff, double flex_f);
// N1 limit (percent) of a rating mode.
double n1_limit_for(int32_t mode, const RatingAir& air);

// The assumed temperature in degrees F as TO FLX uses it: the stored integer
// taken in the present unit system (C when metric) and held inside the
// knob's range of that system, so a value kept from the other system or a
// damaged file never rates beyond the table.
double assumed_temperature_f(int32_t stored, bool metric);
// The stored assumed temperature within 0 and the knob's maximum of the unit system.
int32_t assumed_temperature_shown(int32_t stored, bool metric);

// What the 9-tick limit pass reads.
struct ThrustRatingInputs {
  bool sim_frozen = false;
  bool pulse_500ms = false;  // the 9-tick pulse
  RatingAir air;
  bool metric = false;        // unit system metric: the assumed temperature is in C
  bool full_takeoff = false;  // ART switch OFF or ART reserve thrust
};

// The EPR and N1 limits every 9 ticks while the simulation runs, and every
// frame the EPR bugs' automatic value (the EPR limit within 0.8..2.5).
void update_thrust_limits(ThrustModes& t, const ThrustRatingInputs& in);

// ---- TRI controls ----------------------------------------------------------------------------
// A rating button: selects its mode, or deselects (None) when it is active.
// Ignored while the TEST button is held. Any selection returns a take-off
// clamp (7) to EPR LIM (5).
void select_thrust_rating(ThrustModes& t, int32_t mode);
// TEST held: test flag 1 and rating None (with the clamp rule); released: flag 0.
void tri_test_button(ThrustModes& t, bool held);
// The assumed temperature knob: one degree up (+1) or down (-1) within the
// unit system's range.
void assumed_temperature_step(ThrustModes& t, int direction, bool metric);

// ---- TRI display ---------------------------------------------------------------------------
struct EprDigits {
  int32_t units;
  int32_t tenths;
  int32_t hundredths;
};
// The EPR-limit digits, rounded to hundredths first (1.88 shows 1.88).
EprDigits epr_limit_digits(double epr_limit);
// What the TRI digits show: the limit, 2.04 during the test, frames 2 0 0 without power.
EprDigits tri_digits(const ThrustModes& t, bool powered);
// The temperature window: sign shown, tens, units of the outside air temperature.
struct TemperatureDigits {
  bool minus;
  int32_t tens;
  int32_t units;
};
TemperatureDigits tri_temperature_digits(double outside_temperature, bool test);

// ---- EPR bugs ----------------------------------------------------------------------------------
// The bug's value: the manual value in manual mode, the automatic value otherwise.
double epr_bug_value(const EprBug& b);
// The bug knob: +-0.01 on the value of the present mode, within 0.8..2.5.
void epr_bug_knob(EprBug& b, int direction);
// Pushing the knob toggles manual / automatic.
void epr_bug_push(EprBug& b);
// The EPR needle: engine EPR within 0.8..2.5, 0.8 without power.
double epr_needle(double epr, bool powered);

// ---- Panel state ---------------------------------------------------------------------------
// Section "TRI": the rating mode; a value outside 0..6 becomes None.
void tri_section(SectionIo& io, ThrustModes& t);
// Section "ASSUMED TEMP": the temperature, kept within 0 and the unit system's maximum.
void assumed_temp_section(SectionIo& io, ThrustModes& t, bool metric);
// Section "EPR": both bugs and their modes; values held within 0.8..2.5.
void epr_section(SectionIo& io, ThrustModes& t);
