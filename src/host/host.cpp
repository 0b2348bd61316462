/*
 * Routes token reads, key events and window requests through the service table the host fills into
 * ImportTable, returning 0, false or nothing when the host or a service is absent. send() is muted
 * while any HostQuiet lives, and the window helpers go through send().
 */
#include "host/host.h"

#include <ctime>

#include "host/host_quiet.h"

extern "C" {
// The panels entry starts with a null services pointer, so host_services() returns null until the
// host fills it.
ImportTableRecord ImportTable = {{ImportPanelsId, nullptr}, {0, nullptr}};
}

const PanelServices* host_services() { return ImportTable.panels.services; }

double token(int32_t id) {
  const PanelServices* s = host_services();
  if (s == nullptr || s->lookup_var == nullptr) return 0.0;
  TokenVar var{id, nullptr, 0, 0.0, 0.0};
  s->lookup_var(&var);
  return var.value;
}

namespace {
// Counts the live HostQuiet objects, so nested ones keep send() muted until the outermost is
// destroyed.
int quiet_depth = 0;
}  // namespace

HostQuiet::HostQuiet() { ++quiet_depth; }
HostQuiet::~HostQuiet() { --quiet_depth; }

void send(uint32_t event_id, uint32_t value) {
  if (quiet_depth > 0) return;
  const PanelServices* s = host_services();
  if (s != nullptr && s->trigger_key_event != nullptr) s->trigger_key_event(event_id, value);
}

bool window_shown(uint32_t ident) {
  const PanelServices* s = host_services();
  if (s == nullptr || s->is_panel_window_visible_ident == nullptr) return false;
  return s->is_panel_window_visible_ident(ident) != 0;
}

void open_window(uint32_t ident) { send(Event::PanelWindowOpen, ident); }
void close_window(uint32_t ident) { send(Event::PanelWindowClose, ident); }
void toggle_window(uint32_t ident) { send(Event::PanelWindowToggle, ident); }

double now_ticks() { return token(Token::TickCount); }

int64_t calendar_time_now() {
  const PanelServices* s = host_services();
  // The host's calendar time is used only from service version 3 on; otherwise the machine's
  // clock.
  if (s != nullptr && s->version >= 3 && s->calendar_time != nullptr) return s->calendar_time();
  return static_cast<int64_t>(std::time(nullptr));
}
