// The fuel system's cockpit: the six boost pumps, the crossfeed lever, the
// choice of the tank each engine draws from, and the fuel quantity gauge
// with its gross weight and payload readout.
//
// The simulator holds and burns the fuel; once a second this unit works out,
// from the pump switches, the AC buses that power them, the crossfeed and the
// fuel in each tank, which tank each engine draws from and sets the
// simulator's tank selector of that engine when it differs.
#pragma once

#include <cstdint>

#include "frame/controls.h"
#include "systems/engines.h"

struct Cockpit;
struct SectionIo;

enum class FuelPump : int32_t { FwdLeft = 0, FwdCenter, FwdRight, AftLeft, AftCenter, AftRight };
constexpr int FuelPumpCount = 6;

// The fuel quantity gauge's readouts.
enum class FuelReadout : int32_t { Left = 0, Centre, Right, Total, Weight };

constexpr double TankHasFuelPounds = 25.0;
constexpr double EmptyWeightPounds = 79686.0;
constexpr double PayloadMaxPounds = 40000.0;
constexpr double WeightDisplayTicks = 54.0;
constexpr int32_t DigitBlank = 10;

struct Fuel {
  // Fuel pump panel, section "FUEL PUMPS", in FuelPump order.
  Control pump[FuelPumpCount];
  // Crossfeed lever picture, section "FUEL XFEED" (the throttle box gauge).
  FuelLeverAnimation xfeed;
  // Fuel quantity gauge: "payload" (section "FUEL QUANTITY"), the test
  // button and the weight display (41 zero-fuel weight, 109 gross weight).
  double payload = PayloadMaxPounds;
  Control test_button;
  Control weight_display;
  double last_payload_click = -1e9;  // tick
};

// What the tank choice depends on, and what it gives (TankSelector codes).
struct FeedInputs {
  bool left_pressure = false;
  bool right_pressure = false;
  int centre_pumps = 0;
  bool centre_fuel = false;
  bool left_fuel = false;
  bool right_fuel = false;
  bool xfeed_open = false;
};
struct FeedChoice {
  int32_t engine1;
  int32_t engine2;
};

// ---- Life cycle -------------------------------------------------------------------
void fuel_pumps_section(SectionIo& io, Fuel& f);
// Read and written by the Throttlebox gauge.
void fuel_xfeed_section(SectionIo& io, Fuel& f);
// Read and written by the Fuel_Quantity gauge; payload kept within 0..40000.
void fuel_quantity_section(SectionIo& io, Fuel& f);
// Connect, after the pumps are read: test and weight display records released.
void init_fuel(Fuel& f);
// Update step 9: the crossfeed animation and the weight display return every
// frame; the tank selection once a second (pulse_1s_b, not frozen).
void update_fuel(Cockpit& c);

// ---- Tank selection ------------------------------------------------------------------
FeedChoice choose_tanks(const FeedInputs& in);
FeedInputs feed_inputs(const Cockpit& c);
// Sends an engine's tank-select command when its selector differs.
void select_tanks(const FeedChoice& choice);

// ---- Queries ------------------------------------------------------------------------
bool pump_delivering(const Cockpit& c, FuelPump p);
bool start_pump_delivering(const Cockpit& c);
bool left_pump_pressure(const Cockpit& c);
bool right_pump_pressure(const Cockpit& c);
int centre_pump_count(const Cockpit& c);
bool xfeed_open(const Fuel& f);
double left_main_pounds();
double right_main_pounds();
double centre_pounds();
double gross_weight_pounds(const Fuel& f);
double zero_fuel_weight_pounds(const Fuel& f);

// ---- Panel controls -----------------------------------------------------------------
void fuel_pump_click(Fuel& f, FuelPump p);
void xfeed_click(Fuel& f);
// The four payload areas: coarse 100 (300 repeated within 3 ticks), fine 25 (50).
void payload_click(Fuel& f, bool coarse, int direction);
void fuel_test_press(Fuel& f);
void fuel_test_release(Fuel& f);

// ---- Display ------------------------------------------------------------------------
bool fuel_display_lit(const Cockpit& c);
// The value a readout shows (pounds or kilograms, a multiple of 25).
double fuel_readout_value(const Cockpit& c, FuelReadout r);
// The frame of the digit of weight 10^place: 0..9, 8 in the lamp test, 10 blank.
int fuel_readout_digit(const Cockpit& c, FuelReadout r, int place);
