// The position names of the cockpit's multi-position controls, as the
// panels are lettered. Codes are the controls' state codes (the numbers the
// panel-state file keeps); each row lists the positions in the order the
// switch, knob or selector moves through them.
#include "gauges/control_labels.h"

#include <iterator>

namespace {

using L = PositionLabel;

// Each row is tied to its control by the gauge and element names. The guide looks both up once, on
// first use, and keeps the row only when that element shows a control record, so a name that
// matches nothing labels nothing. The guide lists a control's positions in the order given here,
// then its present code, then any code its click areas reach; gen_1 gives 110, 41, 109 first. A
// code reads as the first entry naming it. 41 and 109 fall back to "ON" and "OFF" when a row does
// not name them, so apu_gen at 41 still reads "ON".
constexpr ControlLabelRow rows[] = {
    // Electrical
    {"Electrical", "gen_1", {{L{110, "OFF/RESET"}, L{41, "ON"}, L{109, "OFF"}}}},
    {"Electrical", "gen_2", {{L{110, "OFF/RESET"}, L{41, "ON"}, L{109, "OFF"}}}},
    {"Electrical", "apu_gen", {{L{43, "ON"}, L{110, "OFF/RESET"}}}},
    {"Electrical", "ac_bus_x_tie", {{L{44, "AUTO"}, L{42, "OPEN"}}}},
    {"Electrical", "dc_bus_x_tie", {{L{42, "OPEN"}, L{111, "CLOSE"}}}},
    {"Electrical", "csd_disc_1", {{L{43, "GUARDED"}, L{114, "GUARD OPEN"}, L{112, "DISC"}}}},
    {"Electrical", "csd_disc_2", {{L{43, "GUARDED"}, L{114, "GUARD OPEN"}, L{112, "DISC"}}}},
    {"Electrical", "indicator_selector", {{L{1, "1"}, L{2, "2"}, L{3, "3"}, L{4, "4"}, L{5, "5"}, L{6, "6"}}}},
    // APU and fire protection
    {"APU", "master", {{L{109, "OFF"}, L{48, "RUN"}, L{47, "START"}}}},
    {"APU", "fire_cont", {{L{43, "NORM"}, L{109, "PULLED"}}}},
    {"APU", "air_switch", {{L{109, "OFF"}, L{41, "ON"}, L{46, "ON LOWER"}}}},
    {"APU", "doors_auto", {{L{109, "OFF"}, L{44, "UPPER"}, L{114, "CENTRE"}, L{42, "LOWER"}}}},
    {"APU", "fire_agent_1", {{L{109, "OFF"}, L{115, "ARMED"}}}},
    {"APU", "fire_agent_2", {{L{109, "OFF"}, L{115, "ARMED"}}}},
    {"EFDS", "apu_switch", {{L{96, "A"}, L{95, "BOTH"}, L{97, "B"}}}},
    {"EFDS", "engine_switch_left", {{L{96, "A"}, L{95, "BOTH"}, L{97, "B"}}}},
    {"EFDS", "engine_switch_right", {{L{96, "A"}, L{95, "BOTH"}, L{97, "B"}}}},
    // Engine start and thrust rating
    {"Engine_Starter", "starter_left", {{L{51, "FLT START"}, L{109, "OFF"}, L{114, "GND"}, L{52, "GND START"}}}},
    {"Engine_Starter", "starter_right", {{L{51, "FLT START"}, L{109, "OFF"}, L{114, "GND"}, L{52, "GND START"}}}},
    {"Engine_Starter", "ignition", {{L{49, "UPPER"}, L{109, "OFF"}, L{50, "LOWER"}}}},
    {"ART", "art_switch", {{L{44, "NORMAL"}, L{114, "AUTO"}, L{109, "OFF"}}}},
    // Air conditioning and pressurization
    {"Air_Condition", "cockpit_temp", {{L{1, "AUTO"}, L{2, "MAN INCR"}, L{3, "MAN"}, L{4, "MAN DECR"}}}},
    {"Air_Condition", "cabin_temp", {{L{1, "AUTO"}, L{2, "MAN INCR"}, L{3, "MAN"}, L{4, "MAN DECR"}}}},
    {"Air_Condition", "supply_left", {{L{109, "OFF"}, L{118, "AUTO"}, L{44, "HP BLEED OFF"}}}},
    {"Air_Condition", "supply_right", {{L{109, "OFF"}, L{118, "AUTO"}, L{44, "HP BLEED OFF"}}}},
    {"Air_Condition", "temp_select", {{L{60, "CABIN"}, L{61, "DEMAND"}}}},
    {"Air_Condition", "radio_rack_venturi", {{L{62, "NORM"}, L{63, "OPEN"}}}},
    {"Recirculation Fan", "fan_switch", {{L{0, "OFF"}, L{109, "OFF"}, L{41, "ON"}, L{44, "HIGH"}}}},
    {"Cabin_Pressure", "system_selector", {{L{59, "PRIMARY"}, L{58, "STBY"}}}},
    // Hydraulics and brakes
    {"Hydraulic Pumps", "engine1", {{L{92, "HI"}, L{93, "LO"}, L{109, "OFF"}}}},
    {"Hydraulic Pumps", "engine2", {{L{92, "HI"}, L{93, "LO"}, L{109, "OFF"}}}},
    {"Hydraulic Pumps", "transfer", {{L{41, "ON"}, L{114, "CENTRE"}, L{109, "OFF"}}}},
    {"Hydraulic Pumps", "aux", {{L{41, "ON"}, L{109, "OFF"}, L{49, "ON LOWER"}}}},
    {"Auto Brake", "arm", {{L{117, "DISARM"}, L{116, "ARM"}}}},
    {"Auto Brake", "mode", {{L{1, "T.O."}, L{2, "OFF"}, L{3, "MIN"}, L{4, "MED"}, L{5, "MAX"}}}},
    {"Brake Temperature Controls",
     "temp_selector",
     {{L{109, "1"}, L{1, "1"}, L{2, "2"}, L{3, "3"}, L{4, "4"}, L{5, "5"}}}},
    {"Various", "anti_skid", {{L{109, "OFF"}, L{116, "ARM"}}}},
    {"Various", "anti_skid_test", {{L{109, "OFF"}, L{64, "TEST"}}}},
    {"Throttlebox", "horn_silence", {{L{43, "NORM"}, L{109, "SILENCE"}}}},
    // Flight controls
    {"Stabilizer Trim", "arm", {{L{43, "NORM"}, L{114, "CENTRE"}, L{119, "LOWER"}}}},
    {"Longitude Trim",
     "to_flaps",
     {{L{123, "FLAP SET 1"}, L{124, "FLAP SET 2"}, L{125, "FLAP SET 3"}, L{126, "FLAP SET 4"}}}},
    // Warning tests
    {"Various", "stall_test", {{L{65, "TEST 1"}, L{109, "OFF"}, L{66, "TEST 2"}, L{41, "TEST RUNNING"}}}},
    {"Various", "max_speed_warn_test", {{L{65, "TEST 1"}, L{109, "OFF"}, L{66, "TEST 2"}}}},
    {"Various2", "gpws", {{L{49, "UPPER"}, L{114, "CENTRE"}, L{43, "NORM"}, L{64, "TEST"}}}},
    // Lights, ice and rain protection, side panels
    {"Ice_Protection", "emergency_lights", {{L{109, "OFF"}, L{116, "ARM"}, L{41, "ON"}}}},
    {"Ice_Protection", "no_smoking", {{L{44, "AUTO"}, L{109, "OFF"}, L{41, "ON"}}}},
    {"Ice_Protection", "seatbelt", {{L{44, "AUTO"}, L{109, "OFF"}, L{41, "ON"}}}},
    {"Ice_Protection",
     "meter_selector",
     {{L{1, "RAT PROBE"}, L{2, "OFF"}, L{3, "CAPT"}, L{4, "AUX"}, L{5, "F/O"}, L{6, "RUD LIM"}, L{7, "STALL PROBE L"},
       L{8, "STALL PROBE R"}, L{9, "STATIC L"}, L{10, "STATIC R"}}}},
    {"Rain", "wiper", {{L{1, "PARK"}, L{2, "OFF"}, L{3, "SLOW"}, L{4, "FAST"}}}},
    {"Rain", "RES", {{L{43, "NORM"}, L{57, "RES"}}}},
    {"Rain", "air_condition_shutoff_override", {{L{109, "NORM"}, L{44, "OVRD"}}}},
    {"Cockpit_Lights", "circuit_breaker", {{L{109, "OFF"}, L{67, "DIM"}, L{68, "BRT"}}}},
    {"Cockpit_Lights", "standby_compass", {{L{109, "OFF"}, L{67, "DIM"}, L{68, "BRT"}}}},
    {"Cockpit_Lights", "flood", {{L{109, "OFF"}, L{41, "BRT"}, L{69, "DIM"}}}},
    {"External Lights FO", "pos_strobe_lights", {{L{109, "OFF"}, L{94, "POS"}, L{95, "BOTH"}}}},
    {"Side Switches", "alt_static", {{L{43, "NORM"}, L{69, "ALT"}}}},
    {"Various", "yaw_damp", {{L{109, "OFF"}, L{41, "ON"}, L{49, "OVRD"}}}},
    {"Various", "mach_trim_comp", {{L{43, "NORM"}, L{49, "OVRD"}}}},
    {"Various2", "sync", {{L{70, "N1"}, L{109, "OFF"}, L{71, "N2"}}}},
    {"Oxygen Regulator", "supply_regulator_switch", {{L{1, "100% OXYGEN"}, L{2, "NORMAL OXYGEN"}}}},
    {"Oxygen Regulator", "master_switch", {{L{1, "ON"}, L{2, "OFF"}}}},
    {"Flight Recorder", "test_switch", {{L{43, "NORM"}, L{114, "CENTRE"}, L{64, "GND TEST"}}}},
    // Instrument transfer
    {"FDC", "cadc", {{L{53, "BOTH ON 1"}, L{43, "NORM"}, L{54, "BOTH ON 2"}}}},
    {"FDC", "fd_cmd", {{L{53, "BOTH ON 1"}, L{43, "NORM"}, L{54, "BOTH ON 2"}}}},
    {"FDC", "vert_gyro", {{L{55, "BOTH ON 1"}, L{43, "NORM"}, L{56, "BOTH ON 2"}}}},
    {"RMI", "switch_left", {{L{1, "VOR"}, L{2, "ADF"}}}},
    {"RMI", "switch_right", {{L{1, "VOR"}, L{2, "ADF"}}}},
    // Radios and radar
    {"COMM1", "squelch", {{L{43, "OFF"}, L{109, "OFF"}, L{41, "ON"}}}},
    {"COMM2", "squelch", {{L{43, "OFF"}, L{109, "OFF"}, L{41, "ON"}}}},
    {"Audio Panel", "radio_int", {{L{91, "RADIO"}, L{109, "OFF"}, L{90, "INT"}}}},
    {"ADF", "tfr_switch", {{L{74, "PRESET 1"}, L{75, "PRESET 2"}}}},
    {"ADF", "a1_switch", {{L{43, "NORM"}, L{78, "A1"}}}},
    {"ADF", "ant_switch", {{L{76, "ADF"}, L{77, "ANT"}}}},
    {"Transponder", "transfer", {{L{83, "1"}, L{84, "2"}}}},
    {"Transponder", "test", {{L{43, "NORM"}, L{64, "TEST"}}}},
    {"Transponder", "standby", {{L{41, "ON"}, L{58, "STBY"}}}},
    {"Transponder", "mode", {{L{85, "1"}, L{86, "2"}, L{87, "3"}, L{88, "4"}}}},
    {"Radar", "range_switch", {{L{101, "10"}, L{102, "20"}, L{103, "40"}, L{104, "80"}, L{105, "160"}, L{106, "320"}}}},
    {"Radar", "mode_switch", {{L{109, "OFF"}, L{64, "TEST"}, L{107, "WX"}, L{108, "MAP"}}}},
    {"Radar",
     "tilt_switch",
     {{L{1, "15 DN"}, L{2, "10 DN"}, L{3, "5 DN"}, L{4, "0"}, L{5, "5 UP"}, L{6, "10 UP"}, L{7, "15 UP"}}}},
    // Checklists: the mechanical slides and the voice checklist's pages
    {"Checklist", "switch0", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch1", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch2", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch3", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch4", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch5", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch6", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch7", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch8", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch9", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist", "switch10", {{L{1, "OPEN"}, L{2, "CLOSED"}}}},
    {"Checklist2",
     "page",
     {{L{1, "BEFORE STARTING ENGINES"}, L{2, "PRIOR TO ENG START OR PUSH"}, L{3, "TAXI"}, L{4, "BEFORE TAKE-OFF"},
       L{5, "AFTER TAKE-OFF – CLIMB"}, L{6, "CRUISE"}, L{7, "DESCENT"}, L{8, "BEFORE LANDING"},
       L{9, "AFTER LANDING - TAXI"}, L{10, "PARKING"}, L{11, "ORIGINATION PRE-FLIGHT INSPECTION (1/4)"},
       L{12, "ORIGINATION PRE-FLIGHT INSPECTION (2/4)"}, L{13, "ORIGINATION PRE-FLIGHT INSPECTION (3/4)"},
       L{14, "ORIGINATION PRE-FLIGHT INSPECTION (4/4)"}, L{15, "COCKPIT CLEAN-UP INSPECTION"}}}},
};

// The guide resolves rows into a fixed array of MaxControlLabelRows records and reads no row past
// that bound, so a row beyond it would simply be ignored; this assert turns that into a compile
// error. A row's positions array holds MaxPositionLabels (16) entries, and an initializer with
// more already fails to compile; the guide's position list also stops at 16 codes. Two codes may
// share words: Brake Temperature Controls gives 109 and 1 both "1". A click line can then show the
// same label on both sides of its arrow.
static_assert(std::size(rows) <= MaxControlLabelRows);

}  // namespace

// The span views the static array itself, so it stays valid for the whole run and its size is the
// number of rows above. The guide calls it on every lookup and pairs row i with the i-th record it
// resolved on first use; that pairing holds because the array is fixed at compile time.
std::span<const ControlLabelRow> control_label_rows() { return rows; }
