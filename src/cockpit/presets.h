// Cockpit state presets: ten fixed programs that put the whole cockpit, and
// the simulator's aircraft as far as key events can command it, into one
// phase of flight in a single step. The training centre's "Automatic
// Aircraft Configuration" page offers them as its ten buttons.
//
// A preset sets control records to fixed codes (through set_control), sets a
// few records outside the control tables, sends the simulator its events
// (the toggles only when the simulator's own state differs from the wanted
// one) and calls the owning units' setters: the thrust rating mode, then the
// APU, then the speed bugs, last. It keeps nothing, moves nothing, changes no
// fuel or weight and writes no file: the new switch positions are saved at
// the next disconnect like any others.
//
// It reaches the records of many units, which is why it lives here beside
// the aggregate.
#pragma once

#include <cstdint>

struct Cockpit;

inline constexpr int32_t PresetCount = 10;

// The button text of preset 0..9 ("Cold Cockpit All Systems Off", ...);
// null outside 0..9.
const char* preset_name(int32_t preset);

// Night for the panel lighting: the local hour (token 3, read at each call)
// above 20 or below 7.
bool preset_night();

// Applies preset 0..9 to the cockpit; any other number does nothing.
void apply_preset(Cockpit& c, int32_t preset);
// The same on the module's one cockpit.
void apply_preset(int32_t preset);
