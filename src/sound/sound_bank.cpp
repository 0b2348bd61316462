/*
 * Plays the cockpit's sounds through the platform sound device, one voice per sound id, and
 * reports starts, stops and level changes to the host's hooks. play_sound and loop_sound reload
 * the clip into a fresh voice on every start via load_sound. load_sound marks the id as sounding
 * and, for a one-shot, sets its play end. sound_update drives the gear wind, spoiler wind, brake
 * rub and minimums tone from simulator tokens. On the one-second pulse it also releases one-shots
 * whose end has passed. init_sound_bank opens the device before use and release_all_sounds closes
 * it.
 */
#include "sound/sound_bank.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "host/host.h"

namespace {

// Every public entry point checks this first, so ids outside 0..211 never index the per-sound
// arrays.
bool valid_id(int32_t id) { return id >= 0 && id < SoundCount; }
std::size_t at(int32_t id) { return static_cast<std::size_t>(id); }

// Tells the host what the crew hears (play, loop or stop).
void report(int32_t id, int32_t action) {
  const PanelServices* s = host_services();
  // Does nothing when the host offers no services or no report_sound hook.
  if (s != nullptr && s->report_sound != nullptr) s->report_sound(id, sound_table[at(id)].file, action);
}

// Tells the host a sounding sound's level (hosts from version 4 on).
void report_level(const SoundBank& b, int32_t id) {
  const PanelServices* s = host_services();
  // Only hosts of version 4 or later receive levels. The decibels are reported as a linear gain
  // together with the pitch ratio.
  if (s != nullptr && s->version >= 4 && s->report_sound_level != nullptr)
    s->report_sound_level(id, sound_gain(b.level_db[at(id)]), b.level_ratio[at(id)]);
}

const char* simulator_folder() {
  const PanelServices* s = host_services();
  return (s != nullptr && s->simulator_folder != nullptr) ? s->simulator_folder() : nullptr;
}

const char* recording_path() {
  const PanelServices* s = host_services();
  return (s != nullptr && s->audio_recording_path != nullptr) ? s->audio_recording_path() : nullptr;
}

// Clamps first, then truncates toward zero. For example, -12.7 becomes -12 and -120 becomes -96.
int32_t clamp_db(double db) { return static_cast<int32_t>(std::clamp(db, -96.0, 0.0)); }

}  // namespace

int32_t checklist_sound(int32_t list, int32_t item) {
  // The id is FirstChecklist, plus the item counts of all earlier lists, plus the item. For list 3
  // item 2 that is 24 + 28 + 8 + 2 = 62. A list outside 1..10, a negative item, or an item at or
  // beyond its list's count gives -1.
  if (list < 1 || list > 10 || item < 0 || item >= checklist_items[static_cast<std::size_t>(list - 1)]) return -1;
  int32_t id = SoundId::FirstChecklist;
  for (int32_t l = 1; l < list; ++l) id += checklist_items[static_cast<std::size_t>(l - 1)];
  return id + item;
}

// An option value of 1 mutes. play_sound and loop_sound then do nothing, and the wind sounds stop.
bool sound_muted(const Cockpit& c) { return c.options.sound == 1; }

void init_sound_bank(Cockpit& c) {
  SoundBank& b = c.sound;
  for (SoundVoice& v : b.voice) sound_voice_release(v);
  // The value -1 means "no end pending" and is the exact sentinel sound_update compares against.
  b.play_end.fill(-1.0);
  b.sounding.fill(false);
  b.gear_wind_playing = false;
  b.gear_wind_volume = -96;
  b.spoiler_wind_playing = false;
  b.spoiler_wind_volume = -96;
  b.spoiler_wind_target = -60;
  b.brake_rub_latch = false;
  b.minimums_playing = false;
  b.minimums_frequency = 0;
  b.level_db.fill(0);
  b.level_ratio.fill(1.0);
  b.file_rate.fill(0);
  // A missing or failing device leaves every sound silent; the bank still
  // keeps its bookkeeping and reports what would sound.
  sound_device_open(recording_path(), now_ticks());
}

void load_sound(Cockpit& c, int32_t id, bool looping) {
  if (!valid_id(id)) return;
  SoundBank& b = c.sound;
  // Releasing first makes every start reload the clip from its file. As a result, the
  // sound_voice_playing check in play_sound and loop_sound sees the new voice.
  sound_voice_release(b.voice[at(id)]);
  const SoundInfo& info = sound_table[at(id)];
  char path[1024];
  WaveFormat format;
  // The rate stays 0 unless the clip loads. A failed load therefore reports no pitch from
  // set_sound_frequency, yet the id is still marked sounding and the start is still reported.
  b.file_rate[at(id)] = 0;
  if (!sim_file_path(simulator_folder(), info.file, path, sizeof path)) {
    b.last_error = WaveError::Open;
  } else {
    b.last_error = load_wave_file(path, info.length_tenths, format, b.pcm);
    if (b.last_error == WaveError::None) {
      sound_voice_create(b.voice[at(id)], format, b.pcm);
      // Voice volume is in hundredths of a decibel, so 0 is full volume.
      sound_voice_set_volume(b.voice[at(id)], 0);
      b.file_rate[at(id)] = format.samples_per_sec;
    }
  }
  // A fresh voice: full volume, the clip's own pitch, as every start is reported.
  b.level_db[at(id)] = 0;
  b.level_ratio[at(id)] = 1.0;
  b.sounding[at(id)] = true;
  // Only one-shots get an end. For example, the gear warning (T = 33) started at tick 1000 is
  // released at the first one-second pulse after tick 1033.
  if (!looping) b.play_end[at(id)] = now_ticks() + info.play_ticks;
}

void play_sound(Cockpit& c, int32_t id) {
  // When muted, nothing is loaded and the host is not told, so a muted start leaves no trace.
  if (sound_muted(c) || !valid_id(id)) return;
  load_sound(c, id, false);
  SoundVoice& v = c.sound.voice[at(id)];
  if (!sound_voice_playing(v)) sound_voice_play(v, false);
  report(id, SoundAction::Play);
}

void loop_sound(Cockpit& c, int32_t id) {
  if (sound_muted(c) || !valid_id(id)) return;
  load_sound(c, id, true);
  SoundVoice& v = c.sound.voice[at(id)];
  if (!sound_voice_playing(v)) sound_voice_play(v, true);
  report(id, SoundAction::Loop);
}

// Releases without telling the host. sound_update uses this when a one-shot's time runs out, so a
// natural end is not reported as a stop.
void release_sound(Cockpit& c, int32_t id) {
  if (!valid_id(id)) return;
  SoundBank& b = c.sound;
  sound_voice_release(b.voice[at(id)]);
  b.play_end[at(id)] = -1.0;
  b.sounding[at(id)] = false;
}

void stop_sound(Cockpit& c, int32_t id) {
  if (!valid_id(id)) return;
  // Read before release_sound clears it, so that only a sound that was actually sounding is
  // reported as stopped. Repeated stops, or stops of never-started ids, tell the host nothing.
  const bool was_sounding = c.sound.sounding[at(id)];
  sound_voice_stop(c.sound.voice[at(id)]);
  release_sound(c, id);
  if (was_sounding) report(id, SoundAction::Stop);
}

void stop_loop(Cockpit& c, int32_t id) { stop_sound(c, id); }

void release_all_sounds(Cockpit& c) {
  for (int32_t id = 0; id < SoundCount; ++id) release_sound(c, id);
  sound_device_close();
}

void set_sound_volume(Cockpit& c, int32_t id, int32_t decibels) {
  if (!valid_id(id)) return;
  SoundBank& b = c.sound;
  // The voice always gets the new volume, for example -20 dB becomes -2000. The host hears about
  // it only while the sound is sounding and only when the level differs from the last one
  // reported.
  const int32_t db = std::clamp(decibels, -96, 0);
  sound_voice_set_volume(b.voice[at(id)], db * 100);
  if (!b.sounding[at(id)] || b.level_db[at(id)] == db) return;
  b.level_db[at(id)] = db;
  report_level(b, id);
}

void set_sound_frequency(Cockpit& c, int32_t id, int32_t hz) {
  if (!valid_id(id)) return;
  SoundBank& b = c.sound;
  sound_voice_set_frequency(b.voice[at(id)], hz);
  const uint32_t rate = b.file_rate[at(id)];
  if (!b.sounding[at(id)] || rate == 0 || hz <= 0) return;
  // The reported pitch is the playback rate over the clip's own rate. For example, 11025 Hz on a
  // 22050 Hz clip gives 0.5. It is reported only when the ratio changes.
  const double ratio = static_cast<double>(hz) / rate;
  if (b.level_ratio[at(id)] == ratio) return;
  b.level_ratio[at(id)] = ratio;
  report_level(b, id);
}

double sound_gain(int32_t decibels) { return sound_gain_of(std::clamp(decibels, -96, 0) * 100); }

// For example, 20 kt gives -66 dB, 70 kt gives -22.5 dB, 100 kt gives -15 dB and 200 kt gives 0
// dB. Faster speeds go above 0 and are clamped by the callers.
double wind_airspeed_curve(double knots) {
  if (knots < 40) return 1.5 * knots - 96.0;
  if (knots < 100) return (knots - 40.0) * 0.25 - 30.0;
  return (knots - 100.0) * 0.15 - 15.0;
}

// The height is 0..50 ft while the tone sounds. At 50 ft the tone is 4050 Hz, at 10 ft it is 12050
// Hz, and at 0 ft it is 14050 Hz.
int32_t minimums_frequency(double height_above_dh) { return static_cast<int32_t>(14050.0 - 200.0 * height_above_dh); }

namespace {

// The gear wind's level: louder with airspeed, softer as the gear retracts.
void set_gear_wind_volume(Cockpit& c, double airspeed, double gear) {
  SoundBank& b = c.sound;
  // Each term is truncated before adding. At 150 kt with the nose gear fully down, -7.5 becomes -7
  // and the gear term is 0, giving -7 dB. With the gear at half travel, 8191.5 / -700 = -11.7
  // becomes -11, giving -18 dB.
  b.gear_wind_volume =
      clamp_db(std::trunc(wind_airspeed_curve(airspeed)) + std::trunc((16383.0 - gear) * (-1.0 / 700.0)));
  set_sound_volume(c, SoundId::GearWind, b.gear_wind_volume);
}

// The loop gets its level on the frame it starts, so a standing aircraft
// with its gear down (at connect) does not hear a burst at full volume.
void gear_wind(Cockpit& c, double airspeed) {
  SoundBank& b = c.sound;
  // A nose gear token of 0 ends the loop; any nonzero value keeps it running or starts it.
  const double gear = token(Token::GearNose);
  if (b.gear_wind_playing) {
    if (gear == 0 || sound_muted(c)) {
      stop_loop(c, SoundId::GearWind);
      b.gear_wind_playing = false;
      return;
    }
    set_gear_wind_volume(c, airspeed, gear);
  } else if (sound_muted(c)) {
    // Harmless while nothing sounds, because stop_sound reports only a sounding sound.
    stop_loop(c, SoundId::GearWind);
  } else if (gear != 0) {
    loop_sound(c, SoundId::GearWind);
    b.gear_wind_playing = true;
    set_gear_wind_volume(c, airspeed, gear);
  }
}

// The speed brake's wind fades to -60 dB when the spoilers are stowed; once
// started the loop keeps running, muted or not.
void spoiler_wind(Cockpit& c, double airspeed) {
  SoundBank& b = c.sound;
  const bool deployed = token(Token::SpoilerLeftPosition) != 0 || token(Token::SpoilerRightPosition) != 0;
  if (b.spoiler_wind_playing) {
    // The volume moves 1 dB per frame toward its target. A start from -96 dB toward -15 dB
    // therefore takes 81 frames. On the frame the loop starts, no volume is set, so the voice
    // stays at load_sound's 0 dB until the next frame.
    b.spoiler_wind_target = deployed ? static_cast<int32_t>(std::trunc(wind_airspeed_curve(airspeed))) : -60;
    if (b.spoiler_wind_volume < b.spoiler_wind_target) ++b.spoiler_wind_volume;
    if (b.spoiler_wind_volume > b.spoiler_wind_target) --b.spoiler_wind_volume;
    b.spoiler_wind_volume = std::clamp(b.spoiler_wind_volume, -96, 0);
    set_sound_volume(c, SoundId::SpoilerWind, b.spoiler_wind_volume);
  } else if (sound_muted(c)) {
    stop_loop(c, SoundId::SpoilerWind);
  } else if (deployed) {
    loop_sound(c, SoundId::SpoilerWind);
    b.spoiler_wind_playing = true;
  }
}

void brake_rub(Cockpit& c, double airspeed) {
  SoundBank& b = c.sound;
  const double brakes = token(Token::BrakeApplication);
  // The latch allows one rub per brake application above 20 kt and is reset when the brakes return
  // to 0. It is checked only on the one-second pulse.
  if (!b.brake_rub_latch && brakes != 0 && airspeed > 20) {
    play_sound(c, SoundId::BrakeRub);
    b.brake_rub_latch = true;
  } else if (b.brake_rub_latch && brakes == 0) {
    b.brake_rub_latch = false;
  }
}

// The minimums tone sounds from 50 ft above the decision height down to it,
// its pitch rising as the aircraft descends. A decision height that is not
// set (-1) gives no tone.
void minimums_tone(Cockpit& c) {
  SoundBank& b = c.sound;
  const SoundInputs& in = c.sound_inputs;
  // The tone runs only airborne, with a decision height set and the alert armed. Otherwise the
  // code below stops it on every frame.
  if (token(Token::OnGround) == 0 && in.decision_height != -1 && in.dh_alert_armed) {
    const double h = token(Token::RadioHeight) * FeetPerMetre - in.decision_height;
    if (h > 0 && h < 50) {
      if (!b.minimums_playing) {
        loop_sound(c, SoundId::Minimums);
        b.minimums_playing = true;
      }
      b.minimums_frequency = minimums_frequency(h);
      set_sound_frequency(c, SoundId::Minimums, b.minimums_frequency);
    } else if (b.minimums_playing && (h > 50 || h < 0)) {
      stop_loop(c, SoundId::Minimums);
      b.minimums_playing = false;
    }
    return;
  }
  stop_loop(c, SoundId::Minimums);
  b.minimums_playing = false;
}

}  // namespace

void sound_update(Cockpit& c) {
  // Advancing first renders any recording up to the current tick before this frame's starts and
  // stops.
  sound_device_advance(now_ticks());
  const double airspeed = token(Token::IndicatedAirspeed);
  gear_wind(c, airspeed);
  spoiler_wind(c, airspeed);
  // Brake rub and the release of finished one-shots run only on the unfrozen one-second pulse. The
  // winds and the minimums tone run on every frame.
  const bool second = !c.frame.sim_frozen && c.frame.pulse[pulse_1s_c];
  if (second) brake_rub(c, airspeed);
  minimums_tone(c);
  if (second) {
    const double now = now_ticks();
    for (int32_t id = 0; id < SoundCount; ++id) {
      const double end = c.sound.play_end[at(id)];
      // The comparison is strict. An end equal to the current tick waits for the next pulse.
      if (end != -1.0 && end < now) release_sound(c, id);
    }
  }
}
