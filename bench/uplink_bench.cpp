// The flight-plan uplink read of a 99-waypoint plan file, beside (a) a plain
// read of the same file's bytes and (b) pugixml's parse of those bytes with
// its default options (the module parses with pugixml too, in place, and
// then takes the waypoints and computes the legs): read_uplink should cost
// within about 1.5 times (a) + (b). And a
// file over the 1 MiB limit refused: within about 2 times of opening it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

#include "nav/ons.h"
#include "nav/uplink.h"
#include "support/test_host.h"

namespace {

constexpr double Deg = 0.017453292519943295;

// A folder with a 99-waypoint plan as the simulator writes it, and one over the limit.
struct PlanFiles {
  std::filesystem::path folder;
  std::string documents, plan, large;
  PlanFiles() {
    folder = std::filesystem::temp_directory_path() / ("korvale-uplink-bench-" + std::to_string(::getpid()));
    const std::filesystem::path plans = folder / "Flight Simulator X Files";
    std::filesystem::create_directories(plans);
    documents = folder.string();
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\r\n"
        "    <FlightPlan.FlightPlan>\r\n        <Title>QVRN to QSKA</Title>\r\n";
    for (int i = 0; i < 99; ++i) {
      const std::string id = "WP" + std::to_string(i);
      s += "        <ATCWaypoint id=\"" + id +
           "\">\r\n            <ATCWaypointType>Intersection</ATCWaypointType>\r\n"
           "            <WorldPosition>N44\xC2\xB0 " +
           std::to_string(i % 60) + "' 16.83\",W21\xC2\xB0 " + std::to_string((i * 7) % 60) +
           "' 5.64\",+000000.00</WorldPosition>\r\n            <ICAO>\r\n                <ICAOIdent>" + id +
           "</ICAOIdent>\r\n            </ICAO>\r\n        </ATCWaypoint>\r\n";
    }
    s += "    </FlightPlan.FlightPlan>\r\n</SimBase.Document>\r\n";
    plan = (plans / "qvrn-qska-101.PLN").string();
    std::ofstream(plan, std::ios::binary) << s;
    large = (plans / "qvrn-qska-102.PLN").string();
    std::ofstream(large, std::ios::binary) << s << std::string(MaxUplinkBytes, ' ');
  }
  ~PlanFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

PlanFiles& files() {
  static PlanFiles f;
  return f;
}

std::string plain_read(const std::string& path) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return out;
  char chunk[16384];
  for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;) out.append(chunk, static_cast<std::size_t>(got));
  ::close(fd);
  return out;
}

UplinkRequest request(int32_t flt_no) {
  UplinkRequest r;
  r.dept_sta = "QVRN";
  r.dest_sta = "QSKA";
  r.flt_no = flt_no;
  r.documents_folder = files().documents.c_str();
  return r;
}

}  // namespace

static void BM_ReadUplink99(benchmark::State& state) {
  install_test_host();
  const UplinkRequest r = request(101);
  static nav_plan plan;
  for (auto _ : state) {
    const UplinkReport report = read_uplink(plan, r, PresentPosition{44.0 * Deg, 21.0 * Deg});
    benchmark::DoNotOptimize(report);
    if (plan.count != 99) state.SkipWithError("the plan was not read whole");
  }
  uninstall_test_host();
}
BENCHMARK(BM_ReadUplink99);

// The reader's own share: the bytes already in memory, no legs computed.
static void BM_ParseUplink99(benchmark::State& state) {
  const std::string bytes = plain_read(files().plan);
  static nav_plan plan;
  for (auto _ : state) benchmark::DoNotOptimize(parse_uplink(bytes, plan));
}
BENCHMARK(BM_ParseUplink99);

// The legs of the 99 waypoints from the present position.
static void BM_Legs99(benchmark::State& state) {
  static nav_plan plan;
  parse_uplink(plain_read(files().plan), plan);
  for (auto _ : state) recompute_legs(plan, PresentPosition{44.0 * Deg, 21.0 * Deg});
}
BENCHMARK(BM_Legs99);

// (a) the same bytes read plainly.
static void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plain_read(files().plan));
}
BENCHMARK(BM_PlainRead);

// (b) pugixml's parse of the bytes already in memory.
static void BM_PugixmlParse(benchmark::State& state) {
  const std::string bytes = plain_read(files().plan);
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
  }
}
BENCHMARK(BM_PugixmlParse);

// An oversize file refused, against opening (and closing) it.
static void BM_RefuseOversize(benchmark::State& state) {
  install_test_host();
  const UplinkRequest r = request(102);
  static nav_plan plan;
  for (auto _ : state) {
    const UplinkReport report = read_uplink(plan, r, PresentPosition{});
    benchmark::DoNotOptimize(report);
    if (report.failure != UplinkFailure::FileTooLarge) state.SkipWithError("the oversize file was not refused");
  }
  uninstall_test_host();
}
BENCHMARK(BM_RefuseOversize);

static void BM_OpenOnly(benchmark::State& state) {
  const std::string path = files().large;
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(fd);
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(BM_OpenOnly);

BENCHMARK_MAIN();
