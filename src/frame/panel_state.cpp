#include "frame/panel_state.h"

#include "platform/paths.h"

void load_panel_state(PanelState& ps) {
  if (ps.loaded) return;
  ps.path = resolve_sim_path(PanelStateFileName);
  load_profile(ps.file, ps.path);
  ps.loaded = true;
}

bool save_panel_state(PanelState& ps) {
  if (!ps.loaded) return false;
  if (ps.file.existed && !ps.file.modified) return true;  // the file already says all this
  const bool ok = save_profile(ps.file, ps.path);
  ps.last_save_failed = !ok;
  return ok;
}

bool finish_panel_state(PanelState& ps) {
  const bool ok = save_panel_state(ps);
  ps.saved = true;
  return ok;
}
