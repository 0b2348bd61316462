// What the host's files share and the module's callers do not see: the
// active host, the call depth into the module and the small helpers the
// services, the frame loop and the life cycle all use.
#pragma once

#include <cstdint>
#include <string>

#include "host.h"

// The host the module's services reach (the one sim_start attached).
inline Sim* active_sim = nullptr;
// > 0 while the module is running one of our calls: window services wait.
inline int module_depth = 0;

constexpr const char* SystemSimulatorName = "System_Simulator";

// Calls one gauge service.
void call_gauge(GaugeHeader* g, int32_t service);
bool is_system_simulator(const PlacedGauge& g);
PanelWindow* window_of(Sim& sim, const PlacedGauge* gauge);
std::string window_label(const PanelWindow& w);
// Services 4 and 14 the first time a gauge instance is shown.
void load_gauge(PlacedGauge& g);
// Services for windows that opened: 4 and 14 the first time a gauge
// instance is shown (System_Simulator first), then 16.
void flush_pending(Sim& sim);
// Tokens 1, 557, 604 and the clocks from the simulator's clock.
void publish_clock(Sim& sim);

// services.cpp: the PanelServices record the module calls, and the key
// event path (window events, the aircraft, the timeline).
void fill_services(PanelServices& s);
void record_event(Sim& sim, uint32_t id, uint32_t value);

// frame.cpp: what the host draws of one shown gauge, reported in the timeline.
void draw_gauge(Sim& sim, PlacedGauge& g);
// After every gauge of a frame is drawn: the lights it changed, a power blank
// folded into one line. `ending` (at teardown) reports a blank still waiting.
void report_frame_lights(Sim& sim, bool ending = false);
// A text element's line, read up to 256 bytes.
std::string bounded_text(const char* s);
