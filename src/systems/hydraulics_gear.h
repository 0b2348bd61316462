// Hydraulics, landing gear, brakes, steering and pushback.
//
// The simulator moves the gear, brakes and nose wheel; this unit gives them
// their cockpit. The two hydraulic systems take their pressure from the
// engine-driven pumps (the simulator's pump pressure of each side), the
// auxiliary pump feeds the right system, and the transfer pump lets one
// system raise the other. The gear handle follows the simulator's handle,
// the transit light and the three leg lights follow the legs, the alternate
// extension lets the gear fall free, and the gear horn warns at low speed
// with the gear up and the throttles closed. Brake temperatures rise with
// braking at speed and cool otherwise; the autobrake panel keeps the
// simulator's autobrake setting in step and disarms itself after landing.
// The pushback window starts the tug with the ground crew's voice.
#pragma once

#include <cstdint>

#include "frame/controls.h"
#include "host/panel_abi.h"
#include "systems/air.h"

struct Cockpit;
struct SectionIo;

namespace HydCode {
constexpr int32_t PumpHigh = 92;  // engine-driven pump switch: top
constexpr int32_t PumpLow = 93;
constexpr int32_t AuxOn = 41;
constexpr int32_t AuxOnLower = 49;
constexpr int32_t TransferOn = 41;
constexpr int32_t TransferMiddle = 114;
constexpr int32_t AutobrakeArmed = 116;
constexpr int32_t AutobrakeDisarmed = 117;
constexpr int32_t AntiSkidArmed = 116;
constexpr int32_t AntiSkidTest = 64;
constexpr int32_t WheelDark = 113;
constexpr int32_t HornSilenceRest = 43;
constexpr int32_t GearHandleDown = 1;  // handle picture frames
constexpr int32_t GearHandleUp = 18;
constexpr int32_t AltGearStowed = 1;
constexpr int32_t AltGearMiddle = 18;
constexpr int32_t AltGearPulled = 36;
}  // namespace HydCode

constexpr double HydFullScale = 6400000.0;     // engine-driven pump pressure ceiling, 1/4096 psi
constexpr double HydAuxPressure = 12288000.0;  // 3000 psi
constexpr double HydPerPsi = 4096.0;
constexpr double GearDownPosition = 16383.0;

// One ground-crew sequence.
struct CrewSequence {
  bool active = false;
  int32_t step = 1;
  double next_tick = 0.0;
};

struct HydraulicsGear {
  // ---- Hydraulic pump panel, section "HYDRAULIC PUMPS" ----
  Control engine_pump[2];  // "engine1", "engine2"
  Control aux;
  Control transfer;
  double pressure[2] = {0.0, 0.0};  // left, right; 1/4096 psi


  // ---- Gear ----
  int32_t handle_frame = HydCode::GearHandleDown;  // 1 down .. 18 up
  int32_t handle_target = HydCode::GearHandleDown;
  double handle_last_tick = 0.0;
  double last_sim_handle = GearDownPosition;
  Control transit;            // 41 in transit, 109 settled
  int32_t transit_state = 2;  // 0 up, 1 moving, 2 down
  Control wheel_not_turning;  // 113 dark, 109 armed, 41 lit
  int32_t touchdown = 0;
  Control alternate_gear;  // section "GEAR": handle picture 1..36
  LeverAnimation alternate_gear_anim;
  bool horn_silenced = false;
  Control horn_silence;  // 109 while pressed, 43 at rest

  // ---- Brakes ----
  double brake_temp[2] = {0.0, 0.0};  // degrees C
  Control brake_overheat;             // 41 lit
  Control brake_test;                 // 41 while held
  Control temp_selector;              // section "BRAKE TEMPERATURE": 1..5
  Control autobrake_arm;              // section "AUTOBRAKE"
  Control autobrake_mode;             // 1..5
  Control abs_light;                  // "ABS", 41 lit
  bool autobrake_armed_speed = false;
  Control anti_skid;       // section "VARIOUS"
  Control anti_skid_test;  // section "VARIOUS", 64 while held

  // ---- Pushback ----
  CrewSequence push_a;
  CrewSequence push_b;
  bool push_continue = false;  // continue with B after A
};

// ---- Life cycle ---------------------------------------------------------------------
void init_gear_handle(HydraulicsGear& h);  // the landing-gear handle records (connect)
void init_hydraulic_pumps(HydraulicsGear& h);
void init_brake_temperature(HydraulicsGear& h);
void init_autobrake(HydraulicsGear& h);
void init_alternate_gear(HydraulicsGear& h);
void hydraulic_pumps_section(SectionIo& io, HydraulicsGear& h);
void brake_temperature_section(SectionIo& io, HydraulicsGear& h);
void autobrake_section(SectionIo& io, HydraulicsGear& h);
void gear_section(SectionIo& io, HydraulicsGear& h);
// The anti-skid keys of the "VARIOUS" section.
void anti_skid_keys(SectionIo& io, HydraulicsGear& h);

// Update steps.
void update_landing_gear(Cockpit& c);       // 12: also the hydraulic pressures and the lever pictures
void update_brake_temperature(Cockpit& c);  // 18
void update_autobrake(Cockpit& c);          // 23
void update_ground_crew(Cockpit& c);        // 38: pushback sequences

// ---- Quantities read from the engines ------------------------------------------------
// The engine-driven pump pressure of side n (1, 2), 1/4096 psi, 0..6400000.
double engine_pump_pressure(int n);

// ---- Queries ------------------------------------------------------------------------
void compute_hydraulic_pressures(Cockpit& c);
double hydraulic_pressure(const Cockpit& c, int side);  // 0 left, 1 right; 1/4096 psi
double hydraulic_quantity(const Cockpit& c, int side);  // 1/4096 quarts scale of the host
bool aux_pump_on(const HydraulicsGear& h);

// ---- Panel controls -------------------------------------------------------------------
void engine_pump_upper(Control& pump);
void engine_pump_lower(Control& pump);
void aux_pump_upper(Control& aux);
void aux_pump_lower(Control& aux);
void transfer_upper(Control& transfer);
void transfer_lower(Control& transfer);
void gear_handle_click(HydraulicsGear& h);
void alternate_gear_upper(HydraulicsGear& h, double now);
void alternate_gear_lower(HydraulicsGear& h, double now);
void horn_silence_button(HydraulicsGear& h, bool press);
void brake_selector_left(Control& selector);
void brake_selector_right(Control& selector);
void autobrake_arm_click(Control& arm);
void autobrake_mode_step(Control& mode, int direction);
void anti_skid_click(Control& anti_skid);
// Tiller: the lever value the simulator gets for a horizontal drag point.
int32_t tiller_value(int32_t x);
// Pushback window options 1..3.
void pushback_option(Cockpit& c, int option);

// ---- Pictures and lights ----------------------------------------------------------------
int32_t engine_pump_frame(const Control& pump);
int32_t aux_pump_frame(const Control& aux);
int32_t transfer_frame(const Control& transfer);
bool gear_handle_light(const Cockpit& c);
int32_t gear_leg_frame(const Cockpit& c, int32_t leg_token);
bool gear_lock_light(const Cockpit& c);
bool wheel_not_turning_light(const Cockpit& c);
int32_t horn_silence_frame(const HydraulicsGear& h, int32_t speed_brake_handle_frame);
double brake_temperature_shown(const Cockpit& c);
bool brake_temperature_light(const Cockpit& c);
int32_t brake_selector_frame(const Control& selector);
bool abs_light(const Cockpit& c);
bool anti_skid_armed_frame(const HydraulicsGear& h);
double tiller_wheel_frame();
double brake_pressure_needle(const Cockpit& c, int needle);  // 0, 1

// ---- Mouse callbacks for controls drawn on other units' gauges ------------------------------
// Throttle box: the horn silence button (the rudder control lever there belongs to the flight controls).
int32_t mouse_horn_silence(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// Various panel: the anti-skid switch and its test button.
int32_t mouse_anti_skid(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_anti_skid_test(const MouseRect* rect, const PixPoint* point, uint32_t flags);
double element_anti_skid(const ElementDef* e);
double element_anti_skid_test(const ElementDef* e);
// Engine1 Reverse: "WHEEL NOT TURNING"; Warning Lights: "ABS".
double element_wheel_not_turning(const ElementDef* e);
double element_abs_light(const ElementDef* e);
