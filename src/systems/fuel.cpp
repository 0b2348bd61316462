/*
 * Manages the fuel pumps, the crossfeed lever, the payload setting, the engines' tank selection
 * and the fuel quantity readouts. update_fuel advances the crossfeed lever and times out the
 * weight display on every frame. On each 1 s pulse it gathers the pump, fuel and crossfeed state
 * with feed_inputs, lets choose_tanks pick a tank for each engine, and has select_tanks send
 * events only where the simulator's selector differs. Tank quantities come from the simulator's
 * tank tokens times its weight per gallon, and readouts convert them for display.
 */
#include "systems/fuel.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {

constexpr double LbToKg = 0.453592;
constexpr const char* PumpKeys[FuelPumpCount] = {"fwd_left", "fwd_center", "fwd_right",
                                                 "aft_left", "aft_center", "aft_right"};
// The AC bus that powers each pump, in FuelPump order.
constexpr int PumpBus[FuelPumpCount] = {2, 1, 1, 1, 2, 2};

const Control& pump(const Cockpit& c, FuelPump p) { return c.fuel.pump[static_cast<int>(p)]; }

double tank_pounds(int32_t tank_token) { return token(tank_token) * token(Token::FuelWeightPerGallon); }

bool has_fuel(double pounds) { return pounds > TankHasFuelPounds; }

// Unit systems 1 and 2 both display kilograms.
bool metric(const Cockpit& c) { return c.units.system == 1 || c.units.system == 2; }

// Pounds into the display unit, rounded down to a multiple of 25.
double shown(const Cockpit& c, double pounds) {
  const double v = metric(c) ? pounds * LbToKg : pounds;
  // For example, 1234 lb shows as 1225 in pounds, or as 1234 × 0.453592 ≈ 559.7 and then 550 in
  // kilograms.
  return std::floor(v / 25.0) * 25.0;
}

}  // namespace

// ---- Life cycle -------------------------------------------------------------------

void fuel_pumps_section(SectionIo& io, Fuel& f) {
  for (int i = 0; i < FuelPumpCount; ++i) io.code(PumpKeys[i], f.pump[i], Code::Off);
}

void fuel_xfeed_section(SectionIo& io, Fuel& f) {
  Control lever;
  // The lever frame is passed through a temporary Control because the section reads and writes
  // Control records.
  set_control(lever, f.xfeed.frame);
  io.code("lever", lever, LeverClosedFrame);
  if (io.reading()) {
    // Reading replaces any running travel with a fresh animation, so a travel in progress cannot
    // move the lever away from the loaded frame.
    f.xfeed = FuelLeverAnimation{};
    f.xfeed.frame = lever.code;
  }
}

void fuel_quantity_section(SectionIo& io, Fuel& f) {
  if (io.writing()) {
    // The payload is written truncated to whole pounds.
    io.write_only_integer("payload", static_cast<int32_t>(f.payload));
    return;
  }
  double v = PayloadMaxPounds;
  io.real("payload", v, "40000", "%.0f", 10);
  // A missing or non-finite payload falls back to the maximum, and finite values are clamped to
  // 0..PayloadMaxPounds.
  f.payload = std::isfinite(v) ? std::clamp(v, 0.0, PayloadMaxPounds) : PayloadMaxPounds;
}

void init_fuel(Fuel& f) {
  set_control(f.test_button, Code::Off);
  set_control(f.weight_display, Code::Off);
  f.weight_display.delay = WeightDisplayTicks;
  // Far in the past, so the first payload click never counts as a repeat.
  f.last_payload_click = -1e9;
}

void update_fuel(Cockpit& c) {
  Fuel& f = c.fuel;
  const double now = now_ticks();
  // The crossfeed lever and the weight display timeout run even while the simulation is frozen;
  // only tank selection waits for the pulse.
  step_lever_animation(f.xfeed, c.engines.lever_step_ticks, now);
  if (f.weight_display.code == Code::On) {
    // Resetting the deadline to now turns the display off on the next call, since that call sees
    // now beyond the deadline.
    if (f.weight_display.deadline > now + 200.0) f.weight_display.deadline = now;  // tick counter jumped back
    if (now > f.weight_display.deadline) set_control(f.weight_display, Code::Off);
  }
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_b]) return;
  select_tanks(choose_tanks(feed_inputs(c)));
}

// ---- Tank selection ------------------------------------------------------------------

FeedChoice choose_tanks(const FeedInputs& in) {
  // Two working centre pumps with fuel in the centre tank feed both engines from the centre;
  // otherwise each side is decided below.
  if (in.centre_pumps >= 2 && in.centre_fuel) return {TankSelector::Centre, TankSelector::Centre};
  bool from_left = false;
  bool from_centre = false;
  bool right_available = false;
  // With one centre pump, a side without its own pump pressure falls back to the centre when it
  // has fuel. For example, with only the left pump on and fuel in the centre, engine 1 takes Left
  // and engine 2 takes Centre.
  if (in.centre_pumps == 1) {
    if (in.left_pressure)
      from_left = true;
    else if (in.centre_fuel)
      from_centre = true;
    if (in.right_pressure)
      right_available = true;
    else if (in.centre_fuel)
      from_centre = true;
  } else {
    from_left = in.left_pressure;
    right_available = in.right_pressure;
  }

  // Each engine defaults to its own side's tank.
  FeedChoice out{TankSelector::Left, TankSelector::Right};
  if (from_left) {
    out.engine1 = TankSelector::Left;
  } else if (from_centre) {
    out.engine1 = in.centre_fuel ? TankSelector::Centre : TankSelector::Left;
  } else if (right_available) {
    // Engine 1 borrows the right tank only when its own side has no pressure, the crossfeed is
    // open and the right tank has fuel.
    out.engine1 = (in.xfeed_open && in.right_fuel) ? TankSelector::Right : TankSelector::Left;
  }

  if (!right_available) {
    // Engine 2 changes from Right only when the right side has no pressure, taking the centre
    // first and then the left tank through an open crossfeed.
    if (from_centre && in.centre_fuel)
      out.engine2 = TankSelector::Centre;
    else if (from_left && in.xfeed_open && in.left_fuel)
      out.engine2 = TankSelector::Left;
  }
  return out;
}

FeedInputs feed_inputs(const Cockpit& c) {
  FeedInputs in;
  in.left_pressure = left_pump_pressure(c);
  in.right_pressure = right_pump_pressure(c);
  in.centre_pumps = centre_pump_count(c);
  in.centre_fuel = has_fuel(centre_pounds());
  in.left_fuel = has_fuel(left_main_pounds());
  in.right_fuel = has_fuel(right_main_pounds());
  in.xfeed_open = xfeed_open(c.fuel);
  return in;
}

void select_tanks(const FeedChoice& choice) {
  struct Selector {
    int32_t token_id;
    uint32_t left, right, centre;
  };
  static constexpr Selector selectors[2] = {
      {Token::Engine1TankSelector, Event::Engine1TankLeft, Event::Engine1TankRight, Event::Engine1TankCentre},
      {Token::Engine2TankSelector, Event::Engine2TankLeft, Event::Engine2TankRight, Event::Engine2TankCentre},
  };
  const int32_t wanted[2] = {choice.engine1, choice.engine2};
  for (int i = 0; i < 2; ++i) {
    // The TankSelector codes are compared directly with the selector token's value, so an engine
    // already on the wanted tank gets no event.
    if (token(selectors[i].token_id) == static_cast<double>(wanted[i])) continue;
    const uint32_t event = wanted[i] == TankSelector::Centre  ? selectors[i].centre
                           : wanted[i] == TankSelector::Right ? selectors[i].right
                                                              : selectors[i].left;
    send(event, 0);
  }
}

// ---- Queries ------------------------------------------------------------------------

bool pump_delivering(const Cockpit& c, FuelPump p) {
  // A pump delivers only when it is switched on and its own AC bus is powered.
  return pump(c, p).code == Code::On && ac_bus_powered(c, PumpBus[static_cast<int>(p)]);
}

bool start_pump_delivering(const Cockpit& c) {
  return c.engines.start_pump.code == Code::On && battery_available(c.electrical);
}

bool left_pump_pressure(const Cockpit& c) {
  return pump_delivering(c, FuelPump::FwdLeft) || pump_delivering(c, FuelPump::AftLeft);
}

bool right_pump_pressure(const Cockpit& c) {
  // The start pump counts only for the right side, and it runs from the battery instead of an AC
  // bus.
  return pump_delivering(c, FuelPump::FwdRight) || pump_delivering(c, FuelPump::AftRight) || start_pump_delivering(c);
}

int centre_pump_count(const Cockpit& c) {
  return (pump_delivering(c, FuelPump::FwdCenter) ? 1 : 0) + (pump_delivering(c, FuelPump::AftCenter) ? 1 : 0);
}

// A lever in travel counts as closed until it reaches the open end.
bool xfeed_open(const Fuel& f) { return f.xfeed.frame == LeverOpenFrame; }

double left_main_pounds() { return tank_pounds(Token::FuelLeftMain); }
double right_main_pounds() { return tank_pounds(Token::FuelRightMain); }
double centre_pounds() { return tank_pounds(Token::FuelCenter); }

double zero_fuel_weight_pounds(const Fuel& f) { return f.payload + EmptyWeightPounds; }

double gross_weight_pounds(const Fuel& f) {
  return left_main_pounds() + centre_pounds() + right_main_pounds() + zero_fuel_weight_pounds(f);
}

// ---- Panel controls -----------------------------------------------------------------

void fuel_pump_click(Fuel& f, FuelPump p) { toggle_control(f.pump[static_cast<int>(p)]); }

void xfeed_click(Fuel& f) {
  FuelLeverAnimation& a = f.xfeed;
  if (a.active != 0 || (a.frame != LeverClosedFrame && a.frame != LeverOpenFrame)) {
    a = FuelLeverAnimation{};  // anything between the ends goes back to closed
    return;
  }
  start_lever_animation(a, a.frame == LeverClosedFrame ? +1 : -1, now_ticks());
}

void payload_click(Fuel& f, bool coarse, int direction) {
  const double now = now_ticks();
  // Clicks within 3 ticks of the previous one count as repeats; the check that now is not before
  // the last click keeps a counter that went back from making a repeat.
  const bool repeated = now >= f.last_payload_click && now - f.last_payload_click <= 3.0;
  f.last_payload_click = now;
  const bool showing = f.weight_display.code == Code::On;
  set_control(f.weight_display, Code::On);
  f.weight_display.deadline = now + WeightDisplayTicks;
  // The first click only shows the zero-fuel weight; the next ones change it.
  if (!showing) return;
  // Coarse clicks step 100 lb, or 300 lb when repeated; fine clicks step 25 lb, or 50 lb when
  // repeated. The result is clamped to 0..PayloadMaxPounds.
  const double step = coarse ? (repeated ? 300.0 : 100.0) : (repeated ? 50.0 : 25.0);
  f.payload = std::clamp(f.payload + (direction < 0 ? -step : step), 0.0, PayloadMaxPounds);
}

void fuel_test_press(Fuel& f) { set_control(f.test_button, Code::On); }
void fuel_test_release(Fuel& f) { set_control(f.test_button, Code::Off); }

// ---- Display ------------------------------------------------------------------------

bool fuel_display_lit(const Cockpit& c) {
  return power_available(c.electrical) && centre_digital_on(c);  // "CPL" "digital_light"
}

double fuel_readout_value(const Cockpit& c, FuelReadout r) {
  const Fuel& f = c.fuel;
  const bool test = f.test_button.code == Code::On;
  if (r == FuelReadout::Weight) {
    // The test shows the zero-fuel weight plus 9000 lb, and every tank readout shows 3000 without
    // unit conversion.
    if (test) return shown(c, zero_fuel_weight_pounds(f) + 9000.0);
    // While the display is on it shows the zero-fuel weight; otherwise it shows the gross weight.
    return shown(c, f.weight_display.code == Code::On ? zero_fuel_weight_pounds(f) : gross_weight_pounds(f));
  }
  if (test) return 3000.0;
  switch (r) {
    case FuelReadout::Left:
      // Tanks are clamped in pounds before conversion: each main to 9999, and the centre and total
      // to 99999.
      return shown(c, std::clamp(left_main_pounds(), 0.0, 9999.0));
    case FuelReadout::Right:
      return shown(c, std::clamp(right_main_pounds(), 0.0, 9999.0));
    case FuelReadout::Centre:
      return shown(c, std::clamp(centre_pounds(), 0.0, 99999.0));
    default: {
      const double total = left_main_pounds() + centre_pounds() + right_main_pounds();
      return shown(c, std::clamp(total, 0.0, 99999.0));
    }
  }
}

int fuel_readout_digit(const Cockpit& c, FuelReadout r, int place) {
  // An unpowered or switched-off display shows blanks; the lamp test shows 8 in every place.
  if (!fuel_display_lit(c)) return DigitBlank;
  if (lamp_test_on(c.lamp_test)) return 8;
  double v = fuel_readout_value(c, r);
  if (!std::isfinite(v) || v < 0.0) v = 0.0;
  const int64_t value = static_cast<int64_t>(v);
  int64_t weight = 1;
  // place is a power of ten: 1225 at place 3 gives (1225 / 1000) % 10 = 1, and at place 4 the
  // weight 10000 exceeds the value, so the digit is blank.
  for (int i = 0; i < place; ++i) weight *= 10;
  // Leading zeros are blank; the units digit always shows, so an empty tank reads 0.
  if (place > 0 && value < weight) return DigitBlank;
  return static_cast<int>((value / weight) % 10);
}
