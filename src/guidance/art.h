// Automatic reserve thrust (ART). During the take-off roll with both engines
// running and flaps out, ART is READY; it arms once both engines pass 64 %
// N1; should one engine fail while armed (the two N1 more than 30 percentage
// points apart) it applies reserve thrust: the take-off rating goes back to
// full TO thrust. The ART switch on the thrust rating panel (44, AUTO 114,
// OFF 109) enables it; the annunciator panel shows "ART INOP" while it is OFF,
// and OFF also rates the take-off at full thrust.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct SectionIo;

namespace ArtCode {
constexpr int32_t Normal = 44;  // behaves as AUTO for the rating
constexpr int32_t Auto = 114;
// 109 is OFF
}  // namespace ArtCode

namespace ArtState {
constexpr int32_t Inactive = 0;
constexpr int32_t Ready = 1;
constexpr int32_t Armed = 2;
constexpr int32_t Reserve = 3;  // reserve thrust applied; stays until the switch goes OFF
}  // namespace ArtState

// N1 thresholds, percent.
constexpr double ArtArmN1 = 64.0;
constexpr double ArtDisarmN1 = 58.0;
constexpr double ArtEngineLossSplit = 30.0;  // percentage points of N1 between the engines

struct Art {
  Control art_switch{ArtCode::Normal, 0, 0, 0.0};  // "ART" "art_switch"
  int32_t state = ArtState::Inactive;              // not kept in the file
};

// What the ART logic reads every frame.
struct ArtInputs {
  bool sim_frozen = false;
  bool on_ground = true;
  bool engines_running = false;  // both engines
  bool flaps_out = false;        // flap handle out of 0
  double n1[2] = {0.0, 0.0};     // percent
};

// Update step 19.
void update_art(Art& a, const ArtInputs& in);
// The take-off rating is full TO thrust: switch OFF or reserve thrust applied.
bool art_full_takeoff(const Art& a);
// The two clicks of the ART switch.
void art_switch_upper(Control& sw);  // 109 -> 114, otherwise -> 44
void art_switch_lower(Control& sw);  // 44 -> 114, otherwise -> 109
// The annunciator's lights, with instrument power and under the lights test.
bool art_ready_light(const Art& a, bool powered, bool lamp_test);
bool art_reserve_light(const Art& a, bool powered, bool lamp_test);

// Section "ART".
void art_section(SectionIo& io, Art& a);
