#include "nav/uplink.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "nav/ons.h"
#include "platform/files.h"
#include "platform/notes.h"
#include "platform/paths.h"
#include "platform/profile.h"

#if !defined(_WIN32)
#include <dirent.h>
#endif

namespace {

constexpr std::string_view NoteSubject = "ACARS uplink";

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

char lower(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }
bool alnum(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// A station for the file name: 1..4 letters and digits, lower case, right-aligned in four.
bool station_part(const char* station, char (&out)[5]) {
  if (station == nullptr) return false;
  const std::size_t n = strnlen(station, 20);
  if (n == 0 || n > 4) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (!alnum(station[i])) return false;
  std::memset(out, ' ', 4);
  out[4] = 0;
  for (std::size_t i = 0; i < n; ++i) out[4 - n + i] = lower(station[i]);
  return true;
}

// ---- Decoding the bytes into UTF-8 text ---------------------------------------------------------

// UTF-16 (with or without its mark) into UTF-8; unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  const auto unit = [&](std::size_t i) -> uint32_t {
    const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
    return big_endian ? (a << 8u) | b : (b << 8u) | a;
  };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    uint32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const uint32_t lo = unit(i + 2);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10u) + (lo - 0xDC00);
        i += 2;
      } else {
        cp = 0xFFFD;
      }
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    append_utf8(out, cp);
  }
  return out;
}

// The file's text as UTF-8 (or the plain bytes of an 8-bit file). Only
// UTF-16 is converted, into `storage`; other text is read where it lies.
std::string_view decoded_text(std::string_view bytes, std::string& storage) {
  const auto b = [&](std::size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0u; };
  if (b(0) == 0xFF && b(1) == 0xFE) return storage = utf16_to_utf8(bytes.substr(2), false);
  if (b(0) == 0xFE && b(1) == 0xFF) return storage = utf16_to_utf8(bytes.substr(2), true);
  // UTF-16 without a mark: an XML file starts with '<'.
  if (bytes.size() >= 2 && b(0) == '<' && b(1) == 0) return storage = utf16_to_utf8(bytes, false);
  if (bytes.size() >= 2 && b(0) == 0 && b(1) == '<') return storage = utf16_to_utf8(bytes, true);
  if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return bytes.substr(3);
  return bytes;
}

// ---- Positions and identifiers ------------------------------------------------------------------

// What a byte between the numbers of a position text is: a separator
// (blanks, the degree sign as a lone Latin-1 byte, '*', apostrophe,
// quotation mark), the first byte of the UTF-8 degree sign, or anything
// else. One table lookup a byte.
enum class PositionByte : uint8_t { Other, Between, DegreeLead };
struct PositionBytes {
  PositionByte kind[256] = {};
  constexpr PositionBytes() {
    for (const uint8_t c : {' ', '\t', '\r', '\n', '*', '\'', '"'}) kind[c] = PositionByte::Between;
    kind[0xB0] = PositionByte::Between;
    kind[0xC2] = PositionByte::DegreeLead;
  }
};
constexpr PositionBytes PositionText;

// A position text as a range of bytes, or as a field of a NUL-terminated
// text that ends at its comma (the XML form's "latitude,longitude,altitude").
// Neither end is a digit, a point or a separator, so the readers below stop
// at it without looking for it first.
struct BoundedText {
  const uint8_t* end;
  bool has(const uint8_t* p) const { return p < end; }
};
struct CommaField {
  static bool has(const uint8_t* p) { return *p != 0 && *p != ','; }
};

// An angle: blanks, the hemisphere letter (either case), then up to three
// numbers (degrees, minutes, seconds) with separators between and around
// them, minutes and seconds under 60, at most `max_degrees`. `p` is left
// where the reading stopped: the end of the text when it was readable.
template <typename Text>
bool read_angle(const uint8_t*& p, Text text, char positive, char negative, double max_degrees, double& out) {
  while (text.has(p) && is_blank(static_cast<char>(*p))) ++p;
  if (!text.has(p)) return false;
  const char hemisphere = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
  if (hemisphere != positive && hemisphere != negative) return false;
  ++p;
  // Each number's digits are gathered as one whole number with the places after the point.
  static constexpr double Tenths[19] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,  1e-8, 1e-9,
                                        1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18};
  const auto digit = [&](const uint8_t* q) { return text.has(q) && static_cast<unsigned>(*q - '0') < 10u; };
  const auto point = [&](const uint8_t* q) { return text.has(q) && *q == '.'; };
  double parts[3] = {0.0, 0.0, 0.0};
  int count = 0;
  for (;;) {
    // The separators before the next number (the degree sign in UTF-8 is two bytes).
    while (text.has(p)) {
      const PositionByte kind = PositionText.kind[*p];
      if (kind == PositionByte::Between)
        ++p;
      else if (kind == PositionByte::DegreeLead && text.has(p + 1) && p[1] == 0xB0)
        p += 2;
      else
        break;
    }
    if (!text.has(p)) break;
    if (!digit(p) && !point(p)) return false;  // a byte that is neither
    if (count == 3) return false;
    uint64_t value = 0;
    int digits = 0, places = 0;
    for (; digit(p); ++p, ++digits) value = value * 10u + static_cast<uint64_t>(*p - '0');
    if (point(p)) {
      for (++p; digit(p); ++p, ++digits, ++places) value = value * 10u + static_cast<uint64_t>(*p - '0');
      if (point(p)) return false;  // a second point
    }
    if (digits == 0) return false;  // a point alone
    if (digits > 18) return false;  // far more than any position has
    // At most 18 digits: the whole number fits a signed one, whose conversion is one instruction.
    parts[count++] = static_cast<double>(static_cast<int64_t>(value)) * Tenths[places];
  }
  if (count == 0) return false;
  if (parts[1] >= 60.0 || parts[2] >= 60.0) return false;
  const double degrees = parts[0] + parts[1] * (1.0 / 60.0) + parts[2] * (1.0 / 3600.0);
  if (degrees > max_degrees) return false;
  out = hemisphere == negative ? -degrees : degrees;
  return true;
}

// One identifier: printable characters without blanks, at most `limit`;
// anything else (blanks, control bytes, characters outside ASCII) is left out.
template <typename More>
void copy_ident(const char* p, More more, std::size_t limit, char (&out)[8]) {
  std::size_t n = 0;
  for (; more(p) && n < limit && n < sizeof out - 1; ++p)
    if (*p > ' ' && *p < 127) out[n++] = *p;
  out[n] = 0;
}
void copy_ident(std::string_view text, std::size_t limit, char (&out)[8]) {
  const char* end = text.data() + text.size();
  copy_ident(text.data(), [end](const char* p) { return p < end; }, limit, out);
}
void copy_ident(const char* text, std::size_t limit, char (&out)[8]) {
  copy_ident(text, [](const char* p) { return *p != 0; }, limit, out);
}

// Stores a readable waypoint, or counts it left out beyond the 99th.
void take_waypoint(nav_plan& plan, UplinkReport& report, const char (&ident)[8], double lat, double lon) {
  if (plan.count >= MaxUplinkWaypoints) {
    ++report.left_out;
    return;
  }
  nav_waypoint& w = plan.waypoints[plan.count];  // cleared with the plan
  // Into the cleared six-blank field without the terminator: a shorter
  // identifier keeps the trailing blanks, as every plan's records do.
  for (std::size_t i = 0; i < 6 && ident[i] != 0; ++i) w.ident[i] = ident[i];
  w.lat = lat;
  w.lon = lon;
  ++plan.count;
}

// ---- XML ------------------------------------------------------------------------------------------

// Element names are compared without regard to capitals, the exact
// spelling first (the simulator's own files).
bool element_named(const pugi::xml_node& node, const char* name) {
  const char* n = node.name();  // "" for text: only elements have names here
  return std::strcmp(n, name) == 0 || equal_any_case(n, name);
}

// A depth-first walk of the nodes below `top` in document order, counting
// its depth instead of comparing nodes (each a call into the parser's library).
class NodeWalk {
 public:
  explicit NodeWalk(const pugi::xml_node& top) : node_(top.first_child()) {}
  const pugi::xml_node& node() const { return node_; }
  // On to the next node: into this one's children unless `descend` is false.
  void next(bool descend) {
    if (descend) {
      if (pugi::xml_node child = node_.first_child()) {
        node_ = child;
        ++depth_;
        return;
      }
    }
    for (;;) {
      if (pugi::xml_node sibling = node_.next_sibling()) {
        node_ = sibling;
        return;
      }
      if (depth_ == 0) {
        node_ = pugi::xml_node();
        return;
      }
      node_ = node_.parent();
      --depth_;
    }
  }

 private:
  pugi::xml_node node_;
  int depth_ = 0;  // below the first level
};

// The first element named `name` below `top`, in document order.
pugi::xml_node first_below(const pugi::xml_node& top, const char* name) {
  for (NodeWalk walk(top); walk.node(); walk.next(true))
    if (element_named(walk.node(), name)) return walk.node();
  return {};
}

// One waypoint element: its own position and its own identifier, from
// "ICAOIdent" (at most 5 characters) or, when that has none to show, its id
// attribute (at most 6).
void take_xml_waypoint(const pugi::xml_node& waypoint, nav_plan& plan, UplinkReport& report) {
  // As the simulator writes it the position is a child and the identifier
  // is in the "ICAO" child; other tools' nesting and capitals are searched
  // for. An element's text is kept in the element by the parser (else it is
  // its first CDATA section), entities decoded.
  const pugi::xml_node position = waypoint.child("WorldPosition");
  const char* pos = position.child_value();
  if (pos[0] == 0) pos = first_below(waypoint, "WorldPosition").child_value();
  // "N47° 26' 56.40\",W122° 18' 34.20\",+000433.00": latitude, longitude,
  // altitude. The altitude is not needed, so the text is read up to the
  // longitude's end and no further.
  const auto* p = reinterpret_cast<const uint8_t*>(pos);
  double lat = 0.0, lon = 0.0;
  const bool readable = read_angle(p, CommaField{}, 'N', 'S', 90.0, lat) && *p == ',' &&
                        read_angle(++p, CommaField{}, 'W', 'E', 180.0, lon);
  if (!readable) {
    ++report.skipped;
    return;
  }
  char ident[8];
  // The simulator writes the "ICAO" block after the position: looked for
  // there first, then among all the waypoint's elements.
  pugi::xml_node icao = position.next_sibling("ICAO");
  if (!icao) icao = waypoint.child("ICAO");
  copy_ident(icao.child_value("ICAOIdent"), 5, ident);
  if (ident[0] == 0) copy_ident(first_below(waypoint, "ICAOIdent").child_value(), 5, ident);
  if (ident[0] == 0) copy_ident(waypoint.attribute("id").value(), 6, ident);
  take_waypoint(plan, report, ident, lat, lon);
}

// The XML form, parsed in place (the parser writes into `text`): every
// "ATCWaypoint" element, in document order, gives one waypoint. False when
// the document is damaged (cut short, tags that do not match, not XML).
bool read_xml_form(char* text, std::size_t size, nav_plan& plan, UplinkReport& report) {
  pugi::xml_document document;
  // Text, CDATA and entities are all the plan needs: no line-end or
  // attribute white-space rewriting, no comments or declarations kept; an
  // element's text is kept in the element itself rather than a node of its own.
  const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_embed_pcdata;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(text, size, options, pugi::encoding_utf8);
  if (!parsed) return false;
  for (NodeWalk walk(document); walk.node();) {
    const bool waypoint = element_named(walk.node(), "ATCWaypoint");
    if (waypoint) take_xml_waypoint(walk.node(), plan, report);
    walk.next(!waypoint);  // a waypoint's own elements are its own
  }
  return true;
}

// ---- INI ------------------------------------------------------------------------------------------

std::vector<std::string_view> split_fields(std::string_view value) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t c = value.find(',');
    fields.push_back(trim(value.substr(0, c)));
    if (c == std::string_view::npos) return fields;
    value.remove_prefix(c + 1);
  }
}

// One "waypoint.N" value in one of the two forms. The identifier is field 4
// (the first form, whose first field is often empty) or field 1; after it
// one non-empty field (the type) is passed over and the next two non-empty
// ones are the latitude and the longitude.
bool ini_waypoint(std::string_view value, bool first_form, char (&ident)[8], double& lat, double& lon) {
  const std::vector<std::string_view> f = split_fields(value);
  const std::size_t ident_at = first_form ? 3 : 0;
  if (f.size() <= ident_at) return false;
  std::string_view rest[3];
  std::size_t found = 0;
  for (std::size_t i = ident_at + 1; i < f.size() && found < 3; ++i)
    if (!f[i].empty()) rest[found++] = f[i];
  if (found < 3) return false;
  if (!parse_uplink_angle(rest[1], 'N', 'S', 90.0, lat) || !parse_uplink_angle(rest[2], 'W', 'E', 180.0, lon))
    return false;
  copy_ident(f[ident_at], 6, ident);
  return true;
}

void read_ini_form(const ProfileFile& file, bool first_form, nav_plan& plan, UplinkReport& report) {
  char key[24];
  for (int n = 0;; ++n) {
    std::snprintf(key, sizeof key, "waypoint.%d", n);
    std::string_view value;
    if (!profile_find(file, "flightplan", key, value)) return;
    char ident[8];
    double lat = 0.0, lon = 0.0;
    if (ini_waypoint(value, first_form, ident, lat, lon))
      take_waypoint(plan, report, ident, lat, lon);
    else
      ++report.skipped;
  }
}

void note(const std::string& text) { note_once(NoteSubject, text); }

}  // namespace

const char* uplink_failure_text(UplinkFailure failure) {
  switch (failure) {
    case UplinkFailure::FileNotFound:
      return "FILE NOT FOUND  ";
    case UplinkFailure::FileDamaged:
      return "FILE DAMAGED    ";
    case UplinkFailure::NoWaypoints:
      return "NO WAYPOINTS    ";
    case UplinkFailure::FileTooLarge:
      return "FILE TOO LARGE  ";
    default:
      return "                ";
  }
}

bool parse_uplink_angle(std::string_view text, char positive, char negative, double max_degrees, double& out) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return read_angle(p, BoundedText{p + text.size()}, positive, negative, max_degrees, out);
}

bool uplink_file_name(const char* dept_sta, const char* dest_sta, int32_t flt_no, char (&out)[32]) {
  out[0] = 0;
  char dept[5], dest[5];
  if (!station_part(dept_sta, dept) || !station_part(dest_sta, dest)) return false;
  if (flt_no < 0 || flt_no > 99999) return false;
  std::snprintf(out, sizeof out, "%4s-%4s-%d.PLN", dept, dest, static_cast<int>(flt_no));
  return true;
}

bool uplink_file_path(const UplinkRequest& r, char (&out)[MaxUplinkPath]) {
  out[0] = 0;
  char name[32];
  if (!uplink_file_name(r.dept_sta, r.dest_sta, r.flt_no, name)) return false;
  // Built in `out` piece by piece; a path that does not fit is no path.
  std::size_t used = 0;
  const auto append = [&](std::string_view piece) {
    if (piece.size() >= MaxUplinkPath - used) return false;
    std::memcpy(out + used, piece.data(), piece.size());
    used += piece.size();
    return true;
  };
  const auto separator = [&] { return append(std::string_view(&PathSeparator, 1)); };
  bool fits = true;
  if (r.folder_override) {
    const std::string_view f = r.override_folder != nullptr ? r.override_folder : "";
    if (trim(f).empty()) return false;
    const bool absolute = is_path_separator(f.front()) || (f.size() >= 2 && f[1] == ':');
#if !defined(_WIN32)
    if (f.size() >= 2 && f[1] == ':') return false;  // a drive letter names nothing here
#endif
    if (!absolute && r.simulator_folder != nullptr && r.simulator_folder[0] != 0)
      fits = append(r.simulator_folder) && separator();
    fits = fits && append(f);
  } else {
    if (r.documents_folder != nullptr && r.documents_folder[0] != 0) fits = append(r.documents_folder) && separator();
    fits = fits && append("Flight Simulator X Files");
  }
  if (!fits) {
    out[0] = 0;
    return false;
  }
  for (std::size_t i = 0; i < used; ++i)
    if (is_path_separator(out[i])) out[i] = PathSeparator;
  while (used > 1 && out[used - 1] == PathSeparator) --used;
  if (!separator() || !append(name)) {
    out[0] = 0;
    return false;
  }
  out[used] = 0;
  return true;
}

namespace {

// The read of the file's bytes, which the XML parser may write into, into
// a plan already cleared.
UplinkReport parse_plan_bytes(std::string& bytes, nav_plan& plan) {
  UplinkReport report;
  std::string storage;
  const std::string_view text = decoded_text(bytes, storage);
  if (text.find('\0') != std::string_view::npos) {
    report.failure = UplinkFailure::FileDamaged;  // not a text file
    return report;
  }
  const std::string_view body = trim(text);
  if (!body.empty() && body.front() == '<') {
    // The text lies in `bytes` (past a byte-order mark) or, converted from UTF-16, in `storage`.
    char* writable = text.data() == storage.data() ? storage.data() : bytes.data() + (text.data() - bytes.data());
    if (!read_xml_form(writable, text.size(), plan, report)) {
      clear_plan(plan);
      report = UplinkReport{};
      report.failure = UplinkFailure::FileDamaged;
      return report;
    }
  } else if (!body.empty()) {
    ProfileFile file;
    parse_profile(file, bytes);
    read_ini_form(file, true, plan, report);
    if (plan.count == 0) {
      report = UplinkReport{};
      read_ini_form(file, false, plan, report);
    }
  }
  report.taken = plan.count;
  if (plan.count == 0) {
    clear_plan(plan);
    report.failure = UplinkFailure::NoWaypoints;
  }
  return report;
}

}  // namespace

UplinkReport parse_uplink(std::string_view bytes, nav_plan& plan) {
  clear_plan(plan);
  std::string copy(bytes);
  return parse_plan_bytes(copy, plan);
}

UplinkReport read_uplink(nav_plan& plan, const UplinkRequest& request, PresentPosition position) {
  clear_plan(plan);
  UplinkReport report;
  char path[MaxUplinkPath];
  if (!uplink_file_path(request, path)) {
    note("no flight-plan file can be named from the stations, the flight number and the folder");
    report.failure = UplinkFailure::FileNotFound;
    return report;
  }
  std::string bytes;
  FileCheck check;
  ReadResult got = read_regular_file(path, MaxUplinkBytes, bytes, check);
#if !defined(_WIN32)
  // A case-sensitive file system: the same name in other capitals ("KSEA-KPDX-123.pln").
  if (got == ReadResult::Missing) {
    char* slash = std::strrchr(path, PathSeparator);
    if (slash != nullptr) {
      const std::string folder(path, static_cast<std::size_t>(slash - path));
      const std::string_view wanted(slash + 1);
      std::string match;
      if (DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
          const std::string_view n(e->d_name);
          if (equal_any_case(n, wanted) && (match.empty() || n < match)) match.assign(n);
        }
        ::closedir(dir);
      }
      if (!match.empty()) {
        const std::string found = folder + PathSeparator + match;
        if (found.size() < MaxUplinkPath) {
          std::snprintf(path, sizeof path, "%s", found.c_str());
          got = read_regular_file(path, MaxUplinkBytes, bytes, check);
        }
      }
    }
  }
#endif
  switch (got) {
    case ReadResult::Read:
      break;
    case ReadResult::TooLarge:
      note(std::string("flight plan larger than 1 MiB, not read: ") + path);
      report.failure = UplinkFailure::FileTooLarge;
      return report;
    case ReadResult::Failed:
      if (check.kind != FileKind::NoAccess) {
        note(std::string("flight plan could not be read: ") + path);
        report.failure = UplinkFailure::FileDamaged;
        return report;
      }
      [[fallthrough]];
    default:
      note(std::string("no flight-plan file ") + path +
           (check.kind == FileKind::Missing ? "" : std::string(" (") + file_kind_text(check.kind) + ")"));
      report.failure = UplinkFailure::FileNotFound;
      return report;
  }
  report = parse_plan_bytes(bytes, plan);
  if (report.failure == UplinkFailure::FileDamaged) note(std::string("flight plan damaged, not taken: ") + path);
  if (report.failure == UplinkFailure::NoWaypoints) note(std::string("flight plan without waypoints: ") + path);
  if (report.skipped > 0)
    note(std::to_string(report.skipped) + " waypoint(s) without a readable position skipped in " + path);
  if (report.left_out > 0)
    note("flight plan cut at 99 waypoints, " + std::to_string(report.left_out) + " left out of " + path);
  if (report.failure == UplinkFailure::None) recompute_legs(plan, position);
  return report;
}
