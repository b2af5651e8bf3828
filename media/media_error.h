// media_error.h - why a picture or an animation was refused, as a value and as a text.
//
//   zemlo99::MediaError why = zemlo99::MediaError::None;
//   std::unique_ptr<zemlo99::Surface> pic = zemlo99::LoadTargaFromMemory(bytes, length, &why);
//   if (!pic) fprintf(stderr, "pic.tga: %s\n", zemlo99::MediaErrorText(why));
//   if (!anim.LoadFromMemory(bytes, length))
//     fprintf(stderr, "1.anm: %s\n", zemlo99::MediaErrorText(anim.LastError()));
//
// The loaders keep the results they always gave (null, false) and report the
// reason beside them, as the archive layer does (archive_error.h). The texts are
// short lower-case phrases that fit after "...: ".
#pragma once

namespace zemlo99 {

enum class MediaError {
  None,
  NotFound,          // no such file in the archive or the fallback folder
  TooShort,          // shorter than its header
  UnsupportedDepth,  // a Targa picture of neither 24 nor 32 bits per pixel
  Truncated,         // the pixels end before the picture does
  NotAnimation,      // an animation's magic or versions are wrong
  BadHeader,         // an animation without frames, with more than its data can hold, or no size
  DamagedFrame,      // a frame record does not add up
  WrongFrameSize,    // a frame of another size than the animation's
};

const char* MediaErrorText(MediaError error);

}  // namespace zemlo99
