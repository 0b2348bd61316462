// The systems simulation's life cycle, driven by the invisible gauge
// System_Simulator: connect once per load, update once per frame, disconnect
// at teardown.
#pragma once

#include <cstdint>

#include "cockpit/cockpit.h"
#include "host/panel_abi.h"

// Service 14: runs once per load of the module; later calls do nothing.
void connect_cockpit(Cockpit& c);
// Service 6: the update steps, in the order the cockpit needs.
void update_cockpit(Cockpit& c);
// Service 15: writes the panel state back.
void disconnect_cockpit(Cockpit& c);

// System_Simulator's gauge callback.
void system_simulator_callback(GaugeHeader* gauge, int32_t service_id, uint32_t extra);
