// The panel-state file ".\Gauges\Korvale.ini": every switch position and the
// options, kept from one flight to the next.
//
// The file is read into memory once per load of the module (at
// System_Simulator's connect, or at the first gauge connect if a gauge is
// connected earlier) and saved once at System_Simulator's disconnect, after
// every section it owns has been written in memory. A temporary file that an
// interrupted save left beside it is removed before it is read. What stops
// the file from being read or saved (a named pipe in its place, a read-only
// file, a file too large) leaves the cockpit on its defaults or the old file
// as it was, and is told once to the host as a note.
//
// Adding a section owned by System_Simulator ("S" sections): describe it in
// one function of the subsystem, `void xxx_section(SectionIo&, Record&)`,
// and give it to the unit's row in the cockpit's list of units, which reads
// it at connect and writes it at disconnect, at the section's place in the
// disconnect order:
//
//   .section("ELECTRIC", call<electric_section, &Cockpit::electrical>)
//
// A gauge with its own section ("G" sections) calls from its gauge callback:
//
//   gauge_section(cockpit().panel, service_id, "NAV", nav_section, cockpit().nav);
//
// which reads the section at the gauge's connect (14) and writes it at its
// kill (12). A gauge killed after the file was saved saves the file again, so
// its section is never lost whatever order the host tears the panel down in.
#pragma once

#include <cstdint>
#include <string>

#include "frame/section_io.h"
#include "host/panel_abi.h"
#include "platform/profile.h"

// The host may name another file in its place (PanelServices::panel_state_file).
inline constexpr const char* PanelStateFileName = ".\\Gauges\\Korvale.ini";

struct PanelState {
  ProfileFile file;
  std::string path;     // where the file was read from and is saved to
  bool loaded = false;  // read during this load of the module
  bool saved = false;   // System_Simulator's disconnect has saved it
  bool last_save_failed = false;
};

// Reads the file once per load; later calls do nothing.
void load_panel_state(PanelState& ps);
// Saves the file when it changed in memory or does not exist yet. Returns
// false when it could not be written (the old file stays as it was and
// nothing is lost from memory).
bool save_panel_state(PanelState& ps);
// System_Simulator's final save at disconnect.
bool finish_panel_state(PanelState& ps);

template <class Record>
void read_section(PanelState& ps, const char* section, void (*describe)(SectionIo&, Record&), Record& record) {
  SectionIo io{SectionIo::Mode::Read, &ps.file, section};
  describe(io, record);
}

template <class Record>
void write_section(PanelState& ps, const char* section, void (*describe)(SectionIo&, Record&), Record& record) {
  SectionIo io{SectionIo::Mode::Write, &ps.file, section};
  describe(io, record);
}

// A gauge's own section: read at connect (loading the file first if nobody
// has yet), written at kill (and saved again when the file has already been
// saved). Other services do nothing.
template <class Record>
void gauge_section(PanelState& ps, int32_t service_id, const char* section, void (*describe)(SectionIo&, Record&),
                   Record& record) {
  if (service_id == Service::Connect) {
    load_panel_state(ps);
    read_section(ps, section, describe, record);
  } else if (service_id == Service::BeforeKill && ps.loaded) {
    write_section(ps, section, describe, record);
    if (ps.saved) save_panel_state(ps);
  }
}
