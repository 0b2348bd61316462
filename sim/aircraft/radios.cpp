// The aircraft's radios: COMM and NAV frequencies in BCD, the NAV courses,
// the ADF frequency, the transponder code, the ident audio flags and the
// transmit selection; each frame the NAV receivers find their station in
// the world, the DMEs measure to it and the marker receiver lights over a
// beacon of an ILS.
#include <cmath>
#include <utility>

#include "model.h"
#include "world.h"

namespace aircraft_model {

namespace {

// Stations are received out to this distance; the marker beacons within
// their cone, taken here as a circle around the beacon.
constexpr double StationRangeNm = 200.0;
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

// The DME distance to the station tuned on `frequency_mhz`, -1 without one:
// a VOR with DME, a DME, or an ILS (its DME at the runway threshold).
double dme_distance(const World& world, const GeoPoint& here, double frequency_mhz) {
  double best = -1.0;
  const auto consider = [&](const GeoPoint& p) {
    const double d = distance_nm(here, p);
    if (d <= StationRangeNm && (best < 0.0 || d < best)) best = d;
  };
  for (const Navaid& n : world.navaids) {
    if ((n.kind == NavaidKind::VorDme || n.kind == NavaidKind::Dme) && std::fabs(n.frequency - frequency_mhz) < 0.005) {
      consider(n.position);
    }
  }
  for (const Airport& ap : world.airports) {
    for (const Runway& rw : ap.runways) {
      if (rw.ils.present && std::fabs(rw.ils.frequency_mhz - frequency_mhz) < 0.005) consider(rw.threshold);
    }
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
  const int32_t dme_ids[2] = {Token::Dme1Distance, Token::Dme2Distance};
  const int32_t nav_ids[2] = {Token::Nav1Frequency, Token::Nav2Frequency};
  for (int i = 0; i < 2; ++i) {
    if (!a.pinned[static_cast<size_t>(dme_ids[i])])
      tok(a, dme_ids[i]) = dme_distance(world, here, mhz_of(tok(a, nav_ids[i])));
  }
  if (!a.pinned[static_cast<size_t>(Token::MarkerState)]) tok(a, Token::MarkerState) = marker_over(world, here);
}
