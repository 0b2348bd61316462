// The flight mode annunciator (FMA): four windows of two lines built from
// segment glyphs, the autothrottle in window 1 (four characters), the armed
// modes in window 2 and the roll mode in window 3 (three characters each),
// the pitch mode in window 4 (four characters); below them a row of lights
// and three reset buttons.
//
// The texts are a pure function of FmaInputs: fma_text() gives every line as
// characters, fma_glyph() the glyph code of a character and fma_frame() the
// frame the element draws for a glyph.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "guidance/thrust_rating.h"

struct DfgsState;

// Glyph codes: 0..9 the digits, 10..35 the letters A..Z, then these.
namespace FmaGlyph {
constexpr int32_t Slash = 36;
constexpr int32_t AllSegments = 37;  // the lights test pattern
constexpr int32_t Blank = 38;
constexpr int32_t Plus = 39;
constexpr int32_t Dashes = 40;
constexpr int32_t Point = 41;
constexpr int32_t Colon = 42;
}  // namespace FmaGlyph

// The characters of a line: digits, capitals, ' ', '/', '+', '-' (the "--"
// glyph), '.', ':' and '#' for the all-segments test pattern.
int32_t fma_glyph(char c);
// The frame an element draws for a glyph (37 and 38 swapped, 39 and 40 swapped).
int32_t fma_frame(int32_t glyph);

constexpr int FmaWindows = 4;
constexpr int FmaLineWidth[FmaWindows] = {4, 3, 3, 4};

// The eight lines, window by window, upper line first; each line a string of
// its window's width.
struct FmaText {
  std::array<std::array<char, 5>, 8> line{};
  const char* at(int window, int line_no) const { return line[static_cast<std::size_t>(window * 2 + line_no)].data(); }
};

struct FmaInputs {
  bool powered = false;        // instrument power
  bool digital = false;        // "SIDE SWITCHES" "digital" on
  bool lamp_test = false;      // the lights test
  bool self_test = false;      // the flight guidance's self-test runs
  bool autoland_test = false;  // the AUTO LAND ground test runs
  int32_t channel = 0;         // DFGC 0 or 1
  int32_t autothrottle_mode = AutothrottleMode::Off;
  bool autothrottle_armed = false;  // the simulator's autothrottle
  int32_t thrust_rating_mode = ThrustRating::None;
  int32_t assumed_temperature = 10;  // as stored
  bool metric = false;               // the assumed temperature is in C
  double airspeed_ref = 0.0;         // kt
  double mach_ref = 0.0;             // Mach
  double minimum_speed = 0.0;        // VMIN, kt
  double airspeed = 0.0;             // indicated, kt
  bool coupled = false;              // autopilot master or flight director on
  bool on_ground = true;
  bool pms_coupled = false;
  int32_t pms_phase = 0;  // 0 none, 1 climb, 2 cruise, 3 descent
  int32_t arm_state = 0;
  int32_t altitude_arm = 0;
  bool flight_level_option = false;  // "OPTIONS" "fma_fl"
  double altitude_preselect = 0.0;   // ft
  int32_t roll_mode = 0;
  int32_t pitch_mode = 0;
};

FmaText fma_text(const FmaInputs& in);

// ---- Lights ----------------------------------------------------------------------------
struct FmaLightInputs {
  bool powered = false;
  bool digital = false;
  bool lamp_test = false;
  int32_t channel = 0;
  bool flight_director = false;
  int32_t ap_disconnect_light = 109;  // the flashing AP DISC record
  int32_t autoland_warning = 109;
  bool autoland_warning_acknowledged = false;
  int32_t ils_warning = 109;
  int32_t altitude_alert = 109;  // the altitude alert record: 41 lit (flashing on a deviation in ALT HOLD)
  int32_t autothrottle_disconnect_flag = 0;
  double throttle[2] = {0.0, 0.0};  // lever positions 0..16383
  double tick = 0.0;                // the tick counter, for the flash
};

// Of the records the flight guidance's warning logic drives, the AP
// disconnect light, the autoland and the ILS warnings have lights of their
// own here, and the altitude alert repeats the glareshield's "ALT ALERT"
// on this row, in the row's power and lights-test rules. The warning logic
// drives nothing else a light could show.
struct FmaLights {
  bool dfgc1, dfgc2, fd, ap_disc, at_disc, autoland, ils, alt_alert;
};
// AT DISC flashes (half a second on, half off) after an autothrottle
// disconnect while a throttle lever stands above idle, that is while thrust
// the autothrottle no longer manages is set, until the reset button clears
// the disconnect flag.
FmaLights fma_lights(const FmaLightInputs& in);

// ---- Reset buttons ------------------------------------------------------------------------
// 1: clears the autothrottle disconnect flag.
void fma_reset_autothrottle(ThrustModes& t);
// 2: the AP disconnect record to 109.
void fma_reset_autopilot(DfgsState& d);
// 3: everything acknowledged: autoland warning, autothrottle flag, AP disconnect.
void fma_reset_all(ThrustModes& t, DfgsState& d);
