/*
 * Holds the seat map and fuel load of LoadState and works out the weights and centre of gravity
 * from them. The cabin functions change a seat and pax_count together, and load_figures and
 * cg_percent_mac read both. Fuel is clamped when it is set, so the tank splits and percentage see
 * 0..FullFuel. pax_section stores the map as one '0'/'1' character per seat and rebuilds seats and
 * count from it when reading.
 */
#include "loadplan/weight_balance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "frame/random.h"
#include "frame/section_io.h"

int32_t zone_passengers(const LoadState& s, int zone) {
  int32_t n = 0;
  // Seat numbers are 1-based while seat[] is 0-based. Only the value 1 counts as occupied.
  for (int seat = ZoneFirstSeat[zone]; seat <= ZoneLastSeat[zone]; ++seat) n += s.seat[seat - 1] == 1 ? 1 : 0;
  return n;
}

LoadFigures load_figures(const LoadState& s) {
  LoadFigures f;
  f.passenger_weight = s.pax_count * PassengerWeight;
  for (int z = 0; z < ZoneCount; ++z) f.zone_weight[z] = zone_passengers(s, z) * PassengerWeight;
  f.hold_weight = s.pax_count * BaggageWeight * HoldShare;
  f.cargo = s.pax_count * BaggageWeight;
  // Every passenger adds 165 lb plus 55 lb of baggage to the empty weight, whatever seat is taken.
  f.zfw = s.pax_count * (PassengerWeight + BaggageWeight) + EmptyOperatingWeight;
  f.gwt = f.zfw + s.fuel_load;
  f.main_fuel = std::min(s.fuel_load, MainTanksFuel);
  // The mains fill first: 25000 lb gives 18532 lb in the mains and 6468 lb in the centre.
  f.centre_fuel = std::clamp(s.fuel_load - MainTanksFuel, 0, CentreTankFuel);
  // Integer division truncates: 20000 lb gives 2000000 / 39128 = 51.
  f.fuel_percent = s.fuel_load * 100 / FullFuel;
  f.cg = cg_percent_mac(s);
  return f;
}

double cg_percent_mac(const LoadState& s) {
  // With no passengers the zone shares are 0 (not 0/0): the CG stays at 25.
  if (s.pax_count <= 0) return 25.0;
  const double p = s.pax_count * PassengerWeight;
  const double share_a = static_cast<double>(zone_passengers(s, 0)) / s.pax_count;
  const double share_b = static_cast<double>(zone_passengers(s, 1)) / s.pax_count;
  const double share_d = static_cast<double>(zone_passengers(s, 3)) / s.pax_count;
  const double h = s.pax_count * BaggageWeight * HoldShare;
  // Zone C has no term, and the three hold terms depend only on the count. Full cabin of 136: A
  // 35×165×0.004329 = 25.0, B 40×165×0.002424 = 16.0, D 26×165×0.002797 = 12.0, holds 2493.3 ×
  // 0.002006 = 5.0. So CG = 25 − 25 − 16 + 12 + 5 ≈ 1.0.
  const double cg = 25.0 - share_a * p * 0.004329004 - share_b * p * 0.002424242 + share_d * p * 0.002797292 -
                    h * 0.002807862 + h * 0.001604492 + h * 0.003208985;
  return std::clamp(cg, 0.0, 35.0);
}

void empty_cabin(LoadState& s) {
  std::fill(std::begin(s.seat), std::end(s.seat), 0);
  s.pax_count = 0;
}

void fill_cabin(LoadState& s) {
  std::fill(std::begin(s.seat), std::end(s.seat), 1);
  s.pax_count = SeatCount;
}

namespace {
// The first seat index at `want` from `start` upward, else downward; -1.
int find_seat(const LoadState& s, int start, int32_t want) {
  for (int i = start; i < SeatCount; ++i)
    if (s.seat[i] == want) return i;
  for (int i = start; i >= 0; --i)
    if (s.seat[i] == want) return i;
  return -1;
}
}  // namespace

void add_passenger(LoadState& s, uint32_t draw) {
  if (s.pax_count >= SeatCount) return;
  // draw mod 136 picks the starting index. The search runs up to the last seat, then down from the
  // start, so a free seat is found whenever one exists.
  const int i = find_seat(s, static_cast<int>(draw % SeatCount), 0);
  if (i < 0) return;
  s.seat[i] = 1;
  ++s.pax_count;
}

void remove_passenger(LoadState& s, uint32_t draw) {
  if (s.pax_count <= 0) return;
  const int i = find_seat(s, static_cast<int>(draw % SeatCount), 1);
  if (i < 0) return;
  s.seat[i] = 0;
  --s.pax_count;
}

void random_cabin(LoadState& s, Random& r) {
  empty_cabin(s);
  // target is 0..135. One passenger is seated before the loop, so the cabin holds at least one
  // passenger even when target is 0.
  const int32_t target = static_cast<int32_t>(next_random(r) % SeatCount);
  add_passenger(s, next_random(r));
  while (s.pax_count < target) add_passenger(s, next_random(r));
}

void set_fuel_load(LoadState& s, double pounds) {
  if (!(pounds > 0.0)) pounds = 0.0;  // also NaN
  // The cast truncates, so 100.9 lb stores 100.
  s.fuel_load = static_cast<int32_t>(std::min(pounds, static_cast<double>(FullFuel)));
}

void add_fuel(LoadState& s, int32_t pounds) { s.fuel_load = std::clamp(s.fuel_load + pounds, 0, FullFuel); }

void pax_section(SectionIo& io, LoadState& s) {
  char pos[SeatCount + 1] = {};
  if (io.writing()) {
    io.write_only_integer("pax", s.pax_count);
    for (int i = 0; i < SeatCount; ++i) pos[i] = s.seat[i] == 1 ? '1' : '0';
  }
  // io.text serves both directions: when writing it stores pos, and when reading it fills pos,
  // with "0" as the default.
  io.text("pax_pos", pos, sizeof pos, "0", SeatCount + 1);
  if (!io.reading()) return;
  s.pax_count = 0;
  bool ended = false;
  // Characters after the first NUL are ignored, so a short string leaves the remaining seats
  // empty. The stored "pax" count is never read back.
  for (int i = 0; i < SeatCount; ++i) {
    ended = ended || pos[i] == '\0';
    s.seat[i] = !ended && pos[i] == '1' ? 1 : 0;
    s.pax_count += s.seat[i];
  }
}

int32_t shown_weight(double pounds, int32_t unit_system) {
  const double v = unit_system != 0 ? pounds * KilogramsPerPound : pounds;
  // Truncates, so 1000 lb shown in kilograms is 453.
  return static_cast<int32_t>(v);
}
