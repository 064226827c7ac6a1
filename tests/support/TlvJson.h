#pragma once

#include "protocol/CZQGONETSERMessage.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>
#include <QtCore/QStringList>

// The JSON form that tests/peers/tlv.py reads and writes, so the two codecs
// can be compared value by value.
namespace tlvjson {

QJsonValue to_Json(const TZQGONETSERObjectPtr& object);
TZQGONETSERObjectPtr from_Json(const QJsonValue& value);

// [type, head, body, attachment]
QJsonArray message_Json(const TZQGONETSERMessage& message);
TZQGONETSERMessage message_From(const QJsonArray& parts);

QString compact(const QJsonValue& value);

// Runs tlv.py in the given mode ("encode" or "decode") over the lines.
QStringList run_Python(const QString& mode, const QStringList& lines);

QByteArray from_Hex(const char* hex);

} // namespace tlvjson
