// What each step of a lesson shows on the panel: the arrow or highlight
// frame of the pointer overlay and the panel view that holds the control.
// The overlay lies 1:1 over the panel windows (1280 x 960 pixels from their
// top left corner), so positions are the window's own pixels.
#pragma once

#include <cstdint>
#include <span>

#include "training/training.h"

// One of the 52 yellow frames: the box of a gauge in a panel window, as the
// panel configuration places it, cut at the overlay's edge.
struct HighlightFrame {
  uint32_t window;
  const char* gauge;
  int32_t x, y, w, h;
};
// Frame 1..52, or null.
const HighlightFrame* highlight_frame(int32_t frame);

enum class StepView : uint8_t {
  Unchanged,   // the view stays as it is
  SelectView,  // select_view(ident)
  Windows,     // the `opens` windows opened, then the `closes` closed
};

struct StepAction {
  int32_t lesson;
  int32_t step;
  int32_t arrow;      // 0 none, 1..4
  int32_t x, y;       // the arrow's tip
  int32_t highlight;  // 0 none, 1..52
  StepView view;
  uint32_t ident;          // SelectView
  const uint32_t* opens;   // Windows: 0-terminated
  const uint32_t* closes;  // Windows: 0-terminated
  const char* gauge;       // the gauge that holds the control the step is about
};

// The entry of (lesson, step), or null: such a step clears the pointer and
// leaves the view.
const StepAction* step_action(int32_t lesson, int32_t step);
// Every entry, in lesson and step order.
std::span<const StepAction> step_actions();
