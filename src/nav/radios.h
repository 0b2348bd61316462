// The radio panels of the pedestal and glareshield: the two VHF COMM panels
// with their two windows and transfer, the NAV panel switched between the two
// receivers, the two-preset ADF, the DME windows, the marker lights, the
// transponder and the audio panel. The simulator owns the receivers; these
// panels show its frequencies, send its tuning and audio events and keep the
// switch positions from one flight to the next.
//
// Frequencies are 16-bit BCD without the leading 1 (0x1845 = 118.45 MHz).
// Anything the simulator hands over is taken to a sane value before use: a
// nibble above 9 reads as 9, a COMM fraction off the 25 kHz grid steps onto it.
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"

struct SectionIo;

namespace RadioCode {
constexpr int32_t Comm1Left = 79;  // COMM1 active frequency in the left window
constexpr int32_t Comm1Right = 80;
constexpr int32_t Comm2Left = 81;
constexpr int32_t Comm2Right = 82;
constexpr int32_t SquelchOff = 43;
constexpr int32_t AdfPreset1 = 74;
constexpr int32_t AdfPreset2 = 75;
constexpr int32_t AdfNorm = 43;  // A1/NORM switch
constexpr int32_t AdfA1 = 78;
constexpr int32_t AdfAdf = 76;  // ADF/ANT switch
constexpr int32_t AdfAnt = 77;
constexpr int32_t XpdrTransfer1 = 83;
constexpr int32_t XpdrTransfer2 = 84;
constexpr int32_t XpdrTestRest = 43;
constexpr int32_t XpdrTest = 64;
constexpr int32_t XpdrStandby = 58;  // standby switch off its 41 position
constexpr int32_t XpdrModeFirst = 85;
constexpr int32_t XpdrModeLast = 88;
constexpr int32_t Intercom = 90;  // RADIO/INT held down
constexpr int32_t Radio = 91;     // RADIO/INT up
}  // namespace RadioCode

// Digit images of the NAV and DME windows besides 0..9.
namespace DigitImage {
constexpr int32_t LampTest = 8;   // all segments
constexpr int32_t DmeBlank = 10;  // DME window dark
constexpr int32_t NavBlank = 11;  // NAV window dark
constexpr int32_t Dashes = 11;    // DME without a station
}  // namespace DigitImage

// Where the HSI takes its course and deviation from.
namespace HsiSource {
constexpr int32_t Ons = 0;     // the navigation computer
constexpr int32_t VorIls = 1;  // the VOR/ILS receivers
}  // namespace HsiSource

struct CommPanel {
  Control tfr_switch;  // which window holds the active frequency
  Control squelch;     // 41 on, 43 rest
};

struct AdfPanel {
  // Two presets of four wheels: hundreds, tens, units, tenths of kHz.
  std::array<std::array<int32_t, 4>, 2> preset{{{3, 3, 6, 0}, {3, 3, 6, 0}}};
  Control tfr_switch;  // 74 preset 1, 75 preset 2
  Control a1_switch;   // 43 NORM, 78 A1
  Control ant_switch;  // 76 ADF, 77 ANT
};

struct TransponderPanel {
  Control transfer;  // 83 / 84
  Control test;      // 43 rest, 64 test
  Control altitude;  // 41 reporting, 109 off
  Control ident;     // 41 while pressed
  Control standby;   // 41 on, 58 standby
  Control mode;      // 85..88
  Control reply_light;
};

struct AudioPanel {
  Control radio_int;  // 91 RADIO, 90 INT held, 109 centre
  Control ident;      // the ident audio master, 41 on
  Control volume_vhf1, volume_vhf2, volume_vhf3, volume_pa, volume_int;
  Control volume_nav1, volume_nav2, volume_mkr, volume_adf1, volume_adf2;
  int32_t transmitter = 2;  // transmitter selector 1..5
};

struct Radios {
  CommPanel comm1;
  CommPanel comm2;
  int32_t active_nav_unit = 0;  // 0: the NAV panel shows and tunes NAV 1; 1: NAV 2
  AdfPanel adf;
  TransponderPanel transponder;
  AudioPanel audio;
  std::array<Control, 3> marker;           // flash states: inner, middle, outer light
  std::array<int32_t, 3> marker_test{};    // 1 while a light's press-to-test area is held
  int32_t hsi_source = HsiSource::VorIls;  // read by the HSI
};

// What the radio step reads, filled each frame by the cycle.
struct RadioInputs {
  bool sim_frozen = false;
  bool pulse_500ms = false;  // the marker lights flash on it
  bool pulse_2s = false;     // the transponder replies on it
  bool on_ground = true;
  int32_t marker_state = 0;  // 0 none, 1 outer, 2 middle, 3 inner
  double nav1_course = 0.0;  // degrees
  double nav2_course = 0.0;
  // The simulator's ident audio flags: NAV1, NAV2, DME1, DME2, ADF, marker.
  std::array<bool, 6> ident_audio{};
  int32_t roll_mode = 0;  // the flight guidance roll mode
};

// ---- Life cycle -------------------------------------------------------------------------
// Connect: every switch at its default, marker lights dark, the transmitter
// selector from the simulator's transmit selection (1 when non-zero, else 2).
void init_radios(Radios& r);
void init_transmitter(Radios& r, double transmit_select);
// The panel-state sections; every value read is taken to a valid position.
void nav_section(SectionIo& io, Radios& r);
void comm1_section(SectionIo& io, Radios& r);
void comm2_section(SectionIo& io, Radios& r);
void adf_section(SectionIo& io, Radios& r);
void transponder_section(SectionIo& io, Radios& r);
void audio_panel_section(SectionIo& io, Radios& r);
// After the audio panel is read: the receive-both event for the VHF switches.
void send_receive_both(const Radios& r);
// Update step 34, every frame whether or not a panel is shown: marker
// flashing, the reply light, course normalisation, ident audio, HSI source.
void update_radios(Radios& r, const RadioInputs& in);

// ---- COMM frequency arithmetic (BCD without the leading 1) ---------------------------------
// A nibble above 9 reads as 9.
int32_t bcd_digit(uint32_t bcd, int position);  // position 0 = lowest nibble
// The frequency a window shows, in MHz with the leading 1 (0x3697: 136.97).
double frequency_mhz(uint32_t bcd);
// MHz 18..36 with wrap; the fraction kept (moved onto the grid).
uint32_t comm_whole_up(uint32_t bcd);
uint32_t comm_whole_down(uint32_t bcd);
// Fraction in 25 kHz steps x0 x2 x5 x7; .97 up wraps to .00 and .00 down to
// .97, the MHz unchanged. An off-grid fraction moves to the next grid value.
uint32_t comm_fraction_up(uint32_t bcd);
uint32_t comm_fraction_down(uint32_t bcd);

// ---- COMM panels ---------------------------------------------------------------------------
enum class CommWindow { Left, Right };
enum class CommKnob { WholeDown, WholeUp, FractionDown, FractionUp };
// True when the window holds the active frequency (its light lit).
bool comm_window_active(const CommPanel& p, int unit, CommWindow w);
// The frequency shown in a window, from the active and standby frequencies.
uint32_t comm_window_frequency(const CommPanel& p, int unit, CommWindow w, uint32_t active, uint32_t standby);
// TFR: the active light moves and active and standby are exchanged.
void comm_transfer(CommPanel& p, int unit);
// A knob on a window: the standby step event, or the computed active set.
void comm_knob(const CommPanel& p, int unit, CommWindow w, CommKnob k, uint32_t active);
void comm_squelch(CommPanel& p);

// ---- NAV panel -----------------------------------------------------------------------------
void nav_select(Radios& r);
enum class NavKnob { WholeDown, WholeUp, FractionDown, FractionUp, CourseDown, CourseUp };
void nav_knob(const Radios& r, NavKnob k);
// The NAV frequency windows' four digits (tens of MHz down to hundredths):
// blank without power or with the FGCP digits off, all segments in the lamp test.
std::array<int32_t, 4> nav_frequency_images(uint32_t bcd, bool shown, bool lamp_test);
std::array<int32_t, 3> nav_course_images(double course, bool shown, bool lamp_test);

// ---- ADF panel -----------------------------------------------------------------------------
int32_t adf_active_preset(const AdfPanel& p);  // 0 or 1
// The active preset to the simulator: set, clear the tenths, raise them.
void adf_send_active(const AdfPanel& p);
// A wheel of a preset stepped up or down (wrapping 0..9); the active preset is sent.
void adf_wheel(AdfPanel& p, int preset, int wheel, int direction);
void adf_transfer(AdfPanel& p);
void adf_a1_switch(Control& a1_switch);    // 43 <-> 78
void adf_ant_switch(Control& ant_switch);  // 76 <-> 77

// ---- DME -----------------------------------------------------------------------------------
struct DmeWindow {
  std::array<int32_t, 4> digit{};  // hundreds, tens, units, tenths
  bool point = false;
};
// `shown`: power and the side panel's digits on. -1 (or anything below) shows
// dashes; distances are held within 0..999.9.
DmeWindow dme_window(double distance, bool shown, bool lamp_test);

// ---- Marker lights -------------------------------------------------------------------------
// light 0 inner (white, flashes over the inner beacon, state 3), 1 middle
// (amber, state 2), 2 outer (blue, state 1).
bool marker_lit(const Radios& r, int light, bool powered, bool lamp_test);

// ---- Transponder ---------------------------------------------------------------------------
void transponder_digit(int digit, int direction);  // digit 0 thousands .. 3 units
void transponder_mode(TransponderPanel& p, int direction);
int32_t transponder_mode_position(const TransponderPanel& p);  // 0..3

// ---- Audio panel ---------------------------------------------------------------------------
void audio_vhf_switch(Radios& r, int vhf);        // 1 or 2: toggles and sends receive-both
void audio_transmitter(Radios& r, int position);  // 1..5
void audio_radio(AudioPanel& a);                  // upper area: 91 <-> 109
void audio_intercom_press(AudioPanel& a);         // lower area held: 90
void audio_intercom_release(AudioPanel& a);
