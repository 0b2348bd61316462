#include "frame/section_io.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/profile.h"

namespace {

// Numeric keys are short (at most 19 characters stated); the buffer takes
// any longer stated length, up to a whole written real.
constexpr int NumberBuffer = 512;

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

int clamp_length(int length) { return length < 1 ? 1 : (length > NumberBuffer ? NumberBuffer : length); }

// Reads the key (or its default) into `buffer` of `length` bytes.
void read_key(const SectionIo& io, const char* key, const char* default_text, char* buffer, int length) {
  if (io.file == nullptr) {
    std::snprintf(buffer, static_cast<std::size_t>(length), "%s", default_text != nullptr ? default_text : "");
    return;
  }
  profile_get(*io.file, io.section, key, default_text, buffer, static_cast<std::size_t>(length));
}

void write_key(const SectionIo& io, const char* key, std::string_view value) {
  if (io.file != nullptr) profile_set(*io.file, io.section, key, value);
}

void write_int(const SectionIo& io, const char* key, int32_t value) {
  char buffer[20];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);  // as "%d"
  write_key(io, key, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

}  // namespace

int32_t profile_int(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (is_blank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t v = 0;
  while (is_digit(*p)) {
    if (v <= static_cast<int64_t>(INT32_MAX) + 1) v = v * 10 + (*p - '0');
    ++p;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

double profile_real(const char* text) {
  if (text == nullptr) return 0.0;
  const char* p = text;
  while (is_blank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // The longest prefix of digits, a decimal point, digits and an exponent.
  const char* start = p;
  while (is_digit(*p)) ++p;
  if (*p == '.') {
    ++p;
    while (is_digit(*p)) ++p;
  }
  if (p == start || (p == start + 1 && *start == '.')) return 0.0;
  if (*p == 'e' || *p == 'E') {
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (is_digit(*e)) {
      while (is_digit(*e)) ++e;
      p = e;
    }
  }
  double v = 0.0;
  const auto result = std::from_chars(start, p, v, std::chars_format::general);
  if (result.ec != std::errc()) return 0.0;  // out of range
  return negative ? -v : v;
}

void SectionIo::code(const char* key, Control& c, int32_t default_code, int length) {
  if (writing()) {
    write_int(*this, key, c.code);
    return;
  }
  char def[20];
  *std::to_chars(def, def + sizeof def - 1, default_code).ptr = '\0';
  char buffer[NumberBuffer];
  read_key(*this, key, def, buffer, clamp_length(length));
  set_control(c, profile_int(buffer));
}

void SectionIo::integer(const char* key, int32_t& value, const char* default_text, int length) {
  if (writing()) {
    write_int(*this, key, value);
    return;
  }
  char buffer[NumberBuffer];
  read_key(*this, key, default_text, buffer, clamp_length(length));
  value = profile_int(buffer);
}

void SectionIo::real(const char* key, double& value, const char* default_text, const char* format, int length) {
  if (writing()) {
    // Room for any double in any fixed format, so that a large value is
    // never cut into a different number.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    write_key(*this, key, buffer);
    return;
  }
  char buffer[NumberBuffer];
  read_key(*this, key, default_text, buffer, clamp_length(length));
  value = profile_real(buffer);
}

void SectionIo::real_in_range(const char* key, double& value, const char* default_text, const char* format, double lo,
                              double hi, int length) {
  if (writing()) {
    real(key, value, default_text, format, length);
    return;
  }
  double read = value;
  real(key, read, default_text, format, length);
  if (read >= lo && read <= hi) value = read;
}

void SectionIo::flag(const char* key, int32_t& value, const char* default_text, bool nonzero_is_on, int length) {
  if (writing()) {
    write_key(*this, key, value != 0 ? "1" : "0");
    return;
  }
  char buffer[NumberBuffer];
  read_key(*this, key, default_text, buffer, clamp_length(length));
  const int32_t v = profile_int(buffer);
  value = nonzero_is_on ? (v != 0 ? 1 : 0) : (v == 1 ? 1 : 0);
}

void SectionIo::text(const char* key, char* buffer, std::size_t capacity, const char* default_text, int length) {
  if (buffer == nullptr || capacity == 0) return;
  if (writing()) {
    // Written whole, however long: the value is its own buffer.
    const void* end = std::memchr(buffer, '\0', capacity);
    const std::size_t n = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : capacity;
    write_key(*this, key, std::string_view(buffer, n));
    return;
  }
  std::size_t size = length < 1 ? 1 : static_cast<std::size_t>(length);
  if (size > capacity) size = capacity;
  if (file == nullptr) {
    std::snprintf(buffer, size, "%s", default_text != nullptr ? default_text : "");
    return;
  }
  profile_get(*file, section, key, default_text, buffer, size);
}

void SectionIo::write_only_integer(const char* key, int32_t value) {
  if (writing()) write_int(*this, key, value);
}

void SectionIo::write_only_code(const char* key, const Control& c) {
  if (writing()) write_int(*this, key, c.code);
}
