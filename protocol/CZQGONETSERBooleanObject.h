/*
 * Holds a truth value with one content byte. A received byte is normalised, so 0x07 reads as true
 * and is encoded again as 0x01, not as it arrived.
 */
#pragma once

#include "protocol/CZQGONETSERObject.h"

class TZQGONETSERBooleanObject : public TZQGONETSERObject {
public:
    explicit TZQGONETSERBooleanObject(bool val) : the_val(val) {}
    // Any non-zero byte reads as true.
    explicit TZQGONETSERBooleanObject(quint8 val) : the_val(val != 0) {}

    bool get_Value() const { return the_val; }
    quint8 get_Type() const override { return TagBoolean; }

protected:
    qsizetype content_Size() const override { return 1; }
    void append_Content(QByteArray& out) const override { out.append(char(the_val ? 1 : 0)); }

private:
    bool the_val;
};
