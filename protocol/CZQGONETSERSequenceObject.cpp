/*
 * Sizes and writes a sequence by its items. Both passes skip empty slots, which keeps the length
 * true to the content; a re-encoded sequence therefore loses those positions.
 */
#include "protocol/CZQGONETSERSequenceObject.h"

TZQGONETSERObjectPtr TZQGONETSERSequenceObject::item(qsizetype index) const {
    if (index < 0 || index >= the_value.size())
        return nullptr;
    return the_value[index];
}

qsizetype TZQGONETSERSequenceObject::content_Size() const {
    qsizetype size = 0;
    for (const auto& item : the_value)
        if (item)
            size += item->encoded_Size();
    return size;
}

void TZQGONETSERSequenceObject::append_Content(QByteArray& out) const {
    for (const auto& item : the_value)
        if (item)
            item->append_Encoded(out);
}
