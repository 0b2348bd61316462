// The APU panel (with the battery and emergency power switches), the APU EGT
// and speed indicators, the engine fire panel and the fire detection loop
// panel (EFDS). Click areas are named by the file key of the control they
// change; two areas of one control are "<key>_up" / "<key>_down".
#include "systems/apu_fire.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "systems/electrical.h"

namespace {
// Press areas react only to the left-button press. PressRelease areas also receive the release,
// which click_master_down and click_fire_test need so that a held action can end when the button
// is let go.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// cpw gives the writable cockpit to the click and update handlers. cp gives the const view used by
// every element and tooltip lambda in this file.
Cockpit& cpw() { return cockpit(); }
const Cockpit& cp() { return cockpit(); }
// Tests only the left-release bit. It is the counterpart of pressed for the areas registered with
// PressRelease.
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }
// The records of this file's panels, for the rows and elements below.
Apu& apu = cockpit().apu;
// apu and fire are bound to the cockpit record while this file's statics are initialised. The
// ControlStep and Toggle records below store addresses of their members, so the cockpit record
// must already be reachable at that point.
FireProtection& fire = cockpit().fire;

// ---- APU panel ---------------------------------------------------------------------

ElementDef apu_elements[] = {
    control_strip("master", 20, 20, 30, 50, 3, element_control_frame<apu_master_frame>, apu.master),
    control_strip("fire_cont", 70, 20, 30, 50, 2, element_code_picture<Code::Off>, apu.fire_cont),
    control_strip("air_switch", 120, 20, 30, 50, 3, element_control_frame<apu_air_frame>, apu.air_switch),
    control_strip("doors_auto", 150, 20, 30, 50, 4, element_control_frame<apu_doors_frame>, apu.doors_auto),
    control_strip("fire_agent_1", 20, 90, 30, 30, 2, element_code_picture<ApuCode::AgentArmed>, apu.fire_agent_1),
    control_strip("fire_agent_2", 60, 90, 30, 30, 2, element_code_picture<ApuCode::AgentArmed>, apu.fire_agent_2),
    control_strip("battery", 110, 90, 30, 40, 2, element_control_lit, cockpit().electrical.battery),
    control_strip("emergency_power", 150, 90, 30, 40, 2, element_control_lit, cockpit().electrical.emergency_power),
    element(ElementKind::Light, "EMER PWR IN USE", "EMER PWR IN USE", 145, 135, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(emer_pwr_in_use_light(cp())); }),
};

// The upper half of the master switch acts on the press only.
int32_t click_master_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) apu_master_upper(cpw());
  return 1;
}
// The lower half has separate press and release handlers, and its area is registered with
// PressRelease so that both reach it. The press handler gets the whole cockpit; the release
// handler gets only the APU record.
int32_t click_master_down(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) apu_master_lower_press(cpw());
  if (released(flags)) apu_master_release(cpw().apu);
  return 1;
}
// The fire control acts on each press. Like every click handler here, it returns 1 whether or not
// the flags held a press.
int32_t click_fire_cont(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) apu_fire_cont_click(cpw());
  return 1;
}
// Each record pairs one control with the handler for one direction. The doors switch gets three
// records because its face is split into an upper part, a middle click part and a lower part.
const ControlStep air_up{&apu.air_switch, apu_air_upper};
const ControlStep air_down{&apu.air_switch, apu_air_lower};
const ControlStep doors_click{&apu.doors_auto, apu_doors_click};
const ControlStep doors_up{&apu.doors_auto, apu_doors_upper};
const ControlStep doors_down{&apu.doors_auto, apu_doors_lower};
// Each toggle holds its agent switch and the two codes it flips between.
const Toggle agent_1_switch{&apu.fire_agent_1, ApuCode::AgentArmed, Code::Off};
const Toggle agent_2_switch{&apu.fire_agent_2, ApuCode::AgentArmed, Code::Off};

// Emergency power changes only the electrical record, and only on the press.
int32_t click_emergency_power(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) emergency_power_click(cpw().electrical);
  return 1;
}

// The parent box comes first, then the child areas, closed by end_parent and end_list. The doors
// strip at y 20–70 is cut 15/20/15: up at 20–35, the middle click at 35–55 and down at 55–70. The
// battery passes its control straight to toggle_area with no Toggle record.
const MouseRect apu_rects[] = {
    parent_box(187, 160),
    click_area("master_up", 20, 20, 30, 25, Press, click_master_up, nullptr, "APU master: OFF"),
    click_area("master_down", 20, 45, 30, 25, PressRelease, click_master_down, nullptr, "APU master: RUN / START"),
    click_area("fire_cont", 70, 20, 30, 50, Press, click_fire_cont, nullptr, "APU fire control"),
    step_area("air_switch_up", 120, 20, 30, 25, air_up, "APU air"),
    step_area("air_switch_down", 120, 45, 30, 25, air_down, "APU air"),
    step_area("doors_auto", 150, 35, 30, 20, doors_click, "APU doors"),
    step_area("doors_auto_up", 150, 20, 30, 15, doors_up, "APU doors"),
    step_area("doors_auto_down", 150, 55, 30, 15, doors_down, "APU doors"),
    toggle_area("fire_agent_1", 20, 90, 30, 30, agent_1_switch, "APU fire agent 1"),
    toggle_area("fire_agent_2", 60, 90, 30, 30, agent_2_switch, "APU fire agent 2"),
    toggle_area("battery", 110, 90, 30, 40, cockpit().electrical.battery, "Battery"),
    click_area("emergency_power", 150, 90, 30, 40, Press, click_emergency_power, nullptr, "Emergency power"),
    end_parent(),
    end_list(),
};

// ---- APU indicators ----------------------------------------------------------------

ElementDef apu_egt_elements[] = {
    element(ElementKind::Needle, "egt", nullptr, 0, 0, 300, 300, 0, [](const ElementDef*) { return cp().apu.egt; }),
};
// The needle shows apu_rpm_needle of the APU record, while the digits show the raw rpm value
// underneath it.
ElementDef apu_rpm_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return apu_rpm_needle(cp().apu); }),
    element(ElementKind::Digits, "rpm", nullptr, 120, 200, 60, 20, 0, [](const ElementDef*) { return cp().apu.rpm; }),
};
// Each value lambda ignores its double argument and reads the cockpit whenever it is called. %1 in
// the format text refers to the first entry.
const TooltipArg apu_egt_args[] = {{0, [](double) { return cp().apu.egt; }, nullptr}};
const TooltipArg apu_rpm_args[] = {{0, [](double) { return cp().apu.rpm; }, nullptr}};
// These are tooltip-only areas: zero event flags and no handler, covering the whole 300×300 face.
// The matching elements are needles with no click handling of their own.
const MouseRect apu_egt_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "APU EGT %1!3.0f! C", apu_egt_args, 1), end_parent(),
    end_list()};
// %4.1f prints one decimal, so a speed of 99.5 shows as "APU speed 99.5 %". The %% gives a literal
// percent sign.
const MouseRect apu_rpm_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "APU speed %1!4.1f! %%", apu_rpm_args, 1), end_parent(),
    end_list()};

// ---- Engine fire panel --------------------------------------------------------------

ElementDef engine_fire_elements[] = {
    element(ElementKind::FrameStrip, "handle_1", nullptr, 20, 20, 80, 60, 3,
            [](const ElementDef*) -> double { return cp().fire.handle[0]; }),
    element(ElementKind::FrameStrip, "handle_2", nullptr, 140, 20, 80, 60, 3,
            [](const ElementDef*) -> double { return cp().fire.handle[1]; }),
    element(ElementKind::Light, "L ENG FIRE", "FIRE", 40, 30, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(fire_handle_light(cp(), 1)); }),
    element(ElementKind::Light, "R ENG FIRE", "FIRE", 160, 30, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(fire_handle_light(cp(), 2)); }),
    element(ElementKind::Light, "AGENT 1 LOW", "AGENT 1 LOW", 40, 100, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(agent_low_light(cp(), 1)); }),
    element(ElementKind::Light, "AGENT 2 LOW", "AGENT 2 LOW", 160, 100, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(agent_low_light(cp(), 2)); }),
    element(ElementKind::FrameStrip, "fire_test", nullptr, 105, 100, 30, 20, 2,
            [](const ElementDef*) -> double { return cp().fire.fire_test; }),
};

// Handle selects the engine (1 for left, 2 for right) and Agent selects the bottle. Each handle's
// 80 px area is split in two: the left 40 px for agent 1 and the right 40 px for agent 2. For
// example, x 140–180 instantiates <2, 1>.
template <int Handle, int Agent>
int32_t click_handle(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fire_handle_click(cpw().fire, Handle, Agent);
  return 1;
}
// The test stays on while the button is held: the press passes true and the release passes false.
// The area therefore needs PressRelease.
int32_t click_fire_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fire_test_button(cpw(), true);
  if (released(flags)) fire_test_button(cpw(), false);
  return 1;
}

// The entries are taken in order for %1 (bottle 1) and %2 (bottle 2) in the "agents" tooltip.
const TooltipArg agent_args[] = {
    {0, [](double) { return agent_remaining_percent(cp().fire, 1); }, nullptr},
    {0, [](double) { return agent_remaining_percent(cp().fire, 2); }, nullptr},
};

// The "agents" strip at y 85–95 runs the full 243 px width between the handles and the lower
// lights. It has no handler and only shows the two percentages.
const MouseRect engine_fire_rects[] = {
    parent_box(243, 130),
    click_area("handle_1_agent_1", 20, 20, 40, 60, Press, click_handle<1, 1>, nullptr,
               "Left engine fire handle: pull and turn to agent 1"),
    click_area("handle_1_agent_2", 60, 20, 40, 60, Press, click_handle<1, 2>, nullptr,
               "Left engine fire handle: pull and turn to agent 2"),
    click_area("handle_2_agent_1", 140, 20, 40, 60, Press, click_handle<2, 1>, nullptr,
               "Right engine fire handle: pull and turn to agent 1"),
    click_area("handle_2_agent_2", 180, 20, 40, 60, Press, click_handle<2, 2>, nullptr,
               "Right engine fire handle: pull and turn to agent 2"),
    click_area("fire_test", 105, 100, 30, 20, PressRelease, click_fire_test, nullptr, "Fire test"),
    click_area("agents", 0, 85, 243, 10, 0, nullptr, nullptr, "Agent 1: %1!3.0f! %%, agent 2: %2!3.0f! %%", agent_args,
               2),
    end_parent(),
    end_list(),
};

// update_engine_fire runs at each BeforeUpdate service; every other service is ignored. The APU,
// EGT and RPM gauges have no callback, so they only read state.
void engine_fire_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  if (service_id == Service::BeforeUpdate) update_engine_fire(cpw());
}

// ---- Fire detection loop panel ---------------------------------------------------------

ElementDef efds_elements[] = {
    control_strip("apu_switch", 20, 60, 30, 50, 3, element_control_frame<efds_switch_frame>, fire.efds_apu),
    control_strip("engine_switch_left", 85, 60, 30, 50, 3, element_control_frame<efds_switch_frame>, fire.efds_left),
    control_strip("engine_switch_right", 150, 60, 30, 50, 3, element_control_frame<efds_switch_frame>, fire.efds_right),
    element(ElementKind::Light, "APU LOOPS A", "A", 15, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_apu, 1)); }),
    element(ElementKind::Light, "APU LOOPS B", "B", 35, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_apu, 2)); }),
    element(ElementKind::Light, "L ENG LOOPS A", "A", 80, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_left, 1)); }),
    element(ElementKind::Light, "L ENG LOOPS B", "B", 100, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_left, 2)); }),
    element(ElementKind::Light, "R ENG LOOPS A", "A", 145, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_right, 1)); }),
    element(ElementKind::Light, "R ENG LOOPS B", "B", 165, 20, 20, 20, 2,
            [](const ElementDef*) -> double { return lit(efds_loop_light(cp(), cp().fire.efds_right, 2)); }),
};

// The three loop switches share efds_switch_upper and efds_switch_lower and differ only in the
// control they move.
const ControlStep apu_loops_up{&fire.efds_apu, efds_switch_upper};
const ControlStep apu_loops_down{&fire.efds_apu, efds_switch_lower};
const ControlStep left_loops_up{&fire.efds_left, efds_switch_upper};
const ControlStep left_loops_down{&fire.efds_left, efds_switch_lower};
const ControlStep right_loops_up{&fire.efds_right, efds_switch_upper};
const ControlStep right_loops_down{&fire.efds_right, efds_switch_lower};

// Each 50 px switch strip is split into a 25 px upper step and a 25 px lower step. Both halves
// carry the same tooltip, which names the three positions.
const MouseRect efds_rects[] = {
    parent_box(200, 120),
    step_area("apu_switch_up", 20, 60, 30, 25, apu_loops_up, "APU loops: A / BOTH / B"),
    step_area("apu_switch_down", 20, 85, 30, 25, apu_loops_down, "APU loops: A / BOTH / B"),
    step_area("engine_switch_left_up", 85, 60, 30, 25, left_loops_up, "Left engine loops: A / BOTH / B"),
    step_area("engine_switch_left_down", 85, 85, 30, 25, left_loops_down, "Left engine loops: A / BOTH / B"),
    step_area("engine_switch_right_up", 150, 60, 30, 25, right_loops_up, "Right engine loops: A / BOTH / B"),
    step_area("engine_switch_right_down", 150, 85, 30, 25, right_loops_down, "Right engine loops: A / BOTH / B"),
    end_parent(),
    end_list(),
};

// Every service goes to gauge_section, which ties the fire record to the panel's "EFDS" section
// through efds_section. Which services read or write that section is decided inside gauge_section.
void efds_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  gauge_section(cockpit().panel, service_id, "EFDS", efds_section, cpw().fire);
}
}  // namespace

// For each of these gauges the number after the name equals the face width in pixels.
GaugeHeader gauge_apu = gauge("APU", 187, 187, 160, apu_elements, apu_rects, nullptr);
GaugeHeader gauge_apu_egt = gauge("APU_EGT", 300, 300, 300, apu_egt_elements, apu_egt_rects, nullptr);
GaugeHeader gauge_apu_rpm = gauge("APU_RPM", 300, 300, 300, apu_rpm_elements, apu_rpm_rects, nullptr);
GaugeHeader gauge_engine_fire =
    gauge("Engine Fire", 243, 243, 130, engine_fire_elements, engine_fire_rects, engine_fire_callback);
GaugeHeader gauge_efds = gauge("EFDS", 200, 200, 120, efds_elements, efds_rects, efds_callback);
