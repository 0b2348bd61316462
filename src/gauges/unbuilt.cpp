// Gauges whose cockpit unit is not built yet: each sits in the table with
// its name and default width and no elements. Building a unit moves its
// gauges out of this file into the unit's own gauge file.
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

GaugeHeader gauge_acars = empty_gauge("ACARS", 253);
