// The flight mode annunciator's texts, glyphs, lights and reset buttons.
#include "guidance/fma.h"

#include <gtest/gtest.h>

#include <string>

#include "guidance/dfgs.h"

namespace {

// Builds a powered, digital, airborne input with the speed reference and the airspeed both at 250
// and the minimum speed at 135, so no speed override fires; each test changes only the fields it
// checks on top of this.
FmaInputs lit_fma() {
  FmaInputs in;
  in.powered = true;
  in.digital = true;
  in.airspeed_ref = 250;
  in.airspeed = 250;
  in.minimum_speed = 135;
  in.on_ground = false;
  return in;
}

std::string line(const FmaText& f, int window, int l) { return f.at(window, l); }

// Digits map to 0 to 9, letters to 10 to 35, then '/', '#', ' ', '+', '-', '.', ':' to 36 to 42,
// and any other character to the blank 38. fma_frame swaps 37 with 38 and 39 with 40, keeps a code
// such as 12, and sends codes outside the table, such as 43 or -1, to frame 38.
TEST(FmaGlyphs, CodesAndFrames) {
  EXPECT_EQ(fma_glyph('0'), 0);
  EXPECT_EQ(fma_glyph('9'), 9);
  EXPECT_EQ(fma_glyph('A'), 10);
  EXPECT_EQ(fma_glyph('Z'), 35);
  EXPECT_EQ(fma_glyph('/'), 36);
  EXPECT_EQ(fma_glyph('#'), 37);
  EXPECT_EQ(fma_glyph(' '), 38);
  EXPECT_EQ(fma_glyph('+'), 39);
  EXPECT_EQ(fma_glyph('-'), 40);
  EXPECT_EQ(fma_glyph('.'), 41);
  EXPECT_EQ(fma_glyph(':'), 42);
  EXPECT_EQ(fma_glyph('a'), 38);  // no lower case: blank
  EXPECT_EQ(fma_frame(37), 38);
  EXPECT_EQ(fma_frame(38), 37);
  EXPECT_EQ(fma_frame(39), 40);
  EXPECT_EQ(fma_frame(40), 39);
  EXPECT_EQ(fma_frame(12), 12);
  EXPECT_EQ(fma_frame(43), 38);
  EXPECT_EQ(fma_frame(-1), 38);
}

// Expected four-character upper and lower texts of window 0 for one autothrottle mode and thrust
// rating pair.
struct AutothrottleCase {
  int32_t mode;
  int32_t rating;
  const char* upper;
  const char* lower;
};

TEST(FmaTexts, AutothrottleWindow) {
  using namespace AutothrottleMode;
  using namespace ThrustRating;
  // The lower line depends on the mode: SPD shows the speed reference as three digits, MACH shows
  // mach_ref as a point and three digits (0.78 gives .780), and EPR shows the rating, with TO FLX
  // showing the assumed temperature 104 followed by F.
  const AutothrottleCase cases[] = {
      {Off, Takeoff, "    ", "    "},
      {Speed, None, " SPD", " 250"},
      {VmoLimit, None, " VMO", "    "},
      {Mach, None, "MACH", ".780"},
      {MmoLimit, None, " MMO", "    "},
      {EprLimit, Takeoff, " EPR", " T/O"},
      {EprLimit, TakeoffFlex, " EPR", "104F"},
      {EprLimit, GoAround, " EPR", " G/A"},
      {EprLimit, MaxContinuous, " EPR", " MCT"},
      {EprLimit, Climb, " EPR", " CL "},
      {EprLimit, Cruise, " EPR", " CR "},
      {EprLimit, None, " EPR", "    "},
      {AlphaFloor, None, "    ", "    "},
      {TakeoffClamp, Takeoff, "CLMP", "    "},
      {IasMachClamp, None, "CLMP", "    "},
      {Retard, None, "RETD", "    "},
      {FlapLimit, None, "FLAP", "    "},
      {PmsOff, None, " ATS", " OFF"},
      {Low, None, " LOW", "    "},
      {ThrottlesZero, None, "    ", "    "},
      {13, None, "    ", "    "},
      {99, None, "    ", "    "},
  };
  // The trace names the mode and rating of whichever row fails.
  for (const AutothrottleCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " rating " << k.rating);
    FmaInputs in = lit_fma();
    in.autothrottle_mode = k.mode;
    in.thrust_rating_mode = k.rating;
    // Set for every row, though only the flex and Mach rows show them.
    in.assumed_temperature = 104;
    in.mach_ref = 0.78;
    const FmaText f = fma_text(in);
    EXPECT_EQ(line(f, 0, 0), k.upper);
    EXPECT_EQ(line(f, 0, 1), k.lower);
  }
}

// The reference is held at 999 at the top and padded with zeros below 100, so 95 shows 095.
TEST(FmaTexts, SpeedAndFlexDigitsStayInTheirWindow) {
  FmaInputs in = lit_fma();
  in.autothrottle_mode = AutothrottleMode::Speed;
  in.airspeed_ref = 1000;  // a reference beyond three digits shows 999
  EXPECT_EQ(line(fma_text(in), 0, 1), " 999");
  in.airspeed_ref = 95;
  EXPECT_EQ(line(fma_text(in), 0, 1), " 095");
  // Mode 0 with TO FLX shows the assumed temperature only when coupled.
  in.autothrottle_mode = AutothrottleMode::Off;
  in.thrust_rating_mode = ThrustRating::TakeoffFlex;
  in.assumed_temperature = 45;
  // With the metric setting the flex line ends in C rather than F.
  in.metric = true;
  EXPECT_EQ(line(fma_text(in), 0, 1), "    ");
  in.coupled = true;
  EXPECT_EQ(line(fma_text(in), 0, 1), " 45C");
  in.assumed_temperature = 140;  // kept from the imperial setting: held at 59 C
  EXPECT_EQ(line(fma_text(in), 0, 1), " 59C");
}

// Roll rows expect three-character lines and pitch rows four-character ones.
struct ModeCase {
  int32_t mode;
  const char* upper;
  const char* lower;
};

// Codes 0 and 16 give blank lines, and code 13 has an upper line only.
TEST(FmaTexts, RollWindow) {
  const ModeCase cases[] = {
      {0, "   ", "   "},  {1, "HDG", "HLD"},  {2, "HDG", "SEL"},  {3, "NAV", "CAP"},  {4, "NAV", "TRK"},
      {5, "WNG", "LVL"},  {6, "TAK", "OFF"},  {7, "LOC", "CAP"},  {8, "LOC", "TRK"},  {9, "VOR", "CAP"},
      {10, "VOR", "TRK"}, {11, "VOR", "CRS"}, {12, "AUT", "LND"}, {13, "ALN", "   "}, {14, "ROL", "OUT"},
      {15, "GO ", "RND"}, {16, "   ", "   "},
  };
  for (const ModeCase& k : cases) {
    FmaInputs in = lit_fma();
    in.roll_mode = k.mode;
    const FmaText f = fma_text(in);
    EXPECT_EQ(line(f, 2, 0), k.upper) << k.mode;
    EXPECT_EQ(line(f, 2, 1), k.lower) << k.mode;
  }
}

// Codes 0, 10 and 15 are blank; texts are left-aligned and padded with spaces to four characters.
TEST(FmaTexts, PitchWindow) {
  const ModeCase cases[] = {
      {0, "    ", "    "},  {1, "VERT", "SPD "},  {2, "IAS ", "    "},  {3, "MACH", "    "},
      {4, "ALT ", "HLD "},  {5, "TURB", "    "},  {6, "TAK ", "OFF "},  {7, "G/S ", "CAP "},
      {8, "G/S ", "TRK "},  {9, "NO  ", "FLR "},  {10, "    ", "    "}, {11, "AUT ", "LND "},
      {12, "FLAR", "    "}, {13, "ROL ", "OUT "}, {14, "GO  ", "RND "}, {15, "    ", "    "},
  };
  for (const ModeCase& k : cases) {
    FmaInputs in = lit_fma();
    in.pitch_mode = k.mode;
    const FmaText f = fma_text(in);
    EXPECT_EQ(line(f, 3, 0), k.upper) << k.mode;
    EXPECT_EQ(line(f, 3, 1), k.lower) << k.mode;
  }
}

// A capturing altitude arm replaces the VERT SPD text with ALT CAP. Once PMS-coupled, PERF wins
// over that capture, and the lower line comes from the phase: 1, 2 and 3 give CLB, CRZ and DES,
// while 0 and 4 give blanks.
TEST(FmaTexts, PitchWindowWithPerfAndCapture) {
  FmaInputs in = lit_fma();
  in.pitch_mode = PitchMode::VertSpd;
  in.altitude_arm = AltitudeArm::Capturing;
  FmaText f = fma_text(in);
  EXPECT_EQ(line(f, 3, 0), "ALT ");
  EXPECT_EQ(line(f, 3, 1), "CAP ");
  const char* phases[] = {"    ", "CLB ", "CRZ ", "DES ", "    "};
  in.pms_coupled = true;
  for (int32_t p = 0; p < 5; ++p) {
    in.pms_phase = p;
    f = fma_text(in);
    EXPECT_EQ(line(f, 3, 0), "PERF");
    EXPECT_EQ(line(f, 3, 1), phases[p]) << p;
  }
}

// One arm window row: the arm state, the altitude arm code, the flight level option, the
// preselected altitude and the expected lines.
struct ArmCase {
  int32_t arm_state;
  int32_t altitude_arm;
  bool flight_levels;
  double preselect;
  const char* upper;
  const char* lower;
};

// The upper line comes from arm_state, with 0 and 8 blank. With altitude_arm 1 the lower line
// reads ALT, or, with flight levels, the preselect in hundreds of feet with leading zeros drawn as
// ':' (35000 gives 350, 5000 gives :50, 900 gives ::9). Altitude arm 2 blanks the lower line, even
// the G/A of arm state 5, and arm 1 puts ALT in place of G/A under F/D.
TEST(FmaTexts, ArmWindow) {
  const ArmCase cases[] = {
      {0, 0, false, 0, "   ", "   "},     {1, 0, false, 0, "LOC", "   "},    {2, 0, false, 0, "VOR", "   "},
      {3, 0, false, 0, "ILS", "   "},     {4, 0, false, 0, "LND", "   "},    {5, 0, false, 0, "AUT", "G/A"},
      {6, 0, false, 0, "F/D", "G/A"},     {7, 0, false, 0, "MAN", "G/A"},    {8, 0, false, 0, "   ", "   "},
      {0, 1, false, 35000, "   ", "ALT"}, {0, 1, true, 35000, "   ", "350"}, {0, 1, true, 5000, "   ", ":50"},
      {0, 1, true, 900, "   ", "::9"},    {0, 1, true, 10000, "   ", "100"}, {0, 2, true, 35000, "   ", "   "},
      {5, 2, false, 0, "AUT", "   "},     {6, 1, false, 0, "F/D", "ALT"},
  };
  for (const ArmCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.arm_state << " " << k.altitude_arm << " " << k.preselect);
    FmaInputs in = lit_fma();
    in.arm_state = k.arm_state;
    in.altitude_arm = k.altitude_arm;
    in.flight_level_option = k.flight_levels;
    in.altitude_preselect = k.preselect;
    const FmaText f = fma_text(in);
    EXPECT_EQ(line(f, 1, 0), k.upper);
    EXPECT_EQ(line(f, 1, 1), k.lower);
  }
}

TEST(FmaTexts, OverridesAndBlanking) {
  FmaInputs in = lit_fma();
  in.autothrottle_mode = AutothrottleMode::Speed;
  in.pitch_mode = PitchMode::Ias;
  in.coupled = true;
  // Armed with the reference below VMIN: ALFA SPD.
  in.autothrottle_armed = true;
  // 130 is below the minimum speed of 135, so with the autothrottle armed in SPD the window reads
  // ALFA SPD.
  in.airspeed_ref = 130;
  FmaText f = fma_text(in);
  EXPECT_EQ(line(f, 0, 0), "ALFA");
  EXPECT_EQ(line(f, 0, 1), " SPD");
  in.autothrottle_mode = AutothrottleMode::VmoLimit;  // not for this mode
  EXPECT_EQ(line(fma_text(in), 0, 0), " VMO");
  // Airborne and coupled below 0.9 VMIN: SPD LOW in window 4.
  in.airspeed = 121;
  EXPECT_EQ(line(fma_text(in), 3, 0), "SPD ");
  EXPECT_EQ(line(fma_text(in), 3, 1), "LOW ");
  // On the ground the low speed text is suppressed and IAS shows again.
  in.on_ground = true;
  EXPECT_EQ(line(fma_text(in), 3, 0), "IAS ");
  // Test pages.
  in.self_test = true;
  f = fma_text(in);
  EXPECT_EQ(line(f, 0, 0), "SELF");
  EXPECT_EQ(line(f, 3, 0), "DFGC");
  in.self_test = false;
  in.autoland_test = true;
  f = fma_text(in);
  EXPECT_EQ(line(f, 0, 1), "LAND");
  EXPECT_EQ(line(f, 3, 0), "TEST");
  // Lights test pattern, then blank without power or with digital off.
  in.lamp_test = true;
  f = fma_text(in);
  EXPECT_EQ(line(f, 0, 0), "####");
  EXPECT_EQ(line(f, 1, 1), "###");
  // Digital off blanks every window to FmaLineWidth spaces, even with the lamp test on.
  in.digital = false;
  f = fma_text(in);
  for (int w = 0; w < FmaWindows; ++w)
    for (int l = 0; l < 2; ++l) EXPECT_EQ(line(f, w, l), std::string(static_cast<size_t>(FmaLineWidth[w]), ' '));
  in.digital = true;
  // Loss of power blanks the windows as well, shown here on the roll window.
  in.powered = false;
  EXPECT_EQ(line(fma_text(in), 2, 0), "   ");
}

TEST(FmaLights, ConditionsPowerAndTest) {
  FmaLightInputs in;
  in.powered = true;
  in.digital = true;
  in.channel = 1;
  in.flight_director = true;
  in.ap_disconnect_light = 41;
  in.ils_warning = 41;
  in.autoland_warning = 41;
  in.altitude_alert = 41;
  // Channel 1 lights the DFGC2 lamp and leaves DFGC1 dark.
  FmaLights l = fma_lights(in);
  EXPECT_FALSE(l.dfgc1);
  EXPECT_TRUE(l.dfgc2);
  EXPECT_TRUE(l.fd);
  EXPECT_TRUE(l.ap_disc);
  EXPECT_TRUE(l.ils);
  EXPECT_TRUE(l.autoland);
  EXPECT_TRUE(l.alt_alert);
  EXPECT_FALSE(l.at_disc);
  in.altitude_alert = 109;
  EXPECT_FALSE(fma_lights(in).alt_alert);
  // Acknowledging darkens the autoland light even though the warning value is unchanged.
  in.autoland_warning_acknowledged = true;
  EXPECT_FALSE(fma_lights(in).autoland);
  // AT DISC flashes after a disconnect while thrust is set by hand.
  in.autothrottle_disconnect_flag = 1;
  in.throttle[0] = 8000;
  in.tick = 0;
  EXPECT_TRUE(fma_lights(in).at_disc);
  in.tick = 9;
  EXPECT_FALSE(fma_lights(in).at_disc);
  in.tick = 18;
  EXPECT_TRUE(fma_lights(in).at_disc);
  in.throttle[0] = 0;  // levers at idle: dark
  EXPECT_FALSE(fma_lights(in).at_disc);
  // The lamp test lights all eight lamps, including AT DISC with the levers at idle.
  in.lamp_test = true;
  l = fma_lights(in);
  EXPECT_TRUE(l.dfgc1 && l.dfgc2 && l.fd && l.ap_disc && l.at_disc && l.autoland && l.ils && l.alt_alert);
  // Digital off darkens every lamp, overriding both the lamp test and a lit alert value.
  in.digital = false;
  in.altitude_alert = 41;
  l = fma_lights(in);
  EXPECT_FALSE(l.dfgc1 || l.dfgc2 || l.fd || l.ap_disc || l.at_disc || l.autoland || l.ils || l.alt_alert);
}

// Each reset clears only its own record: the autothrottle reset leaves the autopilot disconnect
// code at 112, while the combined reset clears both and also sets the autoland warning as
// acknowledged.
TEST(FmaButtons, ResetsClearTheirRecords) {
  ThrustModes t;
  DfgsState d;
  t.autothrottle_disconnect_flag = 1;
  set_control(d.ap_disconnect, 112);
  fma_reset_autothrottle(t);
  EXPECT_EQ(t.autothrottle_disconnect_flag, 0);
  EXPECT_EQ(d.ap_disconnect.code, 112);
  fma_reset_autopilot(d);
  EXPECT_EQ(d.ap_disconnect.code, Code::Off);
  t.autothrottle_disconnect_flag = 1;
  set_control(d.ap_disconnect, 112);
  fma_reset_all(t, d);
  EXPECT_EQ(t.autothrottle_disconnect_flag, 0);
  EXPECT_EQ(d.ap_disconnect.code, Code::Off);
  EXPECT_EQ(d.autoland_warning_acknowledged, 1);
}

}  // namespace
