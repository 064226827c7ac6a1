// Lesson record files and their messages, byte for byte.

#include "models/lessons/CZQGoRecdUtils.h"

#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include "tests/support/TlvJson.h"

#include "protocol/CZQGONETSERStringObject.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <zlib.h>

using tlvjson::from_Hex;

namespace {

// Stand-ins with the fields the Go builders read.
struct GoStone {
    // The builder templates read these fields by name, so renaming one breaks the build. The
    // opening messages put st_color first: {15, 16, 2} is written as [2,15,16].
    int pos_x, pos_y, st_color;
};
// Only adchr is written as text, and it goes ahead of the point: {2, 2, 'A'} becomes ["A",2,2] in
// the opening messages.
struct GoMark {
    int x, y;
    QChar adchr;
};

// Undoes only the compression. A file that does not inflate throws TZQGoRecdError out of here,
// which fails the calling test.
QByteArray image_Of(const QByteArray& file) {
    return TZQGoRecdUtils::crt_DeCompsMsgData(file);
}

// Takes seconds before msgs, the reverse of crt_MornaRecData, so check the order when copying
// arguments from one call to the other.
QByteArray record_Image(quint8 type, const QByteArray& sound, qint32 seconds,
                        const QByteArray& msgs) {
    return image_Of(TZQGoRecdUtils::crt_MornaRecData(type, sound, msgs, seconds));
}

// Plain JSON of a value: Integer number, String string, Null null, Sequence array.
QJsonValue plain(const TZQGONETSERObjectPtr& obj) {
    // Each cast yields null when the object is of another kind, so the tests run in turn until one
    // fits. A null pointer fits none of them and ends as JSON null, the same as a Null object.
    if (auto i = std::dynamic_pointer_cast<TZQGONETSERIntegerObject>(obj))
        return i->get_Value();
    if (auto s = std::dynamic_pointer_cast<TZQGONETSERStringObject>(obj))
        return s->get_Value();
    if (auto q = std::dynamic_pointer_cast<TZQGONETSERSequenceObject>(obj)) {
        QJsonArray a;
        for (const auto& item : q->get_Value())
            a.append(plain(item));
        return a;
    }
    return QJsonValue::Null;
}

std::string compact(const QJsonValue& v) {
    // QJsonDocument takes only an array or object at its root, so a bare value is wrapped in a
    // one-item array and the two brackets are cut off again: 42 becomes "[42]", then "42".
    return QJsonDocument(QJsonArray{v})
        .toJson(QJsonDocument::Compact)
        .mid(1)
        .chopped(1)
        .toStdString();
}

std::string json_Of(const TZQGONETSERMessage& m) {
    // This word is not a JSON array, so a record that fails to decode cannot match an expected
    // message by accident.
    if (!m.is_Decoded())
        return "undecodable";
    // Fixed order of type, head, body and attachment. A clear-board record built with 42 therefore
    // reads [42,[116],null,null].
    return compact(QJsonArray{plain(m.MSG_Type), plain(m.MSG_Head), plain(m.MSG_Body),
                              plain(m.MSG_Body_ATTTCH)});
}

std::string json_Of(const QByteArray& record) {
    return json_Of(TZQGONETSERMessage(record));
}

} // namespace

TEST(LessonRecordFile, WorkedExamplesByteForByte) {
    // The first four bytes are a big-endian length, 0x26 = 38, counting what follows them. Then
    // comes a sequence (tag 30) of 33 bytes: the integer 42 (tag 02), a nested sequence holding
    // 0x74 = 116, and two empty Null values (tag 05) for body and attachment.
    const QByteArray clearBoard = from_Hex(
        "00 00 00 26 30 00 00 00 21 02 00 00 00 04 00 00 00 2A 30 00 00 00 09 02 00 00 00 04 "
        "00 00 00 74 05 00 00 00 00 05 00 00 00 00");
    EXPECT_EQ(TZQGoRecdUtils::crtMsgBts_GoClrBoard(42), clearBoard);

    // One type byte, a four-byte sound length of 0, the marker 00 04 B5 27, then the seconds as
    // four big-endian bytes. With no sound and no messages, these 13 bytes are the smallest whole
    // image.
    const QByteArray empty3s = from_Hex("01 00 00 00 00 00 04 B5 27 00 00 00 03");
    EXPECT_EQ(record_Image(1, {}, 3, {}), empty3s);

    // The file is one zlib stream at the best level.
    const QByteArray file = TZQGoRecdUtils::crt_MornaRecData(1, {}, {}, 3);
    // Stops the test before the two index reads below if the result is too short.
    ASSERT_GE(file.size(), 2);
    EXPECT_EQ(quint8(file[0]), 0x78);
    // The top two bits of this zlib header byte give the compression level class. 0xDA has both
    // set, which means the highest class, so a lower level setting would fail here.
    EXPECT_EQ(quint8(file[1]), 0xDA);

    // A record carries its own length prefix, so a single record already forms a complete message
    // area.
    const auto msgs = TZQGoRecdUtils::get_MSGData(record_Image(1, {}, 42, clearBoard));
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(json_Of(msgs[0]), "[42,[116],null,null]");
}

TEST(LessonRecordFile, ReadsBackWhatItWrote) {
    // 3250 bytes is 0x0CB2, so the length field needs two non-zero bytes and a wrong byte order
    // would show.
    const QByteArray sound(1625 * 2, '\x5A');
    // The list types are spelled out because nullptr gives the compiler nothing to deduce them
    // from. Null lists are written as empty sequences, not as Null, hence [19,[],[]] below.
    QByteArray msgs =
        TZQGoRecdUtils::crtMsgBts_IniA<QList<GoStone>, QList<GoMark>>(19, nullptr, nullptr);
    // crt_ZQGOMsgUnit hands back the joined area, so its result must be assigned. Records are read
    // back in the order they were joined.
    msgs = TZQGoRecdUtils::crt_ZQGOMsgUnit(msgs, TZQGoRecdUtils::crtMsgBts_GoStone(5, 3, 4, 1));
    // Text beyond ASCII and a carriage return must both survive the trip. The \\r in the expected
    // string is only JSON's escape for that return.
    msgs = TZQGoRecdUtils::crt_ZQGOMsgUnit(msgs, TZQGoRecdUtils::crtMsgBts_ShowTxt(9, "好\r棋"));
    const QByteArray file = TZQGoRecdUtils::crt_MornaRecData(3, sound, msgs, 1800);
    const QByteArray image = image_Of(file);
    EXPECT_EQ(TZQGoRecdUtils::checkDataType(image), 3);
    EXPECT_EQ(TZQGoRecdUtils::get_RecTmVal(image), 1800);
    EXPECT_EQ(TZQGoRecdUtils::get_SoundData(image), sound);
    const auto read = TZQGoRecdUtils::get_MSGData(image);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(json_Of(read[0]), "[0,[100],[19,[],[]],null]");
    EXPECT_EQ(json_Of(read[1]), "[5,[103],[3,4,1],null]");
    EXPECT_EQ(json_Of(read[2]), "[9,[117],\"好\\r棋\",null]");

    // An independent reader sees the same.
    QTemporaryDir dir;
    const QString path = dir.filePath("lesson.igd");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing flushes the buffered bytes; without it the other process could read a short file.
    out.close();
    QProcess py;
    py.start("python3", {QStringLiteral(ZQ_SOURCE_DIR "/tests/go/lessons/read_recd.py"), path});
    // Also false when python3 could not be started, so the test needs an interpreter on the path.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    EXPECT_EQ(o["type"].toInt(), 3);
    EXPECT_EQ(o["seconds"].toInt(), 1800);
    // The script gives the sound as hex text, since a JSON string cannot hold raw bytes.
    EXPECT_EQ(QByteArray::fromHex(o["sound"].toString().toLatin1()), sound);
    const QJsonArray pyMsgs = o["messages"].toArray();
    // Ends the test before the loop pairs up two lists of different length.
    ASSERT_EQ(pyMsgs.size(), read.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        EXPECT_EQ(compact(pyMsgs[i]), json_Of(read[i]));
}

TEST(LessonRecordFile, HeaderChecks) {
    // Type 2, a sound length of 2, the sound AA BB, the marker, then 7 seconds. No messages
    // follow, so get_MSGData is expected to be empty even for this valid image.
    const QByteArray good = from_Hex("02 00 00 00 02 AA BB 00 04 B5 27 00 00 00 07");
    // The getters fail separately. A bad type or marker turns only the type into -1 while the
    // seconds still read 7. A bad sound length loses all three values, because the position of
    // everything after it depends on that length. Twelve bytes still hold the whole sound but only
    // one byte of the seconds.
    struct Case {
        const char* name;
        QByteArray image;
        int type;
        qint32 seconds;
        QByteArray sound;
    } cases[] = {
        {"valid with sound", good, 2, 7, from_Hex("AA BB")},
        {"empty", {}, -1, -1, {}},
        {"twelve bytes", good.left(12), -1, -1, from_Hex("AA BB")},
        {"type 0", from_Hex("00 00 00 00 00 00 04 B5 27 00 00 00 07"), -1, 7, {}},
        {"type 4", from_Hex("04 00 00 00 00 00 04 B5 27 00 00 00 07"), -1, 7, {}},
        {"no marker", from_Hex("01 00 00 00 00 00 00 00 00 00 00 00 07"), -1, 7, {}},
        {"negative sound length", from_Hex("01 FF FF FF FF 00 04 B5 27 00 00 00 07"), -1, -1, {}},
        {"sound length past the end",
         from_Hex("01 7F FF FF F0 00 04 B5 27 00 00 00 07"),
         -1,
         -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TZQGoRecdUtils::checkDataType(c.image), c.type);
        EXPECT_EQ(TZQGoRecdUtils::get_RecTmVal(c.image), c.seconds);
        EXPECT_EQ(TZQGoRecdUtils::get_SoundData(c.image), c.sound);
        EXPECT_TRUE(TZQGoRecdUtils::get_MSGData(c.image).isEmpty());
    }
    // The writer accepts the same range of types as the reader, 1 to 3, and answers others with an
    // empty array instead of throwing.
    EXPECT_TRUE(TZQGoRecdUtils::crt_MornaRecData(0, {}, {}, 1).isEmpty());
    EXPECT_TRUE(TZQGoRecdUtils::crt_MornaRecData(4, {}, {}, 1).isEmpty());
}

TEST(LessonRecordFile, MessageAreaSkipsBadRecordsAndStopsAtCutOnes) {
    // A valid 13-byte header without sound, so each area appended to it starts at offset 13.
    const QByteArray head = from_Hex("01 00 00 00 00 00 04 B5 27 00 00 00 07");
    const QByteArray a = TZQGoRecdUtils::crtMsgBts_GoBack(1);
    const QByteArray b = TZQGoRecdUtils::crtMsgBts_GoNext(2);
    // A record whose value is a sequence of three items does not decode.
    const QByteArray three = from_Hex("00 00 00 14 30 00 00 00 0F 02 00 00 00 04 00 00 00 01 "
                                      "30 00 00 00 00 05 00 00 00 00");
    // Code 106 comes from a and 109 from b. When a length is negative, or larger than what is
    // left, the start of the next record is unknown, so reading stops there and keeps what it
    // already has. That is why b is missing after FF FF FF FF even though its bytes are intact.
    struct Case {
        const char* name;
        QByteArray area;
        QStringList codes;
    } cases[] = {
        {"bad record skipped", a + three + b, {"106", "109"}},
        {"four spare bytes", a + from_Hex("00 00 00 09"), {"106"}},
        {"cut record ends reading", a + b.left(b.size() - 1), {"106"}},
        {"negative length ends reading", a + from_Hex("FF FF FF FF 00") + b, {"106"}},
        {"huge length ends reading", a + from_Hex("7F FF FF FF 00") + b, {"106"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList codes;
        for (const auto& m : TZQGoRecdUtils::get_MSGData(head + c.area))
            codes << QString::number(m.get_Head_Operation());
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(LessonRecordFile, InflateRefusesBadAndOversizedStreams) {
    // Empty input is not an error: it gives an empty image, while damaged input throws.
    EXPECT_TRUE(TZQGoRecdUtils::crt_DeCompsMsgData({}).isEmpty());
    EXPECT_THROW(TZQGoRecdUtils::crt_DeCompsMsgData(QByteArray("not zlib at all")), TZQGoRecdError);
    const QByteArray file = TZQGoRecdUtils::crt_MornaRecData(1, QByteArray(5000, 'x'), {}, 1);
    // A zlib stream ends in a four-byte checksum. Dropping three bytes leaves the compressed data
    // whole but the stream unfinished, and that must be refused too.
    EXPECT_THROW(TZQGoRecdUtils::crt_DeCompsMsgData(file.left(file.size() - 3)), TZQGoRecdError);
    // Any level is read.
    QByteArray fast(200, '\0');
    // Goes in as the room available and comes out as the bytes written, which is why fast is cut
    // to fastLen before it is read.
    uLongf fastLen = fast.size();
    const QByteArray plain = from_Hex("01 00 00 00 00 00 04 B5 27 00 00 00 03");
    compress2(reinterpret_cast<Bytef*>(fast.data()), &fastLen,
              reinterpret_cast<const Bytef*>(plain.data()), plain.size(), 1);
    EXPECT_EQ(TZQGoRecdUtils::crt_DeCompsMsgData(fast.left(fastLen)), plain);
    // A bomb: past the cap it is refused rather than inflated.
    const QByteArray zeros(TZQGoRecdUtils::MaxRecordImage + 1, '\0');
    QByteArray bomb(compressBound(zeros.size()), '\0');
    uLongf bombLen = bomb.size();
    compress2(reinterpret_cast<Bytef*>(bomb.data()), &bombLen,
              reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(), 1);
    bomb.truncate(bombLen);
    EXPECT_THROW(TZQGoRecdUtils::crt_DeCompsMsgData(bomb), TZQGoRecdError);
}

TEST(LessonRecordMessages, GoBodies) {
    const QList<GoStone> stones = {{3, 4, 1}, {15, 16, 2}};
    const QList<GoMark> marks = {{2, 2, u'A'}};
    const QList<GoStone> none;
    // Body shapes differ by message: a sequence for most, a bare integer for GoJump and ReSizeBd,
    // Null for GoClrBoard. Empty texts stay "" and do not turn into Null. The Ini messages take no
    // leading number and are written with type 0.
    struct Case {
        QByteArray record;
        const char* json;
    } cases[] = {
        {TZQGoRecdUtils::crtMsgBts_IniA<QList<GoStone>, QList<GoMark>>(13, nullptr, nullptr),
         "[0,[100],[13,[],[]],null]"},
        {TZQGoRecdUtils::crtMsgBts_IniA(19, &stones, &marks),
         "[0,[100],[19,[[1,3,4],[2,15,16]],[[\"A\",2,2]]],null]"},
        {TZQGoRecdUtils::crtMsgBts_IniB("(;SZ[19])", 7), "[0,[101],[\"(;SZ[19])\",7],null]"},
        {TZQGoRecdUtils::crtMsgBts_IniC("(;)", 2, &stones, &marks),
         "[0,[102],[\"(;)\",2,[[1,3,4],[2,15,16]],[[\"A\",2,2]]],null]"},
        {TZQGoRecdUtils::crtMsgBts_IniD(9, &stones, &none, &marks,
                                        static_cast<const QList<GoMark>*>(nullptr)),
         "[0,[118],[9,[[1,3,4],[2,15,16]],[],[[\"A\",2,2]],[]],null]"},
        {TZQGoRecdUtils::crtMsgBts_GoMark(4, 5, 6, u'3'), "[4,[104],[5,6,\"3\"],null]"},
        {TZQGoRecdUtils::crtMsgBts_GoJump(8, 120), "[8,[111],120,null]"},
        {TZQGoRecdUtils::crtMsgBts_ReSizeBd(8, 9), "[8,[112],9,null]"},
        {TZQGoRecdUtils::crtMsgBts_GoClrBoard(30), "[30,[116],null,null]"},
        {TZQGoRecdUtils::crtMsgBts_GO_SmcDgm(11, "d1", "u1", "", "", "n", "nick", ""),
         "[11,[121],[\"d1\",\"u1\",\"\",\"\",\"n\",\"nick\",\"\"],null]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(json_Of(c.record), c.json);

    // The Go model's own stone and mark records, held by value or by pointer.
    TZQGoStone black(3, 4, GoColorBlack);
    Stone_Mark label;
    label.x = 2;
    label.y = 2;
    label.adchr = u'A';
    // Black and white must come out as 1 and 2, so the expected text equals the one for the plain
    // structs above. The marks list holds only a pointer, so label must stay alive through the
    // call.
    const QList<TZQGoStone> modelStones = {black, TZQGoStone(15, 16, GoColorWhite)};
    const QList<const Stone_Mark*> modelMarks = {&label};
    EXPECT_EQ(json_Of(TZQGoRecdUtils::crtMsgBts_IniA(19, &modelStones, &modelMarks)),
              "[0,[100],[19,[[1,3,4],[2,15,16]],[[\"A\",2,2]]],null]");
}

TEST(LessonRecordMessages, ChessTwinsDifferByAThousand) {
    // Only the two points and the number after the flags reach the message, giving [4,6,4,4,0] and
    // [0,1,0,0,12]. The CC moves below have no such number and give four items.
    const QList<ZQIC_MOVPOS> icMoves = {{TPoint(4, 6), TPoint(4, 4), false, false, 0, {}},
                                        {TPoint(0, 1), TPoint(0, 0), false, false, 12, {}}};
    const QList<ZQCC_MOVPOS> ccMoves = {{TPoint(1, 7), TPoint(4, 7), false, {}}};
    // The field order changes on writing: {5, (0,9), 1} becomes [0,9,1,5], the same order
    // crtMB_CC_ADDSTONE uses.
    const QList<ZQCC_Stone> ccStones = {{5, TPoint(0, 9), 1}};
    const QList<ZQIC_MARK> icMarks = {{TPoint(3, 3), "xy"}};
    // IC codes lie in the 2000s and CC codes in the 1000s, with equal last digits for the same
    // action, as in 2014 and 1014. Unlike the Go messages, clearing the board has body 0 rather
    // than Null, and the INI messages have type -1 rather than 0. Null lists again become [].
    struct Case {
        QByteArray record;
        const char* json;
    } cases[] = {
        {TZQGoRecdUtils::crtMB_IC_CLRBOARD(30), "[30,[2001],0,null]"},
        {TZQGoRecdUtils::crtMB_CC_CLRBOARD(30), "[30,[1001],0,null]"},
        {TZQGoRecdUtils::crtMB_IC_PYSTEP(6, 4, 6, 4, 4, 0), "[6,[2014],[4,6,4,4,0],null]"},
        {TZQGoRecdUtils::crtMB_CC_PYSTEP(6, 1, 7, 4, 7), "[6,[1014],[1,7,4,7],null]"},
        {TZQGoRecdUtils::crtMB_CC_ADDSTONE(3, 0, 9, 1, 5), "[3,[1003],[0,9,1,5],null]"},
        {TZQGoRecdUtils::crtMB_IC_ADDMARK(3, 2, 5, "Q"), "[3,[2004],[\"Q\",2,5],null]"},
        {TZQGoRecdUtils::crtMB_IC_GOEND(12, 40), "[12,[2010],40,null]"},
        {TZQGoRecdUtils::crtMB_CC_LOADQP(2, "<qipu/>"), "[2,[1007],\"<qipu/>\",null]"},
        {TZQGoRecdUtils::crtMB_CC_SHOWTXT(2, "hi"), "[2,[1018],\"hi\",null]"},
        {TZQGoRecdUtils::crtMsgBts_IC_SmcDgm(5, "1", "", "", "", "", "", ""),
         "[5,[2019],[\"1\",\"\",\"\",\"\",\"\",\"\",\"\"],null]"},
        {TZQGoRecdUtils::crtMB_IC_INI(6, "rec", 2, nullptr, &icMarks, &icMoves, nullptr, nullptr),
         "[-1,[2000],[6,\"rec\",2,[],[[\"xy\",3,3]],[[4,6,4,4,0],[0,1,0,0,12]],[],[]],null]"},
        {TZQGoRecdUtils::crtMB_CC_INI(1, "", 0, &ccStones, nullptr, &ccMoves, &ccMoves, nullptr),
         "[-1,[1000],[1,\"\",0,[[0,9,1,5]],[],[[1,7,4,7]],[[1,7,4,7]],[]],null]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(json_Of(c.record), c.json);
}
