/*
 * Generates 200 seeded messages and passes them between two codecs, ours and one run through
 * Python, in both directions. One test encodes here and compares the Python decoder's text with
 * compact JSON; the other has Python encode that JSON, then decodes and re-encodes the frames
 * here. Frames travel as hex text and messages as JSON lines, one entry per message, so results
 * are matched by index.
 */
#include "protocol/CZQGONETSERMessage.h"
#include "tests/support/TlvJson.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>

#include <gtest/gtest.h>

// Both codecs are checked against each other on seeded random messages.
namespace {

QJsonValue randomValue(QRandomGenerator& rng, int depth) {
    // The array case is drawn only while depth is 3 or less. A value at depth 4 is thus a leaf,
    // which ends the recursion: at most four arrays nest.
    switch (rng.bounded(depth > 3 ? 4 : 5)) {
    case 0:
        return QJsonObject{{"b", rng.bounded(2) == 1}};
    case 1:
        return QJsonObject{{"i", qint32(rng.generate())}};
    case 2: {
        static const QString alphabet = QString::fromUtf8("ab c\r黑白棋é\"\\<>&");
        QString text;
        for (int i = rng.bounded(12); i > 0; --i)
            text += alphabet[rng.bounded(alphabet.size())];
        return QJsonObject{{"s", text}};
    }
    case 3:
        return QJsonValue(QJsonValue::Null);
    default: {
        QJsonArray items;
        for (int i = rng.bounded(5); i > 0; --i)
            items.append(randomValue(rng, depth + 1));
        return items;
    }
    }
}

QList<QJsonArray> randomMessages() {
    // The fixed seed gives both tests the same 200 messages, so a failing index can be reproduced.
    QRandomGenerator rng(20261216);
    QList<QJsonArray> messages;
    for (int i = 0; i < 200; ++i) {
        QJsonArray head{QJsonObject{{"i", qint32(rng.bounded(40000))}}};
        messages.append(QJsonArray{QJsonObject{{"i", int(rng.bounded(3))}}, head,
                                   randomValue(rng, 0), QJsonValue(QJsonValue::Null)});
    }
    return messages;
}

} // namespace

TEST(TlvCrossCheck, OurFramesDecodeInPython) {
    const auto messages = randomMessages();
    QStringList hexFrames;
    for (const auto& parts : messages)
        hexFrames.append(QString::fromLatin1(tlvjson::message_From(parts).create_NETMessage().toHex()));
    const QStringList decoded = tlvjson::run_Python("decode", hexFrames);
    ASSERT_EQ(decoded.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i)
        EXPECT_EQ(decoded[i], tlvjson::compact(messages[i])) << i;
}

TEST(TlvCrossCheck, PythonFramesDecodeHere) {
    const auto messages = randomMessages();
    QStringList lines;
    for (const auto& parts : messages)
        lines.append(tlvjson::compact(parts));
    const QStringList frames = tlvjson::run_Python("encode", lines);
    ASSERT_EQ(frames.size(), messages.size());
    for (qsizetype i = 0; i < messages.size(); ++i) {
        // Kept in a named variable because QByteArrayView does not own its bytes.
        const QByteArray frame = QByteArray::fromHex(frames[i].toLatin1());
        const TZQGONETSERMessage message{QByteArrayView(frame)};
        ASSERT_TRUE(message.is_Decoded()) << i;
        EXPECT_EQ(tlvjson::compact(tlvjson::message_Json(message)), lines[i]) << i;
        // Equal JSON is not enough: re-encoding must also give Python's exact bytes.
        EXPECT_EQ(message.create_NETMessage(), frame) << i;
    }
}
