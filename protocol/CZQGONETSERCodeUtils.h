#pragma once

#include "protocol/CZQGONETSERObject.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>

#include <stdexcept>

// Raised inside the decoder for bytes that cannot be a message; the message
// decoder catches it and reports an undecodable frame.
class TZQGONETSERDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TZQGONETSERCodeUtils {
public:
    // Sequences nest no deeper than this in anything we accept.
    static constexpr int MaxDepth = 64;

    static QByteArray transStringToBytes(const QString& bts);
    static QString transByteToString(QByteArrayView bts);

    // The first object of objbyte, or null when it does not fit; never throws.
    static TZQGONETSERObjectPtr decodeSEROBJ(QByteArrayView objbyte);
    // One object from an encoding known to fit; throws TZQGONETSERDecodeError
    // on content that cannot be read. Returns null for an unknown tag.
    static TZQGONETSERObjectPtr decodestring(QByteArrayView objbyte, int depth = 0);
    // The encodings of the items of a sequence's content, up to the first one cut off.
    static QList<QByteArrayView> splitSEROBJString(QByteArrayView objbyte);
};
