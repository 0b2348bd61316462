// The simulated aircraft: the token store in the host's units, the handler
// table that answers the key events the cockpit sends, and a simple,
// deterministic, closed-loop model that moves engines, gear, flaps, fuel and
// the aircraft over the earth. It is not a flight model: each quantity has one
// place where it changes, and the numbers stay consistent with each other.
//
// The model lives in sim/aircraft/, one file per system (model.h lists them).
// Extending it: a new key event gets one line in the `handlers` table of
// aircraft/events.cpp (event id -> function); a new quantity gets its token
// in host/ids.h, its starting value in aircraft_init (aircraft/model.cpp)
// and its change in one system's step function, always in the host's units
// so the module reads it exactly as from the real simulator.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int32_t TokenSlots = 4096;  // token ids the store keeps (0..4095)

struct EngineState {
  double n2_pct = 0.0;  // percent
  double n1_pct = 0.0;  // percent
  double egt_c = 15.0;
  double oil_temp_c = 15.0;
  double reverser = 0.0;  // 0 stowed .. 1 deployed
};

// What a NAV receiver hears of its station, kept for the autopilot that
// tracks the beam: the course line it flies and where the aircraft lies
// beside it. Filled each frame from the world by aircraft_radios_step.
struct NavBeam {
  bool received = false;         // a VOR or localiser on the tuned frequency, in range
  bool localiser = false;        // the station is a localiser
  bool glideslope = false;       // its glideslope is received too
  bool back_course = false;      // the aircraft is on the localiser's back-course side
  double course_true_deg = 0.0;  // VOR: the selected course; localiser: its front course
  double offset_nm = 0.0;        // beside the course line, positive left of it (fly right)
  double glidepath_ft = 0.0;     // above (+) or below (-) the glide path
  double station_nm = 0.0;       // distance to the VOR or the localiser antenna
};

struct Aircraft {
  std::array<double, TokenSlots> tokens{};
  EngineState engine[2];
  double altitude_ft = 0.0;  // the model's own altitude, mirrored into its token
  double vs_fpm = 0.0;
  double ias_kt = 0.0;
  double heading_deg = 0.0;  // true
  double magvar_deg = 2.0;   // magnetic variation where the aircraft is, east positive
  double lat_deg = 0.0;
  double lon_deg = 0.0;  // east positive
  double fuel_burned_lb = 0.0;
  double tiller = 0.0;
  bool spoilers_extended = false;  // the speed brake lever is out
  // ---- air and gear ----
  double pedal_brake[2] = {0.0, 0.0};  // the crew's toe brakes, 0..32767 (tokens 320, 321 as set)
  bool crew_brakes = false;            // brakes applied by a script through token 322
  bool autobraking = false;            // the autobrake is braking the aircraft
  bool was_on_ground = true;
  double bank_deg = 0.0;  // right wing down positive
  NavBeam nav[2];         // NAV 1 and NAV 2
  // The gear's down and up locks: the handle position last seen and the
  // time left before the legs leave their locks.
  double gear_handle_seen = 16383.0;
  double gear_unlock_s = 0.0;
  double payload_lb = 40000.0;  // passengers, bags and cargo; the gross weight adds the empty aircraft and fuel
  double clock_offset_s = 0.0;  // the cockpit clock's knobs: seconds added to the simulator's clock
  // Quantities a script has pinned: the model no longer drives them, they
  // keep the pinned value through every step and event until unpinned.
  std::array<bool, TokenSlots> pinned{};
  std::array<double, TokenSlots> pin_value{};
};

// A cold, dark aircraft parked at a gate (engines off, gear down, parking
// brake set, fuel aboard), at the given position.
void aircraft_init(Aircraft& a, double lat_deg = 47.4647, double lon_deg = 8.5492, double elevation_ft = 1416.0,
                   double heading_deg = 280.0);

// Advances the model by dt seconds of simulation time.
void aircraft_step(Aircraft& a, double dt);

struct World;
// Each frame, from the world: the NAV receivers (VOR radial or localiser and
// glideslope deviation, TO/FROM, signal and status bits, VOR bearings), the
// DME distances to the stations they are tuned to (-1 without one), the ADF
// bearing to the tuned NDB and the marker beacon overhead. A pinned token
// keeps its pinned value.
void aircraft_radios_step(Aircraft& a, const World& world);

// Answers a key event; false when the model has no handler for it.
bool aircraft_event(Aircraft& a, uint32_t id, uint32_t value);

// Token access; ids outside the store read 0 and are not written.
double aircraft_token(const Aircraft& a, int32_t id);
// Sets a token and, where the model keeps the quantity itself (altitude,
// airspeed, heading, position, N1/N2, vertical speed), the model's own copy.
bool aircraft_set_token(Aircraft& a, int32_t id, double value);

// Pins a token at a value (the model stops driving it; where the model keeps
// the quantity itself, its own copy follows) or lets the model drive it again.
// False for ids outside the store or a value that is not finite.
bool aircraft_pin(Aircraft& a, int32_t id, double value);
void aircraft_unpin(Aircraft& a, int32_t id);

// Puts the aircraft at a position: on the ground at the field elevation
// when on_ground (altitude_ft is then the elevation), else in the air at
// altitude_ft with the given indicated airspeed. Heading is true.
void aircraft_place(Aircraft& a, double lat_deg, double lon_deg, double heading_deg, double altitude_ft, bool on_ground,
                    double ias_kt = 0.0);

// Name tables (case-insensitive): token names as in host/ids.h
// ("OnGround"), event names ("GearToggle", "PanelWindowOpen"). Return -1 /
// 0 when unknown. Numbers ("60", "0x10022") are accepted too.
int32_t token_by_name(const std::string& name);
uint32_t event_by_name(const std::string& name);
const char* token_name(int32_t id);   // null when unnamed
const char* event_name(uint32_t id);  // null when unnamed

// Reloads fuel, payload and position from a flight file ([Fuel.0]
// percentages, [Payload.0] PayloadList in pounds, [SimVars.0]
// Latitude/Longitude/Altitude/Heading, [Engine Parameters.n.0]).
// Returns a short description of what was taken from the file, or an error
// text starting with "error:".
std::string aircraft_reload_from_flight(Aircraft& a, const std::string& flight_text);

// The empty aircraft's weight, pounds.
constexpr double EmptyWeightPounds = 79686.0;

// Capacities of the tanks in gallons.
constexpr double MainTankGallons = 9266.0 / 6.7;
constexpr double CenterTankGallons = 20596.0 / 6.7;
