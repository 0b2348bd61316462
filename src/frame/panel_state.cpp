#include "frame/panel_state.h"

#include "host/host.h"
#include "platform/notes.h"
#include "platform/paths.h"

namespace {

// The file's name relative to the simulator folder: the module's own, or the
// one a host that runs a demonstration flight gives it.
const char* panel_state_name() {
  const PanelServices* s = host_services();
  if (s != nullptr && s->version >= 2 && s->panel_state_file != nullptr) {
    const char* name = s->panel_state_file();
    if (name != nullptr && name[0] != '\0') return name;
  }
  return PanelStateFileName;
}

// Says once what was wrong with the file, naming it.
void note_problem(const PanelState& ps) {
  if (!ps.file.problem.empty()) note_once("panel state", ps.path + " " + ps.file.problem);
}

}  // namespace

void load_panel_state(PanelState& ps) {
  if (ps.loaded) return;
  ps.path = resolve_sim_path(panel_state_name());
  remove_stale_save(ps.path);
  load_profile(ps.file, ps.path);
  note_problem(ps);
  ps.loaded = true;
}

bool save_panel_state(PanelState& ps) {
  if (!ps.loaded) return false;
  if (ps.file.existed && !ps.file.modified) return true;  // the file already says all this
  const bool ok = save_profile(ps.file, ps.path);
  ps.last_save_failed = !ok;
  note_problem(ps);
  return ok;
}

bool finish_panel_state(PanelState& ps) {
  const bool ok = save_panel_state(ps);
  ps.saved = true;
  return ok;
}
