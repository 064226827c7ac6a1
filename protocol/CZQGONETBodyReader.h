#pragma once

#include "protocol/CZQGONETSERObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <stdexcept>

// A body item that is missing or of another kind than the reader asked for.
class TZQGONETReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a received body by position and kind. Every read of an item that is
// absent or of another kind throws TZQGONETReadError; nothing is kept beyond
// the shared reference to the object.
class TZQGONETBodyReader {
public:
    TZQGONETBodyReader() = default;
    explicit TZQGONETBodyReader(TZQGONETSERObjectPtr object) : m_object(std::move(object)) {}

    bool is_Present() const { return m_object != nullptr; }
    bool is_Null() const;
    bool is_Sequence() const;
    // The items of a sequence; 0 for anything else.
    qsizetype count() const;

    qint32 to_Integer() const;
    QString to_String() const;
    // A String's content bytes as they travelled.
    QByteArray to_Bytes() const;
    bool to_Boolean() const;
    QList<TZQGONETBodyReader> to_Items() const;
    // A sequence of Strings.
    QStringList to_Strings() const;

    TZQGONETBodyReader at(qsizetype index) const;
    qint32 integer_At(qsizetype index) const { return at(index).to_Integer(); }
    QString string_At(qsizetype index) const { return at(index).to_String(); }
    QByteArray bytes_At(qsizetype index) const { return at(index).to_Bytes(); }
    bool boolean_At(qsizetype index) const { return at(index).to_Boolean(); }

    const TZQGONETSERObjectPtr& get_Object() const { return m_object; }

private:
    template <class Kind> const Kind& as(const char* what) const;

    TZQGONETSERObjectPtr m_object;
};
