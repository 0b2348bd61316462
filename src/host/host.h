// The module's side of the host boundary: reading tokens, sending key events,
// asking for windows. Every read looks the token up right before use, as the
// host expects.
#pragma once

#include <cstdint>

#include "host/ids.h"
#include "host/panel_abi.h"

// The services the host filled into ImportTable, or null before it did.
const PanelServices* host_services();

// Current value of a token variable (0 when no host is attached).
double token(int32_t id);

// Sends a key event to the simulator.
void send(uint32_t event_id, uint32_t value = 0);

// True while the panel window with this ident is shown.
bool window_shown(uint32_t ident);
void open_window(uint32_t ident);
void close_window(uint32_t ident);
void toggle_window(uint32_t ident);

// The tick counter (token 1): the module's only clock.
double now_ticks();

// Calendar time, seconds since 1970 UTC: the host's when it offers it
// (version 3), else the machine's.
int64_t calendar_time_now();

// Unit conversions used across the cockpit.
constexpr double TicksPerSecond = 18.0;
constexpr double seconds_to_ticks(double s) { return s * TicksPerSecond; }
constexpr double ticks_to_seconds(double t) { return t / TicksPerSecond; }
