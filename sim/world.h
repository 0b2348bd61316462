// The simulator's world: one small, made-up but consistent region of
// airports, runways with their ILS, radio stations and named waypoints, read
// once from data/world/ and used for placing the aircraft, tuning radios and
// their beams, and sample flight plans. Positions are decimal degrees, north
// and east positive; headings and courses in degrees; elevations in feet.
//
// The world file is plain text, one record a line, '#' starts a comment,
// words separated by blanks, names with blanks in double quotes:
//
//   region "NAME" MAGVAR                        magnetic variation, east positive
//   airport ICAO "NAME" LAT LON ELEV MAGVAR
//   runway ICAO IDENT LAT LON HEADING_TRUE LENGTH_FT ELEV    (threshold)
//   ils ICAO RUNWAY IDENT FREQ_MHZ COURSE_MAG GLIDESLOPE_DEG
//   marker ICAO RUNWAY outer|middle|inner LAT LON
//   gate ICAO NAME LAT LON HEADING_TRUE
//   vor IDENT "NAME" FREQ_MHZ LAT LON ELEV dme|nodme
//   dme IDENT "NAME" FREQ_MHZ LAT LON ELEV
//   ndb IDENT "NAME" FREQ_KHZ LAT LON ELEV
//   waypoint IDENT LAT LON
//
// A runway, ILS, marker or gate names an airport given earlier in the file;
// an ILS or marker a runway given earlier, and a marker a runway whose ILS is
// given earlier. data/world/README.md lists what the reader refuses.
#pragma once

#include <string>
#include <vector>

struct GeoPoint {
  double lat_deg = 0.0;  // north positive
  double lon_deg = 0.0;  // east positive
};

struct Marker {
  bool present = false;
  GeoPoint position;
};

struct Ils {
  bool present = false;
  std::string ident;
  double frequency_mhz = 0.0;   // localiser
  double course_mag_deg = 0.0;  // localiser front course
  double glideslope_deg = 3.0;
  Marker outer, middle, inner;
};

struct Runway {
  std::string ident;  // "27", "09L"
  GeoPoint threshold;
  double heading_true_deg = 0.0;
  double length_ft = 0.0;
  double elevation_ft = 0.0;  // threshold
  Ils ils;
};

struct Gate {
  std::string name;
  GeoPoint position;
  double heading_true_deg = 0.0;
};

struct Airport {
  std::string icao;
  std::string name;
  GeoPoint reference;
  double elevation_ft = 0.0;
  double magvar_deg = 0.0;  // east positive
  std::vector<Runway> runways;
  std::vector<Gate> gates;
};

enum class NavaidKind { Vor, VorDme, Dme, Ndb };

struct Navaid {
  std::string ident;
  std::string name;
  NavaidKind kind = NavaidKind::Vor;
  double frequency = 0.0;  // MHz for VOR and DME, kHz for NDB
  GeoPoint position;
  double elevation_ft = 0.0;
};

struct Waypoint {
  std::string ident;
  GeoPoint position;
};

struct World {
  std::string region;
  double magvar_deg = 0.0;  // east positive
  std::vector<Airport> airports;
  std::vector<Navaid> navaids;
  std::vector<Waypoint> waypoints;
};

// Parses a world text; on a malformed line returns false with
// "FILE:LINE: what is wrong" and leaves `out` empty.
bool parse_world(const std::string& text, const std::string& file, World& out, std::string& error);
// Reads and parses a world file.
bool load_world(const std::string& path, World& out, std::string& error);

// Look-ups by name, without regard to case; null when unknown.
const Airport* find_airport(const World& world, const std::string& icao);
const Runway* find_runway(const Airport& airport, const std::string& ident);
const Gate* find_gate(const Airport& airport, const std::string& name);
const Navaid* find_navaid(const World& world, const std::string& ident);
const Waypoint* find_waypoint(const World& world, const std::string& ident);

// A named point: an airport ("LKVA", its reference point), a runway
// threshold ("LKVA/27"), a gate ("LKVA/G3"), a radio station or a waypoint.
// False when the name is unknown.
bool find_point(const World& world, const std::string& name, GeoPoint& out);

// Great-circle navigation on a spherical earth.
double distance_nm(const GeoPoint& from, const GeoPoint& to);
double initial_bearing_deg(const GeoPoint& from, const GeoPoint& to);  // true, 0..360
GeoPoint destination_point(const GeoPoint& from, double bearing_true_deg, double distance_nm);
