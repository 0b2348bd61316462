/*
 * Holds the training guide's table of what each lesson step points at, and applies the entry for
 * the current step. Each StepAction row gives a lesson and step, an arrow kind and position, a
 * highlight frame number, how the view changes, and a gauge string. apply_step_action finds the
 * row for the Training's lesson and step and copies the arrow, position and highlight into its
 * pointer. It then leaves the view alone, selects one view, or opens and closes windows from
 * zero-terminated lists. highlight_frame turns a highlight number 1..HighlightFrameCount into a
 * row of `frames`. A compile-time check keeps the step table sorted, free of duplicate steps and
 * within its value ranges.
 */
#include "training/step_actions.h"

#include <array>

#include "frame/windows.h"
#include "host/host.h"
#include "host/ids.h"

namespace {

using namespace WindowId;

// Highlight frames, numbered from 1 in the trailing comments; a StepAction's highlight value picks
// row highlight - 1 through highlight_frame, and 0 picks none. For example, frame_on(1, 6, 49,
// ...) selects row 49, whose name "ACARS" matches the step's gauge string. Rows that share a first
// number sit together: rows 1 to 12 have 10000 and rows 14 to 29 have 10020. Inserting or removing
// a row shifts every later number, so every frame_on call and literal highlight value in `actions`
// would have to follow.
constexpr HighlightFrame frames[HighlightFrameCount] = {
    {10000, "ADI", 0, 0, 280, 280},                            // 1
    {10000, "HSI", 280, 0, 390, 390},                          // 2
    {10000, "Altimeter", 1078, 0, 202, 400},                   // 3
    {10000, "Airspeed", 678, 0, 400, 400},                     // 4
    {10000, "VSI", 0, 400, 400, 400},                          // 5
    {10000, "Standby_Airspeed", 400, 400, 400, 400},           // 6
    {10000, "Standby_Altimeter", 800, 400, 400, 400},          // 7
    {10000, "Standby Attitude", 1200, 400, 80, 256},           // 8
    {10000, "Clock", 0, 800, 300, 160},                        // 9
    {10000, "RMI", 361, 800, 256, 160},                        // 10
    {10000, "FDC", 668, 800, 239, 160},                        // 11
    {10000, "Engine1_EPR", 907, 800, 300, 160},                // 12
    {10050, "Radar", 0, 0, 281, 281},                          // 13
    {10020, "Electrical", 0, 0, 502, 167},                     // 14
    {10020, "Electrical_CSD1_Temperature", 502, 0, 300, 300},  // 15
    {10020, "Electrical_CSD2_Temperature", 802, 0, 300, 300},  // 16
    {10020, "Electrical_AC_Load_1", 0, 300, 300, 300},         // 17
    {10020, "Electrical_AC_Load_2", 300, 300, 300, 300},       // 18
    {10020, "Electrical_AC_Load_APU", 600, 300, 300, 300},     // 19
    {10020, "Electrical_DC_Load_1", 900, 300, 300, 300},       // 20
    {10020, "Electrical_DC_Load_2", 0, 600, 300, 300},         // 21
    {10020, "Electrical_AC_Volts", 300, 600, 300, 300},        // 22
    {10020, "Electrical_DC_Volts_Amps", 600, 600, 300, 300},   // 23
    {10020, "Electrical_Frequency", 900, 600, 300, 300},       // 24
    {10020, "GSEP", 0, 900, 222, 60},                          // 25
    {10020, "APU", 222, 900, 187, 60},                         // 26
    {10020, "APU_EGT", 409, 900, 300, 60},                     // 27
    {10020, "APU_RPM", 709, 900, 300, 60},                     // 28
    {10020, "EFDS", 1009, 900, 200, 60},                       // 29
    {10030, "Cabin_Pressure", 0, 0, 167, 167},                 // 30
    {10030, "Cabin_Pressure_Indicator", 167, 0, 400, 400},     // 31
    {10030, "Cabin_Climb", 567, 0, 300, 300},                  // 32
    {10030, "Air_Condition", 0, 400, 365, 365},                // 33
    {10030, "Air_Condition_L_Valve", 365, 400, 200, 200},      // 34
    {10030, "Air_Condition_R_Valve", 565, 400, 200, 200},      // 35
    {10030, "Air_Condition_Temperature", 765, 400, 300, 300},  // 36
    {10030, "Pneumatic XFeed", 600, 765, 486, 162},            // 37
    {10040, "Throttlebox", 0, 0, 367, 367},                    // 38
    {10040, "Flapsbox", 367, 0, 256, 256},                     // 39
    {10040, "Stabilizer Trim", 623, 0, 55, 55},                // 40
    {10040, "Rudder Trim", 678, 0, 198, 198},                  // 41
    {10040, "Longitude Trim", 999, 0, 188, 188},               // 42
    {10040, "NAV", 121, 367, 175, 175},                        // 43
    {10040, "ADF", 432, 367, 247, 247},                        // 44
    {10040, "COMM1", 679, 367, 267, 267},                      // 45
    {10040, "COMM2", 0, 634, 267, 267},                        // 46
    {10040, "Transponder", 267, 634, 249, 249},                // 47
    {10040, "Audio Panel", 516, 634, 180, 180},                // 48
    {10050, "ACARS", 281, 0, 253, 253},                        // 49
    {10250, "Annunciator_Panel", 0, 0, 779, 259},              // 50
    {10060, "Side Switches", 0, 0, 250, 250},                  // 51
    {10060, "Rain", 250, 0, 371, 371},                         // 52
};

// Window lists of the views that open one panel and close the others.
constexpr uint32_t open_aft_pedestal[] = {PanelPopup6, 0};
// The windows closed after PanelPopup6 opens for lesson 1 step 7. PanelPopup3 and PanelPopup5 are
// not listed, so whichever of them is shown stays open beside it.
constexpr uint32_t aft_pedestal_closes[] = {PanelPopup7, Ons, Pms, Checklist, SpeedCards, 0};
// Opened by lesson 1 step 9, together with overhead_closes.
constexpr uint32_t open_overhead[] = {PanelPopup3, 0};
// Every other pop-up these lists name, plus the four tool windows. PanelPopup3 must stay out of
// this list: closes run after opens, so listing it would shut the window that was just opened.
constexpr uint32_t overhead_closes[] = {PanelPopup2, PanelPopup4, PanelPopup5, PanelPopup6, PanelPopup7,
                                        Ons,         Pms,         Checklist,   SpeedCards,  0};
// Opened by lesson 1 step 13, together with pedestal_closes.
constexpr uint32_t open_pedestal[] = {PanelPopup5, 0};
// A shorter list than overhead_closes: PanelPopup2, PanelPopup3, PanelPopup4, Checklist and
// SpeedCards are not listed, so they stay open over the pedestal.
constexpr uint32_t pedestal_closes[] = {PanelPopup6, PanelPopup7, Ons, Pms, 0};
// The air conditioning panel in place of the overhead and the other panels.
constexpr uint32_t open_air[] = {PanelPopup4, 0};
// Lists PanelPopup3, so the air panel replaces the overhead rather than opening on top of it.
// Every on_air_panel step uses this pair of lists.
constexpr uint32_t air_closes[] = {PanelPopup3, PanelPopup2, PanelPopup5, PanelPopup6, PanelPopup7,
                                   Ons,         Pms,         Checklist,   SpeedCards,  0};
// Each literal row that uses this list pairs it with no_windows, so the annunciator opens over
// whatever is shown and no window closes.
constexpr uint32_t open_annunciator[] = {Annunciator, 0};
// Used by lesson 3 step 3, lesson 9 step 18, lesson 11 step 152 and lesson 12 step 7, each with
// arrow kind 1 at (140, 140) and no window closed.
constexpr uint32_t open_tiller[] = {ViewOverlay, 0};  // the tiller window
// Used by on_pms, and by lesson 7 step 0 with no_windows. That step therefore opens Pms without
// closing Ons, while on_pms closes it.
constexpr uint32_t open_pms[] = {Pms, 0};
// Only on_ons opens this list.
constexpr uint32_t open_ons[] = {Ons, 0};
// Holds the same single id as open_ons but serves as a close list: on_pms shuts Ons with it.
constexpr uint32_t close_ons[] = {Ons, 0};
// on_ons shuts Pms with it. With close_ons, this keeps the lesson 18 and lesson 19 steps from
// leaving both units open.
constexpr uint32_t close_pms[] = {Pms, 0};
// Holds only the terminator, so the loop in apply_step_action stops before its first step and
// nothing closes. A nullptr list has the same effect.
constexpr uint32_t no_windows[] = {0};

// An arrow of kind `kind` at (x, y) after `view` is selected, with highlight 0, so highlight_frame
// gives no frame. For example, arrow_at(1, 2, 4, 470, 530, CockpitView, "Standby_Airspeed") gives
// arrow kind 4 at (470, 530) on CockpitView. `kind` must lie in 0..ArrowKinds or the build fails
// at the static_assert.
constexpr StepAction arrow_at(int32_t lesson, int32_t step, int32_t kind, int32_t x, int32_t y, uint32_t view,
                              const char* gauge) {
  // Members are filled by position in the order lesson, step, arrow, x, y, highlight, view mode,
  // view ident, opens, closes, gauge string. Each helper and literal row must keep this order.
  return StepAction{lesson, step, kind, x, y, 0, StepView::SelectView, view, nullptr, nullptr, gauge};
}
// A highlight frame with no arrow: arrow kind 0 at (0, 0). For example, frame_on(1, 10, 24,
// PanelPopup3, "Electrical_Frequency") selects PanelPopup3 and highlights row 24, whose name is
// also "Electrical_Frequency".
constexpr StepAction frame_on(int32_t lesson, int32_t step, int32_t frame, uint32_t view, const char* gauge) {
  // The view is selected by ident, so the two window lists stay null.
  return StepAction{lesson, step, 0, 0, 0, frame, StepView::SelectView, view, nullptr, nullptr, gauge};
}
// Takes both an arrow and a frame. The table's calls pass either an arrow with frame 0, as in (2,
// 8, 2, 800, 820, 0), or arrow 0 with a frame, as in (4, 23, 0, 0, 0, 30).
constexpr StepAction on_air_panel(int32_t lesson, int32_t step, int32_t kind, int32_t x, int32_t y, int32_t frame,
                                  const char* gauge) {
  // Under StepView::Windows the ident 0 is never read; PanelPopup4 opens, then air_closes runs.
  return StepAction{lesson, step, kind, x, y, frame, StepView::Windows, 0, open_air, air_closes, gauge};
}
// The navigation computer's and the performance computer's control display
// units, each in its own pop-up beside whatever panel is shown.
constexpr StepAction on_ons(int32_t lesson, int32_t step, int32_t kind, int32_t x, int32_t y, const char* gauge) {
  // Opens Ons and closes only Pms; no panel pop-up opens or closes.
  return StepAction{lesson, step, kind, x, y, 0, StepView::Windows, 0, open_ons, close_pms, gauge};
}
// The mirror of on_ons: opens Pms and closes only Ons.
constexpr StepAction on_pms(int32_t lesson, int32_t step, int32_t kind, int32_t x, int32_t y, const char* gauge) {
  // Several lesson 19 rows alternate between the "PMS" and "PMS Display" gauge strings while
  // keeping these same window lists.
  return StepAction{lesson, step, kind, x, y, 0, StepView::Windows, 0, open_pms, close_ons, gauge};
}
// A step about something off the panels (papers, the ground crew, a
// briefing): no pointer, and the view the crew has stays as it is.
constexpr StepAction no_pointer(int32_t lesson, int32_t step) {
  // All zeros. apply_step_action still copies these zeros into the pointer, so an arrow or
  // highlight left by the previous step disappears while the view stays. A step with no row at all
  // resets the whole TrainingPointer instead.
  return StepAction{lesson, step, 0, 0, 0, 0, StepView::Unchanged, 0, nullptr, nullptr, nullptr};
}
// Selects a view and records a gauge string, with arrow 0 and highlight 0, so any earlier pointer
// disappears. For example, view_only(1, 15, CockpitView, "Engine Fire") only switches to
// CockpitView.
constexpr StepAction view_only(int32_t lesson, int32_t step, uint32_t view, const char* gauge) {
  // apply_step_action reads neither the last member nor the window lists of such a row.
  return StepAction{lesson, step, 0, 0, 0, 0, StepView::SelectView, view, nullptr, nullptr, gauge};
}

// Sorted by lesson, then step.
constexpr StepAction actions[] = {
    // Before Starting Engines
    no_pointer(1, 0),
    no_pointer(1, 1),
    arrow_at(1, 2, 4, 470, 530, CockpitView, "Standby_Airspeed"),
    no_pointer(1, 3),
    arrow_at(1, 4, 1, 584, 45, PanelPopup6, "Voice Recorder"),
    arrow_at(1, 5, 1, 1047, 95, PanelPopup6, "Flight Recorder"),
    frame_on(1, 6, 49, PanelPopup6, "ACARS"),
    {1, 7, 0, 0, 0, 13, StepView::Windows, 0, open_aft_pedestal, aft_pedestal_closes, "Radar"},
    arrow_at(1, 8, 3, 332, 955, PanelPopup3, "APU"),
    {1, 9, 2, 461, 730, 0, StepView::Windows, 0, open_overhead, overhead_closes, "Electrical_AC_Volts"},
    frame_on(1, 10, 24, PanelPopup3, "Electrical_Frequency"),
    frame_on(1, 11, 25, PanelPopup3, "GSEP"),
    frame_on(1, 12, 26, PanelPopup3, "APU"),
    {1, 13, 2, 882, 547, 0, StepView::Windows, 0, open_pedestal, pedestal_closes, "COMM1"},
    arrow_at(1, 14, 2, 200, 450, PanelPopup5, "NAV"),
    view_only(1, 15, CockpitView, "Engine Fire"),
    view_only(1, 16, CockpitView, "Warning Lights"),
    frame_on(1, 17, 29, PanelPopup3, "EFDS"),
    {1, 18, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    view_only(1, 19, PanelPopup3, "Fuel_Pumps"),
    view_only(1, 20, PanelPopup3, "Hydraulic Pumps"),
    view_only(1, 21, PanelPopup3, "Engine_Starter"),
    view_only(1, 22, PanelPopup3, "Ice_Protection"),
    view_only(1, 23, PanelPopup3, "Cockpit_Lights"),
    view_only(1, 24, PanelPopup3, "External Lights FO"),
    view_only(1, 25, PanelPopup3, "Ice_Protection"),
    view_only(1, 26, PanelPopup3, "Ice_Protection"),
    view_only(1, 27, PanelPopup3, "Various"),
    frame_on(1, 28, 1, CockpitView, "ADI"),
    frame_on(1, 29, 2, CockpitView, "HSI"),
    frame_on(1, 30, 3, CockpitView, "Altimeter"),
    frame_on(1, 31, 7, CockpitView, "Standby_Altimeter"),
    frame_on(1, 32, 5, CockpitView, "VSI"),
    frame_on(1, 33, 10, CockpitView, "RMI"),
    frame_on(1, 34, 4, CockpitView, "Airspeed"),
    arrow_at(1, 35, 3, 330, 830, CockpitView, "Radio_Altimeter"),
    frame_on(1, 36, 9, CockpitView, "Clock"),
    frame_on(1, 37, 8, CockpitView, "Standby Attitude"),
    frame_on(1, 38, 11, CockpitView, "FDC"),
    arrow_at(1, 39, 3, 632, 815, CockpitView, "Marker Lights"),
    view_only(1, 40, CockpitView, "DFGS"),
    view_only(1, 41, CockpitView, "DFGS"),
    view_only(1, 42, CockpitView, "DFGS"),
    view_only(1, 43, CockpitView, "FMA"),
    frame_on(1, 44, 1, CockpitView, "ADI"),
    view_only(1, 45, CockpitView, "TRI"),
    frame_on(1, 46, 12, CockpitView, "Engine1_EPR"),
    arrow_at(1, 47, 4, 1240, 850, CockpitView, "Engine2_EPR"),
    view_only(1, 48, CockpitView, "Engine1_N1"),
    view_only(1, 49, CockpitView, "Engine1_EGT"),
    view_only(1, 50, CockpitView, "Engine1_Oil_Quantity"),
    view_only(1, 51, CockpitView, "Fuel_Quantity"),
    view_only(1, 52, PanelPopup3, "Fuel_Pumps"),
    arrow_at(1, 53, 2, 265, 330, PanelPopup5, "Throttlebox"),
    view_only(1, 54, CockpitView, "Hydraulic Quantity 1"),
    view_only(1, 55, CockpitView, "Gear_Handle"),
    arrow_at(1, 56, 1, 330, 100, PanelPopup5, "Throttlebox"),
    arrow_at(1, 57, 1, 450, 100, PanelPopup5, "Flapsbox"),
    arrow_at(1, 58, 1, 650, 30, PanelPopup5, "Stabilizer Trim"),
    frame_on(1, 59, 41, PanelPopup5, "Rudder Trim"),
    arrow_at(1, 60, 1, 936, 75, PanelPopup5, "Aileron Trim"),
    arrow_at(1, 61, 2, 400, 700, PanelPopup5, "Transponder"),
    arrow_at(1, 62, 2, 600, 700, PanelPopup5, "Audio Panel"),
    view_only(1, 63, CockpitView, "Altitude_Alert"),
    arrow_at(1, 64, 1, 80, 80, SpeedCards, "Speed Cards"),
    frame_on(1, 65, 42, PanelPopup5, "Longitude Trim"),
    view_only(1, 66, CockpitView, "Auto Brake"),
    no_pointer(1, 67),
    arrow_at(1, 68, 1, 100, 100, Checklist, "Checklist"),
    // Prior to Engine Start or Push-out
    arrow_at(2, 0, 2, 800, 420, PanelPopup5, "COMM1"),
    arrow_at(2, 1, 2, 400, 700, PanelPopup5, "Transponder"),
    {2, 2, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    view_only(2, 3, PanelPopup3, "External Lights"),
    view_only(2, 4, PanelPopup3, "Fuel_Pumps"),
    view_only(2, 5, PanelPopup3, "Hydraulic Pumps"),
    view_only(2, 6, CockpitView, "Hydraulic Pressure 1"),
    frame_on(2, 7, 14, PanelPopup3, "Electrical"),
    on_air_panel(2, 8, 2, 800, 820, 0, "Pneumatic XFeed"),
    arrow_at(2, 9, 1, 60, 300, PanelPopup5, "Throttlebox"),
    // Taxi
    arrow_at(3, 0, 2, 800, 420, PanelPopup5, "COMM1"),
    arrow_at(3, 1, 1, 60, 300, PanelPopup5, "Throttlebox"),
    view_only(3, 2, PanelPopup3, "External Lights"),
    {3, 3, 1, 140, 140, 0, StepView::Windows, 0, open_tiller, no_windows, "Stearing Wheel"},
    view_only(3, 4, CockpitView, "Brake_Pressure"),
    view_only(3, 5, CockpitView, "Brake Temperature"),
    view_only(3, 6, CockpitView, "Hydraulic Pressure 1"),
    view_only(3, 7, CockpitView, "Auto Brake"),
    arrow_at(3, 8, 1, 650, 30, PanelPopup5, "Stabilizer Trim"),
    arrow_at(3, 9, 1, 450, 100, PanelPopup5, "Flapsbox"),
    view_only(3, 10, CockpitView, "Flaps_Indicator"),
    view_only(3, 11, CockpitView, "Slats"),
    frame_on(3, 12, 42, PanelPopup5, "Longitude Trim"),
    frame_on(3, 13, 41, PanelPopup5, "Rudder Trim"),
    view_only(3, 14, CockpitView, "TRI"),
    frame_on(3, 15, 1, CockpitView, "ADI"),
    frame_on(3, 16, 2, CockpitView, "HSI"),
    frame_on(3, 17, 8, CockpitView, "Standby Attitude"),
    view_only(3, 18, CockpitView, "DFGS"),
    view_only(3, 19, CockpitView, "FMA"),
    view_only(3, 20, CockpitView, "Altitude_Alert"),
    arrow_at(3, 21, 1, 100, 100, Checklist, "Checklist"),
    // Before Take-Off
    arrow_at(4, 0, 1, 80, 80, SpeedCards, "Speed Cards"),
    arrow_at(4, 1, 1, 450, 100, PanelPopup5, "Flapsbox"),
    view_only(4, 2, CockpitView, "Flaps_Indicator"),
    view_only(4, 3, CockpitView, "Slats"),
    frame_on(4, 4, 42, PanelPopup5, "Longitude Trim"),
    arrow_at(4, 5, 1, 650, 30, PanelPopup5, "Stabilizer Trim"),
    view_only(4, 6, CockpitView, "TRI"),
    frame_on(4, 7, 4, CockpitView, "Airspeed"),
    frame_on(4, 8, 12, CockpitView, "Engine1_EPR"),
    view_only(4, 9, CockpitView, "Auto Brake"),
    view_only(4, 10, CockpitView, "DFGS"),
    {4, 11, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    arrow_at(4, 12, 2, 400, 700, PanelPopup5, "Transponder"),
    arrow_at(4, 13, 2, 800, 420, PanelPopup5, "COMM1"),
    view_only(4, 14, PanelPopup3, "External Lights"),
    view_only(4, 15, PanelPopup3, "Ice_Protection"),
    view_only(4, 16, CockpitView, "TRI"),
    view_only(4, 17, PanelPopup3, "Heater Current"),
    view_only(4, 18, PanelPopup3, "Engine_Starter"),
    view_only(4, 19, PanelPopup3, "Fuel_Pumps"),
    view_only(4, 20, PanelPopup3, "Hydraulic Pumps"),
    on_air_panel(4, 21, 2, 800, 820, 0, "Pneumatic XFeed"),
    on_air_panel(4, 22, 2, 180, 560, 0, "Air_Condition"),
    on_air_panel(4, 23, 0, 0, 0, 30, "Cabin_Pressure"),
    arrow_at(4, 24, 3, 330, 930, PanelPopup3, "APU"),
    frame_on(4, 25, 13, PanelPopup6, "Radar"),
    arrow_at(4, 26, 1, 140, 140, PanelPopup6, "Radar"),
    arrow_at(4, 27, 2, 600, 700, PanelPopup5, "Audio Panel"),
    arrow_at(4, 28, 1, 100, 100, Checklist, "Checklist"),
    // After Take-Off - Climb
    view_only(5, 0, CockpitView, "Gear_Handle"),
    arrow_at(5, 1, 1, 450, 100, PanelPopup5, "Flapsbox"),
    arrow_at(5, 2, 1, 250, 150, PanelPopup5, "Throttlebox"),
    view_only(5, 3, CockpitView, "Auto Brake"),
    view_only(5, 4, CockpitView, "Brake Temperature"),
    view_only(5, 5, CockpitView, "TRI"),
    frame_on(5, 6, 12, CockpitView, "Engine1_EPR"),
    arrow_at(5, 7, 1, 200, 150, PanelPopup5, "Throttlebox"),
    view_only(5, 8, CockpitView, "DFGS"),
    view_only(5, 9, CockpitView, "FMA"),
    frame_on(5, 10, 1, CockpitView, "ADI"),
    frame_on(5, 11, 2, CockpitView, "HSI"),
    view_only(5, 12, CockpitView, "Altitude_Alert"),
    arrow_at(5, 13, 3, 330, 930, PanelPopup3, "APU"),
    view_only(5, 14, PanelPopup3, "Engine_Starter"),
    view_only(5, 15, PanelPopup3, "Hydraulic Pumps"),
    on_air_panel(5, 16, 0, 0, 0, 31, "Cabin_Pressure_Indicator"),
    on_air_panel(5, 17, 0, 0, 0, 32, "Cabin_Climb"),
    view_only(5, 18, PanelPopup3, "External Lights"),
    view_only(5, 19, PanelPopup3, "External Lights FO"),
    view_only(5, 20, PanelPopup3, "Ice_Protection"),
    arrow_at(5, 21, 2, 600, 700, PanelPopup5, "Audio Panel"),
    frame_on(5, 22, 3, CockpitView, "Altimeter"),
    view_only(5, 23, CockpitView, "Fuel_Quantity"),
    arrow_at(5, 24, 2, 1240, 850, CockpitView, "Engine2_EPR"),
    arrow_at(5, 25, 1, 100, 100, Checklist, "Checklist"),
    // Cruise
    frame_on(6, 0, 3, CockpitView, "Altimeter"),
    frame_on(6, 1, 12, CockpitView, "Engine1_EPR"),
    view_only(6, 2, CockpitView, "Engine1_N1"),
    view_only(6, 3, CockpitView, "Fuel_Quantity"),
    view_only(6, 4, CockpitView, "Engine1_Oil_Pressure"),
    view_only(6, 5, PanelPopup3, "Ice_Protection"),
    on_air_panel(6, 6, 0, 0, 0, 31, "Cabin_Pressure_Indicator"),
    view_only(6, 7, CockpitView, "Fuel_Quantity"),
    // Descent
    {7, 0, 1, 130, 130, 0, StepView::Windows, 0, open_pms, no_windows, "PMS"},
    arrow_at(7, 1, 2, 130, 750, PanelPopup5, "COMM2"),
    arrow_at(7, 2, 1, 80, 80, SpeedCards, "Speed Cards"),
    arrow_at(7, 3, 1, 760, 120, CockpitView, "Airspeed"),
    arrow_at(7, 4, 1, 330, 830, CockpitView, "Radio_Altimeter"),
    frame_on(7, 5, 3, CockpitView, "Altimeter"),
    view_only(7, 6, CockpitView, "Altitude_Alert"),
    view_only(7, 7, CockpitView, "DFGS"),
    arrow_at(7, 8, 1, 200, 150, PanelPopup5, "Throttlebox"),
    view_only(7, 9, PanelPopup3, "Ice_Protection"),
    on_air_panel(7, 10, 0, 0, 0, 30, "Cabin_Pressure"),
    view_only(7, 11, PanelPopup3, "Ice_Protection"),
    {7, 12, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    view_only(7, 13, CockpitView, "Fuel_Quantity"),
    view_only(7, 14, PanelPopup3, "Fuel_Pumps"),
    arrow_at(7, 15, 1, 200, 450, PanelPopup5, "NAV"),
    arrow_at(7, 16, 1, 550, 480, PanelPopup5, "ADF"),
    arrow_at(7, 17, 1, 360, 430, PanelPopup5, "DME"),
    frame_on(7, 18, 2, CockpitView, "HSI"),
    frame_on(7, 19, 10, CockpitView, "RMI"),
    frame_on(7, 20, 7, CockpitView, "Standby_Altimeter"),
    arrow_at(7, 21, 1, 250, 150, PanelPopup5, "Throttlebox"),
    arrow_at(7, 22, 1, 100, 100, Checklist, "Checklist"),
    // Before Landing
    frame_on(8, 0, 3, CockpitView, "Altimeter"),
    frame_on(8, 1, 7, CockpitView, "Standby_Altimeter"),
    arrow_at(8, 2, 1, 760, 120, CockpitView, "Airspeed"),
    arrow_at(8, 3, 1, 80, 80, SpeedCards, "Speed Cards"),
    arrow_at(8, 4, 1, 330, 830, CockpitView, "Radio_Altimeter"),
    arrow_at(8, 5, 1, 200, 450, PanelPopup5, "NAV"),
    frame_on(8, 6, 2, CockpitView, "HSI"),
    frame_on(8, 7, 10, CockpitView, "RMI"),
    view_only(8, 8, CockpitView, "Auto Brake"),
    arrow_at(8, 9, 1, 250, 150, PanelPopup5, "Throttlebox"),
    view_only(8, 10, CockpitView, "Gear_Handle"),
    view_only(8, 11, CockpitView, "Gear_Indicators"),
    arrow_at(8, 12, 1, 450, 100, PanelPopup5, "Flapsbox"),
    {8, 13, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    arrow_at(8, 14, 1, 100, 100, Checklist, "Checklist"),
    // After Landing - Taxi
    arrow_at(9, 0, 1, 250, 150, PanelPopup5, "Throttlebox"),
    arrow_at(9, 1, 1, 450, 100, PanelPopup5, "Flapsbox"),
    view_only(9, 2, CockpitView, "Flaps_Indicator"),
    arrow_at(9, 3, 2, 400, 700, PanelPopup5, "Transponder"),
    view_only(9, 4, PanelPopup3, "External Lights"),
    view_only(9, 5, PanelPopup3, "External Lights"),
    view_only(9, 6, PanelPopup3, "External Lights FO"),
    view_only(9, 7, CockpitView, "Auto Brake"),
    view_only(9, 8, PanelPopup3, "Ice_Protection"),
    view_only(9, 9, PanelPopup3, "Heater Current"),
    frame_on(9, 10, 52, PanelPopup7, "Rain"),
    arrow_at(9, 11, 3, 330, 930, PanelPopup3, "APU"),
    frame_on(9, 12, 13, PanelPopup6, "Radar"),
    frame_on(9, 13, 11, CockpitView, "FDC"),
    on_air_panel(9, 14, 2, 800, 820, 0, "Pneumatic XFeed"),
    view_only(9, 15, CockpitView, "Brake Temperature"),
    view_only(9, 16, CockpitView, "Brake Temperature Controls"),
    view_only(9, 17, CockpitView, "Brake_Pressure"),
    {9, 18, 1, 140, 140, 0, StepView::Windows, 0, open_tiller, no_windows, "Stearing Wheel"},
    arrow_at(9, 19, 2, 800, 420, PanelPopup5, "COMM1"),
    view_only(9, 20, CockpitView, "Hydraulic Pressure 1"),
    arrow_at(9, 21, 1, 100, 100, Checklist, "Checklist"),
    // Parking
    arrow_at(10, 0, 1, 60, 300, PanelPopup5, "Throttlebox"),
    arrow_at(10, 1, 3, 330, 930, PanelPopup3, "APU"),
    arrow_at(10, 2, 1, 400, 60, PanelPopup3, "Electrical"),
    arrow_at(10, 3, 3, 240, 950, PanelPopup3, "APU"),
    arrow_at(10, 4, 1, 300, 300, PanelPopup5, "Throttlebox"),
    arrow_at(10, 5, 1, 100, 300, PanelPopup5, "Throttlebox"),
    view_only(10, 6, CockpitView, "Engine2_N2"),
    view_only(10, 7, CockpitView, "Engine1_EGT"),
    view_only(10, 8, CockpitView, "Engine1_Oil_Pressure"),
    frame_on(10, 9, 19, PanelPopup3, "Electrical_AC_Load_APU"),
    frame_on(10, 10, 22, PanelPopup3, "Electrical_AC_Volts"),
    frame_on(10, 11, 24, PanelPopup3, "Electrical_Frequency"),
    view_only(10, 12, PanelPopup3, "External Lights"),
    view_only(10, 13, PanelPopup3, "External Lights FO"),
    view_only(10, 14, PanelPopup3, "Ice_Protection"),
    view_only(10, 15, PanelPopup3, "Fuel_Pumps"),
    view_only(10, 16, PanelPopup3, "Hydraulic Pumps"),
    view_only(10, 17, PanelPopup3, "Ice_Protection"),
    on_air_panel(10, 18, 2, 180, 560, 0, "Air_Condition"),
    on_air_panel(10, 19, 0, 0, 0, 34, "Air_Condition_L_Valve"),
    on_air_panel(10, 20, 0, 0, 0, 35, "Air_Condition_R_Valve"),
    on_air_panel(10, 21, 2, 800, 820, 0, "Pneumatic XFeed"),
    on_air_panel(10, 22, 0, 0, 0, 31, "Cabin_Pressure_Indicator"),
    arrow_at(10, 23, 2, 800, 420, PanelPopup5, "COMM1"),
    arrow_at(10, 24, 1, 200, 450, PanelPopup5, "NAV"),
    arrow_at(10, 25, 2, 400, 700, PanelPopup5, "Transponder"),
    frame_on(10, 26, 13, PanelPopup6, "Radar"),
    frame_on(10, 27, 11, CockpitView, "FDC"),
    frame_on(10, 28, 49, PanelPopup6, "ACARS"),
    arrow_at(10, 29, 1, 580, 50, PanelPopup6, "Voice Recorder"),
    arrow_at(10, 30, 1, 1000, 100, PanelPopup6, "Flight Recorder"),
    frame_on(10, 31, 4, CockpitView, "Airspeed"),
    arrow_at(10, 32, 1, 80, 80, SpeedCards, "Speed Cards"),
    arrow_at(10, 33, 1, 330, 830, CockpitView, "Radio_Altimeter"),
    view_only(10, 34, CockpitView, "Altitude_Alert"),
    view_only(10, 35, PanelPopup3, "Heater Current"),
    arrow_at(10, 36, 1, 700, 100, PanelPopup7, "Oxygen Regulator"),
    view_only(10, 37, PanelPopup3, "Ice_Protection"),
    arrow_at(10, 38, 2, 600, 700, PanelPopup5, "Audio Panel"),
    arrow_at(10, 39, 1, 60, 300, PanelPopup5, "Throttlebox"),
    frame_on(10, 40, 9, CockpitView, "Clock"),
    arrow_at(10, 41, 1, 100, 100, Checklist, "Checklist"),
    // Origination Pre-Flight Inspection
    no_pointer(11, 0),
    arrow_at(11, 1, 3, 332, 955, PanelPopup3, "APU"),
    frame_on(11, 2, 23, PanelPopup3, "Electrical_DC_Volts_Amps"),
    frame_on(11, 3, 26, PanelPopup3, "APU"),
    frame_on(11, 4, 25, PanelPopup3, "GSEP"),
    arrow_at(11, 5, 1, 250, 155, PanelPopup3, "Electrical"),
    arrow_at(11, 6, 1, 175, 135, PanelPopup3, "Electrical"),
    frame_on(11, 7, 22, PanelPopup3, "Electrical_AC_Volts"),
    arrow_at(11, 8, 1, 35, 110, PanelPopup3, "Electrical"),
    arrow_at(11, 9, 1, 250, 67, PanelPopup3, "Electrical"),
    arrow_at(11, 10, 1, 250, 35, PanelPopup3, "Electrical"),
    arrow_at(11, 11, 1, 395, 35, PanelPopup3, "Electrical"),
    frame_on(11, 12, 15, PanelPopup3, "Electrical_CSD1_Temperature"),
    frame_on(11, 13, 16, PanelPopup3, "Electrical_CSD2_Temperature"),
    frame_on(11, 14, 17, PanelPopup3, "Electrical_AC_Load_1"),
    frame_on(11, 15, 18, PanelPopup3, "Electrical_AC_Load_2"),
    frame_on(11, 16, 20, PanelPopup3, "Electrical_DC_Load_1"),
    frame_on(11, 17, 21, PanelPopup3, "Electrical_DC_Load_2"),
    frame_on(11, 18, 24, PanelPopup3, "Electrical_Frequency"),
    arrow_at(11, 19, 3, 307, 935, PanelPopup3, "APU"),
    arrow_at(11, 20, 3, 257, 955, PanelPopup3, "APU"),
    frame_on(11, 21, 26, PanelPopup3, "APU"),
    view_only(11, 22, CockpitView, "Engine Fire"),
    view_only(11, 23, CockpitView, "Engine Fire"),
    view_only(11, 24, CockpitView, "Warning Lights"),
    frame_on(11, 25, 29, PanelPopup3, "EFDS"),
    frame_on(11, 26, 29, PanelPopup3, "EFDS"),
    view_only(11, 27, CockpitView, "Engine Fire"),
    frame_on(11, 28, 26, PanelPopup3, "APU"),
    view_only(11, 29, CockpitView, "Warning Lights"),
    arrow_at(11, 30, 3, 257, 935, PanelPopup3, "APU"),
    frame_on(11, 31, 28, PanelPopup3, "APU_RPM"),
    arrow_at(11, 32, 1, 250, 105, PanelPopup3, "Electrical"),
    arrow_at(11, 33, 1, 175, 105, PanelPopup3, "Electrical"),
    arrow_at(11, 34, 1, 325, 105, PanelPopup3, "Electrical"),
    frame_on(11, 35, 19, PanelPopup3, "Electrical_AC_Load_APU"),
    arrow_at(11, 36, 3, 357, 935, PanelPopup3, "APU"),
    on_air_panel(11, 37, 3, 500, 865, 0, "Pneumatic Pressure"),
    on_air_panel(11, 38, 4, 800, 820, 0, "Pneumatic XFeed"),
    frame_on(11, 39, 25, PanelPopup3, "GSEP"),
    view_only(11, 40, PanelPopup3, "Fuel_Pumps"),
    view_only(11, 41, CockpitView, "Fuel_Quantity"),
    view_only(11, 42, CockpitView, "Fuel_Temperature"),
    view_only(11, 43, PanelPopup3, "Engine_Starter"),
    view_only(11, 44, PanelPopup3, "Engine_Starter"),
    view_only(11, 45, PanelPopup3, "Engine_Starter"),
    view_only(11, 46, PanelPopup3, "Engine_Starter"),
    view_only(11, 47, PanelPopup3, "Hydraulic Pumps"),
    view_only(11, 48, CockpitView, "Hydraulic Quantity 1"),
    view_only(11, 49, CockpitView, "Engine1_Oil_Quantity"),
    view_only(11, 50, PanelPopup3, "Ice_Protection"),
    view_only(11, 51, PanelPopup3, "Ice_Protection"),
    view_only(11, 52, PanelPopup3, "Heater Current"),
    view_only(11, 53, PanelPopup3, "Heater Current"),
    view_only(11, 54, PanelPopup3, "Ice_Protection"),
    view_only(11, 55, PanelPopup3, "Ice_Protection"),
    view_only(11, 56, PanelPopup3, "Cockpit_Lights"),
    view_only(11, 57, PanelPopup3, "OCL"),
    view_only(11, 58, PanelPopup3, "CPL"),
    view_only(11, 59, PanelPopup3, "External Lights"),
    view_only(11, 60, PanelPopup3, "External Lights"),
    view_only(11, 61, PanelPopup3, "External Lights FO"),
    view_only(11, 62, PanelPopup3, "External Lights FO"),
    view_only(11, 63, PanelPopup3, "Various"),
    view_only(11, 64, PanelPopup3, "Various"),
    view_only(11, 65, PanelPopup3, "Various"),
    view_only(11, 66, PanelPopup3, "Various"),
    view_only(11, 67, PanelPopup3, "Various"),
    view_only(11, 68, PanelPopup3, "Various"),
    view_only(11, 69, PanelPopup3, "Various"),
    view_only(11, 70, PanelPopup3, "Various2"),
    view_only(11, 71, PanelPopup3, "Various2"),
    on_air_panel(11, 72, 2, 215, 520, 0, "Air_Condition"),
    on_air_panel(11, 73, 2, 55, 550, 0, "Air_Condition"),
    on_air_panel(11, 74, 0, 0, 0, 34, "Air_Condition_L_Valve"),
    on_air_panel(11, 75, 0, 0, 0, 36, "Air_Condition_Temperature"),
    on_air_panel(11, 76, 3, 500, 865, 0, "Pneumatic Pressure"),
    on_air_panel(11, 77, 4, 1123, 802, 0, "Recirculation Fan"),
    on_air_panel(11, 78, 0, 0, 0, 30, "Cabin_Pressure"),
    on_air_panel(11, 79, 0, 0, 0, 31, "Cabin_Pressure_Indicator"),
    on_air_panel(11, 80, 0, 0, 0, 32, "Cabin_Climb"),
    frame_on(11, 81, 52, PanelPopup7, "Rain"),
    arrow_at(11, 82, 1, 400, 150, PanelPopup7, "Rain"),
    arrow_at(11, 83, 1, 275, 150, PanelPopup7, "Rain"),
    arrow_at(11, 84, 1, 455, 150, PanelPopup7, "Rain"),
    {11, 85, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    arrow_at(11, 86, 1, 786, 120, PanelPopup7, "Oxygen Regulator"),
    arrow_at(11, 87, 1, 1010, 150, PanelPopup7, "Oxygen Pressure"),
    arrow_at(11, 88, 1, 205, 125, PanelPopup7, "Side Switches"),
    arrow_at(11, 89, 4, 708, 900, CockpitView, "FDC"),
    arrow_at(11, 90, 4, 788, 900, CockpitView, "FDC"),
    arrow_at(11, 91, 4, 868, 900, CockpitView, "FDC"),
    frame_on(11, 92, 1, CockpitView, "ADI"),
    frame_on(11, 93, 2, CockpitView, "HSI"),
    frame_on(11, 94, 4, CockpitView, "Airspeed"),
    arrow_at(11, 95, 2, 470, 530, CockpitView, "Standby_Airspeed"),
    frame_on(11, 96, 3, CockpitView, "Altimeter"),
    frame_on(11, 97, 7, CockpitView, "Standby_Altimeter"),
    frame_on(11, 98, 5, CockpitView, "VSI"),
    frame_on(11, 99, 8, CockpitView, "Standby Attitude"),
    frame_on(11, 100, 10, CockpitView, "RMI"),
    arrow_at(11, 101, 3, 381, 940, CockpitView, "RMI"),
    arrow_at(11, 102, 3, 330, 830, CockpitView, "Radio_Altimeter"),
    arrow_at(11, 103, 3, 632, 815, CockpitView, "Marker Lights"),
    arrow_at(11, 104, 2, 360, 430, PanelPopup5, "DME"),
    arrow_at(11, 105, 2, 550, 480, PanelPopup5, "ADF"),
    frame_on(11, 106, 9, CockpitView, "Clock"),
    view_only(11, 107, CockpitView, "DFGS"),
    view_only(11, 108, CockpitView, "FMA"),
    view_only(11, 109, CockpitView, "Warning Lights"),
    view_only(11, 110, CockpitView, "Tovexs Warning Lights"),
    view_only(11, 111, CockpitView, "Annunciator Digital Lights Test"),
    view_only(11, 112, CockpitView, "GPWS"),
    {11, 113, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    view_only(11, 114, CockpitView, "Gear_Indicators"),
    view_only(11, 115, CockpitView, "TRI"),
    view_only(11, 116, CockpitView, "ART"),
    frame_on(11, 117, 12, CockpitView, "Engine1_EPR"),
    arrow_at(11, 118, 4, 1240, 850, CockpitView, "Engine2_EPR"),
    view_only(11, 119, CockpitView, "Engine1_N1"),
    view_only(11, 120, CockpitView, "Engine1_EGT"),
    view_only(11, 121, CockpitView, "Gear_Handle"),
    view_only(11, 122, CockpitView, "Flaps_Indicator"),
    view_only(11, 123, CockpitView, "Brake_Pressure"),
    view_only(11, 124, CockpitView, "Brake Temperature"),
    view_only(11, 125, CockpitView, "Auto Brake"),
    view_only(11, 126, CockpitView, "Hydraulic Pressure 1"),
    arrow_at(11, 127, 1, 120, 150, PanelPopup5, "Throttlebox"),
    arrow_at(11, 128, 2, 80, 330, PanelPopup5, "Throttlebox"),
    arrow_at(11, 129, 1, 330, 100, PanelPopup5, "Throttlebox"),
    arrow_at(11, 130, 1, 450, 100, PanelPopup5, "Flapsbox"),
    arrow_at(11, 131, 1, 650, 30, PanelPopup5, "Stabilizer Trim"),
    frame_on(11, 132, 42, PanelPopup5, "Longitude Trim"),
    arrow_at(11, 133, 1, 1159, 40, PanelPopup5, "Longitude Trim"),
    frame_on(11, 134, 41, PanelPopup5, "Rudder Trim"),
    arrow_at(11, 135, 1, 936, 75, PanelPopup5, "Aileron Trim"),
    arrow_at(11, 136, 2, 60, 427, PanelPopup5, "Alternate Gear"),
    arrow_at(11, 137, 2, 800, 420, PanelPopup5, "COMM1"),
    arrow_at(11, 138, 2, 130, 750, PanelPopup5, "COMM2"),
    arrow_at(11, 139, 2, 200, 450, PanelPopup5, "NAV"),
    arrow_at(11, 140, 2, 256, 467, PanelPopup5, "NAV"),
    arrow_at(11, 141, 2, 360, 430, PanelPopup5, "DME"),
    arrow_at(11, 142, 2, 550, 480, PanelPopup5, "ADF"),
    arrow_at(11, 143, 2, 400, 700, PanelPopup5, "Transponder"),
    arrow_at(11, 144, 2, 600, 700, PanelPopup5, "Audio Panel"),
    arrow_at(11, 145, 2, 753, 674, PanelPopup5, "SELCAL"),
    frame_on(11, 146, 13, PanelPopup6, "Radar"),
    frame_on(11, 147, 49, PanelPopup6, "ACARS"),
    arrow_at(11, 148, 1, 584, 45, PanelPopup6, "Voice Recorder"),
    arrow_at(11, 149, 1, 1047, 95, PanelPopup6, "Flight Recorder"),
    on_ons(11, 150, 1, 10, 48, "ONS"),
    on_pms(11, 151, 1, 396, 60, "PMS Display"),
    {11, 152, 1, 140, 140, 0, StepView::Windows, 0, open_tiller, no_windows, "Stearing Wheel"},
    arrow_at(11, 153, 1, 80, 80, SpeedCards, "Speed Cards"),
    view_only(11, 154, CockpitView, "Fuel_Quantity"),
    {11, 155, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    arrow_at(11, 156, 1, 100, 100, Checklist, "Checklist"),
    arrow_at(11, 157, 1, 100, 100, Checklist, "Checklist"),
    // Cockpit Clean-Up Inspection
    arrow_at(12, 0, 3, 332, 955, PanelPopup3, "APU"),
    frame_on(12, 1, 26, PanelPopup3, "APU"),
    view_only(12, 2, CockpitView, "Gear_Handle"),
    arrow_at(12, 3, 1, 450, 100, PanelPopup5, "Flapsbox"),
    arrow_at(12, 4, 1, 330, 100, PanelPopup5, "Throttlebox"),
    arrow_at(12, 5, 2, 80, 330, PanelPopup5, "Throttlebox"),
    arrow_at(12, 6, 1, 120, 150, PanelPopup5, "Throttlebox"),
    {12, 7, 1, 140, 140, 0, StepView::Windows, 0, open_tiller, no_windows, "Stearing Wheel"},
    frame_on(12, 8, 13, PanelPopup6, "Radar"),
    arrow_at(12, 9, 1, 584, 45, PanelPopup6, "Voice Recorder"),
    arrow_at(12, 10, 1, 1047, 95, PanelPopup6, "Flight Recorder"),
    frame_on(12, 11, 49, PanelPopup6, "ACARS"),
    frame_on(12, 12, 25, PanelPopup3, "GSEP"),
    arrow_at(12, 13, 1, 35, 110, PanelPopup3, "Electrical"),
    arrow_at(12, 14, 1, 250, 67, PanelPopup3, "Electrical"),
    arrow_at(12, 15, 1, 395, 35, PanelPopup3, "Electrical"),
    frame_on(12, 16, 15, PanelPopup3, "Electrical_CSD1_Temperature"),
    view_only(12, 17, PanelPopup3, "Fuel_Pumps"),
    view_only(12, 18, PanelPopup3, "Engine_Starter"),
    view_only(12, 19, CockpitView, "Fuel_Quantity"),
    view_only(12, 20, PanelPopup3, "Hydraulic Pumps"),
    view_only(12, 21, PanelPopup3, "Engine_Starter"),
    view_only(12, 22, PanelPopup3, "Ice_Protection"),
    view_only(12, 23, PanelPopup3, "Heater Current"),
    view_only(12, 24, PanelPopup3, "Cockpit_Lights"),
    view_only(12, 25, PanelPopup3, "OCL"),
    view_only(12, 26, PanelPopup3, "CPL"),
    arrow_at(12, 27, 1, 35, 125, PanelPopup7, "Side Switches"),
    view_only(12, 28, PanelPopup3, "External Lights"),
    view_only(12, 29, PanelPopup3, "External Lights FO"),
    view_only(12, 30, PanelPopup3, "Ice_Protection"),
    view_only(12, 31, PanelPopup3, "Various"),
    on_air_panel(12, 32, 2, 215, 520, 0, "Air_Condition"),
    on_air_panel(12, 33, 0, 0, 0, 36, "Air_Condition_Temperature"),
    on_air_panel(12, 34, 4, 800, 820, 0, "Pneumatic XFeed"),
    on_air_panel(12, 35, 4, 1123, 802, 0, "Recirculation Fan"),
    on_air_panel(12, 36, 3, 500, 865, 0, "Pneumatic Pressure"),
    on_air_panel(12, 37, 0, 0, 0, 30, "Cabin_Pressure"),
    on_air_panel(12, 38, 1, 40, 90, 0, "Cabin_Pressure"),
    on_air_panel(12, 39, 0, 0, 0, 31, "Cabin_Pressure_Indicator"),
    on_air_panel(12, 40, 0, 0, 0, 32, "Cabin_Climb"),
    on_air_panel(12, 41, 0, 0, 0, 34, "Air_Condition_L_Valve"),
    on_air_panel(12, 42, 0, 0, 0, 35, "Air_Condition_R_Valve"),
    arrow_at(12, 43, 1, 400, 150, PanelPopup7, "Rain"),
    arrow_at(12, 44, 1, 275, 150, PanelPopup7, "Rain"),
    arrow_at(12, 45, 1, 786, 120, PanelPopup7, "Oxygen Regulator"),
    arrow_at(12, 46, 1, 1010, 150, PanelPopup7, "Oxygen Pressure"),
    frame_on(12, 47, 51, PanelPopup7, "Side Switches"),
    arrow_at(12, 48, 1, 205, 125, PanelPopup7, "Side Switches"),
    arrow_at(12, 49, 2, 800, 420, PanelPopup5, "COMM1"),
    arrow_at(12, 50, 2, 400, 700, PanelPopup5, "Transponder"),
    frame_on(12, 51, 11, CockpitView, "FDC"),
    arrow_at(12, 52, 3, 330, 830, CockpitView, "Radio_Altimeter"),
    frame_on(12, 53, 10, CockpitView, "RMI"),
    frame_on(12, 54, 9, CockpitView, "Clock"),
    frame_on(12, 55, 8, CockpitView, "Standby Attitude"),
    {12, 56, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    arrow_at(12, 57, 1, 100, 100, Checklist, "Checklist"),
    // APU Start
    arrow_at(13, 0, 1, 60, 110, PanelPopup3, "Electrical"),
    arrow_at(13, 1, 1, 150, 110, PanelPopup3, "Electrical"),
    frame_on(13, 2, 23, PanelPopup3, "Electrical_DC_Volts_Amps"),
    arrow_at(13, 3, 3, 260, 930, PanelPopup3, "APU"),
    view_only(13, 4, PanelPopup3, "Fuel_Pumps"),
    arrow_at(13, 5, 3, 330, 930, PanelPopup3, "APU"),
    arrow_at(13, 6, 3, 380, 940, PanelPopup3, "APU"),
    frame_on(13, 7, 28, PanelPopup3, "APU_RPM"),
    frame_on(13, 8, 27, PanelPopup3, "APU_EGT"),
    arrow_at(13, 9, 3, 300, 945, PanelPopup3, "APU"),
    frame_on(13, 10, 19, PanelPopup3, "Electrical_AC_Load_APU"),
    frame_on(13, 11, 24, PanelPopup3, "Electrical_Frequency"),
    arrow_at(13, 12, 1, 400, 60, PanelPopup3, "Electrical"),
    frame_on(13, 13, 22, PanelPopup3, "Electrical_AC_Volts"),
    arrow_at(13, 14, 3, 240, 950, PanelPopup3, "APU"),
    on_air_panel(13, 15, 2, 800, 820, 0, "Pneumatic XFeed"),
    on_air_panel(13, 16, 2, 180, 560, 0, "Air_Condition"),
    {13, 17, 0, 0, 0, 50, StepView::Windows, 0, open_annunciator, no_windows, "Annunciator_Panel"},
    // Engine Start
    on_air_panel(14, 0, 2, 500, 860, 0, "Pneumatic Pressure"),
    view_only(14, 1, PanelPopup3, "Fuel_Pumps"),
    view_only(14, 2, PanelPopup3, "Engine_Starter"),
    on_air_panel(14, 3, 2, 180, 560, 0, "Air_Condition"),
    view_only(14, 4, PanelPopup3, "Engine_Starter"),
    on_air_panel(14, 5, 2, 500, 860, 0, "Pneumatic Pressure"),
    view_only(14, 6, CockpitView, "Engine2_N2"),
    arrow_at(14, 7, 1, 300, 300, PanelPopup5, "Throttlebox"),
    view_only(14, 8, CockpitView, "Engine2_Fuel_Flow"),
    view_only(14, 9, CockpitView, "Engine2_EGT"),
    view_only(14, 10, CockpitView, "Engine2_EGT"),
    view_only(14, 11, CockpitView, "Engine2_N1"),
    view_only(14, 12, PanelPopup3, "Engine_Starter"),
    view_only(14, 13, CockpitView, "Engine2_Oil_Pressure"),
    arrow_at(14, 14, 2, 1240, 850, CockpitView, "Engine2_EPR"),
    view_only(14, 15, CockpitView, "Hydraulic Pressure 2"),
    arrow_at(14, 16, 1, 200, 60, PanelPopup3, "Electrical"),
    view_only(14, 17, PanelPopup3, "Engine_Starter"),
    view_only(14, 18, CockpitView, "Engine1_N2"),
    arrow_at(14, 19, 1, 100, 300, PanelPopup5, "Throttlebox"),
    view_only(14, 20, CockpitView, "Engine1_EGT"),
    view_only(14, 21, CockpitView, "Engine1_Fuel_Flow"),
    view_only(14, 22, CockpitView, "Engine1_N1"),
    view_only(14, 23, PanelPopup3, "Engine_Starter"),
    view_only(14, 24, CockpitView, "Engine1_Oil_Pressure"),
    frame_on(14, 25, 12, CockpitView, "Engine1_EPR"),
    arrow_at(14, 26, 1, 100, 60, PanelPopup3, "Electrical"),
    on_air_panel(14, 27, 2, 800, 820, 0, "Pneumatic XFeed"),
    arrow_at(14, 28, 1, 100, 100, Checklist, "Checklist"),
    // Take-Off
    arrow_at(15, 0, 2, 400, 700, PanelPopup5, "Transponder"),
    view_only(15, 1, PanelPopup3, "External Lights"),
    view_only(15, 2, CockpitView, "TRI"),
    view_only(15, 3, CockpitView, "Auto Brake"),
    arrow_at(15, 4, 1, 450, 200, CockpitView, "HSI"),
    arrow_at(15, 5, 1, 200, 150, PanelPopup5, "Throttlebox"),
    view_only(15, 6, CockpitView, "DFGS"),
    frame_on(15, 7, 12, CockpitView, "Engine1_EPR"),
    arrow_at(15, 8, 1, 760, 120, CockpitView, "Airspeed"),
    arrow_at(15, 9, 2, 1240, 850, CockpitView, "Engine2_EPR"),
    frame_on(15, 10, 4, CockpitView, "Airspeed"),
    frame_on(15, 11, 1, CockpitView, "ADI"),
    frame_on(15, 12, 5, CockpitView, "VSI"),
    view_only(15, 13, CockpitView, "Gear_Handle"),
    view_only(15, 14, CockpitView, "Gear_Indicators"),
    frame_on(15, 15, 3, CockpitView, "Altimeter"),
    view_only(15, 16, CockpitView, "DFGS"),
    arrow_at(15, 17, 1, 700, 300, CockpitView, "Airspeed"),
    arrow_at(15, 18, 1, 450, 100, PanelPopup5, "Flapsbox"),
    view_only(15, 19, CockpitView, "Flaps_Indicator"),
    view_only(15, 20, CockpitView, "Slats"),
    view_only(15, 21, CockpitView, "TRI"),
    arrow_at(15, 22, 1, 930, 850, CockpitView, "Engine1_EPR"),
    arrow_at(15, 23, 1, 100, 100, Checklist, "Checklist"),
    // Landing
    arrow_at(16, 0, 1, 120, 200, PanelPopup5, "Throttlebox"),
    arrow_at(16, 1, 1, 250, 150, PanelPopup5, "Throttlebox"),
    view_only(16, 2, CockpitView, "Auto Brake"),
    arrow_at(16, 3, 1, 760, 120, CockpitView, "Airspeed"),
    arrow_at(16, 4, 1, 100, 100, Checklist, "Checklist"),
    // DFGS
    view_only(17, 0, CockpitView, "DFGS"),
    view_only(17, 1, CockpitView, "DFGS"),
    frame_on(17, 2, 1, CockpitView, "ADI"),
    view_only(17, 3, CockpitView, "DFGS"),
    frame_on(17, 4, 2, CockpitView, "HSI"),
    view_only(17, 5, CockpitView, "DFGS"),
    view_only(17, 6, CockpitView, "DFGS"),
    view_only(17, 7, CockpitView, "DFGS"),
    arrow_at(17, 8, 2, 181, 447, PanelPopup5, "NAV"),
    view_only(17, 9, CockpitView, "FMA"),
    view_only(17, 10, CockpitView, "DFGS"),
    view_only(17, 11, CockpitView, "DFGS"),
    view_only(17, 12, CockpitView, "Altitude_Alert"),
    frame_on(17, 13, 5, CockpitView, "VSI"),
    view_only(17, 14, CockpitView, "DFGS"),
    view_only(17, 15, CockpitView, "DFGS"),
    view_only(17, 16, CockpitView, "DFGS"),
    view_only(17, 17, CockpitView, "DFGS"),
    view_only(17, 18, CockpitView, "FMA"),
    view_only(17, 19, CockpitView, "DFGS"),
    view_only(17, 20, CockpitView, "DFGS"),
    arrow_at(17, 21, 1, 760, 120, CockpitView, "Airspeed"),
    view_only(17, 22, CockpitView, "DFGS"),
    view_only(17, 23, CockpitView, "TRI"),
    view_only(17, 24, CockpitView, "DFGS"),
    arrow_at(17, 25, 3, 330, 830, CockpitView, "Radio_Altimeter"),
    view_only(17, 26, CockpitView, "DFGS"),
    view_only(17, 27, CockpitView, "TOGA Button"),
    view_only(17, 28, CockpitView, "FMA"),
    view_only(17, 29, CockpitView, "DFGS"),
    // ONS
    on_ons(18, 0, 1, 90, 100, "ONS"),
    on_ons(18, 1, 1, 10, 48, "ONS"),
    on_ons(18, 2, 1, 90, 60, "ONS"),
    on_ons(18, 3, 1, 90, 90, "ONS"),
    on_ons(18, 4, 1, 90, 120, "ONS"),
    on_ons(18, 5, 1, 174, 212, "ONS"),
    on_ons(18, 6, 1, 172, 228, "ONS"),
    on_ons(18, 7, 1, 90, 100, "ONS"),
    on_ons(18, 8, 1, 138, 228, "ONS"),
    on_ons(18, 9, 1, 90, 100, "ONS"),
    on_ons(18, 10, 1, 228, 185, "ONS"),
    on_ons(18, 11, 1, 75, 228, "ONS"),
    on_ons(18, 12, 1, 228, 55, "ONS"),
    on_ons(18, 13, 1, 43, 228, "ONS"),
    on_ons(18, 14, 1, 175, 85, "ONS"),
    on_ons(18, 15, 1, 175, 55, "ONS"),
    on_ons(18, 16, 1, 200, 55, "ONS"),
    view_only(18, 17, CockpitView, "DFGS"),
    on_ons(18, 18, 1, 200, 20, "ONS"),
    // PMS
    on_pms(19, 0, 1, 396, 60, "PMS Display"),
    on_pms(19, 1, 1, 38, 202, "PMS"),
    on_pms(19, 2, 1, 28, 38, "PMS"),
    on_pms(19, 3, 1, 69, 173, "PMS"),
    on_pms(19, 4, 1, 165, 115, "PMS"),
    on_pms(19, 5, 1, 28, 38, "PMS"),
    on_pms(19, 6, 1, 28, 58, "PMS"),
    on_pms(19, 7, 1, 28, 78, "PMS"),
    on_pms(19, 8, 1, 69, 202, "PMS"),
    on_pms(19, 9, 1, 132, 114, "PMS"),
    on_pms(19, 10, 1, 28, 58, "PMS"),
    on_pms(19, 11, 1, 69, 115, "PMS"),
    on_pms(19, 12, 1, 396, 120, "PMS Display"),
    on_pms(19, 13, 1, 69, 202, "PMS"),
    on_pms(19, 14, 1, 38, 115, "PMS"),
    on_pms(19, 15, 1, 396, 60, "PMS Display"),
    on_pms(19, 16, 1, 396, 90, "PMS Display"),
    view_only(19, 17, CockpitView, "TRI"),
    view_only(19, 18, CockpitView, "DFGS"),
    view_only(19, 19, CockpitView, "PMS Annunciator"),
    view_only(19, 20, CockpitView, "FMA"),
    arrow_at(19, 21, 1, 760, 120, CockpitView, "Airspeed"),
    frame_on(19, 22, 12, CockpitView, "Engine1_EPR"),
    on_pms(19, 23, 1, 38, 144, "PMS"),
    on_pms(19, 24, 1, 396, 60, "PMS Display"),
    on_pms(19, 25, 1, 165, 144, "PMS"),
    on_pms(19, 26, 1, 396, 120, "PMS Display"),
    on_pms(19, 27, 1, 69, 115, "PMS"),
    on_pms(19, 28, 1, 38, 173, "PMS"),
    on_pms(19, 29, 1, 396, 90, "PMS Display"),
    view_only(19, 30, CockpitView, "DFGS"),
    view_only(19, 31, CockpitView, "PMS Annunciator"),
    view_only(19, 32, CockpitView, "PMS Annunciator"),
    view_only(19, 33, CockpitView, "PMS Annunciator"),
    on_pms(19, 34, 1, 69, 115, "PMS"),
    view_only(19, 35, CockpitView, "DFGS"),
    on_pms(19, 36, 1, 396, 60, "PMS Display"),
};

// True only if each row's arrow and highlight are in range and each row comes strictly after the
// one before, by lesson and then by step.
constexpr bool sorted_and_in_range() {
  // Every row gets the range check; each row after the first is also compared with its
  // predecessor.
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    const StepAction& a = actions[i];
    // Both ranges include their ends: arrow 0..ArrowKinds, and highlight 0..HighlightFrameCount.
    // Highlight 0 means no frame and HighlightFrameCount is the last row of `frames`, matching
    // what highlight_frame accepts.
    if (a.arrow < 0 || a.arrow > ArrowKinds || a.highlight < 0 || a.highlight > HighlightFrameCount) return false;
    // Row 0 has no predecessor to compare with.
    if (i > 0) {
      const StepAction& b = actions[i - 1];
      // Lessons may repeat or rise but never fall, and within one lesson each step must be greater
      // than the one before. For example, (1, 68) followed by (2, 0) passes, while (11, 85)
      // followed by (11, 85) fails, so no lesson and step pair appears twice.
      if (a.lesson < b.lesson || (a.lesson == b.lesson && a.step <= b.step)) return false;
    }
  }
  // Reached only when no row broke a rule.
  return true;
}
// Evaluated at compile time: a row added out of order, or one with highlight 53 or a negative
// arrow, stops the build.
static_assert(sorted_and_in_range());

}  // namespace

// The frame for highlight number `frame`, counted from 1. For example, 1 gives the "ADI" row and
// 52 gives the "Rain" row. Anything outside 1..HighlightFrameCount, including the 0 that means
// none, gives nullptr.
const HighlightFrame* highlight_frame(int32_t frame) {
  // This check keeps the index below within `frames`.
  if (frame < 1 || frame > HighlightFrameCount) return nullptr;
  // Numbers start at 1 but the array at 0, hence the shift by one.
  return &frames[frame - 1];
}

// The row for a lesson and step, or nullptr if there is none. The pointer refers to the static
// table and stays valid for the program's life.
const StepAction* step_action(int32_t lesson, int32_t step) {
  // A linear scan from the start; the table's sort order is not used to cut the search short.
  for (const StepAction& a : actions) {
    // Sorting guarantees at most one row per pair, so the first match is the only one.
    if (a.lesson == lesson && a.step == step) return &a;
  }
  // Reached for a lesson outside 1..19 or a step past the lesson's last row; for example, lesson
  // 16 has rows only for steps 0 to 4.
  return nullptr;
}

// The whole table in its sorted order, lesson by lesson, for callers that walk every row.
std::span<const StepAction> step_actions() { return actions; }

// Moves the Training's pointer to the row for t.lesson and t.step, then changes the view as that
// row says. For example, lesson 1 step 7 sets arrow 0, highlight 13 (the "Radar" row), opens
// PanelPopup6 and closes PanelPopup7, Ons, Pms, Checklist and SpeedCards.
void apply_step_action(Training& t) {
  // The lesson and step are read from `t` at the moment of the call, so the caller must set them
  // before calling.
  const StepAction* a = step_action(t.lesson, t.step);
  // No row: the pointer goes back to its default value and the view is left as it is.
  if (a == nullptr) {
    // Every member of the pointer is replaced here, not only the four that a row sets.
    t.pointer = TrainingPointer{};
    return;
  }
  // Only arrow, x, y and highlight are written; any other member of t.pointer keeps its earlier
  // value. These fields are set before the view changes.
  t.pointer.arrow = a->arrow;
  t.pointer.x = a->x;
  t.pointer.y = a->y;
  t.pointer.highlight = a->highlight;
  // The row's view mode decides which of ident, opens and closes is read; the other fields are
  // ignored.
  switch (a->view) {
    case StepView::Unchanged:
      // The crew's view stays, though the pointer fields above were still overwritten.
      break;
    case StepView::SelectView:
      // a->ident is the view passed to arrow_at, frame_on or view_only.
      select_view(a->ident);
      break;
    case StepView::Windows:
      // Each list is walked to its 0 terminator, and a null list is skipped. Window id 0 can never
      // be opened or closed through these lists, since 0 ends them.
      for (const uint32_t* w = a->opens; w != nullptr && *w != 0; ++w) open_window(*w);
      // Closes run after opens, so a window named in both lists ends up closed.
      for (const uint32_t* w = a->closes; w != nullptr && *w != 0; ++w) close_window(*w);
      break;
  }
}
