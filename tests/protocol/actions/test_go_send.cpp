/*
 * Drives the Go transactions with an id and a list of text parameters and checks which message
 * leaves. Frames written by a successful send collect in the fixture's sent list, and decodedSent
 * turns that list into JSON text through the Python codec, so the write and the check do not share
 * one implementation. Expected messages are matched by position, which makes the order of the
 * sends part of each comparison. Refused parameter lists are checked from both sides: the result
 * code, and a sent list that stays empty. The last two tests enter through the bean's request
 * methods instead of raw parameter lists.
 */
#include "ActionTestSupport.h"
#include "GoActionMocks.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

// Every Go sender, decoded by the independent Python codec and compared with
// the message it must be.
namespace {

// One accepted call and the message it must produce. For 1411, the items "room", "0", "pw" give
// type 0, head 903 and the body "room", false, "pw", with null as the attachment.
struct SendCase {
    qint32 trsID;
    // All items are text, and the transaction decides the type at each position. "7" usually
    // becomes the integer 7, the "0" of 1203 becomes false, and the "9000000000" of 1961 stays a
    // string.
    QStringList params;
    // Compared as plain text, not as parsed JSON, so spacing and key spelling must match the
    // codec's output exactly.
    const char* expected; // [type, head, body, attachment] in tlv.py's JSON
};

// The row order is the order in which the frames are sent, and results are matched to rows by
// index. The raw strings carry the delimiter j because some values, such as "(;SZ[19])", contain a
// closing parenthesis followed by a quote, which would end an undelimited raw string early.
const QList<SendCase>& sendCases() {
    // An id may appear more than once when its item count selects the form. 1006 with "0", "7"
    // answers under head 602, with twelve items it sends the terms under head 601, and with
    // thirteen the last item, "2", moves to the front of a 602 body. Item order and body order can
    // differ elsewhere too: 1100 takes 7, 1, 3, 15, 1200, 3 and writes 7, 1200, 3, [1, 3, 15]. The
    // surplus items of 1301 and 1201 are dropped, not refused.
    static const QList<SendCase> cases = {
        {1003, {"bob"}, R"j([{"i":0},[{"i":3}],{"s":"bob"},null])j"},
        {1004, {"2", "bob"}, R"j([{"i":1},[{"i":4}],[{"i":2},{"s":"bob"}],null])j"},
        {1411,
         {"room", "0", "pw"},
         R"j([{"i":0},[{"i":903}],[{"s":"room"},{"b":false},{"s":"pw"}],null])j"},
        {1412, {"7", "bob"}, R"j([{"i":0},[{"i":910}],[{"i":7},{"s":"bob"}],null])j"},
        {1006, {"0", "7"}, R"j([{"i":1},[{"i":602}],[{"i":0},{"i":7}],null])j"},
        {1006,
         {"7", "10", "30", "3", "2", "1", "19", "0", "3", "1", "13", "1"},
         R"j([{"i":0},[{"i":601}],[{"i":7},[{"i":10},{"i":30},{"i":3}],[{"i":2},{"i":1},{"i":19},{"i":0},{"i":3},{"b":true},{"i":13},{"i":1}]],null])j"},
        {1006,
         {"7", "10", "30", "3", "2", "1", "19", "0", "3", "1", "13", "1", "2"},
         R"j([{"i":1},[{"i":602}],[{"i":2},[{"i":7},[{"i":10},{"i":30},{"i":3}],[{"i":2},{"i":1},{"i":19},{"i":0},{"i":3},{"b":true},{"i":13},{"i":1}]]],null])j"},
        {1007, {"7", "bob"}, R"j([{"i":0},[{"i":605}],[{"i":7},{"s":"bob"}],null])j"},
        {1100,
         {"7", "1", "3", "15", "1200", "3"},
         R"j([{"i":0},[{"i":701}],[{"i":7},{"i":1200},{"i":3},[{"i":1},{"i":3},{"i":15}]],null])j"},
        {1101, {"7", "600", "2"}, R"j([{"i":0},[{"i":704}],[{"i":7},{"i":600},{"i":2}],null])j"},
        {1202, {"7"}, R"j([{"i":0},[{"i":712}],{"i":7},null])j"},
        {1102, {"7"}, R"j([{"i":0},[{"i":702}],{"i":7},null])j"},
        {1203, {"7", "0"}, R"j([{"i":1},[{"i":709}],[{"i":7},{"b":false}],null])j"},
        {1301, {"7", "1", "extra"}, R"j([{"i":0},[{"i":802}],[{"i":7},{"b":true}],null])j"},
        {1201, {"7", "x"}, R"j([{"i":0},[{"i":706}],{"i":7},null])j"},
        {1303,
         {"7", "2", "4", "5"},
         R"j([{"i":0},[{"i":803}],[{"i":7},[{"i":2},{"i":4},{"i":5}]],null])j"},
        {1310,
         {"7", "1", "4", "5"},
         R"j([{"i":0},[{"i":808}],[{"i":7},[{"i":1},{"i":4},{"i":5}]],null])j"},
        {1304, {"7"}, R"j([{"i":0},[{"i":804}],{"i":7},null])j"},
        {1305,
         {"7", "bob", "6.5"},
         R"j([{"i":0},[{"i":805}],[{"i":7},{"s":"bob"},{"s":"6.5"}],null])j"},
        {1306, {"7"}, R"j([{"i":0},[{"i":806}],{"i":7},null])j"},
        {1302, {"7"}, R"j([{"i":0},[{"i":807}],{"i":7},null])j"},
        {1950, {"7", "me"}, R"j([{"i":0},[{"i":2100}],[{"i":7},{"s":"me"}],null])j"},
        {2150, {"7"}, R"j([{"i":0},[{"i":1203}],{"i":7},null])j"},
        {1902, {"7", "1"}, R"j([{"i":1},[{"i":612}],[{"i":7},{"b":true}],null])j"},
        {1903, {"7", "0"}, R"j([{"i":1},[{"i":614}],[{"i":7},{"b":false}],null])j"},
        {1912, {"7", "1"}, R"j([{"i":1},[{"i":622}],[{"i":7},{"b":true}],null])j"},
        {1913, {"7", "1"}, R"j([{"i":1},[{"i":624}],[{"i":7},{"b":true}],null])j"},
        {1922, {"7", "1"}, R"j([{"i":1},[{"i":632}],[{"i":7},{"b":true}],null])j"},
        {1923, {"7", "1"}, R"j([{"i":1},[{"i":634}],[{"i":7},{"b":true}],null])j"},
        {1901, {"7"}, R"j([{"i":0},[{"i":616}],{"i":7},null])j"},
        {1941, {"7"}, R"j([{"i":0},[{"i":616}],{"i":7},null])j"},
        {1960, {"7"}, R"j([{"i":0},[{"i":415}],{"i":7},null])j"},
        {1961,
         {"7", "2", "9000000000"},
         R"j([{"i":0},[{"i":411}],[{"i":7},{"i":2},{"s":"9000000000"}],null])j"},
        {2301, {"9"}, R"j([{"i":0},[{"i":1250}],{"i":9},null])j"},
        {2302, {"9"}, R"j([{"i":0},[{"i":1278}],{"i":9},null])j"},
        {2303, {"9"}, R"j([{"i":0},[{"i":1252}],{"i":9},null])j"},
        {2304, {"9"}, R"j([{"i":0},[{"i":1254}],{"i":9},null])j"},
        {2305, {"9"}, R"j([{"i":0},[{"i":1256}],{"i":9},null])j"},
        {2306, {"9"}, R"j([{"i":0},[{"i":1258}],{"i":9},null])j"},
        {2307, {"9"}, R"j([{"i":0},[{"i":1260}],{"i":9},null])j"},
        {2309, {"9"}, R"j([{"i":0},[{"i":1264}],{"i":9},null])j"},
        {2310, {"9"}, R"j([{"i":0},[{"i":1266}],{"i":9},null])j"},
        {2313, {"9"}, R"j([{"i":0},[{"i":1272}],{"i":9},null])j"},
        {2315, {"9"}, R"j([{"i":0},[{"i":1276}],{"i":9},null])j"},
        {2308, {"9", "42"}, R"j([{"i":0},[{"i":1262}],[{"i":9},{"i":42}],null])j"},
        {2311,
         {"9", "2", "3", "4"},
         R"j([{"i":0},[{"i":1268}],[{"i":9},[{"i":2},{"i":3},{"i":4}]],null])j"},
        {2312,
         {"9", "AB", "3", "4"},
         R"j([{"i":0},[{"i":1270}],[{"i":9},[{"s":"AB"},{"i":3},{"i":4}]],null])j"},
        {2314, {"9", "bob"}, R"j([{"i":0},[{"i":1274}],[{"i":9},{"s":"bob"}],null])j"},
        {1501,
         {"lesson", "yes", "0", "pw"},
         R"j([{"i":0},[{"i":1001}],[{"s":"lesson"},{"b":true},{"b":false},{"s":"pw"}],null])j"},
        {1502,
         {"5", "1", "2", "3"},
         R"j([{"i":0},[{"i":1002}],[{"i":5},[{"i":1},{"i":2},{"i":3}]],null])j"},
        {1503,
         {"5", "A", "2", "3"},
         R"j([{"i":0},[{"i":1003}],[{"i":5},[{"s":"A"},{"i":2},{"i":3}]],null])j"},
        {1504, {"5"}, R"j([{"i":0},[{"i":1004}],{"i":5},null])j"},
        {1505, {"5"}, R"j([{"i":0},[{"i":1005}],{"i":5},null])j"},
        {1506, {"5"}, R"j([{"i":0},[{"i":1006}],{"i":5},null])j"},
        {1507, {"5"}, R"j([{"i":0},[{"i":1007}],{"i":5},null])j"},
        {1508, {"5"}, R"j([{"i":0},[{"i":1008}],{"i":5},null])j"},
        {1509, {"5"}, R"j([{"i":0},[{"i":1009}],{"i":5},null])j"},
        {1510, {"5", "30"}, R"j([{"i":0},[{"i":1010}],[{"i":5},{"i":30}],null])j"},
        {1511, {"5", "13"}, R"j([{"i":0},[{"i":1011}],[{"i":5},{"i":13}],null])j"},
        {1512,
         {"5", "1", "120", "(;SZ[19])"},
         R"j([{"i":0},[{"i":1012}],[{"i":5},{"b":true},{"i":120},{"s":"(;SZ[19])"}],null])j"},
        {1513, {"5"}, R"j([{"i":0},[{"i":1013}],{"i":5},null])j"},
        {1514, {"5"}, R"j([{"i":0},[{"i":1014}],{"i":5},null])j"},
        {1515, {"5", "19"}, R"j([{"i":0},[{"i":1015}],[{"i":5},{"i":19}],null])j"},
        {2001, {"relay", "pw"}, R"j([{"i":0},[{"i":1100}],[{"s":"relay"},{"s":"pw"}],null])j"},
        {2002,
         {"3", "bk", "1101", "9D", "wt", "1102", "8D", "final", "3600", "60", "3", "6.5",
          "round 1\rseoul"},
         R"j([{"i":0},[{"i":1102}],[{"i":3},{"s":"bk"},{"s":"1101"},{"s":"9D"},{"s":"wt"},{"s":"1102"},{"s":"8D"},{"s":"final"},{"i":3600},{"i":60},{"i":3},{"s":"6.5"},{"s":"round 1\rseoul"}],null])j"},
        {2003, {"3"}, R"j([{"i":0},[{"i":1104}],{"i":3},null])j"},
        {2004,
         {"3", "1", "15", "3", "3000", "3", "2900", "2"},
         R"j([{"i":0},[{"i":1106}],[{"i":3},[{"i":1},{"i":15},{"i":3}],[{"i":3000},{"i":3}],[{"i":2900},{"i":2}]],null])j"},
        {2005, {"3"}, R"j([{"i":0},[{"i":1108}],{"i":3},null])j"},
        {2006, {"3"}, R"j([{"i":0},[{"i":1107}],{"i":3},null])j"},
        {2007,
         {"3", "57", "good move"},
         R"j([{"i":0},[{"i":1109}],[{"i":3},{"i":57},{"s":"good move"}],null])j"},
        {2008, {"3", "B+R", ""}, R"j([{"i":0},[{"i":1110}],[{"i":3},{"s":"B+R"},{"s":""}],null])j"},
        {2009, {"3"}, R"j([{"i":0},[{"i":1112}],{"i":3},null])j"},
        {2010, {"3"}, R"j([{"i":0},[{"i":1114}],{"i":3},null])j"},
        {2011, {"3"}, R"j([{"i":0},[{"i":1115}],{"i":3},null])j"},
        {2012, {"3", "bob"}, R"j([{"i":0},[{"i":1117}],[{"i":3},{"s":"bob"}],null])j"},
        {2020,
         {"3", "live", "1", "pw"},
         R"j([{"i":0},[{"i":1120}],[{"i":3},{"s":"live"},{"b":true},{"s":"pw"}],null])j"},
        {2021, {"40", "15", "57"}, R"j([{"i":0},[{"i":1127}],[{"i":40},{"i":15},{"i":57}],null])j"},
        {2022,
         {"40", "2", "3", "4"},
         R"j([{"i":0},[{"i":1129}],[{"i":40},[{"i":2},{"i":3},{"i":4}]],null])j"},
        {2023,
         {"40", "C", "3", "4"},
         R"j([{"i":0},[{"i":1131}],[{"i":40},[{"s":"C"},{"i":3},{"i":4}]],null])j"},
        {2024, {"40"}, R"j([{"i":0},[{"i":1133}],{"i":40},null])j"},
        {2027, {"40"}, R"j([{"i":0},[{"i":1139}],{"i":40},null])j"},
        {2025, {"40", "12"}, R"j([{"i":0},[{"i":1135}],[{"i":40},{"i":12}],null])j"},
        {2026, {"40", "12"}, R"j([{"i":0},[{"i":1137}],[{"i":40},{"i":12}],null])j"},
        {2028, {"40", "12"}, R"j([{"i":0},[{"i":1141}],[{"i":40},{"i":12}],null])j"},
        {2029, {"40", "12"}, R"j([{"i":0},[{"i":1143}],[{"i":40},{"i":12}],null])j"},
        {2030, {"40", "12"}, R"j([{"i":0},[{"i":1145}],[{"i":40},{"i":12}],null])j"},
        {2031, {"40", "12"}, R"j([{"i":0},[{"i":1147}],[{"i":40},{"i":12}],null])j"},
        {2032,
         {"40", "57", "me", "(;B[pd])", "A:pd", "look"},
         R"j([{"i":0},[{"i":1149}],[{"i":40},{"i":57},{"s":"me"},{"s":"(;B[pd])"},{"s":"A:pd"},{"s":"look"}],null])j"},
        {2033, {"3", "40"}, R"j([{"i":0},[{"i":1153}],[{"i":3},{"i":40}],null])j"},
        {2034, {"3", "40"}, R"j([{"i":0},[{"i":1155}],[{"i":3},{"i":40}],null])j"},
        {2035, {"3", "40"}, R"j([{"i":0},[{"i":1160}],[{"i":3},{"i":40}],null])j"},
        {2036, {"3", "40"}, R"j([{"i":0},[{"i":1326}],[{"i":3},{"i":40}],null])j"},
        {1701, {"bob", "2"}, R"j([{"i":0},[{"i":125}],[{"s":"bob"},{"i":2}],null])j"},
        {1702,
         {"1003", "", "5", "0"},
         R"j([{"i":0},[{"i":130}],[{"i":1003},{"s":""},{"i":5},{"i":0}],null])j"},
        {1703, {"g77"}, R"j([{"i":0},[{"i":128}],{"s":"g77"},null])j"},
        {1704, {"5", "g77"}, R"j([{"i":0},[{"i":1030}],[{"i":5},{"s":"g77"}],null])j"},
        {2100,
         {"2", "joseki", "1"},
         R"j([{"i":0},[{"i":170}],[{"i":2},{"s":"joseki"},{"i":1}],null])j"},
        {2101, {"c9", "pw"}, R"j([{"i":0},[{"i":172}],[{"s":"c9"},{"s":"pw"}],null])j"},
        {2110,
         {"2", "lesson", "1"},
         R"j([{"i":0},[{"i":180}],[{"i":2},{"s":"lesson"},{"i":1}],null])j"},
        {2111, {"v9", "pw"}, R"j([{"i":0},[{"i":182}],[{"s":"v9"},{"s":"pw"}],null])j"},
        {2500,
         {"1001", "bob", "5", "0"},
         R"j([{"i":0},[{"i":1400}],[{"i":1001},{"s":"bob"},{"i":5},{"i":0}],null])j"},
        {2501,
         {"1001", "bob", "5", "1"},
         R"j([{"i":0},[{"i":1402}],[{"i":1001},{"s":"bob"},{"i":5},{"i":1}],null])j"},
        {2502, {"5", "r1"}, R"j([{"i":0},[{"i":1404}],[{"i":5},{"s":"r1"}],null])j"},
        {2503, {"-2", "g77"}, R"j([{"i":0},[{"i":1406}],[{"i":-2},{"s":"g77"}],null])j"},
        {2504, {"-2", "r1"}, R"j([{"i":0},[{"i":1408}],[{"i":-2},{"s":"r1"}],null])j"},
        {2505, {"-2", "b1"}, R"j([{"i":0},[{"i":1410}],[{"i":-2},{"s":"b1"}],null])j"},
    };
    return cases;
}

// GoogleTest builds a new GoSend object for each TEST_F, so a helper here can work on the
// fixture's state without resetting it first.
struct GoSend : ActionFixture {
    // The frames sent so far, decoded by tlv.py.
    QStringList decodedSent() {
        // Frames are binary, so each one is passed on as hex text. The sent list is only read
        // here, not emptied; a second call would decode the earlier frames again along with the
        // new ones.
        QStringList hex;
        for (const auto& frame : sent)
            hex.append(QString::fromLatin1(frame.toHex()));
        // The whole list goes over in one call. Callers rely on getting one line back per frame,
        // in the order sent.
        return tlvjson::run_Python("decode", hex);
    }
};

// A bean whose requests go through the fixture's context.
struct RequestBean : MockGoTrsBean {
    // The mock keeps a reference to ctx, not a copy, so the context must outlive the bean. The
    // tests meet this by making the bean a local of the test body and passing the fixture's
    // context.
    explicit RequestBean(const TZQGONETActionContext& ctx) {
        ON_CALL(*this, get_NetContext).WillByDefault(::testing::ReturnRef(ctx));
        // This expectation names no action, so calls fall through to the ON_CALL default above. It
        // allows any number of calls, including none, and keeps gMock from reporting them as
        // uninteresting.
        EXPECT_CALL(*this, get_NetContext).Times(::testing::AnyNumber());
    }
};

} // namespace

TEST_F(GoSend, EverySenderWritesItsMessage) {
    // Stops at the first refused row, since a missing frame would shift all later ones against
    // their expected messages.
    for (const auto& c : sendCases())
        ASSERT_EQ(send(c.trsID, c.params), TZQGONETSendResult::Sent) << c.trsID;
    const QStringList decoded = decodedSent();
    // The loop below indexes both lists with the same i, so unequal sizes must end the test here.
    ASSERT_EQ(decoded.size(), sendCases().size());
    // A mismatch does not end the loop, so one run reports all wrong messages, each with its
    // transaction id.
    for (qsizetype i = 0; i < decoded.size(); ++i)
        EXPECT_EQ(decoded[i], QString::fromUtf8(sendCases()[i].expected)) << sendCases()[i].trsID;
}

// Only the absence of Sent is required, because the rows fail for different reasons: too few
// items, too many, or a first item that selects no form.
TEST_F(GoSend, ListsOfAShapeNoFormTakesSendNothing) {
    // The same twelve items that 1006 accepts in the table. Cutting them to eleven leaves the item
    // count as the only thing wrong.
    const QStringList terms12 = {"7", "10", "30", "3", "2", "1", "19", "0", "3", "1", "13", "1"};
    // Thirteen items in the layout of 2002, with digits at indexes 0, 8, 9 and 10 where the table
    // row has its integers. The twelve and fourteen item variants therefore fail on their count,
    // not on a badly formed number.
    const QStringList info13 = {"3", "a", "b", "c", "d", "e", "f", "g", "1", "2", "3", "h", "i"};
    const QList<std::pair<qint32, QStringList>> cases = {
        {1003, {}},
        {1006, {"2", "7"}}, // neither accept nor cancel
        {1006, {"x", "7"}},
        {1006, {"0", "7", "1"}},
        {1006, terms12.mid(0, 11)},
        {1100, {"7", "1", "3", "15", "1200"}},
        {1102, {"7", "1", "x"}},
        {1203, {"7", "1", "x"}},
        {1202, {}},
        {1305, {"7", "bob"}},
        {1922, {"7"}},
        {1961, {"7", "2"}},
        {2308, {"9"}},
        {2311, {"9", "2", "3"}},
        {2312, {"9", "A", "3"}},
        {1501, {"d", "1", "0"}},
        {1512, {"5", "1", "120"}},
        {1515, {"5"}},
        {2001, {"relay"}},
        {2001, {"relay", "pw", "x"}},
        {2002, info13.mid(0, 12)},
        {2002, info13 + QStringList{"j"}},
        {2004, {"3", "1", "15", "3", "3000", "3", "2900"}},
        {2020, {"3", "live", "1"}},
        {2021, {"40", "15"}},
        {2025, {"40", "12", "1"}},
        {2032, {"40", "57", "me", "r", "m"}},
        {2036, {"3"}},
        {1702, {"1003", "", "5"}},
        {2503, {"-2", "g", "x"}},
        {2111, {"v9"}},
    };
    // Several rows share an id, so the item count is printed as well to tell them apart.
    for (const auto& [id, params] : cases)
        EXPECT_NE(send(id, params), TZQGONETSendResult::Sent) << id << " " << params.size();
    // A refusal must come before anything is written; one partial frame from any row above would
    // show up here.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GoSend, RequestAndAnswerFormsFollowTheItemCount) {
    // A request id with an answer's items sends the answer, and the reverse.
    ASSERT_EQ(send(1003, {"0", "bob"}), TZQGONETSendResult::Sent);
    // The mirror case: 1004 belongs to the answer, yet a lone name produces the request with head
    // 3, just as two items under 1003 produced the answer with head 4.
    ASSERT_EQ(send(1004, {"bob"}), TZQGONETSendResult::Sent);
    // With one item 1301 writes head 801 and a bare 7 as body; with a second item, as in the
    // table, it writes head 802 and a pair.
    ASSERT_EQ(send(1301, {"7"}), TZQGONETSendResult::Sent);
    EXPECT_EQ(decodedSent(), (QStringList{R"([{"i":1},[{"i":4}],[{"i":0},{"s":"bob"}],null])",
                                          R"([{"i":0},[{"i":3}],{"s":"bob"},null])",
                                          R"([{"i":0},[{"i":801}],{"i":7},null])"}));
}

// The amount travels as a string, so its text has to be checked rather than merely converted.
// Signs, spaces and exponents are refused, and so is an empty amount. A minus sign is no general
// error: 2503 accepts -2 in its integer field.
TEST_F(GoSend, StakeAmountsAreDecimalDigits) {
    for (const QString amount : {"", "-5", "1e3", " 10", "+7", "12x", "9223372036854775808"})
        EXPECT_EQ(send(1961, {"7", "1", amount}), TZQGONETSendResult::NotDecimal)
            << amount.toStdString();
    EXPECT_TRUE(sent.isEmpty());
    // The largest signed 64-bit value still passes, while the list above ends with the value one
    // higher. This must follow the empty check, because it adds a frame.
    EXPECT_EQ(send(1961, {"7", "1", "9223372036854775807"}), TZQGONETSendResult::Sent);
}

// The item counts are right here, so the refusal must come from the content, and the exact result
// code is required. The bad item of 1006 is its last, which shows that eleven good items before it
// cause no partial message. For 2031 an empty text is not taken as zero.
TEST_F(GoSend, NonDecimalNumbersSendNothing) {
    for (const auto& [id, params] : QList<std::pair<qint32, QStringList>>{
             {1100, {"7", "b", "3", "15", "1200", "3"}},
             {1006, {"7", "10", "30", "3", "2", "1", "19", "0", "3", "1", "13", "one"}},
             {2031, {"40", ""}},
             {2500, {"1001", "bob", "5", "1.5"}}})
        EXPECT_EQ(send(id, params), TZQGONETSendResult::NotDecimal) << id;
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(GoSend, BeanRequestsPutTheirParametersInTransactionOrder) {
    RequestBean bean(ctx);
    // One text of the diagram is left unset. It must still hold its place in the body as an empty
    // string, between the record and the note, where the 2032 table row has "A:pd".
    ZQMornaSmcDgm_Info diagram;
    diagram.sdgm_stdidx = 57;
    diagram.sdgm_usid = "me";
    diagram.sdgm_qpinfo = "(;B[pd])";
    diagram.sdgm_note = "look";
    // The method's argument order differs from the body's: 40, 3, 4, 2 must arrive as 40, [2, 3,
    // 4], with the last argument moved ahead of the two before it. The mark "C" in the next call
    // moves the same way.
    EXPECT_EQ(bean.dts_GOAppBOCMngGoStep(40, 3, 4, 2), TZQGONETSendResult::Sent);
    EXPECT_EQ(bean.dts_GOAppBOCMngAddMark(40, 3, 4, "C"), TZQGONETSendResult::Sent);
    EXPECT_EQ(bean.dts_GOAppBOCMngScmDgm(40, diagram), TZQGONETSendResult::Sent);
    // The last two arguments trade places, so 2, 5 is written as 5, 2. Two different values are
    // needed to notice a missing swap.
    EXPECT_EQ(bean.dts_GOSclAppQPLIST(1003, "", 2, 5), TZQGONETSendResult::Sent);
    EXPECT_EQ(bean.dts_GOAppVRGmGoSt(3, 1, 15, 3, 3000, 3, 2900, 2), TZQGONETSendResult::Sent);
    EXPECT_EQ(bean.dts_GoAppCrtVRBocRoom(3, "live", false, "pw"), TZQGONETSendResult::Sent);
    EXPECT_EQ(
        decodedSent(),
        (QStringList{
            R"([{"i":0},[{"i":1129}],[{"i":40},[{"i":2},{"i":3},{"i":4}]],null])",
            R"([{"i":0},[{"i":1131}],[{"i":40},[{"s":"C"},{"i":3},{"i":4}]],null])",
            R"j([{"i":0},[{"i":1149}],[{"i":40},{"i":57},{"s":"me"},{"s":"(;B[pd])"},{"s":""},{"s":"look"}],null])j",
            R"([{"i":0},[{"i":130}],[{"i":1003},{"s":""},{"i":5},{"i":2}],null])",
            R"([{"i":0},[{"i":1106}],[{"i":3},[{"i":1},{"i":15},{"i":3}],[{"i":3000},{"i":3}],[{"i":2900},{"i":2}]],null])",
            R"([{"i":0},[{"i":1120}],[{"i":3},{"s":"live"},{"b":false},{"s":"pw"}],null])"}));
}

// The first argument picks the transaction. A value of -1 leads to heads 1406, 1408 and 1410,
// which the table ties to 2503, 2504 and 2505, while 0 or 5 leads to the ordinary request where
// one exists.
TEST_F(GoSend, RecordRequestsOfTheRecordViewerUseTheirOwnTransactions) {
    RequestBean bean(ctx);
    // Takes the oldest frame off the list, so each call must follow a send that produced one.
    // Alternating the two keeps the list at a single frame and leaves it empty at the end.
    const auto headOf = [this] {
        const QByteArray frame = sent.takeFirst();
        // The message is built on a view that does not own its bytes, which is why the frame is
        // held in a local until the head has been read.
        return TZQGONETSERMessage(QByteArrayView(frame)).get_Head_Operation();
    };
    EXPECT_EQ(bean.dts_GOSclAppQPINFO(5, "g"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1030);
    // Pins the boundary: 0 is handled like a positive value and keeps head 1030; only the -1 below
    // switches to 1406.
    EXPECT_EQ(bean.dts_GOSclAppQPINFO(0, "g"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1030);
    EXPECT_EQ(bean.dts_GOSclAppQPINFO(-1, "g"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1406);
    EXPECT_EQ(bean.dts_GOAppVRGmQPInfo(5, "r"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1404);
    EXPECT_EQ(bean.dts_GOAppVRGmQPInfo(-1, "r"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1408);
    EXPECT_EQ(bean.dts_GOAppBocQPInfo(-1, "b"), TZQGONETSendResult::Sent);
    EXPECT_EQ(headOf(), 1410);
    // A broadcast's record is only the record viewer's.
    EXPECT_NE(bean.dts_GOAppBocQPInfo(5, "b"), TZQGONETSendResult::Sent);
    // The earlier frames were all taken by headOf, so anything left would come from the refused
    // call or from a request that wrote more than one frame.
    EXPECT_TRUE(sent.isEmpty());
}
