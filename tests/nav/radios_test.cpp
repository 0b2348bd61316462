// The radio panels: COMM frequency steps and windows, the ADF preset
// sequence, the DME windows, marker flashing, the transponder reply light,
// ident audio, the HSI source and the stored positions read back sane.
#include "nav/radios.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/section_io.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "support/test_host.h"

namespace {

// Each test installs the test host, which records every key event sent, so events() and
// count_events see only what this test sent; TearDown removes it again.
class RadioUnit : public ::testing::Test {
 protected:
  Radios r;
  RadioInputs in;
  void SetUp() override {
    install_test_host();
    init_radios(r);
  }
  void TearDown() override { uninstall_test_host(); }
  // Returns a reference so a test can clear the recorded events between cases.
  std::vector<KeyEvent>& events() { return test_host().events; }
};

// ---- COMM frequency steps ---------------------------------------------------------------

struct CommStep {
  // Frequencies are BCD without the leading 1 of the MHz: 0x3697 is 136.97 MHz and 0x1800 is
  // 118.00 MHz.
  uint32_t from;
  CommKnob knob;
  uint32_t to;
};

class CommSteps : public ::testing::TestWithParam<CommStep> {};

// Maps the enum to its stepping function; the final return is reached only for a value outside the
// four enumerators.
uint32_t step(uint32_t bcd, CommKnob k) {
  switch (k) {
    case CommKnob::WholeDown:
      return comm_whole_down(bcd);
    case CommKnob::WholeUp:
      return comm_whole_up(bcd);
    case CommKnob::FractionDown:
      return comm_fraction_down(bcd);
    case CommKnob::FractionUp:
      return comm_fraction_up(bcd);
  }
  return 0;
}

TEST_P(CommSteps, LandOnTheGridWithinTheBand) {
  const CommStep& c = GetParam();
  EXPECT_EQ(step(c.from, c.knob), c.to) << std::hex << c.from;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommSteps,
    ::testing::Values(
        // 25 kHz spacing up and down, with the carry into the tenths.
        CommStep{0x1800, CommKnob::FractionUp, 0x1802}, CommStep{0x1802, CommKnob::FractionUp, 0x1805},
        CommStep{0x1805, CommKnob::FractionUp, 0x1807}, CommStep{0x1807, CommKnob::FractionUp, 0x1810},
        CommStep{0x1810, CommKnob::FractionDown, 0x1807}, CommStep{0x1805, CommKnob::FractionDown, 0x1802},
        // The fraction wraps without touching the MHz.
        CommStep{0x3697, CommKnob::FractionUp, 0x3600}, CommStep{0x1800, CommKnob::FractionDown, 0x1897},
        // The MHz wrap 136 <-> 118, the fraction kept.
        CommStep{0x3697, CommKnob::WholeUp, 0x1897}, CommStep{0x1845, CommKnob::WholeDown, 0x3645},
        CommStep{0x1997, CommKnob::WholeUp, 0x2097}, CommStep{0x2000, CommKnob::WholeDown, 0x1900},
        // Off the grid: the next grid value, never an invalid digit.
        CommStep{0x1803, CommKnob::FractionUp, 0x1805}, CommStep{0x1803, CommKnob::FractionDown, 0x1802},
        CommStep{0x1899, CommKnob::FractionUp, 0x1800}, CommStep{0x1899, CommKnob::FractionDown, 0x1897},
        CommStep{0x1803, CommKnob::WholeUp, 0x1902},
        // Out of the band: held to 118 / 136 first.
        CommStep{0x4050, CommKnob::FractionUp, 0x3652}, CommStep{0x0550, CommKnob::FractionDown, 0x1847},
        CommStep{0x4050, CommKnob::WholeUp, 0x1850}, CommStep{0x0550, CommKnob::WholeDown, 0x3650},
        // Nibbles above 9 read as 9.
        CommStep{0x1AFF, CommKnob::FractionUp, 0x1900}));

// ---- COMM panels: windows, transfer, knobs --------------------------------------------------

TEST_F(RadioUnit, TransferMovesOnlyTheActiveLight) {
  // The two values stand for the simulator's active and standby frequencies; comm_window_frequency
  // takes them in that order and uses the transfer switch to pick which one a window shows. After
  // init the left window of COMM1 is the active one.
  const uint32_t active = 0x3697, standby = 0x2150;
  EXPECT_TRUE(comm_window_active(r.comm1, 0, CommWindow::Left));
  EXPECT_EQ(comm_window_frequency(r.comm1, 0, CommWindow::Left, active, standby), active);
  // Transfer sends a single swap event and moves the switch to the right window; the next checks
  // pass the values exchanged, as the simulator would then report them.
  comm_transfer(r.comm1, 0);
  EXPECT_EQ(r.comm1.tfr_switch.code, RadioCode::Comm1Right);
  EXPECT_EQ(count_events(Event::Com1Swap), 1);
  // The simulator has exchanged them: each frequency stays in its window.
  EXPECT_EQ(comm_window_frequency(r.comm1, 0, CommWindow::Left, standby, active), active);
  EXPECT_EQ(comm_window_frequency(r.comm1, 0, CommWindow::Right, standby, active), standby);
  EXPECT_TRUE(comm_window_active(r.comm1, 0, CommWindow::Right));
  comm_transfer(r.comm2, 1);
  EXPECT_EQ(r.comm2.tfr_switch.code, RadioCode::Comm2Right);
  EXPECT_EQ(count_events(Event::Com2Swap), 1);
}

struct CommKnobCase {
  int unit;
  bool right_active;
  CommWindow window;
  CommKnob knob;
  uint32_t event;
  uint32_t value;
};

TEST_F(RadioUnit, KnobsStepStandbyOrSetActive) {
  // A knob on the window holding the active frequency steps 0x3697 itself and sends the result
  // with the ActiveSet event, e.g. FractionUp on COMM1's left window gives 0x3600 and WholeDown on
  // its right window, when right is active, gives 0x3597; on the standby window the plain step
  // event goes out with value 0.
  const CommKnobCase cases[] = {
      {0, false, CommWindow::Left, CommKnob::FractionUp, Event::Com1ActiveSet, 0x3600},
      {0, false, CommWindow::Left, CommKnob::WholeUp, Event::Com1ActiveSet, 0x1897},
      {0, false, CommWindow::Right, CommKnob::WholeDown, Event::Com1WholeDown, 0},
      {0, false, CommWindow::Right, CommKnob::FractionUp, Event::Com1FractionUp, 0},
      {0, true, CommWindow::Left, CommKnob::FractionDown, Event::Com1FractionDown, 0},
      {0, true, CommWindow::Right, CommKnob::WholeDown, Event::Com1ActiveSet, 0x3597},
      {1, false, CommWindow::Left, CommKnob::FractionDown, Event::Com2ActiveSet, 0x3695},
      {1, false, CommWindow::Right, CommKnob::FractionUp, Event::Com2FractionUp, 0},
      {1, true, CommWindow::Left, CommKnob::WholeUp, Event::Com2WholeUp, 0},
  };
  for (const CommKnobCase& c : cases) {
    events().clear();
    CommPanel& p = c.unit == 0 ? r.comm1 : r.comm2;
    // The raw codes 79 to 82 set, per unit, whether the left or the right window is active for the
    // case.
    set_control(p.tfr_switch, c.right_active ? (c.unit == 0 ? 80 : 82) : (c.unit == 0 ? 79 : 81));
    // 0x3697 is the current active frequency, from which any ActiveSet value is stepped.
    comm_knob(p, c.unit, c.window, c.knob, 0x3697);
    ASSERT_EQ(events().size(), 1u) << c.unit << " " << static_cast<int>(c.knob);
    EXPECT_EQ(events()[0].id, c.event);
    EXPECT_EQ(events()[0].value, c.value);
  }
}

// ---- ADF presets ------------------------------------------------------------------------------

struct AdfCase {
  // Four digits per preset, hundreds, tens, ones and tenths; the first three go out as BCD in the
  // set event, so {3, 3, 6, 4} sends 0x336.
  std::array<int32_t, 4> preset1;
  std::array<int32_t, 4> preset2;
  bool transfer;  // TFR pressed instead of a wheel of preset 1 stepped up at `wheel`
  int wheel;
  int direction;
  uint32_t set_value;
  int raises;
};

TEST_F(RadioUnit, AdfSendsTheActivePresetThenRaisesTheTenths) {
  const AdfCase cases[] = {
      {{3, 3, 6, 4}, {2, 0, 0, 0}, false, 3, +1, 0x336, 5},  // 3-3-6-5
      {{3, 3, 6, 0}, {2, 0, 0, 0}, false, 3, -1, 0x336, 9},  // tenths wrap 0 -> 9
      {{9, 3, 6, 0}, {2, 0, 0, 0}, false, 0, +1, 0x036, 0},  // hundreds wrap 9 -> 0
      {{3, 3, 6, 0}, {2, 0, 0, 0}, true, 0, 0, 0x200, 0},    // TFR: preset 2 goes out
      {{3, 3, 6, 0}, {4, 1, 5, 7}, true, 0, 0, 0x415, 7},
  };
  for (const AdfCase& c : cases) {
    // Reinitialising puts the transfer switch back on preset 1, so a wheel case sends preset 1 and
    // only a transfer sends preset 2.
    init_radios(r);
    r.adf.preset = {c.preset1, c.preset2};
    events().clear();
    if (c.transfer) {
      adf_transfer(r.adf);
      EXPECT_EQ(r.adf.tfr_switch.code, RadioCode::AdfPreset2);
    } else {
      adf_wheel(r.adf, 0, c.wheel, c.direction);
    }
    // After the set event and one tenths-clear event, the tenths digit is rebuilt by that many
    // tenths-up events: 3-3-6-4 stepped up at the tenths becomes 3-3-6-5, giving 0x336 and then
    // five raises.
    ASSERT_EQ(events().size(), static_cast<std::size_t>(2 + c.raises));
    EXPECT_EQ(events()[0].id, Event::AdfSet);
    EXPECT_EQ(events()[0].value, c.set_value);
    EXPECT_EQ(events()[1].id, Event::AdfTenthsClear);
    EXPECT_EQ(count_events(Event::AdfTenthsUp), c.raises);
  }
}

TEST_F(RadioUnit, AdfWheelOfTheInactivePresetStillSendsTheActiveOne) {
  // The second argument of adf_wheel picks the preset; stepping preset 2's hundreds from 2 to 3
  // still sends preset 1's 0x336, because preset 1 is the active one.
  r.adf.preset = {{{3, 3, 6, 0}, {2, 0, 0, 0}}};
  adf_wheel(r.adf, 1, 0, +1);
  EXPECT_EQ(r.adf.preset[1][0], 3);
  EXPECT_EQ(count_events(Event::AdfSet, 0x336), 1);
}

// ---- DME and NAV windows ----------------------------------------------------------------------

struct DmeCase {
  double distance;
  bool shown;
  bool lamp_test;
  std::array<int32_t, 4> digits;
  bool point;
};

TEST(DmeWindow, DigitsDashesBlankAndLampTest) {
  // The window shows tenths over four digits with a point, so 12.34 gives 0, 1, 2, 3 and anything
  // above 999.9 holds at 9999. A negative distance shows image 11 on every digit without the
  // point; not shown gives image 10 with or without the lamp test, and the lamp test with the
  // window shown gives all 8 with the point.
  const DmeCase cases[] = {
      {12.34, true, false, {0, 1, 2, 3}, true},
      {0.0, true, false, {0, 0, 0, 0}, true},
      {999.94, true, false, {9, 9, 9, 9}, true},
      {1000.0, true, false, {9, 9, 9, 9}, true},     // held within the window
      {-1.0, true, false, {11, 11, 11, 11}, false},  // no station
      {-50.0, true, false, {11, 11, 11, 11}, false},
      {12.3, false, false, {10, 10, 10, 10}, false},  // no power or digits switched off
      {12.3, false, true, {10, 10, 10, 10}, false},
      {-1.0, true, true, {8, 8, 8, 8}, true},
  };
  for (const DmeCase& c : cases) {
    const DmeWindow w = dme_window(c.distance, c.shown, c.lamp_test);
    EXPECT_EQ(w.digit, c.digits) << c.distance;
    EXPECT_EQ(w.point, c.point) << c.distance;
  }
}

TEST(NavWindow, FrequencyAndCourseDigits) {
  // Frequency images are the BCD nibbles, any nibble above 9 read as 9; with the lamp test on, a
  // frequency not shown gives 11 on every digit and a shown one gives 8. A course of 360 shows
  // 000.
  EXPECT_EQ(nav_frequency_images(0x1090, true, false), (std::array<int32_t, 4>{1, 0, 9, 0}));
  EXPECT_EQ(nav_frequency_images(0x1AF0, true, false), (std::array<int32_t, 4>{1, 9, 9, 0}));
  EXPECT_EQ(nav_frequency_images(0x1090, false, true), (std::array<int32_t, 4>{11, 11, 11, 11}));
  EXPECT_EQ(nav_frequency_images(0x1090, true, true), (std::array<int32_t, 4>{8, 8, 8, 8}));
  EXPECT_EQ(nav_course_images(278.0, true, false), (std::array<int32_t, 3>{2, 7, 8}));
  EXPECT_EQ(nav_course_images(360.0, true, false), (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(RadioUnit, NavKnobsFollowTheSelectedReceiver) {
  // Knob events go to NAV1 until nav_select switches the panel to NAV2, after which the same knobs
  // send NAV2 events.
  nav_knob(r, NavKnob::FractionUp);
  nav_knob(r, NavKnob::CourseDown);
  nav_select(r);
  nav_knob(r, NavKnob::WholeDown);
  nav_knob(r, NavKnob::CourseUp);
  ASSERT_EQ(events().size(), 4u);
  EXPECT_EQ(events()[0].id, Event::Nav1FractionUp);
  EXPECT_EQ(events()[1].id, Event::Nav1CourseDown);
  EXPECT_EQ(events()[2].id, Event::Nav2WholeDown);
  EXPECT_EQ(events()[3].id, Event::Nav2CourseUp);
}

// ---- The radio step ---------------------------------------------------------------------------

TEST_F(RadioUnit, MarkerLightOfTheBeaconFlashesOnTheHalfSecond) {
  // state per pulse -> outer, middle, inner flash states
  struct Pulse {
    int32_t state;
    bool pulse;
    std::array<int32_t, 3> lights;
  };
  // Each state toggles one light on every half-second pulse while the other two keep their code: 3
  // the outer, 2 the middle, 1 the inner. Traced: state 3 sets the outer to 41, holds it without a
  // pulse, then 109, then 41; state 1 twice sets the inner to 41 and then 109. State 0 with a
  // pulse sets all three to 109, and state 7 leaves them as they are.
  const Pulse pulses[] = {
      {3, true, {41, 109, 109}},  {3, false, {41, 109, 109}}, {3, true, {109, 109, 109}}, {3, true, {41, 109, 109}},
      {2, true, {41, 41, 109}},   {1, true, {41, 41, 41}},    {1, true, {41, 41, 109}},   {0, false, {41, 41, 109}},
      {0, true, {109, 109, 109}}, {7, true, {109, 109, 109}},  // a state the simulator does not have changes nothing
  };
  for (const Pulse& p : pulses) {
    in.marker_state = p.state;
    in.pulse_500ms = p.pulse;
    update_radios(r, in);
    EXPECT_EQ((std::array<int32_t, 3>{r.marker[0].code, r.marker[1].code, r.marker[2].code}), p.lights)
        << "state " << p.state;
  }
  in.marker_state = 3;
  // Frozen, the outer light goes to Code::Off although state 3 and a pulse are set.
  in.sim_frozen = true;
  update_radios(r, in);
  EXPECT_EQ(r.marker[0].code, Code::Off);  // frozen: no flashing
}

TEST_F(RadioUnit, MarkerLitNeedsPowerAndFollowsTestAndFlash) {
  // With no test and no switched light, it lights only with both the third and fourth arguments
  // true; a marker_test entry of 1 or the light's own control at Code::On lights it with only the
  // third true, and with the third false nothing lights.
  EXPECT_FALSE(marker_lit(r, 0, true, false));
  EXPECT_TRUE(marker_lit(r, 0, true, true));
  EXPECT_FALSE(marker_lit(r, 0, false, true));
  r.marker_test[1] = 1;
  EXPECT_TRUE(marker_lit(r, 1, true, false));
  set_control(r.marker[2], Code::On);
  EXPECT_TRUE(marker_lit(r, 2, true, false));
  EXPECT_FALSE(marker_lit(r, 2, false, false));
}

TEST_F(RadioUnit, TransponderReplyLight) {
  struct Case {
    int32_t test, standby;
    bool on_ground, pulse;
    int32_t light;
  };
  // Only test 43 with standby 41, airborne and on a two-second pulse gives 41; without the pulse,
  // on the ground or with standby 58 the light is 109. Test 64 gives 41 even on the ground, with
  // standby 58 and no pulse.
  const Case cases[] = {
      {43, 41, false, true, 41},  {43, 41, false, false, 109}, {43, 41, true, true, 109},
      {43, 58, false, true, 109}, {43, 58, true, true, 109},   {64, 58, true, false, 41},
  };
  for (const Case& c : cases) {
    set_control(r.transponder.test, c.test);
    set_control(r.transponder.standby, c.standby);
    in.on_ground = c.on_ground;
    in.pulse_2s = c.pulse;
    update_radios(r, in);
    EXPECT_EQ(r.transponder.reply_light.code, c.light) << c.test << " " << c.standby << " " << c.on_ground;
  }
}

TEST_F(RadioUnit, CourseOf360IsTurnedOnEveryFrame) {
  // A course of exactly 360 is sent one up then one down on every frame it is seen, here NAV1 on
  // the first update and NAV2 on the second, while 359 and 0 send nothing.
  in.nav1_course = 360.0;
  in.nav2_course = 359.0;
  update_radios(r, in);
  in.nav1_course = 0.0;
  in.nav2_course = 360.0;
  update_radios(r, in);
  std::vector<uint32_t> ids;
  for (const KeyEvent& e : events()) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<uint32_t>{Event::Nav1CourseUp, Event::Nav1CourseDown, Event::Nav2CourseUp,
                                        Event::Nav2CourseDown}));
}

TEST_F(RadioUnit, IdentAudioFollowsThePanelUnderItsMaster) {
  // Defaults: master off, marker receiver on, the simulator hears the marker:
  // it is switched off; nothing else is on, so nothing else is sent.
  in.ident_audio = {false, false, false, false, false, true};
  update_radios(r, in);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].id, Event::MarkerAudioSet);
  EXPECT_EQ(events()[0].value, 0u);

  events().clear();
  // With the ident master on, NAV1's volume switches both NAV1 and DME1 and ADF1's switches the
  // ADF; the six flags (NAV1, NAV2, DME1, DME2, ADF, marker) are each compared with this, and only
  // a mismatch sends an event.
  set_control(r.audio.ident, Code::On);
  set_control(r.audio.volume_nav1, Code::On);
  set_control(r.audio.volume_adf1, Code::On);
  in.ident_audio = {false, true, false, true, false, false};  // NAV2 and DME2 heard, switch off
  update_radios(r, in);
  EXPECT_EQ(count_events(Event::Nav1IdentOn), 1);
  EXPECT_EQ(count_events(Event::Dme1IdentOn), 1);
  EXPECT_EQ(count_events(Event::AdfIdentOn), 1);
  EXPECT_EQ(count_events(Event::Nav2IdentOff), 1);
  EXPECT_EQ(count_events(Event::Dme2IdentOff), 1);
  EXPECT_EQ(count_events(Event::MarkerAudioSet, 1), 1);
  EXPECT_EQ(events().size(), 6u);

  events().clear();
  in.ident_audio = {true, false, true, false, true, true};  // the simulator caught up
  // Every flag now matches the panel, so no event is sent.
  update_radios(r, in);
  EXPECT_TRUE(events().empty());
}

TEST_F(RadioUnit, HsiSourceFromTheRollMode) {
  // Only roll modes 3 and 4 choose the ONS source; every other mode from 0 to 15 gives VOR/ILS.
  for (int32_t mode = 0; mode <= 15; ++mode) {
    in.roll_mode = mode;
    update_radios(r, in);
    EXPECT_EQ(r.hsi_source, mode == 3 || mode == 4 ? HsiSource::Ons : HsiSource::VorIls) << mode;
  }
}

// ---- Transponder and audio panel clicks ----------------------------------------------------------

TEST_F(RadioUnit, TransponderModeStopsAtItsEnds) {
  // A step below the first position keeps position 0, and five steps up hold at position 3, code
  // 88.
  transponder_mode(r.transponder, -1);
  EXPECT_EQ(transponder_mode_position(r.transponder), 0);
  for (int i = 0; i < 5; ++i) transponder_mode(r.transponder, +1);
  EXPECT_EQ(r.transponder.mode.code, 88);
  EXPECT_EQ(transponder_mode_position(r.transponder), 3);
  // Digit index 2 sends a tens event and index 0 a thousands event, each in the given direction.
  transponder_digit(2, -1);
  transponder_digit(0, +1);
  EXPECT_EQ(count_events(Event::TransponderTensDown), 1);
  EXPECT_EQ(count_events(Event::TransponderThousandsUp), 1);
}

TEST_F(RadioUnit, AudioPanelSwitches) {
  // A second argument of 1.0 selects transmitter 1, and 0.0 selects transmitter 2.
  init_transmitter(r, 1.0);
  EXPECT_EQ(r.audio.transmitter, 1);
  init_transmitter(r, 0.0);
  EXPECT_EQ(r.audio.transmitter, 2);

  // Each call with 2 toggles that VHF switch, so the first sends 0 and the second 1.
  audio_vhf_switch(r, 2);
  audio_vhf_switch(r, 2);
  ASSERT_EQ(events().size(), 2u);
  EXPECT_EQ(events()[0].value, 0u);
  EXPECT_EQ(events()[1].value, 1u);

  events().clear();
  // Of these three calls just one event, TransmitCom1, is sent, and 9 is ignored, so the
  // transmitter stays at 4.
  audio_transmitter(r, 1);
  audio_transmitter(r, 4);
  audio_transmitter(r, 9);
  EXPECT_EQ(r.audio.transmitter, 4);
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].id, Event::TransmitCom1);

  // Intercom holds only while pressed; once RADIO is selected a press no longer changes the
  // switch.
  audio_intercom_press(r.audio);
  EXPECT_EQ(r.audio.radio_int.code, RadioCode::Intercom);
  audio_intercom_release(r.audio);
  EXPECT_EQ(r.audio.radio_int.code, Code::Off);
  audio_radio(r.audio);
  audio_intercom_press(r.audio);  // from RADIO the lower area does nothing
  EXPECT_EQ(r.audio.radio_int.code, RadioCode::Radio);
}

// ---- Stored positions --------------------------------------------------------------------------

TEST_F(RadioUnit, StoredValuesAreTakenToValidPositions) {
  ProfileFile f;
  // Stored values outside a switch's positions or not numbers come back as valid positions: ADF
  // hundreds 12 reads as 3 and tens "x" as 0, NAV unit 7 as 0, transponder mode 90 as 85 and
  // radio_int 90 as Code::Off.
  parse_profile(f,
                "[ADF]\nadf1_100=12\nadf1_010=x\nadf1_001=4\nadf2_ext=-3\ntfr_switch=41\n"
                "[NAV]\nactive_nav_unit=7\n"
                "[COMM1]\ntfr_switch=80\nsquelch=41\n[COMM2]\ntfr_switch=79\n"
                "[TRANSPONDER]\nmode=90\nident=41\nstandby=41\n"
                "[AUDIO PANEL]\nradio_int=90\nvolume_nav1=41\nvolume_vhf1=55\n");
  // Each section name pairs with one function that reads or writes depending on the SectionIo mode
  // it is given.
  const struct {
    const char* name;
    void (*fn)(SectionIo&, Radios&);
  } sections[] = {{"ADF", adf_section},
                  {"NAV", nav_section},
                  {"COMM1", comm1_section},
                  {"COMM2", comm2_section},
                  {"TRANSPONDER", transponder_section},
                  {"AUDIO PANEL", audio_panel_section}};
  for (const auto& s : sections) {
    SectionIo io{SectionIo::Mode::Read, &f, s.name};
    s.fn(io, r);
  }
  EXPECT_EQ(r.adf.preset[0], (std::array<int32_t, 4>{3, 0, 4, 0}));
  EXPECT_EQ(r.adf.preset[1], (std::array<int32_t, 4>{3, 3, 6, 0}));
  EXPECT_EQ(r.adf.tfr_switch.code, RadioCode::AdfPreset1);
  EXPECT_EQ(r.active_nav_unit, 0);
  EXPECT_EQ(r.comm1.tfr_switch.code, RadioCode::Comm1Right);
  EXPECT_EQ(r.comm1.squelch.code, Code::On);
  EXPECT_EQ(r.comm2.tfr_switch.code, RadioCode::Comm2Left);
  EXPECT_EQ(r.transponder.mode.code, 85);
  EXPECT_EQ(r.transponder.ident.code, Code::Off);
  EXPECT_EQ(r.transponder.standby.code, Code::On);
  EXPECT_EQ(r.audio.radio_int.code, Code::Off);
  EXPECT_EQ(r.audio.volume_nav1.code, Code::On);
  EXPECT_EQ(r.audio.volume_vhf1.code, Code::On);

  // Written and read back, the positions come back as they were.
  ProfileFile out;
  Radios back;
  init_radios(back);
  // Each section is written from r into out and at once read into back, a freshly initialised
  // Radios, so back can match r only through what was written.
  for (const auto& s : sections) {
    SectionIo w{SectionIo::Mode::Write, &out, s.name};
    s.fn(w, r);
    SectionIo rd{SectionIo::Mode::Read, &out, s.name};
    s.fn(rd, back);
  }
  EXPECT_EQ(back.adf.preset, r.adf.preset);
  EXPECT_EQ(back.comm1.tfr_switch.code, r.comm1.tfr_switch.code);
  EXPECT_EQ(back.audio.volume_nav1.code, Code::On);
}

}  // namespace
