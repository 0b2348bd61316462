#include "support/cockpit_fixture.h"

#include <filesystem>
#include <random>
#include <string>

#include "cockpit/cycle.h"
#include "gauges/gauge_kit.h"

namespace {
void call_all(int32_t service) {
  GaugeHeader* sys = Linkage.gauges[0];
  if (service != Service::BeforeKill && service != Service::Disconnect) sys->callback(sys, service, 0);
  for (int i = 1; i < GaugeCount; ++i) {
    GaugeHeader* g = Linkage.gauges[i];
    if (g->callback != nullptr) g->callback(g, service, 0);
  }
  if (service == Service::BeforeKill || service == Service::Disconnect) sys->callback(sys, service, 0);
}
}  // namespace

void CockpitTest::SetUp() {
  install_test_host();
  // A simulator folder that does not exist: no test reads or writes a
  // panel-state file of another test or of the simulator unless it makes
  // its own folder.
  host().simulator_folder =
      (std::filesystem::temp_directory_path() / ("korvale-no-sim-" + std::to_string(std::random_device{}()))).string();
  reset_cockpit();
  set(Token::TickCount, 1000);
  set(Token::SimulationTime, 100);
  // The gear handle down, as the simulator's is at load: with every token at
  // 0 the handle would read up and the gear horn would sound. The legs stay
  // at 0 so that no gear-wind sound starts; tests of the gear set them.
  set(Token::GearHandle, 16383);
}

void CockpitTest::TearDown() { uninstall_test_host(); }

Cockpit& CockpitTest::c() { return cockpit(); }

void CockpitTest::connect() {
  call_all(Service::BeforeInitialise);
  call_all(Service::Connect);
}

void CockpitTest::disconnect() {
  call_all(Service::BeforeKill);
  call_all(Service::Disconnect);
}

void CockpitTest::run_frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    host().tokens[Token::TickCount] += 1;
    host().tokens[Token::SimulationTime] += 1.0 / 18.0;
    call_all(Service::BeforeUpdate);
  }
}

void CockpitTest::run_seconds(double seconds) { run_frames(static_cast<int>(seconds * 18.0 + 0.5)); }

void CockpitTest::run_frozen_frames(int frames) {
  for (int i = 0; i < frames; ++i) {
    host().tokens[Token::TickCount] += 1;
    call_all(Service::BeforeUpdate);
  }
}

void CockpitTest::click(const char* gauge_name, const char* area, uint32_t flags) {
  GaugeHeader* g = find_gauge(gauge_name);
  ASSERT_NE(g, nullptr) << "no gauge " << gauge_name;
  const MouseRect* r = find_click_area(*g, area);
  ASSERT_NE(r, nullptr) << "no click area " << area << " on " << gauge_name;
  ASSERT_NE(r->callback, nullptr);
  PixPoint p{r->x + r->w / 2, r->y + r->h / 2};
  r->callback(r, &p, flags);
}

void CockpitTest::press_release(const char* gauge_name, const char* area) {
  click(gauge_name, area, Mouse::LeftPress);
  click(gauge_name, area, Mouse::LeftRelease);
}

double CockpitTest::element(const char* gauge_name, const char* name) {
  GaugeHeader* g = find_gauge(gauge_name);
  EXPECT_NE(g, nullptr) << "no gauge " << gauge_name;
  if (g == nullptr) return 0;
  ElementDef* e = find_element(*g, name);
  EXPECT_NE(e, nullptr) << "no element " << name << " on " << gauge_name;
  if (e == nullptr || e->value == nullptr) return 0;
  return e->value(e);
}

std::string CockpitTest::element_text(const char* gauge_name, const char* name) {
  GaugeHeader* g = find_gauge(gauge_name);
  EXPECT_NE(g, nullptr) << "no gauge " << gauge_name;
  if (g == nullptr) return {};
  ElementDef* e = find_element(*g, name);
  EXPECT_NE(e, nullptr) << "no element " << name << " on " << gauge_name;
  if (e == nullptr || e->text == nullptr) return {};
  const char* t = e->text(e);
  return t ? t : "";
}

bool CockpitTest::element_shown(const char* gauge_name, const char* name) {
  GaugeHeader* g = find_gauge(gauge_name);
  EXPECT_NE(g, nullptr) << "no gauge " << gauge_name;
  if (g == nullptr) return false;
  ElementDef* e = find_element(*g, name);
  EXPECT_NE(e, nullptr) << "no element " << name << " on " << gauge_name;
  return e != nullptr && element_visible(*e);
}
