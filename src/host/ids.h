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

// Aural warnings, GPWS and the sound bank
constexpr int32_t GlideslopeNeedle = 41;     // -127..127; positive: aircraft below the beam (fly up)
constexpr int32_t OnGround = 60;             // non-zero on the ground
constexpr int32_t IndicatedAirspeed = 61;    // knots
constexpr int32_t MaxOperatingSpeed = 63;    // VMO knots x 128
constexpr int32_t MachNumber = 64;           // Mach x 20480
constexpr int32_t VerticalSpeed = 65;        // metres per second x 256 (x 0.76923 gives feet per minute)
constexpr int32_t StallWarning = 67;         // non-zero while the simulator's stall warning sounds
constexpr int32_t Engine1ThrottleLever = 128;  // 0..16383
constexpr int32_t Engine2ThrottleLever = 163;  // 0..16383
constexpr int32_t BrakeApplication = 322;    // non-zero while the wheel brakes are applied
constexpr int32_t ParkingBrake = 323;        // non-zero while set
constexpr int32_t SpoilerLeftPosition = 326;   // 0..16383
constexpr int32_t SpoilerRightPosition = 327;  // 0..16383
constexpr int32_t FlapsHandle = 328;         // 0..16383
constexpr int32_t FlapsPosition = 329;       // 0..16383
constexpr int32_t GearHandlePosition = 331;  // 0 up, 16383 down
constexpr int32_t GearExtension = 332;       // 0 up, 16383 down
constexpr int32_t RadioHeight = 614;         // metres
constexpr int32_t ElevatorTrim = 783;        // stabilizer angle, radians
}  // namespace Token

namespace Event {
// Panel windows; the value carries the window ident.
constexpr uint32_t PanelWindowToggle = 66506;  // 0x103CA
constexpr uint32_t PanelWindowOpen = 66507;    // 0x103CB
constexpr uint32_t PanelWindowClose = 66508;   // 0x103CC
}  // namespace Event

// Panel window idents of the cockpit's windows (the panel configuration
// defines what each holds). Named after what the cockpit does with them.
namespace WindowId {
constexpr uint32_t MainPanel = 10000;
constexpr uint32_t CockpitView = 10010;      // the main cockpit view
constexpr uint32_t PanelPopup3 = 10020;      // opened by menu button 3
constexpr uint32_t PanelPopup4 = 10030;      // menu button 4
constexpr uint32_t PanelPopup5 = 10040;      // menu button 5
constexpr uint32_t PanelPopup6 = 10050;      // menu button 6
constexpr uint32_t PanelPopup7 = 10060;      // menu button 7
constexpr uint32_t Ons = 10070;              // navigation computer pop-up
constexpr uint32_t DropMenu = 10090;         // the drop-down menu
constexpr uint32_t CentreMenu = 10100;       // centre window with its tabs
constexpr uint32_t Checklist = 10110;
constexpr uint32_t TrainingGuide = 10120;
constexpr uint32_t TrainingPointers = 10130;
constexpr uint32_t TrainingCentre = 10140;
constexpr uint32_t TrainingHelp = 10150;
constexpr uint32_t SpeedCards = 10160;
constexpr uint32_t PanelPopup2 = 10170;      // menu button 2
constexpr uint32_t CentreTraining = 10180;   // centre window tab: training selection
constexpr uint32_t CentreLoad = 10190;       // centre window tab: weight and balance
constexpr uint32_t ReloadConfirm = 10200;
constexpr uint32_t CentreHome = 10210;       // centre window tab: first page
constexpr uint32_t CockpitView2 = 10220;     // second cockpit view
constexpr uint32_t GetStarted = 10230;
constexpr uint32_t Splash = 10240;
constexpr uint32_t Annunciator = 10250;
constexpr uint32_t Pms = 10260;              // performance management pop-up
constexpr uint32_t Pushback = 10270;
constexpr uint32_t ViewOverlay = 10280;      // toggled by view hotspot 1
constexpr uint32_t CockpitView3 = 10290;     // third cockpit view
constexpr uint32_t HotspotPopupA = 10300;    // hotspots 26 and 27
constexpr uint32_t HotspotPopupB = 10310;    // hotspot 28
}  // namespace WindowId
// ---- Electrical system, APU and fire protection ------------------------------
namespace Token {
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
