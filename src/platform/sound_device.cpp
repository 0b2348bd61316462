/*
 * Drives a single OpenAL device, either the machine's own playback device or a loopback device
 * whose output is written as a 16-bit PCM WAV file, all held in one file-scope Device record.
 * sound_device_open closes whatever was open, opens the new device and makes its context current.
 * While recording, sound_device_advance renders as many frames as the tick clock says are due and
 * appends them to the file. sound_device_close finishes the header and resets the record. Voices
 * pair one source with one buffer in the current context and must be released while the device is
 * still open.
 */
#define AL_ALEXT_PROTOTYPES
#include "platform/sound_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/notes.h"

namespace {

// The file's sample rate and the loopback render rate; at 18 ticks a second one tick is 44100 / 18
// = 2450 frames.
constexpr int32_t RecordRate = 44100;
constexpr double TicksPerSecond = 18.0;

// The one open device; `wav` is set only while recording, and close resets every field by
// assigning a fresh Device.
struct Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool loopback = false;
  int channels = 1;
  std::FILE* wav = nullptr;
  uint64_t data_bytes = 0;
  double start_tick = 0.0;       // tick at which sample 0 was due
  uint64_t rendered = 0;         // sample frames written so far
  // Compared with `rendered` to rewrite the header about once per second of audio.
  uint64_t header_frames = 0;    // frames the header last counted
  std::vector<int16_t> scratch;  // one second of frames, sized at open
};

Device dev;
// The playback device is tried once per load of the module: a machine
// without one stays silent without asking again at every connect.
bool playback_unavailable = false;

// Little-endian, as RIFF requires: 0x12345678 is stored as 78 56 34 12.
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// Writes the 44-byte header of a 16-bit PCM file with the current sizes.
void write_wav_header() {
  uint8_t h[44];
  std::memcpy(h, "RIFF", 4);
  // The RIFF size counts everything after its own eight bytes: the 36 header bytes that follow
  // plus the data.
  put32(h + 4, static_cast<uint32_t>(36 + dev.data_bytes));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, WaveFormatPcm);
  put16(h + 22, static_cast<uint16_t>(dev.channels));
  put32(h + 24, RecordRate);
  // Bytes per second: for stereo, 44100 * 2 * 2 = 176400.
  put32(h + 28, static_cast<uint32_t>(RecordRate * 2 * dev.channels));
  put16(h + 32, static_cast<uint16_t>(2 * dev.channels));
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, static_cast<uint32_t>(dev.data_bytes));
  std::fseek(dev.wav, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, dev.wav);
  // Seeking back to the end makes the next fwrite of samples append after the data instead of
  // overwriting it.
  std::fseek(dev.wav, 0, SEEK_END);
}

// Prefers mono and falls back to stereo. On any failure the partly opened state stays in `dev` for
// the caller's sound_device_close to release.
bool open_loopback(const char* path) {
  dev.device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (dev.device == nullptr) return false;
  ALCenum channels = ALC_MONO_SOFT;
  dev.channels = 1;
  if (!alcIsRenderFormatSupportedSOFT(dev.device, RecordRate, channels, ALC_SHORT_SOFT)) {
    channels = ALC_STEREO_SOFT;
    dev.channels = 2;
    if (!alcIsRenderFormatSupportedSOFT(dev.device, RecordRate, channels, ALC_SHORT_SOFT)) return false;
  }
  const ALCint attrs[] = {
      ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, RecordRate, 0};
  dev.context = alcCreateContext(dev.device, attrs);
  if (dev.context == nullptr) return false;
  dev.wav = std::fopen(path, "wb");
  if (dev.wav == nullptr) return false;
  dev.loopback = true;
  dev.data_bytes = 0;
  write_wav_header();
  // One second of samples, so that sound_device_advance renders in chunks of at most 44100 frames.
  dev.scratch.assign(static_cast<std::size_t>(RecordRate * dev.channels), 0);
  return true;
}

bool exists(const std::string& path) {
  struct stat st {};
  // An empty path counts as missing rather than being passed to stat.
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// A playback device among the sound cards: "pcmC<card>D<device>p".
bool has_playback_card(const std::string& snd_folder) {
  DIR* dir = ::opendir(snd_folder.c_str());
  if (dir == nullptr) return false;
  bool found = false;
  while (const dirent* e = ::readdir(dir)) {
    const std::size_t n = std::strlen(e->d_name);
    // Matches playback nodes such as "pcmC0D0p"; capture nodes end in 'c' and are skipped.
    if (n > 5 && std::strncmp(e->d_name, "pcmC", 4) == 0 && e->d_name[n - 1] == 'p') {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

AudioPlaces audio_places() {
  AudioPlaces p;
  p.runtime = env("XDG_RUNTIME_DIR");
  // Without XDG_RUNTIME_DIR, the per-user runtime folder is built from the user id, e.g.
  // "/run/user/1000".
  if (p.runtime.empty()) p.runtime = "/run/user/" + std::to_string(::getuid());
  p.home = env("HOME");
  p.config = env("XDG_CONFIG_HOME");
  if (p.config.empty() && !p.home.empty()) p.config = p.home + "/.config";
  p.server_named = !env("PULSE_SERVER").empty();
  p.drivers_chosen = !env("ALSOFT_DRIVERS").empty();
  return p;
}

bool audio_output_present(const AudioPlaces& p) {
  // A named server or a chosen driver counts as present without probing anything, since those
  // settings may point elsewhere.
  if (p.server_named || p.drivers_chosen) return true;
  if (!p.runtime.empty() && (exists(p.runtime + "/pulse/native") || exists(p.runtime + "/pipewire-0"))) return true;
  if (!p.config.empty() && exists(p.config + "/alsoft.conf")) return true;
  if (!p.home.empty() && exists(p.home + "/.alsoftrc")) return true;
  // Only when nothing else is found are the sound cards themselves looked for.
  return has_playback_card(p.devices + "/snd") || exists(p.devices + "/dsp");
}

bool sound_device_open(const char* recording_path, double now_tick) {
  // Closing first finishes the header of any earlier recording and frees the earlier device before
  // the new one replaces it.
  sound_device_close();
  const bool recording = recording_path != nullptr && recording_path[0] != '\0';
  bool ok = false;
  if (recording) {
    ok = open_loopback(recording_path);
    // A failed recording does not set playback_unavailable and does not fall back to playing
    // aloud.
    if (!ok) {
      note_once("sound", std::string("the cockpit's sound cannot be recorded into ") + recording_path +
                             ": the cockpit's sounds are not heard");
    }
  } else if (!playback_unavailable) {
    if (!audio_output_present(audio_places())) {
      note_once("sound", "no sound device on this machine: the cockpit's sounds are not heard");
    } else {
      dev.device = alcOpenDevice(nullptr);
      if (dev.device != nullptr) dev.context = alcCreateContext(dev.device, nullptr);
      ok = dev.context != nullptr;
      if (!ok) note_once("sound", "the sound device cannot be opened: the cockpit's sounds are not heard");
    }
    // After one attempt, success or not, playback is never tried again while this flag holds.
    playback_unavailable = !ok;
  }
  if (ok) ok = alcMakeContextCurrent(dev.context) == ALC_TRUE;
  // Closing here releases a device opened without a usable context and finishes a recording file
  // that was already begun.
  if (!ok) {
    sound_device_close();
    return false;
  }
  // Frame 0 is due at this tick; advance measures every later tick against it.
  dev.start_tick = now_tick;
  dev.rendered = 0;
  return true;
}

void sound_device_close() {
  if (dev.context != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(dev.context);
  }
  if (dev.device != nullptr) alcCloseDevice(dev.device);
  if (dev.wav != nullptr) {
    write_wav_header();
    std::fclose(dev.wav);
  }
  // playback_unavailable is kept, so a closed device is not probed again.
  dev = Device{};
}

bool sound_device_ready() { return dev.context != nullptr; }
bool sound_device_recording() { return dev.context != nullptr && dev.loopback; }

void sound_device_advance(double now_tick) {
  if (!sound_device_recording()) return;
  const double elapsed = now_tick - dev.start_tick;
  if (elapsed < 0) {  // the tick counter went back: continue from here
    // Moves the start so that the frames already rendered end exactly now: with 44100 rendered,
    // start_tick becomes now_tick - 18.
    dev.start_tick = now_tick - static_cast<double>(dev.rendered) * TicksPerSecond / RecordRate;
    return;
  }
  // Frames due since the start: 9 ticks elapsed gives 9 * 44100 / 18 = 22050 frames.
  const auto due = static_cast<uint64_t>(elapsed * RecordRate / TicksPerSecond);
  if (due <= dev.rendered) return;
  uint64_t todo = due - dev.rendered;
  const uint64_t limit = static_cast<uint64_t>(RecordRate) * 60;
  // The limit is 2646000 frames; moving start_tick past the skipped frames stops the next call
  // from seeing them as due again.
  if (todo > limit) {  // a jump far ahead: render one minute, drop the rest
    dev.start_tick += static_cast<double>(todo - limit) * TicksPerSecond / RecordRate;
    todo = limit;
  }
  // 44100 frames per chunk, whatever the channel count, since `scratch` holds one second of
  // frames.
  const uint64_t chunk_frames = dev.scratch.size() / static_cast<std::size_t>(dev.channels);
  while (todo > 0) {
    const uint64_t n = todo < chunk_frames ? todo : chunk_frames;
    alcRenderSamplesSOFT(dev.device, dev.scratch.data(), static_cast<ALCsizei>(n));
    const std::size_t bytes = static_cast<std::size_t>(n) * 2u * static_cast<std::size_t>(dev.channels);
    std::fwrite(dev.scratch.data(), 1, bytes, dev.wav);
    dev.data_bytes += bytes;
    dev.rendered += n;
    todo -= n;
  }
  // Keep the header's sizes current about once a second, so a run that
  // ends without a disconnect still leaves a readable file.
  if (dev.rendered - dev.header_frames >= static_cast<uint64_t>(RecordRate)) {
    write_wav_header();
    dev.header_frames = dev.rendered;
  }
}

bool sound_voice_create(SoundVoice& v, const WaveFormat& format, const std::vector<uint8_t>& pcm) {
  v = SoundVoice{};
  if (!sound_device_ready() || pcm.empty() || !wave_format_playable(format)) return false;
  ALenum al_format = 0;
  if (format.channels == 1) al_format = format.bits_per_sample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  if (format.channels == 2) al_format = format.bits_per_sample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
  // Clears any pending error, so the check that follows reflects only alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return false;
  alBufferData(buffer, al_format, pcm.data(), static_cast<ALsizei>(pcm.size()),
               static_cast<ALsizei>(format.samples_per_sec));
  ALuint source = 0;
  // This alGetError also reports a failed alBufferData.
  if (alGetError() == AL_NO_ERROR) alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) {
    alDeleteBuffers(1, &buffer);
    return false;
  }
  // A cockpit sound comes from the cockpit, not from a place around the
  // listener.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  v.source = source;
  v.buffer = buffer;
  v.file_rate = format.samples_per_sec;
  return true;
}

void sound_voice_play(SoundVoice& v, bool loop) {
  if (v.source == 0) return;
  alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Rewinding makes a voice that is already playing or paused start again from its first sample.
  alSourceRewind(v.source);
  alSourcePlay(v.source);
}

void sound_voice_stop(SoundVoice& v) {
  if (v.source == 0) return;
  alSourceStop(v.source);
  alSourceRewind(v.source);
}

bool sound_voice_playing(const SoundVoice& v) {
  if (v.source == 0) return false;
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

double sound_gain_of(int32_t hundredths_db) {
  if (hundredths_db > 0) hundredths_db = 0;
  // Hundredths of a decibel, never above 0: -2000 gives 10^-1 = 0.1, -600 about 0.5, and -10000 or
  // less is silence.
  return hundredths_db <= -10000 ? 0.0 : std::pow(10.0, hundredths_db / 2000.0);
}

void sound_voice_set_volume(SoundVoice& v, int32_t hundredths_db) {
  if (v.source == 0) return;
  alSourcef(v.source, AL_GAIN, static_cast<ALfloat>(sound_gain_of(hundredths_db)));
}

void sound_voice_set_frequency(SoundVoice& v, int32_t hz) {
  if (v.source == 0 || v.file_rate == 0 || hz <= 0) return;
  // The pitch is the ratio to the file's own rate: 22050 Hz for an 11025 Hz file plays at 2.0.
  alSourcef(v.source, AL_PITCH, static_cast<ALfloat>(static_cast<double>(hz) / v.file_rate));
}

void sound_voice_release(SoundVoice& v) {
  // The names belong to the current context, so they are deleted only while it exists; the buffer
  // is detached first because OpenAL refuses to delete a buffer still attached to a source.
  if (v.source != 0 && sound_device_ready()) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    alDeleteBuffers(1, &v.buffer);
  }
  v = SoundVoice{};
}
