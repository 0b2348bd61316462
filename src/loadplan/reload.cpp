/*
 * Writes the dispatch load and a fixed cockpit setup into the simulator's aircraft configuration
 * and flight file through the profile helpers, then restarts the simulator on that flight file.
 * prepare_flight_file fills the flight file's fixed sections, taking the title from an override
 * option or querying the simulator for it. reload_aircraft puts per-station weights into the
 * configuration, and the payload list and tank percentages into the flight file. It saves both
 * before showing the confirmation window and launching.
 */
#include "loadplan/reload.h"

#include <cstdio>

#include "host/host.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {
// %f gives six decimals, so 165 becomes 165.000000.
std::string fixed(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  return buf;
}

// Station arm texts after the weight, zones A..D then holds F1, F2, A1.
constexpr const char* StationArms[7] = {
    ", 45.0, 0.0, 2.5, Cabin Zone A ",  ", 20.0, 0.0, 2.5, Cabin Zone B ", ", -5.0, 0.0, 2.5, Cabin Zone C ",
    ", -30.0, 0.0, 2.5, Cabin Zone D ", ", 20.0, 0.0, -2.5, F1 Cargo ",    ", -20.0, 0.0, -2.5, F2 Cargo ",
    ", -30.0, 0.0, -2.5, A1 Cargo ",
};
}  // namespace

std::string aircraft_title(const char* override_option, const char* simulator_title) {
  // An override counts only when it is non-null, non-empty and does not begin with '0'. A
  // simulator title that begins with a blank is treated as missing.
  if (override_option != nullptr && override_option[0] != '0' && override_option[0] != '\0') return override_option;
  if (simulator_title == nullptr || simulator_title[0] == '\0' || simulator_title[0] == ' ') return "QX Korvale";
  return simulator_title;
}

void set_flight_file_fixed(ProfileFile& flt, bool engine1_running, bool engine2_running, const std::string& title) {
  profile_set(flt, "Panels", "Panel.On", "True");
  profile_set(flt, "Window.1", "Active", "True");
  profile_set(flt, "Panel.1", "ScreenUniCoords", "0, 0, 8192, 6144");
  profile_set(flt, "Panel.1", "UndocCoords", "0, 0, 0, 0");
  profile_set(flt, "Panel.1", "Visible", "True");
  profile_set(flt, "Panel.1", "ID", "10000");
  profile_set(flt, "Panel.1", "ViewsOn", "1");
  const bool running[2] = {engine1_running, engine2_running};
  const char* sections[2] = {"Engine Parameters.1.0", "Engine Parameters.2.0"};
  // Each engine section gets lever and RPM values matching whether that engine is burning now: 1,
  // 1 and 0.55 when running, 0, 0 and 0.0 otherwise.
  for (int e = 0; e < 2; ++e) {
    profile_set(flt, sections[e], "PropellerLeverPct", running[e] ? "1" : "0");
    profile_set(flt, sections[e], "MixtureLeverPct", running[e] ? "1" : "0");
    profile_set(flt, sections[e], "Pct Engine RPM", running[e] ? "0.55" : "0.0");
  }
  profile_set(flt, "Fuel.0", "TankSelector", "Center");
  profile_set(flt, "Fuel.0", "TankSelector1", "All");
  profile_set(flt, "Plane.0", "Aircraft", title);
}

void set_station_loads(ProfileFile& cfg, const LoadFigures& f) {
  for (int k = 0; k < 7; ++k) {
    // Indices 0..3 are cabin zones A..D, and 4..6 are holds F1, F2 and A1, which all get the same
    // one-third baggage weight. Each station_load.k key gets the weight text followed by that
    // station's arm text.
    const double weight = k < ZoneCount ? f.zone_weight[k] : f.hold_weight;
    const std::string key = "station_load." + std::to_string(k);
    profile_set(cfg, "weight_and_balance", key, fixed(weight) + StationArms[k]);
  }
}

void set_flight_file_load(ProfileFile& flt, const LoadState& s, const LoadFigures& f) {
  char payload[256];
  std::snprintf(payload, sizeof payload, "%f, %f, %f, %f, %f, %f, %f", f.zone_weight[0], f.zone_weight[1],
                f.zone_weight[2], f.zone_weight[3], f.hold_weight, f.hold_weight, f.hold_weight);
  profile_set(flt, "Payload.0", "PayloadList", payload);
  double centre = 0.0, mains = 100.0;
  // Fuel fills both mains before the centre. Below 18532 lb each main gets half the fuel as a
  // percentage of 9266 lb, so 9266 lb gives 50 in each. From 18532 lb up the mains show 100 and
  // the centre shows the excess as a percentage of 20596 lb, so 30000 lb gives 55.68.
  if (s.fuel_load < MainTanksFuel) {
    mains = s.fuel_load * 0.5 * 100.0 * 0.00010792143319663285;
  } else {
    centre = (s.fuel_load - MainTanksFuel) * 100.0 * 0.00004855311711011847;
  }
  profile_set(flt, "Fuel.0", "Center", fixed(centre));
  profile_set(flt, "Fuel.0", "LeftMain", fixed(mains));
  profile_set(flt, "Fuel.0", "RightMain", fixed(mains));
}

void prepare_flight_file(const char* override_option) {
  const char* title = nullptr;
  const PanelServices* host = host_services();
  // The simulator title is queried only when no override applies; otherwise title stays null and
  // aircraft_title returns the override.
  if (override_option == nullptr || override_option[0] == '0') {
    if (host != nullptr && host->execute_calculator_code != nullptr)
      host->execute_calculator_code("(A:TITLE,string)", nullptr, nullptr, &title);
  }
  const std::string path = resolve_sim_path(ReloadFlightName);
  ProfileFile flt;
  // The load result is not checked here; the sections are set and saved whatever it returns.
  load_profile(flt, path);
  set_flight_file_fixed(flt, token(Token::Engine1Combustion) != 0.0, token(Token::Engine2Combustion) != 0.0,
                        aircraft_title(override_option, title));
  save_profile(flt, path);
}

bool reload_aircraft(const LoadState& s) {
  const LoadFigures f = load_figures(s);
  const std::string cfg_path = resolve_sim_path(AircraftCfgName);
  ProfileFile cfg;
  // The aircraft configuration is the simulator's own: never created here.
  if (!load_profile(cfg, cfg_path) || cfg.unreadable) return false;
  const std::string flt_path = resolve_sim_path(ReloadFlightName);
  ProfileFile flt;
  // Unlike the configuration, a flight file that fails to load does not stop the reload; only an
  // unreadable one does.
  load_profile(flt, flt_path);
  if (flt.unreadable) return false;
  set_station_loads(cfg, f);
  set_flight_file_load(flt, s, f);
  // The configuration is saved first, so if the flight file save then fails, the configuration
  // already holds the new station loads.
  if (!save_profile(cfg, cfg_path) || !save_profile(flt, flt_path)) return false;
  open_window(WindowId::ReloadConfirm);
  const PanelServices* host = host_services();
  // Without a host launch entry, the files and the confirmation window are already in place but
  // false is returned. A non-zero launch result counts as started.
  if (host == nullptr || host->launch == nullptr) return false;
  return host->launch(SimulatorProgram, ReloadFlightName) != 0;
}
