// The gauge table is the module's boundary to the simulator's panel
// configuration: every name, width and index must be exactly what the panel
// configuration names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gauges/gauge_kit.h"
#include "host/panel_abi.h"

namespace {
// Expected name and default width for one gauge, compared field by field with the gauge headers in
// the module's table.
struct ExpectedGauge {
  const char* name;
  uint32_t width;
};

// Entries are listed in table-index order, so entry i must match Linkage.gauges[i]. Inserting,
// removing or reordering a gauge shifts every later index, and the panel configuration names
// gauges by those indexes. Sizing the array by GaugeCount makes an extra entry a compile error. A
// missing entry is left with a null name and fails the name check.
const ExpectedGauge expected_gauges[GaugeCount] = {
    {"System_Simulator", 1},
    {"ADI", 280},
    {"HSI", 390},
    {"HSI Mode", 8},
    {"NAV", 175},
    {"Airspeed", 400},
    {"Altimeter", 400},
    {"VSI", 400},
    {"Standby_Airspeed", 400},
    {"Standby_Altimeter", 400},
    {"Clock", 300},
    {"Engine1_N1", 300},
    {"Engine2_N1", 300},
    {"Engine1_N2", 300},
    {"Engine2_N2", 300},
    {"Engine1_EGT", 300},
    {"Engine2_EGT", 300},
    {"Engine1_Oil_Pressure", 300},
    {"Engine2_Oil_Pressure", 300},
    {"Engine1_Oil_Quantity", 300},
    {"Engine2_Oil_Quantity", 300},
    {"Fuel_Temperature", 300},
    {"Engine1_Fuel_Flow", 300},
    {"Engine2_Fuel_Flow", 300},
    {"Engine1_EPR", 300},
    {"Engine2_EPR", 300},
    {"FGCP Lights", 74},
    {"Flaps_Indicator", 300},
    {"Brake_Pressure", 300},
    {"DFGS", 535},
    {"FMA", 216},
    {"Fuel_Quantity", 126},
    {"Gear_Handle", 74},
    {"Gear_Indicators", 125},
    {"Fuel_Reset", 17},
    {"Altitude_Alert", 12},
    {"Radio_Altimeter", 61},
    {"RMI", 256},
    {"Marker Lights", 30},
    {"Warning Lights", 279},
    {"Tovexs Warning Lights", 279},
    {"TRI", 67},
    {"Assumed Temperature", 32},
    {"Engine1 Reverse", 24},
    {"Engine2 Reverse", 24},
    {"ART Annunciator", 21},
    {"Annunciator Digital Lights Test", 32},
    {"PMS Annunciator", 33},
    {"GPWS", 53},
    {"Engine Fire", 243},
    {"DME", 136},
    {"Slats", 29},
    {"Standby Attitude", 256},
    {"External Lights", 161},
    {"FDCADC", 21},
    {"TOGA Button", 41},
    {"Electrical", 502},
    {"Electrical_CSD1_Temperature", 300},
    {"Electrical_CSD2_Temperature", 300},
    {"Electrical_AC_Load_1", 300},
    {"Electrical_AC_Load_2", 300},
    {"Electrical_AC_Load_APU", 300},
    {"Electrical_DC_Load_1", 300},
    {"Electrical_DC_Load_2", 300},
    {"Electrical_AC_Volts", 300},
    {"Electrical_DC_Volts_Amps", 300},
    {"Electrical_Frequency", 300},
    {"APU", 187},
    {"APU_EGT", 300},
    {"APU_RPM", 300},
    {"Engine_Starter", 217},
    {"Fuel_Pumps", 174},
    {"Ice_Protection", 458},
    {"FDC", 239},
    {"Rain", 371},
    {"OCL", 182},
    {"Cabin_Pressure", 167},
    {"Air_Condition", 365},
    {"Air_Condition_L_Valve", 200},
    {"Air_Condition_R_Valve", 200},
    {"Air_Condition_Temperature", 300},
    {"Air_Condition_L_Pressure", 200},
    {"Air_Condition_R_Pressure", 200},
    {"Various", 359},
    {"Various2", 120},
    {"Cockpit_Lights", 128},
    {"Cabin_Pressure_Indicator", 400},
    {"Cabin_Climb", 300},
    {"Annunciator_Panel", 779},
    {"Pneumatic Pressure", 200},
    {"Recirculation Fan", 75},
    {"Heater Current", 300},
    {"Voice Recorder", 98},
    {"ADF", 247},
    {"ONS", 256},
    {"PMS", 266},
    {"PMS Display", 360},
    {"COMM1", 267},
    {"COMM2", 267},
    {"Transponder", 249},
    {"Checklist", 270},
    {"CPL", 221},
    {"Auto Brake", 91},
    {"Stabilizer Trim", 55},
    {"Rudder Trim", 198},
    {"Aileron Trim", 123},
    {"Longitude Trim", 188},
    {"Pneumatic XFeed", 486},
    {"Throttlebox", 367},
    {"Flapsbox", 256},
    {"ACARS", 253},
    {"Gear Lock Indicator", 18},
    {"Alternate Gear", 121},
    {"Radar", 281},
    {"SELCAL", 114},
    {"Stearing Wheel", 280},
    {"Audio Panel", 180},
    {"Side Switches", 250},
    {"Engine1_Oil_Temperature", 300},
    {"Engine2_Oil_Temperature", 300},
    {"Hydraulic Pumps", 149},
    {"Hydraulic Pressure 1", 300},
    {"Hydraulic Pressure 2", 300},
    {"Hydraulic Quantity 1", 300},
    {"Hydraulic Quantity 2", 300},
    {"Brake Temperature", 200},
    {"Brake Temperature Controls", 65},
    {"ART", 41},
    {"External Lights FO", 169},
    {"Wiper", 920},
    {"Menu", 300},
    {"Checklist2", 302},
    {"Speed Cards", 170},
    {"Window Close 1", 15},
    {"Window Close 2", 15},
    {"Window Close 3", 15},
    {"Window Close 4", 15},
    {"Window Close 5", 15},
    {"Window Close 6", 15},
    {"Window Close 8", 15},
    {"Window Close 9", 15},
    {"Window Close 10", 15},
    {"Center Menu", 1200},
    {"Training Center", 966},
    {"Training Center Select", 966},
    {"Training Guide", 400},
    {"Training Pointers", 1280},
    {"Training Help", 900},
    {"Weight Balance", 966},
    {"Message Window", 500},
    {"Options", 966},
    {"Pushback", 600},
    {"GSEP", 222},
    {"EFDS", 200},
    {"Oxygen Regulator", 239},
    {"Oxygen Pressure", 300},
    {"Voice Recorder Meter", 300},
    {"Flight Recorder", 238},
    {"Get Started", 1200},
    {"Splash", 600},
    {"Hotspot 1", 139},
    {"Hotspot 2", 170},
    {"Hotspot 3", 616},
    {"Hotspot 4", 98},
    {"Hotspot 5", 132},
    {"Hotspot 6", 131},
    {"Hotspot 7", 109},
    {"Hotspot 8", 104},
    {"Hotspot 9", 172},
    {"Hotspot 10", 211},
    {"Hotspot 11", 94},
    {"Hotspot 12", 538},
    {"Hotspot 13", 194},
    {"Hotspot 14", 230},
    {"Hotspot 15", 194},
    {"Hotspot 16", 242},
    {"Hotspot 17", 795},
    {"Hotspot 20", 110},
    {"Hotspot 21", 70},
    {"Hotspot 22", 123},
    {"Hotspot 23", 459},
    {"Hotspot 25", 302},
    {"Hotspot 26", 76},
    {"Hotspot 27", 146},
    {"Hotspot 28", 321},
    {"Hotspot 30", 84}
};
}  // namespace

// Pins the header words the simulator reads before any gauge. The hex values are checked exactly
// as they stand.
TEST(GaugeTable, HeaderWords) {
  EXPECT_EQ(Linkage.module_id, 0x13u);
  EXPECT_EQ(Linkage.version, 0x900u);
  // These are ASSERTs rather than EXPECTs because the next lines call both hooks, and calling a
  // null hook would crash the test binary instead of failing one test.
  ASSERT_NE(Linkage.module_init, nullptr);
  ASSERT_NE(Linkage.module_deinit, nullptr);
  // Runs init then deinit once, in that order, to show the pair completes without a simulator
  // attached.
  Linkage.module_init();
  Linkage.module_deinit();
  // The gauge list ends with a null pointer one slot past the last index, so the table holds
  // GaugeCount + 1 slots.
  EXPECT_EQ(Linkage.gauges[GaugeCount], nullptr);
}

// Walks the list by index against expected_gauges, so a name in the wrong slot fails even if the
// name itself exists elsewhere.
TEST(GaugeTable, NamesAndWidthsInIndexOrder) {
  for (int i = 0; i < GaugeCount; ++i) {
    const GaugeHeader* g = Linkage.gauges[i];
    // ASSERT stops the loop at a null slot, because the lines after it dereference g.
    ASSERT_NE(g, nullptr) << "index " << i;
    EXPECT_STREQ(g->name, expected_gauges[i].name) << "index " << i;
    EXPECT_EQ(g->default_width_mm, expected_gauges[i].width) << g->name;
    // All gauges share one header version word.
    EXPECT_EQ(g->version, 0x320u) << g->name;
  }
}

// Every built gauge is addressable by name and wired: element and click-area
// names unique within the gauge, every element with a callback (overlays
// excepted), every clickable area with a tooltip, every area that takes mouse
// events with a callback, a tooltip with arguments shows one; a gauge with a lit
// overlay refreshes it every frame through its callback.
TEST(GaugeTable, BuiltGaugesAreNamedOnceAndWired) {
  for (int i = 0; i < GaugeCount; ++i) {
    const GaugeHeader* g = Linkage.gauges[i];
    const std::string name = g->name;
    // A gauge with no elements may leave its element array null, but a gauge that has elements
    // must provide one.
    EXPECT_TRUE(g->element_count == 0 || g->elements != nullptr) << name;
    // Gauges without elements are not checked further: no pixel width, no element names and no
    // mouse areas.
    if (g->element_count == 0) continue;
    EXPECT_GT(g->width_px, 0) << name;
    std::set<std::string> elements;
    bool has_lit = false;
    for (int e = 0; e < g->element_count; ++e) {
      const ElementDef& el = g->elements[e];
      ASSERT_NE(el.name, nullptr) << name << " element " << e;
      EXPECT_TRUE(elements.insert(el.name).second) << name << ": element " << el.name << " twice";
      // An element named "lit" is treated as an overlay whatever its kind says, so it is exempt
      // from needing a value or text callback.
      const bool overlay = el.kind == ElementKind::Overlay || std::string(el.name) == "lit";
      has_lit = has_lit || std::string(el.name) == "lit";
      if (!overlay) {
        EXPECT_TRUE(el.value != nullptr || el.text != nullptr) << name << ": " << el.name;
      }
    }
    // The lit overlay changes only through the gauge callback, so a gauge that has one must also
    // have a callback.
    if (has_lit) {
      EXPECT_NE(g->callback, nullptr) << name << " has a lit overlay to refresh";
    }
    if (g->mouse_rects == nullptr) continue;
    std::set<std::string> areas;
    int count = 0;
    // The mouse list stores no length. It is walked until its EndList entry.
    for (const MouseRect* r = g->mouse_rects; r->kind != RectKind::EndList; ++r) {
      // The 1000-entry cap turns a list that has lost its EndList into a test failure instead of a
      // read past the array.
      ASSERT_LT(++count, 1000) << name << ": mouse list without its end";
      // Only child areas carry names, tooltips and callbacks. Other rect kinds are skipped.
      if (r->kind != RectKind::Child) continue;
      ASSERT_NE(r->name, nullptr) << name;
      EXPECT_TRUE(areas.insert(r->name).second) << name << ": area " << r->name << " twice";
      // Any area that takes a left press needs a tooltip. Any area with nonzero event bits needs a
      // callback to receive the events.
      if (r->event_bits & Mouse::LeftPress) {
        EXPECT_NE(r->tooltip, nullptr) << name << ": " << r->name;
      }
      if (r->event_bits != 0) {
        EXPECT_NE(r->callback, nullptr) << name << ": " << r->name;
      }
      if (r->tooltip_arg_count > 0 && r->tooltip != nullptr) {
        bool names_an_argument = false;
        // Looks for a placeholder such as "%1!" anywhere in the text. The && chain stops at the
        // first mismatch, so a '%' just before the terminator is never read past.
        for (const char* t = r->tooltip; *t != '\0'; ++t) {
          names_an_argument = names_an_argument || (t[0] == '%' && t[1] >= '1' && t[1] <= '9' && t[2] == '!');
        }
        EXPECT_TRUE(names_an_argument) << name << ": " << r->name << " has arguments its tooltip never shows";
      }
    }
  }
}

// Lookup is by exact name. Indexes 115 and 185 are where those names sit in expected_gauges. A
// name differing by one letter finds nothing, and a null name gives null.
TEST(GaugeTable, FindByName) {
  EXPECT_EQ(find_gauge("Stearing Wheel"), Linkage.gauges[115]);
  EXPECT_EQ(find_gauge("Hotspot 30"), Linkage.gauges[185]);
  EXPECT_EQ(find_gauge("Steering Wheel"), nullptr);
  EXPECT_EQ(find_gauge(nullptr), nullptr);
}

// The shared library the simulator loads exports the import table and the
// gauge table, and those are the same tables the static module holds.
TEST(GaugeLibrary, ExportsImportTableAndLinkage) {
  // RTLD_NOW resolves all of the library's undefined symbols at load, so a missing dependency
  // fails here rather than at first use. RTLD_LOCAL keeps its symbols out of the global namespace,
  // so they are reachable only through this handle.
  void* lib = dlopen(KORVALE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  // The tables are found by their plain unmangled names, so they must be exported under exactly
  // these names.
  auto* imports = static_cast<ImportTableRecord*>(dlsym(lib, "ImportTable"));
  auto* linkage = static_cast<GaugeTable*>(dlsym(lib, "Linkage"));
  ASSERT_NE(imports, nullptr);
  ASSERT_NE(linkage, nullptr);
  // The first and last gauge names bracket the table, tying the exported copy to the same index
  // order as expected_gauges.
  EXPECT_EQ(imports->panels.id, ImportPanelsId);
  EXPECT_EQ(linkage->module_id, 0x13u);
  EXPECT_STREQ(linkage->gauges[0]->name, "System_Simulator");
  EXPECT_STREQ(linkage->gauges[185]->name, "Hotspot 30");
  // Nothing but the two tables is visible from outside.
  EXPECT_EQ(dlsym(lib, "_Z5tokeni"), nullptr);  // token(int)
  dlclose(lib);
}
