// The weather radar indicator: its knobs, the screen annotations, the test
// pattern and one weather-cell layer per range, moved by the cell's offsets
// and turned by its bearing.
#include "nav/radar.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "systems/electrical.h"

namespace {
// Every click area on the radar acts on left press alone.
constexpr uint32_t Press = Mouse::LeftPress;

// Bound once at static initialisation; the knob handlers, the element values and the callback all
// use this one Radar.
Radar& radar = cockpit().radar;
bool powered() { return power_available(cockpit().electrical); }

// The range annotation has one picture for 20 and 40 NM.
double range_annotation(const ElementDef*) {
  // The annotation strip has five frames for six range indices: indices 0 and 1 keep their number
  // and higher ones drop by one, so indices 1 and 2 both show frame 1 and index 5 shows frame 4.
  const int32_t index = radar_range_index(radar);
  return index <= 1 ? index : index - 1;
}
// Shared by the mode knob strip and the mode annotation, both four frames: TEST gives 1, WX 2, MAP
// 3, and any other code frame 0.
double mode_frame(const ElementDef*) {
  switch (radar.mode_switch.code) {
    case RadarCode::Test:
      return 1.0;
    case RadarCode::Wx:
      return 2.0;
    case RadarCode::Map:
      return 3.0;
    default:
      return 0.0;
  }
}
// A picture of one frame; the gauge callback shows or hides it.
double picture(const ElementDef*) { return 0.0; }
// The six-frame range knob strip takes the range index as its frame unchanged, 0 to 5.
double range_frame(const ElementDef*) { return radar_range_index(radar); }

// One instantiation per knob half: Direction -1 for the left area and +1 for the right. Like the
// tilt and mode handlers, it steps on press and returns 1 for every event.
template <int Direction>
int32_t click_range_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) radar_range(radar, Direction);
  return 1;
}
template <int Direction>
int32_t click_mode_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) radar_mode(radar, Direction);
  return 1;
}
template <int Direction>
int32_t click_tilt_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) radar_tilt(radar, Direction);
  return 1;
}
int32_t click_stab(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) radar_stab(radar);
  return 1;
}

// The six weather layers halve in size from 256 pixels for cell10 down to 8 for cell320, one per
// range. The two sliders and the needle have no frames; they carry the cell's offsets and bearing
// that move and turn the layers.
ElementDef radar_elements[] = {
    control_strip("range_switch", 38, 11, 60, 60, 6, range_frame, radar.range_switch),
    control_strip("mode_switch", 126, 11, 60, 60, 4, mode_frame, radar.mode_switch),
    control_strip("tilt_switch", 213, 11, 60, 60, 7, element_code_minus_one, radar.tilt_switch),
    control_strip("stabilizer_switch", 180, 50, 30, 20, 2, element_code_picture<Code::Off>, radar.stabilizer_switch),
    element(ElementKind::FrameStrip, "range_annotation", nullptr, 10, 90, 40, 12, 5, range_annotation),
    element(ElementKind::FrameStrip, "tilt_annotation", nullptr, 230, 90, 40, 12, 7, element_code_minus_one),
    element(ElementKind::FrameStrip, "mode_annotation", nullptr, 120, 90, 40, 12, 4, mode_frame),
    element(ElementKind::Picture, "test_pattern", nullptr, 20, 100, 240, 160, 1, picture),
    element(ElementKind::Picture, "cell10", nullptr, 0, 0, 256, 256, 1, picture),
    element(ElementKind::Picture, "cell20", nullptr, 0, 0, 128, 128, 1, picture),
    element(ElementKind::Picture, "cell40", nullptr, 0, 0, 64, 64, 1, picture),
    element(ElementKind::Picture, "cell80", nullptr, 0, 0, 32, 32, 1, picture),
    element(ElementKind::Picture, "cell160", nullptr, 0, 0, 16, 16, 1, picture),
    element(ElementKind::Picture, "cell320", nullptr, 0, 0, 8, 8, 1, picture),
    element(ElementKind::Slider, "cell_x", nullptr, 0, 0, 1, 1, 0,
            [](const ElementDef*) -> double { return radar_cell_x_offset(radar); }),
    element(ElementKind::Slider, "cell_y", nullptr, 0, 0, 1, 1, 0,
            [](const ElementDef*) -> double { return radar_cell_y_offset(radar); }),
    element(ElementKind::Needle, "cell_rotation", nullptr, 0, 0, 1, 1, 0,
            [](const ElementDef*) -> double { return radar.cell_bearing; }),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 281, 281, 1, nullptr),
};

// Each 60-pixel knob strip is split into two 30-pixel halves: the left half steps down or
// counter-clockwise, the right half up or clockwise.
const MouseRect radar_rects[] = {
    parent_box(281, 281),
    click_area("range_down", 38, 11, 30, 60, Press, click_range_knob<-1>, nullptr, "Range"),
    click_area("range_up", 68, 11, 30, 60, Press, click_range_knob<1>, nullptr, "Range"),
    click_area("mode_ccw", 126, 11, 30, 60, Press, click_mode_knob<-1>, nullptr, "Mode"),
    click_area("mode_cw", 156, 11, 30, 60, Press, click_mode_knob<1>, nullptr, "Mode"),
    click_area("tilt_down", 213, 11, 30, 60, Press, click_tilt_knob<-1>, nullptr, "Tilt"),
    click_area("tilt_up", 243, 11, 30, 60, Press, click_tilt_knob<1>, nullptr, "Tilt"),
    click_area("stabilizer_switch", 180, 50, 30, 20, Press, click_stab, nullptr, "STAB"),
    end_parent(),
    end_list(),
};

// An element not found is skipped, so a renamed element simply stops being shown or hidden.
void show(GaugeHeader& g, const char* name, bool shown) {
  ElementDef* e = find_element(g, name);
  if (e != nullptr) set_element_visible(*e, shown);
}

void radar_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  if (gauge == nullptr) return;
  // Each time the indicator comes up the weather cell is placed anew.
  if (service_id == Service::Connect) place_radar_cell(radar, cockpit().random);
  // Services other than Connect and BeforeUpdate do nothing; everything below runs once per frame.
  if (service_id != Service::BeforeUpdate) return;
  const bool power = powered();
  // The mode annotation needs only power; the range and tilt annotations also need the mode switch
  // away from off.
  const bool on = radar.mode_switch.code != Code::Off;
  show(*gauge, "mode_annotation", power);
  show(*gauge, "range_annotation", power && on);
  show(*gauge, "tilt_annotation", power && on);
  show(*gauge, "test_pattern", radar_test_pattern(radar, power));
  static const char* const layers[] = {"cell10", "cell20", "cell40", "cell80", "cell160", "cell320"};
  // Exactly the layer whose index equals the result is shown; the names are in range order, so
  // index 0 is cell10. A result outside 0 to 5 hides all six.
  const int32_t layer = radar_cell_layer(radar, power);
  for (int32_t i = 0; i < 6; ++i) show(*gauge, layers[i], i == layer);
  // The click-area overlay follows the click_areas option.
  show_click_area_overlay(*gauge, cockpit().options.click_areas != 0);
}
}  // namespace

GaugeHeader gauge_radar = gauge("Radar", 281, 281, 281, radar_elements, radar_rects, radar_callback);
