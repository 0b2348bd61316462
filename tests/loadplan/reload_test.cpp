// Update FS: the aircraft configuration and the flight file written through
// one save each, then the confirmation window and the simulator started.
#include "loadplan/reload.h"

#include <gtest/gtest.h>

#include <string>

#include "host/ids.h"
#include "platform/profile.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace {
// Each test gets a fresh temporary folder that the installed test host treats as the simulator
// folder. SetUp only makes the directory that will hold Aircraft.cfg, so each test writes the
// files it needs.
struct ReloadFolder : ::testing::Test {
  TempFolder dir;
  std::filesystem::path cfg = dir.path / "SimObjects" / "Airplanes" / "QX Korvale" / "Aircraft.cfg";
  std::filesystem::path flt = dir.path / "RA80Deruve.FLT";
  // The host is installed before its folder is set. The parent directories of cfg are created so
  // that write_file can place Aircraft.cfg; TearDown removes the host again.
  void SetUp() override {
    install_test_host();
    test_host().simulator_folder = dir.path.string();
    std::filesystem::create_directories(cfg.parent_path());
  }
  void TearDown() override { uninstall_test_host(); }
  // Reads one key back through the same profile parser the code under test uses, so the checks
  // compare parsed values rather than raw bytes; a missing key yields "(none)".
  std::string value(const std::filesystem::path& p, const char* section, const char* key) {
    ProfileFile f;
    load_profile(f, p.string());
    char out[300];
    profile_get(f, section, key, "(none)", out, sizeof out);
    return out;
  }
};

// The heaviest load has every seat taken and fuel at FullFuel. With it the cabin zones weigh 5775,
// 6600, 5775 and 4290, and each of the three hold stations weighs 2493.3084.
LoadState full_load() {
  LoadState s;
  fill_cabin(s);
  set_fuel_load(s, FullFuel);
  return s;
}
}  // namespace

TEST_F(ReloadFolder, WritesStationsPayloadAndFuelKeepingTheRest) {
  const std::string original =
      "\xEF\xBB\xBF[fltsim.0]\r\ntitle=QX Korvale\r\n; a comment\r\n[weight_and_balance]\r\n"
      "station_load.0=1.0, 45.0, 0.0, 2.5, Cabin Zone A \r\nmax_gross_weight=149500\r\n";
  write_file(cfg, original);
  EXPECT_TRUE(reload_aircraft(full_load()));
  const std::string after = read_file(cfg);
  // The leading three bytes, the comment line and the unrelated key must all survive the rewrite
  // unchanged.
  EXPECT_EQ(after.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(after.find("; a comment\r\n"), std::string::npos);
  EXPECT_NE(after.find("max_gross_weight=149500\r\n"), std::string::npos);
  // Every line feed must follow a carriage return. i - 1 is in range because the file starts with
  // the three preserved bytes, so no line feed sits at position 0.
  for (std::size_t i = after.find('\n'); i != std::string::npos; i = after.find('\n', i + 1))
    EXPECT_EQ(after[i - 1], '\r') << "bare line end at " << i;
  // Only the weight field of a station is replaced, printed with six decimals, while the arm
  // fields and the name stay. Stations missing from the original, such as 3 and 6, are added with
  // their own fixed positions.
  EXPECT_EQ(value(cfg, "weight_and_balance", "station_load.0"), "5775.000000, 45.0, 0.0, 2.5, Cabin Zone A");
  EXPECT_EQ(value(cfg, "weight_and_balance", "station_load.3"), "4290.000000, -30.0, 0.0, 2.5, Cabin Zone D");
  EXPECT_EQ(value(cfg, "weight_and_balance", "station_load.6"), "2493.308400, -30.0, 0.0, -2.5, A1 Cargo");
  // The flight file's payload list repeats the same seven weights in station order: the four cabin
  // zones, then the hold weight at each of the three cargo stations.
  EXPECT_EQ(value(flt, "Payload.0", "PayloadList"),
            "5775.000000, 6600.000000, 5775.000000, 4290.000000, 2493.308400, 2493.308400, 2493.308400");
  EXPECT_EQ(value(flt, "Fuel.0", "Center"), "100.000000");
  EXPECT_EQ(value(flt, "Fuel.0", "LeftMain"), "100.000000");
  // A successful reload opens the confirmation window once and launches the simulator once, using
  // relative paths for both the executable and the flight file.
  EXPECT_EQ(count_events(Event::PanelWindowOpen, WindowId::ReloadConfirm), 1);
  ASSERT_EQ(test_host().launches.size(), 1u);
  EXPECT_EQ(test_host().launches[0].first, ".\\fsx.exe");
  EXPECT_EQ(test_host().launches[0].second, ".\\RA80Deruve.FLT");
}

// The main tanks fill first. 9266 is half of the 18532 main capacity, and 18531 gives 18531 /
// 18532 = 99.994604 percent. Only the excess over 18532 goes to the centre tank, so 28830 puts
// 10298 of its 20596 there, which is 50 percent.
TEST_F(ReloadFolder, FuelSplitsOverTheTanks) {
  struct Case {
    int32_t fuel;
    const char *centre, *mains;
  } cases[] = {
      {0, "0.000000", "0.000000"},       {9266, "0.000000", "50.000000"},    {18531, "0.000000", "99.994604"},
      {18532, "0.000000", "100.000000"}, {28830, "50.000000", "100.000000"},
  };
  // A configuration holding just the section header, with bare line feeds, is enough for the
  // reload to succeed.
  write_file(cfg, "[weight_and_balance]\n");
  for (const Case& c : cases) {
    LoadState s;
    // fuel_load is set directly rather than through set_fuel_load, and the cabin stays empty.
    s.fuel_load = c.fuel;
    EXPECT_TRUE(reload_aircraft(s));
    EXPECT_EQ(value(flt, "Fuel.0", "Center"), c.centre) << c.fuel;
    EXPECT_EQ(value(flt, "Fuel.0", "RightMain"), c.mains) << c.fuel;
  }
  // An empty cabin loads nothing at any station.
  EXPECT_EQ(value(cfg, "weight_and_balance", "station_load.2"), "0.000000, -5.0, 0.0, 2.5, Cabin Zone C");
}

TEST_F(ReloadFolder, MissingOrUnreadableConfigurationStopsTheReload) {
  // Without Aircraft.cfg the reload fails before writing anything: neither file appears, no window
  // opens and nothing is launched.
  EXPECT_FALSE(reload_aircraft(full_load()));  // no Aircraft.cfg: never created
  EXPECT_FALSE(std::filesystem::exists(cfg));
  EXPECT_FALSE(std::filesystem::exists(flt));
  EXPECT_EQ(count_events(Event::PanelWindowOpen, WindowId::ReloadConfirm), 0);
  EXPECT_TRUE(test_host().launches.empty());

  // A directory at the configuration's path cannot be read as a file, so the reload must fail and
  // leave the directory in place.
  std::filesystem::create_directories(cfg);  // a folder where the file should be: unreadable
  EXPECT_FALSE(reload_aircraft(full_load()));
  EXPECT_TRUE(std::filesystem::is_directory(cfg));
  EXPECT_TRUE(test_host().launches.empty());
}

// prepare_flight_file rewrites the fixed sections of the flight file and keeps unrelated ones such
// as SimVars.0.
TEST_F(ReloadFolder, FixedFlightSectionsAndTitle) {
  write_file(flt, "[Plane.0]\r\nAircraft=Old\r\n[SimVars.0]\r\nLatitude=N47\r\n");
  // Engine 1 is reported running and engine 2 stopped, and the written engine parameters differ
  // accordingly.
  test_host().tokens[Token::Engine1Combustion] = 1;
  test_host().tokens[Token::Engine2Combustion] = 0;
  // Option "0" asks for the simulator's title, which falls back as described in TitleRule.
  prepare_flight_file("0");
  EXPECT_EQ(value(flt, "Plane.0", "Aircraft"), "QX Korvale");  // the test host's title is empty
  EXPECT_EQ(value(flt, "SimVars.0", "Latitude"), "N47");
  EXPECT_EQ(value(flt, "Engine Parameters.1.0", "Pct Engine RPM"), "0.55");
  EXPECT_EQ(value(flt, "Engine Parameters.2.0", "Pct Engine RPM"), "0.0");
  EXPECT_EQ(value(flt, "Engine Parameters.2.0", "MixtureLeverPct"), "0");
  EXPECT_EQ(value(flt, "Panel.1", "ScreenUniCoords"), "0, 0, 8192, 6144");
  EXPECT_EQ(value(flt, "Fuel.0", "TankSelector1"), "All");
  // An option that does not begin with '0' is written as the title verbatim.
  prepare_flight_file("My MD-81");
  EXPECT_EQ(value(flt, "Plane.0", "Aircraft"), "My MD-81");
}

// The test host's own folder is missing unless a test makes one: the flight
// file and the aircraft configuration land nowhere, least of all in the
// current directory.
TEST(ReloadWithoutFolder, WritesNothingInTheCurrentDirectory) {
  TempFolder dir;
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory is switched into the temporary folder, so a file written through a
  // relative path would land where the checks below look.
  std::filesystem::current_path(dir.path);
  install_test_host();
  // Aircraft.cfg exists relative to the current directory, but the host's simulator folder is
  // never set. The reload must still fail and leave this file unchanged.
  std::filesystem::create_directories(dir.path / "SimObjects" / "Airplanes" / "QX Korvale");
  write_file(dir.path / "SimObjects" / "Airplanes" / "QX Korvale" / "Aircraft.cfg", "[fltsim.0]\ntitle=QX\n");
  prepare_flight_file(nullptr);
  const bool reloaded = reload_aircraft(full_load());
  uninstall_test_host();
  // The working directory is restored before the checks, which all use absolute paths under dir.
  std::filesystem::current_path(before);
  EXPECT_FALSE(reloaded);
  EXPECT_FALSE(std::filesystem::exists(dir.path / "RA80Deruve.FLT"));
  EXPECT_EQ(read_file(dir.path / "SimObjects" / "Airplanes" / "QX Korvale" / "Aircraft.cfg"), "[fltsim.0]\ntitle=QX\n");
  EXPECT_TRUE(test_host().launches.empty());
}

TEST(ReloadTitle, TitleRule) {
  struct Case {
    const char *option, *simulator, *title;
  } cases[] = {
      {"0", "QX Korvale MD-81", "QX Korvale MD-81"},
      {"0", " leading blank", "QX Korvale"},
      {"0", "", "QX Korvale"},
      {"0", nullptr, "QX Korvale"},
      {"0anything", "Sim title", "Sim title"},
      {"Custom", "Sim title", "Custom"},
  };
  // An option beginning with '0' selects the simulator's title, judged on that first character
  // only ("0anything" acts like "0"). That title is rejected when it is null, empty or starts with
  // a blank, giving "QX Korvale" instead. Any other option is used as the title itself.
  for (const Case& c : cases) EXPECT_EQ(aircraft_title(c.option, c.simulator), c.title) << c.option;
}
