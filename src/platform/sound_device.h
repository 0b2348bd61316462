// The sound device: OpenAL Soft. A voice is one loaded clip with its own
// source, volume (hundredths of a decibel, 0 = full), frequency and looping.
//
// Two ways out: the system's playback device when a person listens, or, when
// the host asks for a recording, OpenAL Soft's loopback device rendered in
// step with the tick counter into a WAVE file, so that a run faster than real
// time still yields a true recording. A device that cannot be opened leaves
// every voice silent; nothing else changes, and the host gets one note.
//
// The playback device is asked for only when the machine has some way to
// play sound: asking on a machine without one makes the audio libraries
// print their failures on the standard error, where a user looks for the
// simulator's own errors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wave.h"

struct SoundVoice {
  uint32_t source = 0;  // 0 while not loaded
  uint32_t buffer = 0;
  uint32_t file_rate = 0;  // the clip's own sample rate, for frequency changes
};

// Where a machine shows the ways it can play sound.
struct AudioPlaces {
  std::string devices = "/dev";  // sound cards (snd/pcmC*D*p) and the old sound device (dsp)
  std::string runtime;           // the user's runtime folder: sound servers' sockets (pulse/native, pipewire-0)
  std::string config;            // the user's configuration folder: the audio library's own settings
  std::string home;              // the user's home folder: the same settings in their older place
  bool server_named = false;     // a sound server is named in the environment
  bool drivers_chosen = false;   // the audio library's back-ends are chosen in the environment
};

// The places of this machine and user, from the environment.
AudioPlaces audio_places();

// True when there is a sound card, a sound server, or the user has set up
// the audio library (which may then play or write sound its own way).
bool audio_output_present(const AudioPlaces& places);

// Opens the device (closing any open one first). With a non-empty
// `recording_path` the mix is rendered into that WAVE file (mono, 16-bit,
// 44100 Hz) from tick `now_tick` on. Returns true when a device is ready.
bool sound_device_open(const char* recording_path, double now_tick);
// Finishes the recording (its header gets the final sizes) and closes.
void sound_device_close();
bool sound_device_ready();
bool sound_device_recording();

// Recording only: renders the mix up to tick `now_tick`,
// 44100 / 18 samples per tick. A tick counter that jumps back restarts the
// count from there; a jump forward renders at most one minute.
void sound_device_advance(double now_tick);

// Creates the voice's buffer and source from PCM bytes in `format`; false
// (voice left empty) when there is no device or the device refuses.
bool sound_voice_create(SoundVoice& v, const WaveFormat& format, const std::vector<uint8_t>& pcm);
void sound_voice_play(SoundVoice& v, bool loop);
// Stops and rewinds.
void sound_voice_stop(SoundVoice& v);
bool sound_voice_playing(const SoundVoice& v);
// 0 is full volume, -10000 silence; gain = 10^(v / 2000).
void sound_voice_set_volume(SoundVoice& v, int32_t hundredths_db);
// That gain of a volume in hundredths of a decibel (above 0: 1).
double sound_gain_of(int32_t hundredths_db);
// Plays the clip as if its samples ran at `hz`.
void sound_voice_set_frequency(SoundVoice& v, int32_t hz);
// Stops the voice and frees its source and buffer.
void sound_voice_release(SoundVoice& v);
