// The automatic reserve thrust switch on the thrust rating panel, as far as
// the cockpit's other units read it today: the annunciator panel shows
// "ART INOP" while it is OFF. The automatic reserve thrust unit owns it.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct SectionIo;

namespace ArtCode {
constexpr int32_t Normal = 44;
constexpr int32_t Auto = 114;
// 109 is OFF
}  // namespace ArtCode

struct Art {
  Control art_switch{ArtCode::Normal, 0, 0, 0.0};  // "ART" "art_switch"
};

// Section "ART".
void art_section(SectionIo& io, Art& a);
