// The navigation computer's route pages: supplemental route (9), active
// route (10), ROUTE WPT (11), TRACK CHANGE (16) and REMOTE (17).
#include "nav/ons_cdu_pages.h"

namespace ons_pages {

void page_supplemental_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_active_route(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_route_wpt(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_track_change(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_remote(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }

}  // namespace ons_pages
