// The simulator's side of the cockpit presets: a handler for every event a
// preset sends, the guarded toggles leaving the simulator in the preset's
// state whatever it was before (and a preset given twice toggling nothing
// the second time), and the host operations the presets rely on.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "aircraft.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace presets_test {
// presets_test.cpp: preset n on a fresh cockpit with these tokens; its events.
std::vector<KeyEvent> events_of_preset(int n, const std::vector<std::pair<int32_t, double>>& tokens);
}  // namespace presets_test

namespace {

using presets_test::events_of_preset;

constexpr int Presets = 10;
constexpr int32_t guard_tokens[] = {792, 123, 868, 621, 368, 619, 369, 323};

// The simulator's guard tokens copied to the cockpit's host, the preset
// applied there and its events played on the aircraft. Returns whether the
// aircraft took every event (the window events are the host's panel, not
// the aircraft's).
bool play_preset(Aircraft& a, int n, int* sent = nullptr) {
  std::vector<std::pair<int32_t, double>> tokens;
  for (int32_t t : guard_tokens) tokens.emplace_back(t, aircraft_token(a, t));
  bool all_taken = true;
  int count = 0;
  for (const KeyEvent& e : events_of_preset(n, tokens)) {
    const bool window = e.id == Event::PanelWindowOpen || e.id == Event::PanelWindowClose;
    const bool taken = aircraft_event(a, e.id, e.value);
    if (taken == window) {
      ADD_FAILURE() << "preset " << n << ": event 0x" << std::hex << e.id << (window ? " taken" : " not taken");
      all_taken = false;
    }
    ++count;
  }
  if (sent != nullptr) *sent = count;
  return all_taken;
}

// Whatever the simulator's switches were, the preset's toggles leave them in
// its state ('1' on, '0' off, '.' not touched).
struct GuardEnd {
  int32_t token;
  const char* state;
};
const GuardEnd guard_ends[] = {
    {Token::FlightDirector, "0011111100"}, {Token::AutothrottleArmed, "........0."}, {Token::ExitOpen, "0000000000"},
    {Token::WingLights, "0000000000"},     {Token::BeaconLights, "0111111110"},      {Token::NavLights, "0111111110"},
    {Token::TaxiLights, "0001001100"},     {Token::ParkingBrake, "1100000001"},
};

TEST(PresetSimulator, EndsInEachPresetsStateFromEitherState) {
  for (int n = 0; n < Presets; ++n) {
    for (double start : {0.0, 1.0}) {
      Aircraft a;
      aircraft_init(a);
      for (int32_t t : guard_tokens) aircraft_set_token(a, t, start);
      EXPECT_TRUE(play_preset(a, n));
      for (const GuardEnd& g : guard_ends) {
        const char s = g.state[n];
        const double wanted = s == '.' ? start : (s == '1' ? 1.0 : 0.0);
        EXPECT_EQ(aircraft_token(a, g.token), wanted) << "preset " << n << " token " << g.token << " from " << start;
      }
    }
  }
}

TEST(PresetSimulator, SecondApplicationTogglesNothing) {
  for (int n = 0; n < Presets; ++n) {
    Aircraft a;
    aircraft_init(a);
    aircraft_set_token(a, Token::FlightDirector, 1);
    aircraft_set_token(a, Token::BeaconLights, 1);
    play_preset(a, n);
    std::vector<double> after_first;
    for (int32_t t : guard_tokens) after_first.push_back(aircraft_token(a, t));
    play_preset(a, n);
    for (std::size_t i = 0; i < std::size(guard_tokens); ++i)
      EXPECT_EQ(aircraft_token(a, guard_tokens[i]), after_first[i]) << "preset " << n << " token " << guard_tokens[i];
  }
  // Preset 0 twice with the flight director on: one toggle, then none.
  Aircraft a;
  aircraft_init(a);
  aircraft_set_token(a, Token::FlightDirector, 1);
  std::vector<std::pair<int32_t, double>> on{{Token::FlightDirector, 1.0}};
  std::vector<std::pair<int32_t, double>> off{{Token::FlightDirector, 0.0}};
  auto toggles = [](const std::vector<KeyEvent>& events) {
    int k = 0;
    for (const KeyEvent& e : events) k += e.id == Event::FlightDirectorToggle ? 1 : 0;
    return k;
  };
  EXPECT_EQ(toggles(events_of_preset(0, on)), 1);
  EXPECT_EQ(toggles(events_of_preset(0, off)), 0);
}

TEST(PresetSimulator, HostOperationsMoveTheirTokens) {
  struct Case {
    const char* what;
    uint32_t event;
    int32_t token;
    double before, after;
    bool airborne;
  } cases[] = {
      {"panel lights on", Event::PanelLightsOn, Token::PanelLights, 0, 1, false},
      {"panel lights off", Event::PanelLightsOff, Token::PanelLights, 1, 0, false},
      {"landing lights on", Event::LandingLightsOn, Token::LandingLights, 0, 1, false},
      {"landing lights off", Event::LandingLightsOff, Token::LandingLights, 1, 0, false},
      {"aileron trim centred", Event::AileronTrimCentre, Token::AileronTrim, 0.05, 0, false},
      {"rudder trim centred", Event::RudderTrimCentre, Token::RudderTrim, -0.04, 0, false},
      {"ground cart away", Event::GroundCartAway, Token::GroundCartConnected, 1, 0, false},
      {"gear up on the ground", Event::GearUp, Token::GearHandle, 16383, 16383, false},
      {"gear up in the air", Event::GearUp, Token::GearHandle, 16383, 0, true},
  };
  for (const Case& k : cases) {
    Aircraft a;
    aircraft_init(a);
    if (k.airborne) aircraft_place(a, 47.4, 8.5, 90, 5000, false, 250);
    aircraft_set_token(a, k.token, k.before);
    EXPECT_TRUE(aircraft_event(a, k.event, 0)) << k.what;
    EXPECT_EQ(aircraft_token(a, k.token), k.after) << k.what;
  }
}

// A flight phase chosen at the gate: the climb's gear-up leaves the gear
// down on the ground, its landing gear legs with it.
TEST(PresetSimulator, ClimbPresetAtTheGateKeepsTheGearDown) {
  Aircraft a;
  aircraft_init(a);
  play_preset(a, 4);
  for (int i = 0; i < 36; ++i) aircraft_step(a, 1.0 / 18.0);
  EXPECT_EQ(aircraft_token(a, Token::GearHandle), 16383);
  EXPECT_EQ(aircraft_token(a, Token::GearNose), 16383);
}

}  // namespace
