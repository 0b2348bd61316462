#include "timeline.h"

#include <cmath>

std::string timeline_time(double t) {
  if (!(t >= 0.0)) t = 0.0;
  const long long tenths = std::llround(t * 10.0);
  const long long h = tenths / 36000;
  const long long m = tenths / 600 % 60;
  const double s = static_cast<double>(tenths % 600) / 10.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%04.1f", h, m, s);
  return buf;
}

namespace {
std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c >= 0x80) {
          // Display bytes are single-byte; keep JSON valid by escaping them
          // as Latin-1 code points (0xBA is the degree mark).
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The display's degree byte shows as the degree sign on a UTF-8 terminal;
// other bytes above 0x7F show as '?'.
std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == 0xBA) {
      out += "\xC2\xBA";
    } else if (c == '\n') {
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

std::string timeline_json(const TimelineEntry& e) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3f", e.t);
  return std::string("{\"t\":") + t + ",\"kind\":" + json_string(e.kind) + ",\"subject\":" + json_string(e.subject) +
         ",\"detail\":" + json_string(e.detail) + "}";
}

void timeline_add(Timeline& tl, double t, const std::string& kind, const std::string& subject,
                  const std::string& detail) {
  TimelineEntry e{t, kind, subject, detail};
  if (tl.text != nullptr) {
    std::fprintf(tl.text, "%10s  %-8s %s%s%s\n", timeline_time(t).c_str(), kind.c_str(), printable(subject).c_str(),
                 detail.empty() ? "" : ": ", printable(detail).c_str());
  }
  if (tl.json != nullptr) std::fprintf(tl.json, "%s\n", timeline_json(e).c_str());
  if (tl.keep) tl.entries.push_back(std::move(e));
}

bool timeline_has(const Timeline& tl, const std::string& kind, const std::string& subject_part,
                  const std::string& detail_part) {
  for (const TimelineEntry& e : tl.entries) {
    if (e.kind == kind && e.subject.find(subject_part) != std::string::npos &&
        e.detail.find(detail_part) != std::string::npos) {
      return true;
    }
  }
  return false;
}
