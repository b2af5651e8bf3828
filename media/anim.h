// anim.h - CAnim: one animation, loaded by name, drawn at any position.
// (Contract for the driver; the media layer fills in the class.)
//
//   CAnim anim;
//   if (!anim.Load("3.anm")) ...                    // through FileLoad
//   anim.Draw(&box, 0, frame, 1);                   // box: the animation's size or twice it
//   anim.GetFrameCount();
#pragma once
#include <cstddef>
#include <cstdint>

class Surface;

class CAnim {
 public:
  CAnim();
  ~CAnim();
  bool Load(const char* name);
  bool LoadFromMemory(const uint8_t* data, size_t length);
  int32_t GetFrameCount() const;
  bool Draw(Surface* surface, uint32_t options, int32_t position, int32_t step);
  void Release();
};
