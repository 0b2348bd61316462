// The frame loop allocates nothing: this program replaces the global
// allocator with one that counts, connects the cockpit and runs frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "support/cockpit_fixture.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

class FrameAllocation : public CockpitTest {};

TEST_F(FrameAllocation, FramesAllocateNothing) {
  connect();
  run_seconds(2);  // let every unit settle
  // The test host records events in a vector: give it room so that only the
  // module's own allocations are counted.
  host().events.reserve(1 << 20);
  // It also keeps the shown windows in a set, which allocates a node when a
  // window opens (the get-started window at the end of the splash): those
  // windows are shown beforehand.
  host().windows.insert(WindowId::GetStarted);
  host().windows.insert(WindowId::DropMenu);
  const long before = allocations.load();
  for (int f = 0; f < 18 * 120; ++f) {
    host().tokens[Token::TickCount] += 1;
    host().tokens[Token::SimulationTime] += 1.0 / 18.0;
    for (int i = 0; i < GaugeCount; ++i) {
      GaugeHeader* g = Linkage.gauges[i];
      if (g->callback != nullptr) g->callback(g, Service::BeforeUpdate, 0);
      for (int e = 0; e < g->element_count; ++e) {
        ElementDef& el = g->elements[e];
        if (el.value) el.value(&el);
        if (el.text) el.text(&el);
      }
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

// The performance management coupled in the climb, sequencing every frame
// with its WPTS page drawn, and PLAN rebuilds: nothing allocated either.
TEST_F(FrameAllocation, PmsCoupledFramesAndRebuildsAllocateNothing) {
  connect();
  run_seconds(2);
  host().events.reserve(1 << 20);
  host().windows.insert(WindowId::GetStarted);
  host().windows.insert(WindowId::DropMenu);
  host().tokens[Token::IndicatedAltitude] = 15000;
  host().tokens[Token::GroundSpeed] = 150;
  PmsState& s = c().pms;
  set_gross_weight(s, 150, false);
  set_trip(s, 1000);
  build_profile(s, 0);
  s.page = PmsPage::Waypoints;
  c().dfgs.altitude_preselect = 35000;
  const long before = allocations.load();
  for (int f = 0; f < 18 * 10; ++f) {
    host().tokens[Token::TickCount] += 1;
    c().electrical.power_state = 1;
    c().dfgs.pms_coupled = 1;
    s.last_sequence_tick = -1e9;
    for (int i = 0; i < GaugeCount; ++i) {
      GaugeHeader* g = Linkage.gauges[i];
      if (g->callback != nullptr) g->callback(g, Service::BeforeUpdate, 0);
      if (g->callback != nullptr && std::strcmp(g->name, "PMS") == 0) g->callback(g, Service::BeforeDraw, 0);
    }
    build_profile(s, 250);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(s.profile.count, 0);
}
