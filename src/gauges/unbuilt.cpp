// Gauges whose cockpit unit is not built yet: each sits in the table with
// its name and default width and no elements. Building a unit moves its
// gauges out of this file into the unit's own gauge file.
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

GaugeHeader gauge_pms_annunciator = empty_gauge("PMS Annunciator", 33);
GaugeHeader gauge_pms = empty_gauge("PMS", 266);
GaugeHeader gauge_pms_display = empty_gauge("PMS Display", 360);
