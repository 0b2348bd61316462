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

// ---- Electrical system, APU and fire protection ------------------------------
namespace Token {
constexpr int32_t OnGround = 60;             // non-zero while on the ground
constexpr int32_t Engine1Combustion = 131;   // non-zero while engine 1 runs
constexpr int32_t Engine2Combustion = 166;   // non-zero while engine 2 runs
constexpr int32_t MasterAlternator = 363;    // simulator alternator switch, non-zero on
constexpr int32_t MasterBattery = 364;       // simulator battery switch, non-zero on
constexpr int32_t AvionicsMaster = 740;      // simulator avionics switch, non-zero on
constexpr int32_t Engine1OnFire = 887;       // non-zero while engine 1 burns
constexpr int32_t Engine2OnFire = 888;       // non-zero while engine 2 burns
}  // namespace Token

namespace Event {
// Each toggles one of the simulator's electrical switches; value 0.
constexpr uint32_t ToggleMasterBattery = 0x102C1;
constexpr uint32_t ToggleMasterAlternator = 0x102C2;
constexpr uint32_t ToggleAvionicsMaster = 0x102F5;
}  // namespace Event

// Ambient temperature (token 350) is carried in 1/256 degree C.
constexpr double ambient_celsius(double token_value) { return token_value / 256.0; }
