/*
 * Keeps the weather radar's four knobs and the position of its one drawn weather cell. The knob
 * functions step a control one position and clamp it at the knob's ends, and radar_section stores
 * the knobs and puts any unknown stored code back to its default. place_radar_cell puts the cell
 * at random; update_radar then turns and moves it once per second. The display queries work out
 * the cell layer and offset from the range knob.
 */
#include "nav/radar.h"

#include <algorithm>
#include <cmath>

#include "frame/random.h"
#include "frame/section_io.h"

namespace {

constexpr double Pi = 3.14159265359;
// One metre per second is 3600/1852 knots, about 1.944. Dividing by 3600 then gives nautical miles
// per second: 200 m/s is about 388.8 kt, or 0.108 NM each step.
constexpr double KnotsPerMetreSecond = 3600.0 / 1852.0;
// The index in this array is the knob position, so mode_index and radar_mode step through OFF,
// TEST, WX, MAP in that order.
constexpr int32_t Modes[] = {Code::Off, RadarCode::Test, RadarCode::Wx, RadarCode::Map};

}  // namespace

int32_t radar_range_index(const Radar& r) {
  const int32_t code = r.range_switch.code;
  // Range30 (103) gives 2; any code outside 101..106 gives 0.
  return code >= RadarCode::Range10 && code <= RadarCode::Range320 ? code - RadarCode::Range10 : 0;
}

namespace {

int32_t mode_index(const Radar& r) {
  for (int32_t i = 0; i < 4; ++i) {
    if (Modes[i] == r.mode_switch.code) return i;
  }
  // An unknown mode code reads as position 0, OFF.
  return 0;
}

}  // namespace

void init_radar(Radar& r) {
  set_control(r.range_switch, RadarCode::Range10);
  set_control(r.mode_switch, Code::Off);
  set_control(r.tilt_switch, RadarCode::TiltLevel);
  set_control(r.stabilizer_switch, Code::Off);
}

void place_radar_cell(Radar& r, Random& random) {
  // Places the cell at whole values 0..199 on each axis, at a bearing of 0..359 degrees.
  r.cell_x = static_cast<double>(next_random(random) % 200);
  r.cell_y = static_cast<double>(next_random(random) % 200);
  r.cell_base_bearing = static_cast<double>(next_random(random) % 360);
  r.cell_bearing = r.cell_base_bearing;
}

void radar_section(SectionIo& io, Radar& r) {
  io.code("range_switch", r.range_switch, RadarCode::Range10);
  io.code("mode_switch", r.mode_switch, Code::Off);
  io.code("tilt_switch", r.tilt_switch, RadarCode::TiltLevel);
  io.code("stabilizer_switch", r.stabilizer_switch, Code::Off);
  if (!io.reading()) return;
  if (r.range_switch.code < RadarCode::Range10 || r.range_switch.code > RadarCode::Range320) {
    set_control(r.range_switch, RadarCode::Range10);
  }
  // mode_index returns 0 for an unknown code, so an unknown code fails this test against Modes[0]
  // and is set to OFF.
  if (Modes[mode_index(r)] != r.mode_switch.code) set_control(r.mode_switch, Code::Off);
  if (r.tilt_switch.code < RadarCode::TiltDown || r.tilt_switch.code > RadarCode::TiltUp) {
    set_control(r.tilt_switch, RadarCode::TiltLevel);
  }
  if (r.stabilizer_switch.code != Code::On) set_control(r.stabilizer_switch, Code::Off);
}

void update_radar(Radar& r, const RadarInputs& in) {
  // Runs only on the one-second pulse, so each step moves the cell by one second of flight.
  if (in.sim_frozen || !in.pulse_1s_c) return;
  r.cell_bearing = r.cell_base_bearing + in.true_heading;
  const bool moved = in.latitude != r.last_latitude || in.longitude != r.last_longitude;
  if (!in.on_ground && moved) {
    // Nautical miles flown in the second since the last step.
    const double s = in.ground_speed * KnotsPerMetreSecond / 3600.0;
    // With a bearing of 0, the cell moves only in y, by -s; at 90 it moves only in x, by +s.
    const double bearing = r.cell_bearing * Pi / 180.0;
    r.cell_x += s * std::sin(bearing);
    r.cell_y -= s * std::cos(bearing);
  }
  // The position is recorded on the ground too, so the next step compares against this one.
  r.last_latitude = in.latitude;
  r.last_longitude = in.longitude;
}

void radar_range(Radar& r, int direction) {
  // An unknown code counts as 10 NM. The clamp holds the result at the knob's ends: 320 NM +1
  // stays at 106, and a direction of 0 counts as down.
  const int32_t next = RadarCode::Range10 + radar_range_index(r) + (direction > 0 ? 1 : -1);
  set_control(r.range_switch, std::clamp(next, RadarCode::Range10, RadarCode::Range320));
}

void radar_mode(Radar& r, int direction) {
  // The mode knob has no wrap-around: MAP +1 stays MAP and OFF -1 stays OFF.
  const int32_t next = std::clamp(mode_index(r) + (direction > 0 ? 1 : -1), 0, 3);
  set_control(r.mode_switch, Modes[next]);
}

void radar_tilt(Radar& r, int direction) {
  // A stored tilt outside 1..7 is clamped first, so one step always lands inside the range.
  const int32_t tilt = std::clamp(r.tilt_switch.code, RadarCode::TiltDown, RadarCode::TiltUp);
  set_control(r.tilt_switch, std::clamp(tilt + (direction > 0 ? 1 : -1), RadarCode::TiltDown, RadarCode::TiltUp));
}

void radar_stab(Radar& r) {
  // Any code other than On, including unknown ones, becomes On.
  set_control(r.stabilizer_switch, r.stabilizer_switch.code == Code::On ? Code::Off : Code::On);
}

// Scales the cell offset: at 10 NM a cell_x of 5 becomes 160, and at 320 NM it stays 5.
int32_t radar_range_factor(const Radar& r) { return 32 >> radar_range_index(r); }

int32_t radar_cell_layer(const Radar& r, bool powered) {
  const int32_t mode = r.mode_switch.code;
  // Returns -1 when unpowered or when the mode is OFF or TEST.
  if (!powered || (mode != RadarCode::Wx && mode != RadarCode::Map)) return -1;
  return radar_range_index(r);
}

bool radar_test_pattern(const Radar& r, bool powered) { return powered && r.mode_switch.code == RadarCode::Test; }

double radar_cell_x_offset(const Radar& r) { return r.cell_x * radar_range_factor(r); }
double radar_cell_y_offset(const Radar& r) { return r.cell_y * radar_range_factor(r); }
