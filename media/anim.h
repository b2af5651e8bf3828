// anim.h - CAnim: one animation, loaded by name, drawn at any position.
//
//   CAnim anim;
//   if (!anim.Load("3.anm")) ...                    // through FileLoad; why: anim.LastError()
//   anim.Draw(&box, 0, frame, 1);                   // box: the animation's size or twice it
//   anim.Draw(&box, 0, 4 * frame + 1, 4);           // a quarter of the way to the next frame
//   anim.GetFrameCount();
//
// An animation file (little-endian 32-bit fields):
//   0   20  magic "Vorn Anim-format" and a zero byte; the rest of the field unread
//   20   4  version, 1          24  4  second version, 1      28  4  unread
//   32   4  width               36  4  height                 40  4  frame count
//   44      the frame records (frame.h), one after the other, each of that size
//
// A record that is not a frame record of this kind is passed over as it always
// was: that frame stays empty (it draws black) and the next is read from the
// same place. Files that cannot be right (no frames, data that ends early,
// frames of another size, damaged records) are refused and the animation keeps
// what it held. The current and the next frame stay decoded between draws, so
// steady playback decodes one frame per new frame shown.
// Results are values: bool for loading and drawing; LastError() keeps the reason
// of the last load (MediaError::None after one that succeeded), as the archive does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame.h"
#include "media_error.h"

namespace zemlo99 {

class Surface;

constexpr size_t kAnimHeaderSize = 44;
constexpr char kAnimMagic[] = "Vorn Anim-format";  // compared with its zero byte
constexpr int32_t kAnimVersion = 1;

struct AnimHeader {
  int32_t width = 0;
  int32_t height = 0;
  int32_t frame_count = 0;
};

// The header of an animation file: false when the magic or a version is wrong
// or the data is shorter than the header.
bool ReadAnimHeader(const uint8_t* data, size_t length, AnimHeader* header);

}  // namespace zemlo99

class CAnim {
 public:
  CAnim();
  ~CAnim();
  CAnim(const CAnim&) = delete;
  CAnim& operator=(const CAnim&) = delete;

  bool Load(const char* name);
  bool LoadFromMemory(const uint8_t* data, size_t length);
  zemlo99::MediaError LastError() const { return last_error_; }
  int32_t GetFrameCount() const;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  // Shows position / step cross-faded towards the next frame by (position mod
  // step) / step. False, drawing nothing, when nothing is loaded, the step is
  // not 1, 2 or 4, or the surface is neither the animation's size nor twice it.
  bool Draw(zemlo99::Surface* surface, uint32_t options, int32_t position, int32_t step);
  void Release();

 private:
  struct BufferSlot {
    int32_t frame = -1;            // the frame whose pixels it holds, -1 for none
    std::vector<uint32_t> pixels;  // the size of the last target surface
  };

  bool Refuse(zemlo99::MediaError reason);  // keeps the reason; always false
  void DecodeInto(BufferSlot& slot, int32_t frame, uint32_t options, bool doubled);
  void Compose(int32_t phase, int32_t step);

  std::vector<CYCrCbFrame> frames_;
  int32_t frame_count_ = 0;
  int32_t width_ = -1, height_ = -1;
  BufferSlot output_, current_, next_;
  zemlo99::MediaError last_error_ = zemlo99::MediaError::None;
};
