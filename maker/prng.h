// prng.h - a small fixed-seed generator, so every build draws the same "random" numbers.
//
//   Prng rng(1999);
//   uint32_t n = rng.Next();      // 32 random bits
//   float f = rng.Unit();         // [0, 1)
//   float s = rng.Signed();       // [-1, 1)
#pragma once

#include <cstdint>

// xorshift32: tiny, fast and plenty for textures, star positions and noise.
class Prng {
 public:
  explicit Prng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Signed() { return Unit() * 2.0f - 1.0f; }

 private:
  uint32_t state_;
};
