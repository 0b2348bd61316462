// The ACARS flight-plan uplink: the simulator's flight-plan file named after
// the two stations and the flight number, read into the navigation
// computer's uplink plan.
//
// The file is "dept-dest-N.PLN" (lower-case stations right-aligned in four
// characters, the flight number in plain decimal) in the configured folder,
// or else in the documents folder's "Flight Simulator X Files". Three forms
// are read:
// - XML as the simulator writes it: every ATCWaypoint element gives one
//   waypoint, from its own WorldPosition ("N47° 26' 56.40",W122° 18' 34.20",...")
//   and its ICAOIdent (at most 5 characters) or, without one, its id
//   attribute (at most 6). UTF-8 with or without a byte-order mark, UTF-16,
//   any line ends, any other elements.
// - INI, section "flightplan", keys "waypoint.0", "waypoint.1", ...: either
//   ", IDENT, , IDENT, TYPE, N47* 26.94', W122* 18.57', ..." or
//   "IDENT, TYPE, N47* 26.94', W122* 18.57', ...".
// A waypoint whose position cannot be read (no position, no hemisphere
// letter, beyond 90 or 180 degrees, minutes or seconds of 60 or more) is
// skipped on its own; the plan holds at most 99, later ones are left out.
// Both are told to the host as a note.
//
// The XML goes through pugixml, parsed in place in the file's bytes.
//
// The read runs on the one frame the CDU enters its uplink result page; it
// is the one place of the ACARS unit that allocates (the file's bytes, the
// XML parser's tree and, for the INI forms, the profile reader's line table).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct nav_plan;
struct PresentPosition;

// Why a read gave no plan; the CDU shows the text on the failure page.
enum class UplinkFailure : int32_t {
  None = 0,
  FileNotFound,  // no file of that name, no name (stations unset or odd, path too long), not a file, unreadable
  FileDamaged,   // not text, or XML cut short or malformed
  NoWaypoints,   // read, but not one waypoint with a readable position
  FileTooLarge,  // over MaxUplinkBytes, refused before reading
};
// Line 7 of the failure page, 16 characters ("FILE NOT FOUND  "); blank for None.
const char* uplink_failure_text(UplinkFailure failure);

// A flight plan is a few kilobytes; anything over this is refused unread.
constexpr std::size_t MaxUplinkBytes = 1024u * 1024u;
// A path the module names is at most this long (the host's own path limit,
// terminator included); a name that does not fit names no file.
constexpr std::size_t MaxUplinkPath = 260;
constexpr int32_t MaxUplinkWaypoints = 99;

// Where the plan file is looked for.
struct UplinkRequest {
  const char* dept_sta = "////";
  const char* dest_sta = "////";
  int32_t flt_no = 0;
  bool folder_override = false;      // the "acars_fp_path_override" option
  const char* override_folder = "";  // "acars_flightplan_path"; relative to the simulator folder unless absolute
  const char* documents_folder = "";
  const char* simulator_folder = "";
};

// What one read met.
struct UplinkReport {
  UplinkFailure failure = UplinkFailure::None;
  int32_t taken = 0;     // waypoints in the plan
  int32_t skipped = 0;   // waypoint entries without a readable position
  int32_t left_out = 0;  // readable waypoints after the 99th
};

// "ksea-kpdx-123.PLN" into `out`; false (out empty) when a station is empty
// or holds anything but letters and digits (the unset "////" included), or
// the number is outside 0..99999.
bool uplink_file_name(const char* dept_sta, const char* dest_sta, int32_t flt_no, char (&out)[32]);
// The folder and the file name joined; false when no file can be named.
bool uplink_file_path(const UplinkRequest& request, char (&out)[MaxUplinkPath]);

// Reads the plan from the file's bytes into `plan` (cleared first); the legs
// are not computed. On a failure the plan is left empty.
UplinkReport parse_uplink(std::string_view bytes, nav_plan& plan);

// The whole request: clears the plan, names and reads the file, and computes
// the legs from the present position (the first leg starts there). Notes the
// host on a failure and on waypoints skipped or left out.
UplinkReport read_uplink(nav_plan& plan, const UplinkRequest& request, PresentPosition position);

// One position text ("N47° 26' 56.40\"" or "W122* 18.57'"): hemisphere
// letter, degrees, optional minutes and seconds; degrees north or west
// positive. False when it cannot be read or lies beyond `max_degrees`.
bool parse_uplink_angle(std::string_view text, char positive, char negative, double max_degrees, double& out);
