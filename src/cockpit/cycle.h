// The systems simulation's life cycle, driven by the invisible gauge
// System_Simulator: connect once per load, update once per frame, disconnect
// at teardown. All three run the cockpit's list of units (units.cpp).
#pragma once

#include <cstdint>

#include "cockpit/cockpit.h"
#include "cockpit/unit.h"
#include "host/panel_abi.h"

// Service 14: runs once per load of the module; later calls do nothing.
// Reads the panel-state file, then connects every unit in list order.
void connect_cockpit(Cockpit& c);
// Service 6: every unit's update steps, by step number.
void update_cockpit(Cockpit& c);
// Service 15: every unit's section written back (and what units release),
// in the disconnect order, then the file saved.
void disconnect_cockpit(Cockpit& c);

// One row's connect: its init before or after its section is read.
void connect_unit(Cockpit& c, const Unit& u);
// One row's disconnect: its section written, then what it releases.
void disconnect_unit(Cockpit& c, const Unit& u);

// System_Simulator's gauge callback.
void system_simulator_callback(GaugeHeader* gauge, int32_t service_id, uint32_t extra);
