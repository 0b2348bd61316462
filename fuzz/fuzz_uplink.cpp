// libFuzzer target for the flight-plan uplink reader: any bytes are read as
// a plan file (XML, either INI form, UTF-8 or UTF-16), and whatever comes out
// must be a plan the navigation computer can take: at most 99 waypoints,
// every position on the globe, every identifier a terminated string of at
// most six characters, and an empty plan whenever a failure is reported. The
// seed corpus (fuzz/corpus/fuzz_uplink) holds the shipped sample plans.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "nav/ons.h"
#include "nav/uplink.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static nav_plan plan;
  const UplinkReport r = parse_uplink(bytes, plan);
  check(plan.count >= 0 && plan.count <= MaxUplinkWaypoints);
  check(r.taken == plan.count || r.failure != UplinkFailure::None);
  check((r.failure == UplinkFailure::None) == (plan.count > 0));
  check(r.skipped >= 0 && r.left_out >= 0);
  for (int i = 0; i < plan.count; ++i) {
    const nav_waypoint& w = plan.waypoints[i];
    check(std::isfinite(w.lat) && std::fabs(w.lat) <= 90.0);
    check(std::isfinite(w.lon) && std::fabs(w.lon) <= 180.0);
    check(memchr(w.ident, 0, sizeof w.ident) != nullptr && std::strlen(w.ident) <= 6);
  }
  double v = 0.0;
  if (parse_uplink_angle(bytes.substr(0, 64), 'N', 'S', 90.0, v)) check(std::fabs(v) <= 90.0);
  return 0;
}
