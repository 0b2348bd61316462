/*
 * Implements the captain's instruments over one shared Instruments record: fixed speed-card
 * tables, readers and writers of its panel-state sections, a per-frame update of the HSI mode and
 * the radio-altitude alerts, the click handlers that change the record, and the value functions
 * the gauges draw from. The section functions read and write through the same SectionIo calls;
 * only when reading do they afterwards bring a stored value back into range. Value functions keep
 * no state, except clock_second_hand, which updates its ClockTracker.
 */
#include "instruments/instruments.h"

#include <algorithm>
#include <cmath>

#include "frame/section_io.h"
#include "host/host.h"
#include "host/ids.h"
#include "sound/sound_inputs.h"

// Indexed by to_weight; each row is V1, V2, flaps-up and slats-up speeds in knots.
// set_bugs_from_card uses this table for button 0.
const TakeoffRow takeoff_flaps11[TakeoffCards] = {
    {103, 127, 132, 157}, {111, 129, 134, 165}, {119, 133, 138, 173}, {125, 139, 144, 181},
    {132, 144, 149, 188}, {138, 150, 155, 195}, {145, 155, 160, 202}, {152, 161, 166, 209},
};
// The same columns, used by set_bugs_from_card for any button other than 0.
const TakeoffRow takeoff_flaps15[TakeoffCards] = {
    {99, 126, 141, 157},  {106, 126, 141, 165}, {114, 128, 143, 173}, {120, 134, 149, 181},
    {127, 139, 154, 188}, {134, 145, 160, 195}, {141, 150, 165, 202}, {146, 155, 170, 209},
};
// Indexed by land_weight. Bug 4 takes vref28 from button 0 and vref40 from any other button.
const LandingRow landing_cards[LandingCards] = {
    {190, 148, 129, 111, 107}, {194, 152, 131, 114, 110}, {199, 155, 134, 116, 112}, {203, 159, 136, 118, 114},
    {207, 162, 139, 121, 117}, {211, 165, 142, 123, 119}, {215, 168, 144, 125, 121}, {219, 171, 147, 128, 123},
    {223, 174, 149, 130, 126}, {227, 177, 152, 132, 128}, {230, 180, 154, 134, 130}, {234, 183, 157, 136, 132},
    {237, 186, 159, 138, 134}, {241, 188, 162, 140, 136}, {244, 191, 164, 142, 138}, {248, 194, 166, 144, 139},
    {251, 197, 169, 146, 141}, {255, 199, 171, 148, 143}, {258, 202, 173, 150, 145}, {260, 203, 174, 151, 146},
};

namespace {
constexpr double DegToRad = 0.017453292519943295;
constexpr double RadToDeg = 57.29577951308232;

// Rejects NaN, infinities, zero, negatives and 450 itself. step_bug still reaches 0 and 450 by
// clamping, but a stored or set value needs 0 < v < 450.
bool bug_storable(double v) { return std::isfinite(v) && v > 0.0 && v < BugMax; }
double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
// Clamps and never wraps: card_index(8, 8) is 7, and card_index(-1, 8) is 0.
int card_index(int index, int count) { return index < 0 ? 0 : (index >= count ? count - 1 : index); }
}  // namespace

// ---- Life cycle ------------------------------------------------------------------------

void init_instruments(Instruments& in) {
  in.decision_height = DecisionHeightNotSet;
  set_control(in.dh_light, Code::Off);
  in.dh_alert_armed = 0;
  in.thousand_alert_armed = 0;
  set_control(in.adi_test, Code::Off);
}

void airspeed_section(SectionIo& io, Instruments& in) {
  // Bug 5 defaults to "0", which bug_storable rejects. A missing bug5 key therefore leaves bug 5
  // as it was.
  static const char* const keys[5] = {"bug1", "bug2", "bug3", "bug4", "bug5"};
  static const char* const defaults[5] = {"96", "184", "212", "230", "0"};
  for (int i = 0; i < 5; ++i) {
    // Reading goes into a copy, so a bad stored number leaves the bug untouched instead of
    // overwriting it.
    if (io.reading()) {
      double v = in.bug[i];
      io.real(keys[i], v, defaults[i], "%.0f");
      if (bug_storable(v)) in.bug[i] = v;
    } else {
      io.real(keys[i], in.bug[i], defaults[i], "%.0f");
    }
  }
}

void speed_cards_section(SectionIo& io, Instruments& in) {
  io.integer("type", in.card_type, "0");
  io.integer("to_weight", in.to_weight, "4");
  io.integer("land_weight", in.land_weight, "10");
  // Only the stored indices are checked here. The click handlers keep them in range by way of
  // card_index.
  if (io.reading()) {
    // A stored index past a table picks no card: the default card instead.
    if (in.card_type != 0 && in.card_type != 1) in.card_type = 0;
    if (in.to_weight < 0 || in.to_weight >= TakeoffCards) in.to_weight = 4;
    if (in.land_weight < 0 || in.land_weight >= LandingCards) in.land_weight = 10;
  }
}

void altimeter_section(SectionIo& io, Instruments& in) {
  io.real("ref_index", in.ref_index, "0", "%.0f");
  // The negated test also sends NaN to 0.
  if (io.reading() && !(in.ref_index >= 0.0 && in.ref_index <= 50.0)) in.ref_index = 0.0;
}

void rmi_section(SectionIo& io, Instruments& in) {
  io.code("switch_left", in.rmi_left, RmiSource::Vor);
  io.code("switch_right", in.rmi_right, RmiSource::Vor);
  if (io.reading()) {
    // Any code other than VOR or ADF becomes VOR.
    for (Control* c : {&in.rmi_left, &in.rmi_right})
      if (c->code != RmiSource::Vor && c->code != RmiSource::Adf) set_control(*c, RmiSource::Vor);
  }
}

void fdc_section(SectionIo& io, Instruments& in) {
  io.code("cadc", in.cadc, FdcCode::Normal);
  io.code("fd_cmd", in.fd_cmd, FdcCode::Normal);
  io.code("vert_gyro", in.vert_gyro, FdcCode::Normal);
  if (io.reading()) {
    // A code of no switch position would stick (its light lit, no click moving it).
    for (Control* c : {&in.cadc, &in.fd_cmd})
      if (c->code != FdcCode::Normal && c->code != FdcCode::Alternate1 && c->code != FdcCode::Alternate2)
        set_control(*c, FdcCode::Normal);
    // The vertical gyro switch has its own alternate codes (55, 56), so it is checked apart from
    // the other two.
    const int32_t g = in.vert_gyro.code;
    if (g != FdcCode::Normal && g != FdcCode::GyroAlternate1 && g != FdcCode::GyroAlternate2)
      set_control(in.vert_gyro, FdcCode::Normal);
  }
}

void update_instruments(Instruments& in, const InstrumentInputs& inputs) {
  // Set before the frozen check, so the HSI mode follows DFGS roll modes 3 and 4 (ONS) even while
  // the simulator is frozen.
  in.hsi_mode = (inputs.dfgs_roll_mode == 3 || inputs.dfgs_roll_mode == 4) ? HsiMode::Ons : HsiMode::Nav;
  if (inputs.sim_frozen) return;
  if (inputs.pulse_60s) send(Event::HeadingGyroAlign);
  // The alerts below run only on the 6-tick pulse.
  if (!inputs.pulse_333ms) return;
  const double ra = inputs.radio_altitude_ft;
  // Arms once the radio altitude climbs 100 ft above DH. With DH not set (-1), it arms above 99 ft
  // and fires below -1 ft. With DH 200, it arms above 300 ft and lights the light once below 200
  // ft.
  if (ra > in.decision_height + 100.0) in.dh_alert_armed = 1;
  if (ra > 1000.0) in.thousand_alert_armed = 1;
  // The two alerts share dh_light, and at most one fires per pulse. The 1000-ft alert is checked
  // first, so when both are due, the DH alert waits for the next pulse.
  if (ra < 1000.0 && in.thousand_alert_armed) {
    in.thousand_alert_armed = 0;
    set_control(in.dh_light, Code::On);
  } else if (ra < in.decision_height && in.dh_alert_armed) {
    in.dh_alert_armed = 0;
    set_control(in.dh_light, Code::On);
  }
  // On the ground the light goes dark and the DH alert is disarmed. The 1000-ft arming is left as
  // it is.
  if (inputs.on_ground) {
    set_control(in.dh_light, Code::Off);
    in.dh_alert_armed = 0;
  }
}

void publish_sound_inputs(const Instruments& in, SoundInputs& out) {
  out.decision_height = in.decision_height;
  out.dh_alert_armed = in.dh_alert_armed != 0;
  out.airspeed_bug[0] = in.bug[0];
  out.airspeed_bug[1] = in.bug[1];
}

// ---- Knobs and clicks ------------------------------------------------------------------

void step_bug(Instruments& in, int bug, int direction, double now) {
  if (bug < 0 || bug >= 5) return;
  // The step comes from the knob record shared with the DH knob, so a DH click just before a bug
  // click also counts toward the fast step.
  const double step = repeat_knob_step(in.knob, now, 1.0, 5.0);
  in.bug[bug] = std::clamp(in.bug[bug] + direction * step, 0.0, BugMax);
}

void step_decision_height(Instruments& in, int direction, double now) {
  const double step = repeat_knob_step(in.knob, now, 1.0, 10.0);
  // Stepping down through 0 lands on -1 (not set); a fast step from 5 gives -5, which is clamped
  // to -1.
  in.decision_height = std::clamp(in.decision_height + direction * step, DecisionHeightNotSet, DecisionHeightMax);
}

void set_bug(Instruments& in, int bug, double value) {
  if (bug >= 0 && bug < 5 && bug_storable(value)) in.bug[bug] = value;
}

void step_reference_index(Instruments& in, int direction) {
  // Wraps so that stepping down from 0 gives 49 and up from 50 gives 1. The values 0 and 50 are
  // reached only by stepping towards them from 1 or 49.
  if (direction < 0) {
    in.ref_index = in.ref_index <= 0.0 ? 49.0 : in.ref_index - 1.0;
  } else {
    in.ref_index = in.ref_index >= 50.0 ? 1.0 : in.ref_index + 1.0;
  }
}

void toggle_card_type(Instruments& in) { in.card_type = in.card_type == 0 ? 1 : 0; }

void step_card(Instruments& in, int direction) {
  if (in.card_type == 0) {
    // Stops at the first and last card and does not wrap.
    in.to_weight = card_index(in.to_weight + direction, TakeoffCards);
  } else {
    in.land_weight = card_index(in.land_weight + direction, LandingCards);
  }
}

void set_bugs_from_card(Instruments& in, int button) {
  if (in.card_type == 0) {
    // Each value goes through set_bug, so one that is out of range would be skipped. Bug 5 is
    // never changed here.
    const TakeoffRow& r = (button == 0 ? takeoff_flaps11 : takeoff_flaps15)[card_index(in.to_weight, TakeoffCards)];
    set_bug(in, 0, r.v1);
    set_bug(in, 1, r.v2);
    set_bug(in, 2, r.flaps_up);
    set_bug(in, 3, r.slats_up);
  } else {
    const LandingRow& r = landing_cards[card_index(in.land_weight, LandingCards)];
    set_bug(in, 0, r.clean_retracted);
    set_bug(in, 1, r.clean_extended);
    set_bug(in, 2, r.flaps15);
    set_bug(in, 3, button == 0 ? r.vref28 : r.vref40);
  }
}

int32_t speed_card_frame(const Instruments& in) {
  // Frames 0..7 show the takeoff cards and 8..27 the landing cards. Landing card 10 gives frame
  // 18.
  return in.card_type == 0 ? card_index(in.to_weight, TakeoffCards) : card_index(in.land_weight, LandingCards) + 8;
}

void step_fdc_switch(Control& sw, int direction, bool gyro) {
  const int32_t a = gyro ? FdcCode::GyroAlternate1 : FdcCode::Alternate1;
  const int32_t b = gyro ? FdcCode::GyroAlternate2 : FdcCode::Alternate2;
  // With direction -1 on CADC: from 43 the switch goes to 53, at 53 it stays, and from 54 it goes
  // back to 43. A click therefore moves one position that way and stops at the end.
  const int32_t towards = direction < 0 ? a : b;
  const int32_t away = direction < 0 ? b : a;
  int32_t next = FdcCode::Normal;  // a code of no position comes back to normal
  if (sw.code == FdcCode::Normal || sw.code == towards)
    next = towards;
  else if (sw.code == away)
    next = FdcCode::Normal;
  set_control(sw, next);
}

int32_t fdc_switch_frame(const Control& sw) {
  // Frame 1 is the centre. Both first alternates, and any unknown code, draw frame 0.
  if (sw.code == FdcCode::Normal) return 1;
  if (sw.code == FdcCode::Alternate2 || sw.code == FdcCode::GyroAlternate2) return 2;
  return 0;
}

// ADF and any unknown code both go to VOR.
void toggle_rmi(Control& sel) { set_control(sel, sel.code == RmiSource::Vor ? RmiSource::Adf : RmiSource::Vor); }

// ---- Values ------------------------------------------------------------------------------

double mach_drum(double mach_raw, int drum) {
  static const double blank[3] = {99.0, 49.0, 89.0};
  if (drum < 0 || drum > 2) return 0.0;
  // Fed Mach x 20480, so the drums show the fixed blank values at or below Mach 0.15 (3072) and
  // for NaN.
  if (!(mach_raw > 3072.0)) return blank[drum];
  // Mach in thousandths, e.g. 780 for Mach 0.78; each drum's digit and the
  // next-lower digit's progress (0..99) for the rolling transition.
  const double thousandths = std::min(mach_raw / 20480.0 * 1000.0, 9999.0);
  const double scale = std::pow(10.0, drum);  // 1, 10, 100
  const double digit = std::fmod(std::floor(thousandths / scale), 10.0);
  double d = 10.0 * digit;
  if (drum > 0) {
    const double lower = std::fmod(thousandths, scale) / scale * 100.0;  // 0..99 of the lower digit
    // The drum rolls over the last tenth of the lower digit. At 789.5 thousandths, drum 1 gets
    // lower = 95 and d = 85, so it returns 14.
    if (lower > 90.0) d += lower - 90.0;
  }
  return 99.0 - d;
}

double altimeter_drum(double a, int drum) {
  a = finite_or(a, 0.0);
  switch (drum) {
    case 0:
      // At 1234 ft, fmod gives 34 and the drum returns 65. Below zero the drum runs the other way:
      // -34 ft returns 34.
      return a >= 0.0 ? 99.0 - std::fmod(a, 100.0) : -std::fmod(a, 100.0);
    case 1: {
      const double b = std::fmod(a, 1000.0), c = std::fmod(b, 100.0);
      double e = b - c;
      // Rolls over the last 10 ft of each hundred. At 1295 ft, e = 200 + 5 x 10 = 250, so the drum
      // returns 749.
      if (c > 90.0) e += std::fmod(c, 10.0) * 10.0;
      return a >= 0.0 ? 999.0 - e : -e;
    }
    case 2: {
      // Below zero the thousands and ten-thousands drums show a fixed value.
      if (a < 0.0) return 9999.0;
      const double b = std::fmod(a, 10000.0), c = std::fmod(b, 1000.0);
      double e = b - c;
      // At 1995 ft, e = 1000 + 5 x 100 = 1500, so the drum returns 8499.
      if (c > 990.0) e += std::fmod(c, 10.0) * 100.0;
      return 9999.0 - e;
    }
    case 3: {
      if (a < 0.0) return 99999.0;
      const double b = std::fmod(a, 100000.0), c = std::fmod(b, 10000.0);
      double e = b - c;
      if (c > 9990.0) e += std::fmod(c, 10.0) * 1000.0;
      return 99999.0 - e;
    }
    default:
      return 0.0;
  }
}

double standby_altimeter_drum(double a, int drum) {
  a = finite_or(a, 0.0);
  switch (drum) {
    case 1:
      // The standby hundreds drum turns continuously with altitude and has no separate 100-ft
      // drum.
      return a >= 0.0 ? 999.0 - std::fmod(a, 1000.0) : -std::fmod(a, 1000.0);
    case 2: {
      if (a < 0.0) return 9999.0;
      const double b = std::fmod(a, 10000.0), c = std::fmod(b, 1000.0);
      double e = b - c;
      // The standby thousands drum rolls over the last 100 ft instead of the last 10. At c = 950,
      // trunc(95) % 10 = 5, so 500 is added.
      if (c > 900.0) e += std::fmod(std::trunc(c * 0.1), 10.0) * 100.0;
      return 9999.0 - e;
    }
    case 3: {
      if (a < 0.0) return 99999.0;
      const double b = std::fmod(a, 100000.0), c = std::fmod(b, 10000.0);
      double e = b - c;
      if (c > 9900.0) e += std::fmod(std::trunc(c * 0.1), 10.0) * 1000.0;
      return 99999.0 - e;
    }
    default:
      return 0.0;
  }
}

double ias_per_mach(double vmo_raw, double mmo) {
  // A maximum operating Mach of 0 (or none) would make the command bug inf or NaN.
  if (!(mmo > 0.0) || !std::isfinite(vmo_raw)) return 0.0;
  // VMO 350 kt (raw 44800) with MMO 0.84 gives 416.67 kt per Mach.
  return vmo_raw / 128.0 / mmo;
}

double command_speed(const SpeedSources& s) {
  const double ratio = ias_per_mach(s.vmo_raw, s.mmo);
  double v;
  // Priority: simulator Mach hold, simulator airspeed hold, pitch mode 3 (Mach target), pitch mode
  // 2 (IAS target), PMS, and then the simulator airspeed reference. A PMS target of 0.78 with
  // ratio 416.67 gives 325 kt.
  if (s.sim_mach_hold)
    v = ratio * s.sim_mach_ref;
  else if (s.sim_airspeed_hold)
    v = s.sim_airspeed_ref;
  else if (s.pitch_mode == 3)
    v = ratio * s.mach_target;
  else if (s.pitch_mode == 2)
    v = s.ias_target;
  else if (s.pms_speed)
    v = s.pms_target <= 1.0 ? ratio * s.pms_target : s.pms_target;
  else
    v = s.sim_airspeed_ref;
  // NaN becomes 40 before clamping to 40..450.
  return std::clamp(finite_or(v, 40.0), 40.0, 450.0);
}

double fast_slow(const SpeedSources& s) {
  double v = 0.0;
  // A Mach error is scaled by 200, so 0.01 Mach counts as 2 units, against 1 unit per knot. Pitch
  // modes 2 and 6 both use the IAS target, and any other case leaves 0.
  if (s.sim_mach_hold)
    v = (s.sim_mach_ref - s.mach) * 200.0;
  else if (s.sim_airspeed_hold)
    v = s.sim_airspeed_ref - s.airspeed;
  else if (s.pitch_mode == 2 || s.pitch_mode == 6)
    v = s.ias_target - s.airspeed;
  else if (s.pitch_mode == 3)
    v = (s.mach_target - s.mach) * 200.0;
  return std::clamp(finite_or(v, 0.0), -10.0, 10.0);
}

double initial_course(const LegPoint& a, const LegPoint& b) {
  if (a.lat == b.lat && a.lon == b.lon) return 0.0;  // equal points have no course
  const double lat1 = a.lat * DegToRad, lat2 = b.lat * DegToRad;
  // Longitudes are west positive: the eastward difference is a - b.
  const double dlon = (a.lon - b.lon) * DegToRad;
  const double y = std::sin(dlon) * std::cos(lat2);
  const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dlon);
  // atan2 gives -180..180, which wrap360 maps to 0..360.
  return wrap360(std::atan2(y, x) * RadToDeg);
}

double active_leg_course(const HsiPlan& p) {
  if (p.points == nullptr || p.count <= 0 || p.to < 0 || p.to >= p.count) return 0.0;
  // from == -1 is tested before to == 0, so direct-to wins. For leg 0 the origin is the present
  // position, since no point comes before it. Any other from outside the plan gives 0.
  LegPoint origin;
  if (p.from == -1)
    origin = p.direct_to;
  else if (p.to == 0)
    origin = p.present;
  else if (p.from >= 0 && p.from < p.count)
    origin = p.points[p.from];
  else
    return 0.0;
  return initial_course(origin, p.points[p.to]);
}

// 64/3 units per nautical mile: full scale (128) at 6 NM.
double ons_deviation_bar(double xtk) { return std::clamp(finite_or(xtk, 0.0) * (64.0 / 3.0), -128.0, 128.0); }

double wrap360(double deg) {
  if (!std::isfinite(deg)) return 0.0;
  double w = std::fmod(deg, 360.0);
  if (w < 0.0) w += 360.0;
  // Adding 360 to a tiny negative remainder can round to exactly 360 (for example -1e-20), so that
  // case becomes 0.
  return w >= 360.0 ? 0.0 : w;
}

double rmi_pointer(int32_t source, double vor_raw, bool vor_valid, bool powered, double adf, double heading) {
  if (source == RmiSource::Vor) {
    if (!vor_valid || !powered) return 0.0;
    // The raw bearing is scaled at 360/65536 degrees per unit. An invalid VOR or an unpowered RMI
    // parks the pointer at 0.
    return wrap360(vor_raw * 0.005493164062513411 - (heading + 270.0));
  }
  // The ADF value is offset but not wrapped, and any unknown source gives 0.
  if (source == RmiSource::Adf) return finite_or(adf, 0.0) + 270.0;
  return 0.0;
}

double radio_altitude_tape(double ra, bool powered) {
  // Unpowered reads the same as RA 0. The tape value falls as RA rises and stays at 0 above 2700
  // ft.
  if (!powered) return 2700.0;
  return 2700.0 - std::min(finite_or(ra, 0.0), 2700.0);
}

double dh_pointer(double ra, double dh, bool powered) {
  if (!powered) return 57.0;
  // With DH not set, the pointer sits as if DH were -25 ft. Unpowered, it rests at 57.
  if (dh == DecisionHeightNotSet) return ra + 25.0 + 82.0;
  return ra - dh + 82.0;
}

double dh_digit(double dh, int digit, bool powered) {
  if (!powered || dh == DecisionHeightNotSet || digit < 0 || digit > 2) return 10.0;
  // DH 250 gives the digits 2, 5 and 0.
  const int v = static_cast<int>(std::clamp(dh, 0.0, DecisionHeightMax));
  static const int div[3] = {100, 10, 1};
  return (v / div[digit]) % 10;
}

double clock_hour_hand(double local_hour, double local_minute) {
  // 30 degrees per hour plus 0.5 per minute, and not wrapped: 3:30 gives 375.
  return local_minute * 0.5 + local_hour * 30.0 + 270.0;
}

// 6 degrees per minute plus 0.1 per second.
double clock_minute_hand(double minute, double second) { return second * 0.1 + minute * 6.0 + 270.0; }

double clock_second_hand(ClockTracker& t, double local_second, double counter, double now) {
  // Restarts on any new whole-second count, and also when the tick goes backwards, so a rewind
  // never yields a negative interval.
  if (counter != t.last_second || now < t.since_tick) {
    t.last_second = counter;
    t.since_tick = now;
  }
  // The hand starts one second behind and sweeps 0.3333 degrees per tick. The 18-tick cap adds
  // about 6 degrees, one second's step, so a stalled counter stops the hand at local_second x 6.
  const double since = std::min(now - t.since_tick, 18.0);
  return (local_second - 1.0) * 6.0 + 0.3333 * since + 270.0;
}
