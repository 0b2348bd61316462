/*
 * Steps the automatic reserve thrust state each frame from the ART switch, ground and flap state
 * and both engines' N1. The state goes Inactive to Ready on the ground with engines running and
 * flaps out, then Ready to Armed once both N1 pass the arm threshold, then Armed to Reserve on a
 * large N1 split. Nothing in update_art leaves Reserve; only switch OFF resets to Inactive. The
 * rating, light and switch helpers read the state and switch code. art_section saves only the
 * switch.
 */
#include "guidance/art.h"

#include <cmath>

#include "frame/section_io.h"

void update_art(Art& a, const ArtInputs& in) {
  if (a.art_switch.code == Code::Off) {
    a.state = ArtState::Inactive;
    return;
  }
  if (in.sim_frozen) return;
  // Arming needs both engines above 64 % and disarming needs both below 58 %; between the two,
  // Armed and Ready both hold, so N1 hovering near one threshold does not flip the state.
  const bool both_above = in.n1[0] > ArtArmN1 && in.n1[1] > ArtArmN1;
  const bool both_below = in.n1[0] < ArtDisarmN1 && in.n1[1] < ArtDisarmN1;
  switch (a.state) {
    case ArtState::Inactive:
      if (in.on_ground && in.engines_running && in.flaps_out) a.state = ArtState::Ready;
      break;
    case ArtState::Ready:
      if (!in.on_ground)
        a.state = ArtState::Inactive;
      else if (both_above)
        a.state = ArtState::Armed;
      break;
    case ArtState::Armed:
      if (!in.flaps_out)
        a.state = ArtState::Inactive;
      else if (both_below)
        a.state = ArtState::Ready;
      else if (std::fabs(in.n1[0] - in.n1[1]) > ArtEngineLossSplit)
        a.state = ArtState::Reserve;
      break;
    default:
      break;
  }
}

bool art_full_takeoff(const Art& a) { return a.art_switch.code == Code::Off || a.state == ArtState::Reserve; }

void art_switch_upper(Control& sw) { set_control(sw, sw.code == Code::Off ? ArtCode::Auto : ArtCode::Normal); }
void art_switch_lower(Control& sw) { set_control(sw, sw.code == ArtCode::Normal ? ArtCode::Auto : Code::Off); }

bool art_ready_light(const Art& a, bool powered, bool lamp_test) {
  return powered && (lamp_test || a.state == ArtState::Ready);
}
bool art_reserve_light(const Art& a, bool powered, bool lamp_test) {
  return powered && (lamp_test || a.state == ArtState::Reserve);
}

void art_section(SectionIo& io, Art& a) { io.code("art_switch", a.art_switch, ArtCode::Normal); }
