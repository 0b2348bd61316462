#include "module_loader.h"

#include <dlfcn.h>

bool load_module(const std::string& path, LoadedModule& module, std::string& error) {
  module = LoadedModule{};
  module.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module.handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load the gauge module " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  module.imports = static_cast<ImportTableRecord*>(dlsym(module.handle, "ImportTable"));
  module.linkage = static_cast<GaugeTable*>(dlsym(module.handle, "Linkage"));
  if (module.imports == nullptr || module.linkage == nullptr) {
    error = "the library " + path + " is not a gauge module (no ImportTable or Linkage)";
    unload_module(module);
    return false;
  }
  if (module.linkage->version != LinkageVersion) {
    error = "the gauge module " + path + " has an unknown gauge table version";
    unload_module(module);
    return false;
  }
  return true;
}

void unload_module(LoadedModule& module) {
  if (module.handle != nullptr) dlclose(module.handle);
  module = LoadedModule{};
}
