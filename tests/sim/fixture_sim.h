// The simulator set up on the tests' own fixture gauge module
// (tests/sim/fixture_module.cpp), panel and world, in a per-process folder.
#pragma once

#include <string>

#include "host.h"
#include "support/sim_folders.h"

inline SimConfig fixture_config(const std::string& folder) {
  SimConfig c;
  c.module_path = KORVALE_FIXTURE_MODULE_PATH;
  c.panel_path = KORVALE_FIXTURE_PANEL;
  c.world_path = KORVALE_FIXTURE_WORLD;
  c.folder = temp_folder(folder);
  c.private_copy = true;
  c.summaries = false;
  return c;
}
