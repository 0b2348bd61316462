// korvale-sim: loads the cockpit module and runs it against a minimal host.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/ids.h"
#include "module_loader.h"

namespace {
std::map<int32_t, double> tokens;
std::set<uint32_t> windows;
std::vector<std::pair<uint32_t, uint32_t>> events;

void lookup_var(TokenVar* v) {
  v->prev_value = v->value;
  v->value = tokens[v->id];
}
void trigger(uint32_t id, uint32_t value) {
  events.emplace_back(id, value);
  if (id == Event::PanelWindowOpen) windows.insert(value);
  if (id == Event::PanelWindowClose) windows.erase(value);
  if (id == Event::PanelWindowToggle && !windows.erase(value)) windows.insert(value);
}
int32_t visible(uint32_t ident) { return windows.count(ident) ? 1 : 0; }
}  // namespace

int main(int argc, char** argv) {
  std::string path = KORVALE_MODULE_PATH;
  if (argc > 1) path = argv[1];
  LoadedModule m;
  std::string error;
  if (!load_module(path, m, error)) {
    std::fprintf(stderr, "korvale-sim: %s\n", error.c_str());
    return 1;
  }
  PanelServices services{};
  services.version = PanelServicesVersion;
  services.lookup_var = lookup_var;
  services.trigger_key_event = trigger;
  services.is_panel_window_visible_ident = visible;
  m.imports->panels.services = &services;

  int gauges = 0;
  while (gauges <= GaugeCount && m.linkage->gauges[gauges] != nullptr) ++gauges;
  std::printf("loaded %s: module 0x%X, %d gauges\n", path.c_str(), m.linkage->module_id, gauges);

  tokens[Token::TickCount] = 1;
  tokens[Token::SimulationTime] = 0;
  GaugeHeader* sys = m.linkage->gauges[0];
  sys->callback(sys, Service::BeforeInitialise, 0);
  sys->callback(sys, Service::Connect, 0);
  const int seconds = 10;
  for (int f = 0; f < seconds * 18; ++f) {
    tokens[Token::TickCount] += 1;
    tokens[Token::SimulationTime] += 1.0 / 18.0;
    sys->callback(sys, Service::BeforeUpdate, 0);
  }
  sys->callback(sys, Service::Disconnect, 0);
  std::printf("ran %d s (%d frames) of %s; %zu key events sent\n", seconds, seconds * 18, sys->name, events.size());
  for (const auto& [id, value] : events) std::printf("  event %u value %u\n", id, value);
  unload_module(m);
  return 0;
}
