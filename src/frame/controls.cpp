/*
 * Helpers that change control records and the mouse callbacks built on them. Every change made by
 * a click or a return passes through set_control, which keeps the code inside 0..126 and keeps
 * `off` in step with it. A delayed set is the only path that writes a code directly. The two timed
 * behaviours keep their state in the record itself: momentary_return uses `timing` and `deadline`,
 * and delayed_set uses `pending` and `deadline`. Both finish only when the owner calls them again
 * on a later frame.
 */
#include "frame/controls.h"

#include "host/host.h"

// For example, 127 or -1 becomes 109, while 0 and 126 stay as they are.
int32_t valid_code(int32_t code) { return (code < 0 || code > Code::Max) ? Code::Off : code; }

bool is_off_code(int32_t code) { return code >= Code::FirstOff && code <= Code::LastOff; }

void set_control(Control& c, int32_t code) {
  c.code = valid_code(code);
  // So 109 through 122 give off = 1, and 41 or 123 give off = 0.
  c.off = is_off_code(c.code) ? 1 : 0;
  // Clearing `timing` means that any new code, even the same `from` code, makes momentary_return
  // start a fresh countdown on its next call.
  c.timing = 0;
}

void momentary_return(Control& c, int32_t from, int32_t to) {
  const double now = now_ticks();
  // The first call that finds the record at `from` starts the countdown, and a later call after
  // the deadline applies `to`. With delay 30 and now 1000, the deadline is 1030, so the call at
  // 1031 sets `to`.
  if (c.code == from) {
    if (c.timing == 0) {
      c.timing = 1;
      c.deadline = now + c.delay;
    } else if (now > c.deadline) {
      set_control(c, to);
    }
  }
  // This runs whatever the code is. If the tick counter drops from 5000 to 10 while the deadline
  // is 5030, the deadline becomes 10 and the countdown ends on the next frame.
  if (now + 200.0 < c.deadline) c.deadline = now;
}

void delayed_set(Control& c, int32_t code, double ticks) {
  c.pending_code = code;
  c.pending = 1;
  c.deadline = now_ticks() + ticks;
}

bool apply_delayed_set(Control& c) {
  // Assigns `code` directly rather than through set_control, so `off` and `timing` keep their old
  // values.
  if (c.pending != 1 || !(now_ticks() > c.deadline)) return false;
  c.code = c.pending_code;
  c.pending = 0;
  return true;
}

// Any code other than 109 counts as on, so 43 goes to 109, and only 109 goes to 41.
void toggle_control(Control& c) { set_control(c, c.code != Code::Off ? Code::Off : Code::On); }

void step_three_position(Control& c, int32_t a, int32_t b) {
  // At `b`, or at any code other than `a` and 109, a click changes nothing.
  if (c.code == a) {
    set_control(c, Code::Off);
  } else if (c.code == Code::Off) {
    set_control(c, b);
  }
}

void spring_press(Control& c, int32_t held) { set_control(c, held); }
void spring_release(Control& c, int32_t rest) { set_control(c, rest); }

void step_selector(Control& c, const int32_t* detents, int count, int direction) {
  if (count <= 0) return;
  int at = -1;
  for (int i = 0; i < count; ++i) {
    // No break, so when a code appears twice the last index wins.
    if (detents[i] == c.code) at = i;
  }
  // With detents {109, 41, 43}: at 41 a step of +1 gives 43, at 43 it stays at 43, and a code such
  // as 5 goes to 109.
  int next = at < 0 ? 0 : at + direction;
  if (next < 0) next = 0;
  if (next >= count) next = count - 1;
  set_control(c, detents[next]);
}

void momentary_press(Control& c, int32_t from) { set_control(c, from); }

double repeat_knob_step(RepeatKnob& knob, double now, double slow_step, double fast_step, double fast_window) {
  // A `now` earlier than last_tick, as after the tick counter jumps back, counts as slow. The
  // initial last_tick of -1e9 makes the first call slow.
  const bool fast = now - knob.last_tick <= fast_window && now >= knob.last_tick;
  knob.last_tick = now;
  return fast ? fast_step : slow_step;
}

int32_t drag_lever_position(int32_t y, int32_t top, int32_t bottom) {
  // Equal ends would divide by zero.
  if (bottom == top) return 0;
  // With top 100, bottom 300 and y 150, travel is 150/200 = 0.75, and 0.75 * 16383 + 0.5 =
  // 12287.75 truncates to 12287.
  const double travel = static_cast<double>(bottom - y) / static_cast<double>(bottom - top);
  const double clamped = travel < 0.0 ? 0.0 : (travel > 1.0 ? 1.0 : travel);
  return static_cast<int32_t>(clamped * 16383.0 + 0.5);
}

static Control* control_of(const MouseRect* rect) {
  // The area's context must point at a Control.
  return rect != nullptr ? static_cast<Control*>(rect->context) : nullptr;
}

int32_t mouse_toggle(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  Control* c = control_of(rect);
  // Returns 0 when the area has no record or the flags carry no left press, and 1 once the click
  // is handled.
  if (c == nullptr || (flags & Mouse::LeftPress) == 0) return 0;
  toggle_control(*c);
  return 1;
}

int32_t mouse_spring_button(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  Control* c = control_of(rect);
  if (c == nullptr) return 0;
  // When one call carries both flags, the press is applied first and the release second, so the
  // record ends at 109.
  if (flags & Mouse::LeftPress) spring_press(*c, Code::On);
  if (flags & Mouse::LeftRelease) spring_release(*c, Code::Off);
  return 1;
}

int32_t mouse_momentary(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  Control* c = control_of(rect);
  if (c == nullptr || (flags & Mouse::LeftPress) == 0) return 0;
  momentary_press(*c, Code::On);
  return 1;
}
