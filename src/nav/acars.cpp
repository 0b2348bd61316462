#include "nav/acars.h"

#include "frame/section_io.h"

void acars_section(SectionIo& io, AcarsIdentity& a) {
  io.text("dept_sta", a.dept_sta, sizeof a.dept_sta, "////", 5);
  io.text("dest_sta", a.dest_sta, sizeof a.dest_sta, "////", 5);
  io.integer("flt_no", a.flt_no, "0", 10);
  if (io.reading() && (a.flt_no < 0 || a.flt_no > 99999)) a.flt_no = 0;
}
