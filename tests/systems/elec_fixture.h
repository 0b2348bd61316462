// A cockpit on the ground, 15 degrees C outside, engines stopped, with an
// empty panel-state file, plus helpers for the electrical and APU tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "frame/panel_state.h"
#include "support/cockpit_fixture.h"
#include "support/temp_folder.h"

class ElecTest : public CockpitTest {
 protected:
  TempFolder dir;
  void SetUp() override {
    CockpitTest::SetUp();
    // A folder of its own, so a reload reads back what the disconnect wrote.
    host().simulator_folder = dir.path.string();
    std::filesystem::create_directories(dir.path / "Gauges");
    set(Token::AmbientTemperature, 15.0 / 256.0);
    set(Token::OnGround, 1);
    set(Token::Engine1Combustion, 0);
    set(Token::Engine2Combustion, 0);
  }

  // Runs frames up to and including the next once-per-second evaluation.
  void run_to_evaluation() {
    for (int i = 0; i < 40; ++i) {
      run_frames(1);
      if (c().frame.pulse[pulse_1s_b]) return;
    }
    ADD_FAILURE() << "no electrical evaluation within 40 frames";
  }
  // Two evaluations: a settled power state after a change of source.
  void settle() {
    run_to_evaluation();
    run_to_evaluation();
  }
  bool lit(const char* gauge, const char* name) { return element(gauge, name) == 1.0; }
  void put(const char* section, const char* key, const char* value) {
    load_panel_state(c().panel);  // as a gauge connecting first would: connect reads this file
    profile_set(c().panel.file, section, key, value);
  }
  std::string stored(const char* section, const char* key) {
    std::string_view v;
    if (!profile_find(c().panel.file, section, key, v)) return "<missing>";
    return std::string(v);
  }
  // Battery ON, the start pump ON, a start from the master switch.
  void start_apu_on_battery() {
    click("APU", "battery");
    set_control(c().engines.start_pump, Code::On);
    click("APU", "master_down");  // OFF -> RUN
    click("APU", "master_down");  // RUN -> START
    click("APU", "master_down", Mouse::LeftRelease);
  }
  // Frames until the APU runs (or the limit).
  int run_until_apu_running(int limit = 18 * 120) {
    for (int f = 0; f < limit; ++f) {
      run_frames(1);
      if (c().apu.state == ApuState::Running) return f + 1;
    }
    return -1;
  }
};
