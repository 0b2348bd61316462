// The thrust rating panel's gauges: the thrust rating indicator (TRI) with
// its six rating buttons, TEST, limit digits and temperature window; the
// assumed temperature knob; the ART switch and its annunciator; the two EPR
// gauges with their bugs.
#include "guidance/thrust_rating.h"

#include <cstdio>

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "guidance/art.h"
#include "host/host.h"
#include "host/ids.h"
#include "instruments/instruments.h"

namespace {
// Builds the thrust rating panel's gauges from static element and click-area tables, each bound to
// a gauge header at the end. Element callbacks read the shared cockpit state through cp() every
// frame and turn it into lamp states, drum frames or text. Click callbacks write the same state
// through cpw() on the mouse press, and the TRI TEST button also acts on the release. Several
// displays go dark or blank when power_available reports no power. The two EPR gauges come from
// one element macro and one click-area macro, indexed by engine 0 or 1.
constexpr uint32_t Press = Mouse::LeftPress;
// Only the TEST area uses this, so its callback also receives the release and can end the test.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
constexpr int32_t BlankDigit = 10;         // TRI temperature digits: frame 10 is blank
constexpr int32_t BlankAssumedDigit = 11;  // the assumed temperature's blank frame

// Both accessors return the same cockpit; click handlers use the mutable one, display callbacks
// the const one.
Cockpit& cpw() { return cockpit(); }
const Cockpit& cp() { return cockpit(); }
bool powered() { return power_available(cp().electrical); }
bool lamp_test() { return lamp_test_on(cp().lamp_test); }
// A units.system of zero counts as imperial, and any other value counts as metric.
bool metric() { return cp().units.system != 0; }

const char* const TriTooltip = "Thrust Rating Indicator (TRI).\nSelects thrust rating mode.\nSets EPR bug.";

// ---- TRI ----------------------------------------------------------------------------------------
template <int32_t Mode>
double rating_light(const ElementDef*) {
  // A lamp needs power; while powered, lamp test lights all six lamps, otherwise only the selected
  // mode's lamp. With the mode at Climb, only CL is lit.
  return lit(powered() && (lamp_test() || cp().thrust.thrust_rating_mode == Mode));
}

template <int Digit>
double limit_digit(const ElementDef*) {
  // The three strips and the text line all take their values from tri_digits, so they agree. Digit
  // 0 picks units, 1 tenths and 2 hundredths.
  const EprDigits d = tri_digits(cp().thrust, powered());
  return Digit == 0 ? d.units : Digit == 1 ? d.tenths : d.hundredths;
}

const char* limit_text(const ElementDef*) {
  // This static buffer is reused on every call, so the returned text holds only until the next
  // call. Units 1, tenths 4 and hundredths 5 print as "1.45".
  static char text[8];
  const EprDigits d = tri_digits(cp().thrust, powered());
  std::snprintf(text, sizeof text, "%d.%d%d", static_cast<int>(d.units), static_cast<int>(d.tenths),
                static_cast<int>(d.hundredths));
  return text;
}

TemperatureDigits temperature_digits() {
  // The tri_test flag is passed so that holding TEST can change what the temperature window shows.
  return tri_temperature_digits(cp().units.outside_air_temp, cp().thrust.tri_test != 0);
}
double temperature_sign(const ElementDef*) { return lit(powered() && temperature_digits().minus); }
template <int Digit>
double temperature_digit(const ElementDef*) {
  // Without power both digits show the blank frame; the minus sign is dimmed separately by
  // temperature_sign.
  if (!powered()) return BlankDigit;
  const TemperatureDigits t = temperature_digits();
  return Digit == 0 ? t.tens : t.units;
}

// OFF shows when there is no power, or when no rating is selected and TEST is not held. Selecting
// any rating or holding TEST hides it.
bool tri_off() {
  return !powered() || (cp().thrust.thrust_rating_mode == ThrustRating::None && cp().thrust.tri_test == 0);
}
double off_flag(const ElementDef*) { return lit(tri_off()); }

ElementDef tri_elements[] = {
    element(ElementKind::Light, "TO", "TO", 10, 10, 30, 15, 2, rating_light<ThrustRating::Takeoff>),
    element(ElementKind::Light, "TO FLX", "TO FLX", 45, 10, 30, 15, 2, rating_light<ThrustRating::TakeoffFlex>),
    element(ElementKind::Light, "GA", "GA", 80, 10, 30, 15, 2, rating_light<ThrustRating::GoAround>),
    element(ElementKind::Light, "MCT", "MCT", 115, 10, 30, 15, 2, rating_light<ThrustRating::MaxContinuous>),
    element(ElementKind::Light, "CL", "CL", 150, 10, 30, 15, 2, rating_light<ThrustRating::Climb>),
    element(ElementKind::Light, "CR", "CR", 185, 10, 30, 15, 2, rating_light<ThrustRating::Cruise>),
    element(ElementKind::FrameStrip, "epr_digit1", nullptr, 60, 50, 15, 25, 10, limit_digit<0>),
    element(ElementKind::FrameStrip, "epr_digit2", nullptr, 80, 50, 15, 25, 10, limit_digit<1>),
    element(ElementKind::FrameStrip, "epr_digit3", nullptr, 95, 50, 15, 25, 10, limit_digit<2>),
    text_line("epr_limit", 60, 50, 50, 25, limit_text),
    element(ElementKind::Picture, "temp_sign", "-", 140, 50, 10, 25, 2, temperature_sign),
    element(ElementKind::FrameStrip, "temp_tens", nullptr, 150, 50, 15, 25, 11, temperature_digit<0>),
    element(ElementKind::FrameStrip, "temp_units", nullptr, 165, 50, 15, 25, 11, temperature_digit<1>),
    element(ElementKind::Picture, "off", "OFF", 60, 50, 50, 25, 2, off_flag),
    lit_overlay(225, 110),
    click_area_overlay(225, 110),
};

template <int32_t Mode>
int32_t click_rating(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Mode is fixed by the template, so each of the six areas selects exactly one rating. Only the
  // press acts, and 1 is returned either way.
  if (pressed(flags)) select_thrust_rating(cpw().thrust, Mode);
  return 1;
}
int32_t click_tri_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  // A press starts the test and a release ends it; flags with neither bit leave the test
  // unchanged.
  if (pressed(flags))
    tri_test_button(cpw().thrust, true);
  else if ((flags & Mouse::LeftRelease) != 0)
    tri_test_button(cpw().thrust, false);
  return 1;
}

const MouseRect tri_rects[] = {
    parent_box(225, 110),
    click_area("TO", 10, 10, 30, 30, Press, click_rating<ThrustRating::Takeoff>, nullptr, TriTooltip),
    click_area("TO FLX", 45, 10, 30, 30, Press, click_rating<ThrustRating::TakeoffFlex>, nullptr, TriTooltip),
    click_area("GA", 80, 10, 30, 30, Press, click_rating<ThrustRating::GoAround>, nullptr, TriTooltip),
    click_area("MCT", 115, 10, 30, 30, Press, click_rating<ThrustRating::MaxContinuous>, nullptr, TriTooltip),
    click_area("CL", 150, 10, 30, 30, Press, click_rating<ThrustRating::Climb>, nullptr, TriTooltip),
    click_area("CR", 185, 10, 30, 30, Press, click_rating<ThrustRating::Cruise>, nullptr, TriTooltip),
    click_area("TEST", 10, 50, 40, 30, PressRelease, click_tri_test, nullptr, TriTooltip),
    end_parent(),
    end_list(),
};

void tri_callback(GaugeHeader* g, int32_t service_id, uint32_t) {
  // Only the BeforeUpdate service does any work; a null gauge or any other service returns at
  // once.
  if (g == nullptr || service_id != Service::BeforeUpdate) return;
  refresh_lit_gauge(*g, PanelLightGroup::Centre);
  // The OFF element is looked up by name each update; if it is missing, the lighting still
  // refreshes and only its visibility is skipped.
  if (ElementDef* e = find_element(*g, "off")) set_element_visible(*e, tri_off());
}

// ---- Assumed temperature --------------------------------------------------------------------
// Metric: two C digits, the F digits blank; imperial: three F digits, the C digits blank.
template <bool Metric, int Digit>
double assumed_digit(const ElementDef*) {
  // Both rows are always drawn, and the row that does not match the current unit system shows
  // blank frame 11.
  if (metric() != Metric) return BlankAssumedDigit;
  const int32_t t = assumed_temperature_shown(cp().thrust.assumed_temperature, Metric);
  // place picks the decimal position. For 59 in metric, tens gives 59 / 10 % 10 = 5 and units
  // gives 9. For 104 in imperial, the digits are 1, 0 and 4.
  const int32_t place = Digit == 0 ? 1 : Digit == 1 ? 10 : 100;
  return (t / place) % 10;
}

ElementDef assumed_elements[] = {
    element(ElementKind::FrameStrip, "c_tens", nullptr, 20, 10, 15, 25, 12, assumed_digit<true, 1>),
    element(ElementKind::FrameStrip, "c_units", nullptr, 35, 10, 15, 25, 12, assumed_digit<true, 0>),
    element(ElementKind::FrameStrip, "f_hundreds", nullptr, 15, 40, 15, 25, 12, assumed_digit<false, 2>),
    element(ElementKind::FrameStrip, "f_tens", nullptr, 30, 40, 15, 25, 12, assumed_digit<false, 1>),
    element(ElementKind::FrameStrip, "f_units", nullptr, 45, 40, 15, 25, 12, assumed_digit<false, 0>),
    click_area_overlay(80, 100),
};

template <int Direction>
int32_t click_assumed(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Direction is -1 for the down area and +1 for the up area. RepeatHeld keeps stepping while the
  // button is held. The unit system is passed on to the step.
  if (pressed(flags)) assumed_temperature_step(cpw().thrust, Direction, metric());
  return 1;
}

const char* const AssumedTooltip =
    "Assumed Temperature.\nSets temperature to be\nused by the Thrust Rating\nIndicator for FLX mode.";
const MouseRect assumed_rects[] = {
    parent_box(80, 100),
    click_area("temperature_down", 0, 70, 40, 30, Press | Mouse::RepeatHeld, click_assumed<-1>, nullptr,
               AssumedTooltip),
    click_area("temperature_up", 40, 70, 40, 30, Press | Mouse::RepeatHeld, click_assumed<+1>, nullptr, AssumedTooltip),
    end_parent(),
    end_list(),
};

void assumed_callback(GaugeHeader* g, int32_t service_id, uint32_t) {
  // Only the click-area overlay depends on the options; the digits update through their own
  // callbacks.
  if (g != nullptr && service_id == Service::BeforeUpdate) show_click_area_overlay(*g, cp().options.click_areas != 0);
}

// ---- ART switch and annunciator ----------------------------------------------------------------
int art_switch_frame(const Control& c) {
  // Auto maps to frame 1, Off to frame 2, and any other code to frame 0.
  if (c.code == ArtCode::Auto) return 1;
  return c.code == Code::Off ? 2 : 0;
}

ElementDef art_elements[] = {
    control_strip("art_switch", 0, 0, 41, 60, 3, element_control_frame<art_switch_frame>, cockpit().art.art_switch),
    click_area_overlay(41, 60),
};
// The upper half of the switch (y 0 to 30) steps the switch with art_switch_upper, and the lower
// half with art_switch_lower.
const ControlStep art_up{&cockpit().art.art_switch, art_switch_upper};
const ControlStep art_down{&cockpit().art.art_switch, art_switch_lower};
const MouseRect art_rects[] = {
    parent_box(41, 60),
    step_area("art_switch_up", 0, 0, 41, 30, art_up, "Automatic Reserve Thrust"),
    step_area("art_switch_down", 0, 30, 41, 30, art_down, "Automatic Reserve Thrust"),
    end_parent(),
    end_list(),
};

void art_callback(GaugeHeader* g, int32_t service_id, uint32_t) {
  if (g != nullptr && service_id == Service::BeforeUpdate) show_click_area_overlay(*g, cp().options.click_areas != 0);
}

ElementDef art_annunciator_elements[] = {
    element(ElementKind::Light, "READY", "READY", 0, 0, 40, 15, 2,
            [](const ElementDef*) -> double { return lit(art_ready_light(cp().art, powered(), lamp_test())); }),
    element(ElementKind::Light, "ART", "ART", 0, 15, 40, 15, 2,
            [](const ElementDef*) -> double { return lit(art_reserve_light(cp().art, powered(), lamp_test())); }),
};
// The annunciator has a parent box but no click areas, so clicks on it do nothing.
const MouseRect art_annunciator_rects[] = {parent_box(40, 30), end_parent(), end_list()};

// ---- EPR gauges ------------------------------------------------------------------------------------
constexpr int32_t N1Token[2] = {Token::Engine1N1, Token::Engine2N1};

double shown_epr(int n) {
  // The needle, the drums and the tooltip all read this value, so they agree. It is derived from
  // N1 and indicated altitude and is then gated by power.
  return epr_needle(engine_epr(token(N1Token[n]), token(Token::IndicatedAltitude)), powered());
}
template <int N>
double epr_pointer(const ElementDef*) {
  return shown_epr(N);
}
// Drums 0 hundredths, 1 tenths, 2 units: the altimeter drums' rolling rule
// on the EPR in thousandths.
template <int N, int Drum>
double epr_drum(const ElementDef*) {
  // The EPR is scaled to thousandths before the drum rule is applied: 1.452 becomes 1452.
  return altimeter_drum(shown_epr(N) * 1000.0, Drum);
}
template <int N>
double epr_bug(const ElementDef*) {
  return epr_bug_value(cp().thrust.epr_bug[N]);
}
template <int N>
const char* epr_bug_counter(const ElementDef*) {
  static char text[8];
  const EprBug& b = cp().thrust.epr_bug[N];
  // An automatic bug shows four spaces in place of a number. A manual value prints with "%4.2f",
  // so 1.4 becomes "1.40". The static buffer is separate for each engine because the template
  // differs.
  if (b.automatic != 0) return "    ";
  std::snprintf(text, sizeof text, "%4.2f", b.manual);
  return text;
}

#define EPR_ELEMENTS(N)                                                                             \
  element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, epr_pointer<N>),               \
      element(ElementKind::FrameStrip, "drum_0", nullptr, 180, 190, 30, 40, 100, epr_drum<N, 0>),   \
      element(ElementKind::FrameStrip, "drum_1", nullptr, 150, 190, 30, 40, 1000, epr_drum<N, 1>),  \
      element(ElementKind::FrameStrip, "drum_2", nullptr, 120, 190, 30, 40, 10000, epr_drum<N, 2>), \
      element(ElementKind::Needle, "bug", nullptr, 0, 0, 300, 300, 0, epr_bug<N>),                  \
      text_line("bug_counter", 120, 240, 60, 25, epr_bug_counter<N>)
ElementDef epr_1_elements[] = {EPR_ELEMENTS(0)};
ElementDef epr_2_elements[] = {EPR_ELEMENTS(1)};
#undef EPR_ELEMENTS

template <int N, int Direction>
int32_t click_bug_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) epr_bug_knob(cpw().thrust.epr_bug[N], Direction);
  return 1;
}
template <int N>
int32_t click_bug_push(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) epr_bug_push(cpw().thrust.epr_bug[N]);
  return 1;
}

template <int N>
double tooltip_epr(double) {
  return shown_epr(N);
}
template <int N>
double tooltip_bug(double) {
  return epr_bug_value(cp().thrust.epr_bug[N]);
}
// The order of the entries sets the placeholders: the first fills %1 (EPR) and the second fills %2
// (Bug).
const TooltipArg epr_1_args[] = {{0, tooltip_epr<0>, nullptr}, {0, tooltip_bug<0>, nullptr}};
const TooltipArg epr_2_args[] = {{0, tooltip_epr<1>, nullptr}, {0, tooltip_bug<1>, nullptr}};

#define EPR_RECTS(NAME, N, TEXT, ARGS)                                                                                 \
  const MouseRect NAME[] = {                                                                                           \
      parent_box(300, 300),                                                                                            \
      click_area("bug_down", 230, 250, 35, 50, Press | Mouse::RepeatHeld, click_bug_knob<N, -1>, nullptr, TEXT, ARGS,  \
                 2),                                                                                                   \
      click_area("bug_up", 265, 250, 35, 50, Press | Mouse::RepeatHeld, click_bug_knob<N, 1>, nullptr, TEXT, ARGS, 2), \
      click_area("bug_push", 240, 220, 50, 30, Press, click_bug_push<N>, nullptr, TEXT, ARGS, 2),                      \
      click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, TEXT, ARGS, 2),                                       \
      end_parent(),                                                                                                    \
      end_list()}
EPR_RECTS(epr_1_rects, 0, "Engine 1 Pressure Ratio.\nEPR: %1!4.2f!\nBug: %2!4.2f!", epr_1_args);
EPR_RECTS(epr_2_rects, 1, "Engine 2 Pressure Ratio.\nEPR: %1!4.2f!\nBug: %2!4.2f!", epr_2_args);
#undef EPR_RECTS

}  // namespace

// The size arguments match the parent_box and overlay sizes in each table, so all of them must
// change together.
GaugeHeader gauge_tri = gauge("TRI", 67, 225, 110, tri_elements, tri_rects, tri_callback);
GaugeHeader gauge_assumed_temperature =
    gauge("Assumed Temperature", 32, 80, 100, assumed_elements, assumed_rects, assumed_callback);
GaugeHeader gauge_art = gauge("ART", 41, 41, 60, art_elements, art_rects, art_callback);
GaugeHeader gauge_art_annunciator =
    gauge("ART Annunciator", 21, 40, 30, art_annunciator_elements, art_annunciator_rects, nullptr);
GaugeHeader gauge_engine1_epr = gauge("Engine1_EPR", 300, 300, 300, epr_1_elements, epr_1_rects, nullptr);
GaugeHeader gauge_engine2_epr = gauge("Engine2_EPR", 300, 300, 300, epr_2_elements, epr_2_rects, nullptr);
