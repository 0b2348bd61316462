// The module's random generator, seeded from the calendar time at connect.
#pragma once

#include <cstdint>

struct Random {
  uint64_t state = 0x9E3779B97F4A7C15ull;
};

void seed_random(Random& r, uint64_t seed);
uint32_t next_random(Random& r);
// Uniform in [0, 1).
double random_unit(Random& r);
