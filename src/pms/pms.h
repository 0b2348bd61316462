// The performance management system (PMS): the vertical profile of the flight
// planned from the crew's entries (gross weight, fuel, trip, cruise altitudes,
// wind, temperature, cost factor), its predictions of distance, time and fuel,
// the economy speeds, and, while the flight guidance is coupled to it (PERF),
// the speed targets, the autothrottle mode and the PMS annunciator messages.
// The control display unit that makes the entries is pms_cdu.h; both keep
// their state in PmsState, one module-global record of the cockpit.
//
// Decisions this unit makes and keeps:
// - Not entered: gross weight, fuel and trip are 0 until entered (each has a
//   positive lower limit); cruise altitudes hold NotEntered (-100000); wind and
//   temperature carry an entered flag.
// - Profile positions are cumulative distances from the take-off point.
//   Every cumulative figure is clamped to be no less than the one before it,
//   so a leg is never negative (a short trip puts the planned TOD before the
//   TOC: that leg is 0, not -1.2 NM with negative time and fuel).
// - Predictions are recomputed from the current segment on: its leg starts at
//   the present altitude and the distance flown, later legs at the previous
//   segment's target. The current segment's remaining distance is its leg.
// - Ground speed has a floor of 250 kt in the TOD time (no divide by zero on
//   the ground) and of 290 kt in the climb fuel law; the climb fuel law takes
//   no negative height (a climb to a lower target costs 0 lb), so its divisor
//   stays above 15 over the whole weight range and the fuel is finite.
// - Re-planning at the altitude preselect (the index arithmetic): every ARM*
//   segment from the current one on is removed (the index of each later
//   segment drops by one per removal; the current index does not move, it
//   now names the segment that followed). Then, climbing, a preselect above
//   the planned cruise altitude raises the cruise altitude (the first TOC or
//   STEP from the current index and the TOD after it) to the preselect; a
//   preselect between the present altitude and the current segment's target
//   inserts an ARM* at the current index (every later segment moves up by
//   one; the current index names the ARM*). Descending, a preselect between
//   the current target and the present altitude inserts an ARM* the same
//   way. An insertion into a full profile (PmsMaxSegments) is refused and
//   the profile stays as it was. A re-plan runs once per preselect value.
// - An ARM* whose altitude is reached (within 200 ft) is removed as soon as
//   the preselect lies beyond it; its removal keeps the current index, which
//   then names the segment after it.
// - Sequencing never moves the index past the last segment.
#pragma once

#include <array>
#include <cstdint>

#include "frame/cdu_page.h"
#include "frame/controls.h"

struct DfgsState;
struct ThrustModes;
struct SectionIo;

constexpr double NotEntered = -100000.0;  // a cruise altitude not entered
constexpr int PmsMaxSegments = 16;
constexpr int PmsFieldWidth = 12;  // the scratchpad and message field
constexpr double PmsSequenceTicks = 18.0;
constexpr double PmsMessageLightTicks = 54.0;         // the annunciator lights' flash timer
constexpr double KgPerLbFactor = 2.2046244201837775;  // pounds per kilogram
constexpr double MachAltitude = 28000.0;              // at and above it speeds are Mach

namespace SegmentType {
constexpr int32_t None = 0;
constexpr int32_t Climb250 = 1;    // "[250]" climbing
constexpr int32_t Descent250 = 2;  // "[250]" descending
constexpr int32_t Climb290 = 3;    // "290"
constexpr int32_t Toc = 4;         // "TOC"
constexpr int32_t Step = 5;        // "STEP"
constexpr int32_t Tod = 6;         // "TOD"
constexpr int32_t Bod = 7;         // "BOD"
constexpr int32_t Blank = 8;
constexpr int32_t Arm = 9;  // "ARM*": an altitude-arm point at the preselect
}  // namespace SegmentType

namespace PmsPhase {
constexpr int32_t None = 0;
constexpr int32_t Climb = 1;
constexpr int32_t Cruise = 2;
constexpr int32_t Descent = 3;
}  // namespace PmsPhase

namespace PmsMessageType {
constexpr int32_t None = 0;
constexpr int32_t BodFuel = 1;  // "BOD FUEL"
constexpr int32_t ArmAlt = 2;   // "ARM ALT?"
constexpr int32_t AddDrag = 3;  // "ADD DRAG"
constexpr int32_t PmsDisc = 4;  // "PMS DISC"
constexpr int32_t Blank = 5;
}  // namespace PmsMessageType

// The CDU's pages.
namespace PmsPage {
constexpr int32_t Off = 0;
constexpr int32_t FaultStatus = 1;
constexpr int32_t Test = 2;
constexpr int32_t DisplayTest = 3;
constexpr int32_t Status = 4;
constexpr int32_t Plan = 5;
constexpr int32_t PlanCruise = 6;
constexpr int32_t ClimbOpt = 7;
constexpr int32_t CruiseOpt = 8;
constexpr int32_t DescentOpt = 9;
constexpr int32_t Waypoints = 10;
constexpr int32_t PresentPosition = 11;
}  // namespace PmsPage

struct PmsSegment {
  int32_t type = SegmentType::None;
  double altitude = 0.0;  // target, ft
  double speed = 0.0;     // knots, or Mach when 1 or less
  double distance = 0.0;  // leg, NM
  double cumulative_distance = 0.0;
  double time = 0.0;  // leg, minutes
  double cumulative_time = 0.0;
  double fuel = 0.0;  // leg, lb
  double cumulative_fuel = 0.0;
  int32_t speed_selected = 0;  // 1: the crew entered the speed on an OPT page
};

struct PmsProfile {
  std::array<PmsSegment, PmsMaxSegments> segment{};
  int32_t count = 0;
  int32_t current = 1;
};

struct PmsMessage {
  int32_t shown = 0;
  int32_t type = PmsMessageType::None;
  char text[PmsFieldWidth + 1] = {};
};

struct PmsState {
  Control shift;  // the keypad's second layer (L N R W E S - +): 41 on, 43 off

  // Entries.
  double cost_factor = 50.0;          // 0..256
  double connect_cost_factor = 50.0;  // as the panel-state file gave it
  double gross_weight = 0.0;          // lb, 120000..180000; 0 not entered
  double fuel = 0.0;                  // lb, 5000..60000; 0 not entered
  double trip = 0.0;                  // NM, 100..5000; 0 not entered
  std::array<double, 3> cruise_altitude{NotEntered, NotEntered, NotEntered};
  double wind = 0.0;  // kt, head wind positive, -999..999
  int32_t wind_entered = 0;
  double temperature = 0.0;  // degrees C at the first cruise altitude
  double deviation = 0.0;    // ISA deviation, degrees C
  int32_t temperature_entered = 0;
  int32_t plan_valid = Code::Off;  // 41 once a PLAN entry was taken

  // Profile and predictions.
  PmsProfile profile;
  double bod_gross_weight = 0.0;  // lb, predicted at BOD
  double bod_fuel = 0.0;
  int32_t bod_predicted = 0;
  int32_t phase = PmsPhase::None;
  int32_t recompute = 0;
  PmsMessage message;
  char weight_unit[4] = "KLB";
  char engine_type[PmsFieldWidth + 1] = "JT8D-217A-01";
  double distance_flown = 0.0;  // NM since lift-off
  double last_latitude = 0.0;
  double last_longitude = 0.0;

  // Guidance working state.
  double target_speed = 0.0;  // the last speed sent: knots, or Mach when 1 or less
  double replanned_preselect = -1.0;
  double last_sequence_tick = -1e9;
  int32_t was_coupled = 0;
  int32_t was_level = 0;  // the DFGS held altitude on the previous pass
  int32_t was_throttle_on = 0;

  // Control display unit (pms_cdu.h).
  int32_t pending_key = 0;  // set by a click, consumed at the next draw
  int32_t page = PmsPage::Off;
  int32_t entry_state = 0;             // PLAN: 1 confirm-replan armed, 2 its message shown
  char field[PmsFieldWidth + 1] = {};  // the title line's field: pad, message or identifier
  int32_t pad_count = 0;
  int32_t list_position = -1;  // WPTS: -1 the PPOS line, else a segment index
  int32_t slew_pressed[2] = {0, 0};
  CduPage display = cdu_page(CduShape{24, 5, 0});
};

// What the PMS reads each frame; the cycle fills it.
struct PmsInputs {
  bool sim_frozen = false;
  bool pulse_1s_c = false;  // distance flown
  double now_ticks = 0.0;
  int32_t power_state = 1;
  bool on_ground = true;
  double latitude = 0.0, longitude = 0.0;  // as the simulator gives them
  double ground_speed_mps = 0.0;
  double altitude_ft = 0.0;  // indicated
  double airspeed_kt = 0.0;
  double mach = 0.0;
  double vs_fpm = 0.0;
  std::array<double, 2> epr{1.0, 1.0};
  double epr_limit = 2.08;
  double airspeed_ref = 0.0;
  double mach_ref = 0.0;
  bool airspeed_hold = false;
  bool mach_hold = false;
  bool autothrottle_armed = false;  // the simulator's autothrottle
};

// ---- Life cycle ------------------------------------------------------------------------
// Connect: every entry and prediction cleared, the cost factor from the file
// kept, page 0.
void init_pms(PmsState& s);
// "PMS" (S): "cost_factor", read as up to three characters and taken only
// within 0..256; never written back.
void pms_section(SectionIo& io, PmsState& s);
// The entries back to their connect values (cost factor from the file),
// profile and predictions emptied, message blank.
void reset_pms_entries(PmsState& s);

// ---- Setters: false when the value is refused (the previous value stays) -----------------
bool set_cost_factor(PmsState& s, double v);
bool set_gross_weight(PmsState& s, double entry, bool kilograms);  // below 1000: thousands
bool set_fuel(PmsState& s, double entry, bool kilograms);
bool set_trip(PmsState& s, double nm);
// Cruise altitude n (0..2): below 1000 a flight level, else rounded down to
// 100 ft; outside 0..50000 it becomes 0.
void set_cruise_altitude(PmsState& s, int n, double entry);
bool set_wind(PmsState& s, double kt);
// Temperature or ISA deviation, in Fahrenheit when `fahrenheit`.
bool set_temperature(PmsState& s, double t, bool fahrenheit);
bool set_deviation(PmsState& s, double dev, bool fahrenheit);

// ---- Speeds and altitudes ----------------------------------------------------------------
double economy_speed(double cost_factor, double altitude_ft);  // knots, or Mach from 28000 ft
double climb_speed(double altitude_ft);
double cruise_speed(double cost_factor, double altitude_ft);
double descent_speed(double altitude_ft);
double phase_speed(int32_t phase, double cost_factor, double altitude_ft);
double weight_ceiling(double gross_weight);  // the step-climb ceiling by weight
double optimum_cruise_altitude(const PmsState& s);
double climb_fuel(double ground_speed_kt, double height_ft, double gross_weight);
const char* segment_name(int32_t type);

// ---- Profile -------------------------------------------------------------------------------
// Rebuilds the initial profile (or empties it without trip or weight), then
// the build end: BOD predictions, "BOD FUEL", current index 1.
void build_profile(PmsState& s, double ground_speed_kt);
// Predictions from the current segment on.
void predict_segments(PmsState& s, double altitude_ft, double ground_speed_kt);
bool insert_segment(PmsProfile& p, int index, const PmsSegment& seg);  // false when full or out of range
void remove_segment(PmsProfile& p, int index);
void replan_at_preselect(PmsState& s, double preselect, double altitude_ft, double ground_speed_kt);
// The ARM* at or after the current index, -1 when none.
int next_arm_segment(const PmsProfile& p);
int32_t decide_phase(const PmsState& s, double altitude_ft, double preselect);

// PERF may couple: the CDU is powered and a profile is planned.
inline bool pms_can_guide(const PmsState& s) { return s.page != PmsPage::Off && s.profile.count > 0; }

void show_pms_message(PmsState& s, int32_t type);
void clear_pms_message(PmsState& s);

// ---- Update steps ----------------------------------------------------------------------
// Step 32: power, and while coupled the sequencing (every 18 ticks), the
// phase, the guidance output and the messages.
void update_pms(PmsState& s, DfgsState& d, ThrustModes& t, const PmsInputs& in);
// Step 33, on pulse_1s_c: distance flown.
void update_distance_flown(PmsState& s, const PmsInputs& in);
