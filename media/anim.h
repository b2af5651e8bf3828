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
/// @file
/// CAnim: one animation, loaded by name or from memory, drawn at any position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame.h"
#include "media_error.h"

namespace zemlo99 {

class Surface;

/// Bytes of an animation file's header; the first frame record follows.
constexpr size_t kAnimHeaderSize = 44;
/// The magic at the start of an animation file, compared with its zero byte.
constexpr char kAnimMagic[] = "Vorn Anim-format";
/// The version both version fields of the header must carry.
constexpr int32_t kAnimVersion = 1;

/// The fields of an animation file's header that describe its frames.
struct AnimHeader {
  int32_t width = 0;        ///< every frame's width in pixels
  int32_t height = 0;       ///< every frame's height in pixels
  int32_t frame_count = 0;  ///< the number of frame records that follow
};

/// Reads the header of the length bytes at data into *header (the fields as
/// stored, unchecked). False when the data is shorter than the header or the
/// magic or a version is wrong.
bool ReadAnimHeader(const uint8_t* data, size_t length, AnimHeader* header);

}  // namespace zemlo99

/// One animation: its decoded-on-demand frames and the cache of the frames
/// last drawn. Owns its frames and pixels; not copyable; one thread at a time.
class CAnim {
 public:
  /// An empty animation: nothing loaded, no frames.
  CAnim();
  /// Releases the frames.
  ~CAnim();
  CAnim(const CAnim&) = delete;
  CAnim& operator=(const CAnim&) = delete;

  /// Loads the animation file called name through FileLoad (the archive first,
  /// then the fallback folder). False, keeping what was loaded before, when no
  /// such file is found (MediaError::NotFound) or LoadFromMemory refuses it.
  bool Load(const char* name);
  /// Loads an animation from the length bytes at data, which are copied: the
  /// caller keeps them. Every frame record is checked against the data before
  /// anything is kept. False, keeping what was loaded before, with the reason in
  /// LastError(): TooShort, NotAnimation, BadHeader, DamagedFrame, WrongFrameSize.
  bool LoadFromMemory(const uint8_t* data, size_t length);
  /// Why the last Load or LoadFromMemory failed; MediaError::None after one that succeeded.
  zemlo99::MediaError LastError() const { return last_error_; }
  /// The number of frames, 0 when nothing is loaded.
  int32_t GetFrameCount() const;
  /// Every frame's width in pixels, -1 when nothing is loaded.
  int32_t Width() const { return width_; }
  /// Every frame's height in pixels, -1 when nothing is loaded.
  int32_t Height() const { return height_; }
  /// Draws frame position / step into the whole surface, cross-faded towards the
  /// next frame by (position mod step) / step; position wraps around the
  /// animation (the last frame fades into the first). A surface twice the
  /// animation's size gets the smoothed double-size picture. options is the
  /// drawing options word (ANIM_*, frame.h). The surface stays the caller's.
  /// False, drawing nothing, when surface is null, nothing is loaded, the step
  /// is not 1, 2 or 4, or the surface is neither the animation's size nor twice it.
  bool Draw(zemlo99::Surface* surface, uint32_t options, int32_t position, int32_t step);
  /// Lets the frames and the cache go: the animation is empty again.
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
