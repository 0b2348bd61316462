/*
 * Formats and routes timeline entries. timeline_add sends each entry that passes the kind and
 * gauge filters to a text stream and a JSON-lines stream, whichever are set. When keep is set it
 * also stores every entry in memory, shown or not, and timeline_has searches only those stored
 * entries. The text output turns display bytes into terminal-safe text. The JSON output converts
 * them from Latin-1 to UTF-8 and dumps with ASCII escapes, so each entry stays on one line.
 */
#include "timeline.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

std::string timeline_time(double t) {
  // The negated test also turns NaN into 0.
  if (!(t >= 0.0)) t = 0.0;
  // Rounding to tenths first keeps the carry right: 59.96 becomes 600 tenths and gives
  // "0:01:00.0", not "0:00:60.0".
  const long long tenths = std::llround(t * 10.0);
  const long long h = tenths / 36000;
  const long long m = tenths / 600 % 60;
  const double s = static_cast<double>(tenths % 600) / 10.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%04.1f", h, m, s);
  return buf;
}

namespace {
// Display bytes are single-byte; as JSON text they are Latin-1 code points
// (0xBA the degree mark), carried as UTF-8 and written as \u escapes.
std::string latin1_to_utf8(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Each byte from 0x80 up becomes two UTF-8 bytes; 0xBA becomes 0xC2 0xBA.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The display's degree byte shows as the degree sign on a UTF-8 terminal;
// other bytes above 0x7F show as '?'.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == 0xBA) {
      out += "\xC2\xBA";
    } else if (c == '\n') {
      // A newline is shown as the two characters \n so an entry stays on one line.
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      out += '?';
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}
}  // namespace

namespace {
nlohmann::ordered_json entry_object(const TimelineEntry& e) {
  nlohmann::ordered_json j;
  j["t"] = std::round(e.t * 1000.0) / 1000.0;  // to the millisecond
  j["time"] = timeline_time(e.t);
  j["kind"] = latin1_to_utf8(e.kind);
  j["subject"] = latin1_to_utf8(e.subject);
  j["detail"] = latin1_to_utf8(e.detail);
  if (!e.gauge.empty()) j["gauge"] = latin1_to_utf8(e.gauge);
  if (!e.element.empty()) j["element"] = latin1_to_utf8(e.element);
  // Only finite numbers are written, because JSON has no NaN or infinity; pass -1 means no
  // verdict, 1 means true and any other value means false.
  if (e.has_value && std::isfinite(e.value)) j["value"] = e.value;
  if (e.has_code && std::isfinite(e.code)) j["code"] = e.code;
  if (e.line > 0) j["line"] = e.line;
  if (e.pass >= 0) j["pass"] = e.pass == 1;
  if (!e.lines.empty()) {
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (const std::string& line : e.lines) lines.push_back(latin1_to_utf8(line));
    j["lines"] = lines;
  }
  return j;
}
}  // namespace

std::string timeline_json(const TimelineEntry& e) {
  return entry_object(e).dump(-1, ' ', true);  // ASCII only: one line, whatever the bytes
}

const std::vector<std::string>& timeline_kinds() {
  static const std::vector<std::string> kinds{"state",  "window", "light",  "element", "text",   "screen",
                                              "sound",  "event",  "launch", "reload",  "step",   "check",
                                              "FAILED", "say",    "place",  "tooltip", "flight", "note"};
  return kinds;
}

void timeline_add(Timeline& tl, TimelineEntry e) {
  const bool shown =
      (tl.only_kinds.empty() || std::find(tl.only_kinds.begin(), tl.only_kinds.end(), e.kind) != tl.only_kinds.end()) &&
      (tl.only_gauge.empty() || e.gauge == tl.only_gauge);
  // Filtered-out entries are still stored when keep is set, so timeline_has finds them whatever
  // the filters are.
  if (!shown) {
    if (tl.keep) tl.entries.push_back(std::move(e));
    return;
  }
  if (tl.text != nullptr) {
    std::fprintf(tl.text, "%10s  %-8s %s%s%s\n", timeline_time(e.t).c_str(), e.kind.c_str(),
                 printable(e.subject).c_str(), e.detail.empty() ? "" : ": ", printable(e.detail).c_str());
    // 21 spaces line up under the subject (10 for the time, 2, 8 for the kind, 1); the '|' fences
    // make trailing spaces visible.
    for (const std::string& line : e.lines) std::fprintf(tl.text, "%21s|%s|\n", "", printable(line).c_str());
  }
  if (tl.json != nullptr) {
    nlohmann::ordered_json j = entry_object(e);
    // The script name goes only to the live JSON stream, not into timeline_json.
    if (!tl.script.empty()) j["script"] = latin1_to_utf8(tl.script);
    std::fprintf(tl.json, "%s\n", j.dump(-1, ' ', true).c_str());
  }
  if (tl.keep) tl.entries.push_back(std::move(e));
}

void timeline_add(Timeline& tl, double t, const std::string& kind, const std::string& subject,
                  const std::string& detail) {
  TimelineEntry e;
  e.t = t;
  e.kind = kind;
  e.subject = subject;
  e.detail = detail;
  timeline_add(tl, std::move(e));
}

bool timeline_has(const Timeline& tl, const std::string& kind, const std::string& subject_part,
                  const std::string& detail_part) {
  // The kind must match exactly, while the subject and detail match by substring, so an empty part
  // matches anything.
  for (const TimelineEntry& e : tl.entries) {
    if (e.kind == kind && e.subject.find(subject_part) != std::string::npos &&
        e.detail.find(detail_part) != std::string::npos) {
      return true;
    }
  }
  return false;
}
