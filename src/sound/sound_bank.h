// The sound bank: the cockpit's 212 sounds, each one WAVE file under
// "Sound\Korvale\" in the simulator folder, loaded into a fresh voice every
// time it starts, played once or looped, and released when its play time has
// passed or it is stopped. Also the environment sounds (gear wind, spoiler
// wind, brake rub, the minimums tone).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/panel_abi.h"
#include "platform/sound_device.h"

struct Cockpit;

constexpr int32_t SoundCount = 212;

struct SoundInfo {
  const char* file;       // relative to the simulator folder, backslashes
  int16_t length_tenths;  // L: the clip is cut or padded to this length
  int16_t play_ticks;     // T: the voice is released this long after it starts
};

extern const std::array<SoundInfo, SoundCount> sound_table;

namespace SoundId {
constexpr int32_t GearWarning = 0;
constexpr int32_t StabilizerTrim = 1;
constexpr int32_t StabilizerMotion = 2;
constexpr int32_t ToStabilizer = 3;
constexpr int32_t ToSlats = 4;
constexpr int32_t ToFlaps = 5;
constexpr int32_t ToSpoiler = 6;
constexpr int32_t ToBrakes = 7;
constexpr int32_t StallWarning = 8;
constexpr int32_t OverspeedWarning = 9;
constexpr int32_t OverspeedSlatsWarning = 10;
constexpr int32_t AltitudeAlert = 11;
constexpr int32_t AltitudeAlert2 = 12;
constexpr int32_t ApDisconnect = 13;
constexpr int32_t GpwsDontSink = 14;
constexpr int32_t GpwsGlideslope = 15;
constexpr int32_t GpwsSinkrate = 16;
constexpr int32_t GpwsTerrain = 17;
constexpr int32_t GpwsTooLowFlaps = 18;
constexpr int32_t GpwsTooLowGear = 19;
constexpr int32_t GpwsTooLowTerrain = 20;
constexpr int32_t GpwsWhoop = 21;
constexpr int32_t FireRightEngine = 22;
constexpr int32_t FireLeftEngine = 23;
constexpr int32_t FirstChecklist = 24;  // checklist 01 item 00
constexpr int32_t CalloutAltitude01 = 163;
constexpr int32_t CalloutEngineStart01 = 176;
constexpr int32_t CalloutFlaps01 = 180;
constexpr int32_t CalloutGear01 = 186;
constexpr int32_t CalloutTo01 = 189;
constexpr int32_t GroundCom01 = 194;
constexpr int32_t GearWind = 206;
constexpr int32_t SpoilerWind = 207;
constexpr int32_t BrakeRub = 208;
constexpr int32_t AttendantCall = 209;
constexpr int32_t SeatBelt = 210;
constexpr int32_t Minimums = 211;
}  // namespace SoundId

// Items per voice checklist 01..10 (item 00 is the checklist's title).
constexpr std::array<int32_t, 10> checklist_items = {28, 8, 12, 11, 15, 4, 14, 9, 13, 25};
// Sound id of checklist `list` (1..10) item `item`; -1 outside the lists.
int32_t checklist_sound(int32_t list, int32_t item);

// What the crew hears goes to the host's report_sound hook as a SoundAction
// (host/panel_abi.h).

struct SoundBank {
  std::array<SoundVoice, SoundCount> voice{};
  std::array<double, SoundCount> play_end{};  // tick; -1 when no end is pending
  std::array<bool, SoundCount> sounding{};    // started and not yet released
  int32_t last_error = 0;                     // last WAVE reader result, never shown

  // Environment sounds. Volumes are whole decibels -96..0.
  bool gear_wind_playing = false;
  int32_t gear_wind_volume = -96;
  bool spoiler_wind_playing = false;
  int32_t spoiler_wind_volume = -96;
  int32_t spoiler_wind_target = -60;
  bool brake_rub_latch = false;
  bool minimums_playing = false;
  int32_t minimums_frequency = 0;  // Hz last set on the tone, 0 before

  // Each sound's level as the host was last told it (a start is full volume
  // at the clip's own pitch), and the clip's own sample rate (0 while no clip
  // is loaded: its pitch cannot be told then).
  std::array<int32_t, SoundCount> level_db{};
  std::array<double, SoundCount> level_ratio{};
  std::array<uint32_t, SoundCount> file_rate{};

  std::vector<uint8_t> pcm;  // the clip being loaded; reused
};

// Connect: opens the sound device (a recording when the host asks for one),
// no end pending, environment sounds quiet.
void init_sound_bank(Cockpit& c);

// (Re)loads the sound into a new voice, releasing any voice it still held.
// A one-shot's play end becomes now + T.
void load_sound(Cockpit& c, int32_t id, bool looping);
// Nothing when muted or the id is outside 0..211.
void play_sound(Cockpit& c, int32_t id);
void loop_sound(Cockpit& c, int32_t id);
void release_sound(Cockpit& c, int32_t id);
void stop_sound(Cockpit& c, int32_t id);
void stop_loop(Cockpit& c, int32_t id);
// Disconnect: every voice released, the device closed (a recording is
// finished with its final sizes).
void release_all_sounds(Cockpit& c);

// Whole decibels -96..0 on the sound's voice; the frequency in Hz at which
// the voice plays its clip. A sounding sound's new level is reported to the
// host (its report_sound_level hook), a repeated one is not.
void set_sound_volume(Cockpit& c, int32_t id, int32_t decibels);
void set_sound_frequency(Cockpit& c, int32_t id, int32_t hz);
// The gain of whole decibels -96..0 (0 dB: 1).
double sound_gain(int32_t decibels);
bool sound_muted(const Cockpit& c);

// Step 22: environment sounds and the release of finished sounds; also
// renders a recording up to the current tick.
void sound_update(Cockpit& c);

// The indicated-airspeed curve of the wind sounds, in decibels.
double wind_airspeed_curve(double knots);
// Minimums tone frequency h feet above the decision height.
int32_t minimums_frequency(double height_above_dh);
