// Named ids of the simulator's token variables and key events that the
// cockpit reads and sends. Code reads `token(Token::OnGround)` and
// `send(Event::PanelWindowOpen, ident)`, never a bare number. Each system adds
// the ids it uses in its own block, ordered by number.
#pragma once

#include <cstdint>

namespace Token {
// Clocks
constexpr int32_t TickCount = 1;  // 18 Hz tick counter, the module's clock
constexpr int32_t LocalHour = 3;
constexpr int32_t LocalMinute = 4;
constexpr int32_t LocalSecond = 5;
constexpr int32_t ZuluHour = 6;
constexpr int32_t ZuluMinute = 7;
constexpr int32_t ZuluDayOfYear = 8;
constexpr int32_t ZuluYear = 9;
constexpr int32_t SecondsCounter = 557;  // whole seconds since the flight loaded
constexpr int32_t SimulationTime = 604;  // seconds; stands still while paused

// Units and weather
constexpr int32_t UnitsOfMeasure = 335;      // 0 imperial, 1 metric, 2 metric with feet
constexpr int32_t AmbientTemperature = 350;  // degrees C / 256
}  // namespace Token

namespace Event {
// Panel windows; the value carries the window ident.
constexpr uint32_t PanelWindowToggle = 66506;  // 0x103CA
constexpr uint32_t PanelWindowOpen = 66507;    // 0x103CB
constexpr uint32_t PanelWindowClose = 66508;   // 0x103CC
}  // namespace Event
