// anim.cpp - loading an animation and drawing its positions through the frame cache.
#include "anim.h"

#include <algorithm>
#include <cstring>

#include "byte_order.h"
#include "file_system.h"
#include "surface.h"

using namespace zemlo99;

namespace {

// Parses an animation into frame objects and draws any position of it, blending neighbouring
// frames when the position falls between them. Loading checks the header, reads the records in
// order into a separate vector and replaces the held animation only once all have passed. Drawing
// turns the position into a frame, its successor and a phase, and keeps both frames decoded in
// slots labelled with their frame numbers. Those labels decide what is decoded again, so they must
// change together with the pixels.
int32_t GetSigned32(const uint8_t* p) { return static_cast<int32_t>(GetLe32(p)); }

constexpr size_t kOffsetVersion = 20, kOffsetSecondVersion = 24, kOffsetWidth = 32,
                 kOffsetHeight = 36, kOffsetFrameCount = 40;

// Clearing each channel's lowest bit first keeps the shift from pushing it into the channel below,
// so one addition averages all three; 255 with 255 gives 254.
inline uint32_t Avg(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) + (b & 0xFEFEFE)) >> 1; }
// floor(a/2) + floor(a/4) + floor(b/4) per channel.
inline uint32_t Quarter(uint32_t a, uint32_t b) {
  // Two low bits are cleared where a value is halved twice. A channel of 200 in a and 100 in b
  // gives 150, then (150 + 200) / 2 = 175.
  return ((((a & 0xFCFCFC) + (b & 0xFCFCFC)) >> 1) + (a & 0xFEFEFE)) >> 1;
}

}  // namespace

namespace zemlo99 {

bool ReadAnimHeader(const uint8_t* data, size_t length, AnimHeader* header) {
  if (!data || length < kAnimHeaderSize) return false;
  if (std::memcmp(data, kAnimMagic, sizeof kAnimMagic) != 0) return false;
  if (GetSigned32(data + kOffsetVersion) != kAnimVersion ||
      GetSigned32(data + kOffsetSecondVersion) != kAnimVersion)
    return false;
  // Filled in only after the magic and versions match. The values are not range-checked here;
  // LoadFromMemory does that.
  header->width = GetSigned32(data + kOffsetWidth);
  header->height = GetSigned32(data + kOffsetHeight);
  header->frame_count = GetSigned32(data + kOffsetFrameCount);
  return true;
}

}  // namespace zemlo99

CAnim::CAnim() = default;
CAnim::~CAnim() { Release(); }

int32_t CAnim::GetFrameCount() const { return frame_count_; }

void CAnim::Release() {
  frames_.clear();
  frames_.shrink_to_fit();
  frame_count_ = 0;
  width_ = height_ = -1;
  // Old labels would make Draw take the previous animation's pixels for frames of the same number
  // in the next one.
  for (BufferSlot* slot : {&output_, &current_, &next_}) *slot = BufferSlot{};
}

bool CAnim::Load(const char* name) {
  int32_t length = 0;
  OwnedBuffer bytes = FileLoad(name, length);
  if (!bytes) return Refuse(MediaError::NotFound);
  // The clamp keeps a negative length from becoming a huge size_t. The frames copy what they need,
  // so the file's bytes can go when this returns.
  return LoadFromMemory(bytes.get(), static_cast<size_t>(std::max(length, 0)));
}

bool CAnim::Refuse(MediaError reason) {
  last_error_ = reason;
  return false;
}

bool CAnim::LoadFromMemory(const uint8_t* data, size_t length) {
  AnimHeader header;
  // ReadAnimHeader tests this too, but testing it first lets short data be told apart from a wrong
  // magic or version.
  if (!data || length < kAnimHeaderSize) return Refuse(MediaError::TooShort);
  if (!ReadAnimHeader(data, length, &header)) return Refuse(MediaError::NotAnimation);
  const size_t body = length - kAnimHeaderSize;
  // Every frame takes at least one byte of the file, even those that share a
  // passed-over record, so a larger count cannot be real.
  if (header.frame_count < 1 || static_cast<uint64_t>(header.frame_count) > body ||
      header.width <= 0 || header.height <= 0)
    return Refuse(MediaError::BadHeader);

  std::vector<CYCrCbFrame> frames(static_cast<size_t>(header.frame_count));
  size_t offset = kAnimHeaderSize;
  for (CYCrCbFrame& frame : frames) {
    RecordStatus status;
    const int32_t used = frame.ReadFrom(data + offset, length - offset, &status);
    if (status == RecordStatus::kDamaged) return Refuse(MediaError::DamagedFrame);
    if (status == RecordStatus::kRead &&
        (frame.Width() != header.width || frame.Height() != header.height))
      return Refuse(MediaError::WrongFrameSize);
    // A rejected record reports 0 bytes used, so the next frame reads the same bytes and is
    // rejected as well: every frame from there on stays empty.
    offset += static_cast<size_t>(used);
  }

  // Up to here a refusal has changed only last_error_, so the animation held before stays
  // drawable.
  Release();
  frames_ = std::move(frames);
  frame_count_ = header.frame_count;
  width_ = header.width;
  height_ = header.height;
  last_error_ = MediaError::None;
  return true;
}

// The slot must already have the target surface's pixel count, as Draw ensures; doubled output
// needs four times the animation's pixels.
void CAnim::DecodeInto(BufferSlot& slot, int32_t frame, uint32_t options, bool doubled) {
  const CYCrCbFrame& f = frames_[static_cast<size_t>(frame)];
  if (!f.HasPicture())
    std::fill(slot.pixels.begin(), slot.pixels.end(), 0u);  // a passed-over record shows black
  else if (doubled)
    f.DecodeDoubled(slot.pixels.data(), options);
  else
    f.Decode(slot.pixels.data(), options);
  slot.frame = frame;
}

// The cross-fade of a phase between 1 and step - 1 into the output slot.
void CAnim::Compose(int32_t phase, int32_t step) {
  const uint32_t* a = current_.pixels.data();
  const uint32_t* b = next_.pixels.data();
  uint32_t* out = output_.pixels.data();
  const size_t n = output_.pixels.size();
  // Covers 1 of 2 and 2 of 4. What remains is 1 of 4 and 3 of 4, the latter being a quarter blend
  // with the frames exchanged: 200 towards 100 gives 175, 150, 125.
  if (2 * phase == step) {
    for (size_t i = 0; i < n; ++i) out[i] = Avg(a[i], b[i]);
  } else if (phase == 1) {
    for (size_t i = 0; i < n; ++i) out[i] = Quarter(a[i], b[i]);
  } else {
    for (size_t i = 0; i < n; ++i) out[i] = Quarter(b[i], a[i]);
  }
}

bool CAnim::Draw(Surface* surface, uint32_t options, int32_t position, int32_t step) {
  if (!surface || frame_count_ < 1 || (step != 1 && step != 2 && step != 4)) return false;
  const int32_t w = surface->Width(), h = surface->Height();
  const bool doubled = int64_t{w} == 2 * int64_t{width_} && int64_t{h} == 2 * int64_t{height_};
  if (!doubled && (w != width_ || h != height_)) return false;

  const int64_t period = int64_t{frame_count_} * step;
  // Adding the period brings negative positions into range: with 10 frames and step 4, position -1
  // becomes 39, which is frame 9 at phase 3, fading into frame 0.
  const int64_t p = ((position % period) + period) % period;
  const int32_t f = static_cast<int32_t>(p / step);
  const int32_t phase = static_cast<int32_t>(p % step);
  const int32_t g = (f + 1) % frame_count_;

  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (BufferSlot* slot : {&output_, &current_, &next_}) {
    // Only the plain and the doubled size get this far, so the pixel count alone tells them apart.
    // A change of size drops the decoded frames.
    if (slot->pixels.size() != n) {
      slot->pixels.assign(n, 0);
      slot->frame = -1;
    }
  }

  if (current_.frame != f) {
    // Moving on by one frame reuses the decoded successor. The swap exchanges only pixels, so the
    // labels are set by hand; with two frames the old current one is at once the new successor and
    // nothing is decoded.
    if (next_.frame == f) {
      std::swap(current_.pixels, next_.pixels);
      next_.frame = current_.frame;
    } else {
      DecodeInto(current_, f, options, doubled);
    }
    current_.frame = f;
  }
  if (next_.frame != g) DecodeInto(next_, g, options, doubled);

  // A whole frame needs no composing: it goes to the surface straight from its slot.
  const uint32_t* shown = current_.pixels.data();
  if (phase != 0) {
    Compose(phase, step);
    shown = output_.pixels.data();
  }
  // Copied as one block, which relies on the surface's rows lying one after the other without
  // gaps.
  std::memcpy(surface->Lock(), shown, n * sizeof(uint32_t));
  surface->Unlock();
  return true;
}
