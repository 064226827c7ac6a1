#pragma once

#include "protocol/CZQGONETSERObject.h"

#include <QtCore/QString>

class TZQGONETSERStringObject : public TZQGONETSERObject {
public:
    explicit TZQGONETSERStringObject(const QString& val) : the_value(val) {}
    // As decoded: the text and the content bytes it came from.
    TZQGONETSERStringObject(const QString& val, const QByteArray& bytes)
        : the_value(val), val_bytes(bytes) {}

    const QString& get_Value() const { return the_value; }
    // The received content bytes; empty for a string built here.
    const QByteArray& get_Bytes() const { return val_bytes; }
    quint8 get_Type() const override { return TagString; }

protected:
    qsizetype content_Size() const override;
    void append_Content(QByteArray& out) const override;

private:
    QString the_value;
    QByteArray val_bytes;
    mutable QByteArray utf8_cache;
};
