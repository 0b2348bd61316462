// Gauges whose cockpit unit is not built yet: each sits in the table with
// its name and default width and no elements. Building a unit moves its
// gauges out of this file into the unit's own gauge file.
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

GaugeHeader gauge_pms_annunciator = empty_gauge("PMS Annunciator", 33);
GaugeHeader gauge_ons = empty_gauge("ONS", 256);
GaugeHeader gauge_pms = empty_gauge("PMS", 266);
GaugeHeader gauge_pms_display = empty_gauge("PMS Display", 360);
GaugeHeader gauge_acars = empty_gauge("ACARS", 253);
GaugeHeader gauge_training_center = empty_gauge("Training Center", 966);
GaugeHeader gauge_training_center_select = empty_gauge("Training Center Select", 966);
GaugeHeader gauge_training_guide = empty_gauge("Training Guide", 400);
GaugeHeader gauge_training_pointers = empty_gauge("Training Pointers", 1280);
GaugeHeader gauge_training_help = empty_gauge("Training Help", 900);
