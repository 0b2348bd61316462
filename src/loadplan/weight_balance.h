// Weight and balance: the passengers seat by seat on the cabin map, the
// baggage that follows them into the three holds, the fuel to load, and the
// weights and centre of gravity that result. The seat map lives in the
// panel-state file ("PAX"); the fuel load starts at 0 at every load of the
// module and is taken from the aircraft when the dispatch window opens.
#pragma once

#include <cstdint>

struct Random;
struct SectionIo;

constexpr int SeatCount = 136;
constexpr int32_t FullFuel = 39128;        // lb, both mains and the centre tank
constexpr int32_t MainTanksFuel = 18532;   // lb, 9266 each
constexpr int32_t CentreTankFuel = 20596;  // lb
constexpr double PassengerWeight = 165.0;  // lb
constexpr double BaggageWeight = 55.0;     // lb per passenger, over three holds
constexpr double HoldShare = 0.33333;
constexpr double EmptyOperatingWeight = 79686.0;  // lb
constexpr double KilogramsPerPound = 0.453592;

struct LoadState {
  int32_t seat[SeatCount] = {};  // seat n is seat[n - 1]: 1 occupied, 0 empty
  int32_t pax_count = 0;
  int32_t fuel_load = 0;  // lb, 0..FullFuel
};

// Cabin zones: A 1..35, B 36..75, C 76..110, D 111..136.
constexpr int ZoneCount = 4;
constexpr int ZoneFirstSeat[ZoneCount] = {1, 36, 76, 111};
constexpr int ZoneLastSeat[ZoneCount] = {35, 75, 110, 136};

struct LoadFigures {
  double passenger_weight = 0;            // lb
  double zone_weight[ZoneCount] = {};     // lb, A..D
  double hold_weight = 0;                 // lb, each of F1, F2, A1
  double cargo = 0;                       // lb, the three holds together
  double zfw = 0, gwt = 0;                // lb
  double main_fuel = 0, centre_fuel = 0;  // lb
  int32_t fuel_percent = 0;
  double cg = 25.0;  // % MAC
};

LoadFigures load_figures(const LoadState& s);
// Centre of gravity in % MAC, 0..35; 25 with an empty cabin.
double cg_percent_mac(const LoadState& s);
int32_t zone_passengers(const LoadState& s, int zone);

// The cabin buttons. `draw` is the random number the seat search starts
// from (seat draw mod 136 + 1).
void empty_cabin(LoadState& s);
void fill_cabin(LoadState& s);
void add_passenger(LoadState& s, uint32_t draw);
void remove_passenger(LoadState& s, uint32_t draw);
void random_cabin(LoadState& s, Random& r);
// The fuel buttons.
void set_fuel_load(LoadState& s, double pounds);  // clamped to 0..FullFuel, NaN gives 0
void add_fuel(LoadState& s, int32_t pounds);      // clamped likewise

// Section "PAX": "pax" written (the count), "pax_pos" one character per seat.
// At connect every seat whose character is '1' is occupied and the count is
// recounted from the seats.
void pax_section(SectionIo& io, LoadState& s);

// A weight in the shown unit: pounds, or kilograms when unit_system is not 0.
int32_t shown_weight(double pounds, int32_t unit_system);
