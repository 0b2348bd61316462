// Lights, ice and rain protection, oxygen, recorders and the small side
// panels: the panel, flood and digital lighting switches, the exterior
// lights with their once-a-second commands to the simulator, the ice
// protection panel with engine and wing anti-ice, tail de-ice cycles and
// probe heat, the cabin signs and their chimes, the rain panel with wipers
// and repellent, the Various and Various2 panels, the oxygen regulator, the
// voice and flight recorders and the standby static source.
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

namespace LightsCode {
// "STATIC AIR"
constexpr int32_t StaticNorm = 43;
constexpr int32_t StaticAlt = 69;
// "CKT BKR LT", "STBY COMP"
constexpr int32_t Dim = 67;
constexpr int32_t Bright = 68;
// "CKPT FLOOD": 109, 41, 69 from top to bottom
constexpr int32_t FloodLow = 69;
// "POS STROBE"
constexpr int32_t PosOnly = 94;
constexpr int32_t PosStrobe = 95;
// "EMER LTS"
constexpr int32_t EmerArm = 116;
// "NO SMOK", "SEAT BELT"
constexpr int32_t SignAuto = 44;
// "METER SEL & HEAT"
constexpr int32_t MeterRatProbe = 1;
constexpr int32_t MeterOff = 2;
constexpr int32_t MeterLast = 10;
// Rain repellent reserve button
constexpr int32_t ReserveRest = 43;
constexpr int32_t ReservePressed = 57;
// "WIPER"
constexpr int32_t WiperPark = 1;
constexpr int32_t WiperOff = 2;
constexpr int32_t WiperSlow = 3;
constexpr int32_t WiperFast = 4;
// "AIR COND SHUTOFF OVRD"
constexpr int32_t Override = 44;
// "YAW DAMP": 109 off, 41 on, 49 override; "MACH TRIM COMP": 43 norm, 49 override
constexpr int32_t YawDampOverride = 49;
constexpr int32_t MachTrimNorm = 43;
constexpr int32_t MachTrimOverride = 49;
// "ENG SYNC"
constexpr int32_t SyncN1 = 70;
constexpr int32_t SyncN2 = 71;
// Oxygen switches: 1 and 2 (off stays clear)
// "FLT RCDR": 43 normal, 114, 64 ground test
constexpr int32_t FdrNorm = 43;
constexpr int32_t Fdr114 = 114;
constexpr int32_t FdrGroundTest = 64;
}  // namespace LightsCode

// Wiper speed requested by the selector.
namespace WiperSpeed {
constexpr int32_t Park = 0;
constexpr int32_t Stopped = 1;
constexpr int32_t Slow = 2;
constexpr int32_t Fast = 3;
}  // namespace WiperSpeed

struct Wipers {
  int32_t speed = WiperSpeed::Park;
  int32_t blade = 1;  // blade frame 1..19, 1 parked
  int32_t running = 0;
  int32_t step = 0;
  double start_tick = 0.0;
  double interval = 1.0;  // ticks per step
  int32_t view = 0;       // cockpit view 0, 1, 2
};

constexpr int VoiceRecorderSteps = 31;

struct VoiceRecorder {
  int32_t test = 0;
  int32_t step = 0;  // 0..30
  std::array<double, VoiceRecorderSteps> needle{};
};

struct LightsIce {
  // Lighting panels
  Control ocl_panel;     // "OCL" "panel_light" (G)
  Control cpl_panel;     // "CPL" "panel_light"
  Control cpl_digital;   // "CPL" "digital_light"
  Control side_panel;    // "SIDE SWITCHES" "panel"
  Control side_digital;  // "SIDE SWITCHES" "digital"
  Control alt_static{LightsCode::StaticNorm, 0, 0, 0.0};
  Control circuit_breaker;  // "COCKPIT LIGHTS" (G)
  Control standby_compass;
  Control thunderstorm;
  Control cockpit_flood;
  // Exterior lights
  Control ground_flood[2];  // "EXTERNAL LIGHTS"
  Control pos_strobe;
  // Ice protection panel
  Control emergency_lights;
  Control no_smoking;
  Control seatbelt;
  Control meter_selector{LightsCode::MeterRatProbe, 0, 0, 0.0};
  Control air_foil;
  Control ws_anti_fog;
  Control ws_anti_ice;
  Control engine_left;
  Control engine_right;
  int32_t left_eng_anti_ice = 0;
  int32_t right_eng_anti_ice = 0;
  int32_t wing_anti_ice = 0;
  int32_t tail_de_ice = 0;
  Control tail_de_ice_cycle;     // 41 while a tail de-ice cycle runs
  double tail_cycle_end = 0.0;   // seconds (token 557)
  double tail_next_start = 0.0;  // seconds; 0 at load
  // Rain panel
  Control repellent_left;
  Control repellent_right;
  Control reserve_button{LightsCode::ReserveRest, 0, 0, 0.0};
  int32_t repellent_reserve_used = 0;
  Control wiper{LightsCode::WiperPark, 0, 0, 0.0};
  Control annunciator_lights_test;
  Control annunciator_lights_dimmer;
  Control air_condition_shutoff_override;
  Control ram_air;
  Wipers wipers;
  // Various and Various2
  Control pa_light;
  Control attendant_light;
  Control yaw_damp;
  Control max_speed_warn_test;
  Control mach_trim_comp{LightsCode::MachTrimNorm, 0, 0, 0.0};
  Control sync;  // "VARIOUS" "sync" (G, Various2)
  // Oxygen regulator and flight recorder
  Control oxygen_supply{1, 0, 0, 0.0};  // "OXYGEN" "supply_regulator_switch"
  Control oxygen_master{1, 0, 0, 0.0};  // "OXYGEN" "master_switch"
  Control fdr_test{LightsCode::FdrNorm, 0, 0, 0.0};
  VoiceRecorder voice_recorder;
};

// The panel lighting groups, each with its "PANEL" switch.
enum class PanelLightGroup { Overhead, Centre, InstrumentPanel };

// ---- Life cycle ---------------------------------------------------------------
// Connect: anti-ice flags 0, no tail cycle, the reserve button at rest, the
// wiper speed from the selector, the voice recorder idle.
void init_lights_ice(Cockpit& c);
void cpl_section(SectionIo& io, LightsIce& l);              // "CPL" (S)
void side_switches_section(SectionIo& io, LightsIce& l);    // "SIDE SWITCHES" (S)
void ice_protection_section(SectionIo& io, LightsIce& l);   // "ICE PROTECTION" (S)
void external_lights_section(SectionIo& io, LightsIce& l);  // "EXTERNAL LIGHTS" (S)
void various_section(SectionIo& io, LightsIce& l);          // "VARIOUS" (S)
void rain_section(SectionIo& io, LightsIce& l);             // "RAIN" (S)
void ocl_section(SectionIo& io, LightsIce& l);              // "OCL" (G)
void cockpit_lights_section(SectionIo& io, LightsIce& l);   // "COCKPIT LIGHTS" (G)
void various2_section(SectionIo& io, Cockpit& c);           // "VARIOUS" (G, Various2): sync and the GPWS switch
void oxygen_section(SectionIo& io, LightsIce& l);           // "OXYGEN" (G)
void fdr_section(SectionIo& io, LightsIce& l);              // "FDR" (G)

// ---- Update steps ---------------------------------------------------------------
// Step 20: tail de-ice cycles, anti-ice flags, thrust rating, probe heat (pulse_1s_c).
void update_ice_protection(Cockpit& c);
// Step 39: position, strobe and nose lights (pulse_1s_c).
void update_exterior_lights(Cockpit& c);
// Step 45: the voice recorder test (pulse_167ms).
void update_voice_recorder(Cockpit& c);
// The Wiper gauge's per-frame service: the cockpit view and the blade.
void update_wipers(Cockpit& c);
// The Wiper gauge's connect.
void connect_wipers(LightsIce& l);

// ---- Queries ------------------------------------------------------------------------
// A group's lit overlays show: its switch at 41 with power.
bool panel_group_lit(const Cockpit& c, PanelLightGroup group);
// The digital readouts served by "CPL" "digital_light" / "SIDE SWITCHES" "digital".
bool centre_digital_on(const Cockpit& c);
bool instrument_digital_on(const Cockpit& c);
bool pa_lit(const Cockpit& c);
bool attendant_lit(const Cockpit& c);
double heater_current(const Cockpit& c);
double voice_recorder_needle(const Cockpit& c);
double oxygen_pressure(const Cockpit& c);
int32_t wiper_picture(const Wipers& w);

// ---- Panel controls -------------------------------------------------------------------
// Sets `then` when the code is `when`, else `otherwise` (most two-area switches).
void click_if(Control& c, int32_t when, int32_t then, int32_t otherwise);
// "PANEL" switches: toggle and the simulator's panel-light toggle twice.
void panel_light_click(Control& c);
// "FLOOD" switches: the simulator's panel lights.
void flood_click();
void pos_strobe_lower(Control& c);
void meter_selector_step(Control& c, int direction);
// "NO SMOK" / "SEAT BELT": the code steps and the seat-belt chime sounds.
void cabin_sign_upper(Cockpit& c, Control& sign);
void cabin_sign_lower(Cockpit& c, Control& sign);
// "AIR FOIL" switch and "TAIL" button (t read now).
void air_foil_click(LightsIce& l);
void tail_button_click(LightsIce& l);
// Rain repellent reserve button.
void reserve_press(LightsIce& l);
void reserve_release(LightsIce& l);
// "WIPER" selector.
void wiper_left_press(LightsIce& l);
void wiper_left_release(LightsIce& l);
void wiper_right(LightsIce& l);
// "ATTENDANT CALL": call (with its chime) and reset.
void attendant_call(Cockpit& c);
void attendant_reset(LightsIce& l);
void fdr_upper(Control& c);
void fdr_lower(Control& c);
void voice_recorder_test(LightsIce& l);
