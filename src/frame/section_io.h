// Reading and writing one section of a profile (INI) file with the value
// forms the panel-state file uses. A subsystem describes its section once, as
// one function that names each key with its record and default; the same
// function reads the section at connect and writes it at disconnect:
//
//   void electric_section(SectionIo& io, Electrical& e) {
//     io.code("gen_1", e.gen_1, 41);
//     io.code("apu_gen", e.apu_gen, 43);
//     io.real_in_range("l_valve_temp", e.l_valve_temp, "0.0", "%3.1f", 0.0, 6.0);
//   }
//
// Reads that fail give the default; a value outside an accepted range leaves
// the variable as it was.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/controls.h"

struct ProfileFile;  // the in-memory profile file (platform/profile.h)

struct SectionIo {
  enum class Mode { Read, Write };
  Mode mode;
  ProfileFile* file;
  const char* section;

  bool reading() const { return mode == Mode::Read; }
  bool writing() const { return mode == Mode::Write; }

  // code: written "%d"; read as text of at most `length - 1` characters,
  // converted as a decimal integer and applied with set_control.
  void code(const char* key, Control& c, int32_t default_code, int length = 5);
  // int: written "%d"; read as an integer of at most `length - 1` characters.
  void integer(const char* key, int32_t& value, const char* default_text, int length = 5);
  // real: written with `format`; read as a decimal real number.
  void real(const char* key, double& value, const char* default_text, const char* format, int length = 5);
  // real taken only when lo <= value <= hi; otherwise the variable keeps its value.
  void real_in_range(const char* key, double& value, const char* default_text, const char* format, double lo,
                     double hi, int length = 5);
  // flag: written "1" or "0"; read as an integer (non-zero is on when
  // `nonzero_is_on`, else only 1 is on).
  void flag(const char* key, int32_t& value, const char* default_text, bool nonzero_is_on = false, int length = 5);
  // text: copied, at most `length - 1` characters, into a buffer of `capacity`.
  void text(const char* key, char* buffer, std::size_t capacity, const char* default_text, int length);
  // Write-only keys (read back by nobody, e.g. counts recomputed at connect).
  void write_only_integer(const char* key, int32_t value);
  void write_only_code(const char* key, const Control& c);
};

// Conversions of the value forms: decimal integer with leading blanks and a
// sign, stopping at the first other character, 0 without digits; the same
// rule for reals.
int32_t profile_int(const char* text);
double profile_real(const char* text);
