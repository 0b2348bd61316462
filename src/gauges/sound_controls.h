// Mouse callbacks of the warning controls that sit on other panels: the GPWS
// switch on the Various2 panel (two click areas) and the stall and overspeed
// warning test switches on the Various panel (two areas each, one for each
// test position, taking the press and the release). Those panels' click
// areas use these as their callbacks.
#pragma once

#include <cstdint>

#include "host/panel_abi.h"

// Left press: 43 -> 114 -> 49, and 64 -> 43.
int32_t mouse_gpws_switch_a(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// Left press: 49 -> 114 -> 43 -> 64 (the test).
int32_t mouse_gpws_switch_b(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// Press: held at 65 (_1) or 66 (_2); release: the stall switch springs to 41,
// the overspeed switch to 109.
int32_t mouse_stall_test_1(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_stall_test_2(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_overspeed_test_1(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_overspeed_test_2(const MouseRect* rect, const PixPoint* point, uint32_t flags);
