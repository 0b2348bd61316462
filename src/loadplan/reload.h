// Reloading the aircraft with the dispatch load. The simulator takes payload
// and fuel only from its aircraft configuration and flight files, so the
// load is written into those files and the simulator is started again on the
// prepared flight file.
#pragma once

#include <cstdint>
#include <string>

#include "loadplan/weight_balance.h"

struct ProfileFile;

constexpr const char* AircraftCfgName = ".\\SimObjects\\Airplanes\\QX Korvale\\Aircraft.cfg";
constexpr const char* ReloadFlightName = ".\\RA80Deruve.FLT";
constexpr const char* SimulatorProgram = ".\\fsx.exe";

// The aircraft title for the flight file: the "aircraft_update_override"
// option unless it begins with '0'; then the simulator's own title, where an
// empty title or one beginning with a blank becomes "QX Korvale".
std::string aircraft_title(const char* override_option, const char* simulator_title);

// The fixed sections of the flight file (panels, window, engines as they run
// now, tank selectors, aircraft title).
void set_flight_file_fixed(ProfileFile& flt, bool engine1_running, bool engine2_running, const std::string& title);

// The station loads of the cabin zones and holds, section
// "weight_and_balance" of the aircraft configuration.
void set_station_loads(ProfileFile& cfg, const LoadFigures& f);
// The payload list and the tank levels (percent of each tank) of the flight file.
void set_flight_file_load(ProfileFile& flt, const LoadState& s, const LoadFigures& f);

// Connect: the fixed sections written into the flight file (one save).
void prepare_flight_file(const char* override_option);

// Update FS: the station loads into the aircraft configuration, payload and
// fuel into the flight file (one save each), then the reload confirmation
// window and the simulator started on the flight file. A missing or
// unreadable aircraft configuration, or a failed save, stops it there: no
// window and no start, so a half-applied load is never shown as under way.
// Returns true when the simulator was started.
bool reload_aircraft(const LoadState& s);
