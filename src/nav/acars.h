// The ACARS identity of the flight: departure and destination stations and
// the flight number, kept in the panel-state file's "ACARS" section. The rest
// of the ACARS unit (its keypad, pages and uplink) builds on this record.
#pragma once

#include <cstdint>

struct SectionIo;

struct AcarsIdentity {
  char dept_sta[20] = "////";  // up to 4 characters, "////" while unset
  char dest_sta[20] = "////";
  int32_t flt_no = 0;  // 0..99999
};

// Section "ACARS": "dept_sta", "dest_sta" (4 characters read), "flt_no".
void acars_section(SectionIo& io, AcarsIdentity& a);
