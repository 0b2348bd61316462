// The departure plan: a one-page printout with the take-off data and a load
// closeout sheet, written as a text file and opened in the text viewer.
#pragma once

#include <cstdint>
#include <string>

#include "loadplan/weight_balance.h"

constexpr const char* DeparturePlanName = ".\\SimObjects\\Airplanes\\QX Korvale\\dept_plan.txt";

struct PlanInputs {
  const char* dept_sta = "////";  // printed right-aligned in four
  int32_t flt_no = 0;
  int32_t pax_count = 0;
  int32_t fuel_load = 0;    // lb
  double cg = 25.0;         // % MAC
  int32_t unit_system = 0;  // 0 lb and F, otherwise kg and C
  int32_t day = 0, hour = 0, minute = 0;
  double oat = 0.0;  // in the unit system's degrees
  double fp = 0.0;   // token 76
  double pa = 0.0;   // token 75
  double elevation_ft = 0.0;
};

struct TakeoffData {
  int32_t v1, vr, v2, ext, ret, spd;
  double stab;
  double reserve_epr, reserve_n1, max_epr, max_n1, std_epr, std_n1;
};

// Speeds from the gross weight (lb), STAB from the CG, EPR and N1 from the
// OAT in F and the field elevation in feet.
TakeoffData takeoff_data(double gwt_lb, double cg, double oat_f, double elevation_ft);

// The plan's text, line by line.
std::string departure_plan_text(const PlanInputs& in);

// Print DP: the plan written whole (temporary file renamed into place), then
// the text viewer on it. Nothing is opened when the write fails, so an old
// plan is never shown as the new one. Returns true when the plan was written.
bool print_departure_plan(const PlanInputs& in);
