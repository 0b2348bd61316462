// Loads the gauge module's shared library and reaches it only through its
// two exported tables, as the flight simulator does.
#pragma once

#include <string>

#include "host/panel_abi.h"

struct LoadedModule {
  void* handle = nullptr;
  ImportTableRecord* imports = nullptr;
  GaugeTable* linkage = nullptr;
};

// Loads the library; on failure returns false and says why in `error`.
bool load_module(const std::string& path, LoadedModule& module, std::string& error);
void unload_module(LoadedModule& module);
