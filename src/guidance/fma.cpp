/*
 * Turns the flight guidance state into the annunciator's eight text lines and its row of lights,
 * and carries the three reset buttons. fma_text builds the four windows in a fixed order, then
 * lets later rules overwrite earlier ones: the alpha-speed and low-speed warnings replace normal
 * modes, and the two tests replace everything in windows 1 and 4. Every line is written through
 * put, so each is exactly its window's width and ends in a terminator. fma_glyph and fma_frame
 * then map those characters to glyph codes and element frames.
 */
#include "guidance/fma.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "guidance/dfgs.h"

// Digits map to 0..9 and capitals to 10..35; any other unlisted character, including space,
// becomes Blank.
int32_t fma_glyph(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  switch (c) {
    case '/':
      return FmaGlyph::Slash;
    case '#':
      return FmaGlyph::AllSegments;
    case '+':
      return FmaGlyph::Plus;
    case '-':
      return FmaGlyph::Dashes;
    case '.':
      return FmaGlyph::Point;
    case ':':
      return FmaGlyph::Colon;
    default:
      return FmaGlyph::Blank;
  }
}

// Swaps Blank/AllSegments and Plus/Dashes, passes other codes through unchanged, and draws
// anything outside 0..Colon as frame 38.
int32_t fma_frame(int32_t glyph) {
  switch (glyph) {
    case FmaGlyph::AllSegments:
      return 38;
    case FmaGlyph::Blank:
      return 37;
    case FmaGlyph::Plus:
      return 40;
    case FmaGlyph::Dashes:
      return 39;
    default:
      return glyph >= 0 && glyph <= FmaGlyph::Colon ? glyph : 38;
  }
}

namespace {

// A line of `width` characters: `text` padded with blanks, never longer.
void put(FmaText& f, int window, int line_no, const char* text) {
  // Windows occupy two consecutive slots each, upper line first, so window 2's lower line is slot
  // 5.
  auto& l = f.line[static_cast<size_t>(window * 2 + line_no)];
  const size_t width = static_cast<size_t>(FmaLineWidth[window]);
  const size_t n = std::min(std::strlen(text), width);
  // Zeroing all five bytes before padding leaves a terminator after even the widest
  // (four-character) line.
  std::fill(l.begin(), l.end(), '\0');
  std::fill(l.begin(), l.begin() + static_cast<long>(width), ' ');
  std::memcpy(l.data(), text, n);
}

// Only the last decimal digit of v is used, so callers pass v / 100, v / 10 and v to spell
// hundreds, tens and units; v must not be negative.
char digit(long v) { return static_cast<char>('0' + v % 10); }

// An out-of-range code, negative or past the table, yields an empty string, which put shows as a
// blank line.
const char* pick(const char* const* table, int size, int32_t code) {
  return code >= 0 && code < size ? table[code] : "";
}
template <int N>
const char* pick(const char* const (&table)[N], int32_t code) {
  return pick(table, N, code);
}

// The assumed temperature as FLX shows it: " 45C" or "104F".
void flex_temperature(char (&out)[5], const FmaInputs& in) {
  const long t = assumed_temperature_shown(in.assumed_temperature, in.metric);
  // Leading zeros become blanks, e.g. 45 gives " 45" and 104 gives "104".
  out[0] = t >= 100 ? digit(t / 100) : ' ';
  out[1] = t >= 10 ? digit(t / 10) : ' ';
  out[2] = digit(t);
  out[3] = in.metric ? 'C' : 'F';
  out[4] = '\0';
}

void autothrottle_window(FmaText& f, const FmaInputs& in) {
  using namespace AutothrottleMode;
  char flex[5];
  flex_temperature(flex, in);
  char second[5] = "";
  const char* first = "";
  switch (in.autothrottle_mode) {
    case Off:
      if (in.thrust_rating_mode == ThrustRating::TakeoffFlex && in.coupled) std::memcpy(second, flex, 5);
      break;
    case Speed: {
      first = " SPD";
      // A non-finite reference shows as 0; otherwise it is clamped to three digits, e.g. 250.4 kt
      // gives " 250".
      const long kt = std::lround(std::clamp(std::isfinite(in.airspeed_ref) ? in.airspeed_ref : 0.0, 0.0, 999.0));
      const char s[5] = {' ', digit(kt / 100), digit(kt / 10), digit(kt), '\0'};
      std::memcpy(second, s, 5);
      break;
    }
    case VmoLimit:
      first = " VMO";
      break;
    case Mach: {
      first = "MACH";
      // Mach is shown in hundredths with a trailing zero, e.g. 0.78 gives ".780"; the 0.99 clamp
      // keeps it to two digits.
      const long h = std::lround(std::clamp(std::isfinite(in.mach_ref) ? in.mach_ref : 0.0, 0.0, 0.99) * 100.0);
      const char s[5] = {'.', digit(h / 10), digit(h), '0', '\0'};
      std::memcpy(second, s, 5);
      break;
    }
    case MmoLimit:
      first = " MMO";
      break;
    case EprLimit: {
      first = " EPR";
      static const char* const ratings[] = {"", " T/O", "", " G/A", " MCT", " CL ", " CR "};
      // TO FLX shows the assumed temperature in place of a rating name; other ratings index the
      // table by mode, with None and Flex slots empty.
      if (in.thrust_rating_mode == ThrustRating::TakeoffFlex)
        std::memcpy(second, flex, 5);
      else
        std::strcpy(second, pick(ratings, in.thrust_rating_mode));
      break;
    }
    case TakeoffClamp:
    case IasMachClamp:
      first = "CLMP";
      break;
    case Retard:
      first = "RETD";
      break;
    case FlapLimit:
      first = "FLAP";
      break;
    case PmsOff:
      first = " ATS";
      std::strcpy(second, " OFF");
      break;
    case Low:
      first = " LOW";
      break;
    default:
      break;
  }
  put(f, 0, 0, first);
  put(f, 0, 1, second);
}

void arm_window(FmaText& f, const FmaInputs& in) {
  static const char* const arms[] = {"", "LOC", "VOR", "ILS", "LND", "AUT", "F/D", "MAN"};
  put(f, 1, 0, pick(arms, in.arm_state));
  if (in.altitude_arm == AltitudeArm::Armed) {
    if (!in.flight_level_option) {
      put(f, 1, 1, "ALT");
      return;
    }
    // Non-finite preselects show as 0; the clamp keeps the value within five digits.
    const double p = std::isfinite(in.altitude_preselect) ? std::clamp(in.altitude_preselect, 0.0, 99999.0) : 0.0;
    const long ft = static_cast<long>(p);
    // Shows thousands of feet, with colons filling unused leading places, e.g. 35000 gives "350",
    // 8000 gives ":80" and 500 gives "::5".
    const char s[4] = {ft < 10000 ? ':' : digit(ft / 10000), ft < 1000 ? ':' : digit(ft / 1000), digit(ft / 100), '\0'};
    put(f, 1, 1, s);
  } else if (in.altitude_arm == AltitudeArm::None && in.arm_state >= ArmState::LandWithAutopilot &&
             in.arm_state <= ArmState::LandNeither) {
    put(f, 1, 1, "G/A");
  } else {
    put(f, 1, 1, "");
  }
}

void roll_window(FmaText& f, const FmaInputs& in) {
  // Both tables are indexed by roll mode, so each entry's upper and lower halves must stay at the
  // same position.
  static const char* const upper[] = {"",    "HDG", "HDG", "NAV", "NAV", "WNG", "TAK", "LOC",
                                      "LOC", "VOR", "VOR", "VOR", "AUT", "ALN", "ROL", "GO "};
  static const char* const lower[] = {"",    "HLD", "SEL", "CAP", "TRK", "LVL", "OFF", "CAP",
                                      "TRK", "CAP", "TRK", "CRS", "LND", "",    "OUT", "RND"};
  put(f, 2, 0, pick(upper, in.roll_mode));
  put(f, 2, 1, pick(lower, in.roll_mode));
}

void pitch_window(FmaText& f, const FmaInputs& in) {
  static const char* const upper[] = {"",     "VERT", "IAS ", "MACH", "ALT ", "TURB", "TAK ", "G/S ",
                                      "G/S ", "NO  ", "",     "AUT ", "FLAR", "ROL ", "GO  "};
  static const char* const lower[] = {"",     "SPD ", "", "",     "HLD ", "",     "OFF ", "CAP ",
                                      "TRK ", "FLR ", "", "LND ", "",     "OUT ", "RND "};
  static const char* const phases[] = {"", "CLB ", "CRZ ", "DES "};
  // The PMS phase display takes precedence over an altitude capture, which in turn takes
  // precedence over the pitch mode.
  if (in.pms_coupled) {
    put(f, 3, 0, "PERF");
    put(f, 3, 1, pick(phases, in.pms_phase));
  } else if (in.altitude_arm == AltitudeArm::Capturing) {
    put(f, 3, 0, "ALT ");
    put(f, 3, 1, "CAP ");
  } else {
    put(f, 3, 0, pick(upper, in.pitch_mode));
    put(f, 3, 1, pick(lower, in.pitch_mode));
  }
}

// Only the first character of text is used, copied across every position within each window's
// width.
void fill(FmaText& f, const char* text) {
  for (int w = 0; w < FmaWindows; ++w) {
    put(f, w, 0, "");
    put(f, w, 1, "");
    for (int l = 0; l < 2; ++l)
      for (int i = 0; i < FmaLineWidth[w]; ++i) f.line[static_cast<size_t>(w * 2 + l)][static_cast<size_t>(i)] = *text;
  }
}

}  // namespace

FmaText fma_text(const FmaInputs& in) {
  FmaText f;
  // Without power or the digital switch, every line is blank and no other rule applies.
  if (!in.powered || !in.digital) {
    fill(f, " ");
    return f;
  }
  if (in.lamp_test) {
    fill(f, "#");
    return f;
  }
  autothrottle_window(f, in);
  arm_window(f, in);
  roll_window(f, in);
  pitch_window(f, in);
  using namespace AutothrottleMode;
  const int32_t m = in.autothrottle_mode;
  // Alpha-speed warning: with the autothrottle armed in SPD, MACH or LOW and VMIN above the
  // reference speed, window 1 shows ALFA SPD instead.
  if (in.autothrottle_armed && in.minimum_speed > in.airspeed_ref && (m == Speed || m == Mach || m == Low)) {
    put(f, 0, 0, "ALFA");
    put(f, 0, 1, " SPD");
  }
  // Airborne and coupled, speed below 90% of VMIN overrides the pitch window, e.g. VMIN 130 kt
  // triggers below 117 kt.
  if (in.coupled && !in.on_ground && in.airspeed < 0.9 * in.minimum_speed) {
    put(f, 3, 0, "SPD ");
    put(f, 3, 1, "LOW ");
  }
  // The tests come last, so they override the warnings above in windows 1 and 4.
  if (in.self_test) {
    put(f, 0, 0, "SELF");
    put(f, 0, 1, "TEST");
    put(f, 3, 0, "DFGC");
    // Any channel other than 1 reads CH1.
    put(f, 3, 1, in.channel == 1 ? " CH2" : " CH1");
  } else if (in.autoland_test) {
    put(f, 0, 0, "AUTO");
    put(f, 0, 1, "LAND");
    put(f, 3, 0, "TEST");
    put(f, 3, 1, "RUN ");
  }
  return f;
}

FmaLights fma_lights(const FmaLightInputs& in) {
  // Value-initialised, so every light is off when the unpowered or non-digital branch returns.
  FmaLights l{};
  if (!in.powered || !in.digital) return l;
  const bool t = in.lamp_test;
  // The flash phase alternates every 9 ticks: ticks 0..8 are on, 9..17 off, 18..26 on again.
  const bool flash_on = std::fmod(std::floor(in.tick / 9.0), 2.0) == 0.0;
  // Either lever above 100 of its 0..16383 range counts as thrust set.
  const bool thrust_set = in.throttle[0] > 100.0 || in.throttle[1] > 100.0;
  l.dfgc1 = t || in.channel == 0;
  l.dfgc2 = t || in.channel == 1;
  l.fd = t || in.flight_director;
  // Record value 41 is the lit state for each warning record read here.
  l.ap_disc = t || in.ap_disconnect_light == 41;
  l.at_disc = t || (in.autothrottle_disconnect_flag != 0 && thrust_set && flash_on);
  l.autoland = t || (in.autoland_warning == 41 && !in.autoland_warning_acknowledged);
  l.ils = t || in.ils_warning == 41;
  l.alt_alert = t || in.altitude_alert == 41;
  return l;
}

void fma_reset_autothrottle(ThrustModes& t) { t.autothrottle_disconnect_flag = 0; }

void fma_reset_autopilot(DfgsState& d) { set_control(d.ap_disconnect, Code::Off); }

// Does all three single resets in one step and additionally marks the autoland warning
// acknowledged.
void fma_reset_all(ThrustModes& t, DfgsState& d) {
  d.autoland_warning_acknowledged = 1;
  t.autothrottle_disconnect_flag = 0;
  set_control(d.ap_disconnect, Code::Off);
}
