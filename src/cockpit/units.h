// The cockpit's units as System_Simulator runs them: the list in connect
// order, the disconnect order, and the update and disconnect plans built from
// them (units.cpp).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "cockpit/unit.h"

// Every unit, in the order connect initialises them and reads their sections.
std::span<const Unit> cockpit_units();
// The names (sections, or units that only release something) in the order
// disconnect writes and releases them; it also names units not built yet.
std::span<const std::string_view> cockpit_disconnect_order();
// The update steps of every unit by step number.
std::span<const PlannedStep> cockpit_update_plan();
// Runs the update plan: every step, in order, once.
void run_update_plan(Cockpit& c);
// The rows of cockpit_units() with disconnect work, in disconnect order.
std::span<const std::size_t> cockpit_disconnect_plan();
