// jpeg_reader.cpp - libjpeg-turbo's decoder with its errors turned into values: its
// error handler jumps back out of the library (it would otherwise end the process), and
// its warnings are kept rather than printed. A file that ends early is damaged, not a
// picture with a grey bottom.
#include "jpeg_reader.h"

#include <csetjmp>
#include <cstring>

// jpeglib.h needs size_t and FILE declared before it (cstdio, through jpeg_reader.h).
#include <jerror.h>
#include <jpeglib.h>

namespace {

struct ErrorManager {
  jpeg_error_mgr mgr;  // first: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  bool ended_early;
  int code;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->code = cinfo->err->msg_code;
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (level -1) and traces are not printed; a premature end is remembered.
void OnMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->ended_early = true;
}

struct Request {
  bool header_only;
  int64_t region_width, region_height;
  int32_t min_width, min_height;
};

// Every libjpeg call is in here, below the setjmp: nothing in this frame has a
// destructor that the jump back could skip. *picture's buffer lives in the caller.
bool Decode(std::span<const uint8_t> file, const Request& request, JpegPicture* picture,
            ErrorManager* err) {
  jpeg_decompress_struct cinfo;
  cinfo.err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = OnError;
  err->mgr.emit_message = OnMessage;
  err->ended_early = false;
  err->code = 0;
  err->message[0] = '\0';
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&cinfo, TRUE);
  picture->full_width = static_cast<int32_t>(cinfo.image_width);
  picture->full_height = static_cast<int32_t>(cinfo.image_height);
  if (request.header_only) {
    jpeg_destroy_decompress(&cinfo);
    return true;
  }
  unsigned scale = 1;
  while (scale < 8 && (request.region_width * scale < int64_t{request.min_width} * 8 ||
                       request.region_height * scale < int64_t{request.min_height} * 8))
    ++scale;
  cinfo.scale_num = scale;
  cinfo.scale_denom = 8;
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  picture->width = static_cast<int32_t>(cinfo.output_width);
  picture->height = static_cast<int32_t>(cinfo.output_height);
  const size_t stride = size_t{cinfo.output_width} * 3;
  picture->rgb.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height && !err->ended_early) {
    JSAMPROW row = picture->rgb.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  // The rest of the file is not needed; a picture that ended early is not finished.
  jpeg_destroy_decompress(&cinfo);
  if (err->ended_early) {
    picture->rgb.clear();
    return false;
  }
  return true;
}

bool Run(std::span<const uint8_t> file, const Request& request, JpegPicture* picture,
         std::string* why) {
  ErrorManager err;
  if (Decode(file, request, picture, &err)) return true;
  picture->rgb.clear();
  if (err.ended_early || err.code == JERR_INPUT_EMPTY)
    *why = "damaged: the file ends early";
  else
    *why = std::string("damaged (") + err.message + ")";
  return false;
}

}  // namespace

bool IsJpeg(std::span<const uint8_t> file) {
  return file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF;
}

bool ReadJpegSize(std::span<const uint8_t> file, int32_t* width, int32_t* height,
                  std::string* why) {
  JpegPicture header;
  if (!Run(file, Request{true, 0, 0, 0, 0}, &header, why)) return false;
  *width = header.full_width;
  *height = header.full_height;
  return true;
}

bool ReadJpegScaled(std::span<const uint8_t> file, int64_t region_width, int64_t region_height,
                    int32_t min_width, int32_t min_height, JpegPicture* picture, std::string* why) {
  return Run(file, Request{false, region_width, region_height, min_width, min_height}, picture,
             why);
}
