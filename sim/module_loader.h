// Loads the gauge module's shared library and reaches it only through its
// two exported tables, as the flight simulator does, and through its control
// guide when it has one.
#pragma once

#include <string>

#include "host/panel_abi.h"

struct LoadedModule {
  void* handle = nullptr;
  ImportTableRecord* imports = nullptr;
  GaugeTable* linkage = nullptr;
  // The module's control guide (positions, labels, click actions), when it
  // offers one of a version this host reads; null otherwise.
  const ControlGuideTable* guide = nullptr;
};

// What the simulator makes of a library file before it asks the dynamic
// loader for it. The loader maps a file as its headers say, so a library cut
// short would kill the simulator (SIGBUS) instead of being refused.
struct ModuleFileCheck {
  bool fit = true;       // may be loaded
  bool damaged = false;  // a library whose headers name what is not in the file
  std::string why;       // a few words when not fit ("it is cut short (a segment lies past its end)")
};
// Checks the ELF header (a shared library of this machine), that the program
// and section header tables lie inside the file, and that so do the segments
// to load.
ModuleFileCheck check_module_file(const std::string& path);

// Checks the file (check_module_file), then loads the library; on failure
// returns false and says why in `error`.
bool load_module(const std::string& path, LoadedModule& module, std::string& error);
void unload_module(LoadedModule& module);
