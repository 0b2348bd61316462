#include "guidance/art.h"

#include "frame/section_io.h"

void art_section(SectionIo& io, Art& a) { io.code("art_switch", a.art_switch, ArtCode::Normal); }
