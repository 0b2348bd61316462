// The ACARS panel: the display modes and their texts, the keys, the station
// character selectors, the flight-number digits, the cell images and the
// OOOI times.
#include "nav/acars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr AcarsClock Clock{8, 5, 42};

std::string text(const AcarsIdentity& a) { return std::string(a.acars_text).substr(0, 8); }

AcarsIdentity fresh() {
  AcarsIdentity a;
  init_acars(a);
  show_acars_mode(a, AcarsMode::Clock, Clock);
  return a;
}

TEST(AcarsCharacters, StepThroughDigitsAndLettersWithWrapAround) {
  struct Case {
    char from;
    int direction;
    char to;
  } cases[] = {
      {'0', 1, '1'},  {'9', 1, 'A'}, {'Z', 1, '0'},  {'M', 1, 'N'},  {'0', -1, 'Z'},
      {'A', -1, '9'}, {'/', 1, 'A'}, {'/', -1, 'A'}, {'.', -1, 'A'}, {'a', 1, 'A'},
  };
  for (const Case& c : cases) {
    for (int k = 1; k <= 4; ++k) {
      AcarsIdentity a = fresh();
      acars_press(a, AcarsKey::DestSta, Clock);
      a.acars_edit[k - 1] = c.from;
      acars_step_character(a, k, c.direction);
      EXPECT_EQ(a.acars_edit[k - 1], c.to) << c.from << " " << c.direction << " character " << k;
      EXPECT_EQ(std::string(a.acars_edit).size(), 4u);
    }
  }
}

TEST(AcarsStations, EnteredWithTheSelectorsFromUnset) {
  AcarsIdentity a = fresh();
  acars_press(a, AcarsKey::DeptSta, Clock);
  EXPECT_EQ(text(a), "DEPT////");
  // Q, V, R, N from '/': the first step of any character gives A.
  const int steps[4] = {16, 21, 17, 13};  // A + 16 = Q, A + 21 = V, A + 17 = R, A + 13 = N
  for (int k = 1; k <= 4; ++k)
    for (int s = 0; s <= steps[k - 1]; ++s) acars_step_character(a, k, 1);
  EXPECT_EQ(text(a), "DEPTQVRN");
  EXPECT_STREQ(a.dept_sta, "////");  // not taken before ENT
  acars_press(a, AcarsKey::Ent, Clock);
  EXPECT_STREQ(a.dept_sta, "QVRN");
  EXPECT_EQ(a.acars_mode, AcarsMode::Blank);
  EXPECT_EQ(text(a), "        ");
  // Outside a station entry the selectors do nothing.
  acars_press(a, AcarsKey::FltNo, Clock);
  acars_step_character(a, 1, 1);
  EXPECT_EQ(text(a), "FLT    0");
  // A station of three characters is filled out before its fourth is stepped.
  std::snprintf(a.dest_sta, sizeof a.dest_sta, "QSK");
  acars_press(a, AcarsKey::DestSta, Clock);
  EXPECT_EQ(text(a), "DEST QSK");
  acars_step_character(a, 4, 1);
  EXPECT_EQ(text(a), "DESTQSKA");
}

TEST(AcarsFlightNumber, DigitsClearAndEnter) {
  struct Case {
    int32_t start;
    std::vector<int> keys;  // digits 0..9, -1 CLR
    const char* shown;
    int32_t stored;
  } cases[] = {
      {0, {1, 0, 1}, "FLT 0101", 101},
      {0, {-1, 1, 0, 1}, "FLT  101", 101},
      {12345, {6}, "FLT12345", 12345},             // a sixth digit is refused
      {0, {-1, 0, 0, 0, 0, 0, 7}, "FLT    7", 7},  // a full "00000" gives way
      {303, {-1, -1, -1, -1, -1}, "FLT     ", 0},
      {99999, {-1, 8}, "FLT99998", 99998},
  };
  for (const Case& c : cases) {
    AcarsIdentity a = fresh();
    a.flt_no = c.start;
    acars_press(a, AcarsKey::FltNo, Clock);
    for (int k : c.keys) acars_press(a, k < 0 ? AcarsKey::Clr : acars_digit(k), Clock);
    EXPECT_EQ(text(a), c.shown) << c.start;
    acars_press(a, AcarsKey::Ent, Clock);
    EXPECT_EQ(a.flt_no, c.stored) << c.start;
  }
  // Digits and CLR do nothing outside the flight-number entry.
  AcarsIdentity a = fresh();
  acars_press(a, acars_digit(5), Clock);
  acars_press(a, AcarsKey::Clr, Clock);
  EXPECT_EQ(text(a), "0805 42 ");
}

TEST(AcarsModes, ClockTimeKeysAndStationToggles) {
  AcarsIdentity a = fresh();
  EXPECT_EQ(text(a), "0805 42 ");
  acars_frame(a, AcarsClock{23, 59, 7});
  EXPECT_EQ(text(a), "2359 07 ");
  acars_press(a, AcarsKey::Gmt, Clock);
  EXPECT_EQ(a.acars_mode, AcarsMode::Blank);
  EXPECT_EQ(text(a), "        ");
  acars_frame(a, Clock);
  EXPECT_EQ(text(a), "        ");
  acars_press(a, AcarsKey::Gmt, Clock);
  EXPECT_EQ(text(a), "0805 42 ");

  // OUT held shows the time (the station left out while unset); its release brings the clock back.
  acars_press(a, AcarsKey::Out, Clock);
  EXPECT_EQ(text(a), "--------");
  std::snprintf(a.oooi_out, sizeof a.oooi_out, "0812");
  std::snprintf(a.oooi_in, sizeof a.oooi_in, "1130");
  acars_release(a, AcarsKey::Out, Clock);
  EXPECT_EQ(a.acars_mode, AcarsMode::Clock);
  acars_press(a, AcarsKey::Out, Clock);
  EXPECT_EQ(text(a), "0812    ");
  acars_release(a, AcarsKey::Out, Clock);
  std::snprintf(a.dept_sta, sizeof a.dept_sta, "QVRN");
  std::snprintf(a.dest_sta, sizeof a.dest_sta, "QSK");
  acars_press(a, AcarsKey::Out, Clock);
  EXPECT_EQ(text(a), "0812QVRN");
  acars_release(a, AcarsKey::Out, Clock);
  acars_press(a, AcarsKey::In, Clock);
  EXPECT_EQ(text(a), "1130 QSK");
  acars_release(a, AcarsKey::In, Clock);
  EXPECT_EQ(text(a), "0805 42 ");

  // DEPT STA twice returns to what was shown; a release outside a time mode changes nothing.
  acars_press(a, AcarsKey::DeptSta, Clock);
  EXPECT_EQ(text(a), "DEPTQVRN");
  acars_release(a, AcarsKey::Out, Clock);
  EXPECT_EQ(text(a), "DEPTQVRN");
  acars_press(a, AcarsKey::DeptSta, Clock);
  EXPECT_EQ(a.acars_mode, AcarsMode::Clock);
  acars_press(a, AcarsKey::DestSta, Clock);
  EXPECT_EQ(text(a), "DEST QSK");
  acars_press(a, AcarsKey::DestSta, Clock);
  EXPECT_EQ(a.acars_mode, AcarsMode::Clock);
}

TEST(AcarsDisplay, CellImages) {
  struct Case {
    char ch;
    int32_t image;
  } cases[] = {{'0', 0},  {'9', 9},  {'A', 10}, {'Z', 35}, {'/', 36}, {' ', 37},
               {'-', 39}, {'+', 40}, {'.', 41}, {'a', 38}, {'#', 38}, {'\xBA', 38}};
  for (const Case& c : cases) {
    EXPECT_EQ(acars_character_image(c.ch), c.image) << c.ch;
    if (c.image != 38) {
      EXPECT_EQ(acars_image_character(c.image), c.ch);
    }
  }
  AcarsIdentity a = fresh();
  std::snprintf(a.acars_text, sizeof a.acars_text, "FLT 1");  // shorter than the display
  EXPECT_EQ(acars_cell_image(a, 0, true, false), 15);
  EXPECT_EQ(acars_cell_image(a, 3, true, false), 37);
  EXPECT_EQ(acars_cell_image(a, 4, true, false), 1);
  EXPECT_EQ(acars_cell_image(a, 7, true, false), 37);
  for (int cell = 0; cell < 8; ++cell) {
    EXPECT_EQ(acars_cell_image(a, cell, false, true), 37) << "dark without power, lamp test or not";
    EXPECT_EQ(acars_cell_image(a, cell, true, true), 38) << "every segment in the lamp test";
  }
}

TEST(AcarsOooi, TimesThroughAFlight) {
  struct Step {
    bool parking_brake, on_ground;
    int hour, minute;
    int state;
  } steps[] = {
      {true, true, 8, 0, 0},   {false, true, 8, 2, 1},    // OUT 0802
      {false, true, 8, 9, 1},  {false, false, 8, 11, 2},  // OFF 0811
      {false, false, 9, 0, 2}, {false, true, 9, 44, 3},   // ON 0944
      {false, true, 9, 50, 3}, {true, true, 9, 52, 4},    // IN 0952
      {true, true, 9, 53, 0},  {true, true, 9, 54, 0},
  };
  AcarsIdentity a = fresh();
  for (const Step& s : steps) {
    OooiInputs in;
    in.pulse_1s_a = true;
    in.parking_brake = s.parking_brake;
    in.on_ground = s.on_ground;
    in.zulu_hour = s.hour;
    in.zulu_minute = s.minute;
    // Frozen, or between pulses: nothing.
    OooiInputs idle = in;
    idle.pulse_1s_a = false;
    update_oooi(a, idle);
    idle = in;
    idle.sim_frozen = true;
    update_oooi(a, idle);
    update_oooi(a, in);
    EXPECT_EQ(a.oooi_state, s.state) << s.hour << ":" << s.minute;
  }
  EXPECT_STREQ(a.oooi_out, "0802");
  EXPECT_STREQ(a.oooi_off, "0811");
  EXPECT_STREQ(a.oooi_on, "0944");
  EXPECT_STREQ(a.oooi_in, "0952");
}

}  // namespace
