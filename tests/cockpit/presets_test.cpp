// The cockpit presets: every control row of both tables as the panel-state
// file gets it at the next disconnect, the other records, the simulator
// events with their guards, the day/night rule, the setters, the training
// centre's configuration page, and the simulator ending in each preset's
// state whatever it was in before.
#include "cockpit/presets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/host.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "support/cockpit_fixture.h"

namespace {

// Negative, so it can never equal a real code in the tables. The fixture runs by day (SetUp sets
// hour 12), so the table tests expect the day code wherever a row holds ND.
constexpr int ND = -1;    // 41 at night, 109 by day
// Marks a preset_rows entry the preset leaves alone. seed_tables writes seed_a for such a row, and
// ControlsThatDifferBetweenPresets then expects seed_a back. As a double, it is also reused as K
// in state_rows.
constexpr int Keep = -2;  // as it was before the preset

// Every code other than ND passes through unchanged, Keep included. For example, day_or_night(ND,
// true) is 41, day_or_night(ND, false) is 109, and day_or_night(44, true) stays 44.
int day_or_night(int code, bool night) { return code == ND ? (night ? 41 : 109) : code; }

// A key of the panel-state file with the code every preset gives it. The
// file is seeded with `seed_a` (or `seed_b` where seed_a is the preset's
// code) before connect, so a row the preset misses shows as the seed.
// seed_a -1: a key the cockpit only writes (never read back).
struct UniformRow {
  // The section and key are looked up in the cockpit's panel-state profile with profile_set and
  // profile_find.
  const char* section;
  const char* key;
  // The code every preset, 0 to 9, must leave in the file after disconnect; ND is not used in this
  // table.
  int code;
  // Defaults to 7 unless the row gives a fourth value. For example, {"ADF", "a1_switch", 43, 78}
  // is seeded with 78. A negative seed_a, as in the csd_disc rows, leaves the key unseeded and
  // skipped by the read-back test.
  int seed_a = 7;
  // Used only when seed_a equals the code. TRANSPONDER ident gives 109 for code, seed_a and
  // seed_b, so seed_for(109, 109, 109) writes 109 and the file already holds the expected code
  // before any preset.
  int seed_b = 8;
};

// Checked by ControlsEveryPresetSetsAlike for each preset. A row that a preset fails to write
// keeps its seed, which differs from the code, so the string comparison fails.
const UniformRow uniform_rows[] = {
    {"ADF", "a1_switch", 43, 78},
    {"ADF", "ant_switch", 76, 77},
    {"ADF", "tfr_switch", 74, 75},
    {"AIR CONDITION", "cabin_temp", 1},
    {"AIR CONDITION", "cockpit_temp", 1},
    {"AIR CONDITION", "temp_select", 61},
    {"APU", "emergency_power", 109, 41},
    {"APU", "fire_agent_1", 109},
    {"APU", "fire_agent_2", 109},
    {"APU", "fire_cont", 43},
    {"ART", "art_switch", 44},
    {"AUDIO PANEL", "ident", 41, 109},
    {"AUDIO PANEL", "radio_int", 109, 91},
    {"AUDIO PANEL", "volume_adf1", 109, 41},
    {"AUDIO PANEL", "volume_adf2", 109, 41},
    {"AUDIO PANEL", "volume_int", 109, 41},
    {"AUDIO PANEL", "volume_mkr", 41, 109},
    {"AUDIO PANEL", "volume_nav1", 109, 41},
    {"AUDIO PANEL", "volume_nav2", 109, 41},
    {"AUDIO PANEL", "volume_pa", 109, 41},
    {"AUDIO PANEL", "volume_vhf1", 41, 109},
    {"AUDIO PANEL", "volume_vhf2", 41, 109},
    {"AUDIO PANEL", "volume_vhf3", 109, 41},
    {"BRAKE TEMPERATURE", "temp_selector", 109, 3},
    {"CABIN PRESS", "manual_lever", 22},
    {"CABIN PRESS", "rate_limit", 7},
    {"CABIN PRESS", "system_selector", 59},
    {"COCKPIT LIGHTS", "circuit_breaker", 109},
    {"COCKPIT LIGHTS", "flood", 109},
    {"COCKPIT LIGHTS", "standby_compass", 109},
    {"COCKPIT LIGHTS", "thunderstorm", 109},
    {"COMM1", "squelch", 43, 41},
    {"COMM1", "tfr_switch", 79, 80},
    {"COMM2", "squelch", 43, 41},
    {"COMM2", "tfr_switch", 81, 82},
    {"EFDS", "apu_switch", 95, 96},
    {"EFDS", "engine_switch_left", 95, 96},
    {"EFDS", "engine_switch_right", 95, 97},
    {"ELECTRIC", "ac_bus_x_tie", 44},
    {"ELECTRIC", "apu_gen", 43},
    {"ELECTRIC", "csd_disc_1", 43, -1},
    {"ELECTRIC", "csd_disc_2", 43, -1},
    {"ELECTRIC", "dc_bus_x_tie", 42},
    {"ELECTRIC", "ext_bus_1_sw", 109},
    {"ELECTRIC", "ext_bus_2_sw", 109},
    {"ELECTRIC", "ext_pwr_avail", 109},
    {"ELECTRIC", "gen_1", 41},
    {"ELECTRIC", "gen_2", 41},
    {"ELECTRIC", "indicator_selector", 1, 3},
    {"ENGINE STARTER", "fuel_heat_left", 109},
    {"ENGINE STARTER", "fuel_heat_right", 109},
    {"ENGINE STARTER", "start_pump", 109},
    {"ENGINE STARTER", "starter_left", 109},
    {"ENGINE STARTER", "starter_right", 109},
    {"EPR", "eng1_epr_mode", 1, 0},
    {"EPR", "eng2_epr_mode", 1, 0},
    {"EXTERNAL LIGHTS", "ground_flood_lights_1", 109},
    {"EXTERNAL LIGHTS", "ground_flood_lights_2", 109},
    {"FDC", "cadc", 43, 53},
    {"FDC", "fd_cmd", 43, 54},
    {"FDC", "vert_gyro", 43, 55},
    {"FDR", "test_switch", 43},
    {"FUEL XFEED", "lever", 1, 10},
    {"GEAR", "alternate_gear_handle", 1},
    {"GSEP", "apu_switch", 109},
    {"GSEP", "ext_switch", 109},
    {"GSEP", "maint_phone", 109},
    {"HYDRAULIC", "lever", 1},
    {"ICE PROTECTION", "air_foil", 109},
    {"ICE PROTECTION", "engine_left", 109},
    {"ICE PROTECTION", "engine_right", 109},
    {"ICE PROTECTION", "ws_anti_fog", 109},
    {"OXYGEN", "supply_regulator_switch", 1},
    {"RAIN", "annunciator_lights_dimmer", 109},
    {"RAIN", "annunciator_lights_test", 109},
    {"RAIN", "ram_air", 109},
    {"RAIN", "repellent_discharge_left", 109},
    {"RAIN", "repellent_discharge_right", 109},
    {"RAIN", "wiper", 1, 3},
    {"RMI", "switch_left", 1, 2},
    {"RMI", "switch_right", 1, 2},
    {"SIDE SWITCHES", "alt_static", 43, 69},
    {"TRANSPONDER", "ident", 109, 109, 109},  // momentary: the file keeps no press
    {"TRANSPONDER", "mode", 85, 87},
    {"TRANSPONDER", "test", 43, 64},
    {"TRANSPONDER", "transfer", 83, 84},
    {"VARIOUS", "anti_skid_test", 109},
    {"VARIOUS", "attendant_light", 109},
    {"VARIOUS", "gpws", 43, 49},
    {"VARIOUS", "max_speed_warn_test", 109, 41},
    {"VARIOUS", "pa_light", 109},
};

// Like UniformRow, but with one code per preset. Entries may be ND, resolved by the hour, or Keep,
// meaning the preset does not touch the row.
struct PresetRow {
  const char* section;
  const char* key;
  // Indexed by preset number. For example, AUTOBRAKE mode is 1 in preset 3, 3 in presets 7 and 8,
  // and 2 elsewhere.
  int codes[PresetCount];
  // Besides being the seed, this is the value expected for a Keep entry. LONGITUDE TRIM to_flaps
  // raises it to 124, which differs from both 123 and 125 in its codes.
  int seed_a = 7;
  int seed_b = 8;
};

// clang-format off
const PresetRow preset_rows[] = {
    {"AIR CONDITION", "radio_rack_venturi",         {62,  63,  63,  63,  63,  63,  63,  63,  63,  62}},
    {"AIR CONDITION", "supply_left",                {109, 109, 44,  44,  44,  44,  44,  44,  44,  109}},
    {"AIR CONDITION", "supply_right",               {109, 109, 44,  44,  44,  44,  44,  44,  44,  109}},
    {"APU", "air_switch",                           {109, 41,  109, 109, 109, 109, 109, 109, 41,  109}},
    {"APU", "battery",                              {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"APU", "doors_auto",                           {109, 42,  109, 109, 109, 109, 109, 109, 42,  109}},
    {"APU", "master",                               {109, 48,  109, 109, 109, 109, 109, 109, 48,  109}},
    {"AUTOBRAKE", "arm",                            {117, 117, 117, 116, 117, 117, 117, 116, 116, 117}},
    {"AUTOBRAKE", "mode",                           {2,   2,   2,   1,   2,   2,   2,   3,   3,   2}},
    {"CPL", "digital_light",                        {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"CPL", "panel_light",                          {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"ELECTRIC", "apu_bus_1_sw",                    {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ELECTRIC", "apu_bus_2_sw",                    {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ELECTRIC", "galley_pwr",                      {109, 109, 41,  41,  41,  41,  41,  41,  41,  109}},
    {"ENGINE STARTER", "ignition",                  {109, 50,  50,  50,  109, 109, 50,  50,  50,  109}},
    {"EXTERNAL LIGHTS", "pos_strobe_lights",        {109, 95,  95,  95,  95,  95,  95,  95,  95,  109}},
    {"FGCP", "backlight",                           {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  Keep, 109}},
    {"FGCP", "digital",                             {109, 41,  41,  41,  41,  41,  41,  41,  Keep, 109}},
    {"FUEL PUMPS", "fwd_left",                      {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "fwd_center",                    {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "fwd_right",                     {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_left",                      {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_center",                    {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_right",                     {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"HYDRAULIC PUMPS", "aux",                      {109, 41,  41,  41,  109, 109, 41,  41,  41,  109}},
    {"HYDRAULIC PUMPS", "engine1",                  {93,  93,  92,  92,  93,  93,  92,  92,  92,  93}},
    {"HYDRAULIC PUMPS", "engine2",                  {93,  93,  92,  92,  93,  93,  92,  92,  92,  93}},
    {"HYDRAULIC PUMPS", "transfer",                 {109, 109, 41,  41,  109, 109, 109, 109, 109, 109}},
    {"ICE PROTECTION", "emergency_lights",          {109, 116, 116, 116, 116, 116, 116, 116, 116, 109}},
    {"ICE PROTECTION", "meter_selector",            {2,   3,   3,   3,   3,   3,   3,   3,   3,   2}},
    {"ICE PROTECTION", "no_smoking",                {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ICE PROTECTION", "ws_anti_ice",               {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ICE PROTECTION", "seatbelt",                  {109, 41,  41,  41,  41,  41,  41,  109, 109, 109}},
    {"LONGITUDE TRIM", "to_flaps",                  {123, Keep, Keep, 125, Keep, Keep, Keep, Keep, Keep, 123}, 124},
    {"OCL", "panel_light",                          {109, 109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"OXYGEN", "master_switch",                     {1,   2,   2,   2,   2,   2,   2,   2,   2,   1}},
    {"PNEUMATIC X-FEED", "left",                    {10,  1,   1,   10,  10,  10,  10,  10,  10,  10}},
    {"PNEUMATIC X-FEED", "right",                   {10,  1,   1,   10,  10,  10,  10,  10,  10,  10}},
    {"RAIN", "air_condition_shutoff_override",      {109, 44,  44,  44,  44,  44,  44,  44,  44,  109}},
    {"RECIRCULATION FAN", "fan_switch",             {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"SIDE SWITCHES", "digital",                    {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"SIDE SWITCHES", "panel",                      {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"TRANSPONDER", "altitude",                     {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}, 41, 109},
    {"TRANSPONDER", "standby",                      {58,  41,  41,  41,  41,  41,  41,  41,  58,  58},  41, 58},
    {"VARIOUS", "anti_skid",                        {109, 109, 109, 116, 116, 116, 116, 116, 109, 109}},
    {"VARIOUS", "mach_trim_comp",                   {109, 43,  43,  43,  43,  43,  43,  43,  43,  109}},
    {"VARIOUS", "yaw_damp",                         {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"VARIOUS", "sync",                             {109, 109, 109, 109, 109, 70,  109, 109, 109, 109}},
};
// clang-format on

int seed_for(int code, int seed_a, int seed_b) { return code == seed_a ? seed_b : seed_a; }

// A cockpit that starts from a panel-state file holding the seeds, by day.
class PresetTest : public CockpitTest {
 protected:
  // The base SetUp runs first, then the hour is set to noon, so every preset in these tests
  // resolves ND to the day code.
  void SetUp() override {
    CockpitTest::SetUp();
    set(Token::LocalHour, 12);
  }
  // Writes into the in-memory panel file. This must happen before connect_seeded so the cockpit
  // reads the seeded values.
  void seed(const char* section, const char* key, int value) {
    profile_set(c().panel.file, section, key, std::to_string(value));
  }
  // Connect on the seeded file: it counts as read, and saving it later
  // fails quietly (its folder does not exist), so the test reads what
  // disconnect wrote into it in memory.
  void connect_seeded() {
    c().panel.loaded = true;
    c().panel.path = host().simulator_folder + "/Gauges/Korvale.ini";
    connect();
  }
  // A negative preset seeds every preset row as Keep, which gives seed_a. For preset n, a row gets
  // seed_b only when its day code equals seed_a. For example, TRANSPONDER standby in preset 1 has
  // code 41 and seed_a 41, so it is seeded with 58. In preset 0 its code is 58, so it is seeded
  // with 41.
  void seed_tables(int preset) {
    for (const UniformRow& r : uniform_rows)
      if (r.seed_a >= 0) seed(r.section, r.key, seed_for(r.code, r.seed_a, r.seed_b));
    for (const PresetRow& r : preset_rows) {
      // The preset < 0 branch comes first, so codes[-1] is never read.
      const int code = preset < 0 ? Keep : day_or_night(r.codes[preset], false);
      seed(r.section, r.key, seed_for(code, r.seed_a, r.seed_b));
    }
  }
  // Returns "(missing)" for an absent key. No std::to_string of an int produces that text, so a
  // key that disconnect never wrote fails the comparison instead of matching.
  std::string saved(const char* section, const char* key) {
    std::string_view v;
    if (!profile_find(c().panel.file, section, key, v)) return "(missing)";
    return std::string(v);
  }
};

// The seeds take: each differs from the code a preset gives, so a row a
// preset missed would show.
TEST_F(PresetTest, SeededFileIsReadBackAsSeeded) {
  // Seeds every row as if no preset were given, then connects and disconnects with no preset
  // applied. Whatever comes back is what the cockpit read from the file.
  seed_tables(-1);
  connect_seeded();
  disconnect();
  for (const UniformRow& r : uniform_rows) {
    // Write-only keys were never seeded, so there is nothing to compare for them.
    if (r.seed_a < 0) continue;
    EXPECT_EQ(saved(r.section, r.key), std::to_string(seed_for(r.code, r.seed_a, r.seed_b)))
        << r.section << " " << r.key;
  }
  // With preset -1, seed_tables wrote seed_for(Keep, seed_a, seed_b), which is seed_a for every
  // preset row.
  for (const PresetRow& r : preset_rows)
    EXPECT_EQ(saved(r.section, r.key), std::to_string(r.seed_a)) << r.section << " " << r.key;
}

// Parameterised by preset number, so each table test runs once per preset.
class PresetTables : public PresetTest, public ::testing::WithParamInterface<int> {};

TEST_P(PresetTables, ControlsEveryPresetSetsAlike) {
  const int n = GetParam();
  // The order matters: the file is seeded, then read at connect, then the preset is applied, and
  // only disconnect writes the panel-state file that saved() reads.
  seed_tables(n);
  connect_seeded();
  apply_preset(c(), n);
  disconnect();
  for (const UniformRow& r : uniform_rows)
    EXPECT_EQ(saved(r.section, r.key), std::to_string(r.code)) << "preset " << n << ": " << r.section << " " << r.key;
}

// Runs the same seed, connect, apply and disconnect sequence as the uniform test, but against the
// per-preset codes.
TEST_P(PresetTables, ControlsThatDifferBetweenPresets) {
  const int n = GetParam();
  seed_tables(n);
  connect_seeded();
  apply_preset(c(), n);
  disconnect();
  for (const PresetRow& r : preset_rows) {
    const int code = r.codes[n];
    // A Keep entry must come back as the seed that seed_tables wrote for it. Any other entry is
    // resolved by day, matching the fixture's hour of 12.
    const int wanted = code == Keep ? r.seed_a : day_or_night(code, false);
    EXPECT_EQ(saved(r.section, r.key), std::to_string(wanted)) << "preset " << n << ": " << r.section << " " << r.key;
  }
}

// Range excludes its end, so the instances run presets 0 through PresetCount - 1.
INSTANTIATE_TEST_SUITE_P(AllTen, PresetTables, ::testing::Range(0, PresetCount));

// ---- The other records ------------------------------------------------------------------

struct StateRow {
  const char* name;
  // Returns each record as a double, so control codes, picture frames, integer states and
  // floating-point values are all compared the same way.
  std::function<double(Cockpit&)> read;
  double wanted[PresetCount];  // Keep: as before the preset
};

// Keep as a double, so it fits in the wanted arrays. Since -2 is exact in a double, the == test in
// OtherRecords is reliable.
constexpr double K = Keep;

// clang-format off
const StateRow state_rows[] = {
    {"APU generator available (APU off)", [](Cockpit& c) { return c.apu.power_available.code; },   {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"APU state (off, a start refused)", [](Cockpit& c) { return c.apu.state; },                    {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"EMER PWR light", [](Cockpit& c) { return c.electrical.emergency_power_light.code; },          {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"fire handle 1", [](Cockpit& c) { return c.fire.handle[0]; },                                  {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"fire handle 2", [](Cockpit& c) { return c.fire.handle[1]; },                                  {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"agent bottle 1", [](Cockpit& c) { return c.fire.bottle[0].code; },                            {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"agent bottle 2", [](Cockpit& c) { return c.fire.bottle[1].code; },                            {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"fuel lever 1 picture", [](Cockpit& c) { return c.engines.fuel_lever[0].frame; },              {1,   1,   16,  16,  16,  16,  16,  16,  16,  1}},
    {"fuel lever 2 picture", [](Cockpit& c) { return c.engines.fuel_lever[1].frame; },              {1,   1,   16,  16,  16,  16,  16,  16,  16,  1}},
    {"brake temperature test", [](Cockpit& c) { return c.hyd.brake_test.code; },                    {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"brake overheat lamp", [](Cockpit& c) { return c.hyd.brake_overheat.code; },                   {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"fuel used reset button", [](Cockpit& c) { return c.engines.fuel_reset.code; },                {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"TAIL de-ice button", [](Cockpit& c) { return c.lights.tail_de_ice_cycle.code; },              {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"stall test switch", [](Cockpit& c) { return c.stall.stall_test_switch.code; },                {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"CSD temperature button", [](Cockpit& c) { return c.electrical.csd_temp_button.code; },        {109, 109, 109, 109, 109, 109, 109, 109, 109, 109}},
    {"PMS keypad shift", [](Cockpit& c) { return c.pms.shift.code; },                               {43,  43,  43,  43,  43,  43,  43,  43,  43,  43}},
    {"rain repellent reserve", [](Cockpit& c) { return c.lights.reserve_button.code; },             {43,  43,  43,  43,  43,  43,  43,  43,  43,  43}},
    {"stick pusher light", [](Cockpit& c) { return c.stall.pusher_light.code; },                    {41,  41,  41,  41,  41,  41,  41,  41,  41,  41}},
    {"AP disconnect", [](Cockpit& c) { return c.dfgs.ap_disconnect.code; },                         {109, 109, 109, 109, 109, 109, 109, 109, 109, K}},
    {"AT disconnect flag", [](Cockpit& c) { return c.thrust.autothrottle_disconnect_flag; },        {0,   0,   0,   0,   0,   0,   0,   0,   0,   K}},
    {"reserve thrust state", [](Cockpit& c) { return c.art.state; },                                {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"audio transmitter", [](Cockpit& c) { return c.radios.audio.transmitter; },                    {1,   1,   1,   1,   1,   1,   1,   1,   1,   1}},
    {"wiper speed", [](Cockpit& c) { return c.lights.wipers.speed; },                               {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"speed brake mode", [](Cockpit& c) { return c.flight_controls.speed_brake.mode; },             {K,   K,   K,   1,   K,   K,   K,   1,   K,   K}},
    {"TOGA button", [](Cockpit& c) { return c.dfgs.toga.button_request; },                          {K,   K,   1,   1,   K,   K,   K,   K,   K,   K}},
    {"landing altitude", [](Cockpit& c) { return c.air.landing_altitude; },                         {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"mac", [](Cockpit& c) { return c.flight_controls.mac; },                                       {0,   K,   K,   23,  K,   K,   K,   K,   K,   0}},
    {"take-off trim", [](Cockpit& c) { return c.flight_controls.takeoff_trim_target; },             {8.4, K,   K,   4.2363628, K, K,  K,   K,   K,   8.4}},
    {"left valve temperature", [](Cockpit& c) { return c.air.demand[0]; },                          {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"right valve temperature", [](Cockpit& c) { return c.air.demand[1]; },                         {0,   0,   0,   0,   0,   0,   0,   0,   0,   0}},
    {"thrust rating mode", [](Cockpit& c) { return c.thrust.thrust_rating_mode; },                  {0,   1,   1,   1,   5,   6,   6,   3,   3,   0}},
    {"fuel used 1", [](Cockpit& c) { return c.engines.fuel_used[0]; },                              {0,   0,   0,   0,   K,   K,   K,   K,   K,   K}},
    {"fuel used 2", [](Cockpit& c) { return c.engines.fuel_used[1]; },                              {0,   0,   0,   0,   K,   K,   K,   K,   K,   K}},
    {"ONS CDU page", [](Cockpit& c) { return c.ons.cdu_page; },                                     {0,   K,   K,   K,   K,   K,   K,   K,   K,   0}},
    {"bug 1", [](Cockpit& c) { return c.instruments.bug[0]; },                                      {K,   K,   K,   120, 120, 120, 120, 120, K,   K}},
    {"bug 2", [](Cockpit& c) { return c.instruments.bug[1]; },                                      {K,   K,   K,   134, 134, 134, 134, 134, K,   K}},
    {"bug 3", [](Cockpit& c) { return c.instruments.bug[2]; },                                      {K,   K,   K,   149, 149, 149, 149, 149, K,   K}},
    {"bug 4", [](Cockpit& c) { return c.instruments.bug[3]; },                                      {K,   K,   K,   181, 181, 181, 181, 181, K,   K}},
    {"bug 5", [](Cockpit& c) { return c.instruments.bug[4]; },                                      {K,   K,   K,   K,   K,   K,   K,   K,   K,   K}},
};
// clang-format on

// Every record away from what a preset gives it, as after a busy flight.
void stir(Cockpit& c) {
  // Each assignment below puts a record away from every value its state_rows entry expects. A
  // preset that skipped the record would therefore fail the comparison, unless the row is K.
  c.fire.handle[0] = 1;
  c.fire.handle[1] = 2;
  set_control(c.fire.bottle[0], 41);
  set_control(c.fire.bottle[1], 115);
  c.engines.fuel_lever[0].frame = c.engines.fuel_lever[1].frame = 7;
  set_control(c.electrical.emergency_power_light, 41);
  // Sets six controls to 41 in one pass. Every one of them is expected to read 109 or 43 after any
  // preset.
  for (Control* r : {&c.hyd.brake_test, &c.hyd.brake_overheat, &c.engines.fuel_reset, &c.lights.tail_de_ice_cycle,
                     &c.electrical.csd_temp_button, &c.pms.shift})
    set_control(*r, 41);
  set_control(c.stall.stall_test_switch, 65);
  set_control(c.lights.reserve_button, 57);
  // 109 here because the presets must turn this light to 41.
  set_control(c.stall.pusher_light, 109);
  set_control(c.dfgs.ap_disconnect, 112);
  c.thrust.autothrottle_disconnect_flag = 1;
  c.art.state = 3;
  c.radios.audio.transmitter = 4;
  c.lights.wipers.speed = 3;
  c.flight_controls.speed_brake.mode = 2;
  // Zero because presets 2 and 3 must set the button request to 1. The other presets keep it, so
  // it should still read 0.
  c.dfgs.toga.button_request = 0;
  c.air.landing_altitude = 5000;
  c.flight_controls.mac = 10;
  c.flight_controls.takeoff_trim_target = 6.5;
  c.air.demand[0] = 3.0;
  c.air.demand[1] = 4.5;
  c.thrust.thrust_rating_mode = 2;
  c.engines.fuel_used[0] = 500;
  c.engines.fuel_used[1] = 600;
  c.ons.cdu_page = 3;
  // Bugs 1 to 5 get 100 to 104. Presets with K expect these values back, and presets 3 to 7
  // overwrite bugs 1 to 4 with 120, 134, 149 and 181.
  for (int b = 0; b < 5; ++b) c.instruments.bug[b] = 100 + b;
}

TEST_P(PresetTables, OtherRecords) {
  const int n = GetParam();
  // This test does not seed the panel file, since only in-memory records are checked here and
  // nothing is read back after disconnect.
  connect();
  stir(c());
  std::vector<double> before;
  // Snapshots every record after stirring, so a K entry can be compared with its own earlier
  // value.
  for (const StateRow& r : state_rows) before.push_back(r.read(c()));
  apply_preset(c(), n);
  for (std::size_t i = 0; i < std::size(state_rows); ++i) {
    const StateRow& r = state_rows[i];
    const double wanted = r.wanted[n] == K ? before[i] : r.wanted[n];
    // A tolerance of 1e-6 absorbs rounding in derived values such as the take-off trim of
    // 4.2363628 in preset 3.
    EXPECT_NEAR(r.read(c()), wanted, 1e-6) << "preset " << n << ": " << r.name;
  }
}

// ---- Simulator events ----------------------------------------------------------------------

// 'A' always, '+' only while the token reads non-zero, '0' only while it
// reads 0, '-' never; one character per preset.
struct EventRow {
  uint32_t id;
  uint32_t value;
  // The simulator token that guards the event. Zero is used on rows whose pattern has only 'A' and
  // '-'.
  int32_t token;
  // How many times the event is expected in a row. For example, 0x100DE is expected three times in
  // a row in preset 3.
  int times;
  // Indexed by preset number. For example, "+00000000+" means the event is sent in presets 0 and 9
  // only while the token is non-zero, and in presets 1 to 8 only while it reads 0.
  const char* when;
};

// clang-format off
const EventRow event_rows[] = {
    {0x100FF, 0,      0,   1, "AAAA----AA"},
    {0x102F0, 0,      792, 1, "++000000++"},
    {0x10144, 0,      123, 1, "--------+-"},
    {0x101F5, 250,    0,   1, "AAAA-----A"},
    {0x10355, 0,      868, 1, "++++++++++"},
    {0x100AA, 0,      0,   1, "AAA------A"},
    {0x100AA, 0x2300, 0,   1, "---A------"},  // squawk 2300 in binary-coded decimal
    {0x10204, 0,      0,   1, "-AAAAAAA--"},
    {0x10205, 0,      0,   1, "A-------AA"},
    {0x1020B, 0,      0,   1, "---A--AA--"},
    {0x1020C, 0,      0,   1, "AAA-AA--AA"},
    {0x1034A, 0,      621, 1, "++++++++++"},
    {0x102BF, 0,      368, 1, "+00000000+"},
    {0x1034B, 0,      619, 1, "+00000000+"},
    {0x102C0, 0,      369, 1, "+++0++00++"},
    {0x1003B, 0,      0,   1, "AAAAAAA-AA"},
    {0x10043, 0,      0,   1, "-------A--"},
    {0x100DE, 0,      0,   3, "---A------"},
    {0x1017F, 0,      0,   1, "AA-------A"},
    {0x10180, 0,      0,   1, "AA-------A"},
    {0x10220, 0,      0,   1, "AAAA---AAA"},
    {0x1021F, 0,      0,   1, "----AAA---"},
    {0x103CB, 10030,  0,   1, "---A------"},
    {0x103CC, 10030,  0,   1, "---A------"},
    {0x100D8, 0,      323, 1, "00+++++++0"},
    {0x100A0, 0,      0,   1, "AAAAAAAAAA"},
    {0x10211, 0,      0,   1, "AAAAAAAAAA"},
    {0x10213, 0,      0,   1, "AAAAAAAAAA"},
    {0x101AF, 0,      0,   1, "AAAA-----A"},
    {0x101B4, 0,      0,   1, "AAAA-----A"},
    {0x102B0, 0,      0,   1, "--AA------"},
};
// clang-format on

constexpr int32_t guard_tokens[] = {792, 123, 868, 621, 368, 619, 369, 323};

// These two ids are kept out of the ordered comparison and counted separately. The hour test
// expects 0x10208 when the panel lights go on at night and 0x10209 otherwise.
bool is_day_night_event(uint32_t id) { return id == 0x10208 || id == 0x10209; }

// The parameter pairs a preset number with whether every guard token reads 1 or 0.
class PresetEvents : public PresetTest, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// Each guarded event with its token on and with it off: the table's events
// in the table's order, the day/night event once.
TEST_P(PresetEvents, SentInTableOrderWithTheirGuards) {
  const auto [n, tokens_on] = GetParam();
  connect();
  // Every guard token is given the same value, so the '+' rows are all due together, or all the
  // '0' rows are.
  for (int32_t t : guard_tokens) set(t, tokens_on ? 1.0 : 0.0);
  // Clearing after connect keeps events that connect itself sent out of the comparison.
  host().events.clear();
  apply_preset(c(), n);

  std::vector<std::pair<uint32_t, uint32_t>> wanted;
  for (const EventRow& r : event_rows) {
    const char w = r.when[n];
    // 'A' is due in both cases, and '-' is never due.
    const bool due = w == 'A' || (w == '+' && tokens_on) || (w == '0' && !tokens_on);
    // Appends r.times copies, so a repeated event has to be sent that many times in a row, in the
    // table's order.
    for (int i = 0; due && i < r.times; ++i) wanted.emplace_back(r.id, r.value);
  }
  std::vector<std::pair<uint32_t, uint32_t>> sent;
  int day_night = 0;
  // Day/night events are taken out wherever they fall, so their position does not affect the
  // ordered comparison.
  for (const KeyEvent& e : host().events) {
    if (is_day_night_event(e.id)) {
      ++day_night;
      continue;
    }
    sent.emplace_back(e.id, e.value);
  }
  // Comparing the vectors checks the ids, values, order and count together, so a missing, extra or
  // reordered event fails the test.
  EXPECT_EQ(sent, wanted) << "preset " << n << (tokens_on ? ", guard tokens on" : ", guard tokens off");
  // Preset 0 sends no day/night event at all. Every other preset sends exactly one.
  EXPECT_EQ(day_night, n == 0 ? 0 : 1) << "preset " << n;
}

// Covers every preset with the guard tokens both on and off.
INSTANTIATE_TEST_SUITE_P(AllTen, PresetEvents, ::testing::Combine(::testing::Range(0, PresetCount), ::testing::Bool()));

// ---- Day and night ----------------------------------------------------------------------------

TEST_F(PresetTest, PanelLightingFollowsTheLocalHour) {
  struct Case {
    double hour;
    bool night;
  } cases[] = {{6, true}, {7, false}, {12, false}, {20, false}, {21, true}, {0, true}};
  connect();
  for (const Case& k : cases) {
    // Preset 0 is skipped: its table gives these panels 109 and it sends no day/night event.
    for (int n = 1; n <= 9; ++n) {
      set(Token::LocalHour, k.hour);
      host().events.clear();
      apply_preset(c(), n);
      // Preset 9 turns the panels to 109 whatever the hour. Presets 1 to 8 follow the ND rule.
      const int lit = n == 9 ? 109 : (k.night ? 41 : 109);
      const std::string at = "hour " + std::to_string(k.hour) + " preset " + std::to_string(n);
      EXPECT_EQ(c().lights.cpl_panel.code, lit) << at;
      EXPECT_EQ(c().lights.side_panel.code, lit) << at;
      // The OCL row in preset 1 is a fixed 109, not ND.
      EXPECT_EQ(c().lights.ocl_panel.code, n == 1 ? 109 : lit) << at;
      // Preset 8 keeps the FGCP backlight, so its value carries over from the previous iteration
      // and is not checked.
      if (n != 8) {
        EXPECT_EQ(c().dfgs.fgcp_backlight.code, lit) << at;
      }
      // Preset 9 never asks for the lights-on event, even at night.
      const bool lights_on = n != 9 && k.night;
      EXPECT_EQ(count_events(0x10208), lights_on ? 1 : 0) << at;
      EXPECT_EQ(count_events(0x10209), lights_on ? 0 : 1) << at;
    }
  }
}

// ---- Setters and edge cases --------------------------------------------------------------------

TEST_F(PresetTest, ThrustRatingLeavesTheTakeoffClampForEprLimit) {
  struct Case {
    int preset;
    int autothrottle_before;
    int rating, autothrottle_after;
  } cases[] = {
      {4, AutothrottleMode::TakeoffClamp, 5, AutothrottleMode::EprLimit},
      {0, AutothrottleMode::TakeoffClamp, 0, AutothrottleMode::EprLimit},
      {3, AutothrottleMode::IasMachClamp, 1, AutothrottleMode::IasMachClamp},
      {7, AutothrottleMode::EprLimit, 3, AutothrottleMode::EprLimit},
  };
  connect();
  for (const Case& k : cases) {
    // All cases share one connected cockpit, so the autothrottle mode is set again before each
    // preset.
    set_autothrottle_mode(c().thrust, k.autothrottle_before);
    apply_preset(c(), k.preset);
    EXPECT_EQ(c().thrust.thrust_rating_mode, k.rating) << "preset " << k.preset;
    EXPECT_EQ(c().thrust.autothrottle_mode, k.autothrottle_after) << "preset " << k.preset;
  }
}

// The APU generator is available only while the APU runs, whatever the
// preset asks of the APU.
TEST_F(PresetTest, ApuGeneratorFollowsTheApu) {
  struct Case {
    const char* what;
    int apu_before;
    int preset;
    int apu_after;
    int generator;
  } cases[] = {
      {"cold, start refused", ApuState::Off, 1, ApuState::Off, 109},
      {"running, start request", ApuState::Running, 8, ApuState::Running, ApuCode::PowerAvailable},
      {"running, off at once", ApuState::Running, 2, ApuState::Off, 109},
      {"mid start, off at once", ApuState::Starting, 0, ApuState::Off, 109},
      {"mid start, start request", ApuState::Starting, 1, ApuState::Starting, 109},
      {"cooling down, off at once", ApuState::ShuttingDown, 9, ApuState::Off, 109},
  };
  connect();
  for (const Case& k : cases) {
    // The state and generator are written directly rather than by stepping the simulator, so each
    // case begins exactly where it says.
    c().apu.state = k.apu_before;
    set_control(c().apu.power_available, k.apu_before == ApuState::Running ? ApuCode::PowerAvailable : 109);
    // The cooldown end is placed 500 ticks after the current tick in every case, so it has not
    // passed when the preset runs.
    c().apu.cooldown_end_tick = tick() + 500;
    apply_preset(c(), k.preset);
    EXPECT_EQ(c().apu.state, k.apu_after) << k.what;
    EXPECT_EQ(c().apu.power_available.code, k.generator) << k.what;
  }
}

TEST_F(PresetTest, OnlyPresetsZeroToNineDoAnything) {
  connect();
  set_control(c().electrical.battery, 41);
  host().events.clear();
  // Values below zero, just past the last preset, and far beyond it must all be ignored.
  for (int n : {-1, 10, 100}) apply_preset(c(), n);
  EXPECT_TRUE(host().events.empty());
  // The battery was set to 41 beforehand. An unchanged value shows that no preset touched the
  // cockpit.
  EXPECT_EQ(c().electrical.battery.code, 41);
  // preset_name also rejects out-of-range numbers, returning nullptr rather than a legend.
  EXPECT_EQ(preset_name(-1), nullptr);
  EXPECT_EQ(preset_name(10), nullptr);
}

TEST_F(PresetTest, PausedOrWithAFireHandlePulledThePresetStillApplies) {
  connect();
  // Two frozen frames leave the simulator paused, and the ASSERT stops the test if they did not.
  run_frozen_frames(2);
  ASSERT_TRUE(c().frame.sim_frozen);
  c().fire.handle[0] = 1;
  // Preset 3 is used because its table gives distinct checks: to_flaps 125 and bug 1 at 120. The
  // pulled fire handle must also be reset to 0.
  apply_preset(c(), 3);
  EXPECT_EQ(c().fire.handle[0], 0);
  EXPECT_EQ(c().flight_controls.to_flaps.code, 125);
  EXPECT_EQ(c().instruments.bug[0], 120);
}

// ---- The training centre ------------------------------------------------------------------------

TEST_F(PresetTest, ConfigurationPageShowsThePresetsAndAppliesOne) {
  connect();
  open_window(WindowId::CentreMenu);
  open_window(WindowId::CentreTraining);
  click("Training Center Select", "checklist_guides");
  EXPECT_EQ(element_text("Training Center", "button_1"), "Before Starting Engines");
  click("Training Center Select", "procedure_guides");
  // On the procedure guides page, the tenth button carries no legend.
  EXPECT_EQ(element_text("Training Center", "button_10"), "");
  click("Training Center Select", "automatic_configuration");
  // Choosing automatic configuration sets the selection code to 100 before the legends below are
  // checked.
  EXPECT_EQ(c().training.selection.code, 100);
  const char* legends[] = {"Cold Cockpit All Systems Off",
                           "Ready for Engine Start",
                           "Engines Running Ready for Push & Taxi",
                           "Cleared for Take-Off",
                           "Climbout",
                           "Cruising at FL...",
                           "Descending",
                           "Cleared to Land",
                           "Cleanup after Landing",
                           "Parking it for the Night"};
  // button_1 to button_10 show presets 0 to 9 in order.
  for (int i = 0; i < 10; ++i) {
    const std::string button = "button_" + std::to_string(i + 1);
    EXPECT_EQ(element_text("Training Center", button.c_str()), legends[i]);
  }
  ASSERT_TRUE(host().windows.count(WindowId::TrainingCentre));
  click("Training Center", "button_4");  // the left column's fourth: preset 3
  EXPECT_EQ(c().flight_controls.to_flaps.code, 125);
  // Applying a preset from the page also sets the lesson to 0.
  EXPECT_EQ(c().training.lesson, 0);
  // The click closes both the training centre window and the centre menu.
  EXPECT_FALSE(host().windows.count(WindowId::TrainingCentre));
  EXPECT_FALSE(host().windows.count(WindowId::CentreMenu));
  click("Training Center", "button_4", Mouse::LeftRelease);  // the release does nothing more
  // The release applies nothing further, so the count stays at three from the single preset 3
  // application.
  EXPECT_EQ(count_events(Event::FlapsIncrease), 3);
}

}  // namespace

// For the simulator's side (presets_sim_test.cpp, which cannot include the
// cockpit beside the simulator's aircraft): preset n applied on a fresh
// cockpit, by day, with the given token values; the key events it sent.
namespace presets_test {
std::vector<KeyEvent> events_of_preset(int n, const std::vector<std::pair<int32_t, double>>& tokens) {
  // A fresh test host and cockpit are used for each call, so one call's tokens and events do not
  // leak into the next.
  install_test_host();
  reset_cockpit();
  // The hour is set before the caller's tokens, so a LocalHour entry in tokens would override
  // noon.
  test_host().tokens[Token::LocalHour] = 12;
  for (const auto& [id, value] : tokens) test_host().tokens[id] = value;
  apply_preset(cockpit(), n);
  // The events are copied out before the host is uninstalled and returned by value.
  std::vector<KeyEvent> sent = test_host().events;
  uninstall_test_host();
  return sent;
}
}  // namespace presets_test
