// What the ONS CDU's page files share: the keys every page takes, the field
// and sub-page helpers, and one function per page. ons_cdu.cpp runs the page
// machine (go_to_page, ons_cdu_frame) and calls these; the route pages live in
// ons_route.cpp and the ACARS pages in acars_pages.cpp.
#pragma once

#include <cstdint>

#include "nav/ons.h"
#include "nav/ons_cdu.h"

#define DEG "\xBA"  // the display byte the CDU font draws as a degree mark

namespace ons_pages {

char mode_letter(const OnsComputer& ons);  // 'A' or 'M'
PresentPosition position_of(const OnsCduInputs& in);
double unsigned_zero(double v);  // -0.0 as 0.0, so a zero prints without a sign
double wrap360(double deg);      // into 0..360; not finite gives 0
int digit_of(int32_t key);       // 0..9, -1 for a key that is no digit
// REV / FWD stepping with wrap-around between 1 and page_total.
void step_sub_page(OnsCdu& cdu, int32_t key);
// OFF, MENU, NAV, TKC, RTE; true when the key was one of them.
bool global_key(OnsComputer& ons, int32_t key, const OnsCduInputs& in);
// `text` (15 characters) followed by the mode letter A or M.
void mode_line(OnsComputer& ons, int row, const char* text);
// A page with nothing to show: blank, taking the keys every page takes.
void page_not_built(OnsComputer& ons, int32_t key, const OnsCduInputs& in);
// Every route entry field blank (20 blanks, no capacity).
void reset_route_number(OnsFields& f);
// Four waypoints to a sub-page, at least one sub-page.
int32_t pages_of(int32_t waypoints);

// The route pages (ons_route.cpp).
void page_supplemental_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in);  // 9
void page_active_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in);        // 10
void page_route_wpt(OnsComputer& ons, int32_t key, const OnsCduInputs& in);           // 11
void page_track_change(OnsComputer& ons, int32_t key, const OnsCduInputs& in);        // 16
void page_remote(OnsComputer& ons, int32_t key, const OnsCduInputs& in);              // 17

// The ACARS pages (acars_pages.cpp).
// Entering page 4: the uplink read into the uplink plan, sub-page 1 of its route.
void enter_acars_result(OnsComputer& ons, const OnsCduInputs& in);
void page_acars_request(OnsComputer& ons, int32_t key, const OnsCduInputs& in);  // 3
void page_acars_result(OnsComputer& ons, int32_t key, const OnsCduInputs& in);   // 4
void page_acars_menu(OnsComputer& ons, int32_t key, const OnsCduInputs& in);     // 5
void page_uplink(OnsComputer& ons, int32_t key, const OnsCduInputs& in);         // 8

}  // namespace ons_pages
