// libFuzzer target for the world file reader: any bytes are read; a refusal
// names the file and leaves the world empty, a world that reads holds only
// records that refer to what they name, every point in it is found by its
// name, and the great-circle functions give finite answers between its points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

bool finite(const GeoPoint& p) { return std::isfinite(p.lat_deg) && std::isfinite(p.lon_deg); }

void check_geo(const GeoPoint& a, const GeoPoint& b) {
  const double d = distance_nm(a, b);
  const double bearing = initial_bearing_deg(a, b);
  check(std::isfinite(d) && d >= 0.0 && d <= 3440.065 * 3.1416);
  check(std::isfinite(bearing) && bearing >= 0.0 && bearing < 360.0);
  const GeoPoint to = destination_point(a, bearing, d);
  check(finite(to) && std::fabs(to.lat_deg) <= 90.0 && std::fabs(to.lon_deg) <= 180.0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  World world;
  std::string error;
  if (!parse_world(text, "fuzz.txt", world, error)) {
    check(error.rfind("fuzz.txt:", 0) == 0);
    check(world.region.empty() && world.airports.empty() && world.navaids.empty() && world.waypoints.empty());
    return 0;
  }
  GeoPoint previous;
  GeoPoint found;
  for (const Airport& a : world.airports) {
    check(find_airport(world, a.icao) == &a);
    check(find_point(world, a.icao, found) && finite(found));
    for (const Runway& r : a.runways) {
      check(find_runway(a, r.ident) == &r);
      check(find_point(world, a.icao + "/" + r.ident, found));
      check(!r.ils.middle.present || r.ils.present);
      check_geo(previous, r.threshold);
      previous = r.threshold;
    }
    for (const Gate& g : a.gates) {
      check(find_gate(a, g.name) == &g);
      check(find_point(world, a.icao + "/" + g.name, found));
    }
  }
  for (const Navaid& n : world.navaids) {
    check(find_navaid(world, n.ident) == &n);
    check(find_point(world, n.ident, found));
    check_geo(previous, n.position);
    previous = n.position;
  }
  for (const Waypoint& w : world.waypoints) {
    check(find_waypoint(world, w.ident) == &w);
    check(find_point(world, w.ident, found));
    check_geo(w.position, previous);
  }
  return 0;
}
