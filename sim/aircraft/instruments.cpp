// What the flight instruments read: attitude (the climb's flight path and the
// autopilot's bank), the flight director's commands,
// the barometric setting in inches, the maximum operating Mach. The NAV and
// ADF receivers' quantities (course, TO/FROM, deviation, signal, bearings)
// start as no station received; scripts set or pin them.
#include <cmath>

#include "model.h"

namespace aircraft_model {

void init_instruments(Aircraft& a) {
  tok(a, Token::MaxOperatingMach) = 0.84;
  tok(a, Token::AltimeterSettingInHg) = tok(a, Token::AltimeterSettingMb) * 0.0295299830714;
}

void step_instruments(Aircraft& a) {
  // Pitch: the flight path angle of the climb or descent.
  const double speed_fpm = std::max(a.ias_kt, 1.0) * 101.2686;  // knots to feet per minute
  const double pitch = std::atan2(a.vs_fpm, speed_fpm) * 57.29577951308232;
  tok(a, Token::PitchAttitude) = on(a, Token::OnGround) ? 0.0 : pitch;
  tok(a, Token::BankAttitude) = on(a, Token::OnGround) ? 0.0 : a.bank_deg;
  // The simulator's flight director commands the attitude its holds ask for:
  // the climb or descent towards the vertical target, the bank towards the
  // heading target.
  const double target_fpm = vertical_speed_command(a);
  tok(a, Token::FlightDirectorPitch) =
      on(a, Token::OnGround) ? 0.0 : std::atan2(target_fpm, speed_fpm) * 57.29577951308232;
  tok(a, Token::FlightDirectorBank) = on(a, Token::OnGround) ? 0.0 : bank_target(a);
  tok(a, Token::AltimeterSettingInHg) = tok(a, Token::AltimeterSettingMb) * 0.0295299830714;
}

}  // namespace aircraft_model
