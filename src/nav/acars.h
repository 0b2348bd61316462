// The ACARS control panel: the flight's identity (departure and destination
// stations, flight number, kept in the panel-state file's "ACARS" section),
// its eight-character display with the UTC clock, the entry of the identity
// on the keypad and the character selectors, and the four OOOI times (gate
// OUT, wheels OFF, wheels ON, gate IN).
//
// The navigation CDU asks for the flight plan named by this identity
// (nav/uplink.h); the departure-plan printout prints it.
#pragma once

#include <cstdint>

struct SectionIo;

// What the display shows (`acars_mode`).
namespace AcarsMode {
constexpr int32_t Blank = 0;
constexpr int32_t Clock = 1;
constexpr int32_t Out = 2;
constexpr int32_t Off = 3;
constexpr int32_t On = 4;
constexpr int32_t In = 5;
constexpr int32_t DeptEntry = 6;
constexpr int32_t DestEntry = 7;
constexpr int32_t FlightEntry = 8;
}  // namespace AcarsMode

struct AcarsIdentity {
  char dept_sta[20] = "////";  // up to 4 characters, "////" while unset
  char dest_sta[20] = "////";
  int32_t flt_no = 0;                // 0..99999
  char acars_text[20] = "        ";  // the display; its first 8 characters are shown
  int32_t acars_mode = AcarsMode::Clock;
  int32_t acars_prev_mode = AcarsMode::Clock;  // restored when a held time key is released
  char acars_edit[20] = "";                    // the station or flight number being entered
  char oooi_out[20] = "--------";              // HHMM zulu once recorded
  char oooi_off[20] = "--------";
  char oooi_on[20] = "--------";
  char oooi_in[20] = "--------";
  int32_t oooi_state = 0;  // 0 at the gate .. 4 in again
};

// The identity as other units print it.
struct AcarsFlight {
  const char* dept_sta;
  const char* dest_sta;
  int32_t flt_no;
};
AcarsFlight acars_identity(const AcarsIdentity& a);

// The UTC clock the display shows: zulu hour and minute, the clock's second.
struct AcarsClock {
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

// Section "ACARS": "dept_sta", "dest_sta" (4 characters read), "flt_no".
void acars_section(SectionIo& io, AcarsIdentity& a);
// Connect: clock shown, OOOI dashes and state 0 (the identity comes from the file).
void init_acars(AcarsIdentity& a);

// The panel's keys.
enum class AcarsKey : int32_t {
  Gmt,
  Out,
  Off,
  On,
  In,
  Clr,
  Ent,
  FltNo,
  DeptSta,
  DestSta,
  Digit0,  // Digit0 + d for the digit d
  Digit9 = Digit0 + 9,
};
constexpr AcarsKey acars_digit(int d) { return static_cast<AcarsKey>(static_cast<int32_t>(AcarsKey::Digit0) + d); }

// Shows mode m (0..8), the current mode becoming the previous one.
void show_acars_mode(AcarsIdentity& a, int32_t m, const AcarsClock& clock);
// A key pressed; OUT, OFF, ON and IN also released (they show their time while held).
void acars_press(AcarsIdentity& a, AcarsKey key, const AcarsClock& clock);
void acars_release(AcarsIdentity& a, AcarsKey key, const AcarsClock& clock);
// Character k (1..4) of a station being entered, one step through 0..9, A..Z
// with wrap-around: direction +1 the next, -1 the previous; a character
// outside the cycle ('/') becomes 'A'. Only while a station is entered.
void acars_step_character(AcarsIdentity& a, int k, int direction);
// Every frame: the clock's text while the clock is shown.
void acars_frame(AcarsIdentity& a, const AcarsClock& clock);

// The image of one display cell: '0'..'9' 0..9, 'A'..'Z' 10..35, '/' 36,
// blank 37 (dark), '-' 39, '+' 40, '.' 41, anything else 38 (every segment).
int32_t acars_character_image(char ch);
constexpr int32_t AcarsDarkImage = 37;
constexpr int32_t AcarsAllSegments = 38;
// Cell 0..7 as drawn: dark without power, every segment in the lamp test.
int32_t acars_cell_image(const AcarsIdentity& a, int cell, bool powered, bool lamp_test);
// The character a cell image stands for ('#' for every segment lit).
char acars_image_character(int32_t image);

// What the OOOI step reads, once a second.
struct OooiInputs {
  bool sim_frozen = false;
  bool pulse_1s_a = false;
  bool parking_brake = true;  // token 323
  bool on_ground = true;      // token 60
  int32_t zulu_hour = 0;      // tokens 6, 7
  int32_t zulu_minute = 0;
};
// Update step 13: OUT when the parking brake is released, OFF at lift-off,
// ON at touchdown, IN when the brake is set again, then ready for the next leg.
void update_oooi(AcarsIdentity& a, const OooiInputs& in);
