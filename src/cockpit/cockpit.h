// The module-wide aggregate: every subsystem's record lives here, once.
// Update and query functions take what they need from it by reference, so a
// test can build a fresh aggregate; the gauge callbacks, which the host calls
// without context, reach the one run-time instance through cockpit().
// New units read an inputs record instead of the whole aggregate (README.md).
#pragma once

#include "frame/frame.h"
#include "frame/keyboard.h"
#include "frame/options.h"
#include "frame/panel_state.h"
#include "frame/random.h"
#include "frame/windows.h"
#include "guidance/art.h"
#include "guidance/autothrottle.h"
#include "guidance/dfgs.h"
#include "guidance/thrust_rating.h"
#include "instruments/instruments.h"
#include "loadplan/weight_balance.h"
#include "nav/acars.h"
#include "nav/ons.h"
#include "nav/radar.h"
#include "nav/radios.h"
#include "pms/pms.h"
#include "sound/callouts.h"
#include "sound/checklists.h"
#include "sound/gpws.h"
#include "sound/sound_bank.h"
#include "sound/sound_inputs.h"
#include "sound/warning_queue.h"
#include "sound/warnings.h"
#include "systems/air.h"
#include "systems/annunciators.h"
#include "systems/apu_fire.h"
#include "systems/electrical.h"
#include "systems/engines.h"
#include "systems/flight_controls.h"
#include "systems/fuel.h"
#include "systems/hydraulics_gear.h"
#include "systems/lamp_test.h"
#include "systems/lights_ice.h"
#include "systems/stall_warning.h"
#include "training/training.h"

struct Cockpit {
  Frame frame;
  Keyboard keyboard;
  Random random;
  Options options;
  Units units;
  Windows windows;
  PanelState panel;
  WarningQueue warnings;
  SoundBank sound;
  SoundInputs sound_inputs;
  AuralWarnings aural;
  Gpws gpws;
  Apu apu;
  FireProtection fire;
  Electrical electrical;
  Air air;             // pneumatics, air conditioning, pressurization
  HydraulicsGear hyd;  // hydraulics, gear, brakes, steering, pushback
  Control lamp_test;   // annunciator lamp test, 41 while it runs
  Engines engines;
  Fuel fuel;
  FlightControls flight_controls;
  LightsIce lights;
  ThrustModes thrust;         // thrust rating and autothrottle modes
  DfgsState dfgs;             // flight guidance modes, targets and FGCP switches
  Art art;                    // automatic reserve thrust switch and state
  Autothrottle autothrottle;  // the EPR-limit loop's memories
  Annunciators annunciators;  // annunciator panel, master caution and warning
  StallWarning stall;         // STALL light, stick pusher, stall test switch
  AcarsIdentity acars;        // stations and flight number
  LoadState load;             // seat map and fuel to load (weight and balance)
  Instruments instruments;    // bugs, speed cards, DH, RMI and FDC switches
  Callouts callouts;          // crew callouts armed
  Checklists checklists;      // voice checklist page and item, mechanical checklist slides
  Radios radios;              // radio panels, marker lights, the HSI navigation source
  Radar radar;                // weather radar knobs and its weather cell
  OnsComputer ons;            // navigation computer: flight plans, legs, steering, its CDU
  Training training;          // training guide: page, lesson, step, texts, pointer
  PmsState pms;               // performance management: profile, pages, keypad
};

// The instance the gauges and System_Simulator work on.
Cockpit& cockpit();

// A fresh aggregate, as at load of the module.
void reset_cockpit();
