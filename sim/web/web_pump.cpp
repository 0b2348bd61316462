/*
 * Runs once per simulated frame to turn the simulator's reports and state into stream messages for
 * the pages. pump_web_frame tends direct streams, carries out queued inputs and moves timeline
 * entries and sound reports into pending lists. It then diffs the captured state against what was
 * sent and merges the result into a held message. The held message is published on a cadence, at
 * once after an input, a sound start or stop, or a tooltip, and more rarely while nothing changes.
 * When a page asked for one, a whole state with the recent timeline lines and the playing loops
 * follows.
 */
#include "web/web_pump.h"

#include <cmath>

#include "host.h"

namespace {
// Invalid UTF-8 in a string is replaced instead of making dump throw.
std::string dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

void keep_line(WebPump& p, nlohmann::json line) {
  // recent_lines keeps the last WebRecentLines lines for a whole state; lines holds those not yet
  // sent.
  p.recent_lines.push_back(line);
  while (p.recent_lines.size() > WebRecentLines) p.recent_lines.pop_front();
  p.lines.push_back(std::move(line));
}

void carry_out_inputs(Sim& sim, WebPump& p) {
  if (p.inputs == nullptr) return;
  for (const WebInput& in : p.inputs->take(WebInputsPerFrame)) {
    // prompt_frame makes the next frame send at once, so the page sees the input's effect.
    // input_frame keeps the stream out of its quiet pace.
    p.prompt_frame = p.frames + 1;
    p.input_frame = p.frames;
    const WebInputResult r = apply_web_input(sim, in);
    if (!r.ok) timeline_add(sim.timeline, sim.clock.host_time, "note", "web cockpit", r.why);
    if (in.action == WebAction::Hover && r.ok) {
      p.tooltips.push_back({{"gauge", latin1_to_utf8_text(in.gauge)},
                            {"area", latin1_to_utf8_text(in.area)},
                            {"text", latin1_to_utf8_text(r.tooltip)}});
    }
  }
}

// True when a sound started or stopped (a change of level is not news enough
// to send before the cadence: a wind's volume follows the airspeed every frame).
bool gather_reports(Sim& sim, WebPump& p) {
  bool started_or_stopped = false;
  // Entries are moved out and cleared, so between calls the timeline holds only this frame's
  // entries.
  for (const TimelineEntry& e : sim.timeline.entries) keep_line(p, timeline_line_json(e));
  sim.timeline.entries.clear();
  // sounds_seen indexes sim.sounds, so each report is read once. loops keeps the latest report of
  // each looping id for pages that connect later.
  for (; p.sounds_seen < sim.sounds.size(); ++p.sounds_seen) {
    const SoundReport& r = sim.sounds[p.sounds_seen];
    const auto level = sim.sound_levels.find(r.id);
    nlohmann::json j = sound_report_json(r, level == sim.sound_levels.end() ? nullptr : &level->second);
    if (r.action == SoundAction::Loop) {
      p.loops[r.id] = j;
    } else {
      p.loops.erase(r.id);
    }
    p.sounds.push_back(std::move(j));
    started_or_stopped = true;
  }
  // Levels changed since the last frame: each sound's latest, and a loop a
  // page hears when it connects plays at it.
  if (sim.sound_level_reports == p.levels_seen) return started_or_stopped;
  for (const auto& [id, level] : sim.sound_levels) {
    // Each level carries the report count of its last change; one not newer than levels_seen was
    // sent already.
    if (level.report <= p.levels_seen) continue;
    nlohmann::json j = sound_level_json(id, level, sim.clock.host_time);
    if (const auto loop = p.loops.find(id); loop != p.loops.end()) {
      loop->second["volume"] = j["volume"];
      loop->second["rate"] = j["rate"];
    }
    p.sounds.push_back(std::move(j));
  }
  p.levels_seen = sim.sound_level_reports;
  return started_or_stopped;
}

// A newer message's changes over the held ones: elements and tokens by
// name (the later value wins), reports after the earlier ones.
void hold(nlohmann::json& held, nlohmann::json&& message) {
  if (held.is_null()) {
    held = std::move(message);
    return;
  }
  for (auto& [key, value] : message.items()) {
    nlohmann::json& into = held[key];
    // Example: held elements {"G":{"3":1}} and new ones {"G":{"3":2,"4":5}} merge to
    // {"G":{"3":2,"4":5}}. Arrays such as timeline and sounds are appended, and other keys are
    // replaced.
    if (key == "elements" && into.is_object()) {
      for (auto& [gauge, changes] : value.items())
        for (auto& [index, element] : changes.items()) into[gauge][index] = std::move(element);
    } else if (key == "tokens" && into.is_object()) {
      for (auto& [name, number] : value.items()) into[name] = std::move(number);
    } else if (value.is_array() && into.is_array()) {
      for (auto& entry : value) into.push_back(std::move(entry));
    } else {
      into = std::move(value);
    }
  }
}

// Gains and pitches as a page applies them (a ten-thousandth is below hearing).
double level_number(double v) { return std::round(v * 10000.0) / 10000.0; }

std::string sound_file_name(const std::string& file) {
  std::string name = file;
  const size_t cut = name.find_last_of("/\\");
  if (cut != std::string::npos) name = name.substr(cut + 1);
  // Keeps the base name and adds .wav when it is missing: "snd\\eng" gives "eng.wav" and "eng.wav"
  // stays as it is. An empty name stays empty.
  if (!name.empty() && (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0)) name += ".wav";
  return latin1_to_utf8_text(name);
}
}  // namespace

nlohmann::json timeline_line_json(const TimelineEntry& e) {
  // t is rounded to tenths (12.34 becomes 12.3), and the texts go from Latin-1 to UTF-8.
  nlohmann::json j = {{"t", std::round(e.t * 10.0) / 10.0},
                      {"time", timeline_time(e.t)},
                      {"kind", latin1_to_utf8_text(e.kind)},
                      {"subject", latin1_to_utf8_text(e.subject)},
                      {"detail", latin1_to_utf8_text(e.detail)}};
  if (!e.lines.empty()) {
    nlohmann::json lines = nlohmann::json::array();
    for (const std::string& l : e.lines) lines.push_back(latin1_to_utf8_text(l));
    j["lines"] = lines;
  }
  return j;
}

nlohmann::json sound_report_json(const SoundReport& r, const SoundLevel* level) {
  nlohmann::json j = {{"id", r.id},
                      {"file", sound_file_name(r.file)},
                      {"action", sound_action_name(r.action)},
                      {"t", std::round(r.t * 10.0) / 10.0}};
  if (r.action == SoundAction::Play || r.action == SoundAction::Loop) {
    // Play and loop reports carry the level, or 1.0 when none is known. level_number rounds to
    // four places: 0.123456 becomes 0.1235.
    j["volume"] = level != nullptr ? level_number(level->volume) : 1.0;
    j["rate"] = level != nullptr ? level_number(level->frequency_ratio) : 1.0;
  }
  return j;
}

nlohmann::json sound_level_json(int32_t id, const SoundLevel& level, double t) {
  return {{"id", id},
          {"file", sound_file_name(level.file)},
          {"action", "level"},
          {"volume", level_number(level.volume)},
          {"rate", level_number(level.frequency_ratio)},
          {"t", std::round(t * 10.0) / 10.0}};
}

void pump_web_frame(Sim& sim, WebPump& p) {
  ++p.frames;
  // Direct streams are tended every frame, before anything new is published.
  p.hub->tend_direct();
  // While a script flies, inputs stay queued.
  if (!p.hub->script.load()) carry_out_inputs(sim, p);
  const bool sound_news = gather_reports(sim, p);
  const bool full = p.hub->full_wanted();
  if (p.hub->streams() == 0 && !full) {
    // Nobody watches: the reports wait in the recent lines and loops only.
    p.lines = nullptr;
    p.sounds = nullptr;
    p.tooltips = nullptr;
    return;
  }
  // A frame sends off-cadence when an input was carried out in the frame before, a sound started
  // or stopped, or a hover answered.
  const bool prompt = p.frames == p.prompt_frame || sound_news || !p.tooltips.empty();
  if (!full && !prompt && p.frames % WebFramesPerMessage != 0) return;
  p.now.script = p.hub->script.load();
  capture_state(sim, *p.layout, p.now);
  bool news = false;
  nlohmann::json message = state_diff(*p.layout, p.sent, p.now, &news);
  news = news || !p.lines.empty();  // a hover's answer makes the frame prompt already
  if (!p.lines.empty()) message["timeline"] = std::move(p.lines);
  if (!p.sounds.empty()) message["sounds"] = std::move(p.sounds);
  if (!p.tooltips.empty()) message["tooltips"] = std::move(p.tooltips);
  p.lines = nullptr;
  p.sounds = nullptr;
  p.tooltips = nullptr;
  // Quiet means no whole state was asked, nothing is prompt, nothing changed, and no input came
  // within WebBusyFrames frames.
  const bool quiet = !full && !prompt && !news && p.frames - p.input_frame > WebBusyFrames;
  if (!message.empty()) hold(p.held, std::move(message));
  // Quiet changes keep gathering in held and go out only every WebFramesPerQuietMessage frames,
  // tagged with a glide time.
  if (quiet && p.frames % WebFramesPerQuietMessage != 0) return;
  if (!p.held.empty()) {
    if (quiet) p.held["glide"] = WebQuietGlideSeconds;
    p.hub->publish(dump(p.held));
  }
  p.held = nullptr;
  // The whole state is published after the held changes, so the sequence it covers includes them.
  if (full) {
    nlohmann::json whole = state_json(*p.layout, p.sent);
    whole["full"] = true;
    nlohmann::json lines = nlohmann::json::array();
    for (const nlohmann::json& l : p.recent_lines) lines.push_back(l);
    whole["timeline"] = lines;
    nlohmann::json loops = nlohmann::json::array();
    for (const auto& [id, j] : p.loops) loops.push_back(j);
    whole["loops"] = loops;
    p.hub->publish_full(dump(whole));
  }
}
