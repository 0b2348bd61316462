// The frame loop allocates nothing: this program replaces the global
// allocator with one that counts, connects the cockpit and runs frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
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
