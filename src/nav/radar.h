// The weather radar indicator and its knobs. The simulator has no radar
// returns: the screen shows one drawn weather cell, placed at random when the
// module loads, moved as the aircraft flies and scaled by the range, plus a
// test pattern. The knob positions are kept from one flight to the next.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct SectionIo;
struct Random;

namespace RadarCode {
constexpr int32_t Range10 = 101;  // 10 NM .. 320 NM in 101..106
constexpr int32_t Range320 = 106;
constexpr int32_t Test = 64;
constexpr int32_t Wx = 107;
constexpr int32_t Map = 108;
constexpr int32_t TiltDown = 1;  // tilt 15, 10, 5, 0, 5, 10, 15 on 1..7
constexpr int32_t TiltLevel = 4;
constexpr int32_t TiltUp = 7;
}  // namespace RadarCode

struct Radar {
  Control range_switch;       // 101..106
  Control mode_switch;        // 109 OFF, 64 TEST, 107 WX, 108 MAP
  Control tilt_switch;        // 1..7
  Control stabilizer_switch;  // 41 on, 109 off
  double cell_x = 0.0;        // display units at the 320 NM scale
  double cell_y = 0.0;
  double cell_base_bearing = 0.0;  // degrees
  double cell_bearing = 0.0;       // degrees, the rotation shown
  double last_latitude = 0.0;      // the position at the previous motion step
  double last_longitude = 0.0;
};

struct RadarInputs {
  bool sim_frozen = false;
  bool pulse_1s_c = false;  // the cell moves on it
  bool on_ground = true;
  double true_heading = 0.0;  // degrees
  double latitude = 0.0;      // any unit: only a change is looked for
  double longitude = 0.0;
  double ground_speed = 0.0;  // metres per second
};

// Switches at their defaults.
void init_radar(Radar& r);
// The cell at a random place and bearing (at the module's and the gauge's connect).
void place_radar_cell(Radar& r, Random& random);
// "RADAR": each stored position is taken to one the knob has.
void radar_section(SectionIo& io, Radar& r);
// Update step 36: the cell turns with the heading and, airborne, drifts with
// the ground speed (nautical miles per second) against the heading.
void update_radar(Radar& r, const RadarInputs& in);

// Knobs.
void radar_range(Radar& r, int direction);
void radar_mode(Radar& r, int direction);  // +1 clockwise OFF -> TEST -> WX -> MAP
void radar_tilt(Radar& r, int direction);
void radar_stab(Radar& r);

// 0 for 10 NM .. 5 for 320 NM; a code outside the knob reads as 10 NM.
int32_t radar_range_index(const Radar& r);
// 32, 16, 8, 4, 2, 1 for 10 .. 320 NM; a code outside the knob reads as 10 NM.
int32_t radar_range_factor(const Radar& r);
// The weather-cell layer shown (0 for 10 NM .. 5 for 320 NM), -1 for none.
int32_t radar_cell_layer(const Radar& r, bool powered);
bool radar_test_pattern(const Radar& r, bool powered);
double radar_cell_x_offset(const Radar& r);
double radar_cell_y_offset(const Radar& r);
