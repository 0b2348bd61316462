// The dispatch window (Weight Balance): the cabin map of 136 seats, the three
// tanks, the summary digit rows and the passenger and fuel buttons; and the
// static reload confirmation picture (Message Window).
#include "loadplan/weight_balance.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/load_buttons.h"
#include "host/host.h"
#include "loadplan/departure_plan.h"
#include "loadplan/reload.h"
#include "nav/calendar.h"

namespace {
// The dispatch window edits the cockpit's load record in place.
LoadState& load() { return cockpit().load; }
int32_t unit_system() { return cockpit().units.system; }

// ---- Displays --------------------------------------------------------------------
int seat_index[SeatCount];  // element context: the seat's index in the map
// Frame 1 only when the seat's state is exactly 1; the context is the seat's slot in seat_index.
double element_seat(const ElementDef* e) { return load().seat[*static_cast<const int*>(e->context)] == 1 ? 1.0 : 0.0; }

enum Row : int { PaxWeight, Cargo, FuelRow, Zfw, Gwt, Cg, FuelPercent, PaxCount, RowCount };
// Gives each row a fixed address to pass as element context.
const int row_ids[RowCount] = {PaxWeight, Cargo, FuelRow, Zfw, Gwt, Cg, FuelPercent, PaxCount};

// The integer a digit row shows; the host blanks the digits above its most
// significant one.
// The figures every row and tank shows, worked out again only when the cabin
// or the fuel load changed (a dozen elements read them every frame).
const LoadFigures& figures() {
  // The last load seen and the figures computed from it, kept across calls.
  static LoadState seen;
  static LoadFigures f = load_figures(seen);
  // Byte-for-byte comparison with the live load; figures are recomputed only when it differs.
  if (std::memcmp(&seen, &load(), sizeof seen) != 0) {
    seen = load();
    f = load_figures(seen);
  }
  return f;
}

// Weights go through shown_weight with the unit system; the fuel row reads the load's fuel
// directly rather than the figures.
double element_row(const ElementDef* e) {
  const LoadFigures& f = figures();
  const int32_t units = unit_system();
  switch (*static_cast<const int*>(e->context)) {
    case PaxWeight:
      return shown_weight(f.passenger_weight, units);
    case Cargo:
      return shown_weight(f.cargo, units);
    case FuelRow:
      return shown_weight(load().fuel_load, units);
    case Zfw:
      return shown_weight(f.zfw, units);
    case Gwt:
      return shown_weight(f.gwt, units);
    case Cg:
      // The cast truncates the centre of gravity: 27.9 shows 27.
      return static_cast<int32_t>(f.cg);
    case FuelPercent:
      return f.fuel_percent;
    case PaxCount:
      return load().pax_count;
    default:
      return 0.0;
  }
}

// Tanks: percent full, 0..100 (the slider's offset in pixels).
enum Tank : int { LeftMain, RightMain, CentreTank };
// Fixed addresses for the tank sliders' context.
const int tank_ids[3] = {LeftMain, RightMain, CentreTank};
double element_tank(const ElementDef* e) {
  const LoadFigures& f = figures();
  // Whole percent, rounded down: centre fuel at 0.376 of CentreTankFuel gives 37.6, shown as 37.
  if (*static_cast<const int*>(e->context) == CentreTank) return std::floor(f.centre_fuel * 100.0 / CentreTankFuel);
  // The left and right sliders both show this one figure from main_fuel.
  return std::floor(f.main_fuel * 100.0 / MainTanksFuel);
}

// Frame 1 shows the kilogram labels.
double element_weight_unit(const ElementDef*) { return unit_system() != 0 ? 1.0 : 0.0; }

// Seat names live in a static array because each element keeps a pointer to its name; nine bytes
// hold "seat_" plus three digits and the terminator.
char seat_names[SeatCount][9];
// The eight rows, three tanks and the unit label.
constexpr int FixedElements = RowCount + 3 + 1;
ElementDef wb_elements[SeatCount + FixedElements];

// Fills wb_elements in a fixed order: seats, rows, tanks, unit label; returns whether the count
// matches.
bool build_elements() {
  int n = 0;
  // Seat i sits in column i / 4 and place i % 4: i = 5 gives x 124, y 70.
  for (int i = 0; i < SeatCount; ++i) {
    seat_index[i] = i;
    std::snprintf(seat_names[i], sizeof seat_names[i], "seat_%d", i + 1);
    // The cabin map: four seats abreast, rows from the nose aft.
    wb_elements[n++] = element(ElementKind::FrameStrip, seat_names[i], nullptr, 100 + (i / 4) * 24, 40 + (i % 4) * 30,
                               20, 26, 2, element_seat, &seat_index[i]);
  }
  const char* rows[RowCount] = {"pax_weight", "cargo", "fuel", "zfw", "gwt", "cg", "fuel_percent", "pax_count"};
  const int widths[RowCount] = {5, 5, 5, 6, 6, 2, 3, 3};
  for (int r = 0; r < RowCount; ++r) {
    // Rows 100 apart at y 530; each is 14 pixels per digit wide.
    wb_elements[n++] = element(ElementKind::Digits, rows[r], nullptr, 100 + r * 100, 530, widths[r] * 14, 20, widths[r],
                               element_row, &row_ids[r]);
  }
  const char* tanks[3] = {"tank_left", "tank_right", "tank_centre"};
  for (int t = 0; t < 3; ++t) {
    wb_elements[n++] =
        element(ElementKind::Slider, tanks[t], nullptr, 100 + t * 60, 330, 40, 100, 0, element_tank, &tank_ids[t]);
  }
  wb_elements[n++] = element(ElementKind::FrameStrip, "weight_unit", nullptr, 0, 530, 90, 20, 2, element_weight_unit);
  return n == SeatCount + FixedElements;
}
// Defined before gauge_weight_balance in this file, so the table is filled before that gauge is
// initialized.
const bool elements_built = build_elements();

// ---- Buttons ---------------------------------------------------------------------
enum Button : int {
  // Matches button_ids and the switch in mouse_load_button.
  PaxEmpty,
  PaxFull,
  PaxRandom,
  PaxPlus,
  PaxMinus,
  FuelEmpty,
  FuelFull,
  FuelRandom,
  FuelPlus,
  FuelMinus
};
// Fixed addresses for the click areas' context.
int button_ids[] = {PaxEmpty,  PaxFull,  PaxRandom,  PaxPlus,  PaxMinus,
                    FuelEmpty, FuelFull, FuelRandom, FuelPlus, FuelMinus};

int32_t mouse_load_button(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  // Acts on press and on held repeat; only the plus and minus areas ask for repeat.
  if ((flags & (Mouse::LeftPress | Mouse::RepeatHeld)) == 0) return 0;
  LoadState& s = load();
  Random& r = cockpit().random;
  switch (*static_cast<const int*>(rect->context)) {
    case PaxEmpty:
      empty_cabin(s);
      break;
    case PaxFull:
      fill_cabin(s);
      break;
    case PaxRandom:
      random_cabin(s, r);
      break;
    case PaxPlus:
      // The cockpit's random value is passed to the add and remove calls.
      add_passenger(s, next_random(r));
      break;
    case PaxMinus:
      remove_passenger(s, next_random(r));
      break;
    case FuelEmpty:
      set_fuel_load(s, 0);
      break;
    case FuelFull:
      set_fuel_load(s, FullFuel);
      break;
    case FuelRandom:
      // The remainder keeps random fuel in 0..FullFuel - 1, never full.
      set_fuel_load(s, next_random(r) % FullFuel);
      break;
    case FuelPlus:
      // 500 per click or repeat, negative to remove.
      add_fuel(s, 500);
      break;
    case FuelMinus:
      add_fuel(s, -500);
      break;
    default:
      // An unknown id is left unhandled.
      return 0;
  }
  return 1;
}

constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t Held = Mouse::LeftPress | Mouse::RepeatHeld;

const MouseRect wb_rects[] = {
    parent_box(966, 560),
    click_area("pax_empty", 97, 233, 170, 56, Press, mouse_load_button, &button_ids[PaxEmpty], "Empty the cabin"),
    click_area("pax_full", 289, 233, 170, 56, Press, mouse_load_button, &button_ids[PaxFull], "Fill every seat"),
    click_area("pax_random", 481, 233, 170, 56, Press, mouse_load_button, &button_ids[PaxRandom], "Random passengers"),
    click_area("pax_plus", 674, 233, 88, 56, Held, mouse_load_button, &button_ids[PaxPlus], "Add a passenger"),
    click_area("pax_minus", 785, 233, 88, 56, Held, mouse_load_button, &button_ids[PaxMinus], "Remove a passenger"),
    click_area("fuel_empty", 97, 447, 170, 56, Press, mouse_load_button, &button_ids[FuelEmpty], "No fuel"),
    click_area("fuel_full", 289, 447, 170, 56, Press, mouse_load_button, &button_ids[FuelFull], "Full fuel"),
    click_area("fuel_random", 481, 447, 170, 56, Press, mouse_load_button, &button_ids[FuelRandom], "Random fuel"),
    click_area("fuel_plus", 674, 447, 88, 56, Held, mouse_load_button, &button_ids[FuelPlus], "Add 500 lb of fuel"),
    click_area("fuel_minus", 785, 447, 88, 56, Held, mouse_load_button, &button_ids[FuelMinus],
               "Remove 500 lb of fuel"),
    end_parent(),
    end_list(),
};

// Opening the dispatch window takes the aircraft's present fuel.
void weight_balance_callback(GaugeHeader*, int32_t service, uint32_t) {
  // Only WindowOpened is handled; the load takes the simulator's total fuel weight.
  if (service == Service::WindowOpened) set_fuel_load(load(), token(Token::TotalFuelWeight));
}

double element_still(const ElementDef*) { return 0.0; }
ElementDef message_elements[] = {
    element(ElementKind::Picture, "please_wait", "PLEASE WAIT WHILE THE PANEL RELOADS", 0, 0, 500, 300, 1,
            element_still),
};
}  // namespace

GaugeHeader gauge_weight_balance =
    gauge("Weight Balance", 966, 966, 560, wb_elements, wb_rects, weight_balance_callback);
// A static picture with no click areas or callback.
GaugeHeader gauge_message_window = gauge("Message Window", 500, 500, 300, message_elements, nullptr, nullptr);

void press_update_fs() {
  // The new simulator instance reads the panel-state file as it starts,
  // before this one disconnects: the seats are saved first so that it
  // finds the cabin just loaded.
  Cockpit& c = cockpit();
  // With no loaded panel state nothing is saved and the aircraft reloads straight away.
  if (c.panel.loaded) {
    write_section(c.panel, "PAX", pax_section, c.load);
    save_panel_state(c.panel);
  }
  reload_aircraft(c.load);
}

void press_print_dp() {
  const Cockpit& c = cockpit();
  // Collects the plan's inputs from the cockpit and the simulator tokens.
  PlanInputs in;
  in.dept_sta = c.acars.dept_sta;
  in.flt_no = c.acars.flt_no;
  in.pax_count = c.load.pax_count;
  in.fuel_load = c.load.fuel_load;
  in.cg = cg_percent_mac(c.load);
  in.unit_system = c.units.system;
  // The day of month comes from the zulu day-of-year and zulu year.
  const CalendarDate date = date_from_day_of_year(static_cast<int32_t>(token(Token::ZuluDayOfYear)),
                                                  static_cast<int32_t>(token(Token::ZuluYear)));
  in.day = date.day;
  // The line is marked Z: zulu hour and minute.
  in.hour = static_cast<int32_t>(token(Token::ZuluHour)) % 24;
  in.minute = static_cast<int32_t>(token(Token::ZuluMinute)) % 60;
  in.oat = c.units.outside_air_temp;
  in.fp = token(Token::FieldPressure);
  in.pa = token(Token::FieldPressureAltitude);
  // Multiplied by feet per metre: a token of 100 gives 328.084 ft.
  in.elevation_ft = token(Token::FieldElevation) * 3.28084;
  print_departure_plan(in);
}
