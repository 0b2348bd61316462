// The navigation CDU's ACARS pages: the uplink request (3), its result (4),
// the ACARS menu (5) and the uplinked route (8).
#include "nav/ons_cdu_pages.h"

namespace ons_pages {

void page_acars_request(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_acars_result(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_acars_menu(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }
void page_uplink(OnsComputer& ons, int32_t key, const OnsCduInputs& in) { page_not_built(ons, key, in); }

}  // namespace ons_pages
