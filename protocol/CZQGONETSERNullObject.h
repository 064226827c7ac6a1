/*
 * Encodes as a bare header, tag and zero length, since there is no content.
 */
#pragma once

#include "protocol/CZQGONETSERObject.h"

class TZQGONETSERNullObject : public TZQGONETSERObject {
public:
    quint8 get_Type() const override { return TagNull; }

protected:
    qsizetype content_Size() const override { return 0; }
    void append_Content(QByteArray&) const override {}
};
