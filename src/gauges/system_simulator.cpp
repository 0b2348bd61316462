// System_Simulator: the invisible gauge that runs the systems simulation.
#include "cockpit/cycle.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

GaugeHeader gauge_system_simulator = {
    GaugeHeaderVersion, "System_Simulator", nullptr, 0, 1, 0, 0, nullptr, system_simulator_callback};
