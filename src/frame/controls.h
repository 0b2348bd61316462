// The control record: the state of every switch, knob, lever position, push
// button and many stored lights, and the mouse-handler patterns built on it.
//
// State codes are small integers that the panel-state file stores: 41 is the
// generic on / pressed / lit code, 109 the generic off / released / dark code,
// and 109 to 122 are off-type codes that set `off`.
#pragma once

#include <cstdint>

#include "host/panel_abi.h"

namespace Code {
constexpr int32_t On = 41;
constexpr int32_t Off = 109;
constexpr int32_t FirstOff = 109;  // 109..122 set `off`
constexpr int32_t LastOff = 122;
constexpr int32_t Max = 126;  // anything outside 0..126 becomes Off
}  // namespace Code

struct Control {
  int32_t code = Code::Off;
  int32_t off = 1;
  int32_t timing = 0;        // 1 while a momentary return counts down
  double delay = 0.0;        // momentary hold time in ticks
  int32_t pending = 0;       // 1 while a delayed set waits
  int32_t pending_code = 0;  // code the delayed set applies
  double deadline = 0.0;     // tick at which the running countdown ends
};

// The code a stored or requested value becomes: outside 0..126 it is Off.
int32_t valid_code(int32_t code);
bool is_off_code(int32_t code);

// code = valid code, off from the code, timing cleared.
void set_control(Control& c, int32_t code);

// Called once per frame by the control's owner: a record at `from` returns to
// `to` once `delay` ticks have passed. A deadline more than 200 ticks ahead
// (after the tick counter jumped back) is pulled back to now.
void momentary_return(Control& c, int32_t from, int32_t to);

// Arms a code to be applied `ticks` from now; the owner calls
// apply_delayed_set every frame.
void delayed_set(Control& c, int32_t code, double ticks);
// Applies a waiting delayed set once its deadline has passed; true when it did.
bool apply_delayed_set(Control& c);

// ---- Mouse-handler patterns -------------------------------------------------
// Each gauge's click areas use these, with the control record as the area's
// context, instead of writing the same logic again.

// toggle: 109 <-> 41.
void toggle_control(Control& c);
// three-position: this area steps from `a` through 109 to `b` and stays at b.
void step_three_position(Control& c, int32_t a, int32_t b);
// spring-loaded: press sets the held code, release returns to the rest code.
void spring_press(Control& c, int32_t held);
void spring_release(Control& c, int32_t rest);
// selector: step through `detents` (count n) by `direction` (+1 / -1),
// stopping at the ends; a code not among the detents moves to the first.
void step_selector(Control& c, const int32_t* detents, int count, int direction);
// momentary with timer: press sets `from` and starts nothing; the owner's
// momentary_return does the timing.
void momentary_press(Control& c, int32_t from);

// repeat knob: a call within `fast_window` ticks of the previous one steps
// `fast_step`, otherwise `slow_step`. Returns the step to apply.
struct RepeatKnob {
  double last_tick = -1e9;
};
double repeat_knob_step(RepeatKnob& knob, double now, double slow_step, double fast_step, double fast_window = 3.0);

// drag lever: the lever position 0..16383 from the point's vertical position
// within [top, bottom] (top is full forward).
int32_t drag_lever_position(int32_t y, int32_t top, int32_t bottom);

// ---- Generic mouse callbacks on a control record (context = Control*) --------
int32_t mouse_toggle(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// press 41, release 109
int32_t mouse_spring_button(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// press 41 (momentary with timer)
int32_t mouse_momentary(const MouseRect* rect, const PixPoint* point, uint32_t flags);
