#pragma once

#include "protocol/CZQGONETSERObject.h"

#include <QtCore/QList>

// A sequence shares its items with whoever else holds them; a slot may be
// empty where the decoder met an item of unknown kind.
class TZQGONETSERSequenceObject : public TZQGONETSERObject {
public:
    TZQGONETSERSequenceObject() = default;
    explicit TZQGONETSERSequenceObject(QList<TZQGONETSERObjectPtr> theval)
        : the_value(std::move(theval)) {}

    const QList<TZQGONETSERObjectPtr>& get_Value() const { return the_value; }
    qsizetype count() const { return the_value.size(); }
    TZQGONETSERObjectPtr item(qsizetype index) const;
    void add_Item(TZQGONETSERObjectPtr item) { the_value.append(std::move(item)); }
    quint8 get_Type() const override { return TagSequence; }

protected:
    qsizetype content_Size() const override;
    void append_Content(QByteArray& out) const override;

private:
    QList<TZQGONETSERObjectPtr> the_value;
};

using TZQGONETSERSequencePtr = std::shared_ptr<TZQGONETSERSequenceObject>;
