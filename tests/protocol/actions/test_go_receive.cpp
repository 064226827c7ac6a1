/*
 * Checks the receiving side of the protocol for Go: each test lists messages as JSON text together
 * with the mock calls and the error number they must cause. The run method has the Python codec
 * turn the texts into frames, decodes them with the program's own message class and routes them
 * through the fixture to two strict mocks, go and bean. Expectations are set and verified one case
 * at a time, so a missing call is reported with its message. The builders and sample values at the
 * top supply both the wire text and the values it must turn into.
 */
#include "ActionTestSupport.h"
#include "GoActionMocks.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

#include <functional>

using ::testing::_;
using ::testing::Mock;
using ::testing::Truly;

// Every Go receive rule, fed frames that the independent Python codec built.
namespace {

// tlv.py's JSON, written the way the messages list their items.
namespace j {
QString I(qint64 v) {
    return QString(R"({"i":%1})").arg(v);
}
// The text is inserted without escaping, so a quote or backslash in v would break the JSON. The
// samples used here contain neither.
QString S(const QString& v) {
    return QString(R"({"s":"%1"})").arg(v);
}
QString B(bool v) {
    return v ? R"({"b":true})" : R"({"b":false})";
}
const QString Null = "null";
// An empty list gives an empty sequence, which the rules treat differently from an item that is
// absent. A sequence of one item also differs from the bare item, as the 1101 cases show.
QString Seq(const QStringList& items) {
    return "[" + items.join(',') + "]";
}
// The head sits in a sequence of its own, and the attachment is null throughout. For example,
// msg(0, 712, I(7)) gives type 0, head 712 and the bare number 7 as the body.
QString msg(int type, int head, const QString& body) {
    return Seq({I(type), Seq({I(head)}), body, Null});
}
// The terms of every test game, and the two moves and one mark of every list.
const QString Terms = Seq(
    {I(7), Seq({I(10), I(30), I(3)}), Seq({I(2), I(1), I(19), I(0), I(3), B(true), I(13), I(1)})});
// On the wire a stone's first item comes before its coordinates, but TZQGoStone takes it last: 1,
// 3, 15 here is TZQGoStone(3, 15, 1) in TestMoves. Change the two together.
const QString Moves = Seq({Seq({I(1), I(3), I(15)}), Seq({I(2), I(4), I(4)})});
// Must turn into TestMarks, where the position 2, 3 comes first and just the letter A is kept of
// the text AB.
const QString Marks = Seq({Seq({S("AB"), I(2), I(3)})});
const QString Users = Seq({S("u1"), S("u2")});
// The 12 items of the game information block, to be spliced into a body.
const QString Info = QStringList{S("bk"),    S("1101"), S("9D"), S("wt"), S("1102"), S("8D"),
                                 S("final"), I(3600),   I(60),   I(3),    S("6.5"),  S("note")}
                         .join(',');
// A clock travels as a nested pair, while the handlers receive its two numbers unpacked.
QString Clock(int time, int count) {
    return Seq({I(time), I(count)});
}
// One diagram row in wire order. Its five items must stay in step with the fields set in testRow.
const QString Row = Seq({I(57), S("d1"), S("(;B[pd])"), S("A:pd"), S("look")});
} // namespace j

// Lists the fields in the order Terms sends them: the group 10, 30, 3 first, then the eight items
// from 2 to the final 1. The leading 7 of Terms is the room number, which the handlers get as an
// argument of its own, so it is not checked here.
bool isTestRule(const TZQGOGameRuleInfo& r) {
    return r.time_base == 10 && r.time_sec == 30 && r.time_count == 3 && r.game_type == 2 &&
           r.game_rule == 1 && r.game_road == 19 && r.yield_count == 0 && r.regt_count == 3 &&
           r.orbit_judge && r.white_yield == 13 && r.stone_col == 1;
}
// Truly wraps the predicate as a matcher, so the rule can be compared inside EXPECT_CALL without
// an equality operator for the struct.
const auto TestRule = Truly(isTestRule);
const QList<TZQGoStone> TestMoves = {TZQGoStone(3, 15, 1), TZQGoStone(4, 4, 2)};
const QList<Stone_Mark> TestMarks = {Stone_Mark{2, 3, QChar('A'), 0}};
const QStringList TestUsers = {"u1", "u2"};
// Covers the 12 items of Info. The result field is not part of that block and is left out; the
// broadcast test has its own matcher for it.
const auto TestInfo = Truly([](const ZQGO_GAMEINFO& g) {
    return g.bk_name == "bk" && g.bk_faceid == "1101" && g.bk_level == "9D" && g.wt_name == "wt" &&
           g.wt_faceid == "1102" && g.wt_level == "8D" && g.gm_name == "final" &&
           g.gm_lmttm == 3600 && g.gm_lmtsec == 60 && g.gm_lmtsecct == 3 && g.gm_bkyet == "6.5" &&
           g.gm_otherinfo == "note";
});
// Expected form of Row. The sdgm_usid field keeps its default because Row carries no user; the
// broadcast test sets one on a copy.
ZQMornaSmcDgm_Info testRow() {
    ZQMornaSmcDgm_Info d;
    d.sdgm_stdidx = 57;
    d.sdgm_id = "d1";
    d.sdgm_qpinfo = "(;B[pd])";
    d.sdgm_admkinfo = "A:pd";
    d.sdgm_note = "look";
    return d;
}

// One message and its outcome. An expect that does nothing, together with error 0, means that the
// message must reach neither go nor bean.
struct Case {
    QString json;
    // A function rather than a ready expectation, because run must set it just before its own
    // frame is routed and verify it straight after. Expectations set while the list is built would
    // all be live at once and fail the first verification.
    std::function<void()> expect;
    int error = 0; // what the main window is shown, 0 for nothing
};

// StrictMock turns a call that no expectation covers into a failure, which is what gives the cases
// with an empty expect their meaning.
struct GoReceive : ActionFixture {
    ::testing::StrictMock<MockGoMainForm> go;
    ::testing::StrictMock<MockGoTrsBean> bean;

    // Routing finds its handlers through ctx, so both mocks must be hooked in before the first
    // receive.
    GoReceive() {
        ctx.goMain = &go;
        ctx.goBean = &bean;
    }

    // Encodes every case with tlv.py, decodes the frames here and routes them.
    void run(const QList<Case>& cases) {
        QStringList lines;
        for (const auto& c : cases)
            lines.append(c.json);
        // All texts go to Python in a single call, and frame i belongs to case i.
        const QStringList frames = tlvjson::run_Python("encode", lines);
        // A failed ASSERT leaves run but not the test that called it, so a test that goes on after
        // run must guard its own checks.
        ASSERT_EQ(frames.size(), cases.size());
        for (qsizetype i = 0; i < cases.size(); ++i) {
            // Kept in a named variable because the QByteArrayView handed to the message does not
            // own the bytes; they must live until the message has been routed.
            const QByteArray frame = QByteArray::fromHex(frames[i].toLatin1());
            const TZQGONETSERMessage message{QByteArrayView(frame)};
            // Separates two kinds of failure: even the cases that expect error 1001 are
            // well-formed frames, so that error must come from the receive rule and not from
            // decoding.
            ASSERT_TRUE(message.is_Decoded()) << cases[i].json.toStdString();
            // GoogleMock needs expectations in place before the calls they describe, hence the
            // order expect, opt_Error, receive.
            cases[i].expect();
            if (cases[i].error)
                EXPECT_CALL(main, opt_Error(cases[i].error));
            receive(message);
            // Verifying after each frame reports a missing call with its JSON, and clearing keeps
            // this case's expectations from accepting a call made by the next one.
            ASSERT_TRUE(Mock::VerifyAndClearExpectations(&go)) << cases[i].json.toStdString();
            ASSERT_TRUE(Mock::VerifyAndClearExpectations(&bean)) << cases[i].json.toStdString();
            ASSERT_TRUE(Mock::VerifyAndClearExpectations(&main)) << cases[i].json.toStdString();
        }
    }
};

} // namespace

using namespace j;

// Several heads reorder their items on the way to the handler. A move under 701 arrives as 7,
// 1200, 3 and the stone 1, 3, 15, and is passed on as 7, 3, 15, 1, 1200, 3. Two heads can also
// share a handler name: 913 calls dotrs_CrtGameRoom with the room alone, and 107 calls the
// overload that also takes two names.
TEST_F(GoReceive, RequestsArrangementMovesAndCounting) {
    // Under 601 the first item chooses the outcome: 0 leads to dotrs_GMPlayOK, 1 to
    // dotrs_GMPlayCancel, and 2 carries new terms that go to the same handler as a proposal under
    // 602. For 606 the final true is not in the message but supplied by the rule.
    run({
        {msg(0, 4, S("bob")), [&] { EXPECT_CALL(go, dotrs_RecGMApply(QString("bob"))); }},
        {msg(1, 3, Seq({I(2), S("bob")})),
         [&] { EXPECT_CALL(go, dotrs_RecGMResponse(2, QString("bob"))); }},
        {msg(1, 10, S("bob")),
         [&] { EXPECT_CALL(go, dts_RecUsCNotRspGmAppByRmOvFw(QString("bob"))); }},
        {msg(1, 11, Seq({S("bob"), I(1)})),
         [&] { EXPECT_CALL(go, dts_RecRmOvFwByGmApp(QString("bob"), 1)); }},
        {msg(1, 913, I(7)), [&] { EXPECT_CALL(go, dotrs_CrtGameRoom(7)); }},
        {msg(2, 107, Seq({I(7), S("own"), S("ch")})),
         [&] { EXPECT_CALL(go, dotrs_CrtGameRoom(7, QString("own"), QString("ch"))); }},
        {msg(1, 920, Seq({I(7), I(3)})), [&] { EXPECT_CALL(go, dotrs_SetGmRmChallanger(7, 3)); }},
        {msg(0, 602, Terms), [&] { EXPECT_CALL(go, dotrs_ShowGmReqDlg(7, TestRule)); }},
        {msg(1, 601, Seq({I(0), I(7)})), [&] { EXPECT_CALL(go, dotrs_GMPlayOK(7)); }},
        {msg(1, 601, Seq({I(1), I(7)})), [&] { EXPECT_CALL(go, dotrs_GMPlayCancel(7)); }},
        {msg(1, 601, Seq({I(2), Terms})),
         [&] { EXPECT_CALL(go, dotrs_ShowGmReqDlg(7, TestRule)); }},
        {msg(0, 606, Seq({I(7), S("bob")})),
         [&] { EXPECT_CALL(go, dotrs_GMBegin(7, QString("bob"), true)); }},
        {msg(0, 701, Seq({I(7), I(1200), I(3), Seq({I(1), I(3), I(15)})})),
         [&] { EXPECT_CALL(go, dotrs_PlayGoStone(7, 3, 15, 1, 1200, 3)); }},
        {msg(0, 704, Seq({I(7), I(600), I(2)})),
         [&] { EXPECT_CALL(go, dotrs_PlayPassOne(7, 600, 2)); }},
        {msg(0, 712, I(7)), [&] { EXPECT_CALL(go, dotrs_GMTimeFlow(7)); }},
        {msg(0, 702, I(7)), [&] { EXPECT_CALL(go, dotrs_GMRegRequest(7)); }},
        {msg(1, 703, Seq({I(7), B(true)})), [&] { EXPECT_CALL(go, dotrs_GMRegResponse(7, true)); }},
        {msg(0, 708, I(7)), [&] { EXPECT_CALL(go, dotrs_GMStdOffRequest(7)); }},
        {msg(1, 709, Seq({I(7), B(false)})),
         [&] { EXPECT_CALL(go, dotrs_GMStdOffResponse(7, false)); }},
        {msg(0, 801, I(7)), [&] { EXPECT_CALL(go, dotrs_GMAPPCalcReq(7)); }},
        {msg(0, 802, Seq({I(7), B(true)})), [&] { EXPECT_CALL(go, dotrs_GMAPPCalcRsp(7, true)); }},
        {msg(0, 706, I(7)), [&] { EXPECT_CALL(go, dotrs_GMSurrend(7)); }},
        {msg(1, 830, I(7)), [&] { EXPECT_CALL(go, dotrs_GMNotValid(7)); }},
        {msg(0, 803, Seq({I(7), Seq({I(2), I(4), I(5)})})),
         [&] { EXPECT_CALL(go, dotrs_GMCalcDeadStone(7, 4, 5, 2)); }},
        {msg(0, 808, Seq({I(7), Seq({I(1), I(4), I(5)})})),
         [&] { EXPECT_CALL(go, dotrs_GMCalcDBAlive(7, 4, 5, 1)); }},
        {msg(0, 804, I(7)), [&] { EXPECT_CALL(go, dotrs_GMCalOVERReq(7)); }},
        {msg(0, 805, Seq({I(7), S("bob"), S("6.5")})),
         [&] { EXPECT_CALL(go, dotrs_GMCalResultReq(7, QString("bob"), QString("6.5"))); }},
        {msg(0, 806, I(7)), [&] { EXPECT_CALL(go, dotrs_GMCalAgreeRst(7)); }},
        {msg(0, 807, I(7)), [&] { EXPECT_CALL(go, dotrs_GMContinue(7)); }},
    });
}

// Tells silent drops from reported ones. A wrong type or an unknown answer code is ignored, while
// a known message with missing or wrongly typed items shows error 1001. Under 601 the items 9, 7
// are ignored, yet 9 alone is an error, so a missing room counts even when the code is unknown.
// Text is not converted: under 712 the room sent as the string 7 is refused. Head 107 is an
// exception, because one item short it is dropped in silence.
TEST_F(GoReceive, ShortForeignOrUnroutedPlayMessages) {
    const auto none = [] {};
    run({
        {msg(1, 602, Terms), none}, // an answer arrives as 601
        {msg(2, 602, Terms), none},
        {msg(0, 601, Seq({I(0), I(7)})), none},          // a proposal arrives as 602
        {msg(1, 601, Seq({I(9), I(7)})), none},          // unknown answer code
        {msg(1, 601, Seq({I(9)})), none, 1001},          // an answer without its room
        {msg(1, 601, Seq({I(2), I(7)})), none, 1001},    // counter-proposal without terms
        {msg(0, 602, Seq({I(7), Seq({})})), none, 1001}, // too few items
        {msg(2, 107, Seq({I(7), S("own")})), none},      // dropped without a word
        {msg(1, 802, Seq({I(7), B(true)})), none},       // the counting answer is type 0
        {msg(0, 802, Seq({I(7)})), none, 1001},
        {msg(0, 805, Seq({I(7), S("bob")})), none, 1001},
        {msg(0, 701, Seq({I(7), I(1200), I(3), Seq({I(1), I(3)})})), none, 1001},
        {msg(0, 712, S("7")), none, 1001},
        {msg(1, 4, S("bob")), none},
    });
}

// Heads 611 and 613 both end in dotrs_RecRMReGMQuery with 1, and 621 and 623 with 2. For 631 the
// items 7, 2 give the value 4, and for 633 the items 7, 0 give 3, so the second item is not passed
// on unchanged. Head 2101 is the one case here that needs both a handler call and an error, number
// 1.
TEST_F(GoReceive, ConnectionAndReGame) {
    // The nine items of a resumed game. The later 1201 cases send them with both lists empty,
    // which is accepted, and with the last list left out, which is error 1001.
    const QString continuation = Seq(
        {I(7), Clock(1200, 3), Clock(900, 2), S("bob"), B(true), S("amy"), Terms, Moves, Users});
    run({
        {msg(0, 2101, Null), [&] { EXPECT_CALL(go, dts_AbnormalDisConnect()); }, 1},
        {msg(0, 1200, Seq({I(7), S("bob"), S("Bob")})),
         [&] { EXPECT_CALL(go, dotrs_DisConnectSomeOne(7, QString("bob"), QString("Bob"))); }},
        {msg(0, 1204, Seq({I(7), S("bob"), S("Bob")})),
         [&] { EXPECT_CALL(go, dotrs_DisConnectUserGmLose(7, QString("bob"), QString("Bob"))); }},
        {msg(0, 1205, I(7)), [&] { EXPECT_CALL(go, dotrs_GmFailByDisconnect(7)); }},
        {msg(0, 1201, continuation),
         [&] {
             // Both clock pairs arrive unpacked, so 1200, 3 and 900, 2 become four arguments in a
             // row. The room number inside Terms is not passed a second time.
             EXPECT_CALL(bean,
                         dotrs_GoUsCmBackToGmSelf(7, 1200, 3, 900, 2, QString("bob"), true,
                                                  QString("amy"), TestRule, TestMoves, TestUsers));
         }},
        {msg(0, 1201,
             Seq({I(7), Clock(1200, 3), Clock(900, 2), S("bob"), B(true), S("amy"), Terms, Seq({}),
                  Seq({})})),
         [&] {
             // The wildcards stand for values the previous 1201 case has already checked; what
             // matters here is that two empty lists still lead to a call.
             EXPECT_CALL(bean, dotrs_GoUsCmBackToGmSelf(7, _, _, _, _, _, _, _, _,
                                                        QList<TZQGoStone>{}, QStringList{}));
         }},
        {msg(0, 1201,
             Seq({I(7), Clock(1200, 3), Clock(900, 2), S("bob"), B(true), S("amy"), Terms, Moves})),
         [] {}, 1001},
        {msg(0, 1202, Seq({I(7), S("own"), S("bob"), Clock(1200, 3), Clock(900, 2), S("own")})),
         [&] {
             // The clocks follow the first two names on the wire but precede all three names in
             // the call.
             EXPECT_CALL(bean, dotrs_GoUsCmBackToGmOther(7, 1200, 3, 900, 2, QString("own"),
                                                         QString("bob"), QString("own")));
         }},
        {msg(0, 611, I(7)), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 1)); }},
        {msg(0, 613, I(7)), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 1)); }},
        {msg(0, 621, I(7)), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 2)); }},
        {msg(0, 623, I(7)), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 2)); }},
        {msg(0, 631, Seq({I(7), I(2)})), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 4)); }},
        {msg(0, 633, Seq({I(7), I(0)})), [&] { EXPECT_CALL(go, dotrs_RecRMReGMQuery(7, 3)); }},
        {msg(1, 615, Seq({I(7), B(false)})),
         [&] { EXPECT_CALL(go, dotrs_RecCHRspReGM(7, false)); }},
        {msg(0, 617, I(7)), [&] { EXPECT_CALL(go, dotrs_RspReGM(7)); }},
        {msg(0, 618, Seq({I(7), S("bob")})),
         [&] { EXPECT_CALL(go, dotrs_RspReGM(7, QString("bob"))); }},
    });
}

// Stakes travel as text and are added up per user. The three rows of the first list hold u1 with
// 100, u2 with 5000000000 and u1 again with 250, so u1 ends at 350 and the total is 5000000350,
// more than 32 bits can hold.
TEST_F(GoReceive, BetsSumStakesAsSixtyFourBitNumbers) {
    // One side's record: two numbers, two texts and a list of pairs. It fills the bk_ fields, and
    // the shorter record inside state fills the wt_ ones.
    const QString player = Seq({I(3), I(1500), S("120"), S("3400"),
                                Seq({Seq({S("amy"), S("BC+3.5")}), Seq({S("cat"), S("odd")})})});
    // The first stake list belongs to black and the second, empty here, to white; the two records
    // follow in the same order.
    const QString state =
        Seq({I(7),
             Seq({Seq({S("u1"), S("One"), S("100")}), Seq({S("u2"), S("Two"), S("5000000000")}),
                  Seq({S("u1"), S("Again"), S("250")})}),
             Seq({}), player, Seq({I(4), I(900), S("1"), S("2"), Seq({})})});
    // Filled by the mock action during run and read after it, so it is declared outside the case
    // list.
    TZQGOBetInfo bets;
    // A complete 413 message in which the amount is the sole thing wrong. It is refused for -100,
    // and for 9999999999999999999, which exceeds 9223372036854775807, the largest signed 64-bit
    // value.
    const auto bad = [](const char* amount) {
        return msg(2, 413,
                   Seq({I(7), Seq({Seq({S("u1"), S("One"), S(amount)})}), Seq({}),
                        Seq({I(3), I(1), S("a"), S("b"), Seq({})}),
                        Seq({I(4), I(1), S("a"), S("b"), Seq({})})}));
    };
    // The second 414 case has the letter O inside its amount and is refused as a whole, although a
    // valid amount is handed on as text and not as a number.
    run({
        {msg(1, 416, Seq({I(7), S("880")})),
         [&] { EXPECT_CALL(go, dotrs_RspAppBet(7, QString("880"))); }},
        {msg(1, 412, Seq({I(7), S("780")})),
         [&] { EXPECT_CALL(go, dotrs_ResToBet(7, QString("780"))); }},
        {msg(2, 414, Seq({I(7), I(2), S("u1"), S("One"), S("100")})),
         [&] {
             EXPECT_CALL(
                 go, dotrs_GetRmBetInfoUpdt(7, 2, QString("u1"), QString("One"), QString("100")));
         }},
        {msg(2, 414, Seq({I(7), I(2), S("u1"), S("One"), S("1O0")})), [] {}, 1001},
        {msg(2, 413, state),
         [&] {
             // The handler gets a reference, so the value is copied out while the call is still
             // running.
             EXPECT_CALL(go, dotrs_GetRmBetInfo(7, _)).WillOnce([&](int, const TZQGOBetInfo& b) {
                 bets = b;
             });
         }},
        {bad("-100"), [] {}, 1001},
        {bad("9999999999999999999"), [] {}, 1001},
    });
    // Stops here if the 413 case did not reach the handler. Three rows make two entries because
    // both u1 rows share one.
    ASSERT_EQ(bets.black_BetInfo.size(), 2);
    EXPECT_EQ(bets.black_BetInfo["u1"].usmoney, "350");
    // The later u1 row carries the nickname Again; the one from the first row is kept.
    EXPECT_EQ(bets.black_BetInfo["u1"].usnick, "One");
    EXPECT_EQ(bets.get_BkBetTotal(), 5000000350LL);
    EXPECT_TRUE(bets.white_BetInfo.isEmpty());
    EXPECT_EQ(bets.bk_rank, 3);
    EXPECT_EQ(bets.bk_score, 1500);
    EXPECT_EQ(bets.bk_curlevscr, "120");
    EXPECT_EQ(bets.bk_totalscr, "3400");
    // Asserted before entries 0 and 1 are read, since indexing past the end of the list would be
    // invalid.
    ASSERT_EQ(bets.bk_ClrScore.size(), 2);
    EXPECT_EQ(bets.bk_ClrScore[0].us_nick, "amy");
    EXPECT_EQ(bets.bk_ClrScore[1].gm_result, "odd"); // not a result code: kept as it came
    EXPECT_EQ(bets.wt_rank, 4);
    EXPECT_TRUE(bets.wt_ClrScore.isEmpty());
}

// Head 721 is also tried with type 0 and must then be ignored. Mind the argument order:
// net_LKONGoStone takes time and count before the stone, as 7, 1200, 3, 3, 15, 1, whereas
// dotrs_PlayGoStone takes them after it. For 724 the user is the last item on the wire but the
// second argument of the call.
TEST_F(GoReceive, WatchersCopiesOnlyWithTypeTwo) {
    // This builder and the next two cover the body shapes that repeat from head to head; 721, 724
    // and 826 have shapes of their own and are spelled out.
    const auto user = [](int head) { return msg(2, head, Seq({I(7), S("bob")})); };
    const auto answer = [](int head) { return msg(2, head, Seq({I(7), S("bob"), B(true)})); };
    // Sends the stone 2, 4, 5, which the handlers receive as 4, 5, 2.
    const auto point = [](int head) { return msg(2, head, Seq({I(7), Seq({I(2), I(4), I(5)})})); };
    const QString bob = "bob";
    run({
        {msg(2, 721, Seq({I(7), I(1200), I(3), Seq({I(1), I(3), I(15)})})),
         [&] { EXPECT_CALL(go, net_LKONGoStone(7, 1200, 3, 3, 15, 1)); }},
        {msg(0, 721, Seq({I(7), I(1200), I(3), Seq({I(1), I(3), I(15)})})), [] {}},
        {user(722), [&] { EXPECT_CALL(go, net_LKONAppRegRet(7, bob)); }},
        {answer(723), [&] { EXPECT_CALL(go, net_LKONRespRegRet(7, bob, true)); }},
        {msg(2, 724, Seq({I(7), I(600), I(2), S("bob")})),
         [&] { EXPECT_CALL(go, net_LKONGoPass(7, bob, 600, 2)); }},
        {user(726), [&] { EXPECT_CALL(go, net_LKONGMSurrend(7, bob)); }},
        {user(728), [&] { EXPECT_CALL(go, net_LKONAppStdOff(7, bob)); }},
        {answer(729), [&] { EXPECT_CALL(go, net_LKONRespStdOff(7, bob, true)); }},
        {user(732), [&] { EXPECT_CALL(go, net_LKONGMTimeFlow(7, bob)); }},
        {user(821), [&] { EXPECT_CALL(go, net_LKONAPPCalc(7, bob)); }},
        {answer(822), [&] { EXPECT_CALL(go, net_LKONRespCalc(7, bob, true)); }},
        {point(823), [&] { EXPECT_CALL(go, net_LKONStoneMarkDead(7, 4, 5, 2)); }},
        {user(824), [&] { EXPECT_CALL(go, net_LKONCalcOver(7, bob)); }},
        {msg(2, 826, Seq({I(7), S("bob"), S("3")})),
         [&] { EXPECT_CALL(go, net_LKONCalcResult(7, bob, QString("3"))); }},
        {msg(2, 826, Seq({I(7), S("bob")})), [] {}, 1001},
        {user(827), [&] { EXPECT_CALL(go, net_LKONCancelCalc(7, bob)); }},
        {point(828), [&] { EXPECT_CALL(go, net_LKONStoneMarkDBAlive(7, 4, 5, 2)); }},
    });
}

// Apart from 906, these bodies do not open with the room number: the 7 in their calls is taken
// from the first item of Terms. Short messages are not all treated alike. Under 908 nine items are
// error 1001 but eight are ignored; 906 without its last name is ignored too, while 905 with three
// items is an error.
TEST_F(GoReceive, PlayRoomSnapshots) {
    // Joined without brackets so that longer messages can append to it. These nine items are the
    // common start: 908 adds one name, 1280 adds another name and a number, and 1281 two more
    // lists, for 10, 12 and 14 items.
    const QString over =
        QStringList{Terms, S("bk"), I(12), S("wt"), I(11), S("bob"), S("3.5"), Moves, Users}.join(
            ',');
    // Fourteen items in wire order, where each player's name is followed by its number: bk, 12,
    // wt, 11. The handler takes both names first and then both numbers.
    const QString bgn = Seq({Terms, Moves, Users, S("own"), S("ch"), S("bk"), I(12), S("wt"), I(11),
                             B(true), I(1200), I(900), I(3), I(2)});
    run({
        {msg(1, 906, Seq({I(7), Users, S("own")})),
         [&] { EXPECT_CALL(bean, dotrs_GoCrtLkOnGmRmRDY(7, TestUsers, QString("own"))); }},
        {msg(1, 906, Seq({I(7), Users})), [] {}},
        {msg(1, 905, bgn),
         [&] {
             EXPECT_CALL(bean, dotrs_GoCrtLkOnGmRmSAT(
                                   7, TestRule, TestMoves, TestUsers, QString("own"), QString("ch"),
                                   QString("bk"), QString("wt"), 12, 11, true, 1200, 900, 3, 2));
         }},
        {msg(1, 905, Seq({Terms, Moves, Users})), [] {}, 1001},
        {msg(1, 908, "[" + over + "," + S("own") + "]"),
         [&] {
             EXPECT_CALL(bean, dotrs_GoCrtLkOnGmRmOVR(7, TestRule, QString("bk"), QString("wt"), 12,
                                                      11, QString("bob"), QString("3.5"), TestMoves,
                                                      TestUsers, QString("own")));
         }},
        {msg(1, 908, "[" + over + "]"), [] {}, 1001},
        {msg(1, 908, Seq({Terms, S("bk"), I(12), S("wt"), I(11), S("bob"), S("3.5"), Moves})),
         [] {}},
        {msg(1, 1280, "[" + over + "," + S("own") + "," + S("holder") + "," + I(40) + "]"),
         [&] {
             // The wildcards cover the player names and the two result texts, which the 908 case
             // has checked for the same nine leading items.
             EXPECT_CALL(bean, dotrs_GoCrtLkOnGmRmRStdSng(7, TestRule, _, _, 12, 11, _, _,
                                                          TestMoves, TestUsers, QString("own"),
                                                          QString("holder"), 40));
         }},
        {msg(1, 1281,
             "[" + over + "," + S("own") + "," + S("holder") + "," + I(40) + "," + Moves + "," +
                 Marks + "]"),
         [&] {
             // TestMoves stands for two separate lists: the one in the shared start and the one
             // appended after the number 40.
             EXPECT_CALL(bean, dotrs_GoCrtLkOnGmRmRStdPly(
                                   7, TestRule, _, _, 12, 11, _, _, TestMoves, TestUsers,
                                   QString("own"), QString("holder"), 40, TestMoves, TestMarks));
         }},
        {msg(1, 1281,
             "[" + over + "," + S("own") + "," + S("holder") + "," + I(40) + "," + Seq({}) + "," +
                 Seq({Seq({S(""), I(1), I(1)})}) + "]"),
         [] {}, 1001},
        {msg(2, 607, Seq({S("bob"), S("amy"), Terms})),
         [&] {
             // The terms come last on the wire, but the room number inside them becomes the first
             // argument.
             EXPECT_CALL(bean,
                         dotrs_GoRecGmConsultLKON(7, QString("bob"), QString("amy"), TestRule));
         }},
        {msg(2, 607, Seq({S("bob"), S("amy")})), [] {}, 1001},
    });
}

// The type decides as much as the head does: 1249 is accepted as type 0 and ignored as type 1,
// while 1259 is the other way round. Heads 1251 and 1279 share fupan_RecToDiscuss and differ in
// the flag, true for the first and false for the second.
TEST_F(GoReceive, ReviewOperations) {
    // The mark under 1271 carries the text AB, but the handler gets the single character A. The
    // broadcast head 1132 is different and keeps its whole text.
    QList<Case> cases = {
        {msg(0, 1249, I(9)), [&] { EXPECT_CALL(go, fupan_RecCanDiscuss(9)); }},
        {msg(1, 1249, I(9)), [] {}},
        {msg(0, 1259, I(9)), [] {}},
        {msg(1, 1251, I(9)), [&] { EXPECT_CALL(go, fupan_RecToDiscuss(9, true)); }},
        {msg(1, 1279, I(9)), [&] { EXPECT_CALL(go, fupan_RecToDiscuss(9, false)); }},
        {msg(1, 1263, Seq({I(9), I(42)})), [&] { EXPECT_CALL(go, fupan_RecDSGoJump(9, 42)); }},
        {msg(1, 1269, Seq({I(9), Seq({I(2), I(3), I(4)})})),
         [&] { EXPECT_CALL(go, fupan_RecDSAddStone(9, 3, 4, 2)); }},
        {msg(1, 1271, Seq({I(9), Seq({S("AB"), I(3), I(4)})})),
         [&] { EXPECT_CALL(go, fupan_RecDSAddMark(9, 3, 4, QChar('A'))); }},
        {msg(1, 1271, Seq({I(9), Seq({S(""), I(3), I(4)})})), [] {}, 1001},
        {msg(1, 1275, Seq({I(9), S("bob")})),
         [&] { EXPECT_CALL(go, fupan_RecToOwnDiscuss(9, QString("bob"))); }},
    };
    // These nine carry nothing but the room number, so the head alone selects the handler.
    cases += {
        {msg(1, 1253, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSGoPres(9)); }},
        {msg(1, 1255, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSGoPres5(9)); }},
        {msg(1, 1257, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSGoStart(9)); }},
        {msg(1, 1259, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSGoNext(9)); }},
        {msg(1, 1261, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSGoNext5(9)); }},
        {msg(1, 1265, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSToStudyPlay(9)); }},
        {msg(1, 1267, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSToStudyOnly(9)); }},
        {msg(1, 1273, I(9)), [&] { EXPECT_CALL(go, fupan_RecDSClrMarks(9)); }},
        {msg(1, 1277, I(9)), [&] { EXPECT_CALL(go, fupan_RecUsOwnerRecPower(9)); }},
    };
    run(cases);
}

// dotrs_CrtStudyLookOnRM is expected with four different argument lists, one for each of the heads
// 1020 to 1023. The third argument splits them into pairs: a game text for 1021 and 1022, the
// number 13 for 1020 and 1023.
TEST_F(GoReceive, LessonRooms) {
    // Reaches the handler as 2, 3, 1 after the room number 5.
    const QString stone = Seq({I(1), I(2), I(3)});
    // The room and flag that open the four longest room messages. It has no brackets, so each case
    // must add them around the full body.
    const QString common = QStringList{I(5), B(true)}.join(',');
    // Heads 1002 to 1015 come as type 0, and the room messages from 1016 up as type 1. Head 1015
    // takes the bare room number: sent as the sequence 5, 19 it is error 1001.
    QList<Case> cases = {
        {msg(1, 1024, Seq({I(5), B(true)})),
         [&] { EXPECT_CALL(go, dotrs_CrtSchoolRoom(5, true)); }},
        {msg(1, 1016, Seq({I(5), S("kid"), I(4001)})),
         [&] { EXPECT_CALL(go, dotrs_CmUserToSCLRM(5, QString("kid"), 4001)); }},
        {msg(1, 1021,
             "[" + common + "," + S("(;SZ[19])") + "," + S("teach") + "," + I(4000) + "," + Users +
                 "," + I(-1) + "]"),
         [&] {
             EXPECT_CALL(go, dotrs_CrtStudyLookOnRM(5, true, QString("(;SZ[19])"), QString("teach"),
                                                    4000, TestUsers, -1));
         }},
        {msg(1, 1022,
             "[" + common + "," + S("(;SZ[19])") + "," + S("teach") + "," + I(4000) + "," +
                 Seq({}) + "," + I(8) + "," + Moves + "," + Marks + "]"),
         [&] {
             // An empty user list is accepted. The number after the users is passed through as it
             // is, 8 here and -1 in the case before.
             EXPECT_CALL(go, dotrs_CrtStudyLookOnRM(5, true, QString("(;SZ[19])"), QString("teach"),
                                                    4000, QStringList{}, 8, TestMoves, TestMarks));
         }},
        {msg(1, 1020,
             "[" + common + "," + I(13) + "," + S("teach") + "," + I(4000) + "," + Users + "," +
                 Moves + "," + Seq({}) + "]"),
         [&] {
             // The eighth item is an empty sequence, which looks the same on the wire whatever it
             // would hold. Under 1020 it must become a list of marks, under 1023 a second list of
             // stones, so the head fixes its type.
             EXPECT_CALL(go, dotrs_CrtStudyLookOnRM(5, true, 13, QString("teach"), 4000, TestUsers,
                                                    TestMoves, QList<Stone_Mark>{}));
         }},
        {msg(1, 1023,
             "[" + common + "," + I(13) + "," + S("teach") + "," + I(4000) + "," + Users + "," +
                 Moves + "," + Seq({}) + "," + Marks + "," + Marks + "]"),
         [&] {
             // Two lists of marks follow the two lists of stones. A bad mark in the first of them
             // refuses the whole message, as the next case shows.
             EXPECT_CALL(go, dotrs_CrtStudyLookOnRM(5, true, 13, QString("teach"), 4000, TestUsers,
                                                    TestMoves, QList<TZQGoStone>{}, TestMarks,
                                                    TestMarks));
         }},
        {msg(1, 1023,
             "[" + common + "," + I(13) + "," + S("teach") + "," + I(4000) + "," + Users + "," +
                 Moves + "," + Seq({}) + "," + Seq({Seq({S(""), I(0), I(0)})}) + "," + Marks + "]"),
         [] {}, 1001},
        {msg(0, 1002, Seq({I(5), stone})),
         [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoStone(5, 2, 3, 1)); }},
        {msg(0, 1003, Seq({I(5), Seq({S("Z9"), I(2), I(3)})})),
         [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoMark(5, 2, 3, QChar('Z'))); }},
        {msg(0, 1004, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmClrMark(5)); }},
        {msg(0, 1005, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoPres(5)); }},
        {msg(0, 1006, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoPres5(5)); }},
        {msg(0, 1007, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoStart(5)); }},
        {msg(0, 1008, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoNext(5)); }},
        {msg(0, 1009, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoNext5(5)); }},
        {msg(0, 1010, Seq({I(5), I(30)})), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmGoJump(5, 30)); }},
        {msg(0, 1011, Seq({I(5), I(13)})), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmRBdSz(5, 13)); }},
        {msg(0, 1012, Seq({I(5), S("(;SZ[9])")})),
         [&] { EXPECT_CALL(go, dotrs_SclLkOnRmLoadSGF(5, QString("(;SZ[9])"))); }},
        {msg(0, 1013, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmBgPlay(5)); }},
        {msg(0, 1014, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmEndPlay(5)); }},
        {msg(0, 1015, I(5)), [&] { EXPECT_CALL(go, dotrs_SclLkOnRmClrSGF(5)); }},
        {msg(0, 1015, Seq({I(5), I(19)})), [] {}, 1001},
    };
    run(cases);
}

// The shape of the body is part of the rule: under 1101 the bare number 3 is accepted, while the
// same number inside a sequence is error 1001. Heads 1106 and 1115 must lead to no handler call.
TEST_F(GoReceive, RelayedGameAnswers) {
    run({
        {msg(1, 1101, I(3)), [&] { EXPECT_CALL(bean, dts_GORspCrtVRGmRm(3)); }},
        {msg(1, 1101, Seq({I(3)})), [] {}, 1001},
        {msg(1, 1103, Seq({I(3), B(true)})),
         [&] { EXPECT_CALL(bean, dts_GORspUPVRGmInfo(3, true)); }},
        {msg(1, 1105, Seq({I(3), B(false)})),
         [&] { EXPECT_CALL(bean, dts_GORspVRGmStart(3, false)); }},
        {msg(1, 1111, Seq({I(3), B(true)})),
         [&] { EXPECT_CALL(bean, dts_GORspVRGmOver(3, true)); }},
        {msg(1, 1113, Seq({I(3), B(true)})),
         [&] { EXPECT_CALL(bean, dts_GORspVRGmSvQP(3, true)); }},
        {msg(1, 1118, Seq({I(3), S("bob")})),
         [&] { EXPECT_CALL(bean, dts_GORspVRGmAuzhBocUsid(3, QString("bob"))); }},
        {msg(1, 1116,
             "[" + I(3) + "," + Info + "," + I(2) + "," + B(true) + "," + S("B+R") + "," +
                 S("bob") + "," + Clock(1200, 3) + "," + Clock(900, 2) + "," + Moves + "]"),
         [&] {
             // The handler takes the items sorted by kind, with the wire order kept inside each
             // kind. The nine texts of Info, then B+R and bob, make 11 strings; the three numbers
             // of Info, then 2 and both clocks, make 8 integers; the flag and the moves stand
             // alone.
             EXPECT_CALL(bean,
                         VRGmCmAgn(3,
                                   QStringList{"bk", "1101", "9D", "wt", "1102", "8D", "final",
                                               "6.5", "note", "B+R", "bob"},
                                   QList<int>{3600, 60, 3, 2, 1200, 3, 900, 2}, true, TestMoves));
         }},
        {msg(1, 1106, I(3)), [] {}},
        {msg(1, 1115, I(3)), [] {}},
    });
}

// Messages that set up a room, 1121, 1157 and 1158, open with two numbers, 3 and 40. The others
// here carry just the 40, so that is the number their handlers get.
TEST_F(GoReceive, BroadcastRooms) {
    const ZQMornaSmcDgm_Info row = testRow();
    // Head 1150 names a user between the diagram id and its text, which a row in a list does not,
    // so its expected value needs a copy with that field set.
    ZQMornaSmcDgm_Info full = row;
    full.sdgm_usid = "boc";
    // Left without a closing bracket: each 1121 case adds its last item, if it has one, and then
    // closes the sequence.
    const QString created = "[" + I(3) + "," + I(40) + "," + Info + "," + I(2) + "," + Moves + "," +
                            Clock(1200, 3) + "," + Clock(900, 2);
    // The result is the last item of 1157 and 1158, far behind the Info block, yet it must land in
    // the same struct as the game's name.
    const auto withResult =
        Truly([](const ZQGO_GAMEINFO& g) { return g.gm_name == "final" && g.gm_result == "B+R"; });
    // A mark under 1132 keeps its whole text CD, unlike the review and lesson heads, which reduce
    // a mark to one character. Under 1124 the stone 1, 3, 15 and the two clocks are flattened to
    // 3, 15, 1, 1200, 3, 900, 2.
    QList<Case> cases = {
        {msg(1, 1121, created + "," + Seq({Row}) + "]"),
         [&] {
             EXPECT_CALL(bean, dts_GOCrtVRBocRoom(3, 40, TestInfo, 2, TestMoves, 1200, 3, 900, 2,
                                                  QList<ZQMornaSmcDgm_Info>{row}));
         }},
        {msg(1, 1121, created + "," + Null + "]"),
         [&] {
             // Null in place of the diagram rows counts as an empty list. Leaving the item out
             // altogether, as the next case does, is error 1001.
             EXPECT_CALL(
                 bean, dts_GOCrtVRBocRoom(3, 40, _, 2, _, _, _, _, _, QList<ZQMornaSmcDgm_Info>{}));
         }},
        {msg(1, 1121, created + "]"), [] {}, 1001},
        {msg(1, 1157,
             "[" + I(3) + "," + I(40) + "," + Info + "," + I(2) + "," + Users + "," + Moves + "," +
                 Seq({Row}) + "," + Clock(1200, 3) + "," + Clock(900, 2) + "," + S("B+R") + "]"),
         [&] {
             // The diagram rows come before the clocks on the wire but after them in the call.
             EXPECT_CALL(bean,
                         dts_GORspBocMngCnBoc(3, 40, withResult, 2, TestUsers, TestMoves, 1200, 3,
                                              900, 2, QList<ZQMornaSmcDgm_Info>{row}));
         }},
        {msg(1, 1158,
             "[" + I(3) + "," + I(40) + "," + Info + "," + I(2) + "," + S("boc") + "," + S("Boc") +
                 "," + I(20) + "," + I(15) + "," + I(57) + "," + Moves + "," + Marks + "," + Users +
                 "," + Moves + "," + Seq({Row}) + "," + Clock(1200, 3) + "," + Clock(900, 2) + "," +
                 S("B+R") + "]"),
         [&] {
             // Loose numbers are gathered into one list: 2, then 20, 15 and 57, then the two
             // clocks. TestMoves again covers two lists, one before the marks and one after the
             // users.
             EXPECT_CALL(bean,
                         VRBocLkOn(3, 40, withResult, QList<int>{2, 20, 15, 57, 1200, 3, 900, 2},
                                   QStringList{"boc", "Boc"}, TestMoves, TestMarks, TestUsers,
                                   TestMoves, QList<ZQMornaSmcDgm_Info>{row}));
         }},
        {msg(1, 1159, Seq({I(40), S("boc")})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngCnBocLkOn(40, QString("boc"))); }},
        {msg(1, 1122, "[" + I(40) + "," + Info + "]"),
         [&] { EXPECT_CALL(bean, dts_GORspBOCGmInfoChange(40, TestInfo)); }},
        {msg(1, 1123, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCGmStart(40)); }},
        {msg(1, 1124, Seq({I(40), Seq({I(1), I(3), I(15)}), Clock(1200, 3), Clock(900, 2)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCGoStep(40, 3, 15, 1, 1200, 3, 900, 2)); }},
        {msg(1, 1125, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCRegtOne(40)); }},
        {msg(1, 1126, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCPassOne(40)); }},
        {msg(1, 1152, Seq({I(40), S("B+R"), S("x")})),
         [&] { EXPECT_CALL(bean, dts_GORspBocGmOver(40, QString("B+R"), QString("x"))); }},
        {msg(1, 1128, Seq({I(40), I(15), I(57)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngChgSts(40, 15, 57)); }},
        {msg(1, 1130, Seq({I(40), Seq({I(2), I(3), I(4)})})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngGoStep(40, 3, 4, 2)); }},
        {msg(1, 1132, Seq({I(40), Seq({S("CD"), I(3), I(4)})})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngAddMark(40, 3, 4, QString("CD"))); }},
        {msg(1, 1132, Seq({I(40), Seq({S(""), I(3), I(4)})})), [] {}, 1001},
        {msg(1, 1134, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCMngClrMark(40)); }},
        {msg(1, 1136, Seq({I(40), I(12)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngBkOne(40, 12)); }},
        {msg(1, 1138, Seq({I(40), I(12)})), [&] { EXPECT_CALL(bean, dts_GORspBOCMngBk5(40, 12)); }},
        {msg(1, 1140, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCMngBkSt(40)); }},
        {msg(1, 1142, Seq({I(40), I(12)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngGNOne(40, 12)); }},
        {msg(1, 1144, Seq({I(40), I(12)})), [&] { EXPECT_CALL(bean, dts_GORspBOCMngGN5(40, 12)); }},
        {msg(1, 1146, Seq({I(40), I(12)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngGNLst(40, 12)); }},
        {msg(1, 1148, Seq({I(40), I(12)})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngJump(40, 12)); }},
        {msg(1, 1150, Seq({I(40), I(57), S("d1"), S("boc"), S("(;B[pd])"), S("A:pd"), S("look")})),
         [&] { EXPECT_CALL(bean, dts_GORspBOCMngScmDgm(40, full)); }},
        {msg(1, 1154, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCMngMtExtRm(40)); }},
        {msg(1, 1156, I(40)), [&] { EXPECT_CALL(bean, dts_GORspBOCMngDelExtRm(40)); }},
    };
    run(cases);
}

// Heads 1031 and 1407 lead to the same handler, as do 1405 and 1409; 1411 has the same body shape
// as the latter two but goes to dts_GORspBocQPInfo. A number such as -2 passes through unchanged.
// An empty list under 126 still calls the handler, while a row cut to two items refuses the whole
// message.
TEST_F(GoReceive, RecordLists) {
    // Thirteen items, in the order the matcher below reads them except that it checks the same
    // fields by name. The result BC+3.5 must arrive in sgf_result unchanged.
    const QString game = Seq({S("g1"), S("2026-01-02"), S("wt"), S("W"), I(11), S("bk"), S("B"),
                              I(12), I(1), I(2), S("BC+3.5"), I(211), I(1)});
    // The size is tested first so that rows[0] is not read from an empty list.
    const auto gameIs = Truly([](const QList<ZQGoSGF_Info>& rows) {
        if (rows.size() != 1)
            return false;
        const ZQGoSGF_Info& r = rows[0];
        return r.sgf_id == "g1" && r.sgf_dt == "2026-01-02" && r.sgf_wtuserid == "wt" &&
               r.sgf_wtnick == "W" && r.sgf_wtlevel == 11 && r.sgf_bkuserid == "bk" &&
               r.sgf_bknick == "B" && r.sgf_bklevel == 12 && r.sgf_gmtype == 1 &&
               r.sgf_gmmode == 2 && r.sgf_result == "BC+3.5" && r.sgf_count == 211 &&
               r.sgf_gmrule == 1;
    });
    // Ten items, of which the last, extra, has no counterpart in the expected row. The message
    // must still be accepted, and sgf_dgmcount must stay 0.
    const QString relay = Seq({S("r1"), S("2026"), S("final"), S("wt"), S("8D"), S("bk"), S("9D"),
                               S("B+R"), I(180), S("extra")});
    ZQGoVRGmQPList_Info relayRow;
    relayRow.sgf_id = "r1";
    relayRow.sgf_dt = "2026";
    relayRow.sgf_gmname = "final";
    relayRow.sgf_wtname = "wt";
    relayRow.sgf_wtlevel = "8D";
    relayRow.sgf_bkname = "bk";
    relayRow.sgf_bklevel = "9D";
    relayRow.sgf_result = "B+R";
    relayRow.sgf_count = 180;
    // A plain predicate that is wrapped with Truly where it is used. It compares the id, one level
    // and the count, and holds its own copy of relayRow.
    const auto relayIs = [relayRow](const QList<ZQGoVRGmQPList_Info>& rows) {
        return rows.size() == 1 && rows[0].sgf_id == relayRow.sgf_id &&
               rows[0].sgf_bklevel == relayRow.sgf_bklevel && rows[0].sgf_count == 180 &&
               rows[0].sgf_dgmcount == 0;
    };
    // Follows the item order of the 171 row, so a change to one side needs the same change to the
    // other.
    ZQGoSGFUN_Info courseware;
    courseware.sgfun_id = "c1";
    courseware.sgfun_usid = "teach";
    courseware.sgfun_name = "joseki";
    courseware.sgfun_tpid = "10101";
    courseware.sgfun_lktp = 1;
    courseware.sgfun_lkprice = 20;
    courseware.sgfun_updatime = "2026";
    courseware.sgfun_langug = "en";
    // Laid out like the courseware above, with the length 3600 as an additional ninth item.
    ZQGoVid_Info recording;
    recording.govid_id = "v1";
    recording.govid_usid = "teach";
    recording.govid_name = "lesson";
    recording.govid_tpid = "10102";
    recording.govid_lktp = 2;
    recording.govid_lkprice = 30;
    recording.govid_updatime = "2026";
    recording.govid_langug = "zh";
    recording.govid_tmlength = 3600;
    const ZQMornaSmcDgm_Info row = testRow();
    // The explicit length is needed because the second byte is zero and would end a C string. The
    // bytes are not valid UTF-8, so the 183 case also shows that they reach the handler without a
    // detour through text. Its hex digits must spell these same five bytes.
    const QByteArray bytes("\xff\x00\x80ZQ", 5);
    run({
        {msg(1, 126, Seq({game})), [&] { EXPECT_CALL(go, dotrs_GetRspUserSGFListSingle(gameIs)); }},
        {msg(1, 126, Seq({})),
         [&] { EXPECT_CALL(go, dotrs_GetRspUserSGFListSingle(::testing::IsEmpty())); }},
        {msg(1, 126, Seq({Seq({S("g1"), S("2026-01-02")})})), [] {}, 1001},
        {msg(1, 129, S("(;GM[1])")),
         [&] { EXPECT_CALL(go, dotrs_GetRspUserSGFInfoSingle(QString("(;GM[1])"))); }},
        {msg(1, 131, Seq({S("bob"), I(-2), Seq({game})})),
         [&] { EXPECT_CALL(bean, dts_GOSclRspQPLIST(QString("bob"), -2, gameIs)); }},
        {msg(1, 1031, Seq({I(5), S("(;GM[1])")})),
         [&] { EXPECT_CALL(bean, dts_GOSclRspQPINFO(5, QString("(;GM[1])"))); }},
        {msg(1, 1407, Seq({I(-2), S("(;GM[1])")})),
         [&] { EXPECT_CALL(bean, dts_GOSclRspQPINFO(-2, QString("(;GM[1])"))); }},
        {msg(1, 171,
             Seq({I(2), Seq({Seq({S("c1"), S("teach"), S("joseki"), S("10101"), I(1), I(20),
                                  S("2026"), S("en")})})})),
         [&] { EXPECT_CALL(go, dotrs_RspSRVSGFUNLIST(2, QList<ZQGoSGFUN_Info>{courseware})); }},
        {msg(1, 181,
             Seq({I(2), Seq({Seq({S("v1"), S("teach"), S("lesson"), S("10102"), I(2), I(30),
                                  S("2026"), S("zh"), I(3600)})})})),
         [&] { EXPECT_CALL(go, dotrs_RspSRVVIDLIST(2, QList<ZQGoVid_Info>{recording})); }},
        {msg(1, 173, S("courseware")),
         [&] { EXPECT_CALL(go, dotrs_RspSRVSGFUNINFO(QString("courseware"))); }},
        {msg(1, 183, R"({"raw":4,"hex":"ff00805a51"})"),
         [&] { EXPECT_CALL(go, dotrs_RspSRVVIDINFO(bytes)); }},
        {msg(1, 1401, Seq({I(5), Seq({relay})})),
         [&] { EXPECT_CALL(bean, dts_GORspVRGmQPList(5, Truly(relayIs))); }},
        {msg(1, 1403, Seq({I(5), Seq({relay})})),
         [&] { EXPECT_CALL(bean, dts_GORspBocQPList(5, Truly(relayIs))); }},
        {msg(1, 1405, Seq({I(5), S("(;GM[1])"), Seq({Row})})),
         [&] {
             EXPECT_CALL(
                 bean, dts_GORspVRGmQPInfo(5, QString("(;GM[1])"), QList<ZQMornaSmcDgm_Info>{row}));
         }},
        {msg(1, 1409, Seq({I(-2), S("(;GM[1])"), Seq({})})),
         [&] {
             // An empty row list is valid and is handed on as an empty list, not reported as an
             // error.
             EXPECT_CALL(bean,
                         dts_GORspVRGmQPInfo(-2, QString("(;GM[1])"), QList<ZQMornaSmcDgm_Info>{}));
         }},
        {msg(1, 1411, Seq({I(-2), S("(;GM[1])"), Seq({Row})})),
         [&] {
             EXPECT_CALL(
                 bean, dts_GORspBocQPInfo(-2, QString("(;GM[1])"), QList<ZQMornaSmcDgm_Info>{row}));
         }},
    });
}
