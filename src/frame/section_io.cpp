// temporary: replaced by the profile layer at merge.
// SectionIo over the small in-memory ProfileFile of platform/profile.h.
#include "frame/section_io.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/profile.h"

namespace {
// Lengths must match before comparing; letters are compared without case.
bool same_text(const std::string& a, const char* b) {
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The key's text, truncated to `length - 1` characters, or the default.
std::string read_text(const SectionIo& io, const char* key, const char* default_text, int length) {
  std::string value;
  // The default is used only for a missing key or file; a stored empty value stays empty.
  if (io.file == nullptr || !profile_get(*io.file, io.section, key, value)) value = default_text;
  // With the default length 5, "12345" becomes "1234"; a length of 1 or less gives an empty
  // string.
  const std::size_t limit = length > 1 ? static_cast<std::size_t>(length - 1) : 0;
  if (value.size() > limit) value.resize(limit);
  return value;
}

void write_text(SectionIo& io, const char* key, const char* text) {
  if (io.file != nullptr) profile_put(*io.file, io.section, key, text);
}

void write_int(SectionIo& io, const char* key, int32_t value) {
  char buffer[20];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  write_text(io, key, buffer);
}

// One in-memory file shared by every section read and write.
ProfileFile the_panel_state_file;
}  // namespace

ProfileFile& panel_state_file() { return the_panel_state_file; }

// A linear search where the first entry matching both section and key, ignoring case, wins.
bool profile_get(const ProfileFile& f, const char* section, const char* key, std::string& value) {
  for (const ProfileEntry& e : f.entries) {
    if (same_text(e.section, section) && same_text(e.key, key)) {
      value = e.value;
      return true;
    }
  }
  return false;
}

// An existing key is updated in place; a new one is appended, so entries keep the order of their
// first write.
void profile_put(ProfileFile& f, const char* section, const char* key, const char* value) {
  for (ProfileEntry& e : f.entries) {
    if (same_text(e.section, section) && same_text(e.key, key)) {
      e.value = value;
      return;
    }
  }
  f.entries.push_back(ProfileEntry{section, key, value});
}

int32_t profile_int(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  // A sign is taken only directly after the blanks; " -42x" gives -42 and "abc" gives 0.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    // Digits stop accumulating past 10^11, so a long digit string still ends as INT32_MAX or
    // INT32_MIN after the clamps.
    if (v < 100000000000LL) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return static_cast<int32_t>(v);
}

double profile_real(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  const double v = std::strtod(p, &end);
  // Text with no number gives 0.0.
  return end == p ? 0.0 : v;
}

void SectionIo::code(const char* key, Control& c, int32_t default_code, int length) {
  if (writing()) {
    write_int(*this, key, c.code);
    return;
  }
  char def[20];
  // The default code is turned into text so that a missing key goes through the same conversion
  // and validation; a stored 200 ends as 109.
  std::snprintf(def, sizeof def, "%d", default_code);
  set_control(c, profile_int(read_text(*this, key, def, length).c_str()));
}

void SectionIo::integer(const char* key, int32_t& value, const char* default_text, int length) {
  if (writing()) {
    write_int(*this, key, value);
    return;
  }
  value = profile_int(read_text(*this, key, default_text, length).c_str());
}

void SectionIo::real(const char* key, double& value, const char* default_text, const char* format, int length) {
  if (writing()) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, format, value);
    write_text(*this, key, buffer);
    return;
  }
  value = profile_real(read_text(*this, key, default_text, length).c_str());
}

void SectionIo::real_in_range(const char* key, double& value, const char* default_text, const char* format, double lo,
                              double hi, int length) {
  if (writing()) {
    real(key, value, default_text, format, length);
    return;
  }
  const double v = profile_real(read_text(*this, key, default_text, length).c_str());
  // A value outside [lo, hi], including NaN or a default out of range, leaves the variable
  // untouched.
  if (v >= lo && v <= hi) value = v;
}

void SectionIo::flag(const char* key, int32_t& value, const char* default_text, bool nonzero_is_on, int length) {
  if (writing()) {
    // Any non-zero value is written as "1".
    write_text(*this, key, value ? "1" : "0");
    return;
  }
  const int32_t v = profile_int(read_text(*this, key, default_text, length).c_str());
  // A stored "2" is on only when nonzero_is_on is set; otherwise it reads as 0.
  value = nonzero_is_on ? (v != 0) : (v == 1);
}

void SectionIo::text(const char* key, char* buffer, std::size_t capacity, const char* default_text, int length) {
  // With zero capacity, reading and writing both do nothing.
  if (capacity == 0) return;
  if (writing()) {
    write_text(*this, key, buffer);
    return;
  }
  const std::string v = read_text(*this, key, default_text, length);
  // snprintf cuts the text again to capacity - 1 characters and always terminates it.
  std::snprintf(buffer, capacity, "%s", v.c_str());
}

void SectionIo::write_only_integer(const char* key, int32_t value) {
  // When reading, the key is not looked at at all.
  if (writing()) write_int(*this, key, value);
}

void SectionIo::write_only_code(const char* key, const Control& c) {
  if (writing()) write_int(*this, key, c.code);
}
