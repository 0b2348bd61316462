// Named ids of the simulator's token variables and key events that the
// cockpit reads and sends. Code reads `token(Token::OnGround)` and
// `send(Event::PanelWindowOpen, ident)`, never a bare number.
//
// One block per domain of the aircraft, each with its tokens and its events,
// ordered by number; every id is named once. Ids above 2000 are the substitute
// simulator's own numbers for host quantities the cockpit reads under no
// known host number. The simulator builds its name table of tokens and
// events from this file (cmake/scenarios.cmake reads each Token and Event
// namespace block up to its closing brace): no braces in comments there.
#pragma once

#include <cstdint>

// ---- Clocks ---------------------------------------------------------------------
namespace Token {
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
}  // namespace Token

// ---- Units and weather ----------------------------------------------------------
namespace Token {
constexpr int32_t UnitsOfMeasure = 335;        // 0 imperial, 1 metric, 2 metric with feet
constexpr int32_t WindSpeed = 343;             // knots
constexpr int32_t WindDirection = 344;         // degrees
constexpr int32_t AmbientTemperature = 350;    // degrees C / 256: x 256 gives degrees C
constexpr int32_t SeaLevelPressure = 2003;     // hPa
constexpr int32_t SeaLevelTemperature = 2004;  // degC
// The departure plan's field figures.
constexpr int32_t FieldElevation = 73;         // metres, the ground below the aircraft
constexpr int32_t FieldPressureAltitude = 75;  // "PA" of the departure plan
constexpr int32_t FieldPressure = 76;          // "FP" of the departure plan
}  // namespace Token

// Ambient temperature: token 350 x 256 gives degrees C.
constexpr double ambient_celsius(double token_value) { return token_value * 256.0; }

// ---- Air data, attitude and position --------------------------------------------
namespace Token {
constexpr int32_t OnGround = 60;              // non-zero on the ground
constexpr int32_t IndicatedAirspeed = 61;     // knots
constexpr int32_t MaxOperatingSpeed = 63;     // VMO knots x 128
constexpr int32_t Mach = 64;                  // Mach x 20480
constexpr int32_t VerticalSpeed = 65;         // metres per second x 256 (x 0.76923 gives feet per minute)
constexpr int32_t StallWarning = 67;          // non-zero while the simulator's stall warning sounds
constexpr int32_t LatitudeMeridian = 71;      // metres along the meridian
constexpr int32_t LongitudeTurns = 72;        // 2^48 per full turn, east positive
constexpr int32_t PlaneAltitude = 74;         // feet above sea level
constexpr int32_t MagneticHeading = 81;       // degrees
constexpr int32_t TrueHeading = 86;           // degrees
constexpr int32_t RadioHeight = 614;          // metres
constexpr int32_t GroundSpeed = 832;          // m/s
constexpr int32_t GroundTrack = 834;          // radians, true
constexpr int32_t IndicatedAltitude = 2001;   // feet
constexpr int32_t GroundAltitude = 2002;      // feet, the terrain below
constexpr int32_t PressureAltitude = 2005;    // metres, the altitude at the standard setting
constexpr int32_t AltimeterSettingMb = 2101;  // the altimeters' barometric setting, hPa
// Flight instruments: attitude, flight director, the barometric setting in inches
constexpr int32_t PitchAttitude = 2160;         // degrees, nose up positive
constexpr int32_t BankAttitude = 2161;          // degrees, right wing down positive
constexpr int32_t FlightDirectorPitch = 2162;   // degrees, the commanded pitch
constexpr int32_t FlightDirectorBank = 2163;    // degrees, the commanded bank
constexpr int32_t AltimeterSettingInHg = 2164;  // inches of mercury
constexpr int32_t MaxOperatingMach = 2165;      // MMO, Mach
constexpr int32_t MagneticVariation = 2190;     // degrees, east positive
}  // namespace Token

namespace Event {
constexpr uint32_t AltimeterSettingIncrease = 0x1015B;
constexpr uint32_t AltimeterSettingDecrease = 0x1015C;
constexpr uint32_t HeadingGyroAlign = 0x10171;  // the heading gyro set to the compass
constexpr uint32_t ClockHoursSet = 0x10282;     // the clock's left knob: one hour on
constexpr uint32_t ClockMinutesSet = 0x10283;   // the clock's right knob: one minute on
}  // namespace Event

// ---- Engines, start and ignition ------------------------------------------------
namespace Token {
constexpr int32_t Engine1Throttle = 128;        // -4096 (full reverse)..16383
constexpr int32_t Engine1FuelLever = 130;       // fuel control lever, 0 cut off .. 16383 open
constexpr int32_t Engine1Combustion = 131;      // non-zero while engine 1 runs
constexpr int32_t Engine1FuelFlow = 138;        // pounds per hour
constexpr int32_t Engine1Egt = 144;             // 16384 = 860 degC
constexpr int32_t Engine1OilTemperature = 147;  // 16384 = 140 degC
constexpr int32_t Engine1OilPressure = 148;
constexpr int32_t Engine1OilQuantity = 149;  // quarts x 1024
constexpr int32_t Engine2Throttle = 163;
constexpr int32_t Engine2FuelLever = 165;
constexpr int32_t Engine2Combustion = 166;  // non-zero while engine 2 runs
constexpr int32_t Engine2FuelFlow = 173;
constexpr int32_t Engine2Egt = 179;
constexpr int32_t Engine2OilTemperature = 182;
constexpr int32_t Engine2OilPressure = 183;
constexpr int32_t Engine2OilQuantity = 184;
constexpr int32_t Engine1N1 = 624;  // percent
constexpr int32_t Engine1N2 = 625;  // 16384 = 100 percent
constexpr int32_t Engine2N1 = 643;
constexpr int32_t Engine2N2 = 644;
constexpr int32_t Engine1Starter = 2007;
constexpr int32_t Engine2Starter = 2008;
constexpr int32_t Engine1Reverser = 2028;  // 0 stowed .. 1 deployed
constexpr int32_t Engine2Reverser = 2029;
constexpr int32_t StarterAirSupply = 2090;  // simulator's own: APU or ground-cart air at the starters
// Simulator's own: 1 while the ground crew's cart stands at the aircraft.
constexpr int32_t GroundCartConnected = 2091;
}  // namespace Token

namespace Event {
constexpr uint32_t Throttle1Set = 0x1011C;
constexpr uint32_t Throttle2Set = 0x1011D;
constexpr uint32_t FuelShutoff1 = 0x1017F;
constexpr uint32_t FuelShutoff2 = 0x10180;
constexpr uint32_t FuelLever1Open = 0x101BF;
constexpr uint32_t FuelLever1Cutoff = 0x101C3;
constexpr uint32_t FuelLever2Open = 0x101C4;
constexpr uint32_t FuelLever2Cutoff = 0x101C8;
constexpr uint32_t GroundCartAway = 0x102B0;  // the ground crew takes its cart away
constexpr uint32_t Starter1Toggle = 0x102FC;
constexpr uint32_t Starter2Toggle = 0x102FD;
}  // namespace Event

// ---- Fuel -----------------------------------------------------------------------
namespace Token {
constexpr int32_t FuelRightMain = 303;        // gallons
constexpr int32_t FuelLeftMain = 304;         // gallons
constexpr int32_t FuelCenter = 305;           // gallons
constexpr int32_t FuelWeightPerGallon = 306;  // pounds
constexpr int32_t Engine1TankSelector = 307;  // 2 left, 3 right, 6 centre tank
constexpr int32_t TotalFuelWeight = 791;      // pounds
constexpr int32_t GrossWeight = 2033;         // pounds: empty aircraft, payload and fuel
constexpr int32_t Engine2TankSelector = 906;
}  // namespace Token

namespace TankSelector {
constexpr int32_t Left = 2;
constexpr int32_t Right = 3;
constexpr int32_t Centre = 6;
}  // namespace TankSelector

namespace Event {
// Each sets one engine's tank selector; value 0.
constexpr uint32_t Engine1TankLeft = 0x101A5;
constexpr uint32_t Engine1TankRight = 0x101A6;
constexpr uint32_t Engine1TankCentre = 0x101A9;
constexpr uint32_t Engine2TankLeft = 0x103D6;
constexpr uint32_t Engine2TankRight = 0x103D7;
constexpr uint32_t Engine2TankCentre = 0x103DA;
}  // namespace Event

// ---- Electrical -----------------------------------------------------------------
namespace Token {
constexpr int32_t MasterAlternator = 363;  // simulator alternator switch, non-zero on
constexpr int32_t MasterBattery = 364;     // simulator battery switch, non-zero on
constexpr int32_t AvionicsMaster = 740;    // simulator avionics switch, non-zero on
}  // namespace Token

namespace Event {
// Each toggles one of the simulator's electrical switches; value 0.
constexpr uint32_t ToggleMasterBattery = 0x102C1;
constexpr uint32_t ToggleMasterAlternator = 0x102C2;
constexpr uint32_t ToggleAvionicsMaster = 0x102F5;
}  // namespace Event

// ---- APU and fire protection ----------------------------------------------------
namespace Token {
constexpr int32_t Engine1OnFire = 887;  // non-zero while engine 1 burns
constexpr int32_t Engine2OnFire = 888;  // non-zero while engine 2 burns
}  // namespace Token

// ---- Hydraulics, landing gear, brakes and pushback ------------------------------
namespace Token {
constexpr int32_t Engine1HydraulicPressure = 150;  // engine-driven pump, 1/4096 psi
constexpr int32_t Engine1HydraulicQuantity = 151;
constexpr int32_t Engine2HydraulicPressure = 185;
constexpr int32_t Engine2HydraulicQuantity = 186;
constexpr int32_t BrakeLeft = 320;         // 0..32767
constexpr int32_t BrakeRight = 321;        // 0..32767
constexpr int32_t BrakeApplication = 322;  // non-zero while the wheel brakes are applied
constexpr int32_t ParkingBrake = 323;      // non-zero while set
constexpr int32_t GearHandle = 331;        // 0 up, 16383 down
constexpr int32_t GearNose = 332;          // 0 up, 16383 down
constexpr int32_t GearLeft = 333;
constexpr int32_t GearRight = 334;
constexpr int32_t AutobrakeSetting = 743;  // 0 off .. 5
constexpr int32_t NoseWheelSteering = 786;
constexpr int32_t PushbackActive = 2027;
}  // namespace Token

namespace Event {
constexpr uint32_t GearToggle = 0x10022;
constexpr uint32_t TillerSet = 0x100A0;
constexpr uint32_t ParkingBrakes = 0x100D8;
constexpr uint32_t GearUp = 0x1021F;
constexpr uint32_t GearDown = 0x10220;
constexpr uint32_t AutobrakeUp = 0x102FA;
constexpr uint32_t AutobrakeDown = 0x102FB;
constexpr uint32_t PushbackSet = 0x103B3;  // 1 start, 0 stop
}  // namespace Event

// ---- Flight controls: flaps, slats, spoilers, trims, yaw damper -----------------
namespace Token {
constexpr int32_t ElevatorTrim = 77;           // -16383..16383, negative nose up
constexpr int32_t YawDamper = 103;             // the simulator's yaw damper, 0 off
constexpr int32_t SpoilersArmed = 324;         // non-zero while the simulator's spoilers are armed
constexpr int32_t SpoilersHandle = 325;        // spoiler handle 0..16383
constexpr int32_t SpoilerLeftPosition = 326;   // 0..16383
constexpr int32_t SpoilerRightPosition = 327;  // 0..16383
constexpr int32_t FlapsHandle = 328;           // 0..16383
constexpr int32_t FlapsLeft = 329;             // 0..16383
constexpr int32_t FlapsRight = 330;            // 0..16383
constexpr int32_t ElevatorDeflection = 782;    // radians, negative trailing edge up
constexpr int32_t StabilizerAngle = 783;       // radians
constexpr int32_t RudderTrim = 2031;           // radians
constexpr int32_t AileronTrim = 2032;          // radians
}  // namespace Token

namespace Event {
constexpr uint32_t FlapsUp = 0x1003B;    // flaps fully up
constexpr uint32_t FlapsDown = 0x10043;  // flaps fully down
constexpr uint32_t ElevatorTrimDown = 0x10047;
constexpr uint32_t ElevatorTrimSet = 0x10048;
constexpr uint32_t ElevatorTrimUp = 0x1004F;
constexpr uint32_t FlapsIncrease = 0x100DE;  // one step down
constexpr uint32_t FlapsDecrease = 0x100DF;  // one step up
constexpr uint32_t TrimWheelPress = 0x100FF;
constexpr uint32_t AileronTrimCentre = 0x101AF;
constexpr uint32_t RudderTrimCentre = 0x101B4;
constexpr uint32_t SpoilersOn = 0x10210;
constexpr uint32_t SpoilersOff = 0x10211;
constexpr uint32_t SpoilersArmOn = 0x10212;
constexpr uint32_t SpoilersArmOff = 0x10213;
constexpr uint32_t YawDamperOn = 0x10215;
constexpr uint32_t YawDamperOff = 0x10216;
constexpr uint32_t AileronTrimLeft = 0x102E4;
constexpr uint32_t AileronTrimRight = 0x102E5;
constexpr uint32_t RudderTrimLeft = 0x102E6;
constexpr uint32_t RudderTrimRight = 0x102E7;
}  // namespace Event

// ---- Autopilot, flight director and autothrottle --------------------------------
namespace Token {
constexpr int32_t AutothrottleArmed = 123;
constexpr int32_t FlightDirector = 792;
constexpr int32_t AutopilotMaster = 2011;
constexpr int32_t AutopilotHeadingHold = 2012;
constexpr int32_t AutopilotAltitudeHold = 2013;
constexpr int32_t AutopilotVerticalSpeedHold = 2014;
constexpr int32_t AutopilotAirspeedHold = 2015;
constexpr int32_t AutopilotMachHold = 2016;
constexpr int32_t AutopilotNavHold = 2017;
constexpr int32_t AutopilotApproachHold = 2018;
constexpr int32_t AutopilotAttitudeHold = 2019;
constexpr int32_t AutopilotTakeoffGoAround = 2020;
constexpr int32_t AutopilotGlideslopeHold = 2021;
constexpr int32_t AutopilotBackCourse = 2030;  // non-zero: the NAV hold flies the back course
constexpr int32_t AutopilotHeadingRef = 2022;        // degrees
constexpr int32_t AutopilotAltitudeRef = 2023;       // feet
constexpr int32_t AutopilotVerticalSpeedRef = 2024;  // ft/min
constexpr int32_t AutopilotAirspeedRef = 2025;       // knots
constexpr int32_t AutopilotMachRef = 2026;           // Mach
}  // namespace Token

namespace Event {
constexpr uint32_t AutopilotToggle = 0x1002C;
constexpr uint32_t BackCourseToggle = 0x100C0;
constexpr uint32_t AltitudeHoldEngage = 0x10107;
constexpr uint32_t ApproachHoldOn = 0x1010E;
constexpr uint32_t AltitudeHoldOn = 0x10110;
constexpr uint32_t AttitudeHoldOn = 0x10111;
constexpr uint32_t NavHoldOn = 0x10113;
constexpr uint32_t AltitudeHoldOff = 0x10114;
constexpr uint32_t AttitudeHoldOff = 0x10115;
constexpr uint32_t ApproachHoldOff = 0x10116;
constexpr uint32_t AirspeedHoldOff = 0x10117;
constexpr uint32_t MachHoldOff = 0x10118;
constexpr uint32_t WingLevelerOff = 0x10119;
constexpr uint32_t VerticalSpeedHoldOff = 0x1011A;
constexpr uint32_t NavHoldOff = 0x1011B;
constexpr uint32_t AutothrottleArmToggle = 0x10144;
constexpr uint32_t TakeoffGoAround = 0x10145;
constexpr uint32_t AirspeedHoldOn = 0x10163;
constexpr uint32_t VerticalSpeedRefUp = 0x10166;
constexpr uint32_t VerticalSpeedRefDown = 0x10167;
constexpr uint32_t AirspeedRefUp = 0x10168;
constexpr uint32_t AirspeedRefDown = 0x10169;
constexpr uint32_t MachHoldOn = 0x1017B;
constexpr uint32_t MachRefUp = 0x1017C;
constexpr uint32_t MachRefDown = 0x1017D;
constexpr uint32_t VerticalSpeedRefSet = 0x101F4;
constexpr uint32_t AirspeedRefSet = 0x101F5;
constexpr uint32_t MachRefSet = 0x101F6;  // Mach x 100
constexpr uint32_t HeadingBugSet = 0x101FA;
// The holds released when a speed-on-pitch mode or the take-off latch takes
// over: vertical speed, altitude, airspeed.
constexpr uint32_t VerticalSpeedHoldRelease = 0x10231;
constexpr uint32_t AltitudeHoldRelease = 0x10237;
constexpr uint32_t HeadingHoldOn = 0x1023A;
constexpr uint32_t HeadingHoldOff = 0x1023B;
constexpr uint32_t MachHoldSelect = 0x1023D;
constexpr uint32_t AirspeedHoldSelect = 0x10240;
constexpr uint32_t AirspeedHoldRelease = 0x10241;  // with the two above
constexpr uint32_t AltitudeRefSet = 0x1024C;
constexpr uint32_t FlightDirectorToggle = 0x102F0;
}  // namespace Event

// ---- Navigation and radios ------------------------------------------------------
namespace Token {
constexpr int32_t Dme1Distance = 31;  // nautical miles, -1 without a station
constexpr int32_t Dme2Distance = 35;
constexpr int32_t GlideslopeDeviation = 41;  // -127..127
constexpr int32_t Nav1ToFrom = 2171;          // 0 none, 1 TO, 2 FROM
constexpr int32_t Nav1Deviation = 2172;       // -127..127, right of course negative
constexpr int32_t Nav1Glideslope = 2173;      // non-zero when a glideslope is received
constexpr int32_t Nav1Signal = 2174;          // non-zero when the signal is valid
// NAV 1 receiver status bits as the flight guidance reads them.
constexpr int32_t Nav1Status = 2175;  // 0x80 localiser, 0x40 glideslope, 0x08 no signal
constexpr int32_t Nav2ToFrom = 2176;
constexpr int32_t Nav2Deviation = 2177;
constexpr int32_t Nav2Glideslope = 2178;
constexpr int32_t Nav2Signal = 2179;
constexpr int32_t Vor1Bearing = 2180;  // magnetic bearing to the station, 65536 per turn
constexpr int32_t Vor2Bearing = 2181;
constexpr int32_t AdfBearing = 2182;  // degrees, relative to the nose
constexpr int32_t TransmitSelect = 874;      // non-zero: transmitting on VHF 1
// Radio frequencies are 16-bit BCD without the leading 1 (0x1845 = 118.45).
constexpr int32_t Com1Active = 2401;
constexpr int32_t Com1Standby = 2402;
constexpr int32_t Com2Active = 2403;
constexpr int32_t Com2Standby = 2404;
constexpr int32_t Nav1Frequency = 2405;
constexpr int32_t Nav2Frequency = 2406;
constexpr int32_t Nav1Course = 2407;  // degrees
constexpr int32_t Nav2Course = 2408;
constexpr int32_t MarkerState = 2409;      // 0 none, 1 outer, 2 middle, 3 inner
constexpr int32_t TransponderCode = 2410;  // BCD, four octal digits
constexpr int32_t Nav1IdentAudio = 2411;   // non-zero while the ident is heard
constexpr int32_t Nav2IdentAudio = 2412;
constexpr int32_t Dme1IdentAudio = 2413;
constexpr int32_t Dme2IdentAudio = 2414;
constexpr int32_t AdfIdentAudio = 2415;
constexpr int32_t MarkerAudio = 2416;
constexpr int32_t AdfFrequency = 2417;    // kHz
constexpr int32_t ReceiveBothCom = 2418;  // 1 while both VHF receivers are heard
}  // namespace Token

namespace Event {
constexpr uint32_t Com1WholeDown = 0x10064;
constexpr uint32_t Com1WholeUp = 0x10065;
constexpr uint32_t Com1FractionDown = 0x10066;
constexpr uint32_t Com1FractionUp = 0x10067;
constexpr uint32_t Nav1WholeDown = 0x10068;
constexpr uint32_t Nav1WholeUp = 0x10069;
constexpr uint32_t Nav1FractionDown = 0x1006A;
constexpr uint32_t Nav1FractionUp = 0x1006B;
constexpr uint32_t Nav2WholeDown = 0x1006C;
constexpr uint32_t Nav2WholeUp = 0x1006D;
constexpr uint32_t Nav2FractionDown = 0x1006E;
constexpr uint32_t Nav2FractionUp = 0x1006F;
constexpr uint32_t TransponderThousandsUp = 0x10073;
constexpr uint32_t TransponderHundredsUp = 0x10074;
constexpr uint32_t TransponderTensUp = 0x10075;
constexpr uint32_t TransponderUnitsUp = 0x10076;
constexpr uint32_t Nav1CourseDown = 0x1007E;
constexpr uint32_t Nav1CourseUp = 0x1007F;
constexpr uint32_t Nav2CourseDown = 0x10080;
constexpr uint32_t Nav2CourseUp = 0x10081;
constexpr uint32_t TransponderSet = 0x100AA;
constexpr uint32_t Com1ActiveSet = 0x100AB;  // value: BCD
constexpr uint32_t AdfSet = 0x100B2;         // value: hundreds x 256 + tens x 16 + units
constexpr uint32_t Nav1IdentOff = 0x10128;
constexpr uint32_t Nav2IdentOff = 0x10129;
constexpr uint32_t Dme1IdentOff = 0x1012A;
constexpr uint32_t Dme2IdentOff = 0x1012B;
constexpr uint32_t AdfIdentOff = 0x1012C;
constexpr uint32_t Nav1IdentOn = 0x1012D;
constexpr uint32_t Nav2IdentOn = 0x1012E;
constexpr uint32_t Dme1IdentOn = 0x1012F;
constexpr uint32_t Dme2IdentOn = 0x10130;
constexpr uint32_t AdfIdentOn = 0x10131;
constexpr uint32_t AdfTenthsClear = 0x101FF;
constexpr uint32_t Com1Swap = 0x10344;
constexpr uint32_t Com2WholeDown = 0x10384;
constexpr uint32_t Com2WholeUp = 0x10385;
constexpr uint32_t Com2FractionDown = 0x10386;
constexpr uint32_t Com2FractionUp = 0x10388;
constexpr uint32_t Com2ActiveSet = 0x1038A;  // value: BCD
constexpr uint32_t Com2Swap = 0x1038C;
constexpr uint32_t TransponderThousandsDown = 0x10397;
constexpr uint32_t TransponderHundredsDown = 0x10398;
constexpr uint32_t TransponderTensDown = 0x10399;
constexpr uint32_t TransponderUnitsDown = 0x1039A;
constexpr uint32_t AdfTenthsUp = 0x1039E;
constexpr uint32_t TransmitCom1 = 0x1039F;
constexpr uint32_t TransmitCom2 = 0x103A0;
constexpr uint32_t ReceiveBothCom = 0x103A2;  // value 1 or 0
constexpr uint32_t MarkerAudioSet = 0x103AE;  // value 1 or 0
}  // namespace Event

// ---- Lights, ice and rain protection --------------------------------------------
namespace Token {
constexpr int32_t PanelLights = 10;
constexpr int32_t StrobeLights = 11;
constexpr int32_t PitotHeat = 13;
constexpr int32_t LandingLights = 14;
constexpr int32_t BeaconLights = 368;
constexpr int32_t TaxiLights = 369;  // the nose lights
constexpr int32_t NavLights = 619;
constexpr int32_t LogoLights = 620;
constexpr int32_t WingLights = 621;
}  // namespace Token

namespace Event {
constexpr uint32_t PanelLightsToggle = 0x100D6;
constexpr uint32_t LandingLightsToggle = 0x100D7;
constexpr uint32_t StrobesOn = 0x10204;
constexpr uint32_t StrobesOff = 0x10205;
constexpr uint32_t PanelLightsOn = 0x10208;
constexpr uint32_t PanelLightsOff = 0x10209;
constexpr uint32_t LandingLightsOn = 0x1020B;
constexpr uint32_t LandingLightsOff = 0x1020C;
constexpr uint32_t PitotHeatOn = 0x10218;
constexpr uint32_t PitotHeatOff = 0x10219;
constexpr uint32_t BeaconLightsToggle = 0x102BF;
constexpr uint32_t TaxiLightsToggle = 0x102C0;
constexpr uint32_t LogoLightsToggle = 0x10348;
constexpr uint32_t WingLightsToggle = 0x1034A;
constexpr uint32_t NavLightsToggle = 0x1034B;
}  // namespace Event

// ---- Doors ----------------------------------------------------------------------
namespace Token {
constexpr int32_t ExitOpen = 868;
}  // namespace Token

namespace Event {
constexpr uint32_t ExitToggle = 0x10355;
}  // namespace Event

// ---- Panel windows --------------------------------------------------------------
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
constexpr uint32_t CockpitView = 10010;  // the main cockpit view
constexpr uint32_t PanelPopup3 = 10020;  // opened by menu button 3
constexpr uint32_t PanelPopup4 = 10030;  // menu button 4
constexpr uint32_t PanelPopup5 = 10040;  // menu button 5
constexpr uint32_t PanelPopup6 = 10050;  // menu button 6
constexpr uint32_t PanelPopup7 = 10060;  // menu button 7
constexpr uint32_t Ons = 10070;          // navigation computer pop-up
constexpr uint32_t DropMenu = 10090;     // the drop-down menu
constexpr uint32_t CentreMenu = 10100;   // centre window with its tabs
constexpr uint32_t Checklist = 10110;
constexpr uint32_t TrainingGuide = 10120;
constexpr uint32_t TrainingPointers = 10130;
constexpr uint32_t TrainingCentre = 10140;
constexpr uint32_t TrainingHelp = 10150;
constexpr uint32_t SpeedCards = 10160;
constexpr uint32_t PanelPopup2 = 10170;     // menu button 2
constexpr uint32_t CentreTraining = 10180;  // centre window tab: training selection
constexpr uint32_t CentreLoad = 10190;      // centre window tab: weight and balance
constexpr uint32_t ReloadConfirm = 10200;
constexpr uint32_t CentreHome = 10210;    // centre window tab: first page
constexpr uint32_t CockpitView2 = 10220;  // second cockpit view
constexpr uint32_t GetStarted = 10230;
constexpr uint32_t Splash = 10240;
constexpr uint32_t Annunciator = 10250;
constexpr uint32_t Pms = 10260;  // performance management pop-up
constexpr uint32_t Pushback = 10270;
constexpr uint32_t ViewOverlay = 10280;    // toggled by view hotspot 1
constexpr uint32_t CockpitView3 = 10290;   // third cockpit view
constexpr uint32_t HotspotPopupA = 10300;  // hotspots 26 and 27
constexpr uint32_t HotspotPopupB = 10310;  // hotspot 28
}  // namespace WindowId
