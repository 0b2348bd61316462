// The flight's side of the web cockpit, run after every frame: carries out
// the inputs the pages sent, gathers the timeline's new lines and the sound
// reports, and publishes what changed on the panel. While no page is
// connected it reads no element at all.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "host.h"
#include "web/web_hub.h"
#include "web/web_state.h"

struct WebPump {
  const WebLayout* layout = nullptr;
  StateHub* hub = nullptr;
  InputQueue* inputs = nullptr;
  CockpitState sent;  // what the pages were last sent
  CockpitState now;   // read at this frame
  size_t sounds_seen = 0;
  uint64_t levels_seen = 0;                 // the sound level reports taken
  std::deque<nlohmann::json> recent_lines;  // the timeline's last lines, for a page that connects
  // Since the last message; null while there is none, so that an idle frame
  // allocates nothing.
  nlohmann::json lines;                     // timeline lines
  nlohmann::json sounds;                    // sound reports
  nlohmann::json tooltips;                  // answers to hovers
  std::map<int32_t, nlohmann::json> loops;  // sounds looping now
  int64_t frames = 0;
  // A frame whose changes go out whatever the cadence: the one after an
  // input was carried out (its effect is drawn then). -1: none.
  int64_t prompt_frame = -1;
  int64_t input_frame = INT64_MIN / 2;  // the last input carried out
  // Pointer motion waiting for the quiet cadence (null: none).
  nlohmann::json held;
};

// The most inputs carried out in one frame (the rest wait for the next).
constexpr size_t WebInputsPerFrame = 32;
// The timeline lines a page that connects gets first.
constexpr size_t WebRecentLines = 200;
// Changes go out every this many frames (3 a second at one frame a tick;
// the page glides its needles between messages), and at once after an
// input or with a sound starting or stopping, so that a click and what it
// sounds come back without waiting for the cadence.
constexpr int64_t WebFramesPerMessage = 6;
// While nobody has touched the cockpit for WebBusyFrames (ten seconds) and
// only needles, sliders and digit strips move (a parked cockpit's clock, a
// cruise on the autopilot), their motion goes out once a second instead, and
// the page glides through it for as long ("glide": seconds, in such a
// message only). Anything else that changes (a light, a display line, a
// switch, a window, a timeline line, a sound) goes out at the cadence
// above, with the motion held until then.
constexpr int64_t WebFramesPerQuietMessage = 18;
constexpr int64_t WebBusyFrames = 180;
constexpr double WebQuietGlideSeconds = 1.0;

void pump_web_frame(Sim& sim, WebPump& pump);

// One timeline entry and one sound report as the page reads them. A start
// (play, loop) carries the sound's level (`level`, null: full volume at its
// own pitch) as "volume" (gain) and "rate" (pitch); a change of level is an
// entry of its own, action "level".
nlohmann::json timeline_line_json(const TimelineEntry& e);
nlohmann::json sound_report_json(const SoundReport& r, const SoundLevel* level);
nlohmann::json sound_level_json(int32_t id, const SoundLevel& level, double t);
