/*
 * Gives typed access to a decoded message body. The typed reads share one checked cast, and reads
 * of nested items wrap each child in a new reader, so calls can be chained down the tree. The is_
 * tests and count() do not throw and can be asked first.
 */
#include "protocol/CZQGONETBodyReader.h"

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERIntegerObject.h"
#include "protocol/CZQGONETSERSequenceObject.h"
#include "protocol/CZQGONETSERStringObject.h"

// Casting a null pointer yields null, so an absent object takes the same throw as one of another
// kind.
template <class Kind> const Kind& TZQGONETBodyReader::as(const char* what) const {
    const auto* object = dynamic_cast<const Kind*>(m_object.get());
    if (!object)
        throw TZQGONETReadError(std::string("expected ") + what);
    return *object;
}

bool TZQGONETBodyReader::is_Null() const {
    return m_object && m_object->get_Type() == TZQGONETSERObject::TagNull;
}

bool TZQGONETBodyReader::is_Sequence() const {
    return dynamic_cast<const TZQGONETSERSequenceObject*>(m_object.get()) != nullptr;
}

qsizetype TZQGONETBodyReader::count() const {
    const auto* seq = dynamic_cast<const TZQGONETSERSequenceObject*>(m_object.get());
    return seq ? seq->count() : 0;
}

qint32 TZQGONETBodyReader::to_Integer() const {
    return as<TZQGONETSERIntegerObject>("an Integer").get_Value();
}

QString TZQGONETBodyReader::to_String() const {
    return as<TZQGONETSERStringObject>("a String").get_Value();
}

// The received bytes come first because decoding to text loses malformed UTF-8; without them the
// text is encoded instead.
QByteArray TZQGONETBodyReader::to_Bytes() const {
    const auto& text = as<TZQGONETSERStringObject>("a String");
    return text.get_Bytes().isEmpty() ? text.get_Value().toUtf8() : text.get_Bytes();
}

bool TZQGONETBodyReader::to_Boolean() const {
    return as<TZQGONETSERBooleanObject>("a Boolean").get_Value();
}

QList<TZQGONETBodyReader> TZQGONETBodyReader::to_Items() const {
    QList<TZQGONETBodyReader> items;
    for (const auto& item : as<TZQGONETSERSequenceObject>("a Sequence").get_Value())
        items.append(TZQGONETBodyReader(item));
    return items;
}

QStringList TZQGONETBodyReader::to_Strings() const {
    QStringList texts;
    for (const auto& item : to_Items())
        texts.append(item.to_String());
    return texts;
}

TZQGONETBodyReader TZQGONETBodyReader::at(qsizetype index) const {
    const auto& seq = as<TZQGONETSERSequenceObject>("a Sequence");
    if (index < 0 || index >= seq.count())
        throw TZQGONETReadError("missing item");
    // The slot may itself hold null; this call still succeeds, and the typed read on the returned
    // reader throws.
    return TZQGONETBodyReader(seq.item(index));
}
