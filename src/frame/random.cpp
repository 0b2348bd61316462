/*
 * Splitmix64 generator. Seeding mixes the seed into the state, and each draw advances the state by
 * a constant, then scrambles it down to 32 bits.
 */
#include "frame/random.h"

void seed_random(Random& r, uint64_t seed) { r.state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }

uint32_t next_random(Random& r) {
  // splitmix64: small, fast and good enough for cockpit jitter.
  uint64_t z = (r.state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // Keeps the high 32 bits of the mixed value.
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Dividing by 2^32 makes even the largest draw, 2^32 - 1, fall below 1.
double random_unit(Random& r) { return next_random(r) / 4294967296.0; }
