// temporary: replaced by the profile layer at merge.
// A minimal in-memory profile (INI) file, just enough for the sections of the
// electrical, APU and fire panels to be read and written through SectionIo.
#pragma once

#include <string>
#include <vector>

#include "frame/section_io.h"

struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

struct ProfileFile {
  std::vector<ProfileEntry> entries;
};

// Sections and keys match without regard to case; blanks around values are
// not stored. Returns false when the key is missing.
bool profile_get(const ProfileFile& f, const char* section, const char* key, std::string& value);
void profile_put(ProfileFile& f, const char* section, const char* key, const char* value);

// The module's panel-state file, in memory.
ProfileFile& panel_state_file();

template <class Record>
void read_section(ProfileFile& f, const char* section, void (*describe)(SectionIo&, Record&), Record& r) {
  SectionIo io{SectionIo::Mode::Read, &f, section};
  describe(io, r);
}

template <class Record>
void write_section(ProfileFile& f, const char* section, void (*describe)(SectionIo&, Record&), Record& r) {
  SectionIo io{SectionIo::Mode::Write, &f, section};
  describe(io, r);
}
