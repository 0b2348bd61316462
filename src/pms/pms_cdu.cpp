/*
 * Runs the PMS control display unit: each frame applies at most one pending key, then redraws the
 * current page into the 24-column display. Keys go through handle_pms_key either to page
 * selection, to typing into the scratchpad (s.field with pad_count), to CLR, or to line keys that
 * parse the pad, call the PMS setters and rebuild or re-predict the profile. s.field is shared
 * between the scratchpad, the page identifier and blanks. A shown message or the replan
 * confirmation (entry_state 2) takes the title field, stops typing and keeps the pad. Powering off
 * returns to the Off page, uncouples the DFGS and clears every entry.
 */
#include "pms/pms_cdu.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "guidance/dfgs.h"

namespace {

constexpr int Columns = 24;
// Knots per metre per second; the simulator's ground speed is in m/s.
constexpr double KnotsPerMps = 1.9438444924406046;
constexpr double Pi = 3.14159265358979323846;
// Also the value the shift control is reset to after every character key.
constexpr int32_t ShiftOff = 43;  // the keypad's shift selector at rest

// A line formatted with printf rules and fitted into 24 characters.
__attribute__((format(printf, 3, 4))) void put(PmsState& s, int row, const char* format, ...) {
  char buffer[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  fit_line(buffer, Columns);
  set_line(s.display, row, buffer);
}

// Rounds to the nearest integer. A non-finite value shows as 0, and the clamp keeps the int
// conversion defined and printf widths bounded.
int whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::round(v), -99999.0, 99999.0));
}
// Toward zero, e.g. 37.9 gives 37 and -18.5 gives -18.
int truncated(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -99999.0, 99999.0));
}
// Normalises any angle to 0..359, e.g. -10 gives 350; 359.6 rounds to 360, which the last step
// maps to 0.
int degrees_360(double v) {
  int d = whole(std::fmod(std::fmod(v, 360.0) + 360.0, 360.0));
  return d >= 360 ? d - 360 : d;
}

bool message_visible(const PmsState& s) { return s.message.shown != 0 || s.entry_state == 2; }

// The title field as shown: the message, the pad, or what the page wrote.
const char* title_field(const PmsState& s) {
  // Precedence: a shown message, then the blank of a pending replan confirmation, then the pad or
  // the identifier the page wrote.
  if (s.message.shown != 0) return s.message.text;
  if (s.entry_state == 2) return "";
  return s.field;
}

void blank_field(PmsState& s) {
  std::memset(s.field, 0, sizeof s.field);
  s.pad_count = 0;
}

// While a message or the confirmation is visible, an accepted entry leaves the pad as it is.
void clear_pad(PmsState& s) {
  if (!message_visible(s)) blank_field(s);
}

// Thousands of the weight unit, truncated.
int thousands(double lb, bool metric) { return truncated((metric ? lb / KgPerLbFactor : lb) / 1000.0); }

// A negative ground speed counts as 0; 100 m/s becomes 194.4 kt for the TOD time and climb fuel.
void rebuild(PmsState& s, const PmsCduInputs& in) {
  build_profile(s, std::max(0.0, in.ground_speed_mps) * KnotsPerMps);
}

void type_character(PmsState& s, int32_t key) {
  static const char plain[] = "/123456789";  // keys 11..20
  // Index 5 of the shifted layer is 0, so that key types nothing while shifted.
  static const char shifted[] = "/LNRW\0E-S+";
  char c = 0;
  const bool shift = s.shift.code == Code::On;
  if (key >= PmsKey::Slash && key <= PmsKey::Digit1 + 8) {
    const int i = key - PmsKey::Slash;
    c = shift ? shifted[i] : plain[i];
  } else if (key == PmsKey::Digit0) {
    c = '0';
  } else if (key == PmsKey::Point) {
    c = '.';
  }
  // The shift ends even when the key types nothing or is refused.
  set_control(s.shift, ShiftOff);  // any character key ends the second layer
  // A visible message or confirmation blocks typing until CLR.
  if (c == 0 || message_visible(s)) return;
  // The first character of a new entry wipes whatever the page wrote, such as the engine
  // identifier on STS.
  if (s.pad_count == 0) std::memset(s.field, 0, sizeof s.field);
  // At 12 characters, further keys are ignored.
  if (s.pad_count >= PmsFieldWidth) return;
  s.field[s.pad_count++] = c;
  s.field[s.pad_count] = 0;
}

// CLR works in steps: it clears a shown message (and a pending confirmation with it), else cancels
// the confirmation, else deletes the last pad character. With an empty pad on PLAN it arms the
// replan, which line key 3 turns into CONFIRM REPLAN and a second line key 3 carries out.
void clear_key(PmsState& s) {
  if (s.message.shown != 0) {
    clear_pms_message(s);
    if (s.entry_state == 2) s.entry_state = 0;
  } else if (s.entry_state == 2) {
    s.entry_state = 0;
  } else if (s.pad_count > 0) {
    s.field[--s.pad_count] = 0;
  } else if (s.page == PmsPage::Plan) {
    s.entry_state = 1;
  }
}

// ---- Entries ---------------------------------------------------------------------------

bool entry_number(const PmsState& s, double& v) { return s.pad_count > 0 && parse_pad_number(pms_pad(s), v); }

void accepted(PmsState& s) { clear_pad(s); }

// Cruise altitudes: up to three fields separated by "/"; one or two leading
// "/" skip altitude 1 (and 2). Any other empty field, a fourth field or a
// field that is not a number refuses the whole entry.
bool enter_altitudes(PmsState& s, const char* pad) {
  // Up to two leading slashes skip fields, e.g. "//330" sets only cruise altitude 3.
  int first = 0;
  while (pad[first] == '/' && first < 2) ++first;
  double values[3];
  int count = 0;
  const char* p = pad + first;
  while (true) {
    const char* slash = std::strchr(p, '/');
    const std::size_t len = slash != nullptr ? static_cast<std::size_t>(slash - p) : std::strlen(p);
    // Refuses an empty field (such as "350/"), one too long for the 12-byte buffer, and a field
    // past the third (such as "//330/350").
    if (len == 0 || len > 11 || first + count >= 3) return false;
    char field[12];
    std::memcpy(field, p, len);
    field[len] = 0;
    if (!parse_pad_number(field, values[count])) return false;
    ++count;
    if (slash == nullptr) break;
    p = slash + 1;
  }
  // Nothing is set until every field has parsed, so a refused entry changes no altitude. "310/350"
  // sets altitudes 1 and 2 to FL310 and FL350.
  for (int i = 0; i < count; ++i) set_cruise_altitude(s, first + i, values[i]);
  return true;
}

// Temperature and deviation must fit their three-character fields as shown.
bool fits_field(double celsius, bool fahrenheit, bool difference) {
  // A deviation converts without the +32 offset. E.g. -80 C shows as -112 F and is refused, while
  // +50 C shows as 90 F and fits.
  const double shown = fahrenheit ? (difference ? celsius * 1.8 : celsius * 1.8 + 32.0) : celsius;
  const int v = whole(shown);
  return v >= -99 && v <= 999;
}

// A leading "/" makes the entry an ISA deviation; otherwise it is a temperature.
bool enter_temperature(PmsState& s, const char* pad, bool metric) {
  const bool deviation = pad[0] == '/';
  double v = 0.0;
  if (!parse_pad_number(deviation ? pad + 1 : pad, v)) return false;
  // The setter runs on a copy, so a value it accepts but the fields cannot show leaves the state
  // untouched.
  PmsState trial = s;
  if (deviation ? !set_deviation(trial, v, !metric) : !set_temperature(trial, v, !metric)) return false;
  if (!fits_field(trial.temperature, !metric, false) || !fits_field(trial.deviation, !metric, true)) return false;
  s.temperature = trial.temperature;
  s.deviation = trial.deviation;
  s.temperature_entered = 1;
  return true;
}

// Returns null on an empty profile; otherwise the current index is clamped into 0..count-1.
PmsSegment* current_segment(PmsState& s) {
  PmsProfile& p = s.profile;
  if (p.count == 0) return nullptr;
  return &p.segment[static_cast<std::size_t>(std::clamp(p.current, 0, p.count - 1))];
}

void speed_entry(PmsState& s) {
  double v = 0.0;
  PmsSegment* seg = current_segment(s);
  // Only 0 < v < 330 is taken; a value of 1 or less is a Mach number under the segment's speed
  // rule, e.g. ".78". A refused entry keeps the pad.
  if (seg == nullptr || !entry_number(s, v) || !(v > 0.0 && v < 330.0)) return;
  seg->speed = v;
  seg->speed_selected = 1;
  accepted(s);
}

void altitude_entry(PmsState& s, const PmsCduInputs& in) {
  double v = 0.0;
  PmsSegment* seg = current_segment(s);
  // Below 1000 the entry is a flight level, e.g. 350 becomes 35000 ft. The predictions are then
  // redone from the present altitude.
  if (seg == nullptr || !entry_number(s, v) || !(v > 0.0 && v < 99900.0)) return;
  seg->altitude = v < 1000.0 ? v * 100.0 : v;
  predict_segments(s, in.altitude_ft, std::max(0.0, in.ground_speed_mps) * KnotsPerMps);
  accepted(s);
}

// Removes the next ARM* when the preselect lies beyond it as asked.
bool remove_arm(PmsState& s, const PmsCduInputs& in, bool above) {
  const int arm = next_arm_segment(s.profile);
  if (!in.pms_coupled || arm < 0 || s.phase != PmsPhase::Cruise) return false;
  const double a = s.profile.segment[static_cast<std::size_t>(arm)].altitude;
  if (above ? !(in.altitude_preselect > a) : !(in.altitude_preselect < a)) return false;
  remove_segment(s.profile, arm);
  s.recompute = 1;
  predict_segments(s, in.altitude_ft, std::max(0.0, in.ground_speed_mps) * KnotsPerMps);
  return true;
}

// Each page gives the three line keys its own meaning. On the OPT pages, entries are taken only
// while the PMS phase is the page's own phase.
void line_key(PmsState& s, int line, const PmsCduInputs& in) {
  double v = 0.0;
  switch (s.page) {
    case PmsPage::Status:
      if (line == 1) {
        if (s.pad_count == 0)
          enter_pms_page(s, PmsPage::FaultStatus);
        else if (entry_number(s, v) && set_cost_factor(s, v))
          accepted(s);
      } else if (line == 3 && s.pad_count == 0) {
        enter_pms_page(s, PmsPage::Test);
      }
      break;
    case PmsPage::Plan:
      if (line == 1 || line == 2) {
        // An accepted weight or fuel marks the plan valid and rebuilds the whole profile at the
        // present ground speed.
        if (entry_number(s, v) && (line == 1 ? set_gross_weight(s, v, in.metric) : set_fuel(s, v, in.metric))) {
          s.plan_valid = Code::On;
          accepted(s);
          rebuild(s, in);
        }
      } else if (line == 3) {
        if (s.pad_count > 0) {
          if (entry_number(s, v) && set_trip(s, v)) {
            s.plan_valid = Code::On;
            accepted(s);
            rebuild(s, in);
          }
        } else if (s.entry_state == 2) {
          s.entry_state = 0;
          reset_pms_entries(s);
        } else if (s.entry_state == 1) {
          s.entry_state = 2;
        }
      }
      break;
    case PmsPage::PlanCruise:
      // On PLAN-CRZ, a line key without an entry does nothing.
      if (s.pad_count == 0) break;
      if ((line == 1 && enter_altitudes(s, pms_pad(s))) || (line == 2 && entry_number(s, v) && set_wind(s, v)) ||
          (line == 3 && enter_temperature(s, pms_pad(s), in.metric))) {
        accepted(s);
        rebuild(s, in);
      }
      break;
    case PmsPage::ClimbOpt:
    case PmsPage::CruiseOpt:
    case PmsPage::DescentOpt: {
      const int32_t own = s.page == PmsPage::ClimbOpt    ? PmsPhase::Climb
                          : s.page == PmsPage::CruiseOpt ? PmsPhase::Cruise
                                                         : PmsPhase::Descent;
      if (line == 1) {
        if (s.page == PmsPage::ClimbOpt && remove_arm(s, in, true)) break;
        if (s.page == PmsPage::DescentOpt) {
          const PmsSegment* cur = current_segment(s);
          // On DES-OPT, an ARM* above the preselect is removed only while the current segment is
          // the TOD or an ARM*.
          if (cur != nullptr && (cur->type == SegmentType::Tod || cur->type == SegmentType::Arm) &&
              remove_arm(s, in, false))
            break;
        }
        if (s.phase == own) speed_entry(s);
      } else if (line == 3 && s.phase == own) {
        altitude_entry(s, in);
      }
      break;
    }
    case PmsPage::Waypoints:
      // Only the PPOS line, at the top of the list, leads to the present-position page.
      if (line == 1 && s.list_position == -1) enter_pms_page(s, PmsPage::PresentPosition);
      break;
    default:
      break;
  }
}

// The slew keys flip between PLAN and PLAN-CRZ, and on WPTS scroll the three-line list.
void slew_key(PmsState& s, int32_t key) {
  switch (s.page) {
    case PmsPage::Plan:
      enter_pms_page(s, PmsPage::PlanCruise);
      break;
    case PmsPage::PlanCruise:
      enter_pms_page(s, PmsPage::Plan);
      break;
    case PmsPage::Waypoints: {
      // The last position still fills three lines, e.g. 7 segments allow -1..4. With 2 or fewer
      // segments the list cannot scroll.
      const int lowest = std::max(-1, s.profile.count - 3);
      if (key == PmsKey::SlewUp)
        s.list_position = std::max(-1, s.list_position - 1);
      else
        s.list_position = std::min(lowest, s.list_position + 1);
      // Also pulls the position back into range when the profile has shrunk since the last scroll.
      s.list_position = std::clamp(s.list_position, -1, lowest);
      break;
    }
    default:
      break;
  }
}

// ---- Pages -------------------------------------------------------------------------------

void speed_line(PmsState& s, double speed, bool selected, const char* right) {
  // Mach 0.78 shows as "M.780". A crew-selected speed in knots is bracketed.
  if (speed <= 1.0)
    put(s, 2, "SPD M.%03d       %s", whole(speed * 1000.0), right);
  else if (selected)
    put(s, 2, "SPD [%03d]       %s", whole(speed), right);
  else
    put(s, 2, "SPD %03d         %s", whole(speed), right);
}

void rating_line(PmsState& s, int row, const PmsCduInputs& in) {
  static const char* const names[] = {"", "TO", "TO FLX", "GA", "MCT", "CL", "CR"};
  // Rating modes 1..6 have names; any other value leaves the row blank.
  if (in.thrust_rating_mode < 1 || in.thrust_rating_mode > 6) {
    set_line(s.display, row, "");
    return;
  }
  char label[16];
  std::snprintf(label, sizeof label, "%s LIM", names[in.thrust_rating_mode]);
  put(s, row, "%19s %04.2f", label, in.epr_limit);
}

// The computed speed for the present altitude is shown unless the crew selected a speed on the
// current segment and the PMS is in this page's phase. Row 4 shows the current segment.
void opt_page(PmsState& s, const PmsCduInputs& in, const char* title, int32_t own, double speed) {
  put(s, 1, "%-10s%-12s  ", title, title_field(s));
  const PmsSegment* cur = current_segment(s);
  const bool selected = cur != nullptr && cur->speed_selected != 0 && s.phase == own;
  if (selected) speed = cur->speed;
  if (own == PmsPhase::Descent) {
    speed_line(s, speed, selected, "FLT IDLE");
    // Vertical speed in truncated hundreds, e.g. -1850 fpm shows as "-1800".
    put(s, 3, "V/S %3d00               ", truncated(in.vs_fpm / 100.0));
  } else {
    char epr[16];
    std::snprintf(epr, sizeof epr, "EPR %04.2f", std::isfinite(in.epr_limit) ? in.epr_limit : 0.0);
    speed_line(s, speed, selected, epr);
    rating_line(s, 3, in);
  }
  if (cur != nullptr) {
    char line[CduMaxColumns + 1];
    format_segment_line(line, s, std::clamp(s.profile.current, 0, s.profile.count - 1));
    set_line(s.display, 4, line);
  }
}

void altitudes_line(PmsState& s) {
  bool any = false;
  char fl[3][4];
  for (int i = 0; i < 3; ++i) {
    const double a = s.cruise_altitude[static_cast<std::size_t>(i)];
    if (a == NotEntered) {
      std::snprintf(fl[i], sizeof fl[i], "   ");
    } else {
      any = true;
      // Flight levels are truncated and limited to 0..500, e.g. 35000 ft gives "350". An unentered
      // altitude stays blank.
      std::snprintf(fl[i], sizeof fl[i], "%03d", std::clamp(truncated(a / 100.0), 0, 500));
    }
  }
  if (any)
    put(s, 2, "ALTITUDES   %3s/%3s/%3s ", fl[0], fl[1], fl[2]);
  else
    put(s, 2, "ALTITUDES ?    /   /    ");
}

// An unentered value shows "?". The confirmation hides the BOD figure, and "..." stands in until
// BOD is predicted.
void plan_weight_line(PmsState& s, int row, const char* name, double value, double bod, bool bod_known, bool metric) {
  if (value <= 0.0)
    put(s, row, "%-6s  ? %3s           ", name, s.weight_unit);
  else if (s.entry_state == 2)
    put(s, row, "%-6s%3d %3s           ", name, thousands(value, metric), s.weight_unit);
  else if (bod_known)
    put(s, row, "%-6s%3d %3s    BOD %3d", name, thousands(value, metric), s.weight_unit, thousands(bod, metric));
  else
    put(s, row, "%-6s%3d %3s    BOD ...", name, thousands(value, metric), s.weight_unit);
}

void waypoint_line(PmsState& s, int row, int index, const PmsCduInputs& in) {
  // Index -1 is the PPOS line with the ground speed; indices outside the profile give blank lines.
  if (index == -1) {
    put(s, row, "PPOS             GS%3dKT", whole(std::max(0.0, in.ground_speed_mps) * KnotsPerMps));
    return;
  }
  if (index < 0 || index >= s.profile.count) {
    set_line(s.display, row, "");
    return;
  }
  char line[CduMaxColumns + 1];
  format_segment_line(line, s, index);
  set_line(s.display, row, line);
}

}  // namespace

// ---- Public ----------------------------------------------------------------------------

const char* pms_pad(const PmsState& s) { return s.pad_count > 0 ? s.field : ""; }

// Takes an optional leading sign, digits and at most one point, with at least one digit. "+.5"
// gives 0.5, while "-" or "." alone fail, and so does any other character, such as a second sign
// or a letter.
bool parse_pad_number(const char* text, double& value) {
  if (text == nullptr) return false;
  const char* p = text;
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  double v = 0.0, scale = 0.0;
  int digits = 0;
  bool point = false;
  for (; *p != 0; ++p) {
    if (*p == '.') {
      if (point) return false;
      point = true;
      scale = 1.0;
    } else if (*p >= '0' && *p <= '9') {
      ++digits;
      if (point) {
        scale *= 0.1;
        v += (*p - '0') * scale;
      } else {
        v = v * 10.0 + (*p - '0');
      }
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  value = negative ? -v : v;
  return true;
}

// Drops trailing blanks first, then, scanning right to left, removes one blank before each field
// start until the text fits. E.g. "A  B" at width 3 becomes "A B". Only then is it cut.
void fit_line(char* text, int width) {
  int len = static_cast<int>(std::strlen(text));
  while (len > width && text[len - 1] == ' ') text[--len] = 0;
  // Then the blank before the last field, from the right.
  for (int i = len - 2; len > width && i > 0; --i) {
    if (text[i] == ' ' && text[i + 1] != ' ') {
      std::memmove(text + i, text + i + 1, static_cast<std::size_t>(len - i));
      --len;
    }
  }
  if (len > width) text[width] = 0;
}

void format_segment_line(char (&out)[CduMaxColumns + 1], const PmsState& s, int index) {
  out[0] = 0;
  if (index < 0 || index >= s.profile.count) return;
  const PmsSegment& seg = s.profile.segment[static_cast<std::size_t>(index)];
  if (seg.type == SegmentType::Blank || seg.type == SegmentType::None) return;
  // Cumulative time shows as h:mm, e.g. 95 minutes gives "1:35"; the distance is held to 0..9999
  // NM.
  const int minutes = std::max(0, whole(seg.cumulative_time));
  const int nm = std::clamp(whole(seg.cumulative_distance), 0, 9999);
  char buffer[96];
  if (seg.type == SegmentType::Tod) {
    // The unit comes from weight_unit, which pms_cdu_frame sets each frame from the inputs.
    const bool metric = std::strcmp(s.weight_unit, "KKG") == 0;
    // At the TOD, the line gives the fuel left there (entered fuel less the fuel used so far) in
    // thousands, held to 0..99, instead of the altitude.
    const int fuel = std::clamp(thousands(s.fuel - seg.cumulative_fuel, metric), 0, 99);
    std::snprintf(buffer, sizeof buffer, "%-6s %2d%3s %4dNM %1d:%02d", segment_name(seg.type), fuel, s.weight_unit, nm,
                  minutes / 60, minutes % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%-6s %5d %4dNM %1d:%02d", segment_name(seg.type),
                  std::clamp(whole(seg.altitude), 0, 99999), nm, minutes / 60, minutes % 60);
  }
  fit_line(buffer, Columns);
  std::memcpy(out, buffer, std::strlen(buffer) + 1);  // fitted: at most 24 characters
}

// Powering off acts once, on leaving a powered page: it uncouples the DFGS, clears entries, pad
// and confirmation, and blanks the screen. pms_can_guide then stays false until power returns,
// when the unit opens on STS.
void pms_cdu_power(PmsState& s, DfgsState& d, int32_t power_state) {
  set_cdu_power(s.display, power_state != 0);
  if (power_state == 0) {
    if (s.page != PmsPage::Off) {
      s.page = PmsPage::Off;
      d.pms_coupled = 0;
      reset_pms_entries(s);
      blank_field(s);
      s.entry_state = 0;
      blank_lines(s.display);
    }
  } else if (s.page == PmsPage::Off) {
    enter_pms_page(s, PmsPage::Status);
  }
}

// Works from any powered page; only the Test key leaves the display test.
void pms_test_press(PmsState& s) {
  if (s.page == PmsPage::Off) return;
  s.page = PmsPage::DisplayTest;
}

void enter_pms_page(PmsState& s, int32_t page) {
  // Leaving PLAN drops an armed or shown replan confirmation.
  if (s.page == PmsPage::Plan && page != PmsPage::Plan) s.entry_state = 0;
  s.page = page;
  // STS puts the engine type in the title field as its identifier. PLAN and the pages from CLB-OPT
  // on blank the field, while PLAN-CRZ and the fault and test pages keep it, so a pad typed on
  // PLAN carries over to PLAN-CRZ.
  if (!message_visible(s)) {
    if (page == PmsPage::Status) {
      blank_field(s);
      std::snprintf(s.field, sizeof s.field, "%s", s.engine_type);
    } else if (page == PmsPage::Plan || page >= PmsPage::ClimbOpt) {
      blank_field(s);
    }
  }
  // WPTS always opens at the PPOS line.
  if (page == PmsPage::Waypoints) s.list_position = -1;
}

void handle_pms_key(PmsState& s, int32_t key, const PmsCduInputs& in) {
  // Unpowered, or in the display test, every key other than Test is ignored.
  if (s.page == PmsPage::Off || s.page == PmsPage::DisplayTest) {
    if (s.page == PmsPage::DisplayTest && key == PmsKey::Test) enter_pms_page(s, PmsPage::Status);
    return;
  }
  switch (key) {
    case PmsKey::Clb:
      enter_pms_page(s, PmsPage::ClimbOpt);
      return;
    case PmsKey::Crz:
      enter_pms_page(s, PmsPage::CruiseOpt);
      return;
    case PmsKey::Des:
      enter_pms_page(s, PmsPage::DescentOpt);
      return;
    case PmsKey::Test:
      enter_pms_page(s, PmsPage::Status);
      return;
    case PmsKey::Wpts:
      enter_pms_page(s, PmsPage::Waypoints);
      return;
    case PmsKey::Plan:
      enter_pms_page(s, PmsPage::Plan);
      // The PLAN key also rebuilds the profile, so the page shows current BOD figures.
      rebuild(s, in);
      return;
    case PmsKey::Shift:
      set_control(s.shift, s.shift.code == Code::On ? ShiftOff : Code::On);
      return;
    case PmsKey::Clr:
      clear_key(s);
      return;
    default:
      break;
  }
  if (key >= PmsKey::Slash && key <= PmsKey::Point) {
    type_character(s, key);
  } else if (key >= PmsKey::Line1 && key <= PmsKey::Line3) {
    line_key(s, key, in);
  } else if (key == PmsKey::SlewUp || key == PmsKey::SlewDown) {
    slew_key(s, key);
  }
}

void pms_cdu_frame(PmsState& s, const PmsCduInputs& in) {
  // The unit is set before the key is handled, so this frame's entries and lines use the same
  // unit.
  std::snprintf(s.weight_unit, sizeof s.weight_unit, "%s", in.metric ? "KKG" : "KLB");
  // The key is consumed, so each click acts exactly once even if several frames are drawn.
  const int32_t key = s.pending_key;
  s.pending_key = PmsKey::None;
  if (key != PmsKey::None) handle_pms_key(s, key, in);
  format_pms_page(s, in);
}

void format_pms_page(PmsState& s, const PmsCduInputs& in) {
  // Every page starts from blank lines and writes only its own rows.
  blank_lines(s.display);
  const char* field = title_field(s);
  switch (s.page) {
    case PmsPage::FaultStatus:
      put(s, 1, "FAULT STATUS            ");
      put(s, 2, "[NOT SIMULATED]         ");
      put(s, 3, "NO FAIL                 ");
      break;
    case PmsPage::Test:
      put(s, 1, "TEST PAGE               ");
      put(s, 2, "[NOT SIMULATED]         ");
      put(s, 3, "NO FAIL                 ");
      break;
    case PmsPage::DisplayTest:
      for (int row = 1; row <= 5; ++row) put(s, row, "************************");
      break;
    case PmsPage::Status:
      put(s, 1, "STS MD-81   %-12s", field);
      put(s, 2, "FAULT STATUS ?  COST %03d", std::clamp(whole(s.cost_factor), 0, 256));
      put(s, 3, "           KD+3.2/KF+1.9");
      put(s, 4, "TEST ?      DES M.76/280");
      put(s, 5, "************************");
      break;
    case PmsPage::Plan: {
      put(s, 1, "PLAN      %-12s()", field);
      const bool predicted = s.bod_predicted != 0 && s.profile.count > 0;
      plan_weight_line(s, 2, "GWT", s.gross_weight, s.bod_gross_weight, predicted, in.metric);
      plan_weight_line(s, 3, "FUEL", s.fuel, s.bod_fuel, predicted, in.metric);
      if (s.entry_state == 2)
        put(s, 4, "CONFIRM REPLAN ?        ");
      else if (s.trip > 0.0)
        put(s, 4, "TRIP %4d NM             ", whole(s.trip));
      else
        put(s, 4, "TRIP    ? NM            ");
      break;
    }
    case PmsPage::PlanCruise:
      put(s, 1, "PLAN-CRZ  %-12s()", field);
      altitudes_line(s);
      if (s.wind_entered != 0)
        put(s, 3, "WIND COMPONENT   %4d KT", whole(s.wind));
      else
        put(s, 3, "WIND COMPONENT ?      KT");
      if (s.temperature_entered != 0) {
        const bool f = !in.metric;
        put(s, 4, "TEMP/DEV AT FL %3d/%3d%c%c", whole(f ? s.temperature * 1.8 + 32.0 : s.temperature),
            whole(f ? s.deviation * 1.8 : s.deviation), DegreeMark, f ? 'F' : 'C');
      } else {
        put(s, 4, "TEMP/DEV AT FL ?        ");
      }
      break;
    case PmsPage::ClimbOpt:
      opt_page(s, in, "CLB-OPT", PmsPhase::Climb, climb_speed(in.altitude_ft));
      break;
    case PmsPage::CruiseOpt:
      opt_page(s, in, "CRZ-OPT", PmsPhase::Cruise, cruise_speed(s.cost_factor, in.altitude_ft));
      break;
    case PmsPage::DescentOpt:
      opt_page(s, in, "DES-OPT", PmsPhase::Descent, descent_speed(in.altitude_ft));
      break;
    case PmsPage::Waypoints: {
      if (message_visible(s) || s.pad_count > 0) {
        put(s, 1, "WPTS      %-12s()", field);
      } else {
        // The title gives the first TOC and the highest TOC or STEP, e.g. "FL310/350". While a
        // message or pad is showing, the field replaces these.
        double first = 0.0, highest = 0.0;
        for (int i = 0; i < s.profile.count; ++i) {
          const PmsSegment& seg = s.profile.segment[static_cast<std::size_t>(i)];
          if (seg.type == SegmentType::Toc && first == 0.0) first = seg.altitude;
          if (seg.type == SegmentType::Toc || seg.type == SegmentType::Step) highest = std::max(highest, seg.altitude);
        }
        put(s, 1, "WPTS         FL%03d/%03d()", std::clamp(truncated(first / 100.0), 0, 999),
            std::clamp(truncated(highest / 100.0), 0, 999));
      }
      for (int k = 0; k < 3; ++k) waypoint_line(s, 2 + k, s.list_position + k, in);
      break;
    }
    case PmsPage::PresentPosition: {
      put(s, 1, "PPOS      %-12s  ", field);
      const double gs = std::max(0.0, in.ground_speed_mps) * KnotsPerMps;
      // Head-wind component, positive on the nose: a 40 kt wind 30 degrees off the heading gives
      // 34.6 kt. The TAS shown is the ground speed plus this component.
      const double head = in.wind_speed * std::cos((in.wind_direction - in.true_heading) * Pi / 180.0);
      const int tas = std::clamp(whole(gs + head), 0, 999);
      const int wind = std::clamp(whole(std::fabs(head)), 0, 999);
      const int sat = std::clamp(whole(in.outside_air_temp), -999, 999);
      if (whole(head) >= 0)
        put(s, 2, "TAS%3d HEAD WD%2d  SAT%+3d", tas, wind, sat);
      else
        put(s, 2, "TAS%3d TAIL WD%2d  SAT%+3d", tas, wind, sat);
      // Drift is heading minus track, from 0 to 359: heading 090 and track 095 give 355, shown as
      // "DA05R". The track is shown magnetic, true less the variation.
      const int drift = degrees_360(in.true_heading - in.true_track);
      const int track = degrees_360(in.true_track - in.magnetic_variation);
      const int heading = degrees_360(in.magnetic_heading);
      if (drift > 180)
        put(s, 3, "GS%3d TK%03d HDG%03d DA%02dR", std::min(whole(gs), 999), track, heading, 360 - drift);
      else
        put(s, 3, "GS%3d TK%03d HDG%03d DA%02dL", std::min(whole(gs), 999), track, heading, drift);
      break;
    }
    default:
      break;
  }
}

bool pms_line_light(const PmsState& s, int line) {
  if (line < 1 || line > 3) return false;
  switch (s.page) {
    case PmsPage::Status:
      return line != 2;
    case PmsPage::Plan:
    case PmsPage::PlanCruise:
      return true;
    case PmsPage::ClimbOpt:
      return line != 2 && s.phase == PmsPhase::Climb;
    case PmsPage::CruiseOpt:
      return line != 2 && s.phase == PmsPhase::Cruise;
    case PmsPage::DescentOpt:
      return line != 2 && s.phase == PmsPhase::Descent;
    case PmsPage::Waypoints:
      return line == 1 && s.list_position == -1;
    default:
      return false;
  }
}
