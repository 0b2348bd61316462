// The ten cockpit presets as data: the controls every preset sets alike, the
// controls that differ between presets, the simulator events with their
// guards, and then, in code, the other records and the units' setters.
#include "cockpit/presets.h"

#include <array>
#include <cstddef>
#include <initializer_list>

#include "cockpit/cockpit.h"
#include "guidance/fma.h"
#include "host/host.h"
#include "host/ids.h"

namespace {

// Display names indexed by preset number 0 to 9, the same numbering as the columns of the tables
// below; preset_name checks the index before reading.
const char* const preset_names[PresetCount] = {
    "Cold Cockpit All Systems Off",
    "Ready for Engine Start",
    "Engines Running Ready for Push & Taxi",
    "Cleared for Take-Off",
    "Climbout",
    "Cruising at FL...",
    "Descending",
    "Cleared to Land",
    "Cleanup after Landing",
    "Parking it for the Night",
};

// Cells of the preset table besides plain codes.
constexpr int32_t ND = -1;    // panel lighting: 41 at night, 109 by day
// A Keep cell makes apply_preset skip the row, so the control keeps whatever the user or an
// earlier preset left; an ND cell is turned into Code::On or Code::Off through preset_night() when
// the row is applied.
constexpr int32_t Keep = -2;  // left as it is

// Sets one record (or the value a key of the panel-state file stands for)
// to a code.
using Apply = void (*)(Cockpit&, int32_t);

// A row applied with the same code in every preset: section and key name the control's entry in
// the panel-state file, and apply writes the code into the aggregate.
struct UniformControl {
  const char* section;
  const char* key;
  Apply apply;
  int32_t code;
};

// A row whose code depends on the preset: codes[n] is the cell for preset n under the header
// numbers, so AUTOBRAKE mode gives 1 in preset 3 and 3 in presets 7 and 8. A cell may also be ND
// or Keep.
struct PresetControl {
  const char* section;
  const char* key;
  Apply apply;
  std::array<int32_t, PresetCount> codes;
};

// A control record of the aggregate, set through set_control.
#define RECORD(path) [](Cockpit& c, int32_t code) { set_control(c.path, code); }

// A lever picture that animates is set with its animation stopped, so that a
// travel under way does not carry it off again.
void set_air_xfeed(Air& a, int side, int32_t code) {
  // side is 0 for the left lever and 1 for the right, as the PNEUMATIC X-FEED rows pass them; the
  // cleared animation comes before the code.
  a.xfeed_anim[side] = LeverAnimation{};
  set_control(a.xfeed[side], code);
}
// The fuel crossfeed has no separate control code: its state is the picture frame, set after the
// whole animation record is reset. The uniform row passes frame 1.
void set_fuel_xfeed(Fuel& f, int32_t frame) {
  f.xfeed = FuelLeverAnimation{};
  f.xfeed.frame = frame;
}

// clang-format off
const UniformControl uniform_controls[] = {
    {"ADF", "a1_switch", RECORD(radios.adf.a1_switch), 43},
    {"ADF", "ant_switch", RECORD(radios.adf.ant_switch), 76},
    {"ADF", "tfr_switch", RECORD(radios.adf.tfr_switch), 74},
    {"AIR CONDITION", "cabin_temp", RECORD(air.temp_selector[1]), 1},
    {"AIR CONDITION", "cockpit_temp", RECORD(air.temp_selector[0]), 1},
    {"AIR CONDITION", "temp_select", RECORD(air.temp_select), 61},
    {"APU", "emergency_power", RECORD(electrical.emergency_power), 109},
    {"APU", "fire_agent_1", RECORD(apu.fire_agent_1), 109},
    {"APU", "fire_agent_2", RECORD(apu.fire_agent_2), 109},
    {"APU", "fire_cont", RECORD(apu.fire_cont), 43},
    {"ART", "art_switch", RECORD(art.art_switch), 44},
    {"AUDIO PANEL", "ident", RECORD(radios.audio.ident), 41},
    {"AUDIO PANEL", "radio_int", RECORD(radios.audio.radio_int), 109},
    {"AUDIO PANEL", "volume_adf1", RECORD(radios.audio.volume_adf1), 109},
    {"AUDIO PANEL", "volume_adf2", RECORD(radios.audio.volume_adf2), 109},
    {"AUDIO PANEL", "volume_int", RECORD(radios.audio.volume_int), 109},
    {"AUDIO PANEL", "volume_mkr", RECORD(radios.audio.volume_mkr), 41},
    {"AUDIO PANEL", "volume_nav1", RECORD(radios.audio.volume_nav1), 109},
    {"AUDIO PANEL", "volume_nav2", RECORD(radios.audio.volume_nav2), 109},
    {"AUDIO PANEL", "volume_pa", RECORD(radios.audio.volume_pa), 109},
    {"AUDIO PANEL", "volume_vhf1", RECORD(radios.audio.volume_vhf1), 41},
    {"AUDIO PANEL", "volume_vhf2", RECORD(radios.audio.volume_vhf2), 41},
    {"AUDIO PANEL", "volume_vhf3", RECORD(radios.audio.volume_vhf3), 109},
    {"BRAKE TEMPERATURE", "temp_selector", RECORD(hyd.temp_selector), 109},
    {"CABIN PRESS", "manual_lever", RECORD(air.manual_lever), 22},
    {"CABIN PRESS", "rate_limit", RECORD(air.rate_limit), 7},
    {"CABIN PRESS", "system_selector", RECORD(air.system_selector), 59},
    {"COCKPIT LIGHTS", "circuit_breaker", RECORD(lights.circuit_breaker), 109},
    {"COCKPIT LIGHTS", "flood", RECORD(lights.cockpit_flood), 109},
    {"COCKPIT LIGHTS", "standby_compass", RECORD(lights.standby_compass), 109},
    {"COCKPIT LIGHTS", "thunderstorm", RECORD(lights.thunderstorm), 109},
    {"COMM1", "squelch", RECORD(radios.comm1.squelch), 43},
    {"COMM1", "tfr_switch", RECORD(radios.comm1.tfr_switch), 79},
    {"COMM2", "squelch", RECORD(radios.comm2.squelch), 43},
    {"COMM2", "tfr_switch", RECORD(radios.comm2.tfr_switch), 81},
    {"EFDS", "apu_switch", RECORD(fire.efds_apu), 95},
    {"EFDS", "engine_switch_left", RECORD(fire.efds_left), 95},
    {"EFDS", "engine_switch_right", RECORD(fire.efds_right), 95},
    {"ELECTRIC", "ac_bus_x_tie", RECORD(electrical.ac_bus_x_tie), 44},
    {"ELECTRIC", "apu_gen", RECORD(electrical.apu_gen), 43},
    {"ELECTRIC", "csd_disc_1", RECORD(electrical.csd_disc[0]), 43},
    {"ELECTRIC", "csd_disc_2", RECORD(electrical.csd_disc[1]), 43},
    {"ELECTRIC", "dc_bus_x_tie", RECORD(electrical.dc_bus_x_tie), 42},
    {"ELECTRIC", "ext_bus_1_sw", RECORD(electrical.ext_bus_sw[0]), 109},
    {"ELECTRIC", "ext_bus_2_sw", RECORD(electrical.ext_bus_sw[1]), 109},
    {"ELECTRIC", "ext_pwr_avail", RECORD(electrical.ext_pwr_avail), 109},
    {"ELECTRIC", "gen_1", RECORD(electrical.gen[0]), 41},
    {"ELECTRIC", "gen_2", RECORD(electrical.gen[1]), 41},
    {"ELECTRIC", "indicator_selector", RECORD(electrical.indicator_selector), 1},
    {"ENGINE STARTER", "fuel_heat_left", RECORD(engines.fuel_heat[0]), 109},
    {"ENGINE STARTER", "fuel_heat_right", RECORD(engines.fuel_heat[1]), 109},
    {"ENGINE STARTER", "start_pump", RECORD(engines.start_pump), 109},
    {"ENGINE STARTER", "starter_left", RECORD(engines.starter[0]), 109},
    {"ENGINE STARTER", "starter_right", RECORD(engines.starter[1]), 109},
    // Both EPR bugs automatic (1), manual 0.
    {"EPR", "eng1_epr_mode", [](Cockpit& c, int32_t v) { c.thrust.epr_bug[0].automatic = v; }, 1},
    {"EPR", "eng2_epr_mode", [](Cockpit& c, int32_t v) { c.thrust.epr_bug[1].automatic = v; }, 1},
    {"EXTERNAL LIGHTS", "ground_flood_lights_1", RECORD(lights.ground_flood[0]), 109},
    {"EXTERNAL LIGHTS", "ground_flood_lights_2", RECORD(lights.ground_flood[1]), 109},
    {"FDC", "cadc", RECORD(instruments.cadc), 43},
    {"FDC", "fd_cmd", RECORD(instruments.fd_cmd), 43},
    {"FDC", "vert_gyro", RECORD(instruments.vert_gyro), 43},
    {"FDR", "test_switch", RECORD(lights.fdr_test), 43},
    {"FUEL XFEED", "lever", [](Cockpit& c, int32_t v) { set_fuel_xfeed(c.fuel, v); }, 1},
    {"GEAR", "alternate_gear_handle", RECORD(hyd.alternate_gear), 1},
    {"GSEP", "apu_switch", RECORD(electrical.gsep_apu_switch), 109},
    {"GSEP", "ext_switch", RECORD(electrical.gsep_ext_switch), 109},
    {"GSEP", "maint_phone", RECORD(electrical.gsep_maint_phone), 109},
    {"HYDRAULIC", "lever", RECORD(flight_controls.rudder_lever), 1},
    {"ICE PROTECTION", "air_foil", RECORD(lights.air_foil), 109},
    {"ICE PROTECTION", "engine_left", RECORD(lights.engine_left), 109},
    {"ICE PROTECTION", "engine_right", RECORD(lights.engine_right), 109},
    {"ICE PROTECTION", "ws_anti_fog", RECORD(lights.ws_anti_fog), 109},
    {"OXYGEN", "supply_regulator_switch", RECORD(lights.oxygen_supply), 1},
    {"RAIN", "annunciator_lights_dimmer", RECORD(lights.annunciator_lights_dimmer), 109},
    {"RAIN", "annunciator_lights_test", RECORD(lights.annunciator_lights_test), 109},
    {"RAIN", "ram_air", RECORD(lights.ram_air), 109},
    {"RAIN", "repellent_discharge_left", RECORD(lights.repellent_left), 109},
    {"RAIN", "repellent_discharge_right", RECORD(lights.repellent_right), 109},
    {"RAIN", "wiper", RECORD(lights.wiper), 1},
    {"RMI", "switch_left", RECORD(instruments.rmi_left), 1},
    {"RMI", "switch_right", RECORD(instruments.rmi_right), 1},
    {"SIDE SWITCHES", "alt_static", RECORD(lights.alt_static), 43},
    {"TRANSPONDER", "ident", RECORD(radios.transponder.ident), 109},
    {"TRANSPONDER", "mode", RECORD(radios.transponder.mode), 85},
    {"TRANSPONDER", "test", RECORD(radios.transponder.test), 43},
    {"TRANSPONDER", "transfer", RECORD(radios.transponder.transfer), 83},
    {"VARIOUS", "anti_skid_test", RECORD(hyd.anti_skid_test), 109},
    {"VARIOUS", "attendant_light", RECORD(lights.attendant_light), 109},
    {"VARIOUS", "gpws", RECORD(gpws.gpws_switch), 43},
    {"VARIOUS", "max_speed_warn_test", RECORD(lights.max_speed_warn_test), 109},
    {"VARIOUS", "pa_light", RECORD(lights.pa_light), 109},
};

//                                                                               0    1    2    3    4    5    6    7    8    9
const PresetControl preset_controls[] = {
    {"AIR CONDITION", "radio_rack_venturi", RECORD(air.radio_rack_venturi),     {62,  63,  63,  63,  63,  63,  63,  63,  63,  62}},
    {"AIR CONDITION", "supply_left", RECORD(air.supply[0]),                     {109, 109, 44,  44,  44,  44,  44,  44,  44,  109}},
    {"AIR CONDITION", "supply_right", RECORD(air.supply[1]),                    {109, 109, 44,  44,  44,  44,  44,  44,  44,  109}},
    {"APU", "air_switch", RECORD(apu.air_switch),                               {109, 41,  109, 109, 109, 109, 109, 109, 41,  109}},
    {"APU", "battery", RECORD(electrical.battery),                              {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"APU", "doors_auto", RECORD(apu.doors_auto),                               {109, 42,  109, 109, 109, 109, 109, 109, 42,  109}},
    {"APU", "master", RECORD(apu.master),                                       {109, 48,  109, 109, 109, 109, 109, 109, 48,  109}},
    {"AUTOBRAKE", "arm", RECORD(hyd.autobrake_arm),                             {117, 117, 117, 116, 117, 117, 117, 116, 116, 117}},
    {"AUTOBRAKE", "mode", RECORD(hyd.autobrake_mode),                           {2,   2,   2,   1,   2,   2,   2,   3,   3,   2}},
    {"CPL", "digital_light", RECORD(lights.cpl_digital),                        {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"CPL", "panel_light", RECORD(lights.cpl_panel),                            {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"ELECTRIC", "apu_bus_1_sw", RECORD(electrical.apu_bus_sw[0]),              {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ELECTRIC", "apu_bus_2_sw", RECORD(electrical.apu_bus_sw[1]),              {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ELECTRIC", "galley_pwr", RECORD(electrical.galley_pwr),                   {109, 109, 41,  41,  41,  41,  41,  41,  41,  109}},
    {"ENGINE STARTER", "ignition", RECORD(engines.ignition),                    {109, 50,  50,  50,  109, 109, 50,  50,  50,  109}},
    {"EXTERNAL LIGHTS", "pos_strobe_lights", RECORD(lights.pos_strobe),         {109, 95,  95,  95,  95,  95,  95,  95,  95,  109}},
    {"FGCP", "backlight", RECORD(dfgs.fgcp_backlight),                          {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  Keep, 109}},
    {"FGCP", "digital", RECORD(dfgs.fgcp_digital),                              {109, 41,  41,  41,  41,  41,  41,  41,  Keep, 109}},
    {"FUEL PUMPS", "fwd_left", RECORD(fuel.pump[0]),                            {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "fwd_center", RECORD(fuel.pump[1]),                          {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "fwd_right", RECORD(fuel.pump[2]),                           {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_left", RECORD(fuel.pump[3]),                            {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_center", RECORD(fuel.pump[4]),                          {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"FUEL PUMPS", "aft_right", RECORD(fuel.pump[5]),                           {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"HYDRAULIC PUMPS", "aux", RECORD(hyd.aux),                                 {109, 41,  41,  41,  109, 109, 41,  41,  41,  109}},
    {"HYDRAULIC PUMPS", "engine1", RECORD(hyd.engine_pump[0]),                  {93,  93,  92,  92,  93,  93,  92,  92,  92,  93}},
    {"HYDRAULIC PUMPS", "engine2", RECORD(hyd.engine_pump[1]),                  {93,  93,  92,  92,  93,  93,  92,  92,  92,  93}},
    {"HYDRAULIC PUMPS", "transfer", RECORD(hyd.transfer),                       {109, 109, 41,  41,  109, 109, 109, 109, 109, 109}},
    {"ICE PROTECTION", "emergency_lights", RECORD(lights.emergency_lights),      {109, 116, 116, 116, 116, 116, 116, 116, 116, 109}},
    {"ICE PROTECTION", "meter_selector", RECORD(lights.meter_selector),         {2,   3,   3,   3,   3,   3,   3,   3,   3,   2}},
    {"ICE PROTECTION", "no_smoking", RECORD(lights.no_smoking),                 {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ICE PROTECTION", "ws_anti_ice", RECORD(lights.ws_anti_ice),               {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"ICE PROTECTION", "seatbelt", RECORD(lights.seatbelt),                     {109, 41,  41,  41,  41,  41,  41,  109, 109, 109}},
    {"LONGITUDE TRIM", "to_flaps", RECORD(flight_controls.to_flaps),            {123, Keep, Keep, 125, Keep, Keep, Keep, Keep, Keep, 123}},
    {"OCL", "panel_light", RECORD(lights.ocl_panel),                            {109, 109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"OXYGEN", "master_switch", RECORD(lights.oxygen_master),                   {1,   2,   2,   2,   2,   2,   2,   2,   2,   1}},
    {"PNEUMATIC X-FEED", "left", [](Cockpit& c, int32_t v) { set_air_xfeed(c.air, 0, v); },
                                                                                {10,  1,   1,   10,  10,  10,  10,  10,  10,  10}},
    {"PNEUMATIC X-FEED", "right", [](Cockpit& c, int32_t v) { set_air_xfeed(c.air, 1, v); },
                                                                                {10,  1,   1,   10,  10,  10,  10,  10,  10,  10}},
    {"RAIN", "air_condition_shutoff_override", RECORD(lights.air_condition_shutoff_override),
                                                                                {109, 44,  44,  44,  44,  44,  44,  44,  44,  109}},
    {"RECIRCULATION FAN", "fan_switch", RECORD(air.fan_switch),                 {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"SIDE SWITCHES", "digital", RECORD(lights.side_digital),                   {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"SIDE SWITCHES", "panel", RECORD(lights.side_panel),                       {109, ND,  ND,  ND,  ND,  ND,  ND,  ND,  ND,  109}},
    {"TRANSPONDER", "altitude", RECORD(radios.transponder.altitude),            {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"TRANSPONDER", "standby", RECORD(radios.transponder.standby),              {58,  41,  41,  41,  41,  41,  41,  41,  58,  58}},
    {"VARIOUS", "anti_skid", RECORD(hyd.anti_skid),                             {109, 109, 109, 116, 116, 116, 116, 116, 109, 109}},
    {"VARIOUS", "mach_trim_comp", RECORD(lights.mach_trim_comp),                {109, 43,  43,  43,  43,  43,  43,  43,  43,  109}},
    {"VARIOUS", "yaw_damp", RECORD(lights.yaw_damp),                            {109, 41,  41,  41,  41,  41,  41,  41,  41,  109}},
    {"VARIOUS", "sync", RECORD(lights.sync),                                    {109, 109, 109, 109, 109, 70,  109, 109, 109, 109}},
};
// clang-format on
#undef RECORD

// ---- Simulator events ---------------------------------------------------------------

// When a preset sends an event: never, always, or only while the guard token
// reads non-zero (on) or zero (off). The guarded events are toggles: the
// guard leaves the simulator in the preset's state whatever it was before.
enum class Send : uint8_t { No, Always, IfOn, IfOff };
// Short names so that each row of the event table reads as one line of ten cells.
constexpr Send no = Send::No;
constexpr Send always = Send::Always;
constexpr Send if_on = Send::IfOn;
constexpr Send if_off = Send::IfOff;

// One simulator event: id and value go to send(), guard names the token due() tests for IfOn and
// IfOff, and send[n] is the rule for preset n.
struct PresetEvent {
  uint32_t id;
  uint32_t value;
  int32_t guard;  // token id; 0 for an unguarded event
  int32_t times;  // sent this many times in a row
  std::array<Send, PresetCount> send;
};

// The transponder code is binary-coded decimal: squawk 2300 is 0x2300.
constexpr uint32_t TakeoffSquawk = 0x2300;
// The popup window passed as the value of the open and close events; preset 3 sends both, open
// first, because the table is walked in order.
constexpr uint32_t PopupWindow4 = WindowId::PanelPopup4;

// clang-format off
//                                                                                0       1       2       3       4       5       6       7       8       9
const PresetEvent preset_events[] = {
    {Event::TrimWheelPress, 0, 0, 1,                              {always, always, always, always, no,     no,     no,     no,     always, always}},
    {Event::FlightDirectorToggle, 0, Token::FlightDirector, 1,    {if_on,  if_on,  if_off, if_off, if_off, if_off, if_off, if_off, if_on,  if_on}},
    {Event::AutothrottleArmToggle, 0, Token::AutothrottleArmed, 1,{no,     no,     no,     no,     no,     no,     no,     no,     if_on,  no}},
    {Event::AirspeedRefSet, 250, 0, 1,                            {always, always, always, always, no,     no,     no,     no,     no,     always}},
    {Event::ExitToggle, 0, Token::ExitOpen, 1,                    {if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on}},
    {Event::TransponderSet, 0, 0, 1,                              {always, always, always, no,     no,     no,     no,     no,     no,     always}},
    {Event::TransponderSet, TakeoffSquawk, 0, 1,                  {no,     no,     no,     always, no,     no,     no,     no,     no,     no}},
    {Event::StrobesOn, 0, 0, 1,                                   {no,     always, always, always, always, always, always, always, no,     no}},
    {Event::StrobesOff, 0, 0, 1,                                  {always, no,     no,     no,     no,     no,     no,     no,     always, always}},
    {Event::LandingLightsOn, 0, 0, 1,                             {no,     no,     no,     always, no,     no,     always, always, no,     no}},
    {Event::LandingLightsOff, 0, 0, 1,                            {always, always, always, no,     always, always, no,     no,     always, always}},
    {Event::WingLightsToggle, 0, Token::WingLights, 1,            {if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on}},
    {Event::BeaconLightsToggle, 0, Token::BeaconLights, 1,        {if_on,  if_off, if_off, if_off, if_off, if_off, if_off, if_off, if_off, if_on}},
    {Event::NavLightsToggle, 0, Token::NavLights, 1,              {if_on,  if_off, if_off, if_off, if_off, if_off, if_off, if_off, if_off, if_on}},
    {Event::TaxiLightsToggle, 0, Token::TaxiLights, 1,            {if_on,  if_on,  if_on,  if_off, if_on,  if_on,  if_off, if_off, if_on,  if_on}},
    {Event::FlapsUp, 0, 0, 1,                                     {always, always, always, always, always, always, always, no,     always, always}},
    {Event::FlapsDown, 0, 0, 1,                                   {no,     no,     no,     no,     no,     no,     no,     always, no,     no}},
    {Event::FlapsIncrease, 0, 0, 3,                               {no,     no,     no,     always, no,     no,     no,     no,     no,     no}},
    {Event::FuelShutoff1, 0, 0, 1,                                {always, always, no,     no,     no,     no,     no,     no,     no,     always}},
    {Event::FuelShutoff2, 0, 0, 1,                                {always, always, no,     no,     no,     no,     no,     no,     no,     always}},
    {Event::GearDown, 0, 0, 1,                                    {always, always, always, always, no,     no,     no,     always, always, always}},
    {Event::GearUp, 0, 0, 1,                                      {no,     no,     no,     no,     always, always, always, no,     no,     no}},
    {Event::PanelWindowOpen, PopupWindow4, 0, 1,                  {no,     no,     no,     always, no,     no,     no,     no,     no,     no}},
    {Event::PanelWindowClose, PopupWindow4, 0, 1,                 {no,     no,     no,     always, no,     no,     no,     no,     no,     no}},
    {Event::ParkingBrakes, 0, Token::ParkingBrake, 1,             {if_off, if_off, if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_on,  if_off}},
    {Event::TillerSet, 0, 0, 1,                                   {always, always, always, always, always, always, always, always, always, always}},
    {Event::SpoilersOff, 0, 0, 1,                                 {always, always, always, always, always, always, always, always, always, always}},
    {Event::SpoilersArmOff, 0, 0, 1,                              {always, always, always, always, always, always, always, always, always, always}},
    {Event::AileronTrimCentre, 0, 0, 1,                           {always, always, always, always, no,     no,     no,     no,     no,     always}},
    {Event::RudderTrimCentre, 0, 0, 1,                            {always, always, always, always, no,     no,     no,     no,     no,     always}},
    {Event::GroundCartAway, 0, 0, 1,                              {no,     no,     always, always, no,     no,     no,     no,     no,     no}},
};
// clang-format on

bool due(Send when, int32_t guard) {
  // The guard token is read only for IfOn and IfOff; No and any other value send nothing. Take
  // FlightDirectorToggle, IfOn in preset 0: with the flight director on, the token reads non-zero,
  // the toggle is sent and turns it off; already off, nothing is sent, so it ends off either way.
  switch (when) {
    case Send::Always:
      return true;
    case Send::IfOn:
      return token(guard) != 0.0;
    case Send::IfOff:
      return token(guard) == 0.0;
    default:
      return false;
  }
}

// Walks the table top to bottom, so the events of one preset keep the table's order: in preset 3
// FlapsUp is sent first and FlapsIncrease three times after it. n must be 0 to 9, which
// apply_preset checks before calling.
void send_events(int32_t n) {
  for (const PresetEvent& e : preset_events) {
    // The rule comes from column n of the row; a row whose times is 0 or less sends nothing even
    // when due.
    if (!due(e.send[static_cast<std::size_t>(n)], e.guard)) continue;
    for (int32_t i = 0; i < e.times; ++i) send(e.id, e.value);
  }
}

// ---- The other records ------------------------------------------------------------------

bool in(int32_t n, std::initializer_list<int32_t> presets) {
  // Linear search of the listed preset numbers; an empty list gives false.
  for (int32_t p : presets)
    if (p == n) return true;
  return false;
}

// The air-conditioning valve temperature demands take 0 to 6; anything else
// leaves the demand as it was.
void set_valve_temperature(Air& a, int side, double value) {
  // A value outside 0 to 6, or NaN, which fails both comparisons, leaves the demand unchanged.
  if (value >= 0.0 && value <= 6.0) a.demand[side] = value;
}

// State held outside the two control tables, set in every preset with a few branches on n. It runs
// after those tables, so it can use what they set, such as the take-off flaps for the trim.
void set_other_state(Cockpit& c, int32_t n) {
  set_control(c.electrical.emergency_power_light, Code::Off);
  // Fire handles in, both agent bottles full.
  for (int i = 0; i < 2; ++i) {
    c.fire.handle[i] = 0;
    // Both bottles are set full through set_control and both handles stored as 0, whatever state
    // they were in before.
    set_control(c.fire.bottle[i], BottleCode::Full);
  }
  // The fuel control lever pictures: cut off on the ground with the engines
  // stopped, open with them running.
  const int32_t lever_frame = in(n, {0, 1, 9}) ? 1 : 16;
  for (FuelLeverAnimation& lever : c.engines.fuel_lever) {
    lever = FuelLeverAnimation{};
    lever.frame = lever_frame;
  }
  // Push buttons and lamps at rest.
  set_control(c.hyd.brake_test, Code::Off);
  set_control(c.hyd.brake_overheat, Code::Off);
  set_control(c.engines.fuel_reset, Code::Off);
  set_control(c.lights.tail_de_ice_cycle, Code::Off);
  set_control(c.stall.stall_test_switch, Code::Off);
  set_control(c.stall.stall_test, Code::Off);
  set_control(c.electrical.csd_temp_button, Code::Off);
  set_control(c.pms.shift, 43);
  set_control(c.lights.reserve_button, LightsCode::ReserveRest);
  set_control(c.stall.pusher_light, Code::On);  // pusher not inhibited
  // Presets 0 to 8 reset both the autopilot and the autothrottle modes; preset 9 leaves them as
  // they were.
  if (n <= 8) {
    // As the FMA's reset buttons do.
    fma_reset_autopilot(c.dfgs);
    fma_reset_autothrottle(c.thrust);
  }
  // In every preset ART goes back to inactive, the audio transmitter selector to 1 and the wipers
  // to park.
  c.art.state = ArtState::Inactive;
  c.radios.audio.transmitter = 1;
  c.lights.wipers.speed = WiperSpeed::Park;
  // Presets 3 and 7, cleared for take-off and cleared to land, put the speed brake in its airborne
  // mode; the others leave the mode as it was.
  if (n == 3 || n == 7) c.flight_controls.speed_brake.mode = SpeedBrakeMode::Airborne;
  // Presets 2 and 3 set the TO/GA button request to 1; the others leave it as it was.
  if (n == 2 || n == 3) c.dfgs.toga.button_request = 1;
  // Landing altitude is cleared to 0 in every preset.
  c.air.landing_altitude = 0.0;
  // The centre of gravity, then the take-off trim setting from it and the
  // take-off flaps set above.
  if (n == 0 || n == 9 || n == 3) {
    // Preset 3 sets the MAC value to 23 and presets 0 and 9 set it to 0, each followed by a new
    // take-off trim; every other preset keeps both the value and the trim already there.
    c.flight_controls.mac = n == 3 ? 23 : 0;
    recompute_takeoff_trim(c.flight_controls);
  }
  // Both valve demands are set to 0, inside the accepted range, so both writes take effect.
  set_valve_temperature(c.air, 0, 0.0);
  set_valve_temperature(c.air, 1, 0.0);
  // The simulator's panel lighting follows the day and the night.
  if (n == 9) {
    send(Event::PanelLightsOff);
  } else if (n != 0) {
    send(preset_night() ? Event::PanelLightsOn : Event::PanelLightsOff);
  }
}

// ---- Setters --------------------------------------------------------------------------------

// The thrust rating mode as the preset wants it (none included), with the
// rating computer's rule that a selection during the autothrottle's take-off
// clamp returns the autothrottle to EPR LIM.
void set_thrust_rating(ThrustModes& t, int32_t mode) {
  // With the autothrottle in take-off clamp, preset 4 for example selects mode 5 and the
  // autothrottle drops to EPR LIM; in any other autothrottle mode only the rating changes.
  t.thrust_rating_mode = mode;
  if (t.autothrottle_mode == AutothrottleMode::TakeoffClamp) set_autothrottle_mode(t, AutothrottleMode::EprLimit);
}

// The APU stopped at once, without the cool-down run.
void apu_off_at_once(Apu& a) {
  // Only the state, the start counter, the peak flag and the cool-down end tick are cleared; any
  // other APU field keeps its value.
  a.state = ApuState::Off;
  a.start_counter = 0;
  a.peaked = 0;
  a.cooldown_end_tick = 0.0;
}

// Thrust rating mode per preset, indexed by n: preset 5 gives 6, and presets 0 and 9 give 0.
constexpr int32_t thrust_rating_modes[PresetCount] = {0, 1, 1, 1, 5, 6, 6, 3, 3, 0};
// Values for the four speed bugs, bug 0 first, set only in presets 3 to 7.
constexpr double preset_bugs[4] = {120.0, 134.0, 149.0, 181.0};

// The units' own setters run last, after the controls and events the preset has already applied;
// within them the APU request comes before the line that reads the APU state.
void run_setters(Cockpit& c, int32_t n) {
  // Presets 0 to 3 press and then release the fuel used reset, in that order, as one push.
  if (n <= 3) {
    // A press and release of the fuel used reset button.
    fuel_reset_press(c.engines);
    fuel_reset_release(c.engines);
  }
  // Presets 0 and 9 switch the navigation computer off, passing the power state the electrical
  // record holds at this point.
  if (n == 0 || n == 9) ons_switch_off(c.ons, c.electrical.power_state);
  set_thrust_rating(c.thrust, thrust_rating_modes[n]);
  // Presets 1 and 8 request an APU start; every other preset stops it at once, with no cool-down.
  if (n == 1 || n == 8) {
    apu_request(c, ApuRequest::Start);
  } else {
    apu_off_at_once(c.apu);
  }
  // The APU generator is available only while the APU runs: a start the APU
  // refused (no fuel pressure or no power) leaves it unavailable.
  set_control(c.apu.power_available, c.apu.state == ApuState::Running ? ApuCode::PowerAvailable : Code::Off);
  // Presets 3 to 7 set the four bugs, with b from 0 to 3: bug 0 gets 120 and bug 3 gets 181.
  if (n >= 3 && n <= 7) {
    for (int b = 0; b < 4; ++b) set_bug(c.instruments, b, preset_bugs[b]);
  }
}

}  // namespace

// Null for any number outside 0 to PresetCount - 1.
const char* preset_name(int32_t preset) { return preset >= 0 && preset < PresetCount ? preset_names[preset] : nullptr; }

bool preset_night() {
  const double hour = token(Token::LocalHour);
  return hour > 20.0 || hour < 7.0;
}

// Applies preset n in five passes: uniform controls, per-preset controls, other state, simulator
// events, then setters. An out-of-range n does nothing. The control tables come first because
// set_other_state computes the take-off trim from the flaps they set.
void apply_preset(Cockpit& c, int32_t n) {
  if (n < 0 || n >= PresetCount) return;
  // Every uniform row runs, in table order, before any per-preset row, so a control in both tables
  // would end with the per-preset cell.
  for (const UniformControl& row : uniform_controls) row.apply(c, row.code);
  for (const PresetControl& row : preset_controls) {
    int32_t code = row.codes[static_cast<std::size_t>(n)];
    // Keep is tested before ND, so a Keep cell never calls preset_night().
    if (code == Keep) continue;
    // ND is resolved row by row, so preset_night() is asked once for each ND cell: a night reading
    // gives Code::On, a day reading Code::Off.
    if (code == ND) code = preset_night() ? Code::On : Code::Off;
    row.apply(c, code);
  }
  set_other_state(c, n);
  send_events(n);
  run_setters(c, n);
}

// Applies the preset to the run-time instance that cockpit() returns.
void apply_preset(int32_t preset) { apply_preset(cockpit(), preset); }
