// The aircraft's radios: COMM and NAV frequencies in BCD, the NAV courses,
// the ADF frequency, the transponder code, the ident audio flags and the
// transmit selection; each frame the NAV receivers find their VOR or
// localiser (and glideslope) in the world, the DMEs measure to it, the ADF
// points at its NDB and the marker receiver lights over a beacon of an ILS.
#include <cmath>
#include <utility>

#include "model.h"
#include "world.h"

namespace aircraft_model {

namespace {

// The marker beacons are heard within their cone, taken here as a circle
// around the beacon.
constexpr double MarkerRadiusNm[3] = {0.6, 0.3, 0.15};  // outer, middle, inner

int nibble(uint32_t bcd, int position) { return static_cast<int>((bcd >> (4 * position)) & 0xF); }
uint32_t bcd_of(double v) { return v > 0.0 && v < 65536.0 ? static_cast<uint32_t>(v) : 0u; }

// 16-bit BCD without the leading 1 to MHz (0x1090 = 110.90).
double mhz_of(double token_value) {
  const uint32_t b = bcd_of(token_value);
  return 100.0 + nibble(b, 3) * 10 + nibble(b, 2) + nibble(b, 1) / 10.0 + nibble(b, 0) / 100.0;
}

bool comm_grid(int f) {
  const int d = f % 10;
  return d == 0 || d == 2 || d == 5 || d == 7;
}

// Steps a BCD frequency: the MHz within [lo, hi] with wrap; the fraction one
// channel with wrap, the MHz kept: COMM in 25 kHz spacing (.00 .02 .05 .07),
// NAV in 50 kHz.
void step_mhz(Aircraft& a, int32_t id, int whole, int fraction, int lo, int hi) {
  const uint32_t b = bcd_of(tok(a, id));
  int m = 100 + std::min(nibble(b, 3), 9) * 10 + std::min(nibble(b, 2), 9);
  int f = std::min(nibble(b, 1), 9) * 10 + std::min(nibble(b, 0), 9);
  if (whole != 0) m = m + whole > hi ? lo : m + whole < lo ? hi : m + whole;
  if (fraction != 0) {
    const bool comm = lo == 118;
    do f = (f + fraction + 100) % 100;
    while (comm ? !comm_grid(f) : f % 5 != 0);
  }
  m = std::clamp(m, lo, hi);
  tok(a, id) = static_cast<uint32_t>((m / 10 % 10) << 12 | (m % 10) << 8 | (f / 10) << 4 | f % 10);
}

// Course knob: one degree; up from 359 reads 360, as the host's does.
void step_course(Aircraft& a, int32_t id, double step) {
  double c = tok(a, id) + step;
  if (c > 360.0) c -= 360.0;
  if (c < 0.0) c += 360.0;
  tok(a, id) = c;
}

// Transponder: one octal digit up or down, the others kept.
void step_squawk(Aircraft& a, int position, int direction) {
  uint32_t code = bcd_of(tok(a, Token::TransponderCode));
  const int d = (std::min(nibble(code, position), 7) + direction + 8) % 8;
  code = (code & ~(0xFu << (4 * position))) | (static_cast<uint32_t>(d) << (4 * position));
  tok(a, Token::TransponderCode) = code;
}

struct RadioHandler {
  uint32_t id;
  void (*handler)(Aircraft&, uint32_t);
};

// clang-format off
const RadioHandler radio_handlers[] = {
    {Event::Com1WholeDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com1Standby, -1, 0, 118, 136); }},
    {Event::Com1WholeUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com1Standby, 1, 0, 118, 136); }},
    {Event::Com1FractionDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com1Standby, 0, -1, 118, 136); }},
    {Event::Com1FractionUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com1Standby, 0, 1, 118, 136); }},
    {Event::Com2WholeDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com2Standby, -1, 0, 118, 136); }},
    {Event::Com2WholeUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com2Standby, 1, 0, 118, 136); }},
    {Event::Com2FractionDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com2Standby, 0, -1, 118, 136); }},
    {Event::Com2FractionUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Com2Standby, 0, 1, 118, 136); }},
    {Event::Com1ActiveSet, [](Aircraft& a, uint32_t v) { tok(a, Token::Com1Active) = v & 0xFFFF; }},
    {Event::Com2ActiveSet, [](Aircraft& a, uint32_t v) { tok(a, Token::Com2Active) = v & 0xFFFF; }},
    {Event::Com1Swap, [](Aircraft& a, uint32_t) { std::swap(tok(a, Token::Com1Active), tok(a, Token::Com1Standby)); }},
    {Event::Com2Swap, [](Aircraft& a, uint32_t) { std::swap(tok(a, Token::Com2Active), tok(a, Token::Com2Standby)); }},
    {Event::Nav1WholeDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav1Frequency, -1, 0, 108, 117); }},
    {Event::Nav1WholeUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav1Frequency, 1, 0, 108, 117); }},
    {Event::Nav1FractionDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav1Frequency, 0, -1, 108, 117); }},
    {Event::Nav1FractionUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav1Frequency, 0, 1, 108, 117); }},
    {Event::Nav2WholeDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav2Frequency, -1, 0, 108, 117); }},
    {Event::Nav2WholeUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav2Frequency, 1, 0, 108, 117); }},
    {Event::Nav2FractionDown, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav2Frequency, 0, -1, 108, 117); }},
    {Event::Nav2FractionUp, [](Aircraft& a, uint32_t) { step_mhz(a, Token::Nav2Frequency, 0, 1, 108, 117); }},
    {Event::Nav1CourseDown, [](Aircraft& a, uint32_t) { step_course(a, Token::Nav1Course, -1.0); }},
    {Event::Nav1CourseUp, [](Aircraft& a, uint32_t) { step_course(a, Token::Nav1Course, 1.0); }},
    {Event::Nav2CourseDown, [](Aircraft& a, uint32_t) { step_course(a, Token::Nav2Course, -1.0); }},
    {Event::Nav2CourseUp, [](Aircraft& a, uint32_t) { step_course(a, Token::Nav2Course, 1.0); }},
    // ADF: hundreds, tens and units in BCD; the tenths cleared and raised apart.
    {Event::AdfSet, [](Aircraft& a, uint32_t v) {
       tok(a, Token::AdfFrequency) = nibble(v, 2) * 100 + nibble(v, 1) * 10 + nibble(v, 0) + std::fmod(tok(a, Token::AdfFrequency), 1.0); }},
    {Event::AdfTenthsClear, [](Aircraft& a, uint32_t) { tok(a, Token::AdfFrequency) = std::floor(tok(a, Token::AdfFrequency)); }},
    {Event::AdfTenthsUp, [](Aircraft& a, uint32_t) {
       const double whole = std::floor(tok(a, Token::AdfFrequency));
       const double tenths = std::round((tok(a, Token::AdfFrequency) - whole) * 10.0);
       tok(a, Token::AdfFrequency) = whole + std::fmod(tenths + 1.0, 10.0) / 10.0; }},
    {Event::TransponderThousandsUp, [](Aircraft& a, uint32_t) { step_squawk(a, 3, 1); }},
    {Event::TransponderHundredsUp, [](Aircraft& a, uint32_t) { step_squawk(a, 2, 1); }},
    {Event::TransponderTensUp, [](Aircraft& a, uint32_t) { step_squawk(a, 1, 1); }},
    {Event::TransponderUnitsUp, [](Aircraft& a, uint32_t) { step_squawk(a, 0, 1); }},
    {Event::TransponderThousandsDown, [](Aircraft& a, uint32_t) { step_squawk(a, 3, -1); }},
    {Event::TransponderHundredsDown, [](Aircraft& a, uint32_t) { step_squawk(a, 2, -1); }},
    {Event::TransponderTensDown, [](Aircraft& a, uint32_t) { step_squawk(a, 1, -1); }},
    {Event::TransponderUnitsDown, [](Aircraft& a, uint32_t) { step_squawk(a, 0, -1); }},
    {Event::Nav1IdentOn, [](Aircraft& a, uint32_t) { tok(a, Token::Nav1IdentAudio) = 1.0; }},
    {Event::Nav2IdentOn, [](Aircraft& a, uint32_t) { tok(a, Token::Nav2IdentAudio) = 1.0; }},
    {Event::Dme1IdentOn, [](Aircraft& a, uint32_t) { tok(a, Token::Dme1IdentAudio) = 1.0; }},
    {Event::Dme2IdentOn, [](Aircraft& a, uint32_t) { tok(a, Token::Dme2IdentAudio) = 1.0; }},
    {Event::AdfIdentOn, [](Aircraft& a, uint32_t) { tok(a, Token::AdfIdentAudio) = 1.0; }},
    {Event::Nav1IdentOff, [](Aircraft& a, uint32_t) { tok(a, Token::Nav1IdentAudio) = 0.0; }},
    {Event::Nav2IdentOff, [](Aircraft& a, uint32_t) { tok(a, Token::Nav2IdentAudio) = 0.0; }},
    {Event::Dme1IdentOff, [](Aircraft& a, uint32_t) { tok(a, Token::Dme1IdentAudio) = 0.0; }},
    {Event::Dme2IdentOff, [](Aircraft& a, uint32_t) { tok(a, Token::Dme2IdentAudio) = 0.0; }},
    {Event::AdfIdentOff, [](Aircraft& a, uint32_t) { tok(a, Token::AdfIdentAudio) = 0.0; }},
    {Event::MarkerAudioSet, [](Aircraft& a, uint32_t v) { tok(a, Token::MarkerAudio) = v != 0 ? 1.0 : 0.0; }},
    {Event::ReceiveBothCom, [](Aircraft& a, uint32_t v) { tok(a, Token::ReceiveBothCom) = v != 0 ? 1.0 : 0.0; }},
    {Event::TransmitCom1, [](Aircraft& a, uint32_t) { tok(a, Token::TransmitSelect) = 1.0; }},
    {Event::TransmitCom2, [](Aircraft& a, uint32_t) { tok(a, Token::TransmitSelect) = 0.0; }},
    {Event::TransponderSet, [](Aircraft& a, uint32_t v) { tok(a, Token::TransponderCode) = v & 0xFFFF; }},
};
// clang-format on

// Received out to these distances: VORs and DMEs, the localiser within
// its sectors ahead and behind the antenna, the glideslope in front of it,
// NDBs.
constexpr double VorRangeNm = 130.0;
constexpr double LocaliserRangeNm = 25.0;
constexpr double LocaliserSectorDeg = 35.0;
constexpr double GlideslopeRangeNm = 10.0;
constexpr double GlideslopeSectorDeg = 8.0;
constexpr double NdbRangeNm = 75.0;
// Full-scale needle deflection (127): 10 degrees off a VOR radial, 2.5
// degrees off the localiser, 0.7 degrees off the glide path.
constexpr double VorFullScaleDeg = 10.0;
constexpr double LocaliserFullScaleDeg = 2.5;
constexpr double GlideslopeFullScaleDeg = 0.7;
constexpr double FeetPerNm = 6076.12;
// The localiser antenna stands beyond the far end of the runway; the
// glideslope antenna 1000 ft past the threshold.
constexpr double LocaliserBeyondEndFt = 1000.0;
constexpr double GlideslopeAfterThresholdFt = 1000.0;

bool same_frequency(double a, double b) { return std::fabs(a - b) < 0.005; }
double wrap180(double deg) {
  deg = wrap360(deg);
  return deg > 180.0 ? deg - 360.0 : deg;
}
double needle(double deg, double full_scale_deg) { return std::clamp(deg / full_scale_deg * 127.0, -127.0, 127.0); }

// The DME distance to the station tuned on `frequency_mhz`, -1 without one:
// a VOR with DME, a DME, or an ILS (its DME at the runway threshold).
double dme_distance(const World& world, const GeoPoint& here, double frequency_mhz) {
  double best = -1.0;
  const auto consider = [&](const GeoPoint& p) {
    const double d = distance_nm(here, p);
    if (d <= VorRangeNm && (best < 0.0 || d < best)) best = d;
  };
  for (const Navaid& n : world.navaids) {
    if ((n.kind == NavaidKind::VorDme || n.kind == NavaidKind::Dme) && same_frequency(n.frequency, frequency_mhz)) {
      consider(n.position);
    }
  }
  for (const Airport& ap : world.airports) {
    for (const Runway& rw : ap.runways) {
      if (rw.ils.present && same_frequency(rw.ils.frequency_mhz, frequency_mhz)) consider(rw.threshold);
    }
  }
  return best;
}

// What one NAV receiver shows: the beam record for the autopilot and the
// needles, flags and bearing for the instruments.
struct NavReading {
  NavBeam beam;
  double deviation = 0.0;     // -127..127, right of course negative
  double gs_deviation = 0.0;  // -127..127, below the glide path positive
  int to_from = 0;            // 0 none, 1 TO, 2 FROM
  double bearing_mag = 0.0;   // to a VOR, degrees
};

// A VOR: the radial the aircraft is on against the selected course.
NavReading read_vor(const Navaid& vor, const GeoPoint& here, double course_mag, double magvar) {
  NavReading r;
  r.beam.received = true;
  r.beam.station_nm = distance_nm(here, vor.position);
  const double to_station_mag = wrap360(initial_bearing_deg(here, vor.position) - magvar);
  r.bearing_mag = to_station_mag;
  const double radial = wrap360(to_station_mag + 180.0);
  const double off_radial = wrap180(radial - course_mag);
  double left_deg = 0.0;  // angle of the aircraft left of the course line
  if (std::fabs(off_radial) <= 90.0) {
    r.to_from = 2;  // outbound on the course: a radial clockwise of it lies to the right
    left_deg = -off_radial;
  } else {
    r.to_from = 1;  // inbound: the reciprocal radial clockwise of it lies to the left
    left_deg = wrap180(radial - course_mag - 180.0);
  }
  r.deviation = needle(left_deg, VorFullScaleDeg);
  r.beam.course_true_deg = wrap360(course_mag + magvar);
  r.beam.offset_nm = r.beam.station_nm * std::sin(left_deg * Pi / 180.0);
  return r;
}

// A localiser (and its glideslope): the front course is the ILS course;
// behind the antenna the back-course sector gives the same signal, so its
// needle reads reversed to a crew flying the back course inbound.
bool read_localiser(const Airport& ap, const Runway& rw, const GeoPoint& here, double altitude_ft, NavReading& r) {
  const double course_true = wrap360(rw.ils.course_mag_deg + ap.magvar_deg);
  const GeoPoint antenna =
      destination_point(rw.threshold, rw.heading_true_deg, (rw.length_ft + LocaliserBeyondEndFt) / FeetPerNm);
  const double d = distance_nm(antenna, here);
  if (d > LocaliserRangeNm) return false;
  const double from_antenna = d < 1e-6 ? wrap360(course_true + 180.0) : initial_bearing_deg(antenna, here);
  const double front = wrap180(from_antenna - course_true - 180.0);  // left of the front course, degrees
  const double behind = wrap180(from_antenna - course_true);
  double left_deg = 0.0;
  if (std::fabs(front) <= LocaliserSectorDeg) {
    left_deg = front;
  } else if (std::fabs(behind) <= LocaliserSectorDeg) {
    left_deg = -behind;
    r.beam.back_course = true;
  } else {
    return false;
  }
  r.beam.received = true;
  r.beam.localiser = true;
  r.beam.station_nm = d;
  r.beam.course_true_deg = course_true;
  r.beam.offset_nm = d * std::sin(left_deg * Pi / 180.0);
  r.deviation = needle(left_deg, LocaliserFullScaleDeg);
  r.to_from = 1;
  // The glideslope: in front of its antenna, within its sector and range.
  const GeoPoint gs = destination_point(rw.threshold, rw.heading_true_deg, GlideslopeAfterThresholdFt / FeetPerNm);
  const double gd = distance_nm(gs, here);
  const double gs_off =
      wrap180((gd < 1e-6 ? course_true + 180.0 : initial_bearing_deg(gs, here)) - course_true - 180.0);
  if (!r.beam.back_course && gd <= GlideslopeRangeNm && std::fabs(gs_off) <= GlideslopeSectorDeg) {
    const double run_ft = std::max(gd * FeetPerNm, 1.0);
    const double above_ft = altitude_ft - rw.elevation_ft;
    const double angle = std::atan2(above_ft, run_ft) * 180.0 / Pi;
    r.beam.glideslope = true;
    r.beam.glidepath_ft = above_ft - run_ft * std::tan(rw.ils.glideslope_deg * Pi / 180.0);
    r.gs_deviation = needle(rw.ils.glideslope_deg - angle, GlideslopeFullScaleDeg);
  }
  return true;
}

// The nearest VOR or localiser on the frequency that the receiver hears.
NavReading read_nav(const World& world, const GeoPoint& here, double altitude_ft, double frequency_mhz,
                    double course_mag, double magvar) {
  NavReading best;
  for (const Airport& ap : world.airports) {
    for (const Runway& rw : ap.runways) {
      if (!rw.ils.present || !same_frequency(rw.ils.frequency_mhz, frequency_mhz)) continue;
      NavReading r;
      if (read_localiser(ap, rw, here, altitude_ft, r) &&
          (!best.beam.received || r.beam.station_nm < best.beam.station_nm)) {
        best = r;
      }
    }
  }
  for (const Navaid& n : world.navaids) {
    if ((n.kind != NavaidKind::Vor && n.kind != NavaidKind::VorDme) || !same_frequency(n.frequency, frequency_mhz)) {
      continue;
    }
    if (distance_nm(here, n.position) > VorRangeNm) continue;
    NavReading r = read_vor(n, here, course_mag, magvar);
    if (!best.beam.received || r.beam.station_nm < best.beam.station_nm) best = r;
  }
  return best;
}

// 3 inner, 2 middle, 1 outer when over a beacon, else 0.
int marker_over(const World& world, const GeoPoint& here) {
  for (const Airport& ap : world.airports) {
    for (const Runway& rw : ap.runways) {
      const Marker* beacons[3] = {&rw.ils.inner, &rw.ils.middle, &rw.ils.outer};
      for (int i = 0; i < 3; ++i) {
        if (beacons[i]->present && distance_nm(here, beacons[i]->position) <= MarkerRadiusNm[2 - i]) return 3 - i;
      }
    }
  }
  return 0;
}

// Relative bearing (degrees from the nose, 0..360) to the nearest NDB on the
// ADF frequency, or -1 when none is heard.
double adf_bearing(const World& world, const GeoPoint& here, double frequency_khz, double heading_true) {
  const Navaid* best = nullptr;
  double best_nm = NdbRangeNm;
  for (const Navaid& n : world.navaids) {
    if (n.kind != NavaidKind::Ndb || std::fabs(n.frequency - frequency_khz) > 0.05) continue;
    const double d = distance_nm(here, n.position);
    if (d <= best_nm) {
      best = &n;
      best_nm = d;
    }
  }
  if (best == nullptr) return -1.0;
  return wrap360(initial_bearing_deg(here, best->position) - heading_true);
}

// The field figures of the departure plan, from the airport the aircraft
// is at or nearest to: its elevation (metres), its pressure setting (the
// sea-level pressure there, inches of mercury) and its pressure altitude
// (feet).
void field_figures(Aircraft& a, const World& world, const GeoPoint& here) {
  const Airport* nearest = nullptr;
  double best = 0.0;
  for (const Airport& ap : world.airports) {
    const double d = distance_nm(here, ap.reference);
    if (nearest == nullptr || d < best) {
      nearest = &ap;
      best = d;
    }
  }
  if (nearest == nullptr) return;
  const double elevation = nearest->elevation_ft;
  const double qnh = tok(a, Token::SeaLevelPressure);
  if (!a.pinned[Token::FieldElevation]) tok(a, Token::FieldElevation) = elevation / FeetPerMetre;
  if (!a.pinned[Token::FieldPressure]) tok(a, Token::FieldPressure) = qnh * 0.0295299830714;
  if (!a.pinned[Token::FieldPressureAltitude]) {
    tok(a, Token::FieldPressureAltitude) = std::round(pressure_altitude_ft(elevation, qnh));
  }
}

}  // namespace

void radios_init(Aircraft& a) {
  tok(a, Token::Com1Active) = 0x1850;  // 118.50
  tok(a, Token::Com1Standby) = 0x2190;
  tok(a, Token::Com2Active) = 0x2180;
  tok(a, Token::Com2Standby) = 0x2345;
  tok(a, Token::Nav1Frequency) = 0x1370;  // 113.70
  tok(a, Token::Nav2Frequency) = 0x1630;
  tok(a, Token::AdfFrequency) = 352.0;
  tok(a, Token::TransponderCode) = 0x2000;
  tok(a, Token::Dme1Distance) = tok(a, Token::Dme2Distance) = -1.0;
  tok(a, Token::TransmitSelect) = 1.0;
}

bool radio_event(Aircraft& a, uint32_t id, uint32_t value) {
  for (const RadioHandler& h : radio_handlers) {
    if (h.id == id) {
      h.handler(a, value);
      return true;
    }
  }
  return false;
}

}  // namespace aircraft_model

void aircraft_radios_step(Aircraft& a, const World& world) {
  using namespace aircraft_model;
  const GeoPoint here{a.lat_deg, a.lon_deg};
  const auto drive = [&a](int32_t id, double value) {
    if (!a.pinned[static_cast<size_t>(id)]) tok(a, id) = value;
  };
  struct NavIds {
    int32_t frequency, course, dme, to_from, deviation, glideslope, signal, bearing;
  };
  constexpr NavIds ids[2] = {
      {Token::Nav1Frequency, Token::Nav1Course, Token::Dme1Distance, Token::Nav1ToFrom, Token::Nav1Deviation,
       Token::Nav1Glideslope, Token::Nav1Signal, Token::Vor1Bearing},
      {Token::Nav2Frequency, Token::Nav2Course, Token::Dme2Distance, Token::Nav2ToFrom, Token::Nav2Deviation,
       Token::Nav2Glideslope, Token::Nav2Signal, Token::Vor2Bearing},
  };
  for (int i = 0; i < 2; ++i) {
    const NavIds& id = ids[i];
    const double mhz = mhz_of(tok(a, id.frequency));
    const NavReading r = read_nav(world, here, a.altitude_ft, mhz, tok(a, id.course), a.magvar_deg);
    a.nav[i] = r.beam;
    drive(id.dme, dme_distance(world, here, mhz));
    drive(id.to_from, r.to_from);
    drive(id.deviation, std::round(r.deviation));
    drive(id.glideslope, r.beam.glideslope ? 1.0 : 0.0);
    drive(id.signal, r.beam.received ? 1.0 : 0.0);
    drive(id.bearing, r.beam.received && !r.beam.localiser ? r.bearing_mag / 360.0 * 65536.0 : 0.0);
    if (i == 0) {
      drive(Token::GlideslopeDeviation, std::round(r.gs_deviation));
      const int status = !r.beam.received ? 0x08 : (r.beam.localiser ? 0x80 : 0) | (r.beam.glideslope ? 0x40 : 0);
      drive(Token::Nav1Status, status);
    }
  }
  const double adf = adf_bearing(world, here, tok(a, Token::AdfFrequency), a.heading_deg);
  drive(Token::AdfBearing, adf < 0.0 ? 90.0 : adf);  // no NDB: the needle parks at the wing
  drive(Token::MarkerState, marker_over(world, here));
  field_figures(a, world, here);
}
