// The navigation CDU's ACARS pages: the uplink request (3), its result (4),
// the ACARS menu (5) and the uplinked route (8).
#include <algorithm>

#include "nav/ons_cdu_pages.h"
#include "nav/uplink.h"

namespace ons_pages {

namespace {

// OFF, MENU, NAV, TKC and RTE, the keys every ACARS page takes.
bool acars_global_key(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { return global_key(ons, key, in); }

// The uplink plan into the supplemental plan the way every received plan
// goes there: legs from the present position, the REMOTE page's WPT99 kept.
void accept_uplink(OnsComputer& ons, const OnsCduInputs& in) {
  load_supplemental_plan(ons, ons.uplink_plan, position_of(in));
}

}  // namespace

void enter_acars_result(OnsComputer& ons, const OnsCduInputs& in) {
  const UplinkReport report = read_uplink(ons.uplink_plan, in.uplink, position_of(in));
  ons.cdu.uplink_failure = report.failure;
  ons.cdu.page_number = 1;
  ons.cdu.page_total = pages_of(ons.uplink_plan.count);
}

// Page 3: the request is on its way; after more than four seconds the result.
void page_acars_request(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  set_line(d, 1, "   ACARS DATA   ");
  mode_line(ons, 2, "  FLIGHT PLAN  ");
  set_line(d, 3, "   REQUESTED    ");
  set_line(d, 4, "    WAITING     ");
  set_line(d, 5, "   COMPLETION   ");
  set_line(d, 6, " OF TRANSMISSION");
  set_line(d, 7, "");
  set_line(d, 8, "CNCL            ");
  if (key == OnsKey::Line1) {  // CNCL
    go_to_page(ons, OnsPage::Menu1, in);
    return;
  }
  if (acars_global_key(ons, key, in)) return;
  if (in.seconds_counter > ons.cdu.power_on_time + 4.0) go_to_page(ons, OnsPage::AcarsResult, in);
}

// Page 4: the plan received, or why not.
void page_acars_result(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  const bool received = ons.uplink_plan.count > 0;
  set_line(d, 1, "   ACARS DATA   ");
  if (received) {
    set_line(d, 2, "F-PLAN RECEIVED ");
    set_line(d, 3, "");
    set_line(d, 4, "  TRANSMISSION  ");
    set_line(d, 5, "    COMPLETE    ");
    set_line(d, 6, "");
    set_line(d, 7, "");
    set_line(d, 8, "REQ          RTE");
  } else {
    set_line(d, 2, " F-PLAN UPLINK  ");
    set_line(d, 3, "     FAILED     ");
    set_line(d, 4, "  TRANSMISSION  ");
    set_line(d, 5, "   INCOMPLETE   ");
    set_line(d, 6, "");
    set_line(d, 7, ons.cdu.uplink_failure == UplinkFailure::None ? "" : uplink_failure_text(ons.cdu.uplink_failure));
    set_line(d, 8, "REQ             ");
  }
  if (acars_global_key(ons, key, in)) return;
  if (key == OnsKey::Line1) {  // REQ: a new request
    go_to_page(ons, OnsPage::AcarsRequest, in);
  } else if (key == OnsKey::Line4 && received) {  // RTE
    if (ons.supplemental_plan.count == 0) {
      accept_uplink(ons, in);
      go_to_page(ons, OnsPage::SupplementalRoute, in);
    } else {
      go_to_page(ons, OnsPage::Uplink, in);
    }
  }
}

// Page 5: the ACARS menu.
void page_acars_menu(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  CduPage& d = ons.cdu.display;
  set_line(d, 1, "     ACARS      ");
  mode_line(ons, 2, "               ");
  set_line(d, 3, "");
  set_line(d, 4, "");
  set_line(d, 5, "REQUEST F-PLAN  ");
  set_line(d, 6, "");
  set_line(d, 7, "");
  set_line(d, 8, "FPLN         RTE");
  if (acars_global_key(ons, key, in)) return;
  if (key == OnsKey::Line1 || key == OnsKey::Line4) go_to_page(ons, OnsPage::AcarsRequest, in);
}

// Page 8: the uplinked route, four waypoints a sub-page.
void page_uplink(OnsComputer& ons, int32_t key, const OnsCduInputs& in) {
  OnsCdu& cdu = ons.cdu;
  CduPage& d = cdu.display;
  const nav_plan& plan = ons.uplink_plan;
  cdu.page_total = pages_of(plan.count);
  cdu.page_number = std::clamp(cdu.page_number, 1, cdu.page_total);
  format_line(d, 1, "  ROUTE  DBW %d/%d", cdu.page_number, cdu.page_total);
  mode_line(ons, 2, "  SUPPLEMENTAL ");
  for (int row = 0; row < 4; ++row) {
    const int index = (cdu.page_number - 1) * 4 + row;
    if (index >= plan.count) {
      set_line(d, 3 + row, "");
      continue;
    }
    const nav_waypoint& w = plan.waypoints[index];
    char name[8];
    waypoint_name(plan, index, name);
    format_line(d, 3 + row, "%02d %-6.6s%6.1f ", index + 1, name, std::min(w.leg_distance, MaxNavDistance));
  }
  set_line(d, 7, "ACARS DATA READY");
  set_line(d, 8, "ACT ACC CNCL    ");
  if (acars_global_key(ons, key, in)) return;
  switch (key) {
    case OnsKey::Rev:
    case OnsKey::Fwd:
      step_sub_page(cdu, key);
      break;
    case OnsKey::Line1 + 1:  // ACC; an empty uplink never erases the supplemental plan
      if (plan.count > 0) accept_uplink(ons, in);
      go_to_page(ons, OnsPage::SupplementalRoute, in);
      break;
    case OnsKey::Line1 + 2:  // CNCL
      ons.uplink_plan.count = 0;
      go_to_page(ons, OnsPage::SupplementalRoute, in);
      break;
    default:  // ACT has no action
      break;
  }
}

}  // namespace ons_pages
