// Connect and disconnect with a complete panel-state file (every section and
// key the cockpit stores), next to (a) one plain read and one plain write of
// the same bytes and (b) a fresh read and parse of the file for every key,
// which is what one profile call per key costs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cockpit/cycle.h"
#include "frame/panel_state.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "support/test_host.h"

namespace {

// One entry of the panel-state file. The value is the text complete_file writes for the key and
// also the default handed to the section reader and writer.
struct Key {
  const char* section;
  const char* key;
  const char* value;
};

// Every key of the panel-state file, section by section.
const Key all_keys[] = {
    {"UNIT SYSTEM", "unit_system", "0"},
    {"APU", "fire_agent_1", "109"},
    {"APU", "fire_agent_2", "109"},
    {"APU", "air_switch", "109"},
    {"APU", "doors_auto", "109"},
    {"APU", "master", "109"},
    {"APU", "battery", "109"},
    {"APU", "emergency_power", "109"},
    {"APU", "fire_cont", "43"},
    {"APU", "state", "0"},
    {"ELECTRIC", "gen_1", "41"},
    {"ELECTRIC", "gen_2", "41"},
    {"ELECTRIC", "apu_gen", "43"},
    {"ELECTRIC", "apu_bus_1_sw", "109"},
    {"ELECTRIC", "apu_bus_2_sw", "109"},
    {"ELECTRIC", "ext_bus_1_sw", "109"},
    {"ELECTRIC", "ext_bus_2_sw", "109"},
    {"ELECTRIC", "galley_pwr", "109"},
    {"ELECTRIC", "ext_pwr_avail", "45"},
    {"ELECTRIC", "ac_bus_x_tie", "44"},
    {"ELECTRIC", "dc_bus_x_tie", "42"},
    {"ELECTRIC", "indicator_selector", "1"},
    {"ELECTRIC", "csd_disc_1", "0"},
    {"ELECTRIC", "csd_disc_2", "0"},
    {"CABIN PRESS", "landing_altitude", "0"},
    {"CABIN PRESS", "system_selector", "59"},
    {"CABIN PRESS", "rate_limit", "7"},
    {"CABIN PRESS", "manual_lever", "22"},
    {"CABIN PRESS", "rate_wheel", "1"},
    {"CPL", "panel_light", "109"},
    {"CPL", "digital_light", "109"},
    {"AIR CONDITION", "cockpit_temp", "1"},
    {"AIR CONDITION", "cabin_temp", "1"},
    {"AIR CONDITION", "supply_left", "109"},
    {"AIR CONDITION", "supply_right", "109"},
    {"AIR CONDITION", "temp_select", "61"},
    {"AIR CONDITION", "radio_rack_venturi", "62"},
    {"AIR CONDITION", "l_valve_temp", "0.0"},
    {"AIR CONDITION", "r_valve_temp", "0.0"},
    {"FUEL PUMPS", "fwd_left", "109"},
    {"FUEL PUMPS", "fwd_center", "109"},
    {"FUEL PUMPS", "fwd_right", "109"},
    {"FUEL PUMPS", "aft_left", "109"},
    {"FUEL PUMPS", "aft_center", "109"},
    {"FUEL PUMPS", "aft_right", "109"},
    {"DFGS", "dfgc", "0"},
    {"DFGS", "dfgs.ap_altitude_preselect", "100"},
    {"DFGS", "dfgs.ap_heading_select", "0"},
    {"DFGS", "dfgs.at_switch", "109"},
    {"ACARS", "dept_sta", "////"},
    {"ACARS", "dest_sta", "////"},
    {"ACARS", "flt_no", "0"},
    {"ENGINE STARTER", "start_pump", "109"},
    {"ENGINE STARTER", "ignition", "109"},
    {"ENGINE STARTER", "fuel_heat_left", "109"},
    {"ENGINE STARTER", "fuel_heat_right", "109"},
    {"ENGINE STARTER", "starter_left", "109"},
    {"ENGINE STARTER", "starter_right", "109"},
    {"HYDRAULIC PUMPS", "engine1", "93"},
    {"HYDRAULIC PUMPS", "engine2", "93"},
    {"HYDRAULIC PUMPS", "aux", "109"},
    {"HYDRAULIC PUMPS", "transfer", "109"},
    {"BRAKE TEMPERATURE", "temp_selector", "109"},
    {"ART", "art_switch", "44"},
    {"ICE PROTECTION", "emergency_lights", "109"},
    {"ICE PROTECTION", "no_smoking", "109"},
    {"ICE PROTECTION", "seatbelt", "109"},
    {"ICE PROTECTION", "air_foil", "109"},
    {"ICE PROTECTION", "ws_anti_fog", "109"},
    {"ICE PROTECTION", "ws_anti_ice", "109"},
    {"ICE PROTECTION", "engine_left", "109"},
    {"ICE PROTECTION", "engine_right", "109"},
    {"ICE PROTECTION", "meter_selector", "1"},
    {"PNEUMATIC X-FEED", "left", "10"},
    {"PNEUMATIC X-FEED", "right", "10"},
    {"AUTOBRAKE", "arm", "117"},
    {"AUTOBRAKE", "mode", "2"},
    {"GEAR", "alternate_gear_handle", "1"},
    {"SIDE SWITCHES", "panel", "109"},
    {"SIDE SWITCHES", "digital", "109"},
    {"SIDE SWITCHES", "alt_static", "43"},
    {"PAX", "pax", "0"},
    {"PAX", "pax_pos", "0"},
    {"RADAR", "range_switch", "101"},
    {"RADAR", "mode_switch", "109"},
    {"RADAR", "stabilizer_switch", "109"},
    {"RADAR", "tilt_switch", "4"},
    {"FUEL FLOW", "eng1_fuel_used_pounds", "0"},
    {"FUEL FLOW", "eng2_fuel_used_pounds", "0"},
    {"CHECKLIST", "current_checklist", "11"},
    {"AUDIO PANEL", "radio_int", "109"},
    {"AUDIO PANEL", "ident", "109"},
    {"AUDIO PANEL", "volume_vhf3", "109"},
    {"AUDIO PANEL", "volume_pa", "109"},
    {"AUDIO PANEL", "volume_int", "109"},
    {"AUDIO PANEL", "volume_nav1", "109"},
    {"AUDIO PANEL", "volume_nav2", "109"},
    {"AUDIO PANEL", "volume_adf1", "109"},
    {"AUDIO PANEL", "volume_adf2", "109"},
    {"AUDIO PANEL", "volume_vhf1", "41"},
    {"AUDIO PANEL", "volume_vhf2", "41"},
    {"AUDIO PANEL", "volume_mkr", "41"},
    {"VARIOUS", "pa_light", "109"},
    {"VARIOUS", "attendant_light", "109"},
    {"VARIOUS", "anti_skid", "109"},
    {"VARIOUS", "anti_skid_test", "109"},
    {"VARIOUS", "yaw_damp", "109"},
    {"VARIOUS", "max_speed_warn_test", "109"},
    {"VARIOUS", "mach_trim_comp", "43"},
    {"RAIN", "repellent_discharge_left", "109"},
    {"RAIN", "repellent_discharge_right", "109"},
    {"RAIN", "annunciator_lights_test", "109"},
    {"RAIN", "annunciator_lights_dimmer", "109"},
    {"RAIN", "air_condition_shutoff_override", "109"},
    {"RAIN", "ram_air", "109"},
    {"RAIN", "wiper", "1"},
    {"FLAPS", "lever", "1"},
    {"SPEED CARDS", "type", "0"},
    {"SPEED CARDS", "to_weight", "4"},
    {"SPEED CARDS", "land_weight", "10"},
    {"AIRSPEED", "bug1", "96"},
    {"AIRSPEED", "bug2", "184"},
    {"AIRSPEED", "bug3", "212"},
    {"AIRSPEED", "bug4", "230"},
    {"AIRSPEED", "bug5", "0"},
    {"SLATS", "auto_slat_light", "109"},
    {"LONGITUDE TRIM", "mac", "0"},
    {"LONGITUDE TRIM", "to_flaps", "123"},
    {"EXTERNAL LIGHTS", "ground_flood_lights_1", "109"},
    {"EXTERNAL LIGHTS", "ground_flood_lights_2", "109"},
    {"EXTERNAL LIGHTS", "pos_strobe_lights", "109"},
    {"PMS", "cost_factor", "50"},
    {"NAV", "active_nav_unit", "0"},
    {"ALTIMETER", "ref_index", "0"},
    {"EPR", "eng1_epr_bug", "0"},
    {"EPR", "eng2_epr_bug", "0"},
    {"EPR", "eng1_epr_mode", "1"},
    {"EPR", "eng2_epr_mode", "1"},
    {"FGCP", "backlight", "109"},
    {"FGCP", "digital", "109"},
    {"RMI", "switch_left", "1"},
    {"RMI", "switch_right", "1"},
    {"FDC", "cadc", "43"},
    {"FDC", "fd_cmd", "43"},
    {"FDC", "vert_gyro", "43"},
    {"OCL", "panel_light", "109"},
    {"VARIOUS", "sync", "109"},
    {"VARIOUS", "gpws", "43"},
    {"COCKPIT LIGHTS", "circuit_breaker", "109"},
    {"COCKPIT LIGHTS", "standby_compass", "109"},
    {"COCKPIT LIGHTS", "thunderstorm", "109"},
    {"COCKPIT LIGHTS", "flood", "109"},
    {"RECIRCULATION FAN", "fan_switch", "0"},
    {"RUDDERTRIM", "trim", "1"},
    {"AILERONTRIM", "trim_knob", "1"},
    {"HYDRAULIC", "lever", "1"},
    {"SPEED BRAKE", "handle", "1"},
    {"FUEL XFEED", "lever", "1"},
    {"GSEP", "apu_switch", "109"},
    {"GSEP", "ext_switch", "109"},
    {"GSEP", "maint_phone", "109"},
    {"EFDS", "apu_switch", "95"},
    {"EFDS", "engine_switch_left", "95"},
    {"EFDS", "engine_switch_right", "95"},
    {"OXYGEN", "supply_regulator_switch", "1"},
    {"OXYGEN", "master_switch", "1"},
    {"FDR", "test_switch", "43"},
    {"FUEL QUANTITY", "payload", "40000"},
    {"TRI", "active_mode", "0"},
    {"ASSUMED TEMP", "temperature", "10"},
    {"ADF", "adf1_100", "3"},
    {"ADF", "adf1_010", "3"},
    {"ADF", "adf1_001", "6"},
    {"ADF", "adf2_100", "3"},
    {"ADF", "adf2_010", "3"},
    {"ADF", "adf2_001", "3"},
    {"ADF", "adf1_ext", "0"},
    {"ADF", "adf2_ext", "0"},
    {"ADF", "tfr_switch", "74"},
    {"ADF", "a1_switch", "43"},
    {"ADF", "ant_switch", "76"},
    {"COMM1", "tfr_switch", "79"},
    {"COMM1", "squelch", "43"},
    {"COMM2", "tfr_switch", "81"},
    {"COMM2", "squelch", "43"},
    {"TRANSPONDER", "transfer", "83"},
    {"TRANSPONDER", "test", "43"},
    {"TRANSPONDER", "altitude", "109"},
    {"TRANSPONDER", "ident", "109"},
    {"TRANSPONDER", "standby", "58"},
    {"TRANSPONDER", "mode", "85"},
    {"CHECKLIST", "switch0", "1"},
    {"CHECKLIST", "switch1", "1"},
    {"CHECKLIST", "switch2", "1"},
    {"CHECKLIST", "switch3", "1"},
    {"CHECKLIST", "switch4", "1"},
    {"CHECKLIST", "switch5", "1"},
    {"CHECKLIST", "switch6", "1"},
    {"CHECKLIST", "switch7", "1"},
    {"CHECKLIST", "switch8", "1"},
    {"CHECKLIST", "switch9", "1"},
    {"CHECKLIST", "switch10", "1"},
    {"STABTRIM", "arm", "43"},
    {"OPTIONS", "spacebar", "1"},
    {"OPTIONS", "sound", "0"},
    {"OPTIONS", "get_started", "1"},
    {"OPTIONS", "center_startup", "0"},
    {"OPTIONS", "popup_annunciator", "0"},
    {"OPTIONS", "language", "1"},
    {"OPTIONS", "hotspots", "0"},
    {"OPTIONS", "click_areas", "0"},
    {"OPTIONS", "preload_windows", "1"},
    {"OPTIONS", "fma_fl", "0"},
    {"OPTIONS", "crossbar_fd", "0"},
    {"OPTIONS", "acars_fp_path_override", "0"},
    {"OPTIONS", "acars_flightplan_path", ""},
    {"OPTIONS", "smooth_adi", "1"},
    {"OPTIONS", "alt_training_font", "0"},
    {"OPTIONS", "one_nav_ils", "0"},
    {"OPTIONS", "drop_menu", "2"},
    {"OPTIONS", "aircraft_update_override", "0"},
};

// Sections the update cycle does not describe yet are read and written here
// as their owners will: each key through the section reader and writer.
bool is_built_section(const char* s) { return std::strcmp(s, "UNIT SYSTEM") == 0 || std::strcmp(s, "OPTIONS") == 0; }

// Builds the file in INI form. Sections come in the order they first appear in all_keys, each key
// under its section, with CRLF line endings and a blank line after each section. A section that
// appears twice in the table is still written once: VARIOUS's later sync and gpws go into the
// block that began with pa_light. pax_pos gets a 136-character run of '1' in place of its table
// value, so the file carries one long line.
std::string complete_file() {
  std::vector<std::string> order;
  for (const Key& k : all_keys) {
    bool seen = false;
    // This linear search through the sections seen so far only has to dedupe about sixty section
    // names, and it keeps their first-seen order.
    for (const std::string& s : order) seen = seen || s == k.section;
    if (!seen) order.push_back(k.section);
  }
  std::string text;
  for (const std::string& s : order) {
    text += "[" + s + "]\r\n";
    for (const Key& k : all_keys) {
      if (s != k.section) continue;
      std::string v = k.value;
      if (std::string(k.key) == "pax_pos") v = std::string(136, '1');
      text += std::string(k.key) + "=" + v + "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

// A scratch simulator folder: Gauges/Korvale.ini under a fixed name in the system temp directory,
// holding the bytes of complete_file. It lives for one benchmark run. The destructor removes the
// whole tree and takes errors through an error_code, so a failed removal does not throw out of a
// destructor.
struct Folder {
  std::filesystem::path root;
  std::string ini;
  std::string bytes;
  // The Gauges directory must exist before the ofstream opens the file inside it. The file is
  // opened in binary mode so the CRLF pairs are written byte for byte, with no newline
  // translation.
  Folder() {
    root = std::filesystem::temp_directory_path() / "korvale-panel-bench";
    std::filesystem::create_directories(root / "Gauges");
    ini = (root / "Gauges" / "Korvale.ini").string();
    bytes = complete_file();
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << bytes;
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

// One slot per all_keys entry, at the same index. In read mode other_sections stores each key's
// value here, and in write mode it writes the slot back out.
int32_t sink[sizeof all_keys / sizeof all_keys[0]];

// Walks every table key except those of the UNIT SYSTEM and OPTIONS sections, which the cycle's
// own section tables handle. For each key it opens a SectionIo in the given mode on the parsed
// file and passes the key, its sink slot and its default text.
void other_sections(PanelState& ps, SectionIo::Mode mode) {
  for (std::size_t i = 0; i < sizeof all_keys / sizeof all_keys[0]; ++i) {
    const Key& k = all_keys[i];
    if (is_built_section(k.section)) continue;
    SectionIo io{mode, &ps.file, k.section};
    io.integer(k.key, sink[i], k.value, 20);
  }
}

// One timed pass stands for one flight. It resets the cockpit, connects with the test host pointed
// at the scratch folder, reads and writes every section and saves the file. durable is passed to
// save_profile, so the two registered variants differ only in that flag. Events are cleared each
// pass so the reserved buffer never has to grow.
void connect_disconnect(benchmark::State& state, bool durable) {
  Folder folder;
  install_test_host();
  test_host().simulator_folder = folder.root.string();
  test_host().tokens[Token::TickCount] = 100;
  test_host().events.reserve(1 << 16);
  int flip = 0;
  for (auto _ : state) {
    reset_cockpit();
    Cockpit& c = cockpit();
    connect_cockpit(c);
    other_sections(c.panel, SectionIo::Mode::Read);
    // The flip alternates between 1 and 0, so every save carries a value that differs from the
    // file on disk.
    c.options.sound = (++flip) & 1;  // one switch moved during the flight
    other_sections(c.panel, SectionIo::Mode::Write);
    // The two built sections are written after the others, with the cycle's own section tables, as
    // a disconnect would write them.
    write_section(c.panel, "UNIT SYSTEM", unit_system_section, c.units);
    write_section(c.panel, "OPTIONS", options_section, c.options);
    if (!save_profile(c.panel.file, c.panel.path, durable)) state.SkipWithError("save failed");
    test_host().events.clear();
  }
  // The bytes processed are iterations times the file size, the same formula BM_PlainReadWrite
  // uses, so the two throughput figures compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(folder.bytes.size()));
  uninstall_test_host();
}

void BM_ConnectDisconnect(benchmark::State& state) { connect_disconnect(state, true); }
void BM_ConnectDisconnectNoDiskFlush(benchmark::State& state) { connect_disconnect(state, false); }

// (a) the same bytes read once and written once, nothing else.
void BM_PlainReadWrite(benchmark::State& state) {
  Folder folder;
  // The copy goes to a separate file so the source file stays the same for every pass. The buffer
  // has 16 spare bytes so a single fread takes in the whole file, and n is the count actually read
  // and then written.
  const std::string out = (folder.root / "Gauges" / "copy.ini").string();
  std::string buffer(folder.bytes.size() + 16, '\0');
  for (auto _ : state) {
    std::FILE* in = std::fopen(folder.ini.c_str(), "rb");
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    std::fclose(in);
    std::FILE* o = std::fopen(out.c_str(), "wb");
    std::fwrite(buffer.data(), 1, n, o);
    std::fclose(o);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(folder.bytes.size()));
}

// (b) every key read by loading and parsing the file again.
void BM_FreshParsePerKey(benchmark::State& state) {
  // Each key gets a fresh ProfileFile and a new load, so nothing parsed for one key carries over
  // to the next. Every pass therefore costs one full file read and parse per table entry.
  Folder folder;
  for (auto _ : state) {
    char value[32];
    for (const Key& k : all_keys) {
      ProfileFile f;
      load_profile(f, folder.ini);
      profile_get(f, k.section, k.key, k.value, value, sizeof value);
      benchmark::DoNotOptimize(value);
    }
  }
}

// The work in memory alone: parse, every key read and written, serialise.
void BM_InMemoryOnly(benchmark::State& state) {
  // No folder and no test host here: the same bytes are parsed into one PanelState that is reused
  // across passes. Options and Units are built new each pass, then read and written back around
  // the other sections, and the serialised text is kept alive so the serialisation is not
  // optimised away.
  const std::string bytes = complete_file();
  PanelState ps;
  for (auto _ : state) {
    parse_profile(ps.file, bytes);
    other_sections(ps, SectionIo::Mode::Read);
    Options o;
    Units u;
    read_section(ps, "OPTIONS", options_section, o);
    read_section(ps, "UNIT SYSTEM", unit_system_section, u);
    other_sections(ps, SectionIo::Mode::Write);
    write_section(ps, "OPTIONS", options_section, o);
    write_section(ps, "UNIT SYSTEM", unit_system_section, u);
    benchmark::DoNotOptimize(serialise_profile(ps.file));
  }
}

}  // namespace

// All five report in microseconds. The in-memory run comes first, then connect and disconnect with
// and without the flush, then the two baselines, (a) and (b).
BENCHMARK(BM_InMemoryOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectDisconnect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectDisconnectNoDiskFlush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreshParsePerKey)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
