/*
 * Builds the departure-plan printout as one text and hands it to the host for viewing.
 * takeoff_data turns gross weight, CG, outside temperature and field elevation into the speeds,
 * stabilizer setting and EPR/N1 rows using fixed linear formulas. departure_plan_text works out
 * the weights from the passenger count and fuel, and converts to kilograms when the unit system
 * asks for it. It passes pound weight and Fahrenheit temperature to takeoff_data, then lays the
 * results into fixed-width lines and blank form frames. print_departure_plan writes that text to
 * the plan file, then asks the host to open it.
 */
#include "loadplan/departure_plan.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "host/host.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace {
// One line formatted into a 100-character buffer (longer output is cut) and
// appended without its terminator.
__attribute__((format(printf, 2, 3))) void line(std::string& out, const char* format, ...) {
  char buf[100];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, so n can exceed the buffer;
  // appending min(n, 99) keeps only what was actually written. A 120-character result contributes
  // its first 99 characters and loses its trailing newline. A negative or zero n adds nothing.
  if (n > 0) out.append(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1));
}

constexpr const char* BlankFrame = "*                                                             *\n";

struct Limits {
  // The fields fill the LIMITS and CMPT MAX columns of the load sheet. They are already in the
  // unit in use.
  double eow, mzfw, mrmp, mtow, txi, f1, f2, mb, a1;
};
constexpr Limits PoundLimits = {79686, 117000, 150500, 149500, 920, 3037, 3037, 6078, 3322};
// Each kilogram value is the pound value times KilogramsPerPound, for example 79686 × 0.453592 =
// 36144.932112, so the limits are printed without further conversion.
constexpr Limits KilogramLimits = {36144.932112, 53070.264,   68265.596,   67812.004,  417.30464,
                                   1377.558904,  1377.558904, 2756.932176, 1506.832624};

// Truncates toward zero: 105.7 gives 105.
int32_t whole(double v) { return static_cast<int32_t>(v); }
}  // namespace

TakeoffData takeoff_data(double gwt_lb, double cg, double oat_f, double elevation_ft) {
  TakeoffData t{};
  // The speeds are linear in the weight above 90000 lb and then truncated. At 100000 lb, w =
  // 10000, so V1 = whole(99 + 6.71) = 105 and VR = 120. Below 90000 lb, w is negative and the
  // speeds drop under their base values.
  const double w = gwt_lb - 90000.0;
  t.v1 = whole(99 + w * 0.000671428);
  t.vr = whole(115 + w * 0.0005);
  t.v2 = whole(126 + w * 0.000414285);
  t.ext = whole(142 + w * 0.000742857);
  t.ret = whole(157 + w * 0.000742857);
  t.spd = whole(194 + w * 0.000342857);
  // STAB grows as the CG moves forward: CG 25 gives 3.70 and CG 35 gives 1.0. Below CG 2 the value
  // would pass 9.9, where it is capped.
  t.stab = std::min((35.0 - cg) * 0.2696969 + 1.0, 9.9);
  // h/6000 runs from 1/6 at sea level up to 1 at 5000 ft and above.
  const double h = std::min(elevation_ft + 1000.0, 6000.0);
  const double tf = oat_f;
  // Below 90 F the EPR limits shrink with each degree over 60 F and are scaled by altitude. From
  // 90 F up they fall from fixed bases with no altitude term. At 59 F and sea level, reserve EPR =
  // 0.13 × 1000/6000 + 1.94 = 1.96.
  if (tf < 90.0) {
    t.reserve_epr = (0.13 - std::max(tf - 60.0, 0.0) * 0.0033333333) * h / 6000.0 + 1.94;
    t.max_epr = (0.16 - std::max(tf - 60.0, 0.0) * 0.004) * h / 6000.0 + 1.88;
  } else {
    t.reserve_epr = 1.94 - std::max(tf - 90.0, 0.0) * 0.0044;
    t.max_epr = 1.88 - std::max(tf - 90.0, 0.0) * 0.004;
  }
  // u stops at 100, so every temperature from 60 F up gives the same N1. At 59 F and sea level, u
  // = 99 and n1_base ≈ 9.47 + 1.32 = 10.79, giving reserve N1 91.8, max 89.6 and standard 86.3.
  const double u = std::min(tf + 40.0, 100.0);
  const double n1_base = (9.7 - 0.8 * h / 6000.0) * 0.01 * u + (7.1 + 0.008 * u) * h / 6000.0;
  t.reserve_n1 = n1_base + 81.0;
  t.max_n1 = n1_base + 78.8;
  t.std_epr = t.max_epr - 0.08;
  t.std_n1 = t.max_n1 - 3.3;
  return t;
}

std::string departure_plan_text(const PlanInputs& in) {
  // Any non-zero unit_system selects kilograms and Celsius. Weights are computed in pounds and
  // multiplied by factor only when printed, while lim already holds values in the chosen unit.
  const bool kg = in.unit_system != 0;
  const double factor = kg ? KilogramsPerPound : 1.0;
  const Limits& lim = kg ? KilogramLimits : PoundLimits;
  // Each passenger adds 165 lb of body weight plus 55 lb of baggage, 220 lb in all, on top of the
  // 79686 lb empty weight. hold is the baggage third carried in each of the three holds.
  const double zfw = in.pax_count * 220.0 + 79686.0;
  const double gwt = zfw + in.fuel_load;
  const double passengers = in.pax_count * 165.0;
  const double cargo = in.pax_count * 55.0;
  const double hold = in.pax_count * 55.0 * 0.33333;
  // takeoff_data works in Fahrenheit, so 15 C is passed as 59 F.
  const double oat_f = kg ? in.oat * 1.8 + 32.0 : in.oat;
  const TakeoffData t = takeoff_data(gwt, in.cg, oat_f, in.elevation_ft);
  // A null station prints as four blanks through %4s.
  const char* station = in.dept_sta != nullptr ? in.dept_sta : "";

  // In pounds the actual figure is the planned one plus 2000 lb. In kilograms the planned weight
  // is converted first and the actual is 1000 kg above it.
  int32_t ptow = whole(gwt), atow = whole(gwt + 2000.0);
  if (kg) {
    ptow = whole(gwt * KilogramsPerPound);
    atow = ptow + 1000;
  }

  std::string out;
  out.reserve(4096);
  line(out, "  DEPARTURE PLAN\n");
  line(out, "STA  FLT     A/C      FLAP    DATE/TIME\n");
  line(out, "%4s  %05d  909      15       %02d/%02d%02dZ\n", station, in.flt_no, in.day, in.hour, in.minute);
  line(out, kg ? "TEMP %3dC    FP %5.2f PA %d\n" : "TEMP %3dF    FP %5.2f PA %d\n", whole(in.oat), in.fp, whole(in.pa));
  // Printed as thousands, a comma, the hundreds digit and a literal 00, so 118456 prints as
  // 118,400 and the tens and units are dropped.
  line(out, "PTOW  %3d,%d00   ATOW  %3d,%d00\n\n", ptow / 1000, ptow % 1000 / 100, atow / 1000, atow % 1000 / 100);
  line(out, " *** DC-9-81 JT8D-217 ENG ***           0/  0/  MM  MAX\n");
  line(out, "                 EPR   N1   V1  VR  V2  EXT RET SPD TMP  AT\n");
  line(out, "         -RSV-  %4.2f  %4.1f  %3d %3d %3d %3d %3d %3d STD\n", t.reserve_epr, t.reserve_n1, t.v1, t.vr,
       t.v2, t.ext, t.ret, t.spd);
  line(out, "         -MAX-  %4.2f  %4.1f  %3d %3d %3d %3d %3d %3d PWR\n", t.max_epr, t.max_n1, t.v1, t.vr, t.v2, t.ext,
       t.ret, t.spd);
  line(out, "         -STD-  %4.2f  %4.1f  %3d %3d %3d %3d %3d %3d  98F 43C\n\n", t.std_epr, t.std_n1, t.v1, t.vr, t.v2,
       t.ext, t.ret, t.spd);
  line(out, "  TOW CG %4.1f     FUEL %5d    ZFW %6d         STAB %3.1f\n\n", in.cg, whole(in.fuel_load * factor),
       whole(zfw * factor), t.stab);

  // The form blocks are appended as plain text, bypassing line(), so they are neither formatted
  // nor cut to 99 characters.
  out += "********************** LOAD CLOSEOUT DATA *********************\n";
  out += BlankFrame;
  out += "* TOW   ......... FOB ......... ZFW .......... STAB ........  *\n";
  out += BlankFrame;
  out += "* FLAPS ......... CG  ......... PSGRS ........ W..... X.....  *\n";
  out += BlankFrame;
  out += "* A/C ........... WINDS ....... BALLAST FUEL ...............  *\n";
  out += BlankFrame;
  out += "* NOTES:                                                      *\n";
  out += BlankFrame;
  out += BlankFrame;
  out += "***************************************************************\n\n\n\n";

  line(out, "------LOAD----------TOTALS--------LIMITS----CMPT MAX--AS LDED--\n");
  // Columns worked out in pounds are multiplied by factor, while the limit columns come from lim
  // as they stand. Each hold shows the same as-loaded third, and MB shows 0.
  line(out, "EOW       %5d  ZFW  %6d  MZFW %6d   F1  %4d    %4d\n", whole(lim.eow), whole(zfw * factor),
       whole(lim.mzfw), whole(lim.f1), whole(hold * factor));
  line(out, "PSGR WT   %5d  FUEL  %5d  *** TOT ***   F2  %4d    %4d\n", whole(passengers * factor),
       whole(in.fuel_load * factor), whole(lim.f2), whole(hold * factor));
  line(out, "CGO WT    %5d  RMP  %6d  MRMP %6d   MB  %4d       0\n", whole(cargo * factor), whole(gwt * factor),
       whole(lim.mrmp), whole(lim.mb));
  line(out, "BALLAST       0  TXI     %3d                A1  %4d    %4d\n", whole(lim.txi), whole(lim.a1),
       whole(hold * factor));
  line(out, "                 TOW  %6d  MTOW %6d\n\n", whole(gwt * factor), whole(lim.mtow));
  line(out, "FLAPS  15        TOW CG %4.1f  CNFIG F 12 P  0 C  0 Y136\n", in.cg);
  line(out,
       kg ? "TEMP %3dC        STAB    %3.1f  PSGRS F 12 P  0 C  0 Y%3d W-0\n"
          : "TEMP %3dF        STAB    %3.1f  PSGRS F 12 P  0 C  0 Y%3d W-0\n",
       whole(in.oat), t.stab, in.pax_count);
  line(out, "CRT ADDRESS L007    AGENT QUELM             PHONE 555-4321\n\n\n\n\n");

  out += "***************************************************************\n";
  out += "*              ---------- LANDING ----------                  *\n";
  out += BlankFrame;
  out += "* ALT SET......MSL  PRESS ALT......FT  CONV......AFL  TEMP....*\n";
  out += BlankFrame;
  out += "* GATE.....  LANDING WGT..........  G/A EPR........           *\n";
  out += BlankFrame;
  out += "* STA........  ELEV........   ATIS........................... *\n";
  out += BlankFrame;
  out += "* ........................................................... *\n";
  out += BlankFrame;
  out += "* ........................................................... *\n";
  out += "***************************************************************";
  return out;
}

bool print_departure_plan(const PlanInputs& in) {
  // The viewer is requested only after the write succeeds. If the host or its launch entry is
  // absent, the plan is still written and true is returned, and the launch result is not checked.
  if (!write_file_atomically(resolve_sim_path(DeparturePlanName), departure_plan_text(in))) return false;
  const PanelServices* host = host_services();
  if (host != nullptr && host->launch != nullptr) host->launch("notepad.exe", DeparturePlanName);
  return true;
}
