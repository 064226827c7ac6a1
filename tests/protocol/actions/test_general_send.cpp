/*
 * Checks the sending side of the protocol: a transaction number and a list of strings go in, and
 * the bytes that reach the fixture's sent list must decode to a known message. A table pairs each
 * input with the JSON expected from the decoder, and the first two tests walk that same table,
 * once with complete parameters and once with the last one cut off. The remaining tests cover a
 * surplus parameter, unreadable numbers and a transaction that is sent without a parameter list.
 * Rejected input must leave sent empty.
 */
#include "ActionTestSupport.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

// Every sender of the game-independent messages, decoded by the independent
// Python codec and compared with the message it must be.
namespace {

struct SendCase {
    qint32 trsID;
    QStringList params;
    const char* expected; // [type, head, body, attachment] in tlv.py's JSON
};

// The head on the wire differs from the transaction number: 1010 goes out under head 110. A lone
// parameter becomes the whole body, as in 1801, while several are wrapped in a sequence. In 1811
// the text 0 becomes false, and both 1 and x become true. The last row needs the j delimiter
// because its text contains a parenthesis followed by a quote, which would end a plain raw string.
const QList<SendCase>& sendCases() {
    static const QList<SendCase> cases = {
        {1001, {"u1", "pw"}, R"([{"i":0},[{"i":1}],[{"s":"u1"},{"s":"pw"}],null])"},
        {1010, {"u2", "/7 hi"}, R"([{"i":0},[{"i":110}],[{"s":"u2"},{"s":"/7 hi"}],null])"},
        {1951, {}, R"([{"i":0},[{"i":2102}],{"i":1},null])"},
        {1952, {}, R"([{"i":0},[{"i":2104}],{"s":"me"},null])"},
        {1410, {"12", ""}, R"([{"i":0},[{"i":904}],[{"i":12},{"s":""}],null])"},
        {1400, {"12", "me"}, R"([{"i":0},[{"i":990}],[{"i":12},{"s":"me"}],null])"},
        {1402,
         {"-1", "me", "你好 <b>"},
         R"([{"i":2},[{"i":902}],[{"i":-1},{"s":"me"},{"s":"你好 <b>"}],null])"},
        {1401, {"5", "me", "7"}, R"([{"i":2},[{"i":901}],[{"i":5},{"s":"me"},{"i":7}],null])"},
        {1601, {"1001", "u3"}, R"([{"i":0},[{"i":120}],[{"i":1001},{"s":"u3"}],null])"},
        {1602, {"1004", "nick"}, R"([{"i":0},[{"i":122}],[{"i":1004},{"s":"nick"}],null])"},
        {1801, {"u4"}, R"([{"i":0},[{"i":140}],{"s":"u4"},null])"},
        {1802, {"u4"}, R"([{"i":0},[{"i":146}],{"s":"u4"},null])"},
        {1803, {"u4"}, R"([{"i":0},[{"i":142}],{"s":"u4"},null])"},
        {1804, {"u4"}, R"([{"i":0},[{"i":148}],{"s":"u4"},null])"},
        {1805, {"u5"}, R"([{"i":0},[{"i":401}],{"s":"u5"},null])"},
        {1806, {"u5", "100"}, R"([{"i":0},[{"i":403}],[{"s":"u5"},{"s":"100"}],null])"},
        {1810, {"me"}, R"([{"i":0},[{"i":202}],{"s":"me"},null])"},
        {1811,
         {"0", "1", "x", "", "0", "0", "1", "0"},
         R"([{"i":0},[{"i":201}],[{"b":false},{"b":true},{"b":true},{"b":true},{"b":false},{"b":false},{"b":true},{"b":false}],null])"},
        {1650, {"u6", "hi\rthere"}, R"([{"i":0},[{"i":151}],[{"s":"u6"},{"s":"hi\rthere"}],null])"},
        {1651, {"3", "u7"}, R"([{"i":0},[{"i":161}],[{"i":3},{"s":"u7"}],null])"},
        {1652, {"3", "u7"}, R"([{"i":0},[{"i":163}],[{"i":3},{"s":"u7"}],null])"},
        {1653, {"3", "u7"}, R"([{"i":0},[{"i":165}],[{"i":3},{"s":"u7"}],null])"},
        {2200, {"3", "u7"}, R"([{"i":0},[{"i":2000}],[{"i":3},{"s":"u7"}],null])"},
        {2201, {"u7"}, R"([{"i":0},[{"i":2002}],{"s":"u7"},null])"},
        {2202, {"u7"}, R"([{"i":0},[{"i":2004}],{"s":"u7"},null])"},
        {2203, {"3", "2"}, R"([{"i":0},[{"i":2006}],[{"i":3},{"i":2}],null])"},
        {2204,
         {"3", "me", "1", ""},
         R"([{"i":0},[{"i":2008}],[{"i":3},{"s":"me"},{"i":1},{"s":""}],null])"},
        {1403,
         {"8", "me", "(;B[pd])", "A:pd", "look"},
         R"j([{"i":0},[{"i":930}],[{"i":8},{"s":"me"},{"s":"(;B[pd])"},{"s":"A:pd"},{"s":"look"}],null])j"},
    };
    return cases;
}

using GeneralSend = ActionFixture;

} // namespace

TEST_F(GeneralSend, EverySenderWritesItsMessage) {
    QStringList hexFrames;
    for (const auto& c : sendCases()) {
        // Emptied for each row so that the size check below proves this row produced exactly one
        // frame.
        sent.clear();
        ASSERT_EQ(send(c.trsID, c.params), TZQGONETSendResult::Sent) << c.trsID;
        ASSERT_EQ(sent.size(), 1) << c.trsID;
        hexFrames.append(QString::fromLatin1(sent.front().toHex()));
    }
    // One Python call decodes the whole batch, and results are matched to rows by position, so the
    // sizes must agree before the loop indexes both lists.
    const QStringList decoded = tlvjson::run_Python("decode", hexFrames);
    ASSERT_EQ(decoded.size(), sendCases().size());
    for (qsizetype i = 0; i < decoded.size(); ++i)
        EXPECT_EQ(decoded[i], QString::fromUtf8(sendCases()[i].expected)) << sendCases()[i].trsID;
}

TEST_F(GeneralSend, OneParameterShortSendsNothing) {
    for (const auto& c : sendCases()) {
        // Nothing can be cut from an empty list. A row with one parameter goes on and is sent with
        // none.
        if (c.params.isEmpty())
            continue;
        EXPECT_EQ(send(c.trsID, c.params.mid(0, c.params.size() - 1)),
                  TZQGONETSendResult::WrongParameterCount)
            << c.trsID;
    }
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GeneralSend, UserCommandTakesExactlyTwoParameters) {
    EXPECT_EQ(send(1010, {"u2", "cmd", "extra"}), TZQGONETSendResult::WrongParameterCount);
    EXPECT_TRUE(sent.isEmpty());
}

// The parameter counts are right, so the number check is what refuses these. 99999999999 is all
// digits but lies above 2147483647, the largest signed 32-bit value, and is reported in the same
// way as 12a.
TEST_F(GeneralSend, NonDecimalNumberSendsNothingAndIsReported) {
    for (const auto& [id, params] :
         QList<std::pair<qint32, QStringList>>{{1410, {"12a", ""}},
                                               {1401, {"5", "me", "seven"}},
                                               {2203, {"3", ""}},
                                               {1402, {"99999999999", "me", "x"}}}) {
        EXPECT_EQ(send(id, params), TZQGONETSendResult::NotDecimal) << id;
    }
    EXPECT_TRUE(sent.isEmpty());
}

// An empty list is not the same as no list: 1002 is known to the overload without a list, 1001 to
// the one that takes a list. The single frame counted at the end must come from the first direct
// call, with null as its body.
TEST_F(GeneralSend, LogoutOnlyWithoutParameterList) {
    EXPECT_EQ(send(1002, {}), TZQGONETSendResult::UnknownTransaction);
    EXPECT_EQ(send(1002, {"me"}), TZQGONETSendResult::UnknownTransaction);
    EXPECT_TRUE(sent.isEmpty());

    EXPECT_EQ(TZQGONETTransActionRoot::do_SendTrs(ctx, 1002), TZQGONETSendResult::Sent);
    EXPECT_EQ(TZQGONETTransActionRoot::do_SendTrs(ctx, 1001),
              TZQGONETSendResult::UnknownTransaction);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(tlvjson::run_Python("decode", {QString::fromLatin1(sent.front().toHex())}),
              QStringList{R"([{"i":0},[{"i":2}],null,null])"});
}
