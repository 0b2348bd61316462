// The Omega navigation system (ONS): the aircraft's long-range area
// navigation computer. It holds three flight plans (active, supplemental and
// the ACARS uplink), computes great-circle legs on them, sequences the active
// plan's legs, executes direct-to and steers the flight guidance heading
// select while the DFGS roll mode is NAV capture or NAV track.
//
// Present position is the simulator's aircraft position; it has no Omega or
// VLF signal model. Latitudes are north positive, longitudes WEST positive
// everywhere here (east negative). Stored waypoints are in degrees; the
// present position and the direct-to origin are in radians.
//
// The control display unit that shows and edits all this is ons_cdu.h.
#pragma once

#include <cstdint>

#include "nav/ons_cdu.h"

struct DfgsState;

constexpr int NavPlanSize = 99;
constexpr int RemoteWaypointIndex = 98;  // slot 99 doubles as the REMOTE page's WPT99

// One waypoint. The plan copies, shifts and reverses whole records.
struct nav_waypoint {
  char ident[8] = {' ', ' ', ' ', ' ', ' ', ' ', 0, 0};  // up to 6 characters; blank: shown as "WPTnn"
  double lat = 0.0;                                      // degrees, north positive
  double lon = 0.0;                                      // degrees, west positive
  int32_t course = 0;                                    // great-circle course into this waypoint, 0..359 true
  double leg_distance = 0.0;                             // nm of the leg ending here, at most 9999.9
  double cumulative_distance = 0.0;                      // nm from the present position along the plan, at most 9999.9
  int32_t minutes = 0;                                   // scratch minutes of the route pages (ETA or time to go)
};

struct nav_plan {
  int32_t count = 0;                    // 0..99
  nav_waypoint waypoints[NavPlanSize];  // waypoint number n is waypoints[n - 1]
  int32_t to_index = 0;                 // the waypoint flown to; 0 before the first leg
  int32_t from_index = 0;               // the leg's origin, -1: the leg starts at direct_from
  nav_waypoint direct_from;             // lat and lon only, in RADIANS (west positive)
};

namespace OnsMode {
constexpr int32_t Manual = 0;     // M: the to-waypoint changes only by crew action
constexpr int32_t Automatic = 1;  // A: legs sequence automatically
}  // namespace OnsMode

struct OnsComputer {
  nav_plan active_plan;        // the plan flown
  nav_plan supplemental_plan;  // edited, then executed into the active plan
  nav_plan uplink_plan;        // received through ACARS, only shown and copied
  int32_t ons_mode = OnsMode::Automatic;
  int32_t remote_selection = 2;  // the REMOTE page's computation 0..3
  int32_t ent_light = 0;         // the light above the CDU's ENT key
  int32_t cdu_page = 0;          // 0: CDU off
  OnsCdu cdu;                    // the CDU's page state and display
  // The route pages' own state. Each survives page changes; a power loss
  // clears it.
  int32_t entry_page = 0;   // the page the CDU's entry_state belongs to
  int32_t tkc_target = 0;   // TRACK CHANGE: index of the direct-to waypoint
  int32_t remote_from = 0;  // REMOTE: FROM index, -1 the present position (WPT00)
  int32_t remote_to = 0;    // REMOTE: TO index, 98 is WPT99
};

// The aircraft's position, radians, longitude west positive.
struct PresentPosition {
  double lat = 0.0;
  double lon = 0.0;
};

// What the navigation step reads each frame.
struct OnsInputs {
  bool sim_frozen = false;
  bool pulse_1s_c = false;  // the navigation step runs on it
  int32_t power_state = 0;  // 0 unpowered, 1 powered, 2 source changing
  PresentPosition position;
  double true_track = 0.0;        // degrees
  double magnetic_heading = 0.0;  // degrees
};

// ---- Host conversions ------------------------------------------------------------------------
// Token 71 (metres along the meridian) to radians north, token 72 (2^48 per
// turn, east positive) to radians west positive.
double latitude_from_meridian(double metres);
double longitude_west_from_turns(double turns);
// The aircraft position now, from tokens 71 and 72.
PresentPosition present_position();

// The whole part of a real value for an integer field or a %d display,
// truncated toward zero; NaN gives 0 and the value stays inside an int32.
int32_t whole(double v);

// ---- Great circle (radians, west-positive longitudes) ---------------------------------------
// Central angle between two points, 0..pi. Coincident points give 0.
double gc_distance(double lat1, double lon1, double lat2, double lon2);
// Initial true course from point 1 to point 2, 0..2 pi. Coincident or
// antipodal points give 0; from a pole every course is the one meridian
// (pi from the north pole, 0 from the south pole).
double gc_course(double lat1, double lon1, double lat2, double lon2);
// The same with the distance `d` between the points already worked out (a
// plan's legs need both).
double gc_course(double lat1, double lon1, double lat2, double lon2, double d);
constexpr double NmPerRadian = 3437.746770784939;
constexpr double DegPerRadian = 57.29577951308232;
constexpr double MaxNavDistance = 9999.9;

// ---- Plans ------------------------------------------------------------------------------------
// Start of flight: A, all plans empty, REMOTE selection 2, CDU off.
void init_ons(OnsComputer& ons);
// A cleared waypoint: six-blank identifier, zero position, course, distances, minutes.
void clear_waypoint(nav_waypoint& w);
// Fills course, leg and cumulative distance from to_index onward; the first
// leg starts at the present position. Waypoints before to_index keep theirs.
void recompute_legs(nav_plan& plan, PresentPosition position);
// Removes waypoint number n (1..count) and recomputes; false (nothing done)
// for any other n. The to-waypoint stays the one flown to (the last one
// when the to-waypoint itself was the last).
bool delete_waypoint(nav_plan& plan, int n, PresentPosition position);
void reverse_plan(nav_plan& plan, PresentPosition position);
void clear_plan(nav_plan& plan);
// Identifiers are copied without their terminator into the cleared record.
// to_index and from_index of the destination become 0.
void copy_plan(const nav_plan& source, nav_plan& destination);
// Stores a new waypoint as number n (1-based; beyond the count appends;
// below 1 inserts first), moving the later ones down, and recomputes. A full
// plan (99 waypoints) takes nothing: false. One put in before the
// to-waypoint leaves the leg flown as it was.
bool insert_waypoint(nav_plan& plan, int n, const char* ident, double lat_deg, double lon_deg,
                     PresentPosition position);
// Direct-to the active plan's waypoint at `index` from the present position.
// False (nothing done) for an index outside the plan.
bool direct_to(OnsComputer& ons, int index, PresentPosition position);
// The supplemental plan into the active plan; the next step in A starts its first leg.
void execute_plan(OnsComputer& ons, PresentPosition position);
// A received plan (the ACARS uplink) into the supplemental plan for the crew
// to review and execute: copied, its legs from the first waypoint computed
// from the present position. The REMOTE page's WPT99 stays in slot 99 when
// the new plan leaves that slot free.
void load_supplemental_plan(OnsComputer& ons, const nav_plan& source, PresentPosition position);
// The name a waypoint is shown by: its identifier without trailing blanks,
// or "WPT%02d" with its number (index + 1) when it has none (all blanks too).
void waypoint_name(const nav_plan& plan, int index, char (&out)[8]);
bool waypoint_has_ident(const nav_waypoint& w);

// ---- The active leg ---------------------------------------------------------------------------
// The active leg's origin, radians: direct_from when from_index is -1, else
// waypoints[to_index - 1].
PresentPosition leg_from_point(const nav_plan& plan);
// The origin the steering and NAV DATA use: the present position while
// to_index < 1, else leg_from_point.
PresentPosition leg_origin(const nav_plan& plan, PresentPosition position);
PresentPosition waypoint_position(const nav_waypoint& w);  // degrees to radians
// Nautical miles, right of the active leg positive; 0 without a leg
// (to_index < 1 or past the plan's count).
double cross_track_error(const nav_plan& plan, PresentPosition position);
// Degrees -180..180, positive when the desired track lies right of the true
// track; 0 without a leg.
double track_angle_error(const nav_plan& plan, PresentPosition position, double true_track_deg);
// Degrees -180..180: true track less magnetic heading.
double drift_angle(double true_track_deg, double magnetic_heading_deg);
// Knots for time computations: 240 on the ground, else the measured ground speed.
double planning_speed(bool on_ground, double ground_speed_mps);
// Whole minutes to fly `distance_nm` at `speed_kt`, truncated; a speed too
// low to reach it within MaxTimeToGo (ground speed 0 in the air: slew,
// pause) gives MaxTimeToGo.
constexpr int32_t MaxTimeToGo = 5999;  // 99 h 59 min
int32_t time_to_go(double distance_nm, double speed_kt);
// Minutes of the UTC day of arrival: UTC minute + ttg + 60 x UTC hour.
int32_t eta_minutes(int32_t ttg, double zulu_hour, double zulu_minute);

// ---- Steps ------------------------------------------------------------------------------------
// The CDU to page 0 and no pending key; without power (power_state 0) also
// every plan erased, mode A, REMOTE selection 2, entry state 0, ENT light out.
void ons_switch_off(OnsComputer& ons, int32_t power_state);
// Update step 16, once a second on pulse_1s_c: power, legs, sequencing,
// steering of the DFGS heading select in roll modes 3 and 4 (heading-bug key
// event), and the reversion to HDG HOLD when there is no leg and the CDU is off.
void update_ons(OnsComputer& ons, const OnsInputs& in, DfgsState& dfgs);

// ---- What the HSI and the DFGS read ----------------------------------------------------------
// The HSI's ONS source: the leg's origin and to-waypoint in degrees (north,
// west positive), the cross-track error, and whether there is a leg at all.
struct OnsHsiLeg {
  bool valid = false;     // a to-waypoint inside the plan
  double from_lat = 0.0;  // degrees
  double from_lon = 0.0;
  double to_lat = 0.0;
  double to_lon = 0.0;
  double course = 0.0;          // degrees true, origin to to-waypoint, 0..360
  double cross_track_nm = 0.0;  // right positive
};
OnsHsiLeg ons_hsi_leg(const OnsComputer& ons, PresentPosition position);
// The DFGS's NAV capture / track query: cross-track distance of the active
// leg now, nautical miles, right positive.
double ons_cross_track_nm(const OnsComputer& ons, PresentPosition position);
