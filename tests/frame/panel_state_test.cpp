/*
 * Tests how panel state is loaded and saved. Connect reads Gauges/Korvale.ini under the host's
 * simulator folder into options, units and gauge sections. Disconnect writes every section back in
 * a fixed order with CRLF line ends. Cases cover first creation, leaving unchanged text alone,
 * option validation, read-only keys and save failure. They also cover gauges whose sections are
 * read or written around the system's own connect and save, and the outside air temperature that
 * follows the simulator's units. The last groups test profile_int, profile_real and each SectionIo
 * form directly on a parsed ProfileFile.
 */
#include "frame/panel_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

#include "cockpit/cycle.h"
#include "support/cockpit_fixture.h"
#include "support/temp_folder.h"

namespace {

class PanelStateTest : public CockpitTest {
 protected:
  TempFolder dir;
  // Each test gets an empty temporary folder reported as the simulator folder, with Gauges made
  // ready for the file.
  void SetUp() override {
    CockpitTest::SetUp();
    host().simulator_folder = dir.path.string();
    std::filesystem::create_directories(dir.path / "Gauges");
  }
  std::filesystem::path ini() const { return dir.path / "Gauges" / "Korvale.ini"; }
  void write_ini(const std::string& s) { write_file(ini(), s); }
  std::string ini_text() const { return read_file(ini()); }
  // A new load of the module: a fresh aggregate on the same host and folder.
  void reload() {
    reset_cockpit();
    host().windows.clear();
    host().events.clear();
  }
};

// The gauges with their own sections write them at their kill, before
// System_Simulator writes its sections in the disconnect order.
const char* const first_flight_file =
    "[FUEL QUANTITY]\r\n"
    "payload=40000\r\n"
    "[OCL]\r\n"
    "panel_light=109\r\n"
    "[VARIOUS]\r\n"
    "sync=109\r\n"
    "gpws=43\r\n"
    "pa_light=109\r\n"
    "attendant_light=109\r\n"
    "yaw_damp=109\r\n"
    "max_speed_warn_test=109\r\n"
    "mach_trim_comp=43\r\n"
    "anti_skid=109\r\n"
    "anti_skid_test=109\r\n"
    "[COCKPIT LIGHTS]\r\n"
    "circuit_breaker=109\r\n"
    "standby_compass=109\r\n"
    "thunderstorm=109\r\n"
    "flood=109\r\n"
    "[RECIRCULATION FAN]\r\n"
    "fan_switch=0\r\n"
    "[CHECKLIST]\r\n"
    "switch0=1\r\n"
    "switch1=1\r\n"
    "switch2=1\r\n"
    "switch3=1\r\n"
    "switch4=1\r\n"
    "switch5=1\r\n"
    "switch6=1\r\n"
    "switch7=1\r\n"
    "switch8=1\r\n"
    "switch9=1\r\n"
    "switch10=1\r\n"
    "current_checklist=11\r\n"
    "[STABTRIM]\r\n"
    "arm=43\r\n"
    "[RUDDERTRIM]\r\n"
    "trim=1\r\n"
    "[AILERONTRIM]\r\n"
    "trim_knob=1\r\n"
    "[SPEED BRAKE]\r\n"
    "handle=1\r\n"
    "[HYDRAULIC]\r\n"
    "lever=1\r\n"
    "[FUEL XFEED]\r\n"
    "lever=1\r\n"
    "[GSEP]\r\n"
    "apu_switch=109\r\n"
    "ext_switch=109\r\n"
    "maint_phone=109\r\n"
    "[EFDS]\r\n"
    "apu_switch=95\r\n"
    "engine_switch_left=95\r\n"
    "engine_switch_right=95\r\n"
    "[OXYGEN]\r\n"
    "supply_regulator_switch=1\r\n"
    "master_switch=1\r\n"
    "[FDR]\r\n"
    "test_switch=43\r\n"
    "[UNIT SYSTEM]\r\n"
    "unit_system=0\r\n"
    "[ELECTRIC]\r\n"
    "gen_1=41\r\n"
    "gen_2=41\r\n"
    "apu_gen=43\r\n"
    "apu_bus_1_sw=109\r\n"
    "apu_bus_2_sw=109\r\n"
    "ext_bus_1_sw=109\r\n"
    "ext_bus_2_sw=109\r\n"
    "galley_pwr=109\r\n"
    "ext_pwr_avail=45\r\n"
    "ac_bus_x_tie=44\r\n"
    "dc_bus_x_tie=42\r\n"
    "indicator_selector=1\r\n"
    "csd_disc_1=43\r\n"
    "csd_disc_2=43\r\n"
    "[CABIN PRESS]\r\n"
    "landing_altitude=0\r\n"
    "system_selector=59\r\n"
    "rate_limit=7\r\n"
    "manual_lever=22\r\n"
    "rate_wheel=1\r\n"
    "[CPL]\r\n"
    "panel_light=109\r\n"
    "digital_light=109\r\n"
    "[AIR CONDITION]\r\n"
    "cockpit_temp=1\r\n"
    "cabin_temp=1\r\n"
    "supply_left=109\r\n"
    "supply_right=109\r\n"
    "temp_select=61\r\n"
    "radio_rack_venturi=62\r\n"
    "l_valve_temp=0.0\r\n"
    "r_valve_temp=0.0\r\n"
    "[FUEL PUMPS]\r\n"
    "fwd_left=109\r\n"
    "fwd_center=109\r\n"
    "fwd_right=109\r\n"
    "aft_left=109\r\n"
    "aft_center=109\r\n"
    "aft_right=109\r\n"
    "[DFGS]\r\ndfgc=0\r\ndfgs.ap_altitude_preselect=100\r\ndfgs.ap_heading_select=0\r\ndfgs.at_switch=109\r\n"
    "[FGCP]\r\nbacklight=109\r\ndigital=109\r\n"
    "[ACARS]\r\n"
    "dept_sta=////\r\n"
    "dest_sta=////\r\n"
    "flt_no=0\r\n"
    "[ENGINE STARTER]\r\n"
    "start_pump=109\r\n"
    "ignition=109\r\n"
    "fuel_heat_left=109\r\n"
    "fuel_heat_right=109\r\n"
    "starter_left=109\r\n"
    "starter_right=109\r\n"
    "[HYDRAULIC PUMPS]\r\n"
    "engine1=93\r\n"
    "engine2=93\r\n"
    "aux=109\r\n"
    "transfer=109\r\n"
    "[BRAKE TEMPERATURE]\r\n"
    "temp_selector=109\r\n"
    "[ART]\r\n"
    "art_switch=44\r\n"
    "[ICE PROTECTION]\r\n"
    "emergency_lights=109\r\n"
    "no_smoking=109\r\n"
    "seatbelt=109\r\n"
    "meter_selector=1\r\n"
    "air_foil=109\r\n"
    "ws_anti_fog=109\r\n"
    "ws_anti_ice=109\r\n"
    "engine_left=109\r\n"
    "engine_right=109\r\n"
    "[PNEUMATIC X-FEED]\r\n"
    "left=10\r\n"
    "right=10\r\n"
    "[AUTOBRAKE]\r\n"
    "arm=117\r\n"
    "mode=2\r\n"
    "[GEAR]\r\n"
    "alternate_gear_handle=1\r\n"
    "[SIDE SWITCHES]\r\n"
    "panel=109\r\n"
    "digital=109\r\n"
    "alt_static=43\r\n"
    "[PAX]\r\n"
    "pax=0\r\n"
    "pax_pos=0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000\r\n"
    "[OPTIONS]\r\n"
    "spacebar=1\r\n"
    "sound=0\r\n"
    "get_started=1\r\n"
    "center_startup=0\r\n"
    "popup_annunciator=0\r\n"
    "language=1\r\n"
    "hotspots=0\r\n"
    "click_areas=0\r\n"
    "preload_windows=1\r\n"
    "fma_fl=0\r\n"
    "crossbar_fd=0\r\n"
    "smooth_adi=1\r\n"
    "alt_training_font=0\r\n"
    "one_nav_ils=0\r\n"
    "drop_menu=2\r\n"
    "[RADAR]\r\nrange_switch=101\r\nmode_switch=109\r\ntilt_switch=4\r\nstabilizer_switch=109\r\n"
    "[FUEL FLOW]\r\n"
    "eng1_fuel_used_pounds=0\r\n"
    "eng2_fuel_used_pounds=0\r\n"
    "[AUDIO PANEL]\r\nradio_int=109\r\nident=109\r\nvolume_vhf1=41\r\nvolume_vhf2=41\r\nvolume_vhf3=109\r\n"
    "volume_pa=109\r\nvolume_int=109\r\nvolume_nav1=109\r\nvolume_nav2=109\r\nvolume_mkr=41\r\n"
    "volume_adf1=109\r\nvolume_adf2=109\r\n"
    "[NAV]\r\nactive_nav_unit=0\r\n"
    "[COMM1]\r\ntfr_switch=79\r\nsquelch=43\r\n"
    "[COMM2]\r\ntfr_switch=81\r\nsquelch=43\r\n"
    "[ADF]\r\nadf1_100=3\r\nadf1_010=3\r\nadf1_001=6\r\nadf1_ext=0\r\nadf2_100=3\r\nadf2_010=3\r\n"
    "adf2_001=6\r\nadf2_ext=0\r\ntfr_switch=74\r\na1_switch=43\r\nant_switch=76\r\n"
    "[TRANSPONDER]\r\ntransfer=83\r\ntest=43\r\naltitude=109\r\nident=109\r\nstandby=58\r\nmode=85\r\n"
    "[RAIN]\r\n"
    "repellent_discharge_left=109\r\n"
    "repellent_discharge_right=109\r\n"
    "annunciator_lights_test=109\r\n"
    "annunciator_lights_dimmer=109\r\n"
    "air_condition_shutoff_override=109\r\n"
    "ram_air=109\r\n"
    "wiper=1\r\n"
    "[FLAPS]\r\n"
    "lever=1\r\n"
    "[SPEED CARDS]\r\n"
    "type=0\r\n"
    "to_weight=4\r\n"
    "land_weight=10\r\n"
    "[APU]\r\n"
    "fire_agent_1=109\r\n"
    "fire_agent_2=109\r\n"
    "air_switch=109\r\n"
    "doors_auto=109\r\n"
    "master=109\r\n"
    "battery=109\r\n"
    "emergency_power=109\r\n"
    "fire_cont=43\r\n"
    "state=0\r\n"
    "[AIRSPEED]\r\n"
    "bug1=96\r\n"
    "bug2=184\r\n"
    "bug3=212\r\n"
    "bug4=230\r\n"
    "bug5=0\r\n"
    "[ALTIMETER]\r\n"
    "ref_index=0\r\n"
    "[RMI]\r\n"
    "switch_left=1\r\n"
    "switch_right=1\r\n"
    "[FDC]\r\n"
    "cadc=43\r\n"
    "fd_cmd=43\r\n"
    "vert_gyro=43\r\n"
    "[TRI]\r\nactive_mode=0\r\n"
    "[ASSUMED TEMP]\r\ntemperature=10\r\n"
    "[EPR]\r\neng1_epr_bug=0.800000\r\neng1_epr_mode=1\r\neng2_epr_bug=0.800000\r\neng2_epr_mode=1\r\n"
    "[SLATS]\r\n"
    "auto_slat_light=109\r\n"
    "[LONGITUDE TRIM]\r\n"
    "mac=0\r\n"
    "to_flaps=123\r\n"
    "[EXTERNAL LIGHTS]\r\n"
    "ground_flood_lights_1=109\r\n"
    "ground_flood_lights_2=109\r\n"
    "pos_strobe_lights=109\r\n";

// Connect alone creates nothing. The first disconnect writes every section with its default
// values, matched byte for byte.
TEST_F(PanelStateTest, FirstFlightCreatesTheFileWithEverySectionInOrder) {
  connect();
  EXPECT_FALSE(std::filesystem::exists(ini()));
  disconnect();
  EXPECT_EQ(ini_text(), first_flight_file);
}

TEST_F(PanelStateTest, UnchangedStateLeavesTheFileAsTheUserWroteIt) {
  // A leading comment and LF line ends, unlike the CRLF the module writes, must survive unchanged,
  // so unchanged state never reformats the user's text.
  const std::string mine = std::string("; my cockpit\n") + first_flight_file;
  write_ini(mine);
  connect();
  disconnect();
  EXPECT_EQ(ini_text(), mine);
}

struct DropMenuCase {
  const char* stored;
  int32_t mode;
  bool opened;
};
void PrintTo(const DropMenuCase& p, std::ostream* os) { *os << "drop_menu=" << p.stored; }

class DropMenuRead : public PanelStateTest, public ::testing::WithParamInterface<DropMenuCase> {};

TEST_P(DropMenuRead, ReadsValidatesOpensAndWritesBack) {
  const DropMenuCase& p = GetParam();
  // Only drop_menu is stored, and every other key takes its default.
  write_ini(std::string("[OPTIONS]\ndrop_menu=") + p.stored + "\n");
  connect();
  EXPECT_EQ(c().options.drop_menu, p.mode);
  // The mode that was read decides whether connect opens the DropMenu window, which the host
  // records as an event.
  EXPECT_EQ(count_events(Event::PanelWindowOpen, WindowId::DropMenu), p.opened ? 1 : 0);
  connect();  // a second connect of the same load does nothing
  EXPECT_EQ(count_events(Event::PanelWindowOpen, WindowId::DropMenu), p.opened ? 1 : 0);
  disconnect();
  // The save writes the validated mode, not the stored text.
  EXPECT_NE(ini_text().find("drop_menu=" + std::to_string(p.mode) + "\n"), std::string::npos) << ini_text();
}

// Stored 7, 9 and -1 lie outside 0 to 2 and read as 2, which opens the menu. Empty and non-numeric
// text parse as 0, as ProfileInt shows, and keep the menu closed.
INSTANTIATE_TEST_SUITE_P(Cases, DropMenuRead,
                         ::testing::Values(DropMenuCase{"0", 0, false}, DropMenuCase{"1", 1, true},
                                           DropMenuCase{"2", 2, true}, DropMenuCase{"7", 2, true},
                                           DropMenuCase{"9", 2, true}, DropMenuCase{"-1", 2, true},
                                           DropMenuCase{"", 0, false}, DropMenuCase{"x", 0, false}));

struct OptionCase {
  const char* key;
  const char* stored;  // null: key missing
  // A pointer to member picks the Options field each case checks, so one test covers every option.
  int32_t Options::*field;
  int32_t expected;
};
void PrintTo(const OptionCase& p, std::ostream* os) { *os << p.key << "=" << (p.stored ? p.stored : "(missing)"); }

class OptionRead : public PanelStateTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionRead, TakesTheStoredValueOrTheDefault) {
  const OptionCase& p = GetParam();
  // A null stored value writes only the section header, so the default applies.
  write_ini(p.stored ? std::string("[OPTIONS]\n") + p.key + "=" + p.stored + "\n" : "[OPTIONS]\n");
  connect();
  EXPECT_EQ(c().options.*(p.field), p.expected) << p.key << "=" << (p.stored ? p.stored : "(missing)");
}

// The cases trace these rules. Spacebar and sound treat any non-zero value as on, and get_started
// is on only at 1. Language outside 0 and 1 reads as 1. preload_windows present but empty parses
// as 0, unlike its default of 1 when missing. A leading space and trailing letters still give 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionRead,
    ::testing::Values(
        OptionCase{"spacebar", nullptr, &Options::spacebar, 1}, OptionCase{"spacebar", "0", &Options::spacebar, 0},
        OptionCase{"spacebar", "5", &Options::spacebar, 1},  // non-zero is on
        OptionCase{"sound", nullptr, &Options::sound, 0}, OptionCase{"sound", "2", &Options::sound, 1},
        OptionCase{"get_started", nullptr, &Options::get_started, 1},
        OptionCase{"get_started", "0", &Options::get_started, 0},
        OptionCase{"get_started", "2", &Options::get_started, 0},  // only 1 is on
        OptionCase{"center_startup", nullptr, &Options::center_startup, 0},
        OptionCase{"center_startup", "1", &Options::center_startup, 1},
        OptionCase{"popup_annunciator", "1", &Options::popup_annunciator, 1},
        OptionCase{"language", nullptr, &Options::language, 1}, OptionCase{"language", "0", &Options::language, 0},
        OptionCase{"language", "5", &Options::language, 1}, OptionCase{"language", "-3", &Options::language, 1},
        OptionCase{"hotspots", "1", &Options::hotspots, 1}, OptionCase{"click_areas", " 1", &Options::click_areas, 1},
        OptionCase{"preload_windows", nullptr, &Options::preload_windows, 1},
        OptionCase{"preload_windows", "", &Options::preload_windows, 0},  // present but empty
        OptionCase{"fma_fl", "1", &Options::fma_fl, 1}, OptionCase{"crossbar_fd", "1", &Options::crossbar_fd, 1},
        OptionCase{"smooth_adi", nullptr, &Options::smooth_adi, 1},
        OptionCase{"smooth_adi", "0", &Options::smooth_adi, 0},
        OptionCase{"alt_training_font", "1", &Options::alt_training_font, 1},
        OptionCase{"one_nav_ils", "1", &Options::one_nav_ils, 1},
        OptionCase{"one_nav_ils", "1xyz", &Options::one_nav_ils, 1}));

// Stored 5 reads as 1. Since each click flips language between 0 and 1, two clicks return it to 1,
// which is saved.
TEST_F(PanelStateTest, StoredLanguage5ReadsAs1AndTwoClicksReturnToIt) {
  write_ini("[OPTIONS]\nlanguage=5\n");
  connect();
  EXPECT_EQ(c().options.language, 1);
  click("Options", "language");
  EXPECT_EQ(c().options.language, 0);
  click("Options", "language");
  EXPECT_EQ(c().options.language, 1);
  disconnect();
  EXPECT_NE(ini_text().find("language=1\n"), std::string::npos) << ini_text();
}

TEST_F(PanelStateTest, ReadOnlyKeysAreReadAndNeverWritten) {
  // The path is 300 characters long. The in-memory path keeps the first 259, while the file keeps
  // all 300 because these keys are never written back.
  const std::string path(300, 'p');
  write_ini("[OPTIONS]\nacars_fp_path_override=1\nacars_flightplan_path=" + path +
            "\naircraft_update_override=My MD-80\n");
  connect();
  EXPECT_EQ(c().options.acars_fp_path_override, 1);
  EXPECT_EQ(std::string(c().options.acars_flightplan_path), path.substr(0, 259));
  EXPECT_STREQ(c().options.aircraft_update_override, "My MD-80");
  c().options.sound = 1;  // something to save
  disconnect();
  const std::string text = ini_text();
  EXPECT_NE(text.find("acars_flightplan_path=" + path + "\n"), std::string::npos);
  EXPECT_NE(text.find("aircraft_update_override=My MD-80\n"), std::string::npos);
  EXPECT_NE(text.find("sound=1\n"), std::string::npos);
}

TEST_F(PanelStateTest, FlightPlanFolderNeedsTheOverride) {
  // With the override at 0, the stored folder is ignored and the path stays empty.
  // aircraft_update_override, absent here, reads as the text "0".
  write_ini("[OPTIONS]\nacars_fp_path_override=0\nacars_flightplan_path=/plans\n");
  connect();
  EXPECT_STREQ(c().options.acars_flightplan_path, "");
  EXPECT_STREQ(c().options.aircraft_update_override, "0");
}

TEST_F(PanelStateTest, OptionsSurviveANewLoadThroughTheFile) {
  connect();
  // Options and the unit system changed in memory reach the next load only through the file
  // written at disconnect.
  c().options.hotspots = 1;
  c().options.language = 0;
  c().options.drop_menu = 0;
  c().units.system = 2;
  disconnect();
  reload();
  connect();
  EXPECT_EQ(c().options.hotspots, 1);
  EXPECT_EQ(c().options.language, 0);
  EXPECT_EQ(c().options.drop_menu, 0);
  EXPECT_EQ(c().units.system, 2);
  // drop_menu saved as 0 keeps the menu window closed on the new load.
  EXPECT_EQ(count_events(Event::PanelWindowOpen, WindowId::DropMenu), 0);
}

TEST_F(PanelStateTest, UnwritableFileKeepsTheOldFile) {
  write_ini("[OPTIONS]\nsound=0\n");
  connect();
  c().options.sound = 1;
  // A folder at the temporary name makes the save fail. The old file keeps its text,
  // last_save_failed is set, and the in-memory option stays 1.
  std::filesystem::create_directory(ini().string() + ".tmp");
  disconnect();
  EXPECT_EQ(ini_text(), "[OPTIONS]\nsound=0\n");
  EXPECT_TRUE(c().panel.last_save_failed);
  EXPECT_EQ(c().options.sound, 1);
}

TEST_F(PanelStateTest, DisconnectWithoutConnectWritesNothing) {
  // Without a connect nothing has been loaded, so disconnect must not replace the file.
  write_ini("[OPTIONS]\nsound=1\n");
  disconnect();
  EXPECT_EQ(ini_text(), "[OPTIONS]\nsound=1\n");
}

// A gauge section, as a gauge with its own keys describes it.
struct Dial {
  Control knob;
  int32_t index = 0;
};
// One function serves both directions: the SectionIo's mode decides whether knob and index are
// read from or written to the section, with 43 and "3" as defaults.
void dial_section(SectionIo& io, Dial& d) {
  io.code("knob", d.knob, 43);
  io.integer("index", d.index, "3");
}

TEST_F(PanelStateTest, GaugeSectionReadAtConnectBeforeSystemSimulator) {
  write_ini("[DIAL]\nknob=44\nindex=7\n");
  Dial d;
  // Called before connect, this gauge_section loads the file itself and fills d from the DIAL
  // section.
  gauge_section(c().panel, Service::Connect, "DIAL", dial_section, d);  // before System_Simulator
  EXPECT_EQ(d.knob.code, 44);
  EXPECT_EQ(d.index, 7);
  write_ini("[DIAL]\nknob=1\n");  // the file is read once per load
  connect();
  Dial again;
  gauge_section(c().panel, Service::Connect, "DIAL", dial_section, again);
  EXPECT_EQ(again.knob.code, 44);
}

TEST_F(PanelStateTest, GaugeKilledAfterTheSaveIsSavedToo) {
  connect();
  Dial d;
  gauge_section(c().panel, Service::Connect, "DIAL", dial_section, d);
  // With no DIAL section in the file, the defaults 43 and 3 apply.
  EXPECT_EQ(d.knob.code, 43);
  EXPECT_EQ(d.index, 3);
  disconnect();  // System_Simulator saves first...
  set_control(d.knob, 42);
  gauge_section(c().panel, Service::BeforeKill, "DIAL", dial_section, d);  // ...then the gauge is killed
  // The kill after the save rewrites the file, adding the DIAL section with the control's new code
  // 42.
  EXPECT_NE(ini_text().find("[DIAL]\r\nknob=42\r\nindex=3\r\n"), std::string::npos) << ini_text();
  // The system sections still come first and unchanged, so DIAL is placed after them.
  EXPECT_EQ(ini_text().rfind(first_flight_file, 0), 0u);
}

TEST_F(PanelStateTest, GaugeKilledBeforeTheSaveIsWrittenOnceAtDisconnect) {
  connect();
  Dial d;
  gauge_section(c().panel, Service::Connect, "DIAL", dial_section, d);
  // The change comes before the kill, and the kill writes into the in-memory file, so only
  // disconnect puts index=9 on disk.
  d.index = 9;
  gauge_section(c().panel, Service::BeforeKill, "DIAL", dial_section, d);
  EXPECT_FALSE(std::filesystem::exists(ini()));  // kept in memory until the panel's save
  disconnect();
  EXPECT_NE(ini_text().find("index=9"), std::string::npos);
}

// ---- Unit system and outside air temperature ------------------------------------

struct OatCase {
  double units_token;
  double celsius;
  int32_t system;
  double oat;
};
void PrintTo(const OatCase& p, std::ostream* os) { *os << "units " << p.units_token << " at " << p.celsius << " C"; }

class OutsideAirTemperature : public PanelStateTest, public ::testing::WithParamInterface<OatCase> {};

TEST_P(OutsideAirTemperature, FollowsTheSimulatorsUnitsEveryHalfSecond) {
  const OatCase& p = GetParam();
  connect();
  set(Token::UnitsOfMeasure, p.units_token);
  set(Token::AmbientTemperature, p.celsius / 256.0);
  // One second covers at least one of the half-second updates that copy the units and the
  // converted temperature, which the test sets as Celsius divided by 256.
  run_seconds(1);
  EXPECT_EQ(c().units.system, p.system);
  EXPECT_NEAR(c().units.outside_air_temp, p.oat, 1e-9);
}

// Units 0 gives Fahrenheit, so 15 C becomes 15 * 9 / 5 + 32 = 59. Units 2.6 is truncated to 2. 5
// is not a unit setting, so the system keeps 0. Results clamp to -99..99, so 104 F gives 99, and
// -112 F or -120 C gives -99.
INSTANTIATE_TEST_SUITE_P(Cases, OutsideAirTemperature,
                         ::testing::Values(OatCase{0, 15, 0, 59}, OatCase{1, 15, 1, 15}, OatCase{2, -20, 2, -20},
                                           OatCase{2.6, 20, 2, 20},  // taken as a whole number
                                           OatCase{5, 15, 0, 59},    // not a unit setting: unchanged
                                           OatCase{0, 40, 0, 99},    // 104 F clamped
                                           OatCase{0, -80, 0, -99},  // -112 F clamped
                                           OatCase{1, -120, 1, -99}));

TEST_F(PanelStateTest, OutsideAirTemperatureHoldsWhileFrozen) {
  connect();
  set(Token::UnitsOfMeasure, 1);
  set(Token::AmbientTemperature, 10.0 / 256.0);
  run_seconds(1);
  set(Token::AmbientTemperature, 30.0 / 256.0);
  run_frozen_frames(40);
  // Forty frozen frames leave the temperature at the 10 read before freezing, and ten ordinary
  // frames then pick up 30.
  EXPECT_DOUBLE_EQ(c().units.outside_air_temp, 10.0);
  run_frames(10);
  EXPECT_DOUBLE_EQ(c().units.outside_air_temp, 30.0);
}

// ---- Value forms ------------------------------------------------------------------

struct IntCase {
  const char* text;
  int32_t value;
};
void PrintTo(const IntCase& p, std::ostream* os) { *os << '"' << p.text << '"'; }

class ProfileInt : public ::testing::TestWithParam<IntCase> {};
// profile_int accepts leading blanks and one sign directly before the digits. It stops at the
// first other character, gives 0 when there are no digits, and saturates at the int32 limits.
TEST_P(ProfileInt, StopsAtTheFirstOtherCharacter) { EXPECT_EQ(profile_int(GetParam().text), GetParam().value); }
INSTANTIATE_TEST_SUITE_P(Cases, ProfileInt,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  -7", -7}, IntCase{"+3", 3},
                                           IntCase{"12ab", 12}, IntCase{"ab12", 0}, IntCase{"", 0}, IntCase{"-", 0},
                                           IntCase{"3.9", 3}, IntCase{"- 4", 0}, IntCase{"99999999999", INT32_MAX},
                                           IntCase{"-99999999999", INT32_MIN}));

struct RealCase {
  const char* text;
  double value;
};
void PrintTo(const RealCase& p, std::ostream* os) { *os << '"' << p.text << '"'; }

class ProfileReal : public ::testing::TestWithParam<RealCase> {};
TEST_P(ProfileReal, StopsAtTheFirstOtherCharacter) {
  EXPECT_DOUBLE_EQ(profile_real(GetParam().text), GetParam().value);
}
// profile_real reads an exponent only when digits follow it and stops at a comma. It gives 0 for
// inf, nan and a value too large for a double.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReal,
                         ::testing::Values(RealCase{"1.5", 1.5}, RealCase{" -1500", -1500}, RealCase{"3.", 3},
                                           RealCase{".25", 0.25}, RealCase{".", 0}, RealCase{"x1", 0},
                                           RealCase{"2.5e2", 250}, RealCase{"2e", 2}, RealCase{"1.350000", 1.35},
                                           RealCase{"1,5", 1}, RealCase{"inf", 0}, RealCase{"nan", 0},
                                           RealCase{"1e999", 0}));

struct Forms {
  Control code;
  int32_t integer = -1;
  double real = 2.0;
  int32_t flag = 0;
  char text[5] = {};
};

TEST(SectionIoForms, ReadWithTheirRules) {
  ProfileFile f;
  // parse_profile accepts LF line ends, and the reader then works on section S.
  parse_profile(f, "[S]\ncode=300\nint=123456\nreal=7.5\nflag=1\ntext=ABCDEFG\n");
  SectionIo io{SectionIo::Mode::Read, &f, "S"};
  Forms v;
  // 300 is outside the accepted codes, so the result is Code::Off rather than the default 41.
  io.code("code", v.code, 41);
  EXPECT_EQ(v.code.code, Code::Off);  // out of range
  // Without a width argument only four characters are read, so 123456 gives 1234, while a width of
  // 10 reads it all.
  io.integer("int", v.integer, "0");
  EXPECT_EQ(v.integer, 1234);  // four characters
  io.integer("int", v.integer, "0", 10);
  EXPECT_EQ(v.integer, 123456);
  // 7.5 lies outside 0..6, so the earlier 2.0 is kept, and the wider range then accepts it.
  io.real_in_range("real", v.real, "0", "%3.1f", 0.0, 6.0);
  EXPECT_EQ(v.real, 2.0);  // outside the range: kept
  io.real_in_range("real", v.real, "0", "%3.1f", 0.0, 8.0);
  EXPECT_EQ(v.real, 7.5);
  io.flag("flag", v.flag, "0");
  EXPECT_EQ(v.flag, 1);
  // A five-byte buffer holds four characters and the terminator, so ABCDEFG becomes ABCD.
  io.text("text", v.text, sizeof v.text, "////", 5);
  EXPECT_STREQ(v.text, "ABCD");
  // A missing key takes the default code 43.
  io.code("missing", v.code, 43);
  EXPECT_EQ(v.code.code, 43);
}

TEST(SectionIoForms, LargeRealsAreWrittenWhole) {
  ProfileFile f;
  parse_profile(f, "");
  double big = 1e300;
  SectionIo out{SectionIo::Mode::Write, &f, "S"};
  // With %f, 1e300 is written as its full 301-digit integer part plus six decimals, so reading it
  // back needs a width such as 400 to take every character.
  out.real("epr", big, "0", "%f");
  SectionIo in{SectionIo::Mode::Read, &f, "S"};
  double back = 0;
  in.real("epr", back, "0", "%f", 400);
  EXPECT_DOUBLE_EQ(back, 1e300);
}

TEST(SectionIoForms, WriteWithTheirFormats) {
  ProfileFile f;
  parse_profile(f, "");
  SectionIo io{SectionIo::Mode::Write, &f, "S"};
  Forms v;
  set_control(v.code, 44);
  v.integer = -1500;
  v.real = 1.25;
  v.flag = 3;
  char long_text[64] = "a text value much longer than twenty bytes";
  io.code("code", v.code, 41);
  io.integer("int", v.integer, "0");
  io.real("real", v.real, "0", "%3.1f");
  io.flag("flag", v.flag, "0");
  io.text("text", long_text, sizeof long_text, "", 260);
  io.write_only_integer("count", 12);
  // 1.25 is written as 1.2 under %3.1f and flag 3 as 1. The text is written whole despite its
  // length, and write_only_integer adds count from a literal with no field behind it.
  EXPECT_EQ(serialise_profile(f),
            "[S]\r\ncode=44\r\nint=-1500\r\nreal=1.2\r\nflag=1\r\ntext=a text value much longer than twenty "
            "bytes\r\ncount=12\r\n");
}

}  // namespace
