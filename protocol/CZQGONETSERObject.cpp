/*
 * Writes the tag, length and content shared by every object kind, and converts lengths to and from
 * big-endian bytes.
 */
#include "protocol/CZQGONETSERObject.h"

QByteArray TZQGONETSERObject::get_Encoded() const {
    QByteArray out;
    out.reserve(encoded_Size());
    append_Encoded(out);
    return out;
}

QByteArray TZQGONETSERObject::get_Encoded(int& byte_length) const {
    QByteArray out = get_Encoded();
    byte_length = int(out.size());
    return out;
}

void TZQGONETSERObject::append_Encoded(QByteArray& out) const {
    out.append(char(get_Type()));
    // The length goes out before the content, so content_Size must match exactly what
    // append_Content writes.
    out.append(writeByteLength(qint32(content_Size())));
    append_Content(out);
}

void TZQGONETSERObject::writeByteLength(char* out, qint32 value) {
    const auto u = quint32(value);
    out[0] = char(u >> 24);
    out[1] = char(u >> 16);
    out[2] = char(u >> 8);
    out[3] = char(u);
}

QByteArray TZQGONETSERObject::writeByteLength(qint32 value) {
    QByteArray out(4, '\0');
    writeByteLength(out.data(), value);
    return out;
}

qint32 TZQGONETSERObject::readByteLength(const char* bytes) {
    const auto* b = reinterpret_cast<const quint8*>(bytes);
    // Bytes 00 00 01 02 give 258, and FF FF FF FF gives -1, so callers must check for negative
    // lengths.
    return qint32((quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) |
                  quint32(b[3]));
}
