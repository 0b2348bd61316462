#include "sound/warning_queue.h"

#include <cstddef>

void clear_warning_queue(WarningQueue& q) {
  q.count = 0;
  q.next_play_tick = 0.0;
}

bool warning_queued(const WarningQueue& q, int32_t code) {
  for (int32_t i = 0; i < q.count; ++i) {
    if (q.codes[static_cast<std::size_t>(i)] == code) return true;
  }
  return false;
}

void raise_warning(WarningQueue& q, int32_t code) {
  if (warning_queued(q, code) || q.count >= static_cast<int32_t>(q.codes.size())) return;
  q.codes[static_cast<std::size_t>(q.count++)] = code;
}

void raise_warning_first(WarningQueue& q, int32_t code) {
  if (warning_queued(q, code) || q.count >= static_cast<int32_t>(q.codes.size())) return;
  for (int32_t i = q.count; i > 0; --i) q.codes[static_cast<std::size_t>(i)] = q.codes[static_cast<std::size_t>(i - 1)];
  q.codes[0] = code;
  ++q.count;
}

void clear_warning(WarningQueue& q, int32_t code) {
  for (int32_t i = q.count - 1; i >= 0; --i) {
    if (q.codes[static_cast<std::size_t>(i)] != code) continue;
    for (int32_t j = i; j + 1 < q.count; ++j) q.codes[static_cast<std::size_t>(j)] = q.codes[static_cast<std::size_t>(j + 1)];
    --q.count;
    return;
  }
}
