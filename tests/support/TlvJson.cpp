/*
 * Turns protocol objects into JSON values and back, and pipes lines of text through the Python
 * codec so that a test can compare the two. to_Json and from_Json mirror each other and recurse
 * through sequences; the message functions apply them to the four parts in a fixed order. Scalars
 * travel as an object with one key that names their type, so a boolean, an integer and a string
 * cannot be confused.
 */
#include "tests/support/TlvJson.h"

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERStringObject.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>

namespace tlvjson {

// A null pointer and a null object are different values: the first becomes {"empty": true}, the
// second a JSON null.
QJsonValue to_Json(const TZQGONETSERObjectPtr& object) {
    if (!object)
        return QJsonObject{{"empty", true}};
    switch (object->get_Type()) {
    case TZQGONETSERObject::TagBoolean:
        return QJsonObject{{"b", static_cast<TZQGONETSERBooleanObject&>(*object).get_Value()}};
    case TZQGONETSERObject::TagInteger:
        return QJsonObject{{"i", static_cast<TZQGONETSERIntegerObject&>(*object).get_Value()}};
    case TZQGONETSERObject::TagString:
        return QJsonObject{{"s", static_cast<TZQGONETSERStringObject&>(*object).get_Value()}};
    case TZQGONETSERObject::TagSequence: {
        QJsonArray items;
        for (const auto& item : static_cast<TZQGONETSERSequenceObject&>(*object).get_Value())
            items.append(to_Json(item));
        return items;
    }
    default:
        return QJsonValue(QJsonValue::Null);
    }
}

// Anything without a known key, {"empty": true} included, comes back as a null pointer, which
// completes the round trip of to_Json.
TZQGONETSERObjectPtr from_Json(const QJsonValue& value) {
    if (value.isNull())
        return std::make_shared<TZQGONETSERNullObject>();
    if (value.isArray()) {
        auto seq = std::make_shared<TZQGONETSERSequenceObject>();
        for (const auto& item : value.toArray())
            seq->add_Item(from_Json(item));
        return seq;
    }
    const QJsonObject object = value.toObject();
    if (object.contains("b"))
        return std::make_shared<TZQGONETSERBooleanObject>(object["b"].toBool());
    if (object.contains("i"))
        return std::make_shared<TZQGONETSERIntegerObject>(qint32(object["i"].toInteger()));
    if (object.contains("s"))
        return std::make_shared<TZQGONETSERStringObject>(object["s"].toString());
    return nullptr;
}

QJsonArray message_Json(const TZQGONETSERMessage& message) {
    return QJsonArray{to_Json(message.MSG_Type), to_Json(message.MSG_Head),
                      to_Json(message.MSG_Body), to_Json(message.MSG_Body_ATTTCH)};
}

// The type must be an integer and the head a sequence; a part of another kind leaves its pointer
// null. Body and attachment may be of any kind.
TZQGONETSERMessage message_From(const QJsonArray& parts) {
    TZQGONETSERMessage message;
    message.MSG_Type = std::dynamic_pointer_cast<TZQGONETSERIntegerObject>(from_Json(parts[0]));
    message.MSG_Head = std::dynamic_pointer_cast<TZQGONETSERSequenceObject>(from_Json(parts[1]));
    message.MSG_Body = from_Json(parts[2]);
    message.MSG_Body_ATTTCH = from_Json(parts[3]);
    return message;
}

// A QJsonDocument holds only an array or an object at its top, so any other value comes out as {}.
QString compact(const QJsonValue& value) {
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray())
                                              : QJsonDocument(value.toObject());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QStringList run_Python(const QString& mode, const QStringList& lines) {
    QProcess python;
    python.start("python3", {QStringLiteral(ZQ_SOURCE_DIR "/tests/peers/tlv.py"), mode});
    if (!python.waitForStarted())
        return {};
    python.write(lines.join('\n').toUtf8() + '\n');
    // Closing the channel gives the script its end of input; the wait that follows then lets it
    // finish before the output is read.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Blanks may group the digits: "0a ff" gives two bytes.
QByteArray from_Hex(const char* hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace tlvjson
