#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <functional>

namespace platform {

// Inflates one complete zlib stream, refusing it beyond a cap on the inflated
// size. The output goes out in chunks, so a large file need not be held whole.
class ZlibInflater {
public:
    enum class Result { Done, NotZlib, TooLarge, SinkFailed };

    // Takes one chunk of inflated bytes; false stops the inflate.
    using Sink = std::function<bool(const char* bytes, qsizetype count)>;

    static Result inflate(QByteArrayView compressed, qint64 maxInflated, const Sink& sink);
    // The whole inflated stream; empty unless *result says Done.
    static QByteArray inflateAll(QByteArrayView compressed, qint64 maxInflated, Result* result);
};

} // namespace platform
