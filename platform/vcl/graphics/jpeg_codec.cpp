#include "vcl/graphics/jpeg_codec.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <cstdlib>
#include <csetjmp>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>

#include "vcl/graphics/graphic.h"
#include "vcl/graphics/picture_limits.h"

namespace vcl {

namespace {

// Each scan of a multi-scan (progressive) image is a pass over all its coefficients, and a few bytes make
// one: more than real encoders write is refused, so that a small file cannot keep the decoder busy.
constexpr int kMaxJpegScans = 100;

// The warnings that mean the entropy-coded data is damaged: libjpeg would go on with guessed pixels, we
// refuse the picture. Warnings about metadata (an unknown JFIF revision, a bad ICC marker) are let pass.
constexpr int kDamagedDataWarnings[] = {JWRN_BOGUS_PROGRESSION, JWRN_HIT_MARKER, JWRN_HUFF_BAD_CODE,
                                        JWRN_JPEG_EOF,          JWRN_MUST_RESYNC, JWRN_NOT_SEQUENTIAL};

// libjpeg reports fatal errors by calling error_exit, which must not return. Unwinding a C++ exception
// through the C library is not allowed, so it jumps back to the caller, which then raises.
struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  trap->manager.format_message(info, trap->message);
  std::longjmp(trap->jump, 1);
}

[[noreturn]] void JumpOutWith(j_common_ptr info, const char* why) {
  auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
  std::snprintf(trap->message, sizeof trap->message, "%s", why);
  std::longjmp(trap->jump, 1);
}

void Silent(j_common_ptr) {}

// Level -1 is a warning; higher levels are traces.
void RefuseDamagedData(j_common_ptr info, int level) {
  if (level >= 0) return;
  if (std::ranges::find(kDamagedDataWarnings, info->err->msg_code) != std::end(kDamagedDataWarnings)) JumpOut(info);
}

void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    JumpOutWith(info, "the image has too many scans");
  }
}

jpeg_error_mgr* InstallTrap(ErrorTrap& trap) {
  jpeg_std_error(&trap.manager);
  trap.manager.error_exit = &JumpOut;
  trap.manager.output_message = &Silent;
  trap.message[0] = '\0';
  return &trap.manager;
}

// Frees what libjpeg holds however the decoding ends.
struct DecompressGuard {
  jpeg_decompress_struct info{};
  ~DecompressGuard() { jpeg_destroy_decompress(&info); }
};

}  // namespace

bool LooksLikeJpeg(std::string_view bytes) {
  return bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8 &&
         static_cast<uint8_t>(bytes[2]) == 0xFF;
}

JpegPicture DecodeJpeg(std::string_view bytes, PictureCap cap) {
  if (!LooksLikeJpeg(bytes)) throw EInvalidGraphic("Invalid JPEG image: the data does not start with FF D8 FF");
  JpegPicture result;
  ErrorTrap trap;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = &LimitScans;
  DecompressGuard guard;
  jpeg_decompress_struct& info = guard.info;
  info.err = InstallTrap(trap);
  trap.manager.emit_message = &RefuseDamagedData;
  if (setjmp(trap.jump) != 0) throw EInvalidGraphic(std::string("Invalid JPEG image: ") + trap.message);
  jpeg_create_decompress(&info);
  // Beyond this, a multi-scan image's coefficients would need a backing store, which libjpeg refuses.
  info.mem->max_memory_to_use = static_cast<long>(cap.WorkingBytes());
  info.progress = &progress;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Before jpeg_start_decompress, which allocates for the whole image (and reads every scan of a
  // multi-scan one).
  CheckPictureSize("JPEG image", info.image_width, info.image_height, cap);
  // The bytes cairo keeps for an opaque pixel, in memory order.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  result.image.Resize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  result.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
  uint8_t* data = result.image.Data();
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = data + static_cast<ptrdiff_t>(info.output_scanline) * result.image.Stride();
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  result.image.MarkDirty();
  return result;
}

std::string EncodeJpeg(const Surface& image, int quality, bool grayscale) {
  if (image.Empty()) throw EInvalidGraphicOperation("Cannot save an empty JPEG image");
  Surface opaque = OpaqueCopy(image);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  ErrorTrap trap;
  jpeg_compress_struct info{};
  info.err = InstallTrap(trap);
  if (setjmp(trap.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw EInvalidGraphicOperation(std::string("Cannot encode the JPEG image: ") + trap.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(image.Width());
  info.image_height = static_cast<JDIMENSION>(image.Height());
  info.input_components = 4;
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  if (grayscale) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
  jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
  jpeg_start_compress(&info, TRUE);
  const uint8_t* data = opaque.Data();
  while (info.next_scanline < info.image_height) {
    auto row = const_cast<JSAMPROW>(data + static_cast<ptrdiff_t>(info.next_scanline) * opaque.Stride());
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

}  // namespace vcl
