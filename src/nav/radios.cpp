/*
 * Works the radio panels: COMM, NAV, ADF, transponder, audio, DME window and marker lights, all
 * kept in one Radios value. init_radios sets the defaults, and the *_section functions store and
 * reload them, putting each unknown stored code back to its default. Knob and switch functions
 * change a control or send host events. COMM active frequencies are worked out here in BCD and
 * sent back whole. update_radios runs each frame with the host's state: it flashes the marker and
 * reply lights and brings the ident audio flags in line with the panel by sending only the
 * changes.
 */
#include "nav/radios.h"

#include <algorithm>
#include <cmath>

#include "frame/section_io.h"
#include "host/host.h"
#include "host/ids.h"

namespace {

// The MHz count keeps only the last two digits; frequency_mhz adds the 100.
constexpr int32_t MinMhz = 18;   // 118 MHz
constexpr int32_t MaxMhz = 36;   // 136 MHz
constexpr int32_t GridTop = 97;  // the last fraction of a MHz in 25 kHz spacing

bool on_grid(int32_t hundredths) {
  const int32_t d = hundredths % 10;
  // A fraction counts as on the 25 kHz grid when its last digit is 0, 2, 5 or 7, as in 12, 15, 17,
  // 20.
  return d == 0 || d == 2 || d == 5 || d == 7;
}

// Reads the upper two BCD digits: 0x1850 gives 18, and fraction_of gives 50.
int32_t mhz_of(uint32_t bcd) { return bcd_digit(bcd, 3) * 10 + bcd_digit(bcd, 2); }
int32_t fraction_of(uint32_t bcd) { return bcd_digit(bcd, 1) * 10 + bcd_digit(bcd, 0); }

// The nearest grid fraction at or below `f`.
int32_t grid_floor(int32_t f) {
  while (f > 0 && !on_grid(f)) --f;
  // 49 gives 47, 1 gives 0 and 0 stays 0.
  return f;
}

uint32_t comm_bcd(int32_t mhz, int32_t fraction) {
  mhz = std::clamp(mhz, MinMhz, MaxMhz);
  // Only the MHz is clamped; packs four BCD nibbles, so (18, 50) becomes 0x1850.
  return static_cast<uint32_t>((mhz / 10) << 12 | (mhz % 10) << 8 | (fraction / 10) << 4 | fraction % 10);
}

// Each row is a unit (0 or 1), and comm_knob indexes the columns by the CommKnob value cast to
// int.
const uint32_t comm_standby_events[2][4] = {
    {Event::Com1WholeDown, Event::Com1WholeUp, Event::Com1FractionDown, Event::Com1FractionUp},
    {Event::Com2WholeDown, Event::Com2WholeUp, Event::Com2FractionDown, Event::Com2FractionUp},
};
const uint32_t comm_set_events[2] = {Event::Com1ActiveSet, Event::Com2ActiveSet};
const uint32_t comm_swap_events[2] = {Event::Com1Swap, Event::Com2Swap};
const int32_t comm_left_codes[2] = {RadioCode::Comm1Left, RadioCode::Comm2Left};
const int32_t comm_right_codes[2] = {RadioCode::Comm1Right, RadioCode::Comm2Right};

// A stored code taken only when it is one of `allowed`; otherwise the default.
void code_among(SectionIo& io, const char* key, Control& c, int32_t default_code,
                std::initializer_list<int32_t> allowed) {
  io.code(key, c, default_code);
  // Checked only when reading, so a write stores whatever code the control holds.
  if (io.reading() && std::find(allowed.begin(), allowed.end(), c.code) == allowed.end()) {
    set_control(c, default_code);
  }
}

void on_off(SectionIo& io, const char* key, Control& c, int32_t default_code) {
  code_among(io, key, c, default_code, {Code::On, Code::Off});
}

void comm_section(SectionIo& io, CommPanel& p, int unit) {
  code_among(io, "tfr_switch", p.tfr_switch, comm_left_codes[unit], {comm_left_codes[unit], comm_right_codes[unit]});
  // Three squelch codes are kept; SquelchOff is both the default and a separate code from Off.
  code_among(io, "squelch", p.squelch, RadioCode::SquelchOff, {Code::On, Code::Off, RadioCode::SquelchOff});
}

void send_flag(uint32_t on_event, uint32_t off_event, bool wanted, bool heard) {
  // Sends only when the wanted state and the state the host reports differ, so nothing is sent
  // while they agree.
  if (wanted && !heard) send(on_event);
  if (!wanted && heard) send(off_event);
}

}  // namespace

// ---- Life cycle --------------------------------------------------------------------------

void init_radios(Radios& r) {
  // Zeroes every field first, then sets the controls whose defaults are not zero.
  r = Radios{};
  set_control(r.comm1.tfr_switch, RadioCode::Comm1Left);
  set_control(r.comm2.tfr_switch, RadioCode::Comm2Left);
  set_control(r.comm1.squelch, RadioCode::SquelchOff);
  set_control(r.comm2.squelch, RadioCode::SquelchOff);
  set_control(r.adf.tfr_switch, RadioCode::AdfPreset1);
  set_control(r.adf.a1_switch, RadioCode::AdfNorm);
  set_control(r.adf.ant_switch, RadioCode::AdfAdf);
  TransponderPanel& t = r.transponder;
  set_control(t.transfer, RadioCode::XpdrTransfer1);
  set_control(t.test, RadioCode::XpdrTestRest);
  set_control(t.altitude, Code::Off);
  set_control(t.ident, Code::Off);
  set_control(t.standby, RadioCode::XpdrStandby);
  set_control(t.mode, RadioCode::XpdrModeFirst);
  set_control(t.reply_light, Code::Off);
  AudioPanel& a = r.audio;
  for (Control* c : {&a.radio_int, &a.ident, &a.volume_vhf3, &a.volume_pa, &a.volume_int, &a.volume_nav1,
                     &a.volume_nav2, &a.volume_adf1, &a.volume_adf2}) {
    set_control(*c, Code::Off);
  }
  for (Control* c : {&a.volume_vhf1, &a.volume_vhf2, &a.volume_mkr}) set_control(*c, Code::On);
  for (Control& m : r.marker) set_control(m, Code::Off);
}

// A nonzero host selection picks transmitter 1; zero picks 2.
void init_transmitter(Radios& r, double transmit_select) { r.audio.transmitter = transmit_select != 0.0 ? 1 : 2; }

void nav_section(SectionIo& io, Radios& r) {
  io.integer("active_nav_unit", r.active_nav_unit, "0");
  if (io.reading() && r.active_nav_unit != 0 && r.active_nav_unit != 1) r.active_nav_unit = 0;
}

void comm1_section(SectionIo& io, Radios& r) { comm_section(io, r.comm1, 0); }
void comm2_section(SectionIo& io, Radios& r) { comm_section(io, r.comm2, 1); }

void adf_section(SectionIo& io, Radios& r) {
  static const char* const keys[2][4] = {{"adf1_100", "adf1_010", "adf1_001", "adf1_ext"},
                                         {"adf2_100", "adf2_010", "adf2_001", "adf2_ext"}};
  static const char* const defaults[4] = {"3", "3", "6", "0"};
  for (int p = 0; p < 2; ++p) {
    for (int w = 0; w < 4; ++w) {
      int32_t& digit = r.adf.preset[p][w];
      io.integer(keys[p][w], digit, defaults[w]);
      // A stored digit outside 0..9 falls back to its default string's value: 3, 3, 6 or 0.
      if (io.reading() && (digit < 0 || digit > 9)) digit = profile_int(defaults[w]);
    }
  }
  code_among(io, "tfr_switch", r.adf.tfr_switch, RadioCode::AdfPreset1, {RadioCode::AdfPreset1, RadioCode::AdfPreset2});
  code_among(io, "a1_switch", r.adf.a1_switch, RadioCode::AdfNorm, {RadioCode::AdfNorm, RadioCode::AdfA1});
  code_among(io, "ant_switch", r.adf.ant_switch, RadioCode::AdfAdf, {RadioCode::AdfAdf, RadioCode::AdfAnt});
}

void transponder_section(SectionIo& io, Radios& r) {
  TransponderPanel& t = r.transponder;
  code_among(io, "transfer", t.transfer, RadioCode::XpdrTransfer1,
             {RadioCode::XpdrTransfer1, RadioCode::XpdrTransfer2});
  code_among(io, "test", t.test, RadioCode::XpdrTestRest, {RadioCode::XpdrTestRest, RadioCode::XpdrTest});
  on_off(io, "altitude", t.altitude, Code::Off);
  // The ident button is momentary: a stored press comes back released.
  code_among(io, "ident", t.ident, Code::Off, {Code::Off});
  code_among(io, "standby", t.standby, RadioCode::XpdrStandby, {Code::On, RadioCode::XpdrStandby});
  // Only the four listed mode codes are kept; anything else reloads as XpdrModeFirst.
  code_among(io, "mode", t.mode, RadioCode::XpdrModeFirst, {85, 86, 87, 88});
}

void audio_panel_section(SectionIo& io, Radios& r) {
  AudioPanel& a = r.audio;
  // INT is held by the mouse only: a stored INT comes back at the centre.
  code_among(io, "radio_int", a.radio_int, Code::Off, {RadioCode::Radio, Code::Off});
  on_off(io, "ident", a.ident, Code::Off);
  on_off(io, "volume_vhf1", a.volume_vhf1, Code::On);
  on_off(io, "volume_vhf2", a.volume_vhf2, Code::On);
  on_off(io, "volume_vhf3", a.volume_vhf3, Code::Off);
  on_off(io, "volume_pa", a.volume_pa, Code::Off);
  on_off(io, "volume_int", a.volume_int, Code::Off);
  on_off(io, "volume_nav1", a.volume_nav1, Code::Off);
  on_off(io, "volume_nav2", a.volume_nav2, Code::Off);
  on_off(io, "volume_mkr", a.volume_mkr, Code::On);
  on_off(io, "volume_adf1", a.volume_adf1, Code::Off);
  on_off(io, "volume_adf2", a.volume_adf2, Code::Off);
}

void send_receive_both(const Radios& r) {
  const bool both = r.audio.volume_vhf1.code == Code::On && r.audio.volume_vhf2.code == Code::On;
  // Sends 1 only when both VHF1 and VHF2 are on, else 0, with every call.
  send(Event::ReceiveBothCom, both ? 1u : 0u);
}

void update_radios(Radios& r, const RadioInputs& in) {
  // Marker lights: the light of the beacon overhead flashes on the half second.
  if (!in.sim_frozen && in.pulse_500ms) {
    if (in.marker_state == 0) {
      // State 0 clears all three lights; values outside 0..3 leave them as they are.
      for (Control& m : r.marker) set_control(m, Code::Off);
    } else if (in.marker_state >= 1 && in.marker_state <= 3) {
      // State 1 toggles marker[2] and state 3 toggles marker[0], so each half-second pulse flashes
      // one light.
      Control& m = r.marker[static_cast<std::size_t>(3 - in.marker_state)];
      set_control(m, m.code == Code::On ? Code::Off : Code::On);
    }
  }

  // Transponder reply: a flash every two seconds while airborne and on.
  TransponderPanel& t = r.transponder;
  // While TEST is away from rest, the reply light stays on.
  if (t.test.code != RadioCode::XpdrTestRest) {
    set_control(t.reply_light, Code::On);
  } else if (!in.sim_frozen && in.pulse_2s) {
    // Lit only in the update with the two-second pulse and off in every other one, so a reply
    // shows as a short flash.
    set_control(t.reply_light, t.standby.code == Code::On && !in.on_ground ? Code::On : Code::Off);
  } else {
    set_control(t.reply_light, Code::Off);
  }

  // A course of exactly 360 is turned to 0 by one step up and one down.
  if (in.nav1_course == 360.0) {
    send(Event::Nav1CourseUp);
    send(Event::Nav1CourseDown);
  }
  if (in.nav2_course == 360.0) {
    send(Event::Nav2CourseUp);
    send(Event::Nav2CourseDown);
  }

  // Ident audio under the panel's ident master.
  const AudioPanel& a = r.audio;
  // The DME idents follow the NAV volume switch of the same unit; the ADF follows ADF1 only.
  const bool master = a.ident.code == Code::On;
  const bool nav1 = master && a.volume_nav1.code == Code::On;
  const bool nav2 = master && a.volume_nav2.code == Code::On;
  send_flag(Event::Nav1IdentOn, Event::Nav1IdentOff, nav1, in.ident_audio[0]);
  send_flag(Event::Nav2IdentOn, Event::Nav2IdentOff, nav2, in.ident_audio[1]);
  send_flag(Event::Dme1IdentOn, Event::Dme1IdentOff, nav1, in.ident_audio[2]);
  send_flag(Event::Dme2IdentOn, Event::Dme2IdentOff, nav2, in.ident_audio[3]);
  send_flag(Event::AdfIdentOn, Event::AdfIdentOff, master && a.volume_adf1.code == Code::On, in.ident_audio[4]);
  const bool marker = master && a.volume_mkr.code == Code::On;
  // The marker uses one set event with a value of 1 or 0, not an on/off pair.
  if (marker && !in.ident_audio[5]) send(Event::MarkerAudioSet, 1);
  if (!marker && in.ident_audio[5]) send(Event::MarkerAudioSet, 0);

  // The HSI follows the navigation computer while the DFGS steers by it.
  const bool ons = in.roll_mode == 3 || in.roll_mode == 4;
  r.hsi_source = ons ? HsiSource::Ons : HsiSource::VorIls;
}

// ---- COMM frequency arithmetic -------------------------------------------------------------

int32_t bcd_digit(uint32_t bcd, int position) {
  // Nibbles A..F read as 9, so every digit returned is in 0..9.
  return std::min<int32_t>(static_cast<int32_t>((bcd >> (4 * position)) & 0xF), 9);
}

// 0x1850 gives 118.50 MHz.
double frequency_mhz(uint32_t bcd) { return 100.0 + mhz_of(bcd) + fraction_of(bcd) / 100.0; }

uint32_t comm_whole_up(uint32_t bcd) {
  const int32_t mhz = std::clamp(mhz_of(bcd), MinMhz, MaxMhz);
  // Wraps 136 to 118 and snaps the fraction down to the grid: 0x3649 becomes 0x1847.
  return comm_bcd(mhz == MaxMhz ? MinMhz : mhz + 1, grid_floor(fraction_of(bcd)));
}

uint32_t comm_whole_down(uint32_t bcd) {
  const int32_t mhz = std::clamp(mhz_of(bcd), MinMhz, MaxMhz);
  return comm_bcd(mhz == MinMhz ? MaxMhz : mhz - 1, grid_floor(fraction_of(bcd)));
}

uint32_t comm_fraction_up(uint32_t bcd) {
  int32_t f = fraction_of(bcd);
  // At 97 or above the fraction wraps to 00 and the MHz stays the same; otherwise it moves to the
  // next grid value, 47 to 50.
  if (f >= GridTop) {
    f = 0;
  } else {
    do ++f;
    while (!on_grid(f));
  }
  return comm_bcd(mhz_of(bcd), f);
}

uint32_t comm_fraction_down(uint32_t bcd) {
  int32_t f = fraction_of(bcd);
  if (f == 0) {
    // 00 wraps to 97 with the MHz unchanged; 98 and 99 also go to 97; otherwise the fraction drops
    // to the previous grid value, 50 to 47.
    f = GridTop;
  } else if (f > GridTop) {
    f = GridTop;
  } else {
    do --f;
    while (!on_grid(f));
  }
  return comm_bcd(mhz_of(bcd), f);
}

// ---- COMM panels ---------------------------------------------------------------------------

bool comm_window_active(const CommPanel& p, int unit, CommWindow w) {
  // The left window is active unless the switch holds the unit's right code, so an unknown code
  // counts as left.
  const bool left_active = p.tfr_switch.code != comm_right_codes[unit];
  return (w == CommWindow::Left) == left_active;
}

uint32_t comm_window_frequency(const CommPanel& p, int unit, CommWindow w, uint32_t active, uint32_t standby) {
  return comm_window_active(p, unit, w) ? active : standby;
}

void comm_transfer(CommPanel& p, int unit) {
  const bool left = p.tfr_switch.code != comm_right_codes[unit];
  set_control(p.tfr_switch, left ? comm_right_codes[unit] : comm_left_codes[unit]);
  // Flips the panel switch and has the host swap the active and standby frequencies.
  send(comm_swap_events[unit]);
}

void comm_knob(const CommPanel& p, int unit, CommWindow w, CommKnob k, uint32_t active) {
  // The host steps the standby frequency itself. The active one is worked out here and sent whole
  // with the set event.
  if (!comm_window_active(p, unit, w)) {
    send(comm_standby_events[unit][static_cast<int>(k)]);
    return;
  }
  uint32_t next = active;
  switch (k) {
    case CommKnob::WholeDown:
      next = comm_whole_down(active);
      break;
    case CommKnob::WholeUp:
      next = comm_whole_up(active);
      break;
    case CommKnob::FractionDown:
      next = comm_fraction_down(active);
      break;
    case CommKnob::FractionUp:
      next = comm_fraction_up(active);
      break;
  }
  send(comm_set_events[unit], next);
}

// Any code other than On, SquelchOff among them, becomes On.
void comm_squelch(CommPanel& p) { set_control(p.squelch, p.squelch.code == Code::On ? Code::Off : Code::On); }

// ---- NAV panel -----------------------------------------------------------------------------

void nav_select(Radios& r) { r.active_nav_unit = r.active_nav_unit == 0 ? 1 : 0; }

void nav_knob(const Radios& r, NavKnob k) {
  static const uint32_t events[2][6] = {
      {Event::Nav1WholeDown, Event::Nav1WholeUp, Event::Nav1FractionDown, Event::Nav1FractionUp, Event::Nav1CourseDown,
       Event::Nav1CourseUp},
      {Event::Nav2WholeDown, Event::Nav2WholeUp, Event::Nav2FractionDown, Event::Nav2FractionUp, Event::Nav2CourseDown,
       Event::Nav2CourseUp},
  };
  // Unit 2's events are used only when active_nav_unit is exactly 1.
  send(events[r.active_nav_unit == 1 ? 1 : 0][static_cast<int>(k)]);
}

std::array<int32_t, 4> nav_frequency_images(uint32_t bcd, bool shown, bool lamp_test) {
  std::array<int32_t, 4> d{};
  for (int i = 0; i < 4; ++i) {
    // Digits run from most significant, so 0x1090 shows 1, 0, 9, 0. Blanking wins over the lamp
    // test.
    d[static_cast<std::size_t>(i)] = !shown      ? DigitImage::NavBlank
                                     : lamp_test ? DigitImage::LampTest
                                                 : bcd_digit(bcd, 3 - i);
  }
  return d;
}

std::array<int32_t, 3> nav_course_images(double course, bool shown, bool lamp_test) {
  // Rounds and wraps the course: 359.6 shows 000 and -5 shows 355, and a non-finite value shows
  // 000.
  int32_t c = std::isfinite(course) ? static_cast<int32_t>(std::lround(course)) % 360 : 0;
  if (c < 0) c += 360;
  const std::array<int32_t, 3> digits = {c / 100, c / 10 % 10, c % 10};
  std::array<int32_t, 3> d{};
  for (std::size_t i = 0; i < 3; ++i) {
    d[i] = !shown ? DigitImage::NavBlank : lamp_test ? DigitImage::LampTest : digits[i];
  }
  return d;
}

// ---- ADF panel -----------------------------------------------------------------------------

int32_t adf_active_preset(const AdfPanel& p) { return p.tfr_switch.code == RadioCode::AdfPreset2 ? 1 : 0; }

void adf_send_active(const AdfPanel& p) {
  const auto& d = p.preset[static_cast<std::size_t>(adf_active_preset(p))];
  // Sends the first three wheels packed as BCD (3, 3, 6 gives 0x336), then clears the tenths and
  // steps them up once per unit of the fourth wheel.
  send(Event::AdfSet, static_cast<uint32_t>(d[0] * 256 + d[1] * 16 + d[2]));
  send(Event::AdfTenthsClear);
  for (int32_t i = 0; i < d[3]; ++i) send(Event::AdfTenthsUp);
}

void adf_wheel(AdfPanel& p, int preset, int wheel, int direction) {
  if (preset < 0 || preset > 1 || wheel < 0 || wheel > 3) return;
  int32_t& d = p.preset[static_cast<std::size_t>(preset)][static_cast<std::size_t>(wheel)];
  // Wraps 9 to 0 and 0 to 9. The active preset is resent even when the wheel turned belongs to the
  // other preset.
  d = ((d + (direction > 0 ? 1 : -1)) % 10 + 10) % 10;
  adf_send_active(p);
}

void adf_transfer(AdfPanel& p) {
  set_control(p.tfr_switch, adf_active_preset(p) == 0 ? RadioCode::AdfPreset2 : RadioCode::AdfPreset1);
  adf_send_active(p);
}

void adf_a1_switch(Control& a1_switch) {
  set_control(a1_switch, a1_switch.code == RadioCode::AdfA1 ? RadioCode::AdfNorm : RadioCode::AdfA1);
}

void adf_ant_switch(Control& ant_switch) {
  set_control(ant_switch, ant_switch.code == RadioCode::AdfAnt ? RadioCode::AdfAdf : RadioCode::AdfAnt);
}

// ---- DME -----------------------------------------------------------------------------------

DmeWindow dme_window(double distance, bool shown, bool lamp_test) {
  DmeWindow w;
  if (!shown) {
    // Blank takes precedence over the lamp test, which takes precedence over dashes for a negative
    // or non-finite distance.
    w.digit.fill(DigitImage::DmeBlank);
    return w;
  }
  if (lamp_test) {
    w.digit.fill(DigitImage::LampTest);
    w.point = true;
    return w;
  }
  if (!std::isfinite(distance) || distance < 0.0) {
    w.digit.fill(DigitImage::Dashes);
    return w;
  }
  // Caps the distance at 999.9 and shows tenths: 12.34 gives 123, shown as 0, 1, 2, 3.
  const int32_t tenths = static_cast<int32_t>(std::lround(std::min(distance, 999.9) * 10.0));
  w.digit = {tenths / 1000 % 10, tenths / 100 % 10, tenths / 10 % 10, tenths % 10};
  w.point = true;
  return w;
}

// ---- Marker lights -------------------------------------------------------------------------

bool marker_lit(const Radios& r, int light, bool powered, bool lamp_test) {
  // Returns false for a light index outside 0..2 or without power; otherwise the lamp test, a test
  // entry or an On light lights it.
  if (light < 0 || light > 2 || !powered) return false;
  const auto i = static_cast<std::size_t>(light);
  return lamp_test || r.marker_test[i] != 0 || r.marker[i].code == Code::On;
}

// ---- Transponder ---------------------------------------------------------------------------

void transponder_digit(int digit, int direction) {
  static const uint32_t up[4] = {Event::TransponderThousandsUp, Event::TransponderHundredsUp, Event::TransponderTensUp,
                                 Event::TransponderUnitsUp};
  static const uint32_t down[4] = {Event::TransponderThousandsDown, Event::TransponderHundredsDown,
                                   Event::TransponderTensDown, Event::TransponderUnitsDown};
  // Digits 0..3 are thousands through units; a direction of 0 or less steps down.
  if (digit < 0 || digit > 3) return;
  send(direction > 0 ? up[digit] : down[digit]);
}

void transponder_mode(TransponderPanel& p, int direction) {
  const int32_t mode = std::clamp(p.mode.code, RadioCode::XpdrModeFirst, RadioCode::XpdrModeLast);
  set_control(p.mode, std::clamp(mode + (direction > 0 ? 1 : -1), RadioCode::XpdrModeFirst, RadioCode::XpdrModeLast));
}

int32_t transponder_mode_position(const TransponderPanel& p) {
  // Returns a 0-based position; a code outside the range is clamped first.
  return std::clamp(p.mode.code, RadioCode::XpdrModeFirst, RadioCode::XpdrModeLast) - RadioCode::XpdrModeFirst;
}

// ---- Audio panel ---------------------------------------------------------------------------

void audio_vhf_switch(Radios& r, int vhf) {
  // Any value other than 1 selects VHF2. The receive-both flag is resent after each toggle.
  Control& c = vhf == 1 ? r.audio.volume_vhf1 : r.audio.volume_vhf2;
  set_control(c, c.code == Code::On ? Code::Off : Code::On);
  send_receive_both(r);
}

void audio_transmitter(Radios& r, int position) {
  // Positions 1..5 are all stored, but only 1 and 2 send a transmit event.
  if (position < 1 || position > 5) return;
  r.audio.transmitter = position;
  if (position == 1) send(Event::TransmitCom1);
  if (position == 2) send(Event::TransmitCom2);
}

void audio_radio(AudioPanel& a) {
  // Radio toggles to Off, and any other code, INT among them, becomes Radio.
  set_control(a.radio_int, a.radio_int.code == RadioCode::Radio ? Code::Off : RadioCode::Radio);
}

void audio_intercom_press(AudioPanel& a) {
  // A press takes effect only from Off, and the release below acts only on INT, so neither
  // disturbs RADIO.
  if (a.radio_int.code == Code::Off) set_control(a.radio_int, RadioCode::Intercom);
}

void audio_intercom_release(AudioPanel& a) {
  if (a.radio_int.code == RadioCode::Intercom) set_control(a.radio_int, Code::Off);
}
