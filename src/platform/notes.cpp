#include "platform/notes.h"

#include <array>
#include <cstdint>
#include <string>

#include "host/host.h"

namespace {

// Fingerprints of the notes already passed on. A load of the module meets a
// handful of such things at most; past this many, further notes are dropped
// rather than repeated.
constexpr std::size_t MaxNotes = 64;
std::array<uint64_t, MaxNotes> noted{};
std::size_t noted_count = 0;

uint64_t fingerprint(std::string_view subject, std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](std::string_view s) {
    for (char ch : s) h = (h ^ static_cast<uint8_t>(ch)) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;  // keeps "ab"+"c" apart from "a"+"bc"
  };
  mix(subject);
  mix(text);
  return h;
}

}  // namespace

void note_once(std::string_view subject, std::string_view text) {
  const PanelServices* s = host_services();
  if (s == nullptr || s->version < 2 || s->report_note == nullptr) return;
  const uint64_t h = fingerprint(subject, text);
  for (std::size_t i = 0; i < noted_count; ++i) {
    if (noted[i] == h) return;
  }
  if (noted_count == MaxNotes) return;
  noted[noted_count++] = h;
  const std::string subject_z(subject), text_z(text);
  s->report_note(subject_z.c_str(), text_z.c_str());
}

void forget_notes() { noted_count = 0; }
