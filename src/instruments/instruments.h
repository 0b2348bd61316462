// The captain's flight instruments: the state they keep (speed bugs, speed
// cards, decision height and its alerts, the altimeter reference marker, the
// RMI selectors, the FDC source switches, the ADI test button, the clock's
// second tracker) and the values their needles, drums and flags show.
//
// Every value function is a plain function of the record and the quantities
// it shows, so the gauges call them with the simulator's tokens and the tests
// call them with tables of cases. Angles are needle values: 270 points up,
// x + 270 points x degrees clockwise from the top.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct SectionIo;
struct SoundInputs;

namespace FdcCode {
constexpr int32_t Normal = 43;
constexpr int32_t Alternate1 = 53;  // CADC and FD CMD: left position
constexpr int32_t Alternate2 = 54;  // ... right position
constexpr int32_t GyroAlternate1 = 55;
constexpr int32_t GyroAlternate2 = 56;
}  // namespace FdcCode

namespace RmiSource {
constexpr int32_t Vor = 1;
constexpr int32_t Adf = 2;
}  // namespace RmiSource

namespace HsiMode {
constexpr int32_t Ons = 0;
constexpr int32_t Nav = 1;
}  // namespace HsiMode

constexpr int TakeoffCards = 8;
constexpr int LandingCards = 20;
constexpr double BugMax = 450.0;
constexpr double DecisionHeightMax = 999.0;
constexpr double DecisionHeightNotSet = -1.0;

struct ClockTracker {
  double last_second = -1.0;  // the whole-second counter last seen
  double since_tick = 0.0;    // the tick at which it last changed
};

struct Instruments {
  double bug[5] = {0, 0, 0, 0, 0};  // knots; bug1..bug5
  int32_t command_bug_valid = 0;    // 1 in a frame the command speed was computed
  RepeatKnob knob;                  // shared by the bug and DH knobs
  int32_t card_type = 0;            // 0 takeoff, 1 landing
  int32_t to_weight = 4;            // takeoff card 0..7
  int32_t land_weight = 10;         // landing card 0..19
  double ref_index = 0.0;           // altimeter reference marker 0..50
  double decision_height = DecisionHeightNotSet;
  int32_t dh_alert_armed = 0;
  int32_t thousand_alert_armed = 0;
  int32_t hsi_mode = HsiMode::Nav;
  Control dh_light;  // 41 lit, 109 dark
  Control adi_test;  // 41 held
  Control rmi_left;  // RmiSource
  Control rmi_right;
  Control cadc;  // FdcCode
  Control fd_cmd;
  Control vert_gyro;
  ClockTracker clock;
};

// ---- Fixed data ------------------------------------------------------------------------
struct TakeoffRow {
  int v1, v2, flaps_up, slats_up;
};
struct LandingRow {
  int clean_retracted, clean_extended, flaps15, vref28, vref40;
};
extern const TakeoffRow takeoff_flaps11[TakeoffCards];
extern const TakeoffRow takeoff_flaps15[TakeoffCards];
extern const LandingRow landing_cards[LandingCards];

// ---- Life cycle ------------------------------------------------------------------------
// Module connect: no decision height, DH light dark, DH alert disarmed.
void init_instruments(Instruments& in);
// "AIRSPEED": bug1..bug5, each taken only when 0 < value < 450.
void airspeed_section(SectionIo& io, Instruments& in);
// "SPEED CARDS": type, to_weight, land_weight, each brought into range.
void speed_cards_section(SectionIo& io, Instruments& in);
// "ALTIMETER": ref_index, outside 0..50 replaced by 0, written as an integer.
void altimeter_section(SectionIo& io, Instruments& in);
// "RMI": switch_left, switch_right (1 VOR, 2 ADF; anything else 1).
void rmi_section(SectionIo& io, Instruments& in);
// "FDC": cadc, fd_cmd, vert_gyro (43, 53, 54 / 43, 55, 56; anything else 43).
void fdc_section(SectionIo& io, Instruments& in);

// What the instruments' update reads each frame.
struct InstrumentInputs {
  bool sim_frozen = false;
  bool pulse_333ms = false;  // every 6 ticks: the radio altimeter alerts
  bool pulse_60s = false;    // the heading gyro alignment
  bool on_ground = false;
  double radio_altitude_ft = 0.0;
  int32_t dfgs_roll_mode = 0;
};
// Every frame: the HSI mode from the DFGS roll mode; on the 6-tick pulse the
// DH and 1000-ft alerts; on the 60-s pulse the gyro alignment key event.
void update_instruments(Instruments& in, const InstrumentInputs& inputs);
// The decision height, its alert and bugs 1 and 2 for the sound units.
void publish_sound_inputs(const Instruments& in, SoundInputs& out);

// ---- Knobs and clicks ------------------------------------------------------------------
// A bug knob click (direction +1 / -1) at tick `now`: 1 kt, 5 kt within 3 ticks
// of the last bug or DH click; 0..450.
void step_bug(Instruments& in, int bug, int direction, double now);
// The DH knob: 1 ft, 10 ft fast; -1 (not set) .. 999.
void step_decision_height(Instruments& in, int direction, double now);
// A bug is written only when 0 < value < 450.
void set_bug(Instruments& in, int bug, double value);
void step_reference_index(Instruments& in, int direction);
// Speed cards: title, minus, plus and the two bug buttons (0 left, 1 right).
void toggle_card_type(Instruments& in);
void step_card(Instruments& in, int direction);
void set_bugs_from_card(Instruments& in, int button);
int32_t speed_card_frame(const Instruments& in);
// FDC switches: left area towards the first alternate, right towards the second.
void step_fdc_switch(Control& sw, int direction, bool gyro);
int32_t fdc_switch_frame(const Control& sw);
void toggle_rmi(Control& sel);

// ---- Values ------------------------------------------------------------------------------
// Mach drums: 0 thousandths, 1 hundredths, 2 tenths, fed Mach x 20480.
double mach_drum(double mach_raw, int drum);
// Altimeter drums: 0 the 100-ft drum, 1 hundreds, 2 thousands, 3 ten-thousands.
double altimeter_drum(double altitude, int drum);
double standby_altimeter_drum(double altitude, int drum);  // 1 hundreds, 2, 3 as above

// The IAS-per-Mach ratio: (VMO / 128) / MMO; 0 when MMO is not positive.
double ias_per_mach(double vmo_raw, double mmo);

struct SpeedSources {
  bool sim_mach_hold = false;
  double sim_mach_ref = 0.0;
  bool sim_airspeed_hold = false;
  double sim_airspeed_ref = 0.0;
  int32_t pitch_mode = 0;
  double ias_target = 0.0;
  double mach_target = 0.0;
  bool pms_speed = false;   // DFGS coupled to the PMS and its speed mode active
  double pms_target = 0.0;  // knots, or Mach when 1 or less
  double airspeed = 0.0;    // indicated knots
  double mach = 0.0;        // Mach
  double vmo_raw = 0.0;     // VMO knots x 128
  double mmo = 0.0;         // Mach
};
// The command-speed bug in knots, 40..450.
double command_speed(const SpeedSources& s);
// The ADI fast/slow pointer, -10..10.
double fast_slow(const SpeedSources& s);

struct LegPoint {
  double lat = 0.0, lon = 0.0;  // degrees, north and west positive
};
// Great-circle initial course from a to b in degrees 0..360; 0 for equal points.
double initial_course(const LegPoint& a, const LegPoint& b);

// The ONS plan the HSI reads: `from` -1 means direct-to (`direct_to` origin).
struct HsiPlan {
  const LegPoint* points = nullptr;
  int32_t count = 0;
  int32_t from = 0;
  int32_t to = 0;
  LegPoint direct_to;
  LegPoint present;
  double cross_track_nm = 0.0;  // right positive
};
// Course of the active leg; 0 for an empty plan or an index outside it.
double active_leg_course(const HsiPlan& plan);
double ons_deviation_bar(double cross_track_nm);

// RMI pointer for one side: state 1 VOR (65536 units per turn), 2 ADF.
double rmi_pointer(int32_t source, double vor_raw, bool vor_valid, bool powered, double adf, double heading);
// Wraps an angle into 0..360.
double wrap360(double deg);

// Radio altimeter: tape, pointer and DH digit (0 hundreds, 1 tens, 2 units; 10 blank).
double radio_altitude_tape(double ra_ft, bool powered);
double dh_pointer(double ra_ft, double dh, bool powered);
double dh_digit(double dh, int digit, bool powered);

// Clock hands. The hour hand runs on the local clock's hour and minute.
double clock_hour_hand(double local_hour, double local_minute);
double clock_minute_hand(double minute, double second);
// Second hand with the tracker: restarts whenever the whole-second counter
// changes (forwards or back).
double clock_second_hand(ClockTracker& t, double local_second, double seconds_counter, double now);
