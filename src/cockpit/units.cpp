// The cockpit's list of units. Connect runs the rows top to bottom; update
// runs their steps by step number; disconnect follows `disconnect_order`.
// A new unit is one row at its place in the connect order; its section name
// (or, for a unit that only releases something, its own name) must stand in
// the disconnect order, which already names the sections of units still to
// come.
#include "cockpit/units.h"

#include <utility>

#include "cockpit/cockpit.h"
#include "cockpit/inputs.h"
#include "host/host.h"
#include "loadplan/reload.h"

namespace {

// The few steps that need more than one record or a host value.
void phase_tick_pulses(Cockpit& c) { phase_pulses(c.frame, now_ticks()); }
void update_unit_system(Cockpit& c) { update_units(c.units, c.frame); }
// The reload flight file's fixed sections, with the title option read.
void prepare_reload_flight(Cockpit& c) { prepare_flight_file(c.options.aircraft_update_override); }
// The sound units read the decision height, its alert and bugs 1 and 2.
void publish_instrument_sounds(Cockpit& c) { publish_sound_inputs(c.instruments, c.sound_inputs); }
void connect_callouts(Cockpit& c) { init_callouts(c.callouts, token(Token::FlapsHandle)); }
// The transmitter selector from the simulator's selection, then the VHF
// receivers as the audio panel's switches stand.
void connect_audio_panel(Cockpit& c) {
  init_transmitter(c.radios, token(Token::TransmitSelect));
  send_receive_both(c.radios);
}
void place_cell(Cockpit& c) { place_radar_cell(c.radar, c.random); }
// The navigation computer steers the flight guidance heading select.
void update_navigation(Cockpit& c) { update_ons(c.ons, ons_inputs(c), c.dfgs); }
// The autothrottle laws change the thrust modes and the flight guidance's
// VMIN and AUTO THROT switch.
void run_autothrottle(Cockpit& c) { update_autothrottle(c.autothrottle, c.thrust, c.dfgs, autothrottle_inputs(c)); }
// The assumed temperature's range follows the unit system.
void assumed_temp_keys(SectionIo& io, Cockpit& c) { assumed_temp_section(io, c.thrust, c.units.system != 0); }
// The flight guidance works on its own record and the thrust modes (TOGA's
// rating, the autothrottle mode); the altitude alert plays its callout.
void connect_dfgs(Cockpit& c) { init_dfgs(c.dfgs, c.thrust, dfgs_inputs(c)); }
void dfgs_step(Cockpit& c) { update_dfgs(c.dfgs, c.thrust, dfgs_inputs(c)); }
// The warnings run on the 6-tick pulse and the alert on the 18-tick one: the
// inputs (some fifty token reads) are filled only when their pass is due.
void dfgs_warnings_step(Cockpit& c) {
  if (c.frame.pulse[pulse_333ms]) update_dfgs_warnings(c.dfgs, c.warnings, dfgs_inputs(c));
}
// The performance management steers the flight guidance's speed targets and
// the autothrottle mode.
void pms_step(Cockpit& c) { update_pms(c.pms, c.dfgs, c.thrust, pms_inputs(c)); }
void altitude_alert_step(Cockpit& c) {
  if (!c.frame.pulse[pulse_1s_a]) return;
  if (update_altitude_alert(c.dfgs, c.warnings, dfgs_inputs(c))) play_sound(c, SoundId::CalloutAltitude01);
}

constexpr std::array units = {
    unit("unit system")  // connect step 4: read before the pulses are phased
        .section("UNIT SYSTEM", call<unit_system_section, &Cockpit::units>)
        .step(3, update_unit_system),
    unit("frozen test and tick pulses")  // connect step 5
        .init(phase_tick_pulses)
        .step(1, call<update_sim_frozen, &Cockpit::frame>)
        .step(2, call<update_pulses, &Cockpit::frame>),
    // Connect step 6: the systems, in this order.
    unit("APU").section("APU", apu_section).init(init_apu).step(4, update_apu),
    unit("fire protection").init(call<init_fire_protection, &Cockpit::fire>),
    unit("electrical")
        .init(call<init_electrical, &Cockpit::electrical>)
        .section("ELECTRIC", call<electric_section, &Cockpit::electrical>)
        .step(5, update_electrical),
    unit("cabin pressure")
        .init(call<init_cabin_pressure, &Cockpit::air>)
        .section("CABIN PRESS", call<cabin_press_section, &Cockpit::air>)
        .step(6, update_cabin_pressure)
        .step(43, update_manual_lever)
        .step(44, update_rate_wheel),
    unit("central panel lights").section("CPL", call<cpl_section, &Cockpit::lights>),
    unit("air conditioning")
        .init(call<init_air_condition, &Cockpit::air>)
        .section("AIR CONDITION", call<air_condition_section, &Cockpit::air>)
        .step(7, update_air_condition),
    unit("annunciator panel")  // every slot out
        .init(call<clear_annunciator_slots, &Cockpit::annunciators>)
        .step(8, update_annunciators),
    unit("fuel")
        .section("FUEL PUMPS", call<fuel_pumps_section, &Cockpit::fuel>)
        .init(call<init_fuel, &Cockpit::fuel>)
        .step(9, update_fuel),
    unit("annunciator lamp test")
        .init(call<init_lamp_test, &Cockpit::lamp_test>)
        .step(10, call<update_lamp_test, &Cockpit::lamp_test>),
    unit("DFGS")  // the file's channel, preselect and AUTO THROT, then the modes from the simulator
        .section("DFGS", call<dfgs_section, &Cockpit::dfgs>)
        .init(connect_dfgs)
        .step(11, dfgs_step)
        .step(31, dfgs_warnings_step)
        .step(35, altitude_alert_step),
    unit("FGCP lights").section("FGCP", call<fgcp_section, &Cockpit::dfgs>),
    unit("autothrottle").step(11, run_autothrottle),  // on the flight guidance's once-a-second pass
    unit("landing gear").init(call<init_gear_handle, &Cockpit::hyd>).step(12, update_landing_gear),
    unit("thrust levers").init(call<init_thrust_levers, &Cockpit::engines>).step(14, update_thrust_levers),
    unit("engine start")
        .section("ENGINE STARTER", call<engine_starter_section, &Cockpit::engines>)
        .step(15, update_engine_start),
    unit("reversers").init(call<init_reversers, &Cockpit::engines>).step(17, update_reversers),
    unit("hydraulic pumps")
        .init(call<init_hydraulic_pumps, &Cockpit::hyd>)
        .section("HYDRAULIC PUMPS", call<hydraulic_pumps_section, &Cockpit::hyd>),
    unit("brake temperature")
        .init(call<init_brake_temperature, &Cockpit::hyd>)
        .section("BRAKE TEMPERATURE", call<brake_temperature_section, &Cockpit::hyd>)
        .step(18, update_brake_temperature),
    unit("automatic reserve thrust")
        .section("ART", call<art_section, &Cockpit::art>)
        .step(19, call_with<update_art, &Cockpit::art, art_inputs>),
    unit("thrust rating computer")  // after ART: reserve thrust rates the take-off in the same frame
        .section("TRI", call<tri_section, &Cockpit::thrust>)
        .step(19, call_with<update_thrust_limits, &Cockpit::thrust, thrust_rating_inputs>),
    unit("assumed temperature").section("ASSUMED TEMP", assumed_temp_keys),
    unit("EPR bugs").section("EPR", call<epr_section, &Cockpit::thrust>),
    unit("ice protection")
        .section("ICE PROTECTION", call<ice_protection_section, &Cockpit::lights>)
        .step(20, update_ice_protection),
    unit("pneumatics")
        .init(call<init_pneumatic_xfeed, &Cockpit::air>)
        .section("PNEUMATIC X-FEED", call<pneumatic_xfeed_section, &Cockpit::air>)
        .step(40, update_pneumatics),
    unit("sound bank").init(init_sound_bank).step(22, sound_update).at_disconnect(release_all_sounds),
    unit("speed brake").init(init_flight_controls).step(21, update_speed_brake),
    unit("autobrake")
        .init(call<init_autobrake, &Cockpit::hyd>)
        .section("AUTOBRAKE", call<autobrake_section, &Cockpit::hyd>)
        .step(23, update_autobrake),
    unit("alternate gear")
        .init(call<init_alternate_gear, &Cockpit::hyd>)
        .section("GEAR", call<gear_section, &Cockpit::hyd>),
    unit("ground crew").step(38, update_ground_crew),
    unit("master warning and caution")
        .init(call<init_master_alerts, &Cockpit::annunciators>)
        .step(25, update_master_alerts),
    unit("aural warning queue").init(call<clear_warning_queue, &Cockpit::warnings>).step(27, warning_player),
    unit("GPWS").init(init_gpws).step(28, gpws_update),
    unit("aural warnings")  // take-off configuration, stall and overspeed
        .init(init_aural_warnings)
        .step(24, takeoff_warning_update)
        .step(26, stall_overspeed_update),
    unit("side switches").section("SIDE SWITCHES", call<side_switches_section, &Cockpit::lights>),
    unit("stall warning")  // the stall test records (54-tick hold), stall light and pusher
        .init(call<init_stall_warning, &Cockpit::stall>)
        .step(25, call_with<update_stall_warning, &Cockpit::stall, stall_inputs>)
        .step(29, call<update_stall_test, &Cockpit::stall>),
    unit("callouts").init(connect_callouts).step(30, callout_update),
    unit("voice checklist")  // and the Hotspot 30 steps
        .init(call<init_checklists, &Cockpit::checklists>)
        .section("CHECKLIST", call<checklist_section, &Cockpit::checklists>)
        .step(31, checklist_update),
    unit("options").section("OPTIONS", call<options_section, &Cockpit::options>),
    unit("RMI selectors").section("RMI", call<rmi_section, &Cockpit::instruments>),
    unit("fuel used").section("FUEL FLOW", call<fuel_flow_section, &Cockpit::engines>).step(37, update_fuel_used),
    unit("keyboard").at_disconnect(call<close_keyboard, &Cockpit::keyboard>),
    unit("miscellaneous switches").section("VARIOUS", call<various_section, &Cockpit::lights>),
    unit("anti-skid switches").section("VARIOUS", call<anti_skid_keys, &Cockpit::hyd>),
    unit("rain protection")  // and the panel switches stored with it
        .section("RAIN", call<rain_section, &Cockpit::lights>),
    unit("flaps")
        .section("FLAPS", call<flaps_section, &Cockpit::flight_controls>)
        .step(41, update_flaps)
        .step(42, update_flaps_lever),
    unit("speed cards").section("SPEED CARDS", call<speed_cards_section, &Cockpit::instruments>),
    unit("flight instruments")  // decision height -1, DH light dark, then the bugs from the file
        .init(call<init_instruments, &Cockpit::instruments>)
        .section("AIRSPEED", call<airspeed_section, &Cockpit::instruments>)
        .step(19, call_with<update_instruments, &Cockpit::instruments, instrument_inputs>)
        .step(20, publish_instrument_sounds),
    unit("altimeter reference").section("ALTIMETER", call<altimeter_section, &Cockpit::instruments>),
    unit("FDC switches").section("FDC", call<fdc_section, &Cockpit::instruments>),
    unit("anti-ice, wipers and voice recorder").init(init_lights_ice).step(45, update_voice_recorder),
    unit("slats")  // and the auto-slat light
        .section("SLATS", call<slats_section, &Cockpit::flight_controls>)
        .step(46, update_slats),
    unit("longitudinal trim").section("LONGITUDE TRIM", call<longitude_trim_section, &Cockpit::flight_controls>),
    unit("exterior lights")
        .section("EXTERNAL LIGHTS", call<external_lights_section, &Cockpit::lights>)
        .step(39, update_exterior_lights),
    unit("drop-down menu").init(call<init_menu, &Cockpit::windows>),
    unit("ACARS")  // clock shown, OOOI dashes; then the identity from the file
        .init(call<init_acars, &Cockpit::acars>)
        .section("ACARS", call<acars_section, &Cockpit::acars>)
        .step(13, call_with<update_oooi, &Cockpit::acars, oooi_inputs>),
    unit("weight and balance").section("PAX", call<pax_section, &Cockpit::load>).init(prepare_reload_flight),
    unit("radios")  // marker flashing, reply light, courses, ident audio, HSI source
        .init(call<init_radios, &Cockpit::radios>)
        .section("NAV", call<nav_section, &Cockpit::radios>)
        .step(34, call_with<update_radios, &Cockpit::radios, radio_inputs>),
    unit("COMM1 panel").section("COMM1", call<comm1_section, &Cockpit::radios>),
    unit("COMM2 panel").section("COMM2", call<comm2_section, &Cockpit::radios>),
    unit("ADF panel").section("ADF", call<adf_section, &Cockpit::radios>),
    unit("transponder").section("TRANSPONDER", call<transponder_section, &Cockpit::radios>),
    unit("audio panel").section("AUDIO PANEL", call<audio_panel_section, &Cockpit::radios>).init(connect_audio_panel),
    unit("weather radar")  // the knobs from the file, then the cell placed at random
        .section("RADAR", call<radar_section, &Cockpit::radar>)
        .init(place_cell)
        .step(36, call_with<update_radar, &Cockpit::radar, radar_inputs>),
    unit("navigation computer")  // plans empty, mode A, CDU off; nothing kept in the file
        .init(call<init_ons, &Cockpit::ons>)
        .step(16, update_navigation),
    unit("training guide").init(call<init_training, &Cockpit::training>),
    unit("performance management")  // entries cleared, then the cost factor from the file
        .init(call<init_pms, &Cockpit::pms>)
        .section("PMS", call<pms_section, &Cockpit::pms>)
        .step(32, pms_step)
        .step(33, call_with<update_distance_flown, &Cockpit::pms, pms_inputs>),
};

// Disconnect: the sections back into the file in memory, in this order, and
// what is released between them.
constexpr auto disconnect_order = std::to_array<std::string_view>({
    "UNIT SYSTEM",
    "ELECTRIC",
    "CABIN PRESS",
    "CPL",
    "AIR CONDITION",
    "FUEL PUMPS",
    "DFGS",
    "FGCP",
    "ACARS",
    "ENGINE STARTER",
    "HYDRAULIC PUMPS",
    "BRAKE TEMPERATURE",
    "ART",
    "ICE PROTECTION",
    "PNEUMATIC X-FEED",
    "sound bank",  // every sound buffer released
    "AUTOBRAKE",
    "GEAR",
    "SIDE SWITCHES",
    "PAX",
    "OPTIONS",
    "PMS",  // read at connect only: its description writes nothing
    "RADAR",
    "FUEL FLOW",
    "CHECKLIST",
    "keyboard",  // released with the checklist
    "AUDIO PANEL",
    "NAV",
    "COMM1",
    "COMM2",
    "ADF",
    "TRANSPONDER",
    "VARIOUS",
    "RAIN",
    "FLAPS",
    "SPEED CARDS",
    "APU",
    "AIRSPEED",
    "ALTIMETER",
    "RMI",
    "FDC",
    "TRI",
    "ASSUMED TEMP",
    "EPR",
    "SLATS",
    "LONGITUDE TRIM",
    "EXTERNAL LIGHTS",
});

constexpr UnitCheck checked = check_units(units, disconnect_order);
static_assert(no_unit_fault<checked.fault, checked.row>());

constexpr auto update_plan = plan_updates<count_steps(units)>(units);
constexpr auto disconnect_plan = plan_disconnect<count_disconnecting(units)>(units, disconnect_order);

// Each step's function is a constant of the plan: the calls are made
// directly, one after the other, as a hand-written sequence would.
template <std::size_t... Step>
void run_steps(Cockpit& c, std::index_sequence<Step...>) {
  (update_plan[Step].run(c), ...);
}

}  // namespace

void run_update_plan(Cockpit& c) { run_steps(c, std::make_index_sequence<update_plan.size()>()); }

std::span<const Unit> cockpit_units() { return units; }
std::span<const std::string_view> cockpit_disconnect_order() { return disconnect_order; }
std::span<const PlannedStep> cockpit_update_plan() { return update_plan; }
std::span<const std::size_t> cockpit_disconnect_plan() { return disconnect_plan; }
