/*
 * Checks the fuel system's tank choice in two ways: first as a plain table run through
 * choose_tanks, then in a cockpit built on the electrical fixture. In the cockpit tests, clicks on
 * pumps, the crossfeed lever and the quantity panel are followed by evaluations, and the commands
 * the host records are counted. FuelTest::SetUp runs the electrical SetUp first. It then fixes the
 * fuel weight and tank contents and points each engine selector at its own side, so that no
 * command is expected while no pump runs. Later tests cover stored lever and pump positions, the
 * quantity digits and the payload and weight readout.
 */
#include "systems/fuel.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "systems/elec_fixture.h"

namespace {

// Short names for the selector values, so each expected row reads as a pair such as {L, R} for
// engine 1 and engine 2.
constexpr int32_t L = TankSelector::Left;
constexpr int32_t R = TankSelector::Right;
constexpr int32_t C = TankSelector::Centre;

// ---- The tank choice as a table -------------------------------------------------------

struct TankCase {
  // Streamed with each failing expectation, so the row that broke is named in the output.
  const char* what;
  FeedInputs in;
  // Expected selector for engine 1 and engine 2.
  FeedChoice out;
};

// Each row is independent because choose_tanks sees only its inputs, so edge cases need no
// cockpit. In these rows an open crossfeed changes the result only when there is no centre fuel
// and exactly one side has pressure with its main not dry. With centre fuel and one centre pump,
// the side without pressure still takes the centre.
TEST(TankSelection, ChoosesTheTankOfEachEngine) {
  // left, right pressure; centre pumps; centre, left, right fuel; crossfeed open
  const TankCase cases[] = {
      {"no pressure at all: own sides", {false, false, 0, true, true, true, false}, {L, R}},
      {"both centre pumps with centre fuel", {true, true, 2, true, true, true, false}, {C, C}},
      {"both centre pumps, centre dry", {false, false, 2, false, true, true, false}, {L, R}},
      {"both centre pumps, centre dry, mains pumps on", {true, true, 2, false, true, true, false}, {L, R}},
      {"mains pumps only", {true, true, 0, true, true, true, false}, {L, R}},
      {"one centre pump, no side pressure", {false, false, 1, true, true, true, false}, {C, C}},
      {"one centre pump, left pressure only", {true, false, 1, true, true, true, false}, {L, C}},
      {"one centre pump, right pressure only", {false, true, 1, true, true, true, false}, {C, R}},
      {"one centre pump, both sides", {true, true, 1, true, true, true, false}, {L, R}},
      {"one centre pump, centre dry, right pressure", {false, true, 1, false, true, true, true}, {R, R}},
      {"right pumps, crossfeed open", {false, true, 0, false, true, true, true}, {R, R}},
      {"right pumps, crossfeed closed", {false, true, 0, false, true, true, false}, {L, R}},
      {"right pumps, crossfeed open, right main dry", {false, true, 0, false, true, false, true}, {L, R}},
      {"left pumps, crossfeed open", {true, false, 0, false, true, true, true}, {L, L}},
      {"left pumps, crossfeed closed", {true, false, 0, false, true, true, false}, {L, R}},
      {"left pumps, crossfeed open, left main dry", {true, false, 0, false, false, true, true}, {L, R}},
      {"one centre pump, left pressure, crossfeed open", {true, false, 1, true, true, true, true}, {L, C}},
  };
  // EXPECT rather than ASSERT lets every row run even after an earlier one fails.
  for (const TankCase& k : cases) {
    const FeedChoice got = choose_tanks(k.in);
    EXPECT_EQ(got.engine1, k.out.engine1) << k.what;
    EXPECT_EQ(got.engine2, k.out.engine2) << k.what;
  }
}

// ---- In the cockpit ----------------------------------------------------------------------

class FuelTest : public ElecTest {
 protected:
  // The 6.7 lb per gallon set here matches the divisor in tanks, so pounds passed to tanks read
  // back as the same pounds on the quantity readouts.
  void SetUp() override {
    ElecTest::SetUp();
    set(Token::FuelWeightPerGallon, 6.7);
    // 6000 lb in each main is 6000 / 6.7, about 895.5 gallons per token; the centre starts empty.
    tanks(6000, 0, 6000);
    set(Token::Engine1TankSelector, L);
    set(Token::Engine2TankSelector, R);
  }
  // Converts pounds to the gallon tokens; tests call it again mid-run to change contents, as the
  // dry-centre step does with 25 lb.
  void tanks(double left_lb, double centre_lb, double right_lb) {
    set(Token::FuelLeftMain, left_lb / 6.7);
    set(Token::FuelCenter, centre_lb / 6.7);
    set(Token::FuelRightMain, right_lb / 6.7);
  }
  // Both AC buses on external power.
  void ac_power() {
    // A failing ASSERT here ends only this helper and not the calling test, but the failure is
    // still recorded.
    click("Electrical", "ext_bus_1_sw");
    click("Electrical", "ext_bus_2_sw");
    ASSERT_TRUE(ac_bus_powered(c(), 1));
    ASSERT_TRUE(ac_bus_powered(c(), 2));
  }
  // One click on the named switch of the Fuel_Pumps gauge per call.
  void pump_on(const char* key) { click("Fuel_Pumps", key); }
  // Runs to the next once-per-second selection and returns the commands sent.
  void selection() {
    // Earlier clicks leave events in the host's list; clearing first makes count_events see only
    // the commands of this one evaluation.
    host().events.clear();
    run_to_evaluation();
  }
  // Reads one digit position of the Fuel_Quantity gauge; as the expectations show, position 0 is
  // the rightmost digit.
  double digit(const char* name) { return element("Fuel_Quantity", name); }
};

// With no pump on, the table gives {L, R}, which the SetUp selectors already hold, so none of the
// six selector commands is sent.
TEST_F(FuelTest, AllPumpsOffLeavesOwnSideSelectorsAlone) {
  connect();
  ac_power();
  selection();
  for (uint32_t e : {Event::Engine1TankLeft, Event::Engine1TankRight, Event::Engine1TankCentre, Event::Engine2TankLeft,
                     Event::Engine2TankRight, Event::Engine2TankCentre}) {
    EXPECT_EQ(count_events(e), 0) << e;
  }
}

// With 5000 lb in the centre and both centre pumps on, the choice is {C, C}. A command goes out
// only while the simulator's selector differs, so setting the tokens to C stops the repeat. At 25
// lb the centre is treated as dry, and both engines are sent back to their own mains.
TEST_F(FuelTest, CentrePumpsFeedBothEnginesUntilTheCentreRunsDry) {
  tanks(6000, 5000, 6000);
  connect();
  ac_power();
  pump_on("fwd_center");
  pump_on("aft_center");
  selection();
  EXPECT_EQ(count_events(Event::Engine1TankCentre), 1);
  EXPECT_EQ(count_events(Event::Engine2TankCentre), 1);
  set(Token::Engine1TankSelector, C);
  set(Token::Engine2TankSelector, C);
  selection();
  EXPECT_EQ(count_events(Event::Engine1TankCentre), 0);  // sent only when the selector differs
  EXPECT_EQ(count_events(Event::Engine2TankCentre), 0);
  tanks(6000, 25, 6000);
  selection();
  EXPECT_EQ(count_events(Event::Engine1TankLeft), 1);
  EXPECT_EQ(count_events(Event::Engine2TankRight), 1);
}

// Pressure needs the pump's own bus: aft_left has none while only bus 2 has external power, and
// gets it once bus 1 is switched on, when its element shows 1.
TEST_F(FuelTest, PumpWithoutItsBusGivesNoPressure) {
  connect();
  pump_on("aft_left");
  click("Electrical", "ext_bus_2_sw");
  EXPECT_FALSE(ac_bus_powered(c(), 1));
  EXPECT_FALSE(left_pump_pressure(c()));
  click("Electrical", "ext_bus_1_sw");
  EXPECT_TRUE(left_pump_pressure(c()));
  EXPECT_EQ(element("Fuel_Pumps", "aft_left"), 1.0);
}

// The start pump counts as right-side pressure once the battery is on, and it is not counted as a
// centre pump.
TEST_F(FuelTest, StartPumpOnTheBatteryIsRightPressure) {
  connect();
  click("Engine_Starter", "start_pump");
  EXPECT_FALSE(right_pump_pressure(c()));
  click("APU", "battery");
  EXPECT_TRUE(right_pump_pressure(c()));
  EXPECT_EQ(centre_pump_count(c()), 0);
}

// The crossfeed lever animates: after 16 frames it is not yet open, and after 19 it shows picture
// 18 and counts as open. The next selection then sends engine 1 to the right tank. The selector
// token is set to R by hand so the next selection sees the simulator already following. Closing
// takes 19 frames back to picture 1, after which engine 1 is sent back left.
TEST_F(FuelTest, RightPumpsFeedBothThroughTheCrossfeed) {
  connect();
  ac_power();
  pump_on("fwd_right");
  click("Throttlebox", "xfeed");
  run_frames(16);
  EXPECT_FALSE(xfeed_open(c().fuel));
  run_frames(3);
  EXPECT_EQ(element("Throttlebox", "xfeed"), 18.0);
  EXPECT_TRUE(xfeed_open(c().fuel));
  selection();
  EXPECT_EQ(count_events(Event::Engine1TankRight), 1);
  set(Token::Engine1TankSelector, R);
  click("Throttlebox", "xfeed");  // closing
  run_frames(19);
  EXPECT_EQ(element("Throttlebox", "xfeed"), 1.0);
  selection();
  EXPECT_EQ(count_events(Event::Engine1TankLeft), 1);
}

// A second click during travel puts the lever straight back on its closed frame, and 20 further
// frames leave it there.
TEST_F(FuelTest, CrossfeedClickedMidTravelGoesBackClosed) {
  connect();
  click("Throttlebox", "xfeed");
  run_frames(5);
  click("Throttlebox", "xfeed");
  EXPECT_EQ(c().fuel.xfeed.frame, LeverClosedFrame);
  run_frames(20);
  EXPECT_EQ(c().fuel.xfeed.frame, LeverClosedFrame);
}

// Values put before connect are read at connect: 18 loads an open crossfeed and 41 an aft right
// pump at Code::On. After the lever is closed, fwd_left is clicked and the panel disconnects, each
// value is written back. fwd_center, never stored or clicked, is written as 109.
TEST_F(FuelTest, CrossfeedAndPumpsAreStored) {
  put("FUEL XFEED", "lever", "18");
  put("FUEL PUMPS", "aft_right", "41");
  connect();
  EXPECT_TRUE(xfeed_open(c().fuel));
  EXPECT_EQ(c().fuel.pump[static_cast<int>(FuelPump::AftRight)].code, Code::On);
  click("Throttlebox", "xfeed");
  click("Fuel_Pumps", "fwd_left");
  run_frames(20);
  disconnect();
  EXPECT_EQ(stored("FUEL XFEED", "lever"), "1");
  EXPECT_EQ(stored("FUEL PUMPS", "fwd_left"), "41");
  EXPECT_EQ(stored("FUEL PUMPS", "aft_right"), "41");
  EXPECT_EQ(stored("FUEL PUMPS", "fwd_center"), "109");
}

// ---- Fuel quantity gauge -----------------------------------------------------------------

TEST_F(FuelTest, QuantityDigitsBlankLeadingZerosAndPower) {
  // Readouts round down to 25 lb and blank leading zeros. The gauge stays blank until the battery
  // powers it and the centre panel's DIGITAL switch is on.
  tanks(5432, 12345, 60);
  connect();
  EXPECT_EQ(digit("left_0"), DigitBlank);  // unpowered
  click("APU", "battery");
  settle();
  EXPECT_EQ(digit("left_0"), DigitBlank);  // the centre panel's DIGITAL switch is off
  click("CPL", "digital_light");
  // 5432 -> 5425; 12345 -> 12325; 60 -> 50; total 17837 -> 17825
  EXPECT_EQ(digit("left_3"), 5);
  EXPECT_EQ(digit("left_1"), 2);
  EXPECT_EQ(digit("left_0"), 5);
  EXPECT_EQ(digit("centre_4"), 1);
  EXPECT_EQ(digit("centre_1"), 2);
  // 50 lb in the right tank needs two digits, so positions 3 and 2 are blank.
  EXPECT_EQ(digit("right_3"), DigitBlank);
  EXPECT_EQ(digit("right_2"), DigitBlank);
  EXPECT_EQ(digit("right_1"), 5);
  EXPECT_EQ(digit("right_0"), 0);
  EXPECT_EQ(digit("total_4"), 1);
  EXPECT_EQ(digit("total_3"), 7);
  EXPECT_EQ(digit("total_2"), 8);
  // Lamp test fills the blank positions with 8.
  set_control(c().lamp_test, Code::On);
  EXPECT_EQ(digit("right_3"), 8);
  set_control(c().lamp_test, Code::Off);
  tanks(20000, 0, 0);  // the mains read at most 9999
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Left), 9975);
  EXPECT_EQ(digit("centre_0"), 0);  // an empty tank reads 0
  EXPECT_EQ(digit("centre_1"), DigitBlank);
  // The 9999 lb limit applies before conversion: 9999 lb is 4535.4 kg, which rounds down to 4525.
  c().units.system = 1;
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Left), 4525);  // 9999 lb = 4535.4 kg
}

// While the test button is held, the digits show a fixed pattern and the weight uses 9000 in place
// of the 10000 lb of fuel, giving 108686, shown as 108675. Releasing restores the gross weight:
// 109686 rounded down to 109675.
TEST_F(FuelTest, TestButtonShowsThePattern) {
  tanks(5000, 0, 5000);
  put("FUEL QUANTITY", "payload", "20000");
  connect();
  click("APU", "battery");
  click("CPL", "digital_light");
  settle();
  click("Fuel_Quantity", "test");
  EXPECT_EQ(digit("left_3"), 3);
  EXPECT_EQ(digit("left_0"), 0);
  EXPECT_EQ(digit("centre_4"), DigitBlank);
  EXPECT_EQ(digit("centre_3"), 3);
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Weight), 108675);  // 20000 + 79686 + 9000
  click("Fuel_Quantity", "test", Mouse::LeftRelease);
  EXPECT_EQ(digit("left_3"), 5);
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Weight), 109675);  // gross: 10000 + 99686
}

// The first click only switches the readout to zero-fuel weight: 20000 + 79686 = 99686, shown as
// 99675. Later single coarse clicks add 100, a held repeat adds 300, a fine click takes 25 and a
// held fine repeat takes 50. After 54 ticks without a click the readout returns to gross: 10000 +
// 20325 + 79686 = 110011, shown as 110000. The next click again only shows the zero-fuel weight.
TEST_F(FuelTest, PayloadClicksShowZeroFuelWeightThenAdjust) {
  tanks(5000, 0, 5000);
  put("FUEL QUANTITY", "payload", "20000");
  connect();
  click("APU", "battery");
  settle();
  click("Fuel_Quantity", "payload_coarse_up");  // first click: shows only
  EXPECT_EQ(c().fuel.payload, 20000);
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Weight), 99675);  // 99686 rounded down
  run_frames(10);
  click("Fuel_Quantity", "payload_coarse_up");
  EXPECT_EQ(c().fuel.payload, 20100);
  run_frames(2);
  click("Fuel_Quantity", "payload_coarse_up", Mouse::RepeatHeld);  // held: faster
  EXPECT_EQ(c().fuel.payload, 20400);
  run_frames(10);
  click("Fuel_Quantity", "payload_fine_down");
  EXPECT_EQ(c().fuel.payload, 20375);
  run_frames(1);
  click("Fuel_Quantity", "payload_fine_down", Mouse::RepeatHeld);
  EXPECT_EQ(c().fuel.payload, 20325);
  run_frames(56);  // 54 ticks without a click: back to the gross weight
  EXPECT_EQ(c().fuel.weight_display.code, Code::Off);
  EXPECT_EQ(fuel_readout_value(c(), FuelReadout::Weight), 110000);
  click("Fuel_Quantity", "payload_fine_down");
  EXPECT_EQ(c().fuel.payload, 20325);  // changes nothing, shows the zero-fuel weight
  EXPECT_EQ(c().fuel.weight_display.code, Code::On);
}

// Payload runs from 0 to 40000: 39950 plus coarse steps stops at 40000, and 60 minus fine steps
// stops at 0. The clamped value is what disconnect writes back.
TEST_F(FuelTest, PayloadStaysWithinItsLimits) {
  put("FUEL QUANTITY", "payload", "39950");
  connect();
  for (int i = 0; i < 5; ++i) click("Fuel_Quantity", "payload_coarse_up");
  EXPECT_EQ(c().fuel.payload, 40000);
  c().fuel.payload = 60;
  for (int i = 0; i < 5; ++i) click("Fuel_Quantity", "payload_fine_down");
  EXPECT_EQ(c().fuel.payload, 0);
  disconnect();
  EXPECT_EQ(stored("FUEL QUANTITY", "payload"), "0");
}

// An out-of-range stored payload is clamped while the section is read at connect.
TEST_F(FuelTest, StoredPayloadOutsideItsRangeIsClamped) {
  put("FUEL QUANTITY", "payload", "987654321");
  connect();
  EXPECT_EQ(c().fuel.payload, 40000);
}

}  // namespace
