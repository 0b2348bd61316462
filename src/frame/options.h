// The user options, kept in section "OPTIONS" of the panel-state file and
// changed in memory by the options window; and the unit system with the
// outside air temperature value derived from it.
#pragma once

#include <cstdint>

#include "frame/frame.h"
#include "frame/section_io.h"

struct Options {
  int32_t spacebar = 1;           // the space bar steps the voice checklist
  int32_t sound = 0;              // 1 mutes the module's sounds
  int32_t get_started = 1;        // show the get-started window at start
  int32_t center_startup = 0;     // show the centre window at start
  int32_t popup_annunciator = 0;  // annunciator warnings pop up window 10250
  int32_t language = 1;           // 0 or 1, the training texts' language
  int32_t hotspots = 0;           // cockpit hotspots show their highlight
  int32_t click_areas = 0;        // every gauge shows its click-area overlay
  int32_t preload_windows = 1;    // stored and shown only
  int32_t fma_fl = 0;             // flight-level display on the FMA
  int32_t crossbar_fd = 0;        // crossbar instead of V-bar flight director
  int32_t acars_fp_path_override = 0;
  char acars_flightplan_path[260] = {};
  int32_t smooth_adi = 1;
  int32_t alt_training_font = 0;
  int32_t one_nav_ils = 0;
  int32_t drop_menu = 2;  // 0 no menu, 1 always open, 2 opened once at connect
  char aircraft_update_override[260] = {'0'};
};

// Section "OPTIONS". The flight-plan folder and the aircraft title override
// are the user's to set: they are read and never written.
void options_section(SectionIo& io, Options& o);

// "drop_menu" read again at the end of connect: 0 to 2, anything else 2.
void read_drop_menu(SectionIo& io, Options& o);

// What a click on the options window does to each kind of option.
void flip_option_flag(int32_t& flag);
void flip_language(Options& o);   // 0 <-> 1
void step_drop_menu(Options& o);  // 0 -> 1 -> 2 -> 0

struct Units {
  int32_t system = 0;             // 0 imperial (lb, F), 1 and 2 metric (kg, C)
  double outside_air_temp = 0.0;  // in the unit system's degrees, -99..99
};

// Section "UNIT SYSTEM".
void unit_system_section(SectionIo& io, Units& u);

// Update step 3: the simulator's unit setting and the outside air
// temperature, every pulse_500ms while the simulation runs.
void update_units(Units& u, const Frame& f);
