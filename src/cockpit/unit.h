// One row of the cockpit's list of units, and the plans the cycle runs that
// are built from the rows at compile time.
//
// A unit is one piece of the cockpit that System_Simulator drives: what it
// does at connect (its init, its panel-state section read before or after the
// init), its update steps with their numbers in the 46-step frame, and what it
// does at disconnect (its section written back, or something released). The
// rows stand in the cockpit's connect order; the update plan orders their
// steps by step number (rows sharing a step keep their list order); the
// disconnect plan follows a separate list of names, because the cockpit
// writes its sections back in an order of its own.
//
//   unit("electrical")
//       .init(call<init_electrical, &Cockpit::electrical>)
//       .section("ELECTRIC", call<electric_section, &Cockpit::electrical>)
//       .step(5, update_electrical),
//
// check_units() finds the faults a list can have (a section read at connect
// that disconnect never writes, a name twice in the disconnect order, a step
// outside 1..46, ...); the cockpit's list is checked by a static_assert, so
// such a list does not build.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "frame/section_io.h"

struct Cockpit;

using CockpitFn = void (*)(Cockpit&);
using SectionFn = void (*)(SectionIo&, Cockpit&);

constexpr int FirstStep = 1;
constexpr int LastStep = 46;
constexpr int MaxStepsPerUnit = 3;

// Whether a function was given is kept as a flag beside it: a function's
// address compared with null is not a constant expression in every build
// (the sanitizer builds), and the list is checked at compile time.
struct UnitStep {
  int number = 0;  // 1..46
  CockpitFn run = nullptr;
  bool has_run = false;
};

struct Unit {
  std::string_view name;
  CockpitFn init_fn = nullptr;
  bool init_after_section = false;  // the init works from the values the file gave
  std::string_view section_name;    // panel-state section, read at connect, written at disconnect
  SectionFn describe = nullptr;     // the section's keys, bound to the unit's record
  CockpitFn release_fn = nullptr;   // released at disconnect, after the section is written
  bool has_init = false;
  bool has_describe = false;
  bool has_release = false;
  std::array<UnitStep, MaxStepsPerUnit> steps{};
  int step_count = 0;
  bool too_many_steps = false;
  bool given_twice = false;  // an init, a section or a release given a second time

  // The builder the list is written with; each returns the row extended.
  constexpr Unit init(CockpitFn f) const {
    Unit u = *this;
    u.given_twice = u.given_twice || u.has_init;
    u.init_fn = f;
    u.has_init = true;
    u.init_after_section = !section_name.empty();
    return u;
  }
  // `name_in_file` is a literal: the cycle hands it to the profile reader as text.
  constexpr Unit section(const char* name_in_file, SectionFn f) const {
    Unit u = *this;
    u.given_twice = u.given_twice || !u.section_name.empty();
    u.section_name = name_in_file;
    u.describe = f;
    u.has_describe = true;
    return u;
  }
  // A section named without its keys (a fault the check reports).
  constexpr Unit section(const char* name_in_file, std::nullptr_t) const {
    Unit u = section(name_in_file, SectionFn{});
    u.has_describe = false;
    return u;
  }
  constexpr Unit step(int number, CockpitFn f) const {
    Unit u = *this;
    if (u.step_count == MaxStepsPerUnit) {
      u.too_many_steps = true;
    } else {
      u.steps[static_cast<std::size_t>(u.step_count++)] = {number, f, true};
    }
    return u;
  }
  // A step without its work (a fault the check reports).
  constexpr Unit step(int number, std::nullptr_t) const {
    Unit u = step(number, CockpitFn{});
    if (!u.too_many_steps) u.steps[static_cast<std::size_t>(u.step_count - 1)].has_run = false;
    return u;
  }
  // Work done at the unit's place in the disconnect order, which is named by
  // the unit's name.
  constexpr Unit at_disconnect(CockpitFn f) const {
    Unit u = *this;
    u.given_twice = u.given_twice || u.has_release;
    u.release_fn = f;
    u.has_release = true;
    return u;
  }

  // The name this unit answers to in the disconnect order: its section, or
  // its own name when it only releases something; empty when it does
  // nothing at disconnect.
  constexpr std::string_view disconnect_name() const {
    if (!section_name.empty()) return section_name;
    if (has_release) return name;
    return {};
  }
};

constexpr Unit unit(std::string_view name) {
  Unit u;
  u.name = name;
  return u;
}

// Binds a function of one record of the aggregate (or a section describing
// it) to the whole aggregate: call<init_electrical, &Cockpit::electrical>.
template <auto Fn, auto Member>
void call(Cockpit& c) {
  Fn(c.*Member);
}
template <auto Fn, auto Member>
void call(SectionIo& io, Cockpit& c) {
  Fn(io, c.*Member);
}
// A unit that reads an inputs record: the cycle fills the record from the
// aggregate and the simulator and hands the unit its own record and the
// inputs, nothing else: call_with<update_stall_warning, &Cockpit::stall, stall_inputs>.
template <auto Fn, auto Member, auto Inputs>
void call_with(Cockpit& c) {
  Fn(c.*Member, Inputs(c));
}

// ---- Checks ------------------------------------------------------------------------------

enum class UnitFault {
  None,
  UnnamedUnit,          // a row without a name
  UnitNamedTwice,       // two rows with one name
  SectionWithoutKeys,   // a section name without the function that describes it
  SectionNeverWritten,  // read at connect, missing from the disconnect order
  ReleaseNeverRun,      // disconnect work of a unit missing from the disconnect order
  NamedTwiceInOrder,    // one name twice in the disconnect order
  StepOutOfRange,       // a step number outside 1..46
  StepWithoutWork,      // a step without its function
  TooManySteps,         // more than MaxStepsPerUnit steps in one row
  GivenTwice,           // a second init, section or release in one row (one unit, one of each)
};

struct UnitCheck {
  UnitFault fault = UnitFault::None;
  std::size_t row = 0;  // the row (or the disconnect order's entry) at fault
};

template <std::size_t N, std::size_t M>
constexpr UnitCheck check_units(const std::array<Unit, N>& units,
                                const std::array<std::string_view, M>& disconnect_order) {
  for (std::size_t i = 0; i < M; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (disconnect_order[j] == disconnect_order[i]) return {UnitFault::NamedTwiceInOrder, i};
    }
  }
  for (std::size_t u = 0; u < N; ++u) {
    const Unit& row = units[u];
    if (row.name.empty()) return {UnitFault::UnnamedUnit, u};
    for (std::size_t v = 0; v < u; ++v) {
      if (units[v].name == row.name) return {UnitFault::UnitNamedTwice, u};
    }
    if (!row.section_name.empty() && !row.has_describe) return {UnitFault::SectionWithoutKeys, u};
    if (row.too_many_steps) return {UnitFault::TooManySteps, u};
    if (row.given_twice) return {UnitFault::GivenTwice, u};
    for (int s = 0; s < row.step_count; ++s) {
      const UnitStep& step = row.steps[static_cast<std::size_t>(s)];
      if (step.number < FirstStep || step.number > LastStep) return {UnitFault::StepOutOfRange, u};
      if (!step.has_run) return {UnitFault::StepWithoutWork, u};
    }
    const std::string_view at = row.disconnect_name();
    if (at.empty()) continue;
    bool listed = false;
    for (const std::string_view& name : disconnect_order) listed = listed || name == at;
    if (!listed) return {row.section_name.empty() ? UnitFault::ReleaseNeverRun : UnitFault::SectionNeverWritten, u};
  }
  return {};
}

// For a static_assert on a list: the compiler's message names the fault and
// the row (counted from 0) in the template arguments.
template <UnitFault Fault, std::size_t Row>
constexpr bool no_unit_fault() {
  static_assert(Fault == UnitFault::None, "the list of units has a fault: see the template arguments");
  return true;
}

// ---- Plans -------------------------------------------------------------------------------

struct PlannedStep {
  int number = 0;
  std::size_t unit = 0;  // the row it comes from
  CockpitFn run = nullptr;
};

template <std::size_t N>
constexpr std::size_t count_steps(const std::array<Unit, N>& units) {
  std::size_t n = 0;
  for (const Unit& u : units) n += static_cast<std::size_t>(u.step_count);
  return n;
}

// Every step of every row, by step number; rows that share a number keep
// their list order. Steps outside 1..46 are left out (check_units refuses
// them).
template <std::size_t Steps, std::size_t N>
constexpr std::array<PlannedStep, Steps> plan_updates(const std::array<Unit, N>& units) {
  std::array<PlannedStep, Steps> plan{};
  std::size_t k = 0;
  for (int number = FirstStep; number <= LastStep; ++number) {
    for (std::size_t u = 0; u < N; ++u) {
      for (int s = 0; s < units[u].step_count; ++s) {
        const UnitStep& step = units[u].steps[static_cast<std::size_t>(s)];
        if (step.number == number && k < Steps) plan[k++] = {number, u, step.run};
      }
    }
  }
  return plan;
}

template <std::size_t N>
constexpr std::size_t count_disconnecting(const std::array<Unit, N>& units) {
  std::size_t n = 0;
  for (const Unit& u : units) n += u.disconnect_name().empty() ? 0 : 1;
  return n;
}

// The rows with disconnect work, in the disconnect order; rows answering to
// one name (units that share a section) keep their list order. Names no row
// answers to are units the cockpit does not have yet: they write nothing.
template <std::size_t Count, std::size_t N, std::size_t M>
constexpr std::array<std::size_t, Count> plan_disconnect(const std::array<Unit, N>& units,
                                                         const std::array<std::string_view, M>& disconnect_order) {
  std::array<std::size_t, Count> plan{};
  std::size_t k = 0;
  for (const std::string_view& name : disconnect_order) {
    for (std::size_t u = 0; u < N; ++u) {
      if (!name.empty() && units[u].disconnect_name() == name && k < Count) plan[k++] = u;
    }
  }
  return plan;
}
