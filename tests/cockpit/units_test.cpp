// The list of units: the faults check_units finds, the plans built from a
// list, what one row does at connect and disconnect, and the cockpit's own
// list run through the cycle.
#include "cockpit/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cockpit/cycle.h"
#include "support/cockpit_fixture.h"
#include "support/temp_folder.h"

namespace {

// Empty work functions that the plan tests tell apart only by address, comparing each planned
// step's run pointer against them.
void work_a(Cockpit&) {}
void work_b(Cockpit&) {}
void work_c(Cockpit&) {}
void work_d(Cockpit&) {}
// A section handler that does nothing, so a unit can have a section with non-null keys; a null
// handler is the SectionWithoutKeys case.
void keys(SectionIo&, Cockpit&) {}

// ---- Faults ------------------------------------------------------------------------------

struct FaultCase {
  const char* what;
  // Every case checks a list of exactly three units.
  std::array<Unit, 3> units;
  // The disconnect order names sections ("A") and units that release something ("b"), and may also
  // hold names that no unit has, such as "LATER" in the sound list.
  std::array<std::string_view, 3> order;
  UnitFault fault;
  // Index of the offending entry. For NamedTwiceInOrder it counts into the order, not into the
  // units.
  std::size_t row;
};
// Lets a failing parameter print as its description instead of raw bytes.
void PrintTo(const FaultCase& p, std::ostream* os) { *os << p.what; }

class UnitListFault : public ::testing::TestWithParam<FaultCase> {};

// check_units must report both the kind of fault and where it lies; the sound cases expect row 0.
TEST_P(UnitListFault, IsFoundWithItsRow) {
  const FaultCase& p = GetParam();
  const UnitCheck check = check_units(p.units, p.order);
  EXPECT_EQ(check.fault, p.fault);
  EXPECT_EQ(check.row, p.row);
}

// A unit with a section, one that only releases something, one that only runs a step.
const Unit sectioned = unit("a").section("A", keys).step(4, work_a);
// Has an init and a release, so it must appear in the disconnect order under its unit name "b".
const Unit releasing = unit("b").init(work_b).at_disconnect(work_b);
// Step 46 is the top of the accepted range: the cases below reject both 0 and 47.
const Unit stepping = unit("c").step(46, work_c);

// Traces: "a section read and never written" gives the order {"b","B","C"}, which lacks "A", so
// sectioned at row 1 fails. Stepping needs no place in the order because it releases nothing. Four
// steps in one unit are already TooManySteps, and a repeated unit name is reported at its second
// row.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitListFault,
    ::testing::Values(
        FaultCase{"a sound list", {sectioned, releasing, stepping}, {"A", "b", "LATER"}, UnitFault::None, 0},
        FaultCase{"two units share a section",
                  {sectioned, unit("a2").section("A", keys), stepping},
                  {"A", "b", "LATER"},
                  UnitFault::None,
                  0},
        FaultCase{"a section read and never written",
                  {releasing, sectioned, stepping},
                  {"b", "B", "C"},
                  UnitFault::SectionNeverWritten,
                  1},
        FaultCase{
            "a release never run", {sectioned, stepping, releasing}, {"A", "c", "B"}, UnitFault::ReleaseNeverRun, 2},
        FaultCase{"a name twice in the disconnect order",
                  {sectioned, releasing, stepping},
                  {"A", "b", "A"},
                  UnitFault::NamedTwiceInOrder,
                  2},
        FaultCase{"an unnamed unit", {sectioned, unit(""), stepping}, {"A", "b", "LATER"}, UnitFault::UnnamedUnit, 1},
        FaultCase{"two units of one name",
                  {sectioned, stepping, unit("a")},
                  {"A", "LATER", "x"},
                  UnitFault::UnitNamedTwice,
                  2},
        FaultCase{"a section without its keys",
                  {unit("a").section("A", nullptr), releasing, stepping},
                  {"A", "b", "LATER"},
                  UnitFault::SectionWithoutKeys,
                  0},
        FaultCase{"step 0",
                  {sectioned, unit("z").step(0, work_a), stepping},
                  {"A", "LATER", "x"},
                  UnitFault::StepOutOfRange,
                  1},
        FaultCase{"step 47",
                  {sectioned, releasing, unit("z").step(47, work_a)},
                  {"A", "b", "LATER"},
                  UnitFault::StepOutOfRange,
                  2},
        FaultCase{"a step without its work",
                  {unit("z").step(5, nullptr), sectioned, releasing},
                  {"A", "b", "LATER"},
                  UnitFault::StepWithoutWork,
                  0},
        FaultCase{"more steps than a row holds",
                  {sectioned, unit("z").step(1, work_a).step(2, work_a).step(3, work_a).step(4, work_a), stepping},
                  {"A", "LATER", "x"},
                  UnitFault::TooManySteps,
                  1},
        FaultCase{"two inits in one row",
                  {sectioned, releasing, unit("z").init(work_a).init(work_b)},
                  {"A", "b", "LATER"},
                  UnitFault::GivenTwice,
                  2},
        FaultCase{"two sections in one row",
                  {unit("z").section("A", keys).section("B", keys), releasing, stepping},
                  {"A", "B", "b"},
                  UnitFault::GivenTwice,
                  0},
        FaultCase{"two releases in one row",
                  {sectioned, unit("z").at_disconnect(work_a).at_disconnect(work_b), stepping},
                  {"A", "z", "LATER"},
                  UnitFault::GivenTwice,
                  1}));

// ---- Plans -------------------------------------------------------------------------------

TEST(UnitPlans, UpdateStepsRunByNumberAndSharedStepsInListOrder) {
  // Constexpr so that count_steps(units) can be a template argument sizing the plan.
  static constexpr std::array units = {
      unit("a").step(25, work_a).step(1, work_a),
      unit("b").init(work_b),
      unit("c").step(25, work_c),
      unit("d").step(3, work_d),
  };
  const auto plan = plan_updates<count_steps(units)>(units);
  struct Expected {
    int number;
    std::size_t unit;
    CockpitFn run;
  };
  // Steps come sorted by number. The two steps numbered 25 keep list order (unit 0 before unit 2),
  // and unit b, which has no step, is absent.
  const Expected expected[] = {{1, 0, work_a}, {3, 3, work_d}, {25, 0, work_a}, {25, 2, work_c}};
  ASSERT_EQ(plan.size(), std::size(expected));
  for (std::size_t i = 0; i < plan.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(plan[i].number, expected[i].number);
    EXPECT_EQ(plan[i].unit, expected[i].unit);
    EXPECT_EQ(plan[i].run, expected[i].run);
  }
}

TEST(UnitPlans, DisconnectFollowsTheOrderSharedSectionsInListOrderAndSkipsUnbuiltNames) {
  static constexpr std::array units = {
      unit("a").section("X", keys), unit("b").at_disconnect(work_b),
      unit("c").init(work_c),  // nothing at disconnect
      unit("d").section("X", keys), unit("e").section("Y", keys),
  };
  // Traced: "Y" gives unit e (4), "NOT BUILT" matches nothing and is skipped, "b" gives 1, and "X"
  // gives both a (0) and d (3) in list order. Unit c, with only an init, never disconnects, so
  // count_disconnecting is 4.
  static constexpr std::array<std::string_view, 4> order = {"Y", "NOT BUILT", "b", "X"};
  // The plan is only meaningful for an order that check_units accepts.
  ASSERT_EQ(check_units(units, order).fault, UnitFault::None);
  const auto plan = plan_disconnect<count_disconnecting(units)>(units, order);
  EXPECT_EQ(std::vector<std::size_t>(plan.begin(), plan.end()), (std::vector<std::size_t>{4, 1, 0, 3}));
}

// ---- One row at connect and disconnect -------------------------------------------------------

std::vector<std::string> done;
// Each logger appends to the shared `done` list, so a test can read back the exact order of
// callbacks.
void log_init(Cockpit&) { done.push_back("init"); }
void log_release(Cockpit&) { done.push_back("release"); }
// Records the direction as well: a section is read at connect and written at disconnect.
void log_keys(SectionIo& io, Cockpit&) { done.push_back(std::string(io.reading() ? "read " : "write ") + io.section); }

struct RowCase {
  const char* what;
  Unit row;
  std::vector<std::string> at_connect;
  std::vector<std::string> at_disconnect;
};
void PrintTo(const RowCase& p, std::ostream* os) { *os << p.what; }

// CockpitTest supplies the cockpit c() that the row is connected to.
class UnitRow : public CockpitTest, public ::testing::WithParamInterface<RowCase> {};

// `done` is cleared between the two calls so each list holds only that phase.
TEST_P(UnitRow, ConnectsAndDisconnectsInTheOrderItIsWritten) {
  const RowCase& p = GetParam();
  done.clear();
  connect_unit(c(), p.row);
  EXPECT_EQ(done, p.at_connect);
  done.clear();
  disconnect_unit(c(), p.row);
  EXPECT_EQ(done, p.at_disconnect);
}

// At connect, init and the section read run in the order the builder calls were written. At
// disconnect the section is written before the release. A unit that only has steps does nothing in
// either phase.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitRow,
    ::testing::Values(
        RowCase{
            "init, then the section", unit("u").init(log_init).section("S", log_keys), {"init", "read S"}, {"write S"}},
        RowCase{
            "the section, then init", unit("u").section("S", log_keys).init(log_init), {"read S", "init"}, {"write S"}},
        RowCase{"init alone", unit("u").init(log_init), {"init"}, {}},
        RowCase{"release alone", unit("u").at_disconnect(log_release), {}, {"release"}},
        RowCase{"section, then release",
                unit("u").section("S", log_keys).at_disconnect(log_release),
                {"read S"},
                {"write S", "release"}},
        RowCase{"steps only", unit("u").step(3, log_init), {}, {}}));

// ---- The cockpit's list -------------------------------------------------------------------

TEST(CockpitUnits, EveryStepOfEveryRowRunsOnceByStepNumber) {
  // Gathers (row, work) for every step declared in the cockpit's real list.
  std::vector<std::pair<std::size_t, CockpitFn>> in_rows;
  const std::span<const Unit> units = cockpit_units();
  for (std::size_t u = 0; u < units.size(); ++u) {
    for (int s = 0; s < units[u].step_count; ++s) in_rows.emplace_back(u, units[u].steps[std::size_t(s)].run);
  }
  const std::span<const PlannedStep> plan = cockpit_update_plan();
  std::vector<std::pair<std::size_t, CockpitFn>> planned;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    planned.emplace_back(plan[i].unit, plan[i].run);
    if (i == 0) continue;
    // The plan must be ordered by step number, and within one number by row.
    EXPECT_TRUE(plan[i - 1].number < plan[i].number ||
                (plan[i - 1].number == plan[i].number && plan[i - 1].unit < plan[i].unit))
        << units[plan[i].unit].name << " (step " << plan[i].number << ") after " << units[plan[i - 1].unit].name
        << " (step " << plan[i - 1].number << ")";
  }
  // Sorting both lists makes the comparison order-free: each declared step must appear in the plan
  // exactly once, and nothing more.
  std::sort(in_rows.begin(), in_rows.end());
  std::sort(planned.begin(), planned.end());
  EXPECT_EQ(planned, in_rows);
}

TEST(CockpitUnits, DisconnectWritesEverySectionConnectReadsOnce) {
  // Multisets, because two rows can share a section name and each must be counted.
  std::multiset<std::string_view> read, written;
  const std::span<const Unit> units = cockpit_units();
  for (const Unit& u : units) {
    if (!u.section_name.empty()) read.insert(u.section_name);
  }
  std::vector<std::size_t> rows;
  for (const std::size_t row : cockpit_disconnect_plan()) {
    rows.push_back(row);
    if (!units[row].section_name.empty()) written.insert(units[row].section_name);
  }
  EXPECT_EQ(written, read);
  std::sort(rows.begin(), rows.end());
  // After sorting, any equal neighbours mean a row sits twice in the disconnect plan.
  EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "a row disconnects twice";
}

// Points the simulator folder at a temporary folder and creates its Gauges subfolder, so connect
// and disconnect read and write a real ini file.
class CockpitCycle : public CockpitTest {
 protected:
  TempFolder dir;
  void SetUp() override {
    CockpitTest::SetUp();
    host().simulator_folder = dir.path.string();
    std::filesystem::create_directories(dir.path / "Gauges");
  }
  std::filesystem::path ini() const { return dir.path / "Gauges" / "Korvale.ini"; }
};

// "VARIOUS" holds the miscellaneous switches and the anti-skid switches: two
// units read it and both write their keys back into the one section.
TEST_F(CockpitCycle, UnitsSharingASectionEachTakeAndKeepTheirKeys) {
  // CRLF endings, as the file is also expected to be written back.
  write_file(ini(), "[VARIOUS]\r\npa_light=41\r\nanti_skid=116\r\n");
  connect();
  // The stored 41 is read back as Code::On.
  EXPECT_EQ(c().lights.pa_light.code, Code::On);
  EXPECT_EQ(c().hyd.anti_skid.code, 116);
  set_control(c().lights.pa_light, Code::Off);
  set_control(c().hyd.anti_skid, 115);
  disconnect();
  const std::string text = read_file(ini());
  // find equal to rfind means the header appears once, so the two units merged their keys into one
  // section.
  EXPECT_EQ(text.find("[VARIOUS]"), text.rfind("[VARIOUS]")) << text;
  // Off is written back as 109.
  EXPECT_NE(text.find("pa_light=109\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("anti_skid=115\r\n"), std::string::npos) << text;
}

}  // namespace
