// The electrical system: which sources feed the two AC buses, whether the
// aircraft has power at all, and whether a change of source is in progress.
//
// Sources: the two engine generators (each through its constant-speed drive,
// CSD), the APU generator, external (ground) power and the battery. There is
// no load flow: a source is connected or not, a bus is powered or not, and the
// meters show fixed readings chosen from that state. The DC buses and the
// emergency buses follow the AC buses.
//
// Once per second (pulse_1s_b) the power source is evaluated; a change of
// source blanks every powered light and display for that one second
// (power_state 2, power_available 0) even when power never failed.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

namespace PowerSource {
constexpr int32_t None = 0;
constexpr int32_t Battery = 1;
constexpr int32_t EngineGenerators = 2;
constexpr int32_t ApuGenerator = 3;
constexpr int32_t External = 4;
}  // namespace PowerSource

namespace BatteryState {
constexpr int32_t Discharging = 0;
constexpr int32_t Charging = 1;
constexpr int32_t Charged = 2;
}  // namespace BatteryState

namespace CsdTrend {
constexpr int32_t Idle = 0;  // cold or idle
constexpr int32_t Heating = 1;
constexpr int32_t Hot = 2;  // hot and steady
constexpr int32_t Cooling = 3;
}  // namespace CsdTrend

// Codes of the electrical panel's controls.
namespace ElecCode {
constexpr int32_t GenOn = 41;          // generator switch lower position
constexpr int32_t GenUpperHeld = 110;  // spring-loaded upper position (counts as off)
constexpr int32_t ApuGenOn = 43;       // APU generator: on unless the button is held
constexpr int32_t ApuGenHeld = 110;
constexpr int32_t ExtConnected = 45;  // external power plugged in
constexpr int32_t AcTieClosed = 44;   // AC cross-tie normal
constexpr int32_t AcTieOpen = 42;     // AC cross-tie lockout
constexpr int32_t DcTieOpen = 42;
constexpr int32_t DcTieClosed = 111;
constexpr int32_t CsdGuardClosed = 43;
constexpr int32_t CsdGuardOpen = 114;
constexpr int32_t CsdPressed = 112;
}  // namespace ElecCode

constexpr double BatteryFullSeconds = 1800.0;

struct Electrical {
  // Electrical panel, section "ELECTRIC". Index 0 is side 1 (left).
  Control gen[2];
  Control apu_gen;
  Control apu_bus_sw[2];
  Control ext_bus_sw[2];
  Control ext_pwr_avail;
  Control ac_bus_x_tie;
  Control dc_bus_x_tie;
  Control galley_pwr;
  Control indicator_selector;  // 1 APU, 2 external, 3 left, 4 right, 5 battery volts, 6 battery current
  Control csd_disc[2];
  Control csd_temp_button;  // not stored: 41 while held
  // APU panel, section "APU".
  Control battery;
  Control emergency_power;
  Control emergency_power_light;  // "EMER PWR IN USE"
  // Ground service electrical panel, section "GSEP" (its gauge reads and writes it).
  Control gsep_apu_switch;
  Control gsep_ext_switch;
  Control gsep_maint_phone;

  // Derived state.
  int32_t power_available = 0;
  int32_t power_state = 0;  // 0 unpowered, 1 powered, 2 source changing
  int32_t power_source = PowerSource::None;
  int32_t previous_power_source = PowerSource::None;
  int32_t source_changed = 0;
  double battery_charge = BatteryFullSeconds;  // seconds of supply left
  int32_t battery_charge_state = BatteryState::Discharging;
  int32_t csd_disconnected[2] = {0, 0};
  double csd_temperature[2] = {20.0, 20.0};  // degrees C
  int32_t csd_trend[2] = {CsdTrend::Idle, CsdTrend::Idle};
  // APU bus ON lights: 41 while the APU feeds the bus, and the not-feeding flags.
  Control apu_bus_light[2];
  int32_t apu_not_feeding[2] = {1, 1};
};

// ---- Life cycle ----------------------------------------------------------------
// Connect (after the APU): CSDs connected and cool, battery full; the stored
// switches come from the "ELECTRIC" section, read by the caller after this.
void init_electrical(Electrical& e);
// The "ELECTRIC" section: every switch of the electrical panel.
void electric_section(SectionIo& io, Electrical& e);
// The battery and emergency-power keys of section "APU" (apu_section calls it).
void electric_apu_keys(SectionIo& io, Electrical& e);
// The "GSEP" section, read at the ground service panel's connect, written at its kill.
void gsep_section(SectionIo& io, Electrical& e);
// Update step 5: the CSD temperatures (pulse_167ms) and the once-per-second
// evaluation (pulse_1s_b) with the simulator switch synchronisation; the APU
// bus feed records every frame.
void update_electrical(Cockpit& c);

// ---- Queries ---------------------------------------------------------------------
// Engine n runs (the simulator's combustion flag).
bool engine_running(int n);
bool generator_online(const Cockpit& c, int n);
bool apu_generator_usable(const Cockpit& c);
bool external_power_connected(const Electrical& e);
bool battery_available(const Electrical& e);
bool ac_bus_powered(const Cockpit& c, int n);
bool dc_bus_powered(const Cockpit& c, int n);
// The AC and DC emergency buses: unpowered with both AC buses lost and the
// emergency power switch OFF.
bool emergency_buses_powered(const Cockpit& c);
// Side n has a source of its own (cross-tie not counted).
bool side_has_source(const Cockpit& c, int n);
bool apu_feeds_bus(const Cockpit& c, int n);
bool external_feeds_bus(const Cockpit& c, int n);
inline bool power_available(const Electrical& e) { return e.power_available == 1; }

// ---- Panel controls (mouse) --------------------------------------------------------
void gen_switch_upper(Control& gen, bool press);
void gen_switch_lower(Control& gen);
void apu_gen_button(Control& apu_gen, bool press);
void ext_power_click(Electrical& e, bool on_ground);
void ac_x_tie_click(Control& tie);
void dc_x_tie_click(Control& tie);
void indicator_selector_step(Control& selector, int direction);
void csd_disc_upper(Electrical& e, int n, bool press);
void csd_disc_lower(Control& csd_disc);
void csd_reconnect(Electrical& e, bool on_ground);
void emergency_power_click(Electrical& e);

// ---- Lights (1 lit, 0 dark) and pictures ----------------------------------------------
bool apu_bus_on_light(const Cockpit& c, int n);
bool ext_bus_on_light(const Cockpit& c, int n);
bool apu_pwr_avail_light(const Cockpit& c);
bool ext_pwr_avail_light(const Cockpit& c);
bool emer_pwr_in_use_light(const Cockpit& c);
bool gsep_ext_power_on_light(const Cockpit& c);
bool gsep_apu_power_on_light(const Cockpit& c);
bool gsep_ext_available_light(const Cockpit& c);
bool gsep_apu_available_light(const Cockpit& c);
bool gsep_maint_phone_light(const Cockpit& c);
int gen_switch_frame(const Control& gen);
int csd_disc_frame(const Control& csd_disc);
int indicator_selector_frame(const Control& selector);

// ---- Meters: needle values in the units of the dial artwork -------------------------------
double csd_temperature_meter(const Cockpit& c, int n);
double ac_load_generator_meter(const Cockpit& c, int n);
double ac_load_apu_meter(const Cockpit& c);
double dc_load_meter(const Cockpit& c, int n, int needle);
double ac_volts_meter(const Cockpit& c);
double frequency_meter(const Cockpit& c);
double dc_volts_amps_meter(const Cockpit& c);
