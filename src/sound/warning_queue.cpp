/*
 * Keeps a queue of warning codes with no duplicates and a fixed capacity. It also holds a table
 * that gives each code a sound and a hold time, and a player that empties the queue from the head.
 * raise_warning and raise_warning_first add a code at the back or the front, but only when it is
 * absent and there is room. clear_warning removes a code and keeps the rest in order.
 * warning_player is called over and over; it plays the head once the last hold has passed and
 * moves the rest forward. The raise and clear functions share next_play_tick with the player, and
 * clear_warning_queue resets it.
 */
#include "sound/warning_queue.h"

#include <array>
#include <cstddef>

#include "cockpit/cockpit.h"
#include "host/host.h"

// With next_play_tick at 0, the first queued warning plays on the first player call whose tick
// count is above 0.
void clear_warning_queue(WarningQueue& q) {
  q.count = 0;
  q.next_play_tick = 0.0;
}

// Only the first count entries are searched; slots past count keep stale codes that have no
// meaning.
bool warning_queued(const WarningQueue& q, int32_t code) {
  for (int32_t i = 0; i < q.count; ++i) {
    if (q.codes[static_cast<std::size_t>(i)] == code) return true;
  }
  return false;
}

void raise_warning(WarningQueue& q, int32_t code) {
  // A duplicate or a full queue makes this a silent no-op: once all 100 slots are used, a new code
  // is dropped and no queued one is pushed out.
  if (warning_queued(q, code) || q.count >= static_cast<int32_t>(q.codes.size())) return;
  q.codes[static_cast<std::size_t>(q.count++)] = code;
}

void raise_warning_first(WarningQueue& q, int32_t code) {
  if (warning_queued(q, code) || q.count >= static_cast<int32_t>(q.codes.size())) return;
  // The copy runs from the back so that no entry is overwritten before it has moved; the capacity
  // check above keeps index count in range.
  for (int32_t i = q.count; i > 0; --i) q.codes[static_cast<std::size_t>(i)] = q.codes[static_cast<std::size_t>(i - 1)];
  q.codes[0] = code;
  ++q.count;
}

void clear_warning(WarningQueue& q, int32_t code) {
  // The raise functions never add a code twice, so removing the first match empties the queue of
  // that code; the later entries move down one slot and keep their order.
  for (int32_t i = q.count - 1; i >= 0; --i) {
    if (q.codes[static_cast<std::size_t>(i)] != code) continue;
    for (int32_t j = i; j + 1 < q.count; ++j)
      q.codes[static_cast<std::size_t>(j)] = q.codes[static_cast<std::size_t>(j + 1)];
    --q.count;
    return;
  }
}

namespace {
// By code: the sound id and the hold in ticks.
constexpr std::array<WarningSound, Warning::Count> warning_sounds = {{
    {SoundId::FireRightEngine, 43},        // 0
    {SoundId::FireLeftEngine, 43},         // 1
    {-1, 0},                               // 2
    {SoundId::ToStabilizer, 33},           // 3
    {SoundId::ToSlats, 44},                // 4
    {SoundId::ToFlaps, 36},                // 5
    {SoundId::ToSpoiler, 29},              // 6
    {SoundId::ToBrakes, 29},               // 7
    {SoundId::OverspeedWarning, 35},       // 8
    {SoundId::OverspeedSlatsWarning, 42},  // 9
    {SoundId::StallWarning, 29},           // 10
    {SoundId::GearWarning, 36},            // 11
    {SoundId::StabilizerTrim, 18},         // 12
    {SoundId::StabilizerMotion, 42},       // 13
    {SoundId::AltitudeAlert, 36},          // 14
    {SoundId::AltitudeAlert2, 18},         // 15
    {SoundId::ApDisconnect, 33},           // 16
    {SoundId::GpwsDontSink, 36},           // 17
    {SoundId::GpwsGlideslope, 14},         // 18
    {SoundId::GpwsSinkrate, 30},           // 19
    {SoundId::GpwsTerrain, 30},            // 20
    {SoundId::GpwsTooLowFlaps, 23},        // 21
    {SoundId::GpwsTooLowGear, 33},         // 22
    {SoundId::GpwsTooLowTerrain, 30},      // 23
    {SoundId::GpwsWhoop, 28},              // 24
}};
}  // namespace

// A code outside the table gets the no-sound entry, so the player drops it at the head as it does
// code 2.
WarningSound warning_sound(int32_t code) {
  if (code < 0 || code >= Warning::Count) return {-1, 0};
  return warning_sounds[static_cast<std::size_t>(code)];
}

void warning_player(Cockpit& c) {
  WarningQueue& q = c.warnings;
  const double now = now_ticks();
  // The test is strictly greater than: with next_play_tick at 536, nothing plays at tick 536, only
  // after it.
  if (q.count > 0 && now > q.next_play_tick) {
    const WarningSound w = warning_sound(q.codes[0]);
    // A code with no sound leaves the hold as it was, so the next code can play on the next call.
    if (w.sound >= 0) {
      play_sound(c, w.sound);  // silent when muted, but the hold still applies
      // Example: AltitudeAlert, with hold 36, played at tick 500 blocks the queue until tick 536
      // has passed.
      q.next_play_tick = now + w.hold;
    }
    // The head is removed whether it sounded or not, so a warning sounds again only if its check
    // raises it again.
    for (int32_t i = 0; i + 1 < q.count; ++i)
      q.codes[static_cast<std::size_t>(i)] = q.codes[static_cast<std::size_t>(i + 1)];
    --q.count;
  } else if (q.next_play_tick > now + 100.0) {
    q.next_play_tick = now;
  }
}
