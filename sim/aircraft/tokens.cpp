// The token store: reading and setting quantities in the host's units (the
// model's own copy follows where it keeps one), pinned quantities, and the
// token and event names scripts use (generated from host/ids.h).
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "model.h"

namespace aircraft_model {

// Mirrors a token into the model's own field, converting from the host's units on the way:
// latitude arrives in metres from the equator and is divided by MetresPerDegreeLatitude, N2
// arrives on a 16384 scale (8192 becomes 50 percent), and any token without a model copy falls to
// the default and changes nothing.
void set_model_copy(Aircraft& a, int32_t id, double value) {
  switch (id) {
    case Token::IndicatedAltitude:
    case Token::PlaneAltitude:
      a.altitude_ft = value;
      break;
    case Token::BrakeLeft:  // the toe brakes and a script's brake flag
      a.pedal_brake[0] = std::clamp(value, 0.0, BrakeFull);
      break;
    case Token::BrakeRight:
      a.pedal_brake[1] = std::clamp(value, 0.0, BrakeFull);
      break;
    case Token::BrakeApplication:
      a.crew_brakes = value != 0.0;
      break;
    case Token::IndicatedAirspeed:
      a.ias_kt = std::max(0.0, value);
      break;
    case Token::VerticalSpeed:
      a.vs_fpm = value * FpmPerVsUnit;
      break;
    case Token::TrueHeading:
      a.heading_deg = wrap360(value);
      break;
    case Token::MagneticHeading:
      // Magnetic heading becomes true heading with the variation held at this moment, so a
      // variation set afterwards leaves the heading as it was.
      a.heading_deg = wrap360(value + a.magvar_deg);
      break;
    case Token::MagneticVariation:
      a.magvar_deg = value;
      break;
    case Token::LatitudeMeridian:
      a.lat_deg = value / MetresPerDegreeLatitude;
      break;
    case Token::LongitudeTurns:
      a.lon_deg = value / LongitudeUnitsPerTurn * 360.0;
      break;
    case Token::Engine1N1:
      a.engine[0].n1_pct = value;
      break;
    case Token::Engine2N1:
      a.engine[1].n1_pct = value;
      break;
    case Token::Engine1N2:
      a.engine[0].n2_pct = value * 100.0 / 16384.0;
      break;
    case Token::Engine2N2:
      a.engine[1].n2_pct = value * 100.0 / 16384.0;
      break;
    case Token::AmbientTemperature:
      // Example: a value of 15 at 5000 ft gives 15 * 256 + 1.98 * 5 = 3849.9 in the sea-level
      // temperature token.
      tok(a, Token::SeaLevelTemperature) = value * 256.0 + 1.98 * a.altitude_ft / 1000.0;
      break;
    case Token::ElevatorTrim:  // the trim moves the stabilizer
      tok(a, Token::StabilizerAngle) = stabilizer_of(value);
      break;
    case Token::OnGround:
      // Only a nonzero flag acts: the aircraft drops to the ground-altitude token and stops
      // climbing or sinking; a zero flag leaves altitude and vertical speed alone.
      if (value != 0.0) {
        a.altitude_ft = tok(a, Token::GroundAltitude);
        a.vs_fpm = 0.0;
      }
      break;
    default:
      break;
  }
}

// Rewrites every pinned token from its stored pin value, store and model copy both, so whatever
// moved a pinned quantity since is undone.
void apply_pins(Aircraft& a) {
  for (int32_t id = 0; id < TokenSlots; ++id) {
    if (!a.pinned[id]) continue;
    tok(a, id) = a.pin_value[id];
    set_model_copy(a, id, a.pin_value[id]);
  }
}

namespace {

struct NamedToken {
  const char* name;
  int32_t id;
};
struct NamedEvent {
  const char* name;
  uint32_t id;
};
#include "names.inc"

// Case-insensitive match; the lengths must agree first, so a name is never matched by its own
// prefix.
bool same_name(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Base 0 lets "0x1C" read as hex and a leading 0 as octal; the whole string must be used, and an
// out-of-range number sets errno and fails.
bool parse_number(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(s.c_str(), &end, 0);
  return errno == 0 && end != nullptr && *end == '\0';
}

}  // namespace

}  // namespace aircraft_model

using namespace aircraft_model;

double aircraft_token(const Aircraft& a, int32_t id) {
  if (id < 0 || id >= TokenSlots) return 0.0;
  return tok(a, id);
}

bool aircraft_set_token(Aircraft& a, int32_t id, double value) {
  if (id < 0 || id >= TokenSlots || !std::isfinite(value)) return false;
  tok(a, id) = value;
  set_model_copy(a, id, value);
  publish(a);
  return true;
}

// Pinning only records the value; the token itself takes it when apply_pins runs.
bool aircraft_pin(Aircraft& a, int32_t id, double value) {
  if (id < 0 || id >= TokenSlots || !std::isfinite(value)) return false;
  a.pinned[id] = true;
  a.pin_value[id] = value;
  publish(a);
  return true;
}

// The token keeps the value it last had; nothing resets it.
void aircraft_unpin(Aircraft& a, int32_t id) {
  if (id < 0 || id >= TokenSlots) return;
  a.pinned[id] = false;
}

// Names come first, so a token whose name is digits would win over the number; a bare number is
// accepted only inside 0..TokenSlots-1, and -1 means neither.
int32_t token_by_name(const std::string& name) {
  for (const NamedToken& t : token_names) {
    if (same_name(name, t.name)) return t.id;
  }
  long long n = 0;
  if (parse_number(name, n) && n >= 0 && n < TokenSlots) return static_cast<int32_t>(n);
  return -1;
}

// 0 is the not-found answer, so event 0 cannot be given by number.
uint32_t event_by_name(const std::string& name) {
  for (const NamedEvent& e : event_names) {
    if (same_name(name, e.name)) return e.id;
  }
  long long n = 0;
  if (parse_number(name, n) && n > 0 && n <= 0xFFFFFFFFLL) return static_cast<uint32_t>(n);
  return 0;
}

// First entry with the id wins; nullptr when the table has no name for it.
const char* token_name(int32_t id) {
  for (const NamedToken& t : token_names) {
    if (t.id == id) return t.name;
  }
  return nullptr;
}

const char* event_name(uint32_t id) {
  for (const NamedEvent& e : event_names) {
    if (e.id == id) return e.name;
  }
  return nullptr;
}
