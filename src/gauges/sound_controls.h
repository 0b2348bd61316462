// Mouse callbacks of the warning controls that sit on other panels: the GPWS
// switch on the Various2 panel (two click areas) and the stall and overspeed
// warning test buttons on the Various panel. Those panels' click areas use
// these as their callbacks.
#pragma once

#include <cstdint>

#include "host/panel_abi.h"

// Left press: 43 -> 114 -> 49, and 64 -> 43.
int32_t mouse_gpws_switch_a(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// Left press: 49 -> 114 -> 43 -> 64 (the test).
int32_t mouse_gpws_switch_b(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_stall_test(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_overspeed_test(const MouseRect* rect, const PixPoint* point, uint32_t flags);
