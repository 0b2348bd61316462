// The radio panels: COMM1, COMM2, NAV, ADF, DME, the marker lights, the
// transponder, the audio panel and SELCAL. Click areas are named by the key
// the cockpit stores or by what they turn ("left_whole_up"); digit windows
// are "digit1".."digitN" from the left.
#include "nav/radios.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {
// Three event masks: press alone for switches, press with held repeat for frequency and code knobs
// so that holding keeps stepping, press with release for momentary buttons.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRepeat = Mouse::LeftPress | Mouse::RepeatHeld;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// Bound once at static initialisation; every panel in this file reads and writes this one Radios
// object.
Radios& radios = cockpit().radios;
const Cockpit& cp() { return cockpit(); }
bool powered() { return power_available(cp().electrical); }
bool lamp_test() { return lamp_test_on(cp().lamp_test); }
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }
// True on a press or a held repeat, so handlers that use it step once more for each repeat while
// the button stays down.
bool acts(uint32_t flags) { return (flags & (Mouse::LeftPress | Mouse::RepeatHeld)) != 0; }
uint32_t bcd_token(int32_t id) {
  const double v = token(id);
  return v > 0.0 && v < 65536.0 ? static_cast<uint32_t>(v) : 0u;
}

// ---- COMM1, COMM2 -------------------------------------------------------------------------

struct CommSide {
  // 0 selects COMM1 and its tokens, any other value COMM2.
  int unit;
  CommWindow window;
};
// These four have static storage so their addresses can serve as template arguments of
// click_comm_knob and as element contexts.
constexpr CommSide comm1_left{0, CommWindow::Left}, comm1_right{0, CommWindow::Right};
constexpr CommSide comm2_left{1, CommWindow::Left}, comm2_right{1, CommWindow::Right};

CommPanel& comm_panel(int unit) { return unit == 0 ? radios.comm1 : radios.comm2; }
uint32_t comm_active(int unit) { return bcd_token(unit == 0 ? Token::Com1Active : Token::Com2Active); }
uint32_t comm_standby(int unit) { return bcd_token(unit == 0 ? Token::Com1Standby : Token::Com2Standby); }

// The element's context has to point to a CommSide. The window's frequency comes from the panel,
// the side and both the active and standby tokens, and frequency_mhz turns it into the value the
// Digits element shows.
double comm_window_value(const ElementDef* e) {
  const auto* s = static_cast<const CommSide*>(e->context);
  return frequency_mhz(
      comm_window_frequency(comm_panel(s->unit), s->unit, s->window, comm_active(s->unit), comm_standby(s->unit)));
}
double comm_light_value(const ElementDef* e) {
  const auto* s = static_cast<const CommSide*>(e->context);
  return lit(comm_window_active(comm_panel(s->unit), s->unit, s->window));
}
// Lit while the control bound to the element has code On.
double squelch_light_value(const ElementDef* e) { return lit(element_control_of(e)->code == Code::On); }

// One instantiation per side and knob direction. Only the active frequency token is passed, not
// the standby one.
template <const CommSide& Side, CommKnob Knob>
int32_t click_comm_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (acts(flags)) comm_knob(comm_panel(Side.unit), Side.unit, Side.window, Knob, comm_active(Side.unit));
  return 1;
}
template <int Unit>
int32_t click_comm_tfr(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) comm_transfer(comm_panel(Unit), Unit);
  return 1;
}
template <int Unit>
int32_t click_squelch(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) comm_squelch(comm_panel(Unit));
  return 1;
}

// Both COMM panels share this layout. LEFT and RIGHT go in by address as the window and light
// contexts, and PANEL.squelch is the control the SQL light reads.
#define COMM_ELEMENTS(LEFT, RIGHT, PANEL)                                                                              \
  {                                                                                                                    \
    element(ElementKind::Digits, "left", nullptr, 20, 30, 90, 30, 0, comm_window_value, &LEFT),                        \
        element(ElementKind::Digits, "right", nullptr, 157, 30, 90, 30, 0, comm_window_value, &RIGHT),                 \
        element(ElementKind::Light, "left_light", "ACTIVE", 20, 10, 10, 10, 2, comm_light_value, &LEFT),               \
        element(ElementKind::Light, "right_light", "ACTIVE", 237, 10, 10, 10, 2, comm_light_value, &RIGHT),            \
        element_control(ElementKind::Light, "squelch", "SQL", 120, 80, 27, 20, 2, squelch_light_value, PANEL.squelch), \
        lit_overlay(267, 120), click_area_overlay(267, 120)                                                            \
  }

ElementDef comm1_elements[] = COMM_ELEMENTS(comm1_left, comm1_right, radios.comm1);
ElementDef comm2_elements[] = COMM_ELEMENTS(comm2_left, comm2_right, radios.comm2);

// Each side has four 20-pixel knob areas at y 70, in the order whole down, whole up, fraction
// down, fraction up, from x 20 on the left and x 167 on the right; all repeat while held. Transfer
// and squelch act on press only.
#define COMM_RECTS(UNIT, LEFT, RIGHT)                                                                                  \
  {                                                                                                                    \
    parent_box(267, 120),                                                                                              \
        click_area("left_whole_down", 20, 70, 20, 40, PressRepeat, click_comm_knob<LEFT, CommKnob::WholeDown>,         \
                   nullptr, "MHz down"),                                                                               \
        click_area("left_whole_up", 40, 70, 20, 40, PressRepeat, click_comm_knob<LEFT, CommKnob::WholeUp>, nullptr,    \
                   "MHz up"),                                                                                          \
        click_area("left_fraction_down", 60, 70, 20, 40, PressRepeat, click_comm_knob<LEFT, CommKnob::FractionDown>,   \
                   nullptr, "kHz down"),                                                                               \
        click_area("left_fraction_up", 80, 70, 20, 40, PressRepeat, click_comm_knob<LEFT, CommKnob::FractionUp>,       \
                   nullptr, "kHz up"),                                                                                 \
        click_area("right_whole_down", 167, 70, 20, 40, PressRepeat, click_comm_knob<RIGHT, CommKnob::WholeDown>,      \
                   nullptr, "MHz down"),                                                                               \
        click_area("right_whole_up", 187, 70, 20, 40, PressRepeat, click_comm_knob<RIGHT, CommKnob::WholeUp>, nullptr, \
                   "MHz up"),                                                                                          \
        click_area("right_fraction_down", 207, 70, 20, 40, PressRepeat,                                                \
                   click_comm_knob<RIGHT, CommKnob::FractionDown>, nullptr, "kHz down"),                               \
        click_area("right_fraction_up", 227, 70, 20, 40, PressRepeat, click_comm_knob<RIGHT, CommKnob::FractionUp>,    \
                   nullptr, "kHz up"),                                                                                 \
        click_area("tfr", 120, 30, 27, 30, Press, click_comm_tfr<UNIT>, nullptr, "Transfer"),                          \
        click_area("squelch", 120, 80, 27, 20, Press, click_squelch<UNIT>, nullptr, "Squelch"), end_parent(),          \
        end_list()                                                                                                     \
  }

// UNIT has to equal the unit of the CommSide objects passed with it, or the knobs and the transfer
// button would act on different panels.
const MouseRect comm1_rects[] = COMM_RECTS(0, comm1_left, comm1_right);
const MouseRect comm2_rects[] = COMM_RECTS(1, comm2_left, comm2_right);

// ---- NAV ------------------------------------------------------------------------------------

bool nav_shown() { return powered() && cp().dfgs.fgcp_digital.code == Code::On; }
// active_nav_unit 1 selects NAV 2; any other value selects NAV 1, for the frequency here and the
// course below.
uint32_t nav_frequency() {
  return bcd_token(radios.active_nav_unit == 1 ? Token::Nav2Frequency : Token::Nav1Frequency);
}
double nav_course() { return token(radios.active_nav_unit == 1 ? Token::Nav2Course : Token::Nav1Course); }

// Each digit element builds the whole image array and keeps one entry, so the four frequency
// windows call nav_frequency_images four times per frame.
template <int Digit>
double nav_frequency_digit(const ElementDef*) {
  return nav_frequency_images(nav_frequency(), nav_shown(), lamp_test())[Digit];
}
template <int Digit>
double nav_course_digit(const ElementDef*) {
  return nav_course_images(nav_course(), nav_shown(), lamp_test())[Digit];
}

// Frequency windows take entries 0 to 3 and course windows 0 to 2, all from 12-frame strips; the
// selector shows frame 1 for NAV 2.
ElementDef nav_elements[] = {
    element(ElementKind::FrameStrip, "digit1", nullptr, 20, 30, 15, 25, 12, nav_frequency_digit<0>),
    element(ElementKind::FrameStrip, "digit2", nullptr, 35, 30, 15, 25, 12, nav_frequency_digit<1>),
    element(ElementKind::FrameStrip, "digit3", nullptr, 55, 30, 15, 25, 12, nav_frequency_digit<2>),
    element(ElementKind::FrameStrip, "digit4", nullptr, 70, 30, 15, 25, 12, nav_frequency_digit<3>),
    element(ElementKind::FrameStrip, "course1", nullptr, 110, 30, 15, 25, 12, nav_course_digit<0>),
    element(ElementKind::FrameStrip, "course2", nullptr, 125, 30, 15, 25, 12, nav_course_digit<1>),
    element(ElementKind::FrameStrip, "course3", nullptr, 140, 30, 15, 25, 12, nav_course_digit<2>),
    element(ElementKind::FrameStrip, "selector", "NAV 1 NAV 2", 75, 120, 25, 25, 2,
            [](const ElementDef*) -> double { return radios.active_nav_unit == 1 ? 1.0 : 0.0; }),
    lit_overlay(175, 175),
    click_area_overlay(175, 175),
};

// Knob handlers act on press and on each held repeat; the selector below acts on press only.
template <NavKnob Knob>
int32_t click_nav_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (acts(flags)) nav_knob(radios, Knob);
  return 1;
}
int32_t click_nav_selector(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) nav_select(radios);
  return 1;
}

const MouseRect nav_rects[] = {
    parent_box(175, 175),
    click_area("selector", 75, 120, 25, 25, Press, click_nav_selector, nullptr, "NAV 1 / NAV 2"),
    click_area("whole_down", 10, 80, 20, 40, PressRepeat, click_nav_knob<NavKnob::WholeDown>, nullptr, "MHz down"),
    click_area("whole_up", 30, 80, 20, 40, PressRepeat, click_nav_knob<NavKnob::WholeUp>, nullptr, "MHz up"),
    click_area("fraction_down", 50, 80, 20, 40, PressRepeat, click_nav_knob<NavKnob::FractionDown>, nullptr,
               "kHz down"),
    click_area("fraction_up", 70, 80, 20, 40, PressRepeat, click_nav_knob<NavKnob::FractionUp>, nullptr, "kHz up"),
    click_area("course_down", 110, 80, 25, 40, PressRepeat, click_nav_knob<NavKnob::CourseDown>, nullptr,
               "Course down"),
    click_area("course_up", 135, 80, 25, 40, PressRepeat, click_nav_knob<NavKnob::CourseUp>, nullptr, "Course up"),
    end_parent(),
    end_list(),
};

// The NAV panel is lit with the flight guidance control panel.
void nav_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  // The lit overlay is driven here rather than by refresh_lit_gauge: it shows only while the FGCP
  // backlight switch is On and power is available.
  if (gauge == nullptr || service_id != Service::BeforeUpdate) return;
  ElementDef* e = find_element(*gauge, "lit");
  if (e != nullptr) set_element_visible(*e, cp().dfgs.fgcp_backlight.code == Code::On && powered());
  show_click_area_overlay(*gauge, cp().options.click_areas != 0);
}

// ---- ADF ------------------------------------------------------------------------------------

template <int Preset, int Wheel>
double adf_digit(const ElementDef*) {
  // The stored wheel value is the frame of a ten-frame strip, so a value n shows frame n.
  return radios.adf.preset[Preset][Wheel];
}
template <int Preset, int Wheel, int Direction>
int32_t click_adf_wheel(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) adf_wheel(radios.adf, Preset, Wheel, Direction);
  return 1;
}
int32_t click_adf_tfr(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) adf_transfer(radios.adf);
  return 1;
}
// Each pairs a switch control with its step function for step_area below.
const ControlStep a1_click{&radios.adf.a1_switch, adf_a1_switch};
const ControlStep ant_click{&radios.adf.ant_switch, adf_ant_switch};

// P and W count from 1 in the name and from 0 in the indices: ADF_DIGIT(2, 3, 180) makes
// "adf2_digit3" reading preset[1][2].
#define ADF_DIGIT(P, W, X) \
  element(ElementKind::FrameStrip, "adf" #P "_digit" #W, nullptr, X, 30, 15, 25, 10, adf_digit<P - 1, W - 1>)

ElementDef adf_elements[] = {
    ADF_DIGIT(1, 1, 20),
    ADF_DIGIT(1, 2, 35),
    ADF_DIGIT(1, 3, 50),
    ADF_DIGIT(1, 4, 70),
    ADF_DIGIT(2, 1, 150),
    ADF_DIGIT(2, 2, 165),
    ADF_DIGIT(2, 3, 180),
    ADF_DIGIT(2, 4, 200),
    control_strip("tfr_switch", 110, 30, 27, 25, 2, element_code_picture<RadioCode::AdfPreset2>, radios.adf.tfr_switch),
    control_strip("a1_switch", 20, 80, 25, 25, 2, element_code_picture<RadioCode::AdfNorm>, radios.adf.a1_switch),
    control_strip("ant_switch", 200, 80, 25, 25, 2, element_code_picture<RadioCode::AdfAnt>, radios.adf.ant_switch),
    lit_overlay(247, 120),
    click_area_overlay(247, 120),
};

// Each wheel gets a 15-pixel up area at y 20 and a down area at y 45, both at the digit's x and
// acting on press only, with no repeat.
#define ADF_WHEEL_AREAS(P, W, X)                                                                                 \
  click_area("adf" #P "_digit" #W "_up", X, 20, 15, 15, Press, click_adf_wheel<P - 1, W - 1, 1>, nullptr,        \
             "Frequency up"),                                                                                    \
      click_area("adf" #P "_digit" #W "_down", X, 45, 15, 15, Press, click_adf_wheel<P - 1, W - 1, -1>, nullptr, \
                 "Frequency down")

const MouseRect adf_rects[] = {
    parent_box(247, 120),
    ADF_WHEEL_AREAS(1, 1, 20),
    ADF_WHEEL_AREAS(1, 2, 35),
    ADF_WHEEL_AREAS(1, 3, 50),
    ADF_WHEEL_AREAS(1, 4, 70),
    ADF_WHEEL_AREAS(2, 1, 150),
    ADF_WHEEL_AREAS(2, 2, 165),
    ADF_WHEEL_AREAS(2, 3, 180),
    ADF_WHEEL_AREAS(2, 4, 200),
    click_area("tfr_switch", 110, 30, 27, 25, Press, click_adf_tfr, nullptr, "Transfer"),
    step_area("a1_switch", 20, 80, 25, 25, a1_click, "A1 / NORM"),
    step_area("ant_switch", 200, 80, 25, 25, ant_click, "ADF / ANT"),
    end_parent(),
    end_list(),
};

// ---- DME ------------------------------------------------------------------------------------

bool dme_shown() { return powered() && instrument_digital_on(cp()); }
// Computes the whole window on every call; each of a unit's five elements calls it, so one frame
// computes it five times per unit.
DmeWindow dme(int unit) {
  return dme_window(token(unit == 0 ? Token::Dme1Distance : Token::Dme2Distance), dme_shown(), lamp_test());
}
template <int Unit, int Digit>
double dme_digit(const ElementDef*) {
  return dme(Unit).digit[Digit];
}
template <int Unit>
double dme_point(const ElementDef*) {
  return lit(dme(Unit).point);
}

// U counts from 1 in the names and from 0 in the template index. The decimal point sits at x 65,
// in the gap after the third digit, 20 pixels below the top of the digits.
#define DME_WINDOW(U, Y)                                                                                     \
  element(ElementKind::FrameStrip, "dme" #U "_digit1", nullptr, 20, Y, 15, 25, 12, dme_digit<U - 1, 0>),     \
      element(ElementKind::FrameStrip, "dme" #U "_digit2", nullptr, 35, Y, 15, 25, 12, dme_digit<U - 1, 1>), \
      element(ElementKind::FrameStrip, "dme" #U "_digit3", nullptr, 50, Y, 15, 25, 12, dme_digit<U - 1, 2>), \
      element(ElementKind::FrameStrip, "dme" #U "_digit4", nullptr, 70, Y, 15, 25, 12, dme_digit<U - 1, 3>), \
      element(ElementKind::Light, "dme" #U "_point", nullptr, 65, Y + 20, 4, 4, 2, dme_point<U - 1>)

ElementDef dme_elements[] = {
    DME_WINDOW(1, 30),
    DME_WINDOW(2, 80),
    element(ElementKind::Picture, "ons", "ONS", 100, 10, 30, 15, 1, [](const ElementDef*) -> double { return 0.0; }),
    click_area_overlay(136, 136),
};

// The DME has no click areas.
const MouseRect dme_rects[] = {parent_box(136, 136), end_parent(), end_list()};

// The navigation source itself is decided in the radio step; the gauge shows
// the ONS overlay while the HSI follows the navigation computer.
void dme_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  if (gauge == nullptr || service_id != Service::BeforeUpdate) return;
  ElementDef* e = find_element(*gauge, "ons");
  // The ONS picture is shown only while the HSI source is the ONS.
  if (e != nullptr) set_element_visible(*e, radios.hsi_source == HsiSource::Ons);
  show_click_area_overlay(*gauge, cp().options.click_areas != 0);
}

// ---- Marker lights ----------------------------------------------------------------------------

template <int Light>
double marker_value(const ElementDef*) {
  // Light 0 is inner, 1 middle, 2 outer; marker_lit decides with power and lamp test.
  return lit(marker_lit(radios, Light, powered(), lamp_test()));
}
template <int Light>
int32_t click_marker_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The test flag is set on press and cleared on release, so it holds only while the button is
  // down; the areas ask for PressRelease for this.
  if (pressed(flags)) radios.marker_test[Light] = 1;
  if (released(flags)) radios.marker_test[Light] = 0;
  return 1;
}

ElementDef marker_elements[] = {
    element(ElementKind::Light, "inner", "I", 0, 0, 30, 10, 2, marker_value<0>),
    element(ElementKind::Light, "middle", "M", 0, 10, 30, 10, 2, marker_value<1>),
    element(ElementKind::Light, "outer", "O", 0, 20, 30, 10, 2, marker_value<2>),
    click_area_overlay(30, 30),
};

const MouseRect marker_rects[] = {
    parent_box(30, 30),
    click_area("inner", 0, 0, 30, 10, PressRelease, click_marker_test<0>, nullptr, "Inner marker test"),
    click_area("middle", 0, 10, 30, 10, PressRelease, click_marker_test<1>, nullptr, "Middle marker test"),
    click_area("outer", 0, 20, 30, 10, PressRelease, click_marker_test<2>, nullptr, "Outer marker test"),
    end_parent(),
    end_list(),
};

// Drives only the click-area overlay; the marker lights have no lit overlay.
void overlay_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  if (gauge != nullptr && service_id == Service::BeforeUpdate) {
    show_click_area_overlay(*gauge, cp().options.click_areas != 0);
  }
}

// ---- Transponder --------------------------------------------------------------------------------

template <int Digit>
double transponder_code_digit(const ElementDef*) {
  // Window Digit 0, named "digit1", asks bcd_digit for position 3 and Digit 3 for position 0, so
  // the window order runs opposite to the position argument.
  return bcd_digit(bcd_token(Token::TransponderCode), 3 - Digit);
}
template <int Digit, int Direction>
int32_t click_transponder_digit(const MouseRect*, const PixPoint*, uint32_t flags) {
  // transponder_digit takes no panel; each held repeat steps the digit again.
  if (acts(flags)) transponder_digit(Digit, Direction);
  return 1;
}
template <int Direction>
int32_t click_transponder_mode(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) transponder_mode(radios.transponder, Direction);
  return 1;
}
// Shorthand for the transponder panel used by the toggles, elements and areas below.
TransponderPanel& xpdr = radios.transponder;
// Each Toggle pairs a control with the two codes toggle_area switches it between.
const Toggle transfer_switch{&xpdr.transfer, RadioCode::XpdrTransfer2, RadioCode::XpdrTransfer1};
const Toggle test_switch{&xpdr.test, RadioCode::XpdrTest, RadioCode::XpdrTestRest};
// Standby moves between On and XpdrStandby; the STBY light is lit only on XpdrStandby.
const Toggle standby_switch{&xpdr.standby, Code::On, RadioCode::XpdrStandby};

// Code digit strips have ten frames. The REPLY, IDENT and STBY lights all need power as well as
// their control's code.
ElementDef transponder_elements[] = {
    element(ElementKind::FrameStrip, "digit1", nullptr, 60, 20, 15, 25, 10, transponder_code_digit<0>),
    element(ElementKind::FrameStrip, "digit2", nullptr, 75, 20, 15, 25, 10, transponder_code_digit<1>),
    element(ElementKind::FrameStrip, "digit3", nullptr, 90, 20, 15, 25, 10, transponder_code_digit<2>),
    element(ElementKind::FrameStrip, "digit4", nullptr, 105, 20, 15, 25, 10, transponder_code_digit<3>),
    control_strip("transfer", 20, 60, 25, 25, 2, element_code_picture<RadioCode::XpdrTransfer2>, xpdr.transfer),
    control_strip("test", 60, 60, 25, 25, 2, element_code_picture<RadioCode::XpdrTest>, xpdr.test),
    control_strip("altitude", 100, 60, 25, 25, 2, element_control_lit, xpdr.altitude),
    control_strip("ident", 140, 60, 25, 25, 2, element_control_lit, xpdr.ident),
    control_strip("standby", 180, 60, 25, 25, 2, element_control_lit, xpdr.standby),
    control_strip(
        "mode", 210, 60, 30, 30, 4, [](const ElementDef*) -> double { return transponder_mode_position(xpdr); },
        xpdr.mode),
    element_control(
        ElementKind::Light, "reply", "REPLY", 140, 20, 20, 10, 2,
        [](const ElementDef*) -> double { return lit(powered() && xpdr.reply_light.code == Code::On); },
        xpdr.reply_light),
    element(ElementKind::Light, "ident_light", "IDENT", 160, 20, 20, 10, 2,
            [](const ElementDef*) -> double { return lit(powered() && xpdr.ident.code == Code::On); }),
    element(ElementKind::Light, "standby_light", "STBY", 180, 20, 20, 10, 2,
            [](const ElementDef*) -> double { return lit(powered() && xpdr.standby.code == RadioCode::XpdrStandby); }),
    lit_overlay(249, 100),
    click_area_overlay(249, 100),
};

// D counts from 1 in the names and from 0 in the template index; both areas repeat while held.
#define XPDR_DIGIT_AREAS(D, X)                                                                                     \
  click_area("digit" #D "_up", X, 50, 15, 10, PressRepeat, click_transponder_digit<D - 1, 1>, nullptr, "Code up"), \
      click_area("digit" #D "_down", X, 90, 15, 10, PressRepeat, click_transponder_digit<D - 1, -1>, nullptr,      \
                 "Code down")

// Ident uses a spring area, the other switches toggle areas; the two mode halves step -1 and +1 on
// press.
const MouseRect transponder_rects[] = {
    parent_box(249, 100),
    XPDR_DIGIT_AREAS(1, 60),
    XPDR_DIGIT_AREAS(2, 75),
    XPDR_DIGIT_AREAS(3, 90),
    XPDR_DIGIT_AREAS(4, 105),
    toggle_area("transfer", 20, 60, 25, 25, transfer_switch, "Transponder 1 / 2"),
    toggle_area("test", 60, 60, 25, 25, test_switch, "Transponder test"),
    toggle_area("altitude", 100, 60, 25, 25, xpdr.altitude, "Altitude reporting"),
    spring_area("ident", 140, 60, 25, 25, xpdr.ident, "Ident"),
    toggle_area("standby", 180, 60, 25, 25, standby_switch, "Standby"),
    click_area("mode_left", 210, 60, 15, 30, Press, click_transponder_mode<-1>, nullptr, "Mode"),
    click_area("mode_right", 225, 60, 15, 30, Press, click_transponder_mode<1>, nullptr, "Mode"),
    end_parent(),
    end_list(),
};

// ---- Audio panel ----------------------------------------------------------------------------------

AudioPanel& audio = radios.audio;
// Works on the whole Radios object, not only the audio panel.
template <int Vhf>
int32_t click_vhf(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) audio_vhf_switch(radios, Vhf);
  return 1;
}
template <int Position>
int32_t click_transmitter(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) audio_transmitter(radios, Position);
  return 1;
}
int32_t click_radio(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) audio_radio(audio);
  return 1;
}
// The intercom has separate press and release actions, so its area asks for both events; RADIO
// above acts on press only.
int32_t click_intercom(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) audio_intercom_press(audio);
  if (released(flags)) audio_intercom_release(audio);
  return 1;
}
// Three frames: RADIO 1, INTERCOM 2, any other code 0.
double radio_int_frame(const ElementDef*) {
  return audio.radio_int.code == RadioCode::Radio ? 1.0 : audio.radio_int.code == RadioCode::Intercom ? 2.0 : 0.0;
}

// #KEY turns the member name into the element name, so VOLUME(volume_vhf1, 10, 40) makes
// "volume_vhf1" bound to audio.volume_vhf1.
#define VOLUME(KEY, X, Y) control_strip(#KEY, X, Y, 20, 30, 2, element_control_lit, audio.KEY)

// The transmitter strip shows position minus one, so positions 1 to 5 give frames 0 to 4 of its
// five.
ElementDef audio_elements[] = {
    element(ElementKind::FrameStrip, "transmitter", nullptr, 10, 10, 160, 20, 5,
            [](const ElementDef*) -> double { return audio.transmitter - 1; }),
    VOLUME(volume_vhf1, 10, 40),
    VOLUME(volume_vhf2, 30, 40),
    VOLUME(volume_vhf3, 50, 40),
    VOLUME(volume_pa, 70, 40),
    VOLUME(volume_int, 90, 40),
    VOLUME(volume_nav1, 10, 80),
    VOLUME(volume_nav2, 30, 80),
    VOLUME(volume_mkr, 50, 80),
    VOLUME(volume_adf1, 70, 80),
    VOLUME(volume_adf2, 90, 80),
    control_strip("ident", 120, 80, 20, 30, 2, element_control_lit, audio.ident),
    control_strip("radio_int", 150, 80, 20, 40, 3, radio_int_frame, audio.radio_int),
    lit_overlay(180, 130),
    click_area_overlay(180, 130),
};

// The five transmitter areas are 32 pixels each and span x 10 to 170, the width of the strip; area
// N selects position N. VHF 1 and 2 go through audio_vhf_switch, the other receivers through plain
// toggles.
const MouseRect audio_rects[] = {
    parent_box(180, 130),
    click_area("transmitter1", 10, 10, 32, 20, Press, click_transmitter<1>, nullptr, "Transmit VHF 1"),
    click_area("transmitter2", 42, 10, 32, 20, Press, click_transmitter<2>, nullptr, "Transmit VHF 2"),
    click_area("transmitter3", 74, 10, 32, 20, Press, click_transmitter<3>, nullptr, "Transmit VHF 3"),
    click_area("transmitter4", 106, 10, 32, 20, Press, click_transmitter<4>, nullptr, "Transmit PA"),
    click_area("transmitter5", 138, 10, 32, 20, Press, click_transmitter<5>, nullptr, "Transmit INT"),
    click_area("volume_vhf1", 10, 40, 20, 30, Press, click_vhf<1>, nullptr, "VHF 1 receiver"),
    click_area("volume_vhf2", 30, 40, 20, 30, Press, click_vhf<2>, nullptr, "VHF 2 receiver"),
    toggle_area("volume_nav1", 10, 80, 20, 30, audio.volume_nav1, "NAV 1 receiver"),
    toggle_area("volume_nav2", 30, 80, 20, 30, audio.volume_nav2, "NAV 2 receiver"),
    toggle_area("volume_mkr", 50, 80, 20, 30, audio.volume_mkr, "Marker receiver"),
    toggle_area("volume_adf1", 70, 80, 20, 30, audio.volume_adf1, "ADF 1 receiver"),
    toggle_area("volume_adf2", 90, 80, 20, 30, audio.volume_adf2, "ADF 2 receiver"),
    toggle_area("ident", 120, 80, 20, 30, audio.ident, "Ident / voice"),
    click_area("radio", 150, 80, 20, 20, Press, click_radio, nullptr, "RADIO"),
    click_area("int", 150, 100, 20, 20, PressRelease, click_intercom, nullptr, "INT"),
    end_parent(),
    end_list(),
};

// ---- SELCAL ---------------------------------------------------------------------------------------

ElementDef selcal_elements[] = {
    lit_overlay(114, 60),
    click_area_overlay(114, 60),
};
// SELCAL has no click areas; its elements are only the two overlays.
const MouseRect selcal_rects[] = {parent_box(114, 60), end_parent(), end_list()};

}  // namespace

// The COMM, ADF, transponder and SELCAL gauges use the generic callback of the centre lighting
// group.
GaugeHeader gauge_comm1 =
    gauge("COMM1", 267, 267, 120, comm1_elements, comm1_rects, lit_gauge_callback<PanelLightGroup::Centre>);
GaugeHeader gauge_comm2 =
    gauge("COMM2", 267, 267, 120, comm2_elements, comm2_rects, lit_gauge_callback<PanelLightGroup::Centre>);
GaugeHeader gauge_nav = gauge("NAV", 175, 175, 175, nav_elements, nav_rects, nav_callback);
GaugeHeader gauge_adf =
    gauge("ADF", 247, 247, 120, adf_elements, adf_rects, lit_gauge_callback<PanelLightGroup::Centre>);
GaugeHeader gauge_dme = gauge("DME", 136, 136, 136, dme_elements, dme_rects, dme_callback);
// Uses overlay_callback, since the marker lights have no lit overlay to refresh.
GaugeHeader gauge_marker_lights = gauge("Marker Lights", 30, 30, 30, marker_elements, marker_rects, overlay_callback);
GaugeHeader gauge_transponder = gauge("Transponder", 249, 249, 100, transponder_elements, transponder_rects,
                                      lit_gauge_callback<PanelLightGroup::Centre>);
// The audio panel alone belongs to the instrument panel lighting group.
GaugeHeader gauge_audio_panel = gauge("Audio Panel", 180, 180, 130, audio_elements, audio_rects,
                                      lit_gauge_callback<PanelLightGroup::InstrumentPanel>);
GaugeHeader gauge_selcal =
    gauge("SELCAL", 114, 114, 60, selcal_elements, selcal_rects, lit_gauge_callback<PanelLightGroup::Centre>);
