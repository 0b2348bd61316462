// The readable record of what happened in the cockpit: windows, lights,
// element values and text lines of shown gauges, sounds, key events, clicks
// and script steps, each stamped with the simulated time. Printed as lines of
// text and, on request, written as JSON lines for tools.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct TimelineEntry {
  double t = 0.0;       // seconds since the simulator started
  std::string kind;     // "window", "light", "element", "text", "sound", "event", ...
  std::string subject;  // what changed: a gauge and element, a window, a sound
  std::string detail;   // its new value or what happened
  // Typed fields for tools (the JSON lines carry those that are set).
  std::string gauge{}, element{};  // an element of a gauge, or a click area
  int line = 0;                    // the script line of a step or check (0: none)
  int pass = -1;                   // a check: 1 held, 0 failed (-1: not a check)
  bool has_value = false;          // the number the element shows
  double value = 0.0;
  bool has_code = false;  // the state code of the control the element shows
  double code = 0.0;
  std::vector<std::string> lines{};  // a screen's lines, printed as a block under the entry
};

struct Timeline {
  std::vector<TimelineEntry> entries;
  bool keep = true;           // keep entries in memory (tests read them)
  std::FILE* text = nullptr;  // where the readable lines go, or null
  std::FILE* json = nullptr;  // where JSON lines go, or null
  std::string script;         // the script running now (in the JSON lines when set)
  // What is printed and written (every entry is still kept): only these
  // kinds when any are given, only entries of this gauge when one is named.
  std::vector<std::string> only_kinds{};
  std::string only_gauge{};
};

// Every kind of entry the timeline makes, for --only.
const std::vector<std::string>& timeline_kinds();

void timeline_add(Timeline& tl, double t, const std::string& kind, const std::string& subject,
                  const std::string& detail);
void timeline_add(Timeline& tl, TimelineEntry e);
// "1:02:03.4" style time stamp.
std::string timeline_time(double t);
// The JSON object of one entry (no trailing newline).
std::string timeline_json(const TimelineEntry& e);
// True when any entry of this kind has a subject and detail containing the given texts.
bool timeline_has(const Timeline& tl, const std::string& kind, const std::string& subject_part,
                  const std::string& detail_part = "");
