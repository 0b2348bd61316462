// libFuzzer target for the profile (INI) parser: any bytes are parsed, read,
// written and serialised, and what was written must read back, also after
// the serialised bytes are parsed again, in the same encoding. The seed
// corpus (fuzz/corpus/fuzz_profile) holds files with every line end, a UTF-8
// mark, and UTF-16 text of both byte orders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/section_io.h"
#include "platform/profile.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}

// A name taken from the input: printable, no brackets, '=' or ';', not blank
// at either end, so that it names one section or key.
std::string name_from(std::string_view bytes, const char* fallback) {
  std::string s;
  for (char ch : bytes.substr(0, 12)) {
    if (ch > ' ' && ch < 127 && ch != '[' && ch != ']' && ch != '=' && ch != ';' && ch != '"' && ch != '\'') {
      s.push_back(ch);
    }
  }
  return s.empty() ? fallback : s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ProfileFile f;
  parse_profile(f, bytes);

  char small[5];
  char large[260];
  for (const char* section : {"OPTIONS", "options", "UNIT SYSTEM", "A", ""}) {
    for (const char* key : {"drop_menu", "language", "k", "x"}) {
      const std::size_t n = profile_get(f, section, key, "DEF", small, sizeof small);
      check(n < sizeof small && std::strlen(small) <= n);
      profile_get(f, section, key, nullptr, large, sizeof large);
      (void)profile_int(large);
      (void)profile_real(large);
    }
  }
  SectionIo io{SectionIo::Mode::Read, &f, "OPTIONS"};
  char text[8];
  io.text("acars_flightplan_path", text, sizeof text, "", 260);
  check(std::strlen(text) < sizeof text);

  const std::string section = name_from(bytes, "FUZZ");
  const std::string key = name_from(bytes.size() > 3 ? bytes.substr(3) : bytes, "key");
  const std::string value = "v" + std::to_string(size) + "x";
  profile_set(f, section, key, value);
  std::string_view got;
  check(profile_find(f, section, key, got) && got == value);

  const std::string out = serialise_profile(f);
  ProfileFile again;
  parse_profile(again, out);
  check(profile_find(again, section, key, got) && got == value);
  check(serialise_profile(again) == out);
  // A file is written back in the encoding it was read in (UTF-16 stays
  // UTF-16 with its odd last byte, if any).
  check(again.encoding == f.encoding && again.odd_tail == f.odd_tail);
  return 0;
}
