// media_error.cpp - the texts of the media loaders' reasons.
#include "media_error.h"

namespace zemlo99 {

// Each text is a string literal, so the pointer stays valid for the whole run and must not be
// freed. With no default case, compilers can warn when a new enumerator lacks a text.
const char* MediaErrorText(MediaError error) {
  switch (error) {
    case MediaError::None:
      return "no error";
    case MediaError::NotFound:
      return "not found";
    case MediaError::TooShort:
      return "shorter than its header";
    case MediaError::UnsupportedDepth:
      return "not a 24- or 32-bit picture";
    case MediaError::Truncated:
      return "the pixels end early";
    case MediaError::NotAnimation:
      return "not an animation file";
    case MediaError::BadHeader:
      return "the header's frame count or size cannot be right";
    case MediaError::DamagedFrame:
      return "a frame record is damaged";
    case MediaError::WrongFrameSize:
      return "a frame's size differs from the animation's";
  }
  // Reached only by a value outside the enumerators, such as a cast 99.
  return "unknown error";
}

}  // namespace zemlo99
