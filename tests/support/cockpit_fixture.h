// The base fixture for module tests: a fresh cockpit on the test host, with
// helpers to connect, run frames and seconds, set tokens, click named areas
// and read named elements.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cockpit/cockpit.h"
#include "host/ids.h"
#include "host/panel_abi.h"
#include "support/test_host.h"

class CockpitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Cockpit& c();
  TestHost& host() { return test_host(); }

  // Services 4 and 14 to System_Simulator first, then to every other gauge
  // with a callback.
  void connect();
  // Service 12 to every gauge, then 15 to System_Simulator.
  void disconnect();
  // One frame: the tick counter and the simulation time advance by one
  // tick (unless frozen), then service 6 runs on every gauge.
  void run_frames(int frames);
  void run_seconds(double seconds);
  // Frames where the simulation time stands still (pause).
  void run_frozen_frames(int frames);

  void set(int32_t token_id, double value) { host().tokens[token_id] = value; }
  double get(int32_t token_id) { return host().tokens[token_id]; }
  double tick() { return get(Token::TickCount); }

  // Sends the mouse event to the named click area of the named gauge, at the
  // area's centre. Fails the test when either name is unknown.
  void click(const char* gauge, const char* area, uint32_t flags = Mouse::LeftPress);
  // Press then release.
  void press_release(const char* gauge, const char* area);

  // An element's callback value; fails the test when the names are unknown.
  double element(const char* gauge, const char* name);
  std::string element_text(const char* gauge, const char* name);
  bool element_shown(const char* gauge, const char* name);
};
