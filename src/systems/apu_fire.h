// The APU and the fire protection.
//
// The APU is simulated here entirely: a four-state machine (off, starting,
// running, shutting down) with models of its exhaust temperature (EGT) and
// speed, a 60-second cool-down run before it spools down, and the APU
// generator's availability that the electrical system uses.
//
// Fire protection: the two engine fire handles with their two agent bottles
// (each bottle serves both handles), engine fires latched from the
// simulator, the fire test with its bells, and the fire detection loop panel.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;
struct Electrical;

namespace ApuState {
constexpr int32_t Off = 0;
constexpr int32_t Starting = 1;
constexpr int32_t Running = 2;
constexpr int32_t ShuttingDown = 3;
}  // namespace ApuState

namespace ApuCode {
constexpr int32_t MasterRun = 48;
constexpr int32_t MasterStart = 47;  // spring-loaded
constexpr int32_t FireContNormal = 43;
constexpr int32_t PowerAvailable = 45;
constexpr int32_t AirOn = 41;
constexpr int32_t AirOther = 46;
constexpr int32_t DoorsA = 44;
constexpr int32_t DoorsMid = 114;
constexpr int32_t DoorsB = 42;
constexpr int32_t AgentArmed = 115;
}  // namespace ApuCode

// Requests from the panel and from the APU's own logic.
enum class ApuRequest : int32_t { Start = 1, Shutdown = 3 };

constexpr double ApuPeakEgt = 620.0;
constexpr double ApuRunEgt = 360.0;
constexpr double ApuRunRpm = 97.0;
constexpr int32_t ApuLightOffFrames = 144;
constexpr double ApuCooldownTicks = 1080.0;  // 60 seconds at full speed

struct Apu {
  // APU panel, section "APU".
  Control master;
  Control fire_cont;
  Control air_switch;  // APU air on for any code but 109
  Control doors_auto;
  Control fire_agent_1;
  Control fire_agent_2;
  int32_t stored_state = ApuState::Off;  // "state" as read or about to be written

  int32_t state = ApuState::Off;
  double egt = 0.0;        // degrees C
  double start_egt = 0.0;  // EGT when the start began
  double rpm = 0.0;        // percent
  int32_t start_counter = 0;
  int32_t peaked = 0;  // the EGT has reached its peak of 620
  double cooldown_end_tick = 0.0;
  // 45 available, 109 not; the electrical system reads `off`.
  Control power_available;
};

namespace BottleCode {
constexpr int32_t Full = 109;
constexpr int32_t Discharging = 115;
constexpr int32_t Discharged = 41;
}  // namespace BottleCode

namespace LoopCode {
constexpr int32_t A = 96;
constexpr int32_t Both = 95;
constexpr int32_t B = 97;
}  // namespace LoopCode

constexpr double BottleDischargeTicks = 36.0;

struct FireProtection {
  int32_t handle[2] = {0, 0};   // 0 in, 1 pulled to agent 1, 2 pulled to agent 2
  Control bottle[2];            // agents 1 and 2
  int32_t latched[2] = {0, 0};  // engine fire seen; cleared only by a reload
  int32_t handle_light[2] = {0, 0};
  int32_t fire_test = 0;  // 1 while the test button is held
  // Fire detection loop panel, section "EFDS" (its gauge reads and writes it).
  Control efds_apu;
  Control efds_left;
  Control efds_right;
};

// ---- Life cycle -------------------------------------------------------------------
// The "APU" section: the APU keys, the battery and emergency power and "state".
void apu_section(SectionIo& io, Cockpit& c);
// Connect, before the electrical system: the APU keys are read by the caller
// first; the stored state is applied as a request and the models set to it.
void init_apu(Cockpit& c);
void init_fire_protection(FireProtection& f);
// Update step 4, every frame, also while frozen.
void update_apu(Cockpit& c);
// The engine fire gauge's frame: latches, bottles, handle lights.
void update_engine_fire(Cockpit& c);
// The "EFDS" section, read at the EFDS gauge's connect, written at its kill.
void efds_section(SectionIo& io, FireProtection& f);

// ---- Queries ----------------------------------------------------------------------
double outside_air_celsius();
bool apu_fuel_pressure(const Cockpit& c);
bool apu_power(const Cockpit& c);  // AC bus 1 or 2 powered, or the battery
void apu_request(Cockpit& c, ApuRequest request);
bool apu_air_on(const Apu& a);

// ---- Panel controls ---------------------------------------------------------------
void apu_master_upper(Cockpit& c);
void apu_master_lower_press(Cockpit& c);
void apu_master_release(Apu& a);
void apu_fire_cont_click(Cockpit& c);
void apu_air_upper(Control& air);
void apu_air_lower(Control& air);
void apu_doors_click(Control& doors);
void apu_doors_upper(Control& doors);
void apu_doors_lower(Control& doors);
void fire_handle_click(FireProtection& f, int handle, int agent);
void fire_test_button(Cockpit& c, bool press);
void efds_switch_upper(Control& sw);
void efds_switch_lower(Control& sw);

// ---- Lights and pictures ----------------------------------------------------------
int apu_master_frame(const Control& master);
int apu_air_frame(const Control& air);
int apu_doors_frame(const Control& doors);
int efds_switch_frame(const Control& sw);
bool fire_handle_light(const Cockpit& c, int handle);
bool agent_low_light(const Cockpit& c, int agent);
double agent_remaining_percent(const FireProtection& f, int agent);
// Loop A (loop 1) or B (loop 2) light of a detection loop switch.
bool efds_loop_light(const Cockpit& c, const Control& sw, int loop);
double apu_rpm_needle(const Apu& a);
