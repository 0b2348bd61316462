/*
 * Describes the OPTIONS section in one function that both reads and writes it. The language and
 * drop_menu values are validated only on reading, so a value set in memory is written back exactly
 * as it is. The flight-plan override and the aircraft override are handled only when reading. The
 * option-window click helpers change values in memory. update_units refreshes the unit system and
 * outside air temperature at most on each pulse_500ms frame while the simulation runs.
 */
#include "frame/options.h"

#include "host/host.h"

namespace {
// Anything other than 0 or 1, such as 5, becomes 1.
int32_t valid_language(int32_t v) { return (v == 0 || v == 1) ? v : 1; }
int32_t valid_drop_menu(int32_t v) { return (v >= 0 && v <= 2) ? v : 2; }
}  // namespace

void options_section(SectionIo& io, Options& o) {
  // Only spacebar and sound take any non-zero value as on, so a stored "2" reads as 1. The other
  // flags need exactly 1.
  io.flag("spacebar", o.spacebar, "1", true);
  io.flag("sound", o.sound, "0", true);
  io.flag("get_started", o.get_started, "1");
  io.flag("center_startup", o.center_startup, "0");
  io.flag("popup_annunciator", o.popup_annunciator, "0");
  io.integer("language", o.language, "1");
  if (io.reading()) o.language = valid_language(o.language);
  io.flag("hotspots", o.hotspots, "0");
  io.flag("click_areas", o.click_areas, "0");
  io.flag("preload_windows", o.preload_windows, "1");
  io.flag("fma_fl", o.fma_fl, "0");
  io.flag("crossbar_fd", o.crossbar_fd, "0");
  if (io.reading()) {
    io.flag("acars_fp_path_override", o.acars_fp_path_override, "0");
    // The path is emptied first, so it stays empty unless the override flag read as 1.
    o.acars_flightplan_path[0] = '\0';
    if (o.acars_fp_path_override == 1) {
      // With a 260-byte buffer and length 260, at most 259 characters are kept.
      io.text("acars_flightplan_path", o.acars_flightplan_path, sizeof o.acars_flightplan_path, "", 260);
    }
  }
  io.flag("smooth_adi", o.smooth_adi, "1");
  io.flag("alt_training_font", o.alt_training_font, "0");
  io.flag("one_nav_ils", o.one_nav_ils, "0");
  read_drop_menu(io, o);
  if (io.reading()) {
    io.text("aircraft_update_override", o.aircraft_update_override, sizeof o.aircraft_update_override, "0", 260);
  }
}

void read_drop_menu(SectionIo& io, Options& o) {
  io.integer("drop_menu", o.drop_menu, "2");
  if (io.reading()) o.drop_menu = valid_drop_menu(o.drop_menu);
}

void flip_option_flag(int32_t& flag) { flag = flag != 0 ? 0 : 1; }
void flip_language(Options& o) { o.language = o.language == 0 ? 1 : 0; }
void step_drop_menu(Options& o) {
  // An out-of-range value such as 7 counts as 2, and so steps to 0.
  o.drop_menu = valid_drop_menu(o.drop_menu) == 2 ? 0 : valid_drop_menu(o.drop_menu) + 1;
}

void unit_system_section(SectionIo& io, Units& u) { io.integer("unit_system", u.system, "0"); }

void update_units(Units& u, const Frame& f) {
  if (f.sim_frozen || !f.pulse[pulse_500ms]) return;
  const double setting = token(Token::UnitsOfMeasure);
  // For example, 1.7 gives system 1, while 3.0 or -1 leaves the stored system as it was.
  const int32_t whole = (setting >= 0.0 && setting < 3.0) ? static_cast<int32_t>(setting) : -1;
  if (whole >= 0) u.system = whole;
  const double celsius = ambient_celsius(token(Token::AmbientTemperature));
  // System 0 converts to Fahrenheit, so 20 degrees Celsius gives 20 * 1.8 + 32 = 68.
  double t = u.system != 0 ? celsius : celsius * 1.8 + 32.0;
  if (!(t >= -99.0)) t = -99.0;  // also catches NaN
  if (t > 99.0) t = 99.0;
  u.outside_air_temp = t;
}
