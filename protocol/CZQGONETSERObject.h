#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <memory>

// One tag-length-value value on the wire: a tag byte, a 4-byte big-endian
// content length, then the content.
class TZQGONETSERObject {
public:
    static constexpr quint8 TagBoolean = 0x01;
    static constexpr quint8 TagInteger = 0x02;
    static constexpr quint8 TagString = 0x04;
    static constexpr quint8 TagNull = 0x05;
    static constexpr quint8 TagSequence = 0x30;
    static constexpr int HeaderSize = 5;

    virtual ~TZQGONETSERObject() = default;

    // The full encoding: tag, length, content.
    QByteArray get_Encoded() const;
    QByteArray get_Encoded(int& byte_length) const;
    virtual quint8 get_Type() const = 0;

    // Appends the full encoding to out; lets a sequence encode without copies.
    void append_Encoded(QByteArray& out) const;
    qsizetype encoded_Size() const { return HeaderSize + content_Size(); }

    static void writeByteLength(char* out, qint32 value);
    static QByteArray writeByteLength(qint32 value);
    static qint32 readByteLength(const char* bytes);

protected:
    virtual qsizetype content_Size() const = 0;
    virtual void append_Content(QByteArray& out) const = 0;
};

using TZQGONETSERObjectPtr = std::shared_ptr<TZQGONETSERObject>;
