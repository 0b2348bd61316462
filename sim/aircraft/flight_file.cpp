// Reloading the aircraft from a flight file (.FLT), as the simulator does
// when the cockpit's weight and balance page restarts the flight: fuel from
// [Fuel.0], payload from [Payload.0], position from [SimVars.0], running
// engines from [Engine Parameters.n.0].
#include <cctype>
#include <cstdlib>
#include <string>

#include "folder.h"
#include "model.h"

using namespace aircraft_model;

namespace {
// "N47° 27' 53.25\"" or a plain decimal; false when neither.
bool parse_angle(const std::string& text, double& out) {
  // An empty text is rejected before strtod is tried, so a missing key never parses as zero.
  if (text.empty()) return false;
  char* end = nullptr;
  const double plain = std::strtod(text.c_str(), &end);
  // The plain decimal form is accepted only when strtod consumed the whole text; leftover
  // characters such as a degree sign fall through to the hemisphere form.
  if (end != text.c_str() && *end == '\0') {
    out = plain;
    return std::isfinite(out);
  }
  // The first character must be a hemisphere letter, in either case.
  const char hemi = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (hemi != 'N' && hemi != 'S' && hemi != 'E' && hemi != 'W') return false;
  double parts[3] = {0, 0, 0};
  int n = 0;
  const char* p = text.c_str() + 1;
  // Numbers are taken in order as degrees, minutes and seconds, and every other character between
  // them is skipped. For "N47° 27' 53.25\"" this gives 47, 27 and 53.25, so 47 + 0.45 + 0.01479 =
  // 47.46479.
  while (*p != '\0' && n < 3) {
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') {
      parts[n++] = std::strtod(p, &end);
      p = end;
    } else {
      ++p;
    }
  }
  // Missing minutes or seconds count as zero, but a letter with no number after it is rejected.
  if (n == 0) return false;
  out = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  // South and west give negative angles.
  if (hemi == 'S' || hemi == 'W') out = -out;
  return std::isfinite(out);
}

bool parse_double(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  // strtod skips leading blanks itself, and trailing spaces and tabs are allowed. Any other
  // leftover character, no digits at all, or an infinite or NaN value rejects the text.
  return end != text.c_str() && end != nullptr && *end == '\0' && std::isfinite(out);
}
// "PayloadList": the station weights in pounds, comma separated. False
// unless every entry is a weight (0..60000 lb) and their sum is within the
// aircraft's structural payload.
bool parse_payload(const std::string& list, double& out) {
  constexpr double StationMax = 60000.0;
  constexpr double PayloadMax = 60000.0;
  if (list.empty()) return false;
  double sum = 0.0;
  size_t start = 0;
  // The loop also runs once past the last comma, so a trailing comma yields an empty item, and
  // parse_double rejects it.
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string item = list.substr(start, comma - start);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.erase(0, 1);
    double w = 0.0;
    // A single bad entry rejects the whole list and leaves out untouched.
    if (!parse_double(item, w) || w < 0.0 || w > StationMax) return false;
    sum += w;
    start = comma + 1;
  }
  // For example "30000, 35000" passes each station's limit, but its sum of 65000 exceeds the
  // payload limit.
  if (sum > PayloadMax) return false;
  out = sum;
  return true;
}
}  // namespace

// Returns what was taken as a comma-separated list such as "fuel, position", or a text starting
// "error:". Each group is applied on its own, and a group that fails to parse leaves its
// quantities as they were.
std::string aircraft_reload_from_flight(Aircraft& a, const std::string& text) {
  std::string taken;
  double left = 0, right = 0, center = 0;
  // All three fuel keys must parse. They are percentages, clamped to 0..100 and scaled to the
  // tank's capacity, so 50 in LeftMain gives half of MainTankGallons.
  if (parse_double(profile_value(text, "Fuel.0", "LeftMain"), left) &&
      parse_double(profile_value(text, "Fuel.0", "RightMain"), right) &&
      parse_double(profile_value(text, "Fuel.0", "Center"), center)) {
    tok(a, Token::FuelLeftMain) = std::clamp(left, 0.0, 100.0) / 100.0 * MainTankGallons;
    tok(a, Token::FuelRightMain) = std::clamp(right, 0.0, 100.0) / 100.0 * MainTankGallons;
    tok(a, Token::FuelCenter) = std::clamp(center, 0.0, 100.0) / 100.0 * CenterTankGallons;
    taken += "fuel";
  }
  double payload = 0;
  if (parse_payload(profile_value(text, "Payload.0", "PayloadList"), payload)) {
    a.payload_lb = payload;
    taken += taken.empty() ? "payload" : ", payload";
  }
  double lat = 0, lon = 0;
  // Latitude and longitude must both parse and lie in range. Altitude and heading are read only
  // when the position is taken.
  if (parse_angle(profile_value(text, "SimVars.0", "Latitude"), lat) &&
      parse_angle(profile_value(text, "SimVars.0", "Longitude"), lon) && std::fabs(lat) <= 90.0 &&
      std::fabs(lon) <= 180.0) {
    a.lat_deg = lat;
    a.lon_deg = lon;
    taken += taken.empty() ? "position" : ", position";
    double alt = 0;
    if (parse_double(profile_value(text, "SimVars.0", "Altitude"), alt)) {
      // An altitude below the field is raised to it. With a ground altitude of 400 and a file
      // altitude of 390, the aircraft sits at 400 on the ground.
      a.altitude_ft = std::max(alt, tok(a, Token::GroundAltitude));
      tok(a, Token::OnGround) = a.altitude_ft <= tok(a, Token::GroundAltitude) ? 1.0 : 0.0;
    }
    double hdg = 0;
    if (parse_double(profile_value(text, "SimVars.0", "Heading"), hdg)) a.heading_deg = wrap360(hdg);
  }
  for (int e = 0; e < 2; ++e) {
    // Engine sections are numbered from 1.
    const std::string section = "Engine Parameters." + std::to_string(e + 1) + ".0";
    double rpm = 0;
    if (!parse_double(profile_value(text, section.c_str(), "Pct Engine RPM"), rpm)) continue;
    // Any positive RPM puts the engine at fixed running values (N2 58, N1 22, EGT 380). Zero shuts
    // it down with its EGT at the outside temperature, and the starter is cleared either way.
    const bool run = rpm > 0.0;
    const EngineTokens& ids = EngineIds[e];
    tok(a, ids.combustion) = run ? 1.0 : 0.0;
    tok(a, ids.valve) = run ? Lever : 0.0;
    tok(a, ids.starter) = 0.0;
    a.engine[e].n2_pct = run ? 58.0 : 0.0;
    a.engine[e].n1_pct = run ? 22.0 : 0.0;
    a.engine[e].egt_c = run ? 380.0 : outside_temperature(a);
    // "engines" is added only on the second engine's pass, and the continue above skips that pass
    // when its RPM key does not parse.
    if (e == 1) taken += taken.empty() ? "engines" : ", engines";
  }
  // publish runs before the empty check, so the tokens are mirrored again even when nothing was
  // taken.
  publish(a);
  if (taken.empty()) {
    return "error: nothing to reload in the flight file (no [Fuel.0], [Payload.0], [SimVars.0] or engine keys)";
  }
  return taken;
}
