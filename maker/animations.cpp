// animations.cpp - the list of animations and their encoding with the project's encoder.
#include "animations.h"

#include <array>
#include <mutex>

#include "anm_encoder.h"
#include "effects.h"

using namespace zemlo99;

namespace {

constexpr AnimationSpec kAnimations[kAnimationCount] = {
    {"plasma", Plasma, 100, false},
    {"tunnel", Tunnel, 125, false},
    {"rotozoomer", Rotozoomer, 150, false},
    {"fire", Fire, 100, true},
    {"starfield", Starfield, 75, true},
    {"twister", Twister, 100, true},
    {"metaballs", Metaballs, 125, true},
    {"moire", Moire, 50, false},
    {"voxel landscape", VoxelLandscape, 150, false},
    {"julia morph", JuliaMorph, 125, false},
};

}  // namespace

std::span<const AnimationSpec> Animations() { return kAnimations; }

// Each animation is drawn and encoded once a process: they are the same every time, and a
// maker that keeps running (the organisers' page makes a show after every edit) would
// otherwise spend most of each show on them.
std::vector<uint8_t> MakeAnimation(int index) {
  if (index < 0 || index >= kAnimationCount) return {};
  static std::mutex lock;
  static std::array<std::vector<uint8_t>, kAnimationCount> made;
  const std::lock_guard<std::mutex> hold(lock);
  std::vector<uint8_t>& file = made[static_cast<size_t>(index)];
  if (file.empty()) {
    const AnimationSpec& a = kAnimations[index];
    file = EncodeAnimation(a.effect(a.frames), kAnimationWidth, kAnimationHeight, a.rle);
  }
  return file;
}
