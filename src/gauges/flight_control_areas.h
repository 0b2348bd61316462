// The flight-control pieces of the throttle box: the speed brake handle and
// the rudder control lever. The Throttlebox gauge lists these elements and
// click areas and calls throttlebox_flight_control_sections from its gauge
// callback (it reads "SPEED BRAKE" and "HYDRAULIC" at connect and writes
// them at kill).
#pragma once

#include <cstdint>

#include "host/panel_abi.h"

// Element "SPEED BRAKE" (frame strip, 117 frames): the handle picture
// 1 (retracted) .. 19 (extended), 116 armed.
double element_speed_brake_handle(const ElementDef* element);
// Element "RUDDER CONTROL" (frame strip, 19 frames): the lever picture 1..18.
double element_rudder_control_lever(const ElementDef* element);

// Areas "speed_brake_up" and "speed_brake_down" (left press): arm / retract,
// extend / disarm.
int32_t mouse_speed_brake_upper(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_speed_brake_lower(const MouseRect* rect, const PixPoint* point, uint32_t flags);
// Area "rudder_control" (left press): the rudder control lever.
int32_t mouse_rudder_control_lever(const MouseRect* rect, const PixPoint* point, uint32_t flags);

// The gauge's own sections "SPEED BRAKE" "handle" and "HYDRAULIC" "lever".
void throttlebox_flight_control_sections(int32_t service_id);
