/*
 * Builds each unit's inputs record from the aggregate and from simulator tokens read through
 * token(), so a unit's update step sees a flat snapshot instead of the whole aggregate. Most
 * builders copy the frame's freeze flag and the pulse or pulses that gate the unit's step, then
 * read tokens and convert them to the units the record's fields name. Nothing is cached: a record
 * reflects the simulator at the moment of the call, so it has to be built just before its step
 * runs. Some conversions recur: radio height times FeetPerMetre, raw Mach over 20480, and EPR from
 * N1 through engine_epr at indicated altitude.
 */
#include "cockpit/inputs.h"

#include "host/host.h"
#include "systems/lamp_test.h"

// The stall unit is given two pulse rates, and every token flag becomes a bool by a non-zero test,
// so any non-zero reading counts as on.
StallInputs stall_inputs(const Cockpit& c) {
  StallInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_167ms = c.frame.pulse[pulse_167ms];
  in.pulse_333ms = c.frame.pulse[pulse_333ms];
  in.stall_warning = token(Token::StallWarning) != 0.0;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.yaw_damper = token(Token::YawDamper) != 0.0;
  in.elevator_trim = token(Token::ElevatorTrim);
  return in;
}

// Only the roll mode is taken from the aggregate; everything else is frame timing or tokens.
InstrumentInputs instrument_inputs(const Cockpit& c) {
  InstrumentInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_333ms = c.frame.pulse[pulse_333ms];
  in.pulse_60s = c.frame.pulse[pulse_60s];
  in.on_ground = token(Token::OnGround) != 0.0;
  // Radio height arrives in metres and is scaled by FeetPerMetre into feet, as in the callout and
  // autothrottle records.
  in.radio_altitude_ft = token(Token::RadioHeight) * FeetPerMetre;
  in.dfgs_roll_mode = c.dfgs.roll_mode;
  return in;
}

CalloutInputs callout_inputs(const Cockpit& c) {
  CalloutInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_167ms = c.frame.pulse[pulse_167ms];
  in.radio_height = token(Token::RadioHeight) * FeetPerMetre;
  in.flaps_handle = token(Token::FlapsHandle);
  in.gear_extension = token(Token::GearNose);
  in.vertical_speed = vertical_speed_fpm(token(Token::VerticalSpeed));
  // The raw N2 tokens are scaled so that 16384 reads 100: a raw 8192 gives 50.0.
  in.n2[0] = token(Token::Engine1N2) * 100.0 / 16384.0;
  in.n2[1] = token(Token::Engine2N2) * 100.0 / 16384.0;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.on_ground = token(Token::OnGround) != 0.0;
  // Decision height and both airspeed bugs come from the sound inputs record, not from the
  // instruments record.
  in.decision_height = c.sound_inputs.decision_height;
  in.airspeed_bug[0] = c.sound_inputs.airspeed_bug[0];
  in.airspeed_bug[1] = c.sound_inputs.airspeed_bug[1];
  in.starter[0] = c.engines.starter[0].code;
  in.starter[1] = c.engines.starter[1].code;
  // Compares the handle's target code, so it follows the lever rather than the nose gear extension
  // read above.
  in.gear_lever_up = c.hyd.handle_target == HydCode::GearHandleUp;
  return in;
}

RadioInputs radio_inputs(const Cockpit& c) {
  RadioInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_500ms = c.frame.pulse[pulse_500ms];
  in.pulse_2s = c.frame.pulse[pulse_2s];
  in.on_ground = token(Token::OnGround) != 0.0;
  // The marker state token is truncated to an integer by the cast.
  in.marker_state = static_cast<int32_t>(token(Token::MarkerState));
  in.nav1_course = token(Token::Nav1Course);
  in.nav2_course = token(Token::Nav2Course);
  // The six ident-audio flags fill ident_audio in this order: NAV1, NAV2, DME1, DME2, ADF, marker.
  // The loop runs to the record's array size, so this list and that size have to stay the same
  // length.
  const int32_t flags[] = {Token::Nav1IdentAudio, Token::Nav2IdentAudio, Token::Dme1IdentAudio,
                           Token::Dme2IdentAudio, Token::AdfIdentAudio,  Token::MarkerAudio};
  for (std::size_t i = 0; i < in.ident_audio.size(); ++i) in.ident_audio[i] = token(flags[i]) != 0.0;
  in.roll_mode = c.dfgs.roll_mode;
  return in;
}

RadarInputs radar_inputs(const Cockpit& c) {
  RadarInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_c = c.frame.pulse[pulse_1s_c];
  in.on_ground = token(Token::OnGround) != 0.0;
  in.true_heading = token(Token::TrueHeading);
  // Latitude and longitude are passed as the raw token values, without conversion.
  in.latitude = token(Token::LatitudeMeridian);
  in.longitude = token(Token::LongitudeTurns);
  in.ground_speed = token(Token::GroundSpeed);
  return in;
}

OnsInputs ons_inputs(const Cockpit& c) {
  OnsInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_c = c.frame.pulse[pulse_1s_c];
  in.power_state = c.electrical.power_state;
  // Position comes from present_position() rather than from tokens, the same source dfgs_inputs
  // uses for the active leg.
  in.position = present_position();
  // Ground track is read in radians and turned into degrees: 1.5708 rad gives about 90.
  in.true_track = token(Token::GroundTrack) * DegPerRadian;
  in.magnetic_heading = token(Token::MagneticHeading);
  return in;
}

namespace {
// Any non-zero units system counts as metric; the thrust rating temperature and the FMA both read
// it.
bool metric_units(const Cockpit& c) { return c.units.system != 0; }
// Raw Mach over 20480: a raw 16384 gives 0.8.
double mach_of(double raw) { return raw / 20480.0; }
// Either the autopilot master or the flight director on makes flight guidance count as coupled.
bool flight_guidance_coupled() { return token(Token::AutopilotMaster) != 0.0 || token(Token::FlightDirector) != 0.0; }
}  // namespace

// Pressure altitude is converted from metres to feet and Mach from its raw form before the
// temperature is worked out.
ThrustRatingInputs thrust_rating_inputs(const Cockpit& c) {
  ThrustRatingInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_500ms = c.frame.pulse[pulse_500ms];
  in.air.pressure_altitude_ft = token(Token::PressureAltitude) * FeetPerMetre;
  in.air.mach = mach_of(token(Token::Mach));
  in.metric = metric_units(c);
  const double t = c.units.outside_air_temp;
  // The outside air temperature setting is held in the user's units; when not metric it is taken
  // as Fahrenheit and turned into Celsius: 59 gives (59 - 32) x 5/9 = 15.
  in.air.temperature_c = in.metric ? t : (t - 32.0) * 0.5555555555555556;
  // Whether full take-off thrust applies is read from the ART record, not from tokens.
  in.full_takeoff = art_full_takeoff(c.art);
  return in;
}

ArtInputs art_inputs(const Cockpit& c) {
  ArtInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.on_ground = token(Token::OnGround) != 0.0;
  // Both engines must report running; either one stopped makes this false.
  in.engines_running = engine_running(1) && engine_running(2);
  // Any flap handle value above zero counts as flaps out.
  in.flaps_out = token(Token::FlapsHandle) > 0.0;
  in.n1[0] = token(Token::Engine1N1);
  in.n1[1] = token(Token::Engine2N1);
  return in;
}

// The autothrottle record is the widest of the token readers: limits, references, mode flags,
// throttles, N1 and weight, all from one call.
AutothrottleInputs autothrottle_inputs(const Cockpit& c) {
  AutothrottleInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  // Gated by pulse_1s_a, the same pulse dfgs_inputs passes on as pulse_18 and oooi_inputs as
  // pulse_1s_a.
  in.pulse = c.frame.pulse[pulse_1s_a];
  in.dfgs_bus_powered = power_available(c.electrical);
  in.on_ground = token(Token::OnGround) != 0.0;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.indicated_altitude = token(Token::IndicatedAltitude);
  in.radio_altitude_ft = token(Token::RadioHeight) * FeetPerMetre;
  // The Vmo token is divided by 128: a raw 44800 gives 350.
  in.vmo = token(Token::MaxOperatingSpeed) / 128.0;
  in.mmo = token(Token::MaxOperatingMach);
  in.airspeed_ref = token(Token::AutopilotAirspeedRef);
  in.mach_ref = token(Token::AutopilotMachRef);
  in.autothrottle_armed = token(Token::AutothrottleArmed) != 0.0;
  in.airspeed_hold = token(Token::AutopilotAirspeedHold) != 0.0;
  in.mach_hold = token(Token::AutopilotMachHold) != 0.0;
  in.takeoff_goaround = token(Token::AutopilotTakeoffGoAround) != 0.0;
  in.autopilot_master = token(Token::AutopilotMaster) != 0.0;
  in.approach_hold = token(Token::AutopilotApproachHold) != 0.0;
  in.flap_position = token(Token::FlapsLeft);
  in.throttle[0] = token(Token::Engine1Throttle);
  in.throttle[1] = token(Token::Engine2Throttle);
  in.n1[0] = token(Token::Engine1N1);
  in.n1[1] = token(Token::Engine2N1);
  in.gross_weight_lb = token(Token::GrossWeight);
  return in;
}

// The PMS gets the current tick as well as the 1 s pulse, and its EPR pair and EPR limit alongside
// the speed references.
PmsInputs pms_inputs(const Cockpit& c) {
  PmsInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_c = c.frame.pulse[pulse_1s_c];
  in.now_ticks = now_ticks();
  in.power_state = c.electrical.power_state;
  in.on_ground = token(Token::OnGround) != 0.0;
  in.latitude = token(Token::LatitudeMeridian);
  in.longitude = token(Token::LongitudeTurns);
  in.ground_speed_mps = token(Token::GroundSpeed);
  in.altitude_ft = token(Token::IndicatedAltitude);
  in.airspeed_kt = token(Token::IndicatedAirspeed);
  in.mach = mach_of(token(Token::Mach));
  in.vs_fpm = vertical_speed_fpm(token(Token::VerticalSpeed));
  // EPR for each engine is derived from its N1 at the current indicated altitude, in the same way
  // as in dfgs_inputs; in.altitude_ft has to be set before this line.
  in.epr = {engine_epr(token(Token::Engine1N1), in.altitude_ft), engine_epr(token(Token::Engine2N1), in.altitude_ft)};
  in.epr_limit = c.thrust.epr_limit;
  in.airspeed_ref = token(Token::AutopilotAirspeedRef);
  in.mach_ref = token(Token::AutopilotMachRef);
  in.airspeed_hold = token(Token::AutopilotAirspeedHold) != 0.0;
  in.mach_hold = token(Token::AutopilotMachHold) != 0.0;
  in.autothrottle_armed = token(Token::AutothrottleArmed) != 0.0;
  return in;
}

// Neither FMA record carries the freeze flag or a pulse, since its gauge reads them every frame.
FmaInputs fma_inputs(const Cockpit& c) {
  FmaInputs in;
  in.powered = power_available(c.electrical);
  in.digital = instrument_digital_on(c);
  in.lamp_test = lamp_test_on(c.lamp_test);
  // Each test flag is true only for one exact code of its control: 1 for the self test and 64 for
  // the autoland test. Any other code reads as not testing.
  in.self_test = c.dfgs.self_test.code == 1;
  in.autoland_test = c.dfgs.autoland_test.code == 64;
  in.channel = c.dfgs.channel;
  in.autothrottle_mode = c.thrust.autothrottle_mode;
  in.autothrottle_armed = token(Token::AutothrottleArmed) != 0.0;
  in.thrust_rating_mode = c.thrust.thrust_rating_mode;
  in.assumed_temperature = c.thrust.assumed_temperature;
  in.metric = metric_units(c);
  in.airspeed_ref = token(Token::AutopilotAirspeedRef);
  in.mach_ref = token(Token::AutopilotMachRef);
  in.minimum_speed = c.dfgs.minimum_speed;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.coupled = flight_guidance_coupled();
  in.on_ground = token(Token::OnGround) != 0.0;
  in.pms_coupled = c.dfgs.pms_coupled != 0;
  in.pms_phase = c.pms.phase;
  in.arm_state = c.dfgs.arm_state;
  in.altitude_arm = c.dfgs.altitude_arm;
  // A non-zero fma_fl option selects flight-level display on the FMA.
  in.flight_level_option = c.options.fma_fl != 0;
  in.altitude_preselect = c.dfgs.altitude_preselect;
  in.roll_mode = c.dfgs.roll_mode;
  in.pitch_mode = c.dfgs.pitch_mode;
  return in;
}

// Light codes are passed on as raw codes, not as bools, so the FMA can tell their states apart.
FmaLightInputs fma_light_inputs(const Cockpit& c) {
  FmaLightInputs in;
  in.powered = power_available(c.electrical);
  in.digital = instrument_digital_on(c);
  in.lamp_test = lamp_test_on(c.lamp_test);
  in.channel = c.dfgs.channel;
  in.flight_director = token(Token::FlightDirector) != 0.0;
  in.ap_disconnect_light = c.dfgs.ap_disconnect_light.code;
  in.autoland_warning = c.dfgs.autoland_warning.code;
  in.autoland_warning_acknowledged = c.dfgs.autoland_warning_acknowledged != 0;
  in.ils_warning = c.dfgs.ils_warning.code;
  in.altitude_alert = c.dfgs.altitude_alert.code;
  in.autothrottle_disconnect_flag = c.thrust.autothrottle_disconnect_flag;
  in.throttle[0] = token(Token::Engine1Throttle);
  in.throttle[1] = token(Token::Engine2Throttle);
  // now_ticks() stamps the record with the current time.
  in.tick = now_ticks();
  return in;
}

// The DFGS record gathers timing, power, air data, radio guidance, the navigation computer's leg,
// the PMS and every autopilot switch and reference in one snapshot.
DfgsInputs dfgs_inputs(const Cockpit& c) {
  DfgsInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  // pulse_18 is fed by pulse_1s_a and pulse_6 by pulse_333ms.
  in.pulse_18 = c.frame.pulse[pulse_1s_a];
  in.pulse_6 = c.frame.pulse[pulse_333ms];
  in.power_state = c.electrical.power_state;
  in.instrument_power = power_available(c.electrical);
  in.now_ticks = now_ticks();
  in.clock_seconds = token(Token::SecondsCounter);
  in.altitude_ft = token(Token::IndicatedAltitude);
  in.airspeed_kt = token(Token::IndicatedAirspeed);
  in.vmo_kt = token(Token::MaxOperatingSpeed) / 128.0;
  in.mmo = token(Token::MaxOperatingMach);
  // Same scaling as mach_of: a raw 16384 gives 0.8.
  in.mach = token(Token::Mach) / 20480.0;
  // Vertical speed is scaled by 0.76923, that is divided by 1.3: a raw 1300 gives 1000.
  in.vs_fpm = token(Token::VerticalSpeed) * 0.7692307692307692;
  // Radio altitude stays in metres here, unlike the feet of the other records.
  in.radio_altitude_m = token(Token::RadioHeight);
  in.heading = token(Token::MagneticHeading);
  in.on_ground = token(Token::OnGround) != 0.0;
  in.flaps = token(Token::FlapsLeft);
  in.nav1_deviation = token(Token::Nav1Deviation);
  in.glideslope_deviation = token(Token::GlideslopeDeviation);
  in.nav1_status = static_cast<int32_t>(token(Token::Nav1Status));
  in.dme1_nm = token(Token::Dme1Distance);
  // True only when both frequency and course of the two NAV receivers are exactly equal; a
  // difference in either clears it.
  in.nav_receivers_match = token(Token::Nav1Frequency) == token(Token::Nav2Frequency) &&
                           token(Token::Nav1Course) == token(Token::Nav2Course);
  in.one_nav_ils = c.options.one_nav_ils != 0;
  // The navigation computer's active leg: NAV tracks within about 1.9 NM of it.
  const OnsHsiLeg leg = ons_hsi_leg(c.ons, present_position());
  // The cross-track distance is copied whether or not the leg is valid, so a reader has to check
  // ons_leg first.
  in.ons_leg = leg.valid;
  in.ons_cross_track_nm = leg.cross_track_nm;
  // PERF couples once the performance management has a profile to fly.
  in.pms_guidance = pms_can_guide(c.pms);
  in.ap_master = token(Token::AutopilotMaster) != 0.0;
  in.flight_director = token(Token::FlightDirector) != 0.0;
  in.heading_hold = token(Token::AutopilotHeadingHold) != 0.0;
  in.nav_hold = token(Token::AutopilotNavHold) != 0.0;
  in.approach_hold = token(Token::AutopilotApproachHold) != 0.0;
  in.glideslope_hold = token(Token::AutopilotGlideslopeHold) != 0.0;
  in.altitude_hold = token(Token::AutopilotAltitudeHold) != 0.0;
  in.airspeed_hold = token(Token::AutopilotAirspeedHold) != 0.0;
  in.mach_hold = token(Token::AutopilotMachHold) != 0.0;
  in.autothrottle_armed = token(Token::AutothrottleArmed) != 0.0;
  in.toga = token(Token::AutopilotTakeoffGoAround) != 0.0;
  in.yaw_damper = token(Token::YawDamper) != 0.0;
  in.altitude_ref = token(Token::AutopilotAltitudeRef);
  in.vs_ref = token(Token::AutopilotVerticalSpeedRef);
  in.airspeed_ref = token(Token::AutopilotAirspeedRef);
  in.mach_ref = token(Token::AutopilotMachRef);
  in.heading_ref = token(Token::AutopilotHeadingRef);
  in.engine_running = {token(Token::Engine1Combustion) != 0.0, token(Token::Engine2Combustion) != 0.0};
  in.epr = {engine_epr(token(Token::Engine1N1), in.altitude_ft), engine_epr(token(Token::Engine2N1), in.altitude_ft)};
  in.bug2 = c.instruments.bug[1];
  in.yaw_damp_switch = c.lights.yaw_damp.code;
  in.lamp_test = lamp_test_on(c.lamp_test);
  // Ground test needs the aircraft on the ground and ground speed below 1 in the token's units; it
  // reuses in.on_ground, so that field has to be set first.
  in.ground_test = in.on_ground && token(Token::GroundSpeed) < 1.0;  // stopped on the ground
  return in;
}

OooiInputs oooi_inputs(const Cockpit& c) {
  OooiInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_a = c.frame.pulse[pulse_1s_a];
  // Frozen or between pulses, the record returns with only the freeze flag and the pulse set, and
  // no token is read; the other fields keep the defaults of OooiInputs.
  if (in.sim_frozen || !in.pulse_1s_a) return in;  // the tokens only when the step is due
  in.parking_brake = token(Token::ParkingBrake) != 0.0;
  in.on_ground = token(Token::OnGround) != 0.0;
  in.zulu_hour = whole(token(Token::ZuluHour));
  in.zulu_minute = whole(token(Token::ZuluMinute));
  return in;
}
