#include "nav/uplink.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "nav/ons.h"
#include "platform/files.h"
#include "platform/notes.h"
#include "platform/profile.h"

#if !defined(_WIN32)
#include <dirent.h>
#endif

namespace {

constexpr std::string_view NoteSubject = "ACARS uplink";

#if defined(_WIN32)
constexpr char Separator = '\\';
#else
constexpr char Separator = '/';
#endif

bool is_separator(char ch) { return ch == '\\' || ch == '/'; }
bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// What ends an XML name (a blank, '>', '/', '=' or '<') and what is a blank,
// one table lookup a byte: names are most of a plan file's markup.
struct ByteClasses {
  bool ends_name[256] = {};
  bool blank[256] = {};
  constexpr ByteClasses() {
    for (const char ch : {' ', '\t', '\r', '\n'})
      blank[static_cast<uint8_t>(ch)] = ends_name[static_cast<uint8_t>(ch)] = true;
    for (const char ch : {'>', '/', '=', '<'}) ends_name[static_cast<uint8_t>(ch)] = true;
  }
};
constexpr ByteClasses Bytes;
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

void append_utf8_cp(std::string& out, uint32_t cp) { append_utf8(out, cp); }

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
    append_utf8_cp(out, cp);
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

// An unsigned decimal number at the front of `s` ("26", "26.94", ".5"); false without a digit.
bool take_number(std::string_view& s, double& out) {
  // The fraction's digits as a whole number, divided once at the end.
  constexpr double Tens[24] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23};
  double whole = 0.0, fraction = 0.0;
  int places = 0;
  bool digits = false, point = false;
  std::size_t i = 0;
  for (; i < s.size() && i < 24; ++i) {
    const char ch = s[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
      if (point) {
        fraction = fraction * 10.0 + (ch - '0');
        ++places;
      } else {
        whole = whole * 10.0 + (ch - '0');
      }
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  s.remove_prefix(i);
  out = whole + fraction / Tens[places];
  return true;
}

// Between the numbers of a position: blanks, the degree sign (UTF-8 or a
// lone Latin-1 byte), '*', apostrophe and quotation mark.
bool take_separators(std::string_view& s) {
  bool any = false;
  for (;;) {
    if (s.empty()) return any;
    const auto ch = static_cast<uint8_t>(s.front());
    if (ch == 0xC2 && s.size() >= 2 && static_cast<uint8_t>(s[1]) == 0xB0) {
      s.remove_prefix(2);
    } else if (ch == 0xB0 || ch == ' ' || ch == '\t' || ch == '*' || ch == '\'' || ch == '"' || ch == '\r' ||
               ch == '\n') {
      s.remove_prefix(1);
    } else {
      return any;
    }
    any = true;
  }
}

// One identifier: printable characters without blanks, at most `limit`;
// anything else (control bytes, characters outside ASCII) is left out.
void copy_ident(std::string_view text, std::size_t limit, char (&out)[8]) {
  std::size_t n = 0;
  for (const char ch : trim(text)) {
    if (n >= limit || n >= sizeof out - 1) break;
    if (ch > ' ' && ch < 127) out[n++] = ch;
  }
  out[n] = 0;
}

// Stores a readable waypoint, or counts it left out beyond the 99th.
void take_waypoint(nav_plan& plan, UplinkReport& report, const char (&ident)[8], double lat, double lon) {
  if (plan.count >= MaxUplinkWaypoints) {
    ++report.left_out;
    return;
  }
  nav_waypoint& w = plan.waypoints[plan.count];
  clear_waypoint(w);
  // Into the cleared six-blank field without the terminator: a shorter
  // identifier keeps the trailing blanks, as every plan's records do.
  std::memcpy(w.ident, ident, std::min<std::size_t>(std::strlen(ident), 6));
  w.lat = lat;
  w.lon = lon;
  ++plan.count;
}

// ---- XML ------------------------------------------------------------------------------------------

bool name_is(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The five named entities and numeric references decoded; an unknown one stays as written.
void append_decoded(std::string& out, std::string_view s) {
  while (!s.empty()) {
    const std::size_t amp = s.find('&');
    out.append(s.substr(0, amp));
    if (amp == std::string_view::npos) return;
    s.remove_prefix(amp);
    const std::size_t semi = s.find(';');
    const std::string_view ref =
        semi == std::string_view::npos || semi > 12 ? std::string_view{} : s.substr(1, semi - 1);
    uint32_t cp = 0;
    if (ref == "lt") cp = '<';
    if (ref == "gt") cp = '>';
    if (ref == "amp") cp = '&';
    if (ref == "quot") cp = '"';
    if (ref == "apos") cp = '\'';
    if (ref.size() >= 2 && ref[0] == '#') {
      const bool hex = ref[1] == 'x' || ref[1] == 'X';
      uint32_t v = 0;
      bool ok = ref.size() > (hex ? 2u : 1u);
      for (std::size_t i = hex ? 2 : 1; i < ref.size() && ok; ++i) {
        const char ch = ref[i];
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        if (hex && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        if (hex && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        ok = d >= 0 && v < 0x110000;
        v = v * (hex ? 16u : 10u) + static_cast<uint32_t>(d < 0 ? 0 : d);
      }
      if (ok && v > 0 && v < 0x110000) cp = v;
    }
    if (cp == 0) {
      out.push_back('&');
      s.remove_prefix(1);
    } else {
      append_utf8_cp(out, cp);
      s.remove_prefix(semi + 1);
    }
  }
}

// A pull reader over the whole text: start tags with their attributes, end
// tags, text and CDATA; comments, processing instructions and the document
// type are passed over. Anything cut short or unbalanced is damage.
class XmlPlanReader {
 public:
  XmlPlanReader(std::string_view text, nav_plan& plan, UplinkReport& report) : s_(text), plan_(plan), report_(report) {}

  // False when the document is damaged.
  bool run() {
    while (p_ < s_.size()) {
      if (s_[p_] != '<') {
        const std::size_t lt = s_.find('<', p_);
        const std::string_view text = s_.substr(p_, lt == std::string_view::npos ? s_.npos : lt - p_);
        if (depth_ == 0 && !trim(text).empty()) return false;  // text outside the root element
        collect(text, true);
        if (lt == std::string_view::npos) break;
        p_ = lt;
        continue;
      }
      if (!markup()) return false;
    }
    return seen_root_ && depth_ == 0;
  }

 private:
  bool skip_to(std::string_view end) {
    const std::size_t e = s_.find(end, p_);
    if (e == std::string_view::npos) return false;
    p_ = e + end.size();
    return true;
  }

  bool markup() {
    const std::string_view rest = s_.substr(p_);
    // Most markup is a start or end tag: one look at the second character.
    const char second = rest.size() >= 2 ? rest[1] : 0;
    if (second != '?' && second != '!') return second == '/' ? end_tag() : start_tag();
    if (rest.starts_with("<?")) return skip_to("?>");
    if (rest.starts_with("<!--")) return skip_to("-->");
    if (rest.starts_with("<![CDATA[")) {
      if (depth_ == 0) return false;
      const std::size_t e = s_.find("]]>", p_ + 9);
      if (e == std::string_view::npos) return false;
      collect(s_.substr(p_ + 9, e - p_ - 9), false);
      p_ = e + 3;
      return true;
    }
    if (rest.starts_with("<!")) {  // the document type, with an internal subset perhaps
      if (seen_root_) return false;
      const std::size_t bracket = s_.find('[', p_);
      const std::size_t close = s_.find('>', p_);
      if (bracket != std::string_view::npos && bracket < close) return skip_to("]>");
      return skip_to(">");
    }
    if (rest.starts_with("</")) return end_tag();
    return start_tag();
  }

  std::string_view take_name() {
    const std::size_t b = p_;
    const std::size_t n = s_.size();
    const char* d = s_.data();
    while (p_ < n && !Bytes.ends_name[static_cast<uint8_t>(d[p_])]) ++p_;
    return s_.substr(b, p_ - b);
  }
  void skip_blanks() {
    const std::size_t n = s_.size();
    const char* d = s_.data();
    while (p_ < n && Bytes.blank[static_cast<uint8_t>(d[p_])]) ++p_;
  }

  bool start_tag() {
    if (depth_ == 0 && seen_root_) return false;  // a second root element
    ++p_;
    const std::string_view name = take_name();
    if (name.empty()) return false;
    std::string_view id;
    bool has_id = false;
    for (;;) {
      skip_blanks();
      if (p_ >= s_.size()) return false;
      if (s_[p_] == '>' || s_[p_] == '/') break;
      const std::string_view attr = take_name();
      if (attr.empty()) return false;
      skip_blanks();
      if (p_ >= s_.size() || s_[p_] != '=') return false;
      ++p_;
      skip_blanks();
      if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\'')) return false;
      const char quote = s_[p_++];
      const std::size_t e = s_.find(quote, p_);
      if (e == std::string_view::npos) return false;
      if (name_is(attr, "id")) {
        id = s_.substr(p_, e - p_);
        has_id = true;
      }
      p_ = e + 1;
    }
    bool empty = false;
    if (s_[p_] == '/') {
      ++p_;
      if (p_ >= s_.size() || s_[p_] != '>') return false;
      empty = true;
    }
    ++p_;
    seen_root_ = true;
    open(name, has_id, id);
    if (empty) return close(name);
    return true;
  }

  bool end_tag() {
    p_ += 2;
    const std::string_view name = take_name();
    skip_blanks();
    if (p_ >= s_.size() || s_[p_] != '>') return false;
    ++p_;
    return close(name);
  }

  // ---- What the plan takes from the elements ----

  void open(std::string_view name, bool has_id, std::string_view id) {
    if (depth_ >= static_cast<int>(sizeof stack_ / sizeof stack_[0])) {
      too_deep_ = true;
      ++depth_;
      return;
    }
    stack_[depth_] = name;
    ++depth_;
    if (!in_waypoint_ && name_is(name, "ATCWaypoint")) {
      in_waypoint_ = true;
      waypoint_depth_ = depth_;
      position_.clear();
      icao_.clear();
      has_position_ = false;
      has_icao_ = false;
      id_.clear();
      if (has_id) append_decoded(id_, id);
    } else if (in_waypoint_ && field_ == nullptr && !has_position_ && name_is(name, "WorldPosition")) {
      field_ = &position_;
      field_depth_ = depth_;
    } else if (in_waypoint_ && field_ == nullptr && !has_icao_ && name_is(name, "ICAOIdent")) {
      field_ = &icao_;
      field_depth_ = depth_;
    }
  }

  bool close(std::string_view name) {
    if (depth_ <= 0) return false;
    if (too_deep_) return false;  // nested far beyond any plan: damage
    if (stack_[depth_ - 1] != name) return false;
    if (field_ != nullptr && depth_ == field_depth_) {  // the position or identifier element ends
      if (field_ == &position_) has_position_ = true;
      if (field_ == &icao_) has_icao_ = true;
      field_ = nullptr;
    }
    if (in_waypoint_ && depth_ == waypoint_depth_) finish_waypoint();
    --depth_;
    return true;
  }

  void collect(std::string_view text, bool decode) {
    if (field_ == nullptr) return;
    if (field_->size() > 256) return;  // a position or identifier is short
    if (decode)
      append_decoded(*field_, text);
    else
      field_->append(text);
  }

  void finish_waypoint() {
    in_waypoint_ = false;
    field_ = nullptr;
    double lat = 0.0, lon = 0.0;
    // "N47° 26' 56.40\",W122° 18' 34.20\",+000433.00": latitude, longitude, altitude.
    const std::string_view pos(position_);
    const std::size_t comma = pos.find(',');
    const std::string_view lon_text = comma == pos.npos ? std::string_view{} : pos.substr(comma + 1);
    const bool readable = has_position_ && comma != pos.npos &&
                          parse_uplink_angle(pos.substr(0, comma), 'N', 'S', 90.0, lat) &&
                          parse_uplink_angle(lon_text.substr(0, lon_text.find(',')), 'W', 'E', 180.0, lon);
    if (!readable) {
      ++report_.skipped;
      return;
    }
    char ident[8];
    if (has_icao_ && !trim(icao_).empty())
      copy_ident(icao_, 5, ident);
    else
      copy_ident(id_, 6, ident);
    take_waypoint(plan_, report_, ident, lat, lon);
  }

  std::string_view s_;
  std::size_t p_ = 0;
  nav_plan& plan_;
  UplinkReport& report_;
  std::string_view stack_[64];
  int depth_ = 0;
  bool too_deep_ = false;
  bool seen_root_ = false;
  bool in_waypoint_ = false;
  int waypoint_depth_ = 0;
  std::string position_, icao_, id_;
  bool has_position_ = false, has_icao_ = false;
  std::string* field_ = nullptr;
  int field_depth_ = 0;  // the depth of the element whose text goes into field_
};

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
  std::string_view s = trim(text);
  if (s.empty()) return false;
  const char hemisphere = static_cast<char>(s.front() >= 'a' && s.front() <= 'z' ? s.front() - 'a' + 'A' : s.front());
  if (hemisphere != positive && hemisphere != negative) return false;
  s.remove_prefix(1);
  double parts[3] = {0.0, 0.0, 0.0};
  int count = 0;
  take_separators(s);
  while (count < 3 && take_number(s, parts[count])) {
    ++count;
    if (!take_separators(s)) break;
  }
  if (count == 0 || !s.empty()) return false;
  if (parts[1] >= 60.0 || parts[2] >= 60.0) return false;
  const double degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (degrees > max_degrees) return false;
  out = hemisphere == negative ? -degrees : degrees;
  return true;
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
  std::string folder;
  if (r.folder_override) {
    const std::string_view f = r.override_folder != nullptr ? r.override_folder : "";
    if (trim(f).empty()) return false;
    const bool absolute = is_separator(f.front()) || (f.size() >= 2 && f[1] == ':');
#if !defined(_WIN32)
    if (f.size() >= 2 && f[1] == ':') return false;  // a drive letter names nothing here
#endif
    if (!absolute && r.simulator_folder != nullptr && r.simulator_folder[0] != 0) {
      folder = r.simulator_folder;
      folder.push_back(Separator);
    }
    folder.append(f);
  } else {
    if (r.documents_folder != nullptr && r.documents_folder[0] != 0) {
      folder = r.documents_folder;
      folder.push_back(Separator);
    }
    folder.append("Flight Simulator X Files");
  }
  for (char& ch : folder)
    if (is_separator(ch)) ch = Separator;
  while (folder.size() > 1 && folder.back() == Separator) folder.pop_back();
  const std::size_t need = folder.size() + 1 + std::strlen(name);
  if (need >= MaxUplinkPath) return false;
  std::snprintf(out, sizeof out, "%s%c%s", folder.c_str(), Separator, name);
  return true;
}

UplinkReport parse_uplink(std::string_view bytes, nav_plan& plan) {
  clear_plan(plan);
  UplinkReport report;
  std::string storage;
  const std::string_view text = decoded_text(bytes, storage);
  if (text.find('\0') != std::string_view::npos) {
    report.failure = UplinkFailure::FileDamaged;  // not a text file
    return report;
  }
  const std::string_view body = trim(text);
  if (!body.empty() && body.front() == '<') {
    XmlPlanReader reader(text, plan, report);
    if (!reader.run()) {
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
    char* slash = std::strrchr(path, Separator);
    if (slash != nullptr) {
      const std::string folder(path, static_cast<std::size_t>(slash - path));
      const std::string_view wanted(slash + 1);
      std::string match;
      if (DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
          const std::string_view n(e->d_name);
          if (name_is(n, wanted) && (match.empty() || n < match)) match.assign(n);
        }
        ::closedir(dir);
      }
      if (!match.empty()) {
        const std::string found = folder + Separator + match;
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
  report = parse_uplink(bytes, plan);
  if (report.failure == UplinkFailure::FileDamaged) note(std::string("flight plan damaged, not taken: ") + path);
  if (report.failure == UplinkFailure::NoWaypoints) note(std::string("flight plan without waypoints: ") + path);
  if (report.skipped > 0)
    note(std::to_string(report.skipped) + " waypoint(s) without a readable position skipped in " + path);
  if (report.left_out > 0)
    note("flight plan cut at 99 waypoints, " + std::to_string(report.left_out) + " left out of " + path);
  if (report.failure == UplinkFailure::None) recompute_legs(plan, position);
  return report;
}
