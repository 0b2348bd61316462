/*
 * Reads a plain-text world description (a region, airports with runways, ILS, markers and gates,
 * radio stations, waypoints) into a World, checking every record, and answers name look-ups and
 * great-circle questions on it. parse_world cuts the text into lines, split_words cuts a line into
 * words, and Reader::record matches the first word against Forms, checks the word count and hands
 * the words to one per-kind method that validates them and appends to the world. Reader carries
 * the file name and line number for messages, the world built so far and the set of idents already
 * taken, so a runway, ILS, marker or gate can only name an airport or runway given on an earlier
 * line. Look-ups compare names without regard to case; find_point turns "ICAO/NAME" into a runway
 * threshold or gate, and a bare name into an airport, station or waypoint position.
 */
#include "world.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadiusNm = 3440.065;
constexpr double Radians = Pi / 180.0;

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

// The size test comes first, so names of different lengths are rejected without building two
// upper-case copies.
bool same(const std::string& a, const std::string& b) { return a.size() == b.size() && upper(a) == upper(b); }

// std::fmod keeps the sign of its argument, so -30 gives -30 and is lifted to 330; a tiny negative
// remainder plus 360 can round to exactly 360, which the last test turns into 0.
double wrap360(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg += 360.0;
  return deg >= 360.0 ? 0.0 : deg;
}

// ---- Reading the world file ------------------------------------------------

// One line cut into words: blanks and tabs separate, '#' outside quotes ends
// the line, a word in double quotes may hold blanks. False with `what` set
// when a quote is left open or text follows a closing quote.
bool split_words(std::string_view line, std::vector<std::string>& words, std::string& what) {
  words.clear();
  size_t i = 0;
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    // '#' is only seen here at the start of a word; an unquoted word also stops at '#' in the loop
    // below, so "abc#x" yields "abc" and the rest of the line is dropped.
    if (line[i] == '#') break;
    if (line[i] == '"') {
      const size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        what = "unclosed quote";
        return false;
      }
      // After a closing quote only a blank, a '#' or the end of the line may follow; a quoted word
      // may itself hold '#' and blanks.
      if (close + 1 < line.size() && !blank(line[close + 1]) && line[close + 1] != '#') {
        what = "text right after a closing quote";
        return false;
      }
      // An empty pair of quotes gives an empty word, which name() later rejects.
      words.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const size_t start = i;
    while (i < line.size() && !blank(line[i]) && line[i] != '#') {
      if (line[i] == '"') {
        what = "quote inside a word";
        return false;
      }
      ++i;
    }
    words.emplace_back(line.substr(start, i - start));
  }
  return true;
}

struct RecordForm {
  const char* kind;
  // Counts the words after the kind; record() compares it with the words found and shows `usage`
  // when they differ.
  size_t values;  // words after the kind
  const char* usage;
};
// Kinds are matched exactly and in lower case; "vor", "dme" and "ndb" all end in navaid_record.
constexpr RecordForm Forms[] = {
    {"region", 2, "\"NAME\" MAGVAR"},
    {"airport", 6, "ICAO \"NAME\" LAT LON ELEV MAGVAR"},
    {"runway", 7, "ICAO IDENT LAT LON HEADING_TRUE LENGTH_FT ELEV"},
    {"ils", 6, "ICAO RUNWAY IDENT FREQ_MHZ COURSE_MAG GLIDESLOPE_DEG"},
    {"marker", 5, "ICAO RUNWAY outer|middle|inner LAT LON"},
    {"gate", 5, "ICAO NAME LAT LON HEADING_TRUE"},
    {"vor", 7, "IDENT \"NAME\" FREQ_MHZ LAT LON ELEV dme|nodme"},
    {"dme", 6, "IDENT \"NAME\" FREQ_MHZ LAT LON ELEV"},
    {"ndb", 6, "IDENT \"NAME\" FREQ_KHZ LAT LON ELEV"},
    {"waypoint", 3, "IDENT LAT LON"},
};

// What one line is checked against, and the place of each complaint.
struct Reader {
  // file, world and error are references to parse_world's locals, so a Reader lives only inside
  // that call.
  const std::string& file;
  World& world;
  std::string& error;
  // parse_world increments this before each line, so messages count lines from 1.
  int line = 0;
  bool region_seen = false;
  // Stored upper case, so "KJFK" and "kjfk" count as the same ident.
  std::set<std::string> idents{};  // airports, stations, localisers and waypoints, upper case

  // Always returns false so a check can end with `return fail(...)`; each call overwrites `error`
  // with "file:line: what".
  bool fail(const std::string& what) {
    error = file + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  bool number(const std::string& word, const char* what, double lo, double hi, double& out) {
    std::string_view text(word);
    // std::from_chars takes a leading '-' but not '+', so one '+' is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Rejects an empty word, trailing text ("12.5x" stops before the 'x') and the infinities and
    // NaN that from_chars can parse; the range test after it is inclusive at both ends.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(out)) {
      return fail(std::string(what) + " '" + word + "' is not a number");
    }
    if (out < lo || out > hi) {
      std::ostringstream range;
      range << what << " '" << word << "' is out of range " << lo << ".." << hi;
      return fail(range.str());
    }
    return true;
  }

  bool position(const std::string& lat, const std::string& lon, GeoPoint& out) {
    // Short-circuits, so a bad latitude is reported without checking the longitude; out may be
    // half written on failure, and callers then discard it.
    return number(lat, "latitude", -90.0, 90.0, out.lat_deg) && number(lon, "longitude", -180.0, 180.0, out.lon_deg);
  }
  // 360 is accepted as well as 0.
  bool heading(const std::string& word, const char* what, double& out) { return number(word, what, 0.0, 360.0, out); }
  bool elevation(const std::string& word, double& out) { return number(word, "elevation", -1500.0, 30000.0, out); }
  bool magvar(const std::string& word, double& out) { return number(word, "magnetic variation", -180.0, 180.0, out); }

  // Letters and digits, `min`..`max` of them.
  bool ident(const std::string& word, const char* what, size_t min, size_t max) {
    bool ok = word.size() >= min && word.size() <= max;
    for (char ch : word) ok = ok && std::isalnum(static_cast<unsigned char>(ch));
    if (!ok) {
      return fail(std::string(what) + " '" + word + "' must be " + std::to_string(min) + " to " + std::to_string(max) +
                  " letters or digits");
    }
    return true;
  }
  // A new airport, station, localiser or waypoint ident, unique in the world.
  bool new_ident(const std::string& word, const char* what, size_t min, size_t max) {
    if (!ident(word, what, min, max)) return false;
    if (!idents.insert(upper(word)).second) return fail("duplicate ident '" + word + "'");
    return true;
  }
  bool name(const std::string& word) {
    if (word.empty()) return fail("empty name");
    return true;
  }

  // Frequencies on the 50 kHz channels of the band.
  bool channel(double mhz, const std::string& word) {
    // A whole number of twentieths of a MHz means a 50 kHz step: 110.30 gives 2206 and passes,
    // 110.33 gives 2206.6 and fails; 1e-6 absorbs floating error.
    if (std::fabs(mhz * 20.0 - std::round(mhz * 20.0)) > 1e-6) return fail("frequency '" + word + "' is off channel");
    return true;
  }
  // The tenths digit: 109.35 gives floor(1093.5) = 1093 and then 3; the 1e-6 keeps a value like
  // 109.3, stored a hair under, from reading as 2.
  static int tenths(double mhz) { return static_cast<int>(std::floor(mhz * 10.0 + 1e-6)) % 10; }
  bool localiser_frequency(const std::string& word, double& out) {
    if (!number(word, "localiser frequency", 108.10, 111.95, out) || !channel(out, word)) return false;
    // 109.30 (tenths 3) is accepted, 109.20 (tenths 2) is rejected.
    if (tenths(out) % 2 == 0) return fail("localiser frequency '" + word + "' needs odd tenths");
    return true;
  }
  bool vor_frequency(const std::string& word, double& out) {
    if (!number(word, "VOR frequency", 108.0, 117.95, out) || !channel(out, word)) return false;
    // Below 112 MHz the odd tenths are the localiser channels, so a VOR there needs even tenths;
    // from 112 up any 50 kHz channel passes.
    if (out < 112.0 && tenths(out) % 2 == 1) return fail("VOR frequency '" + word + "' is a localiser channel");
    return true;
  }
  bool dme_frequency(const std::string& word, double& out) {
    return number(word, "DME frequency", 108.0, 117.95, out) && channel(out, word);
  }

  // Unlike find_airport this records an error on a miss, so record methods can simply return false
  // on null.
  Airport* airport(const std::string& icao) {
    for (Airport& a : world.airports) {
      if (same(a.icao, icao)) return &a;
    }
    fail("unknown airport '" + icao + "'");
    return nullptr;
  }
  Runway* runway(Airport& a, const std::string& ident) {
    for (Runway& r : a.runways) {
      if (same(r.ident, ident)) return &r;
    }
    fail("unknown runway '" + a.icao + "/" + ident + "'");
    return nullptr;
  }
  // Runway idents and gate names share the "ICAO/NAME" space of an airport.
  bool free_airport_name(const Airport& a, const std::string& part) {
    for (const Runway& r : a.runways) {
      if (same(r.ident, part)) return fail("duplicate name '" + a.icao + "/" + part + "'");
    }
    for (const Gate& g : a.gates) {
      if (same(g.name, part)) return fail("duplicate name '" + a.icao + "/" + part + "'");
    }
    return true;
  }

  // "01".."36", optionally followed by L, C or R.
  bool runway_ident(const std::string& word) {
    const bool digits = word.size() >= 2 && std::isdigit(static_cast<unsigned char>(word[0])) &&
                        std::isdigit(static_cast<unsigned char>(word[1]));
    // Both characters are digits here, so n is 1..99 before the range test: "00" and "37" fail, as
    // do "9", "09X" and a lower-case side letter.
    const int n = digits ? (word[0] - '0') * 10 + (word[1] - '0') : 0;
    const bool side = word.size() == 2 || (word.size() == 3 && (word[2] == 'L' || word[2] == 'C' || word[2] == 'R'));
    if (!digits || n < 1 || n > 36 || !side) {
      return fail("runway ident '" + word + "' must be 01..36 with an optional L, C or R");
    }
    return true;
  }

  bool record(const std::vector<std::string>& w);
  bool region(const std::vector<std::string>& w);
  bool airport_record(const std::vector<std::string>& w);
  bool runway_record(const std::vector<std::string>& w);
  bool ils_record(const std::vector<std::string>& w);
  bool marker_record(const std::vector<std::string>& w);
  bool gate_record(const std::vector<std::string>& w);
  bool navaid_record(const std::vector<std::string>& w);
  bool waypoint_record(const std::vector<std::string>& w);
};

bool Reader::region(const std::vector<std::string>& w) {
  // Only one region record per file; the flag is set before its fields are checked, but a failure
  // ends parsing anyway.
  if (region_seen) return fail("second region record");
  region_seen = true;
  if (!name(w[1]) || !magvar(w[2], world.magvar_deg)) return false;
  world.region = w[1];
  return true;
}

bool Reader::airport_record(const std::vector<std::string>& w) {
  // Fields go into a local Airport, appended only when every check passes; the order of checks
  // decides which complaint is reported first.
  Airport a;
  a.icao = w[1];
  a.name = w[2];
  if (!new_ident(w[1], "airport ident", 4, 4) || !name(w[2]) || !position(w[3], w[4], a.reference) ||
      !elevation(w[5], a.elevation_ft) || !magvar(w[6], a.magvar_deg)) {
    return false;
  }
  world.airports.push_back(std::move(a));
  return true;
}

bool Reader::runway_record(const std::vector<std::string>& w) {
  Airport* a = airport(w[1]);
  if (a == nullptr || !runway_ident(w[2]) || !free_airport_name(*a, w[2])) return false;
  Runway r;
  r.ident = w[2];
  if (!position(w[3], w[4], r.threshold) || !heading(w[5], "runway heading", r.heading_true_deg) ||
      !number(w[6], "runway length", 500.0, 20000.0, r.length_ft) || !elevation(w[7], r.elevation_ft)) {
    return false;
  }
  a->runways.push_back(std::move(r));
  return true;
}

bool Reader::ils_record(const std::vector<std::string>& w) {
  Airport* a = airport(w[1]);
  // The runway is looked up only when the airport exists; airport() has already set the error
  // otherwise.
  Runway* r = a != nullptr ? runway(*a, w[2]) : nullptr;
  if (r == nullptr) return false;
  // One ILS per runway; its ident must be new among all airports, stations, localisers and
  // waypoints.
  if (r->ils.present) return fail("second ILS for runway '" + a->icao + "/" + r->ident + "'");
  Ils ils;
  ils.present = true;
  ils.ident = w[3];
  if (!new_ident(w[3], "ILS ident", 2, 5) || !localiser_frequency(w[4], ils.frequency_mhz) ||
      !heading(w[5], "localiser course", ils.course_mag_deg) ||
      !number(w[6], "glideslope angle", 2.0, 8.0, ils.glideslope_deg)) {
    return false;
  }
  r->ils = std::move(ils);
  return true;
}

bool Reader::marker_record(const std::vector<std::string>& w) {
  Airport* a = airport(w[1]);
  Runway* r = a != nullptr ? runway(*a, w[2]) : nullptr;
  if (r == nullptr) return false;
  // A marker needs its runway's ILS on an earlier line.
  if (!r->ils.present) return fail("runway '" + a->icao + "/" + r->ident + "' has no ILS for a marker");
  Marker* m = nullptr;
  if (w[3] == "outer") m = &r->ils.outer;
  if (w[3] == "middle") m = &r->ils.middle;
  if (w[3] == "inner") m = &r->ils.inner;
  if (m == nullptr) return fail("marker kind '" + w[3] + "' must be outer, middle or inner");
  if (m->present) return fail("second " + w[3] + " marker for runway '" + a->icao + "/" + r->ident + "'");
  // Parsed into a local point so the marker stays absent when the position fails.
  GeoPoint p;
  if (!position(w[4], w[5], p)) return false;
  m->present = true;
  m->position = p;
  return true;
}

bool Reader::gate_record(const std::vector<std::string>& w) {
  Airport* a = airport(w[1]);
  if (a == nullptr) return false;
  // 1 to 8 visible characters without '/', since '/' separates the airport from the name in
  // find_point.
  bool ok = !w[2].empty() && w[2].size() <= 8;
  for (char ch : w[2]) ok = ok && std::isgraph(static_cast<unsigned char>(ch)) && ch != '/';
  if (!ok) return fail("gate name '" + w[2] + "' must be 1 to 8 characters without blanks or '/'");
  if (!free_airport_name(*a, w[2])) return false;
  Gate g;
  g.name = w[2];
  if (!position(w[3], w[4], g.position) || !heading(w[5], "gate heading", g.heading_true_deg)) return false;
  a->gates.push_back(std::move(g));
  return true;
}

bool Reader::navaid_record(const std::vector<std::string>& w) {
  Navaid n;
  n.ident = w[1];
  n.name = w[2];
  if (!new_ident(w[1], "station ident", 1, 4) || !name(w[2])) return false;
  bool ok = false;
  // record() has matched w[0] to "vor", "dme" or "ndb", so the else branch is the NDB.
  if (w[0] == "vor") {
    ok = vor_frequency(w[3], n.frequency);
    // Checked only after a good frequency, so a bad frequency is the complaint reported first.
    if (ok && w[7] != "dme" && w[7] != "nodme") return fail("'" + w[7] + "' must be dme or nodme");
    n.kind = w[7] == "dme" ? NavaidKind::VorDme : NavaidKind::Vor;
  } else if (w[0] == "dme") {
    ok = dme_frequency(w[3], n.frequency);
    n.kind = NavaidKind::Dme;
  } else {
    // NDB frequencies are in kHz, unlike the MHz of VOR and DME.
    ok = number(w[3], "NDB frequency", 190.0, 1750.0, n.frequency);
    n.kind = NavaidKind::Ndb;
  }
  if (!ok || !position(w[4], w[5], n.position) || !elevation(w[6], n.elevation_ft)) return false;
  world.navaids.push_back(std::move(n));
  return true;
}

bool Reader::waypoint_record(const std::vector<std::string>& w) {
  Waypoint p;
  p.ident = w[1];
  if (!new_ident(w[1], "waypoint ident", 2, 5) || !position(w[2], w[3], p.position)) return false;
  world.waypoints.push_back(std::move(p));
  return true;
}

bool Reader::record(const std::vector<std::string>& w) {
  const RecordForm* form = nullptr;
  for (const RecordForm& f : Forms) {
    // The loop keeps the last match; kinds in Forms are distinct, so at most one matches.
    if (w[0] == f.kind) form = &f;
  }
  if (form == nullptr) return fail("unknown record '" + w[0] + "'");
  // w is never empty here because parse_world skips blank lines; "waypoint ABC 10" has 2 values
  // against 3 and is refused.
  if (w.size() - 1 != form->values) {
    return fail("'" + w[0] + "' takes " + std::to_string(form->values) + " values (" + form->usage + "), found " +
                std::to_string(w.size() - 1));
  }
  const std::string& kind = w[0];
  if (kind == "region") return region(w);
  if (kind == "airport") return airport_record(w);
  if (kind == "runway") return runway_record(w);
  if (kind == "ils") return ils_record(w);
  if (kind == "marker") return marker_record(w);
  if (kind == "gate") return gate_record(w);
  if (kind == "waypoint") return waypoint_record(w);
  // Only vor, dme and ndb remain after the checks above.
  return navaid_record(w);
}

}  // namespace

bool parse_world(const std::string& text, const std::string& file, World& out, std::string& error) {
  // out is emptied first and filled only at the end, so any failure leaves it empty rather than
  // half read.
  out = World{};
  error.clear();
  World world;
  Reader reader{file, world, error};
  std::string_view rest(text);
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
  std::vector<std::string> words;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // A last line without a newline is still read, and a final newline ends the loop without an
    // extra empty line.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    ++reader.line;
    // Strips the carriage return of a CRLF line before splitting.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string what;
    if (!split_words(line, words, what)) return reader.fail(what);
    if (words.empty()) continue;
    if (!reader.record(words)) return false;
  }
  out = std::move(world);
  return true;
}

bool load_world(const std::string& path, World& out, std::string& error) {
  out = World{};
  // Binary mode keeps the text as stored; parse_world removes the carriage returns itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // bad() reports a read error after the whole file has been copied into `text`.
  if (in.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  return parse_world(text.str(), path, out, error);
}

// Linear scan without regard to case; the first match wins and a miss returns null without an
// error.
const Airport* find_airport(const World& world, const std::string& icao) {
  for (const Airport& a : world.airports) {
    if (same(a.icao, icao)) return &a;
  }
  return nullptr;
}

const Runway* find_runway(const Airport& airport, const std::string& ident) {
  for (const Runway& r : airport.runways) {
    if (same(r.ident, ident)) return &r;
  }
  return nullptr;
}

const Gate* find_gate(const Airport& airport, const std::string& name) {
  for (const Gate& g : airport.gates) {
    if (same(g.name, name)) return &g;
  }
  return nullptr;
}

const Navaid* find_navaid(const World& world, const std::string& ident) {
  for (const Navaid& n : world.navaids) {
    if (same(n.ident, ident)) return &n;
  }
  return nullptr;
}

const Waypoint* find_waypoint(const World& world, const std::string& ident) {
  for (const Waypoint& w : world.waypoints) {
    if (same(w.ident, ident)) return &w;
  }
  return nullptr;
}

bool find_point(const World& world, const std::string& name, GeoPoint& out) {
  const size_t slash = name.find('/');
  // With a slash the part after it is a runway ident, tried first, or a gate name.
  if (slash != std::string::npos) {
    const Airport* a = find_airport(world, name.substr(0, slash));
    if (a == nullptr) return false;
    const std::string part = name.substr(slash + 1);
    if (const Runway* r = find_runway(*a, part)) {
      out = r->threshold;
      return true;
    }
    if (const Gate* g = find_gate(*a, part)) {
      out = g->position;
      return true;
    }
    return false;
  }
  // Without a slash, airports are tried first, then stations, then waypoints.
  if (const Airport* a = find_airport(world, name)) {
    out = a->reference;
    return true;
  }
  if (const Navaid* n = find_navaid(world, name)) {
    out = n->position;
    return true;
  }
  if (const Waypoint* w = find_waypoint(world, name)) {
    out = w->position;
    return true;
  }
  return false;
}

// ---- Great circles -----------------------------------------------------------

double distance_nm(const GeoPoint& from, const GeoPoint& to) {
  // Haversine formula on a sphere: one degree of latitude gives 3440.065 x 0.017453 = 60.04 nm.
  const double lat1 = from.lat_deg * Radians;
  const double lat2 = to.lat_deg * Radians;
  const double dlat = lat2 - lat1;
  const double dlon = (to.lon_deg - from.lon_deg) * Radians;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dlon / 2) * std::sin(dlon / 2);
  // Rounding can push h a hair above 1, which would make asin return NaN, hence the clamp.
  return 2.0 * EarthRadiusNm * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
}

double initial_bearing_deg(const GeoPoint& from, const GeoPoint& to) {
  const double lat1 = from.lat_deg * Radians;
  const double lat2 = to.lat_deg * Radians;
  const double dlon = (to.lon_deg - from.lon_deg) * Radians;
  const double y = std::sin(dlon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
  // atan2 gives -180..180 degrees, wrapped into 0..360: from (0,0) to (0,1) y is positive and x is
  // 0, giving 90.
  return wrap360(std::atan2(y, x) / Radians);
}

GeoPoint destination_point(const GeoPoint& from, double bearing_true_deg, double distance) {
  const double lat1 = from.lat_deg * Radians;
  const double lon1 = from.lon_deg * Radians;
  const double course = bearing_true_deg * Radians;
  // The angle at the earth's centre, in radians, for a distance in nautical miles.
  const double angle = distance / EarthRadiusNm;
  const double sin_lat2 = std::sin(lat1) * std::cos(angle) + std::cos(lat1) * std::sin(angle) * std::cos(course);
  const double lat2 = std::asin(std::clamp(sin_lat2, -1.0, 1.0));
  const double lon2 = lon1 + std::atan2(std::sin(course) * std::sin(angle) * std::cos(lat1),
                                        std::cos(angle) - std::sin(lat1) * sin_lat2);
  GeoPoint to;
  to.lat_deg = lat2 / Radians;
  // Brings the longitude into -180..180 by shifting: a raw 190 becomes wrap360(370) - 180 = -170.
  to.lon_deg = wrap360(lon2 / Radians + 180.0) - 180.0;
  return to;
}
