/*
 * Exercises the engine module against the electrical fixture's simulated host: start panel
 * switches, thrust reversers, the throttle box, fuel-used counting, instrument conversions and
 * tooltips. Tests set host tokens, click gauge areas or call area callbacks directly, and run
 * frames. They then check control codes, host events counted by id, and the values gauge elements
 * return. EngTest sets the seconds counter to 100 before every test, so the fuel heat timing below
 * starts from a known clock. Gauges show rest values until power_up switches the battery on, which
 * is why most instrument checks come after it.
 */
#include "systems/engines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "gauges/gauge_kit.h"
#include "systems/elec_fixture.h"
#include "systems/lamp_test.h"

namespace {

// Fixture for the engine tests: ElecTest's cockpit and host, plus a fixed clock and shortcuts for
// power and starter codes.
class EngTest : public ElecTest {
 protected:
  // Runs the electrical fixture's setup first, then puts the clock at 100 s, the base the fuel
  // heat test counts from (130, 160, 161).
  void SetUp() override {
    ElecTest::SetUp();
    set(Token::SecondsCounter, 100);
  }
  // Switches the battery on through the APU gauge and settles the electrical system, so powered
  // lights and needles can be read; it does not connect, so callers connect first.
  void power_up() {
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
  // n is the engine number counted from 1, so starter(1) reads starter[0] and starter(2) reads
  // starter[1].
  int32_t starter(int n) { return c().engines.starter[n - 1].code; }
};

// ---- Start panel ---------------------------------------------------------------------

struct StarterCase {
  // Code the left starter is forced to before the click.
  int32_t from;
  const char* area;
  // Code the left starter must hold after the click.
  int32_t to;
  int events;  // starter commands sent
};

// Walks every up and down press from every position of the left starter switch. Only two moves
// send a starter command: Off up to Upper, and Lower down to Lowest. Upper and Lowest are end
// stops that hold on a further press in the same direction. Moves back toward Off send nothing.
TEST_F(EngTest, StarterSwitchPositionsAndTheirStartCommands) {
  const StarterCase cases[] = {
      {Code::Off, "starter_left_up", StartCode::StarterUpper, 1},
      {StartCode::StarterUpper, "starter_left_up", StartCode::StarterUpper, 0},
      {StartCode::StarterUpper, "starter_left_down", Code::Off, 0},
      {Code::Off, "starter_left_down", StartCode::StarterLower, 0},
      {StartCode::StarterLower, "starter_left_down", StartCode::StarterLowest, 1},
      {StartCode::StarterLowest, "starter_left_down", StartCode::StarterLowest, 0},
      {StartCode::StarterLowest, "starter_left_up", StartCode::StarterLower, 0},
      {StartCode::StarterLower, "starter_left_up", Code::Off, 0},
  };
  connect();
  for (const StarterCase& k : cases) {
    // Each case forces its own starting code and clears the host's events, so the event count
    // belongs to this click alone.
    set_control(c().engines.starter[0], k.from);
    host().events.clear();
    click("Engine_Starter", k.area);
    EXPECT_EQ(starter(1), k.to) << k.from << " " << k.area;
    EXPECT_EQ(count_events(Event::Starter1Toggle), k.events) << k.from << " " << k.area;
    // The left-side areas must never command engine 2.
    EXPECT_EQ(count_events(Event::Starter2Toggle), 0);
  }
  // After the last case the left starter is Off and its picture index is 1; forcing Lowest gives
  // 3, so the picture follows the code without a click.
  EXPECT_EQ(element("Engine_Starter", "starter_left"), 1.0);  // 109 after the last case
  set_control(c().engines.starter[0], StartCode::StarterLowest);
  EXPECT_EQ(element("Engine_Starter", "starter_left"), 3.0);
}

// Left down twice goes Off, Lower, Lowest, with one toggle; right up goes Off to Upper, with one
// toggle. Once combustion is reported, the left switch drops from Lowest to Lower and closes its
// start valve. The right switch drops from Upper to Off. The toggle counts stay at 1, so dropping
// back sends no further starter command.
TEST_F(EngTest, StartPositionDropsBackOnceTheEngineRuns) {
  connect();
  click("Engine_Starter", "starter_left_down");
  click("Engine_Starter", "starter_left_down");
  click("Engine_Starter", "starter_right_up");
  EXPECT_TRUE(start_valve_open(c().engines, 1));
  run_seconds(3);
  EXPECT_EQ(starter(1), StartCode::StarterLowest);  // not lit yet: holds
  set(Token::Engine1Combustion, 1);
  // A little over one second of running after combustion is enough for the switch to drop back.
  run_seconds(1.1);
  EXPECT_EQ(starter(1), StartCode::StarterLower);
  EXPECT_FALSE(start_valve_open(c().engines, 1));
  EXPECT_EQ(starter(2), StartCode::StarterUpper);  // engine 2 still dark
  set(Token::Engine2Combustion, 1);
  run_seconds(1.1);
  EXPECT_EQ(starter(2), Code::Off);
  EXPECT_EQ(count_events(Event::Starter1Toggle), 1);
  EXPECT_EQ(count_events(Event::Starter2Toggle), 1);
}

// 40 frozen frames with engine 1 lit leave the switch at Lowest, so the drop back only happens on
// running frames.
TEST_F(EngTest, StarterDoesNotDropBackWhileFrozen) {
  connect();
  set_control(c().engines.starter[0], StartCode::StarterLowest);
  set(Token::Engine1Combustion, 1);
  run_frozen_frames(40);
  EXPECT_EQ(starter(1), StartCode::StarterLowest);
}

// Three positions with picture frames 0, 1 and 2. Down from Upper stops at Off before Lower, and
// up from Lower returns to Off.
TEST_F(EngTest, IgnitionPositions) {
  connect();
  Control& ign = c().engines.ignition;
  click("Engine_Starter", "ignition_up");
  EXPECT_EQ(ign.code, StartCode::IgnitionUpper);
  EXPECT_EQ(ignition_frame(ign), 0);
  click("Engine_Starter", "ignition_down");
  EXPECT_EQ(ign.code, Code::Off);
  EXPECT_EQ(ignition_frame(ign), 1);
  click("Engine_Starter", "ignition_down");
  EXPECT_EQ(ign.code, StartCode::IgnitionLower);
  EXPECT_EQ(ignition_frame(ign), 2);
  click("Engine_Starter", "ignition_up");
  EXPECT_EQ(ign.code, Code::Off);
}

// The first press at t = 100 starts the left fuel heat only. The second press at t = 130 does not
// restart it. The heat is still on at 160 and off at 161, so the cycle lasts 60 s from the first
// press.
TEST_F(EngTest, TwoFuelHeatPressesWithinAMinuteGiveOneCycle) {
  connect();
  press_release("Engine_Starter", "fuel_heat_left");  // a click between two frames counts
  run_frames(1);
  EXPECT_TRUE(fuel_heat_active(c().engines, 1));
  EXPECT_FALSE(fuel_heat_active(c().engines, 2));
  set(Token::SecondsCounter, 130);
  press_release("Engine_Starter", "fuel_heat_left");
  run_frames(1);
  set(Token::SecondsCounter, 160);
  run_frames(1);
  EXPECT_TRUE(fuel_heat_active(c().engines, 1));  // the end time is not moved
  set(Token::SecondsCounter, 161);
  run_frames(1);
  EXPECT_FALSE(fuel_heat_active(c().engines, 1));
}

// Each click toggles the start pump between Off and On, and its picture reads 1 while on.
TEST_F(EngTest, StartPumpTogglesAndIsRead) {
  connect();
  click("Engine_Starter", "start_pump");
  EXPECT_EQ(c().engines.start_pump.code, Code::On);
  EXPECT_EQ(element("Engine_Starter", "start_pump"), 1.0);
  click("Engine_Starter", "start_pump");
  EXPECT_EQ(c().engines.start_pump.code, Code::Off);
}

// Stored values are read back as control codes. 52 becomes the lowest starter position and 49 the
// upper ignition position. 999 fails the range check and gives Off. On disconnect, every panel key
// is written back, including fuel_heat_left, which was never put, and the toggled pump is saved as
// 41.
TEST_F(EngTest, StartPanelIsStoredAndRead) {
  put("ENGINE STARTER", "starter_right", "52");
  put("ENGINE STARTER", "ignition", "49");
  put("ENGINE STARTER", "start_pump", "999");  // out of range: OFF
  connect();
  EXPECT_EQ(starter(2), StartCode::StarterLowest);
  EXPECT_EQ(c().engines.ignition.code, StartCode::IgnitionUpper);
  EXPECT_EQ(c().engines.start_pump.code, Code::Off);
  click("Engine_Starter", "start_pump");
  disconnect();
  EXPECT_EQ(stored("ENGINE STARTER", "start_pump"), "41");
  EXPECT_EQ(stored("ENGINE STARTER", "starter_right"), "52");
  EXPECT_EQ(stored("ENGINE STARTER", "fuel_heat_left"), "109");
}

// ---- Reversers --------------------------------------------------------------------------

TEST_F(EngTest, ReverserUnlocksAtOnceDeploysAfter36TicksAndStows) {
  // A lever at -10 lights UNLOCK in the first frame. THRUST stays dark through frame 36 and is lit
  // by frame 38. When the lever returns to 0, THRUST goes out in the next frame while UNLOCK stays
  // lit, and UNLOCK clears within another 38 frames when the state reaches Stowed.
  connect();
  power_up();
  set(Token::Engine1Throttle, -10);
  run_frames(1);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE UNLOCK"), 1.0);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE THRUST"), 0.0);
  run_frames(35);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE THRUST"), 0.0);
  run_frames(2);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE THRUST"), 1.0);
  EXPECT_EQ(element("Engine2 Reverse", "R ENG REVERSE UNLOCK"), 0.0);  // engine 2 follows its own lever
  set(Token::Engine1Throttle, 0);                                      // above -1000: stows
  run_frames(1);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE THRUST"), 0.0);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE UNLOCK"), 1.0);
  run_frames(38);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE UNLOCK"), 0.0);
  EXPECT_EQ(c().engines.reverser[0].state, ReverserState::Stowed);
}

// The reverser deploys mechanically without power, but its light stays dark until the bus is live.
// The lamp test then lights both engine 1 lights even though that reverser is stowed.
TEST_F(EngTest, ReverserLightsNeedPowerAndShowTheLampTest) {
  connect();
  set(Token::Engine2Throttle, -3000);
  run_frames(40);
  EXPECT_EQ(c().engines.reverser[1].state, ReverserState::Deployed);
  EXPECT_EQ(element("Engine2 Reverse", "R ENG REVERSE THRUST"), 0.0);  // no power
  power_up();
  EXPECT_EQ(element("Engine2 Reverse", "R ENG REVERSE THRUST"), 1.0);
  set_control(c().lamp_test, Code::On);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE THRUST"), 1.0);
  EXPECT_EQ(element("Engine1 Reverse", "L ENG REVERSE UNLOCK"), 1.0);
}

// ---- Throttle box ---------------------------------------------------------------------------

TEST(ThrottleLever, PictureFrames) {
  // throttle_lever_frame maps a lever value to a picture frame. -4096 gives 0, 0 gives 9 and 16383
  // gives 47. The range between -512 and -10 all shows 8, and 419 still shows 9 while 420 shows
  // 10. 16384 still gives 47, and anything above it falls back to frame 0.
  const struct {
    double value;
    int frame;
  } cases[] = {{-4096, 0}, {-4080, 1}, {-3000, 3}, {-513, 7},   {-512, 8},   {-10, 8},   {0, 9},
               {419, 9},   {420, 10},  {8400, 29}, {16383, 47}, {16384, 47}, {16385, 0}, {20000, 0}};
  for (const auto& k : cases) EXPECT_EQ(throttle_lever_frame(k.value), k.frame) << k.value;
}

// A drag on the both-throttles area sends each engine the same value, 16383 - 50 × (h / 2),
// computed from the area's height. Dragging throttle_1 at its bottom edge sends -3867 to engine 1
// only, and a lever at -3867 shows frame 1.
TEST_F(EngTest, ThrottleDragSendsTheLeverValueReverseAtTheBottom) {
  connect();
  click("Throttlebox", "throttle_both", Mouse::Drag);
  const MouseRect* r = find_click_area(*find_gauge("Throttlebox"), "throttle_both");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->h, ThrottleAreaHeight);
  // Event parameters are unsigned, so the expected values are cast; -3867 below is compared in its
  // wrapped unsigned form.
  const uint32_t mid = static_cast<uint32_t>(16383 - 50 * (r->h / 2));
  EXPECT_EQ(count_events(Event::Throttle1Set, mid), 1);
  EXPECT_EQ(count_events(Event::Throttle2Set, mid), 1);
  host().events.clear();
  // The point takes its y from the bottom edge of the both-throttles area and, after the next
  // lines, its x from inside throttle_1, whose callback is then called directly.
  PixPoint bottom{r->x + 5, r->y + r->h};
  const MouseRect* one = find_click_area(*find_gauge("Throttlebox"), "throttle_1");
  bottom.x = one->x + 5;
  one->callback(one, &bottom, Mouse::Drag);
  EXPECT_EQ(count_events(Event::Throttle1Set, static_cast<uint32_t>(-3867)), 1);
  EXPECT_EQ(count_events(Event::Throttle2Set), 0);
  set(Token::Engine1Throttle, -3867);
  EXPECT_EQ(element("Throttlebox", "throttle_1"), 1.0);
}

// A cut-off lever (0) shows frame 1 and an open lever (16383) shows frame 18. A click sends Open
// to a closed lever and Cutoff to an open one. After the levers move, the picture animates: it is
// between the two ends after 9 frames and at its end after 21.
TEST_F(EngTest, FuelLeverClickAndPictureAnimation) {
  set(Token::Engine1FuelLever, 0);
  set(Token::Engine2FuelLever, 16383);
  connect();
  EXPECT_EQ(element("Throttlebox", "fuel_lever_1"), 1.0);
  EXPECT_EQ(element("Throttlebox", "fuel_lever_2"), 18.0);
  click("Throttlebox", "fuel_lever_1");
  click("Throttlebox", "fuel_lever_2");
  EXPECT_EQ(count_events(Event::FuelLever1Open), 1);
  EXPECT_EQ(count_events(Event::FuelLever2Cutoff), 1);
  set(Token::Engine1FuelLever, 16383);
  set(Token::Engine2FuelLever, 0);
  run_frames(9);
  const double mid = element("Throttlebox", "fuel_lever_1");
  EXPECT_GT(mid, 1.0);
  EXPECT_LT(mid, 18.0);
  run_frames(12);
  EXPECT_EQ(element("Throttlebox", "fuel_lever_1"), 18.0);
  EXPECT_EQ(element("Throttlebox", "fuel_lever_2"), 1.0);
}

// While handle[1] holds 2 and engine 2's fuel lever is open, one FuelShutoff2 is sent per frame, 3
// in 3 frames, and none for engine 1. Once the lever reads 0 the commands stop.
TEST_F(EngTest, PulledFireHandleShutsTheFuelOffEveryFrame) {
  set(Token::Engine2FuelLever, 16383);
  connect();
  c().fire.handle[1] = 2;
  run_frames(3);
  EXPECT_EQ(count_events(Event::FuelShutoff2), 3);
  EXPECT_EQ(count_events(Event::FuelShutoff1), 0);
  set(Token::Engine2FuelLever, 0);
  host().events.clear();
  run_frames(3);
  EXPECT_EQ(count_events(Event::FuelShutoff2), 0);
}

// ---- Fuel used ------------------------------------------------------------------------------

struct FuelUsedCase {
  const char* what;
  double flow1, flow2;
  // Total fuel weight after the fall (or rise) that this case applies.
  double total_after;  // from 10000
  double used1, used2;
};

// The fall in total fuel weight is split between the engines in proportion to their fuel flow. For
// example, 10000 to 9600 is a 400 lb fall, and flows of 1000 and 3000 split it into 100 and 300.
// With no flow the 500 lb fall is counted nowhere, and a rise to 12000 counts nothing.
TEST_F(EngTest, FuelUsedSharesTheFallByFlow) {
  const FuelUsedCase cases[] = {
      {"shared by flow", 1000, 3000, 9600, 100, 300},
      {"only engine 2 flows", 0, 2000, 9900, 0, 100},
      {"no flow counts nothing", 0, 0, 9500, 0, 0},
      {"refuelling adds nothing", 1000, 1000, 12000, 0, 0},
  };
  set(Token::TotalFuelWeight, 10000);
  connect();
  for (const FuelUsedCase& k : cases) {
    set(Token::TotalFuelWeight, 10000);
    // One frame at 10000 makes that the last-seen total, and the counters are then zeroed, so each
    // case measures only its own change.
    run_frames(1);
    c().engines.fuel_used[0] = c().engines.fuel_used[1] = 0;
    set(Token::Engine1FuelFlow, k.flow1);
    set(Token::Engine2FuelFlow, k.flow2);
    set(Token::TotalFuelWeight, k.total_after);
    run_frames(1);
    EXPECT_NEAR(c().engines.fuel_used[0], k.used1, 1e-9) << k.what;
    EXPECT_NEAR(c().engines.fuel_used[1], k.used2, 1e-9) << k.what;
  }
}

// Engine 1 alone flows, so the 20 lb fall goes to it: 99990 + 20 = 100010, which turns over to 10
// because the counter wraps at 100000. A press and release of reset zeroes it and leaves the
// button Off, while a click alone leaves the button picture at 1.
TEST_F(EngTest, FuelUsedTurnsOverAndResets) {
  set(Token::TotalFuelWeight, 20000);
  set(Token::Engine1FuelFlow, 1000);
  connect();
  c().engines.fuel_used[0] = 99990;
  set(Token::TotalFuelWeight, 19980);
  run_frames(1);
  EXPECT_NEAR(c().engines.fuel_used[0], 10, 1e-9);
  press_release("Fuel_Reset", "reset");
  EXPECT_EQ(c().engines.fuel_used[0], 0);
  EXPECT_EQ(c().engines.fuel_reset.code, Code::Off);
  click("Fuel_Reset", "reset");
  EXPECT_EQ(element("Fuel_Reset", "reset"), 1.0);
}

// 12345.75 is read exactly, and 100000 is out of range and read as 0. The last-seen total starts
// at the current 15000. Stored values are truncated to whole pounds, so 12345.75 is saved as
// 12345.
TEST_F(EngTest, FuelUsedIsStoredInWholePoundsAndCheckedOnRead) {
  put("FUEL FLOW", "eng1_fuel_used_pounds", "12345.75");
  put("FUEL FLOW", "eng2_fuel_used_pounds", "100000");
  set(Token::TotalFuelWeight, 15000);
  connect();
  EXPECT_DOUBLE_EQ(c().engines.fuel_used[0], 12345.75);
  EXPECT_EQ(c().engines.fuel_used[1], 0);
  EXPECT_EQ(c().engines.last_total[0], 15000);
  disconnect();
  EXPECT_EQ(stored("FUEL FLOW", "eng1_fuel_used_pounds"), "12345");
  EXPECT_EQ(stored("FUEL FLOW", "eng2_fuel_used_pounds"), "0");
}

// A total of 150000 is outside the accepted range, so both engines start counting from a last-seen
// total of 0.
TEST_F(EngTest, LastSeenTotalOutsideTheRangeStartsAtZero) {
  set(Token::TotalFuelWeight, 150000);
  connect();
  EXPECT_EQ(c().engines.last_total[0], 0);
  EXPECT_EQ(c().engines.last_total[1], 0);
}

// Unpowered drums all rest at 999. Powered, b is the used quantity × 100, and drum_0 shows 999
// minus b's last three digits. Each higher drum shows 999 minus 100 × its own digit, plus the
// lower drum's fraction when that drum is in its last tenth. For 1234.565, b = 123456, so the
// drums show 456, 300, 200, 100 and 0. For 99.955, b = 9995, so they show 995, 995 and 95, which
// rolls the carry into drums 1 and 2. 1000 lb in kilograms is 453.592, so b = 45359 and the drums
// show 359 and 500.
TEST_F(EngTest, FuelUsedDrums) {
  connect();
  c().engines.fuel_used[0] = 1234.565;
  for (const char* drum : {"drum_0", "drum_1", "drum_2", "drum_3", "drum_4"}) {
    EXPECT_EQ(element("Engine1_Fuel_Flow", drum), 999.0) << drum << " unpowered";
  }
  power_up();
  c().engines.fuel_used[0] = 1234.565;  // b = 123456
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_0"), 999 - 456);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_1"), 999 - 300);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_2"), 999 - 200);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_3"), 999 - 100);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_4"), 999);
  c().engines.fuel_used[0] = 99.955;  // b = 9995: drums 0 and 1 in their last tenth
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_0"), 999 - 995);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_1"), 999 - (900 + 95));
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_2"), 999 - 95);
  EXPECT_EQ(element("Engine1_Fuel_Flow", "drum_3"), 999);
  c().units.system = 1;             // kilograms (no frame runs, so the simulator's setting is not read)
  c().engines.fuel_used[1] = 1000;  // 453.592 kg, b = 45359
  EXPECT_EQ(element("Engine2_Fuel_Flow", "drum_0"), 999 - 359);
  EXPECT_EQ(element("Engine2_Fuel_Flow", "drum_1"), 999 - 500);
}

// ---- Instruments -------------------------------------------------------------------------------

struct InstrumentCase {
  const char* gauge;
  const char* element;
  // Host token the case sets before reading the element.
  int32_t token_id;
  double value;
  // Expected element value once powered; unpowered, every case must read 0.
  double shown;
};

// Needles read 0 without power. With power, values are converted and clamped. N1 at 130 shows 110
// and N2 at -5 shows 0. Fuel flow at 25000 shows 17000. Oil pressure goes 2000, 12000, 24000 to
// 17.5, 45, 59.5, so its scale is not linear.
TEST_F(EngTest, InstrumentsConvertClampAndRestWithoutPower) {
  const InstrumentCase cases[] = {
      {"Engine1_N1", "needle", Token::Engine1N1, 95.5, 95.5},
      {"Engine2_N1", "needle", Token::Engine2N1, 130, 110},
      {"Engine1_N1", "needle_2", Token::Engine1N1, 10, 630},
      {"Engine1_N2", "needle", Token::Engine1N2, 20000, 18022},
      {"Engine2_N2", "needle", Token::Engine2N2, -5, 0},
      {"Engine1_EGT", "needle", Token::Engine1Egt, 8000, 8000 * 0.05249343832020997},
      {"Engine2_Oil_Pressure", "needle", Token::Engine2OilPressure, 2000, 17.5},
      {"Engine1_Oil_Pressure", "needle", Token::Engine1OilPressure, 12000, 45},
      {"Engine1_Oil_Pressure", "needle", Token::Engine1OilPressure, 24000, 59.5},
      {"Engine1_Oil_Temperature", "needle", Token::Engine1OilTemperature, 8000, 8000 * 0.008545547769612033},
      {"Engine2_Oil_Quantity", "needle", Token::Engine2OilQuantity, 16384, 16},
      {"Engine1_Fuel_Flow", "needle", Token::Engine1FuelFlow, 2500, 2500},
      {"Engine2_Fuel_Flow", "needle", Token::Engine2FuelFlow, 25000, 17000},
  };
  connect();
  for (const InstrumentCase& k : cases) {
    set(k.token_id, k.value);
    EXPECT_EQ(element(k.gauge, k.element), 0.0) << k.gauge << " unpowered";
  }
  power_up();
  for (const InstrumentCase& k : cases) {
    set(k.token_id, k.value);
    EXPECT_NEAR(element(k.gauge, k.element), k.shown, 1e-9) << k.gauge << " " << k.element;
  }
}

// Unpowered, the left fuel temperature needle rests at 180 and the right at 0. Powered, at an
// ambient of 15/256 the left shows 15/256 × 144 + 175 = 183.4375 and the right 5 - 8.4375 =
// -3.4375. Units 2 switch the fuel flow gauge to its metric face and show 1000 lb/h as 1000 ×
// 0.453592 × 2.
TEST_F(EngTest, FuelFlowMetricFaceAndTemperatureNeedles) {
  set(Token::AmbientTemperature, 15.0 / 256.0);
  connect();
  EXPECT_EQ(element("Fuel_Temperature", "left"), 180.0);
  EXPECT_EQ(element("Fuel_Temperature", "right"), 0.0);
  power_up();
  EXPECT_NEAR(element("Fuel_Temperature", "left"), 15.0 / 256.0 * 144 + 175, 1e-9);
  EXPECT_NEAR(element("Fuel_Temperature", "right"), 5 - 15.0 / 256.0 * 144, 1e-9);
  set(Token::Engine1FuelFlow, 1000);
  set(Token::UnitsOfMeasure, 2);
  run_frames(10);
  EXPECT_NEAR(element("Engine1_Fuel_Flow", "needle"), 1000 * 0.453592 * 2, 1e-9);
  EXPECT_TRUE(element_shown("Engine1_Fuel_Flow", "face_metric"));
  EXPECT_FALSE(element_shown("Engine1_Fuel_Flow", "face_imperial"));
}

// ---- The gauges ---------------------------------------------------------------------------

struct TooltipCase {
  const char* gauge;
  const char* text;
  // Index of the tooltip argument this case checks.
  int arg;
  int32_t token_id;
  // Input passed to that argument's converter, or shown as is when there is none.
  double token_value;
  double shown;
};

// Each gauge's tooltip area carries its format text and the tokens and converters behind its
// arguments. N2 at 8192 reads 50, and oil quantity at 2048 reads 2. The fuel flow's second
// argument has token 0 and is expected to show the 321 put into fuel_used[1] at the start.
TEST_F(EngTest, TooltipsShowTheEngineQuantities) {
  const TooltipCase cases[] = {
      {"Engine1_N1", "Engine 1 N1.\nRPM: %1!4.1f!%%", 0, Token::Engine1N1, 95.5, 95.5},
      {"Engine2_N2", "Engine 2 N2.\nRPM: %1!4.1f!%%", 0, Token::Engine2N2, 8192, 50},
      {"Engine1_EGT", "Engine 1 Exhaust Gas Temperature.\nEGT: %1!4.1f!°", 0, Token::Engine1Egt, 1000, 52.4934383},
      {"Engine2_Oil_Pressure", "Engine 2 Oil Pressure: %1!4.1f! PSI", 0, Token::Engine2OilPressure, 12000, 45},
      {"Engine1_Oil_Temperature", "Engine 1 Oil Temperature:\nTemp: %1!d!°", 0, Token::Engine1OilTemperature, 1000,
       8.54554777},
      {"Engine2_Oil_Quantity", "Engine 2 Oil Quantity.\nQuantity: %1!4.1f! quarts", 0, Token::Engine2OilQuantity, 2048,
       2},
      {"Engine1_Fuel_Flow", "Fuel Flow: %1!d! LBS/Hour\nFuel Used: %2!d! LBS", 0, Token::Engine1FuelFlow, 2600, 2600},
      {"Engine2_Fuel_Flow", "Fuel Flow: %1!d! LBS/Hour\nFuel Used: %2!d! LBS", 1, 0, 0, 321},
      {"Fuel_Temperature", "Fuel Temperature.\nLeft : %1!d!°\nRight: %2!d!°", 0, Token::AmbientTemperature,
       10.0 / 256.0, 12.3},
      {"Fuel_Temperature", "Fuel Temperature.\nLeft : %1!d!°\nRight: %2!d!°", 1, Token::AmbientTemperature,
       10.0 / 256.0, 13.2},
  };
  connect();
  c().engines.fuel_used[1] = 321;
  for (const TooltipCase& k : cases) {
    const MouseRect* r = find_click_area(*find_gauge(k.gauge), "tooltip");
    ASSERT_NE(r, nullptr) << k.gauge;
    EXPECT_STREQ(r->tooltip, k.text) << k.gauge;
    ASSERT_GT(r->tooltip_arg_count, k.arg) << k.gauge;
    const TooltipArg& a = r->tooltip_args[k.arg];
    EXPECT_EQ(a.token, k.token_id) << k.gauge;
    // An argument without a numeric converter shows the token value unchanged.
    const double v = a.numeric != nullptr ? a.numeric(k.token_value) : k.token_value;
    EXPECT_NEAR(v, k.shown, 1e-6) << k.gauge;
  }
}

}  // namespace
