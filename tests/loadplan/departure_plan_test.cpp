// The departure plan's lines for given inputs, and its file.
#include "loadplan/departure_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/test_host.h"

namespace {
// Splits on '\n' using getline. A last line without a newline is still returned, and empty text
// gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  return out;
}

// Whole-line exact match, so spacing, alignment and thousands separators all count.
bool has_line(const std::string& text, const std::string& want) {
  for (const std::string& l : lines_of(text))
    if (l == want) return true;
  return false;
}
}  // namespace

TEST(DeparturePlan, LinesForInputs) {
  PlanInputs empty;  // no passengers, no fuel, pounds, 0 F
  PlanInputs full;
  full.dept_sta = "KSEA";
  full.flt_no = 42;
  full.pax_count = 136;
  full.fuel_load = 39128;
  full.cg = 27.5;
  full.day = 31;
  full.hour = 7;
  full.minute = 5;
  full.oat = 59.9;
  full.fp = 29.92;
  full.pa = 433.7;
  PlanInputs metric = full;
  metric.unit_system = 1;
  metric.oat = 15.0;
  PlanInputs short_station = empty;
  short_station.dept_sta = "AB";
  PlanInputs format_station = empty;
  format_station.dept_sta = "%s%n";

  // Full case: ZFW 109606 = EOW 79686 + passengers 22440 + cargo 7480, and RMP = ZFW + fuel 39128
  // = 148734. The temperature and PA show 59.9 → 59 and 433.7 → 433. A short station is
  // right-aligned in four columns, and a station with format characters prints literally.
  struct Case {
    const char* what;
    const PlanInputs* in;
    std::string line;
  } cases[] = {
      {"default station", &empty, "////  00000  909      15       00/0000Z"},
      {"short station right-aligned", &short_station, "  AB  00000  909      15       00/0000Z"},
      {"station never a format", &format_station, "%s%n  00000  909      15       00/0000Z"},
      {"identity and time", &full, "KSEA  00042  909      15       31/0705Z"},
      {"empty PTOW and ATOW", &empty, "PTOW   79,600   ATOW   81,600"},
      {"full PTOW", &full, "PTOW  148,700   ATOW  150,700"},
      {"kilogram PTOW", &metric, "PTOW   67,400   ATOW   68,400"},
      {"temp pounds", &full, "TEMP  59F    FP 29.92 PA 433"},
      {"temp kilograms", &metric, "TEMP  15C    FP 29.92 PA 433"},
      {"empty EOW row", &empty, "EOW       79686  ZFW   79686  MZFW 117000   F1  3037       0"},
      {"full EOW row", &full, "EOW       79686  ZFW  109606  MZFW 117000   F1  3037    2493"},
      {"metric EOW row", &metric, "EOW       36144  ZFW   49716  MZFW  53070   F1  1377    1130"},
      {"full passenger row", &full, "PSGR WT   22440  FUEL  39128  *** TOT ***   F2  3037    2493"},
      {"full cargo row", &full, "CGO WT     7480  RMP  148734  MRMP 150500   MB  6078       0"},
      {"metric ballast row", &metric, "BALLAST       0  TXI     417                A1  1506    1130"},
      {"full TOW row", &full, "                 TOW  148734  MTOW 149500"},
      {"metric TOW row", &metric, "                 TOW   67464  MTOW  67812"},
      {"TOW CG", &full, "FLAPS  15        TOW CG 27.5  CNFIG F 12 P  0 C  0 Y136"},
      {"closing frame", &empty, "***************************************************************"},
      {"closeout title", &empty, "********************** LOAD CLOSEOUT DATA *********************"},
  };
  // Each expected line may appear anywhere in the text; only its presence is checked.
  for (const Case& c : cases) EXPECT_TRUE(has_line(departure_plan_text(*c.in), c.line)) << c.what << ": " << c.line;

  const std::string text = departure_plan_text(empty);
  EXPECT_EQ(text.substr(0, 17), "  DEPARTURE PLAN\n");
  EXPECT_NE(text.back(), '\n');  // the last frame line has no newline
  // 56 lines in total. The frame line that ends the text has no trailing newline, and getline
  // still counts it.
  EXPECT_EQ(lines_of(text).size(), 56u);
}

TEST(DeparturePlan, TakeoffFigures) {
  struct Case {
    double gwt, cg, oat_f, elevation;
    int v1, vr, v2, ext, ret, spd;
    double stab, reserve_epr, max_epr;
  } cases[] = {
      // At 90000 lb the speeds are the bases; CG 25 gives STAB 3.70.
      {90000, 25, 60, 5000, 99, 115, 126, 142, 157, 194, 3.696969, 2.07, 2.04},
      // Below 90000 lb the speeds fall under the bases.
      {79686, 25, 60, 5000, 92, 109, 121, 134, 149, 190, 3.696969, 2.07, 2.04},
      // 95 F: reserve EPR 1.94 - 5 x 0.0044.
      {148734, 0, 95, 0, 138, 144, 150, 185, 200, 214, 9.9, 1.918, 1.86},
  };
  // Besides the table, the same offsets hold in every case: standard EPR is maximum − 0.08,
  // standard N1 is maximum − 3.3, and reserve N1 is maximum + 2.2.
  for (const Case& c : cases) {
    const TakeoffData t = takeoff_data(c.gwt, c.cg, c.oat_f, c.elevation);
    EXPECT_EQ(t.v1, c.v1) << c.gwt;
    EXPECT_EQ(t.vr, c.vr);
    EXPECT_EQ(t.v2, c.v2);
    EXPECT_EQ(t.ext, c.ext);
    EXPECT_EQ(t.ret, c.ret);
    EXPECT_EQ(t.spd, c.spd);
    EXPECT_NEAR(t.stab, c.stab, 1e-6);
    EXPECT_NEAR(t.reserve_epr, c.reserve_epr, 1e-9);
    EXPECT_NEAR(t.max_epr, c.max_epr, 1e-9);
    EXPECT_NEAR(t.std_epr, c.max_epr - 0.08, 1e-9);
    EXPECT_NEAR(t.std_n1, t.max_n1 - 3.3, 1e-9);
    EXPECT_NEAR(t.reserve_n1 - t.max_n1, 2.2, 1e-9);
  }
}

TEST(DeparturePlan, PrintWritesThenOpensTheViewer) {
  TempFolder dir;
  install_test_host();
  // Points the simulator folder at an empty temporary folder, so the aircraft folder exists only
  // once the test creates it.
  test_host().simulator_folder = dir.path.string();
  const auto plan = dir.path / "SimObjects" / "Airplanes" / "QX Korvale" / "dept_plan.txt";

  // No aircraft folder: nothing written, no viewer on an old or missing plan.
  EXPECT_FALSE(print_departure_plan(PlanInputs{}));
  EXPECT_TRUE(test_host().launches.empty());

  std::filesystem::create_directories(plan.parent_path());
  PlanInputs in;
  in.pax_count = 10;
  EXPECT_TRUE(print_departure_plan(in));
  // The file holds exactly departure_plan_text for the same inputs, and it is written before the
  // single viewer launch.
  EXPECT_EQ(read_file(plan), departure_plan_text(in));
  ASSERT_EQ(test_host().launches.size(), 1u);
  EXPECT_EQ(test_host().launches[0].first, "notepad.exe");
  EXPECT_EQ(test_host().launches[0].second, DeparturePlanName);
  uninstall_test_host();
}
