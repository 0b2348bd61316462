// The flight mode annunciator: 28 glyph elements in four windows of two
// lines (4, 3, 3 and 4 characters), the same lines as text ("fma1_1" ..
// "fma4_2"), the row of lights and the three reset buttons. The texts are
// composed once per frame, when the gauge is refreshed, and every element
// reads that one composition.
#include "guidance/fma.h"

#include "cockpit/cockpit.h"
#include "cockpit/inputs.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"

namespace {
// Press is the only mouse event the three reset areas below ask for.
constexpr uint32_t Press = Mouse::LeftPress;

Cockpit& cpw() { return cockpit(); }

// Written only by fma_callback and read by every glyph and text element, so all 28 glyphs and the
// eight text lines show the same composition until the next refresh.
FmaText shown;  // this frame's texts

// Template arguments are zero-based, because GLYPH subtracts one from its window, line and
// character numbers; the character of that line is turned into a glyph and then into a strip
// frame.
template <int Window, int Line, int Char>
double glyph(const ElementDef*) {
  return fma_frame(fma_glyph(shown.at(Window, Line)[Char]));
}
// Returns a pointer into shown, so its contents change when fma_callback recomposes the texts.
template <int Window, int Line>
const char* text(const ElementDef*) {
  return shown.at(Window, Line);
}

// The pointer to member picks one field; every call rebuilds all the lights from the cockpit
// inputs rather than reading shown, so lights are not tied to the last refresh.
template <bool FmaLights::*Light>
double light(const ElementDef*) {
  return lit(fma_lights(fma_light_inputs(cockpit())).*Light);
}

// Character cells sit side by side with no gap, and the second line is LineH (20) below the first.
constexpr int32_t CharW = 12, CharH = 18, LineH = 20;
constexpr int32_t WindowX[FmaWindows] = {5, 60, 105, 150};

// One-based arguments build the element name and position; GLYPH(2, 1, 3) becomes "fma2_1_3" at x
// = 60 + 2 * 12 = 84, y = 5, a 43-frame strip.
#define GLYPH(W, L, C)                                                                                \
  element(ElementKind::FrameStrip, "fma" #W "_" #L "_" #C, nullptr, WindowX[W - 1] + (C - 1) * CharW, \
          5 + (L - 1) * LineH, CharW, CharH, 43, glyph<W - 1, L - 1, C - 1>)
// The text line spans the whole window, so LINE(1, 2) is "fma1_2" at x 5, y 25, and 4 * 12 = 48
// wide.
#define LINE(W, L)                                                                                    \
  text_line("fma" #W "_" #L, WindowX[W - 1], 5 + (L - 1) * LineH, FmaLineWidth[W - 1] * CharW, CharH, \
            text<W - 1, L - 1>)

ElementDef fma_elements[] = {
    GLYPH(1, 1, 1),
    GLYPH(1, 1, 2),
    GLYPH(1, 1, 3),
    GLYPH(1, 1, 4),
    GLYPH(1, 2, 1),
    GLYPH(1, 2, 2),
    GLYPH(1, 2, 3),
    GLYPH(1, 2, 4),
    GLYPH(2, 1, 1),
    GLYPH(2, 1, 2),
    GLYPH(2, 1, 3),
    GLYPH(2, 2, 1),
    GLYPH(2, 2, 2),
    GLYPH(2, 2, 3),
    GLYPH(3, 1, 1),
    GLYPH(3, 1, 2),
    GLYPH(3, 1, 3),
    GLYPH(3, 2, 1),
    GLYPH(3, 2, 2),
    GLYPH(3, 2, 3),
    GLYPH(4, 1, 1),
    GLYPH(4, 1, 2),
    GLYPH(4, 1, 3),
    GLYPH(4, 1, 4),
    GLYPH(4, 2, 1),
    GLYPH(4, 2, 2),
    GLYPH(4, 2, 3),
    GLYPH(4, 2, 4),
    LINE(1, 1),
    LINE(1, 2),
    LINE(2, 1),
    LINE(2, 2),
    LINE(3, 1),
    LINE(3, 2),
    LINE(4, 1),
    LINE(4, 2),
    element(ElementKind::Light, "DFGC 1", "DFGC 1", 5, 50, 28, 14, 2, light<&FmaLights::dfgc1>),
    element(ElementKind::Light, "DFGC 2", "DFGC 2", 35, 50, 28, 14, 2, light<&FmaLights::dfgc2>),
    element(ElementKind::Light, "FD", "FD", 65, 50, 28, 14, 2, light<&FmaLights::fd>),
    element(ElementKind::Light, "AP DISC", "AP DISC", 95, 50, 28, 14, 2, light<&FmaLights::ap_disc>),
    element(ElementKind::Light, "AT DISC", "AT DISC", 125, 50, 28, 14, 2, light<&FmaLights::at_disc>),
    element(ElementKind::Light, "AUTOLAND", "AUTOLAND", 155, 50, 28, 14, 2, light<&FmaLights::autoland>),
    element(ElementKind::Light, "ILS", "ILS", 185, 50, 28, 14, 2, light<&FmaLights::ils>),
    element(ElementKind::Light, "ALT ALERT", "ALT ALERT", 185, 70, 28, 14, 2, light<&FmaLights::alt_alert>),
    click_area_overlay(216, 90),
};
#undef GLYPH
#undef LINE

// Acts on the press only, and returns 1 whether or not anything was done.
int32_t click_at_reset(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fma_reset_autothrottle(cpw().thrust);
  return 1;
}
int32_t click_ap_reset(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fma_reset_autopilot(cpw().dfgs);
  return 1;
}
int32_t click_reset_all(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fma_reset_all(cpw().thrust, cpw().dfgs);
  return 1;
}

// The three buttons sit at y 70, below the lights at y 50, in 40-pixel boxes 45 apart.
const MouseRect fma_rects[] = {
    parent_box(216, 90),
    click_area("at_reset", 5, 70, 40, 18, Press, click_at_reset, nullptr, "Autothrottle disconnect reset"),
    click_area("ap_reset", 50, 70, 40, 18, Press, click_ap_reset, nullptr, "Autopilot disconnect reset"),
    click_area("reset_all", 95, 70, 40, 18, Press, click_reset_all, nullptr, "Warnings acknowledge"),
    end_parent(),
    end_list(),
};

// Only Connect and BeforeUpdate with a real header recompose shown, so the texts are ready from
// the first display and refreshed before each update.
void fma_callback(GaugeHeader* g, int32_t service_id, uint32_t) {
  if (g == nullptr || (service_id != Service::Connect && service_id != Service::BeforeUpdate)) return;
  shown = fma_text(fma_inputs(cockpit()));
  // The overlay follows the click_areas option on each of these services, so toggling the option
  // takes effect on the next refresh.
  show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

}  // namespace

// The 216 by 90 size matches the parent box of fma_rects and the click-area overlay.
GaugeHeader gauge_fma = gauge("FMA", 216, 216, 90, fma_elements, fma_rects, fma_callback);
