/*
 * Feeds a zlib stream through inflate() with a fixed output buffer and hands each filled part to a
 * sink. The cap is checked before a part is passed on, so the sink never gets more than
 * maxInflated bytes in total. inflateAll() runs the same loop with a sink that appends to a byte
 * array.
 */
#include "platform/inflate/ZlibInflater.h"

#include <zlib.h>

#include <algorithm>

namespace platform {

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

struct InflateStream {
    z_stream zs{};
    bool open = false;
    InflateStream() { open = inflateInit(&zs) == Z_OK; }
    ~InflateStream() {
        if (open)
            inflateEnd(&zs);
    }
};

} // namespace

ZlibInflater::Result ZlibInflater::inflate(QByteArrayView compressed, qint64 maxInflated,
                                           const Sink& sink) {
    InflateStream stream;
    if (!stream.open || compressed.isEmpty())
        return Result::NotZlib;
    z_stream& zs = stream.zs;
    char chunk[ChunkSize];
    qint64 offset = 0;
    qint64 total = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // zlib counts input in a uInt, so at most 1 GiB is offered per round.
        const uInt take = uInt(std::min<qint64>(compressed.size() - offset, 1 << 30));
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + offset));
        zs.avail_in = take;
        zs.next_out = reinterpret_cast<Bytef*>(chunk);
        zs.avail_out = uInt(sizeof chunk);
        rc = ::inflate(&zs, Z_NO_FLUSH);
        // Advances by what zlib consumed: with 100000 bytes offered and 40000 left over, offset
        // grows by 60000.
        offset += take - zs.avail_in;
        const qsizetype produced = qsizetype(sizeof chunk) - zs.avail_out;
        // A stream that stops short of its end makes no progress once the input is used up.
        if ((rc != Z_OK && rc != Z_STREAM_END) ||
            (rc == Z_OK && produced == 0 && offset >= compressed.size()))
            return Result::NotZlib;
        total += produced;
        if (total > maxInflated)
            return Result::TooLarge;
        if (produced > 0 && !sink(chunk, produced))
            return Result::SinkFailed;
    }
    // Bytes that follow the end of the stream are not looked at.
    return Result::Done;
}

QByteArray ZlibInflater::inflateAll(QByteArrayView compressed, qint64 maxInflated, Result* result) {
    QByteArray out;
    const Result done = inflate(compressed, maxInflated, [&out](const char* bytes, qsizetype n) {
        out.append(bytes, n);
        return true;
    });
    if (result)
        *result = done;
    // Output gathered before a failure is discarded.
    return done == Result::Done ? out : QByteArray();
}

} // namespace platform
