// The aural warning queue: every voice and tone warning of the cockpit goes
// through it. A subsystem raises its warning code while its condition holds
// and clears it when the condition ends; the player takes one code at a time
// from the head.
#pragma once

#include <array>
#include <cstdint>

namespace Warning {
constexpr int32_t FireRightEngine = 0;
constexpr int32_t FireLeftEngine = 1;
constexpr int32_t Unused = 2;  // has no sound; dropped when it reaches the head
constexpr int32_t ToStabilizer = 3;
constexpr int32_t ToSlats = 4;
constexpr int32_t ToFlaps = 5;
constexpr int32_t ToSpoiler = 6;
constexpr int32_t ToBrakes = 7;
constexpr int32_t Overspeed = 8;
constexpr int32_t OverspeedSlats = 9;
constexpr int32_t Stall = 10;
constexpr int32_t Gear = 11;
constexpr int32_t StabilizerTrim = 12;
constexpr int32_t StabilizerMotion = 13;
constexpr int32_t AltitudeAlert = 14;
constexpr int32_t AltitudeAlert2 = 15;
constexpr int32_t ApDisconnect = 16;
constexpr int32_t GpwsDontSink = 17;
constexpr int32_t GpwsGlideslope = 18;
constexpr int32_t GpwsSinkrate = 19;
constexpr int32_t GpwsTerrain = 20;
constexpr int32_t GpwsTooLowFlaps = 21;
constexpr int32_t GpwsTooLowGear = 22;
constexpr int32_t GpwsTooLowTerrain = 23;
constexpr int32_t GpwsWhoop = 24;
constexpr int32_t Count = 25;
}  // namespace Warning

struct WarningQueue {
  std::array<int32_t, 100> codes{};
  int32_t count = 0;
  double next_play_tick = 0.0;
};

// Empty queue, next-play tick 0 (at connect).
void clear_warning_queue(WarningQueue& q);
// Appends the code at the back unless it is already queued.
void raise_warning(WarningQueue& q, int32_t code);
// Inserts the code at the head unless it is already queued.
void raise_warning_first(WarningQueue& q, int32_t code);
// Removes the code when queued.
void clear_warning(WarningQueue& q, int32_t code);
bool warning_queued(const WarningQueue& q, int32_t code);

// The sound a code plays and how long it holds the queue (ticks); sound -1
// for a code that is dropped without sound.
struct WarningSound {
  int32_t sound;
  int32_t hold;
};
WarningSound warning_sound(int32_t code);

struct Cockpit;
// Step 27: when the queue holds codes and the previous warning's hold has
// passed, plays the head code once and holds the queue for its hold time.
// A muted warning still holds. A hold more than 100 ticks ahead (the tick
// counter jumped back) is cancelled.
void warning_player(Cockpit& c);
