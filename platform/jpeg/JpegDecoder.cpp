/*
 * Decodes a JPEG held in memory row by row straight into a QImage. libjpeg reports fatal errors
 * through a callback that must not return, so a long jump leads back into decodeInto(), which
 * releases the decoder and reports failure.
 */
#include "platform/jpeg/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace platform {
namespace {

struct ErrorJump {
    // Must stay the first member: jumpOnError() casts the pointer to it back to the whole
    // ErrorJump.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Decodes into `image`, which the caller owns, so that no object with a
// destructor lives between setjmp and longjmp here.
bool decodeInto(const unsigned char* data, unsigned long size, QImage* image) {
    jpeg_decompress_struct info;
    ErrorJump error;
    // Installed before the decoder is created, since creation reports its errors here too.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOnError;
    error.manager.output_message = ignoreMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, because reading it resets the output settings to defaults.
    // Blue, green, red and a filler byte match Format_RGB32 in little-endian memory.
    info.out_color_space = JCS_EXT_BGRA;
    // Gives the output size before any pixel memory is allocated, so a side of 8193 is refused
    // early while 8192 passes.
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 ||
        info.output_width > JpegDecoder::kMaxSide || info.output_height > JpegDecoder::kMaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

QImage JpegDecoder::decode(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QImage image;
    if (!decodeInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                    static_cast<unsigned long>(bytes.size()), &image))
        return {};
    // Reached only after a full decode; a failure drops the partly filled image.
    return image;
}

} // namespace platform
