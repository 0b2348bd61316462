// The names a person reads at the positions of the cockpit's multi-position
// controls, one row per gauge element that shows the control, positions in
// the order the switch or knob moves through them. The control guide
// (control_guide.cpp) gives these in --describe and in its click lines; a
// plain two-position switch without a row reads 41 "ON" and 109 "OFF".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct PositionLabel {
  int32_t code = -1;
  const char* label = nullptr;  // null: an unused slot
};

constexpr int MaxPositionLabels = 16;
constexpr size_t MaxControlLabelRows = 128;  // the guide resolves at most this many rows

struct ControlLabelRow {
  const char* gauge;    // the gauge's name in the gauge table
  const char* element;  // the element that shows the control
  std::array<PositionLabel, MaxPositionLabels> positions;
};

std::span<const ControlLabelRow> control_label_rows();
