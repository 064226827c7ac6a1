/*
 * Holds a 32-bit number as its four big-endian content bytes. Both constructors end in that form,
 * so encoding just copies the bytes, and get_Value converts them on each call.
 */
#pragma once

#include "protocol/CZQGONETSERObject.h"

class TZQGONETSERIntegerObject : public TZQGONETSERObject {
public:
    explicit TZQGONETSERIntegerObject(qint32 val) { set_Value(val); }
    // Keeps the first 4 content bytes as they travel; the caller guarantees 4 bytes.
    explicit TZQGONETSERIntegerObject(const char* content) : the_val(content, 4) {}

    qint32 get_Value() const { return readByteLength(the_val.constData()); }
    void set_Value(qint32 intval) { the_val = writeByteLength(intval); }
    quint8 get_Type() const override { return TagInteger; }

protected:
    qsizetype content_Size() const override { return 4; }
    void append_Content(QByteArray& out) const override { out.append(the_val); }

private:
    QByteArray the_val;
};
