// The inputs records of the units that read no more than they need: each is
// filled here, from the aggregate and the simulator, right before the unit's
// update step runs. A unit's tests build its record alone.
#pragma once

#include "cockpit/cockpit.h"
#include "guidance/fma.h"

StallInputs stall_inputs(const Cockpit& c);
InstrumentInputs instrument_inputs(const Cockpit& c);
CalloutInputs callout_inputs(const Cockpit& c);
RadioInputs radio_inputs(const Cockpit& c);
RadarInputs radar_inputs(const Cockpit& c);
OnsInputs ons_inputs(const Cockpit& c);
OooiInputs oooi_inputs(const Cockpit& c);
DfgsInputs dfgs_inputs(const Cockpit& c);
ThrustRatingInputs thrust_rating_inputs(const Cockpit& c);
ArtInputs art_inputs(const Cockpit& c);
AutothrottleInputs autothrottle_inputs(const Cockpit& c);
PmsInputs pms_inputs(const Cockpit& c);
// The flight mode annunciator's texts and lights read these (its gauge asks every frame).
FmaInputs fma_inputs(const Cockpit& c);
FmaLightInputs fma_light_inputs(const Cockpit& c);
