// The dispatch load: seats, derived weights, CG, fuel limits and the "PAX"
// section of the panel-state file.
#include "loadplan/weight_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/random.h"
#include "frame/section_io.h"
#include "platform/profile.h"

namespace {
// Marks seats first..last as taken, where a seat number is its array index plus one, and sets
// pax_count to match. Callers must pass first <= last and use an empty LoadState otherwise, or the
// count turns negative.
LoadState seats(int first, int last) {
  LoadState s;
  for (int n = first; n <= last; ++n) s.seat[n - 1] = 1;
  s.pax_count = last - first + 1;
  return s;
}

// Counts taken seats by summing the flags, which assumes each flag is 0 or 1. Tests compare the
// result with pax_count to catch the two drifting apart.
int occupied(const LoadState& s) {
  int n = 0;
  for (int v : s.seat) n += v;
  return n;
}
}  // namespace

// With a full cabin and full fuel, the gross weight is the zero-fuel weight plus 39128 of fuel:
// 109606 + 39128 = 148734. That fuel splits into 18532 main and 20596 centre.
TEST(WeightBalance, FullLoadFigures) {
  LoadState s;
  fill_cabin(s);
  set_fuel_load(s, FullFuel);
  const LoadFigures f = load_figures(s);
  EXPECT_DOUBLE_EQ(f.zfw, 109606);
  EXPECT_DOUBLE_EQ(f.gwt, 148734);
  EXPECT_DOUBLE_EQ(f.zone_weight[0], 5775);
  EXPECT_DOUBLE_EQ(f.zone_weight[1], 6600);
  EXPECT_DOUBLE_EQ(f.zone_weight[2], 5775);
  EXPECT_DOUBLE_EQ(f.zone_weight[3], 4290);
  EXPECT_NEAR(f.hold_weight, 2493.3, 0.01);
  EXPECT_DOUBLE_EQ(f.main_fuel, 18532);
  EXPECT_DOUBLE_EQ(f.centre_fuel, 20596);
  EXPECT_EQ(f.fuel_percent, 100);
  // shown_weight converts only for the settings 1 and 2; setting 0 returns the pounds unchanged.
  EXPECT_EQ(shown_weight(f.gwt, 1), 67464);
  EXPECT_EQ(shown_weight(f.gwt, 2), 67464);  // every metric setting shows kilograms
  EXPECT_EQ(shown_weight(f.gwt, 0), 148734);
}

TEST(WeightBalance, CentreOfGravityByZone) {
  struct Case {
    int first, last;
    double cg;
  } cases[] = {
      {1, 0, 25.0},  // empty cabin: no 0/0, CG 25
      // Zone A forward: 35 pax, P 5775, h 641.66: 25 - 25.0 - 1.80 + 3.85
      {1, 35, 25.0 - 5775 * 0.004329004 + 35 * 55 * 0.33333 * (0.003208985 + 0.001604492 - 0.002807862)},
      // Zone C alone does not move the CG beyond the baggage.
      {76, 110, 25.0 + 35 * 55 * 0.33333 * (0.003208985 + 0.001604492 - 0.002807862)},
      // Zone D aft.
      {111, 136, 25.0 + 4290 * 0.002797292 + 26 * 55 * 0.33333 * (0.003208985 + 0.001604492 - 0.002807862)},
  };
  for (const Case& c : cases) {
    // An inverted range such as 1..0 stands for the empty cabin, which avoids seats() producing a
    // negative count.
    LoadState s = c.last >= c.first ? seats(c.first, c.last) : LoadState{};
    // The expected CG is clamped to the 0..35 range that cg_percent_mac reports. The 1e-9
    // tolerance requires the same arithmetic as the function.
    EXPECT_NEAR(cg_percent_mac(s), std::clamp(c.cg, 0.0, 35.0), 1e-9) << c.first << ".." << c.last;
  }
}

// The draw is a 0-based seat index taken modulo 136, so draw 5 is seat 6 and draw 136 is seat 1.
// Adding searches upward for a free seat and then downward. Removing does the same for a taken
// seat.
TEST(WeightBalance, AddAndRemoveSearchUpThenDown) {
  struct Case {
    int taken_first, taken_last;  // seats occupied before
    uint32_t draw;
    int expect_seat;  // seat that changes; 0 none
    bool add;
  } cases[] = {
      {1, 0, 5, 6, true},         // free seat at the draw
      {6, 10, 5, 11, true},       // taken: next free upward
      {100, 136, 135, 99, true},  // none upward: downward
      {1, 0, 136, 1, true},       // draw 136 wraps to seat 1, never past the array
      {1, 136, 7, 0, true},       // full cabin: nothing
      {6, 10, 5, 6, false},       // remove: first occupied upward
      {1, 3, 100, 3, false},      // remove: downward
      {1, 0, 5, 0, false},        // empty cabin: nothing
  };
  for (const Case& c : cases) {
    LoadState s = c.taken_last >= c.taken_first ? seats(c.taken_first, c.taken_last) : LoadState{};
    const LoadState before = s;
    if (c.add) {
      add_passenger(s, c.draw);
    } else {
      remove_passenger(s, c.draw);
    }
    // changed ends as 0 when no seat differs, as the seat number when exactly one differs, and as
    // -1 when more than one differs.
    int changed = 0;
    for (int i = 0; i < SeatCount; ++i)
      if (s.seat[i] != before.seat[i]) changed = changed == 0 ? i + 1 : -1;
    EXPECT_EQ(changed, c.expect_seat) << "draw " << c.draw;
    // After every add or remove, pax_count must still equal the number of taken seats.
    EXPECT_EQ(s.pax_count, occupied(s));
  }
}

// 200 random adds or removes exceed the 136 seats, so both ends are reached and held there.
// Likewise 100 steps of 500 pounds (50000 in all) pass both FullFuel and zero, and add_fuel stops
// at each limit.
TEST(WeightBalance, PlusAndMinusHeldPastTheEnds) {
  LoadState s;
  Random r;
  for (int i = 0; i < 200; ++i) add_passenger(s, next_random(r));
  EXPECT_EQ(s.pax_count, SeatCount);
  EXPECT_EQ(occupied(s), SeatCount);
  for (int i = 0; i < 200; ++i) remove_passenger(s, next_random(r));
  EXPECT_EQ(s.pax_count, 0);
  EXPECT_EQ(occupied(s), 0);
  for (int i = 0; i < 100; ++i) add_fuel(s, 500);
  EXPECT_EQ(s.fuel_load, FullFuel);
  for (int i = 0; i < 100; ++i) add_fuel(s, -500);
  EXPECT_EQ(s.fuel_load, 0);
}

TEST(WeightBalance, RandomCabinHoldsOneTo135) {
  Random r;
  // Seed 42 makes the 50 random cabins repeatable from run to run.
  seed_random(r, 42);
  for (int i = 0; i < 50; ++i) {
    LoadState s;
    random_cabin(s, r);
    EXPECT_GE(s.pax_count, 1);
    EXPECT_LE(s.pax_count, 135);
    EXPECT_EQ(s.pax_count, occupied(s));
  }
}

TEST(WeightBalance, FuelFromTheAircraftIsClamped) {
  struct Case {
    double pounds;
    int32_t fuel;
  } cases[] = {{-5, 0}, {0, 0}, {18532.9, 18532}, {39128, 39128}, {50000, 39128}, {std::nan(""), 0}};
  for (const Case& c : cases) {
    LoadState s;
    // fuel_load starts at 1234 so that each case shows the value is replaced. Negatives and NaN
    // become 0, fractions are cut (18532.9 gives 18532), and anything above 39128 is held at
    // 39128.
    s.fuel_load = 1234;
    set_fuel_load(s, c.pounds);
    EXPECT_EQ(s.fuel_load, c.fuel) << c.pounds;
  }
}

// The cabin is filled before each read, so any seat not marked in pax_pos must be cleared. The
// passenger count comes from pax_pos alone.
TEST(WeightBalance, PaxSectionReadsOnlyTheSeats) {
  struct Case {
    std::string file;
    int count;
    int first_seat;  // lowest occupied seat, 0 none
  } cases[] = {
      {"", 0, 0},
      {"[PAX]\npax=136\npax_pos=0\n", 0, 0},                       // a lying "pax" is not used
      {"[PAX]\npax=3\npax_pos=0011x1\n", 3, 3},                    // 'x' is empty; beyond the text empty
      {"[PAX]\npax_pos=" + std::string(300, '1') + "\n", 136, 1},  // too long: 136 read
      {"[PAX]\npax_pos=" + std::string(135, '0') + "1\n", 1, 136},
  };
  for (const Case& c : cases) {
    ProfileFile f;
    parse_profile(f, c.file);
    LoadState s;
    fill_cabin(s);
    SectionIo io{SectionIo::Mode::Read, &f, "PAX"};
    pax_section(io, s);
    EXPECT_EQ(s.pax_count, c.count) << c.file;
    EXPECT_EQ(occupied(s), c.count);
    // Scanning down from the last seat leaves first at the lowest taken seat, or 0 when no seat is
    // taken.
    int first = 0;
    for (int i = SeatCount - 1; i >= 0; --i)
      if (s.seat[i] == 1) first = i + 1;
    EXPECT_EQ(first, c.first_seat) << c.file;
  }
}

TEST(WeightBalance, PaxSectionRoundTrip) {
  // Seats 36..40 plus seat 136 give six passengers. The written pax_pos has one character per
  // seat, 136 in all, and reading it back restores the same seats.
  LoadState s = seats(36, 40);
  s.seat[135] = 1;
  ++s.pax_count;
  ProfileFile f;
  SectionIo out{SectionIo::Mode::Write, &f, "PAX"};
  pax_section(out, s);
  char text[200];
  profile_get(f, "PAX", "pax", "", text, sizeof text);
  EXPECT_STREQ(text, "6");
  profile_get(f, "PAX", "pax_pos", "", text, sizeof text);
  EXPECT_EQ(std::string(text), std::string(35, '0') + "11111" + std::string(95, '0') + "1");
  LoadState back;
  SectionIo in{SectionIo::Mode::Read, &f, "PAX"};
  pax_section(in, back);
  EXPECT_EQ(back.pax_count, 6);
  for (int i = 0; i < SeatCount; ++i) EXPECT_EQ(back.seat[i], s.seat[i]) << i;
}
