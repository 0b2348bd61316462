// The overhead annunciator panel and the glareshield master lamps.
//
// Ninety-six legend lights sit in 98 slots (16 and 57 have no light). Once a
// second one evaluation latches each light from the state of the system it
// watches; lights of the caution and warning classes count up the master
// caution and master warning counters as they latch and count them down as
// they go out. The MASTER CAUTION and MASTER WARNING lamps follow the two
// flags every sixth of a second; a click on a lamp cancels its flag and
// counter, while the legends stay lit as long as their faults do.
//
// A loss of power clears the slots but not the counters, so faults still
// present when power returns latch again and are counted a second time.
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"

struct Cockpit;

constexpr int AnnunciatorSlots = 98;
constexpr int AnnunciatorLightCount = 96;
constexpr int AnnunciatorColumns = 14;
constexpr int AnnunciatorRows = 7;

enum class LegendColour : int32_t { Amber, Blue, Red };
// What a light does to the master lamps as it latches and goes out.
enum class AlertClass : int32_t { None, Caution, Warning };

// What a light's condition says at one evaluation. Lights with two thresholds
// (an oil pressure below 12000 latches, above 12000 clears) give Hold in the
// band between: the light keeps its state.
enum class Fault : int32_t { Clear, Present, Hold };

struct AnnunciatorLight {
  int32_t column;  // 1..14 from the left
  int32_t row;     // 1..7 from the top
  int32_t slot;    // 0..97
  const char* legend;
  LegendColour colour;
  AlertClass alert;
  Fault (*condition)(const Cockpit& c);  // null: driven by nothing, lit only in the lamp test
};

// The panel, in panel order (column by column, top to bottom).
extern const std::array<AnnunciatorLight, AnnunciatorLightCount> annunciator_lights;

// A master lamp's flag (1 while any of its class is new) and counter.
struct MasterAlert {
  int32_t flag = 0;
  int32_t counter = 0;
};

constexpr double AnnunciatorResetTicks = 36.0;

namespace AnnunciatorCode {
constexpr int32_t ResetDone = 110;  // the reset request has run its delay
}  // namespace AnnunciatorCode

struct Annunciators {
  std::array<int32_t, AnnunciatorSlots> slot{};  // 0 out, 1 latched on
  MasterAlert caution;
  MasterAlert warning;
  Control caution_lamp;  // 41 lit, 109 dark
  Control warning_lamp;
  // Set to 41 when a cockpit preset is applied: once it has held for its
  // delay it cancels both master lamps and closes the annunciator pop-up.
  Control reset_request;
};

// ---- Life cycle -------------------------------------------------------------------------
// Connect: every slot out.
void clear_annunciator_slots(Annunciators& a);
// Connect: flags and counters 0, both lamps dark, no reset request.
void init_master_alerts(Annunciators& a);
// Update step 8, once a second (pulse_1s_a, not frozen): the evaluation.
void update_annunciators(Cockpit& c);
// Update step 25, every frame: the reset request; on pulse_167ms (not frozen)
// the master lamp records from their flags.
void update_master_alerts(Cockpit& c);

// ---- The evaluation, for one light --------------------------------------------------------
// Latches or clears `light`'s slot from its condition, with the lamp test
// running or not, and raises or lowers its class.
void evaluate_light(Cockpit& c, const AnnunciatorLight& light, bool lamp_test);
// The light in slot `slot`, or null for 16, 57 and anything outside 0..97.
const AnnunciatorLight* annunciator_light(int32_t slot);
const AnnunciatorLight* annunciator_light(const char* legend);

// ---- Master caution and warning ------------------------------------------------------------
// Raise: flag 1, counter + 1; with "popup_annunciator" on, the annunciator
// pop-up opens.
void raise_caution(Cockpit& c);
void raise_warning_alert(Cockpit& c);
// Lower: a positive counter drops by one (the flag drops with it at 0); a
// counter at 0 drops the flag; a negative counter is left alone.
void lower_alert(MasterAlert& m);
// The lamp clicks: flag and counter 0, the pop-up closed.
void master_caution_click(Cockpit& c);
void master_warning_click(Cockpit& c);
// A cockpit preset's request to cancel both lamps.
void request_annunciator_reset(Annunciators& a);

// ---- Lights (true lit) -------------------------------------------------------------------
// A legend light: powered and (lamp test or latched).
bool annunciator_lit(const Cockpit& c, int32_t slot);
// The master lamps: powered and (lamp test, fire test held, or the lamp record at 41).
bool master_warning_lit(const Cockpit& c);
bool master_caution_lit(const Cockpit& c);
