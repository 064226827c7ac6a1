/*
 * Pins down the wire format byte by byte and the rules for reading it back. A value is a tag byte,
 * a four-byte big-endian length and its content; a message is a sequence of type, head, body and
 * attachment, and a frame puts a four-byte length before that. The helpers assemble such bytes by
 * hand, so malformed shapes can be made that the builder would not produce. The tests then check
 * encoding, decoding, refusal, tolerance and the rules by which text arguments become values.
 */
#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERCodeUtils.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERStringObject.h"
#include "protocol/CZQGONETUtils.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

using tlvjson::from_Hex;

namespace {

// Stands in for the connection and keeps what was sent, so tests can count frames and compare
// their bytes.
struct FrameRecorder : TZQGoNetFrameSender {
    QList<QByteArray> frames;
    void net_SendMsg(const QByteArray& Buf) override { frames.append(Buf); }
};

TZQGONETSERMessage decode(const QByteArray& frame) {
    return TZQGONETSERMessage(QByteArrayView(frame));
}

// The prefix counts only the bytes behind it, not its own four.
QByteArray frameOf(const QByteArray& messageEncoding) {
    return TZQGONETSERObject::writeByteLength(qint32(messageEncoding.size())) + messageEncoding;
}

// Wraps item encodings into a sequence encoding.
QByteArray seq(const QByteArray& items) {
    return QByteArray(1, char(0x30)) + TZQGONETSERObject::writeByteLength(qint32(items.size())) +
           items;
}

const QByteArray kType0 = from_Hex("02 00000004 00000000");
// A sequence holding one integer: 0x836 is 2102, and the length 9 is one tag byte, four length
// bytes and four content bytes.
const QByteArray kHead2102 = from_Hex("30 00000009 02 00000004 00000836");
const QByteArray kNull = from_Hex("05 00000000");

} // namespace

// The lengths add up from the inside: type 9, head 14, body 9 and attachment 5 bytes make 37
// (0x25). With the sequence's own five-byte header that is 42 (0x2a), the frame prefix.
TEST(WireCodec, HeartbeatFrameMatchesByteForByte) {
    FrameRecorder sender;
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 2102, "1", TZQGONETUtils::ValInteger),
              TZQGONETUtils::BuildResult::Built);
    ASSERT_EQ(sender.frames.size(), 1);
    EXPECT_EQ(sender.frames[0].toHex(' '), from_Hex("00 00 00 2a"
                                                    "30 00 00 00 25"
                                                    "02 00 00 00 04 00 00 00 00"
                                                    "30 00 00 00 09 02 00 00 00 04 00 00 08 36"
                                                    "02 00 00 00 04 00 00 00 01"
                                                    "05 00 00 00 00")
                                               .toHex(' '));
    const auto message = decode(sender.frames[0]);
    ASSERT_TRUE(message.is_Decoded());
    EXPECT_EQ(message.get_Head_Operation(), 2102);
    EXPECT_EQ(message.MSG_Type->get_Value(), 0);
}

TEST(WireCodec, ValueEncodings) {
    // Lengths count encoded bytes, not characters: the one Chinese character takes three UTF-8
    // bytes. A null string still gets a header, with length 0, and negative integers are written
    // in two's complement.
    const struct {
        TZQGONETSERObjectPtr object;
        const char* hex;
    } cases[] = {
        {std::make_shared<TZQGONETSERSequenceObject>(), "30 00000000"},
        {std::make_shared<TZQGONETSERStringObject>(QString()), "04 00000000"},
        {std::make_shared<TZQGONETSERIntegerObject>(-1), "02 00000004 ffffffff"},
        {std::make_shared<TZQGONETSERIntegerObject>(INT32_MIN), "02 00000004 80000000"},
        {std::make_shared<TZQGONETSERBooleanObject>(true), "01 00000001 01"},
        {std::make_shared<TZQGONETSERBooleanObject>(false), "01 00000001 00"},
        {std::make_shared<TZQGONETSERNullObject>(), "05 00000000"},
        {std::make_shared<TZQGONETSERStringObject>(QString::fromUtf8("棋")), "04 00000003 e6a38b"},
    };
    for (const auto& c : cases) {
        int size = 0;
        const QByteArray encoded = c.object->get_Encoded(size);
        EXPECT_EQ(encoded.toHex(' '), from_Hex(c.hex).toHex(' '));
        // The size handed back includes the tag and length bytes, not just the content.
        EXPECT_EQ(size, encoded.size());
        auto back = TZQGONETSERCodeUtils::decodeSEROBJ(encoded);
        ASSERT_TRUE(back) << c.hex;
        // Compares by encoding again, which checks type and value together without a cast for each
        // type.
        EXPECT_EQ(back->get_Encoded(), encoded);
    }
}

// Decoding and encoding again need not give back the same bytes: 02 is accepted as true but
// written as 01.
TEST(WireCodec, NonZeroBooleanByteReadsTrueAndEncodesAsOne) {
    auto object = TZQGONETSERCodeUtils::decodeSEROBJ(from_Hex("01 00000001 02"));
    ASSERT_TRUE(object);
    EXPECT_TRUE(static_cast<TZQGONETSERBooleanObject&>(*object).get_Value());
    EXPECT_EQ(object->get_Encoded(), from_Hex("01 00000001 01"));
}

TEST(WireCodec, StringKeepsReceivedBytes) {
    auto object = TZQGONETSERCodeUtils::decodeSEROBJ(from_Hex("04 00000002 6869"));
    auto& text = static_cast<TZQGONETSERStringObject&>(*object);
    EXPECT_EQ(text.get_Value(), "hi");
    EXPECT_EQ(text.get_Bytes(), "hi");
}

TEST(WireCodec, UndecodableFrames) {
    const QByteArray body = from_Hex("02 00000004 00000001");
    // The cases run from the outside inwards: first too few bytes or a prefix that cannot hold,
    // then a wrong outer shape, then wrong items inside. A bare value header already takes five
    // bytes, so a prefix of 4 is refused even when more bytes follow.
    const struct {
        const char* what;
        QByteArray frame;
    } cases[] = {
        {"empty", QByteArray()},
        {"eight bytes", from_Hex("00000004 05000000")},
        {"prefix 4", from_Hex("00000004 05000000 00")},
        {"prefix larger than the bytes", frameOf(seq(kType0 + kHead2102 + body + kNull)).chopped(1)},
        {"prefix beyond the frame cap", from_Hex("7fffffff 3000000000")},
        {"outer object not a sequence", frameOf(body)},
        {"outer sequence of three", frameOf(seq(kType0 + kHead2102 + body))},
        {"boolean without content",
         frameOf(seq(kType0 + kHead2102 + from_Hex("01 00000000") + kNull))},
        {"integer shorter than four bytes",
         frameOf(seq(kType0 + kHead2102 + from_Hex("02 00000002 0001") + kNull))},
        {"type not an integer", frameOf(seq(kNull + kHead2102 + body + kNull))},
        {"head not a sequence", frameOf(seq(kType0 + body + body + kNull))},
    };
    for (const auto& c : cases) {
        // A refused frame must leave the message without a body and with head -1, so that no
        // partly read content gets used.
        const auto message = decode(c.frame);
        EXPECT_FALSE(message.is_Decoded()) << c.what;
        EXPECT_EQ(message.MSG_STATUS, TZQGONETSERMessage::StatusBuilt) << c.what;
        EXPECT_FALSE(message.MSG_Body) << c.what;
        EXPECT_EQ(message.get_Head_Operation(), -1) << c.what;
    }
}

// Extra data does not spoil a message. Bytes behind the length given by the prefix are ignored,
// and so is a fifth item, which leaves the fourth as the attachment.
TEST(WireCodec, ToleratedShapes) {
    const QByteArray body = from_Hex("02 00000004 00000001");
    const QByteArray whole = frameOf(seq(kType0 + kHead2102 + body + kNull));

    EXPECT_TRUE(decode(whole + "trailing").is_Decoded());

    const auto five = decode(frameOf(seq(kType0 + kHead2102 + body + kNull + body)));
    ASSERT_TRUE(five.is_Decoded());
    EXPECT_EQ(five.MSG_Body_ATTTCH->get_Type(), TZQGONETSERObject::TagNull);

    const auto emptyHead = decode(frameOf(seq(kType0 + seq({}) + body + kNull)));
    ASSERT_TRUE(emptyHead.is_Decoded());
    // Head -1 also occurs in decoded messages, when the head is empty or does not start with an
    // integer. Only is_Decoded tells these from a refused frame.
    EXPECT_EQ(emptyHead.get_Head_Operation(), -1);

    const auto stringHead = decode(frameOf(seq(kType0 + seq(from_Hex("04 00000000")) + body + kNull)));
    ASSERT_TRUE(stringHead.is_Decoded());
    EXPECT_EQ(stringHead.get_Head_Operation(), -1);
}

TEST(WireCodec, SequenceItems) {
    const QByteArray one = from_Hex("02 00000004 00000001");
    const QByteArray two = from_Hex("02 00000004 00000002");
    // The last item claims more bytes than its sequence holds.
    const auto cut = TZQGONETSERCodeUtils::decodeSEROBJ(seq(one + two + from_Hex("04 00000009 41")));
    ASSERT_TRUE(cut);
    // The two whole items survive; the cut one is dropped instead of failing the sequence.
    EXPECT_EQ(static_cast<TZQGONETSERSequenceObject&>(*cut).count(), 2);

    // An unknown tag keeps its slot empty; the items behind it keep their places.
    const auto gap = TZQGONETSERCodeUtils::decodeSEROBJ(seq(one + from_Hex("03 00000001 00") + two));
    // Items can be null pointers, so code that walks a sequence must test an item before casting
    // it.
    const auto& items = static_cast<TZQGONETSERSequenceObject&>(*gap).get_Value();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]);
    EXPECT_FALSE(items[1]);
    EXPECT_EQ(static_cast<TZQGONETSERIntegerObject&>(*items[2]).get_Value(), 2);

    // A negative inner length ends the walk.
    const auto negative = TZQGONETSERCodeUtils::decodeSEROBJ(seq(one + from_Hex("04 ffffffff 41")));
    // ffffffff reads as -1. The position of a following item cannot be worked out from that, so
    // just the items before it are kept.
    EXPECT_EQ(static_cast<TZQGONETSERSequenceObject&>(*negative).count(), 1);
}

TEST(WireCodec, NestingDepthIsCapped) {
    // The depth is the number of sequences wrapped around one null value, so nested(0) is the bare
    // null.
    auto nested = [](int depth) {
        QByteArray encoding = from_Hex("05 00000000");
        for (int i = 0; i < depth; ++i)
            encoding = seq(encoding);
        return encoding;
    };
    EXPECT_TRUE(TZQGONETSERCodeUtils::decodeSEROBJ(nested(TZQGONETSERCodeUtils::MaxDepth)));
    EXPECT_FALSE(TZQGONETSERCodeUtils::decodeSEROBJ(nested(TZQGONETSERCodeUtils::MaxDepth + 1)));
    // A body nested too deeply refuses the whole message rather than leaving only the body empty.
    EXPECT_FALSE(decode(frameOf(seq(kType0 + kHead2102 + nested(200) + kNull))).is_Decoded());
}

TEST(WireCodec, BuildRules) {
    using R = TZQGONETUtils::BuildResult;
    // One recorder serves the whole test, so the check for no frames covers the refused builds
    // together.
    FrameRecorder sender;
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, "x", 3), R::NothingToBuild);
    // Texts and types must pair up: two texts against three types build nothing, and neither do
    // two empty lists.
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, {"1", "2"}, {2, 2, 2}), R::NothingToBuild);
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, QStringList{}, QList<int>{}), R::NothingToBuild);
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, "12a", 2), R::NotDecimal);
    // One bad integer stops the whole build, although the string before it was fine.
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, {"1", "x"}, {4, 2}), R::NotDecimal);
    // Eleven nines do not fit into 32 bits, which is reported like text that is no number.
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 0, 1, "99999999999", 2), R::NotDecimal);
    EXPECT_TRUE(sender.frames.isEmpty());

    // A position of another value type is left out of the body.
    EXPECT_EQ(TZQGONETUtils::do_SendMsg(sender, 1, 7, {"5", "skip", "name"}, {2, 9, 4}), R::Built);
    ASSERT_EQ(sender.frames.size(), 1);
    const auto message = decode(sender.frames[0]);
    EXPECT_EQ(tlvjson::compact(tlvjson::to_Json(message.MSG_Body)), R"([{"i":5},{"s":"name"}])");
}

// Only the exact text "0" gives false. Other texts give true, among them the empty one, "00" and
// even "false".
TEST(WireCodec, BooleanTextRule) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"0", false}, {"1", true}, {"true", true}, {"", true}, {"00", true}, {"false", true}};
    for (const auto& c : cases) {
        const auto message = decode(TZQGONETUtils::crt_NormMsg(0, 1, c.text, 1));
        ASSERT_TRUE(message.is_Decoded());
        EXPECT_EQ(static_cast<TZQGONETSERBooleanObject&>(*message.MSG_Body).get_Value(), c.value)
            << '"' << c.text << '"';
    }
}

TEST(WireCodec, IncompleteMessageBuildsNoFrame) {
    TZQGONETSERMessage message;
    message.MSG_Type = TZQGONETUtils::crt_MsgType(0);
    // Starts at -1 so that the check below proves the call sets the size to 0 itself.
    int size = -1;
    EXPECT_TRUE(message.create_NETMessage(size).isEmpty());
    EXPECT_EQ(size, 0);
}
