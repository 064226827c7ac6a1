#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace platform {

// JPEG pictures decoded with libjpeg; a damaged or oversized picture gives a null image.
class JpegDecoder {
public:
    static constexpr int kMaxSide = 8192;
    static QImage decode(const QByteArray& bytes);
};

} // namespace platform
