/*
 * Checks the chess message catalogue in both directions and for both games. Cases are written once
 * with Chinese-chess numbers; forGame and an offset of 10000 turn them into the international
 * ones. For receiving, a separate Python codec builds the frames and the recording beans show
 * which receiver was called with what; for sending, the captured frames go back through that codec
 * and are compared as plain JSON. Other tests tie the two families together, compare the tables
 * with the catalogue, and fix the behaviour for short, long and malformed input and for a missing
 * bean.
 */
#include "ActionTestSupport.h"
#include "ChessTestSupport.h"

#include "protocol/actions/CZQGONETChessActions.h"
#include "tests/support/TlvJson.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

using Tables = TZQGONETActionTables;
using Kind = TZQChessKind;

namespace {

// --- The twin rule ---------------------------------------------------------

TEST(ChessCatalogue, InternationalRowsAreTheChineseOnesPlusTenThousand) {
    // Both class lists are compared position by position, so the order of the rows is part of the
    // rule: a class added to one game must be added at the same place in the other.
    const auto& cchs = TZQGONETChessActions::get_CChsFamily().classes;
    const auto& ichs = TZQGONETChessActions::get_IChsFamily().classes;
    // Holds the international classes that have a Chinese counterpart. The class whose only send
    // id is 30028 is left out, because it has none and would shift each pair after it by one.
    std::vector<const TZQGONETActionClass*> twins;
    for (const auto& cls : ichs) {
        if (cls.sendIds != std::vector<qint32>{30028})
            twins.push_back(&cls);
    }
    // Stops the test on a mismatch, since the loop below uses an index of cchs to reach into
    // twins.
    ASSERT_EQ(twins.size(), cchs.size());
    for (size_t i = 0; i < cchs.size(); ++i) {
        const auto& cc = cchs[i];
        const auto& ic = *twins[i];
        SCOPED_TRACE(cc.name.toStdString());
        QString icName = cc.name;
        icName[icName.indexOf("_CC") + 1] = 'I';
        EXPECT_EQ(ic.name, icName);
        ASSERT_EQ(ic.sendIds.size(), cc.sendIds.size());
        // The range check keeps the two games apart: numbers from 20000 to 29999 move to 30000 to
        // 39999, so a shifted id cannot fall on one of the other game.
        for (size_t k = 0; k < cc.sendIds.size(); ++k) {
            EXPECT_GE(cc.sendIds[k], 20000);
            EXPECT_LT(cc.sendIds[k], 30000);
            EXPECT_EQ(ic.sendIds[k], cc.sendIds[k] + 10000);
        }
        ASSERT_EQ(ic.sends.size(), cc.sends.size());
        for (size_t k = 0; k < cc.sends.size(); ++k) {
            // Just the head moves by 10000; the message type is the same for both games.
            EXPECT_EQ(ic.sends[k].head, cc.sends[k].head + 10000);
            EXPECT_EQ(ic.sends[k].msgType, cc.sends[k].msgType);
        }
        ASSERT_EQ(ic.rules.size(), cc.rules.size());
        for (size_t k = 0; k < cc.rules.size(); ++k) {
            // Sizes are asserted before the codes are compared by index. The codes shift, while
            // the message type and the length guard ignoreBelow have to be equal.
            ASSERT_EQ(ic.rules[k].codes.size(), cc.rules[k].codes.size());
            for (size_t c = 0; c < cc.rules[k].codes.size(); ++c)
                EXPECT_EQ(ic.rules[k].codes[c], cc.rules[k].codes[c] + 10000);
            EXPECT_EQ(ic.rules[k].msgType, cc.rules[k].msgType);
            EXPECT_EQ(ic.rules[k].ignoreBelow, cc.rules[k].ignoreBelow);
        }
    }
    const Tables& tables = TZQGONETActionCatalogue::get_Tables();
    // The list of faults is printed as the failure text, so a failing run shows what is wrong with
    // the tables without a debugger.
    EXPECT_TRUE(tables.get_Faults().isEmpty()) << tables.get_Faults().join('\n').toStdString();
    // 116 is also the number of rows in receiveCases and 98 the number in sendCases. International
    // chess has 99 in the last two places because of its extra claim 30028. Adding a message means
    // changing these totals along with the tables.
    EXPECT_EQ(tables.get_Totals(Tables::CChs, "Chinese chess"),
              (Tables::Totals{116, 116, 116, 98, 98}));
    EXPECT_EQ(tables.get_Totals(Tables::IChs, "International chess"),
              (Tables::Totals{116, 116, 116, 99, 99}));
    // The claim must be found under 30028 in the international family, and 20028 must stay unknown
    // in the Chinese one. The null check is an ASSERT because the next line dereferences the
    // pointer.
    const auto* claim = tables.find_Send(Tables::IChs, 30028);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->name, "TZQAct_IChsGmBIHE");
    EXPECT_EQ(tables.find_Send(Tables::CChs, 20028), nullptr);
}

// --- Wire tables run through the independent codec -------------------------

// Bodies and calls are written for Chinese chess; the international twin moves
// every number by 10000 and its moves carry a promotion code:
//   @M  the move 1,2 -> 3,4 (promotion 12), @N the move 5,6 -> 7,8 (none, -1),
//   @MV/@NV the received move record, @MP the promotion argument of @M.
struct Game {
    // One row per game. The offset is added to head codes and transaction ids, not to numbers
    // inside a body such as rooms or positions.
    Kind kind;
    qint32 offset;
};
const Game games[] = {{Kind::Chinese, 0}, {Kind::International, 10000}};

QString forGame(QString text, const Game& g) {
    const bool ic = g.kind == Kind::International;
    // The order matters because each replacement covers the whole text. If @M came first, @MV
    // would become "1,2,3,4V"; the longer tokens therefore stand before @M and @N. @PJ appends the
    // promotion to a written-out move: "3,4@PJ" becomes "3,4,12" for international chess and "3,4"
    // for Chinese chess. @MP is -1 for Chinese chess, as its receivers are called with that value.
    const std::pair<const char*, const char*> tokens[] = {
        {"@MV", ic ? "(1,2)>(3,4)=12" : "(1,2)>(3,4)"},
        {"@NV", ic ? "(5,6)>(7,8)=-1" : "(5,6)>(7,8)"},
        {"@MP", ic ? "12" : "-1"},
        {"@PJ", ic ? ",12" : ""},
        {"@M", ic ? "1,2,3,4,12" : "1,2,3,4"},
        {"@N", ic ? "5,6,7,8,-1" : "5,6,7,8"}};
    for (const auto& [token, value] : tokens)
        text.replace(token, value);
    return text;
}

// Plain JSON (numbers, strings, true/false, null, lists) to the codec's tagged form.
QJsonValue tagged(const QJsonValue& v) {
    // Lists are converted item by item and keep their nesting: [7,["a",true]] becomes
    // [{"i":7},[{"s":"a"},{"b":true}]].
    if (v.isArray()) {
        QJsonArray items;
        for (const auto& item : v.toArray())
            items.append(tagged(item));
        return items;
    }
    if (v.isBool())
        return QJsonObject{{"b", v}};
    // JSON has a single number type, so each number is tagged as an integer; a case cannot express
    // a fraction with this helper.
    if (v.isDouble())
        return QJsonObject{{"i", v}};
    if (v.isString())
        return QJsonObject{{"s", v}};
    // Letting objects through unchanged is what allows a case to state raw bytes, which have no
    // plain JSON form.
    return v; // null, or an object such as {"raw": tag, "hex": ...}
}
// Undoes tagged() for comparison: {"i":7} becomes 7. Just objects with one key are unwrapped, so a
// raw item with its two keys stays whole. The tag letter is lost, but a number, a text and a
// Boolean still differ as JSON values.
QJsonValue plain(const QJsonValue& v) {
    if (v.isArray()) {
        QJsonArray items;
        for (const auto& item : v.toArray())
            items.append(plain(item));
        return items;
    }
    if (v.isObject() && v.toObject().size() == 1) {
        const auto object = v.toObject();
        return object.begin().value();
    }
    return v;
}
// The text is wrapped in a list and taken out again because a Qt JSON document has to be a list or
// an object at the top, while a body may be a bare 42 or "inviter". Text that is not valid JSON
// yields an undefined value, not an error.
QJsonValue parse(const QString& text) {
    return QJsonDocument::fromJson(("[" + text + "]").toUtf8()).array().at(0);
}

// Puts a recorder for each game into the context, so that a message can be delivered for either.
// The fixture owns both beans and the context just points at them.
struct ChessFixture : ActionFixture {
    RecordingChessBean<TZQCChsTrsBean> cchsBean;
    RecordingChessBean<TZQIChsTrsBean> ichsBean;
    ChessFixture() {
        ctx.cchs = &cchsBean;
        ctx.ichs = &ichsBean;
    }
    // Returns a reference to the recorder's own list, so a test can clear it through this call as
    // well as read it.
    QStringList& callsOf(Kind kind) {
        return kind == Kind::Chinese ? cchsBean.calls : ichsBean.calls;
    }
    // Frames that the independent codec built from [type, [head], body, null].
    QList<QByteArray> framesOf(const QStringList& messages) {
        // The whole list goes through a single Python run, since starting the codec for each
        // message would be slow. Frame i belongs to message i; callers check the count before they
        // rely on that.
        const QStringList hex = tlvjson::run_Python("encode", messages);
        QList<QByteArray> frames;
        for (const auto& line : hex)
            frames.append(QByteArray::fromHex(line.toLatin1()));
        return frames;
    }
    // Type 1, head 20201 and body 42 give [{"i":1},[{"i":20201}],{"i":42},null]. The head sits in
    // a list of its own, and the last item, the attachment, is left null.
    QString messageJson(qint32 type, qint32 head, const QString& body) {
        const QJsonArray msg{QJsonObject{{"i", type}}, QJsonArray{QJsonObject{{"i", head}}},
                             tagged(parse(body)), QJsonValue()};
        return tlvjson::compact(msg);
    }
};

struct ReceiveCase {
    // The test adds the offset of the game, so a row is written once and runs twice.
    qint32 head; // Chinese chess
    qint32 type;
    // Plain JSON in which the move tokens of forGame may stand.
    const char* body;
    // The exact text the recorder has to produce, with the arguments in the receiver's order. That
    // can differ from the wire: body [0,7] of 20053 becomes (7|T), the room first and the code 0
    // turned into true.
    const char* call;
};

// Every receive rule of the chess catalogue.
const ReceiveCase receiveCases[] = {
    // Invitations, own rooms, terms and entering a play room
    {20004, 1, R"("inviter")", "dotrs_CChsRecGMApply('inviter')"},
    {20006, 1, R"([3,"invitee"])", "dotrs_CChsRecGMResponse(3|'invitee')"},
    {20007, 1, R"([7,"owner","chal"])", "dotrs_CrtCChsGameRoom(7|'owner'|'chal')"},
    {20201, 1, "42", "dotrs_CChsCrtGmRm(42)"},
    {20213, 1, "[7,2]", "dotrs_CChsSetGmRmRival(7|2)"},
    {20052, 0, "[7,[10,30,60,99],[1,3,2,99]]", "dotrs_CChsRecGmConsult(7|rule(10,30,60,1,3,2))"},
    {20053, 1, "[0,7]", "dotrs_CChsRecGmConsultResult(7|T)"},
    {20054, 1, "[7,[5,20,30],[2,0,0]]", "dotrs_CChsRecEditGmConsult(7|rule(5,20,30,2,0,0))"},
    {20057, 0, R"([7,"first"])", "dotrs_CChsRecStCol(7|'first')"},
    {20058, 2, R"(["red","black",[7,[10,30,60],[1,3,2]]])",
     "dotrs_CChsRecGmConsultLKON(7|'red'|'black'|rule(10,30,60,1,3,2))"},
    {20203, 1, R"([7,["a","b"],"a"])", "dotrs_CChsCrtLkOnGmRmRDY(7|['a','b']|'a')"},
    {20202, 1,
     R"([[7,[10,30,60],[1,3,2]],[[@M],[@N]],["a","b"],"own","riv","rn",5,"bn",6,true,100,200])",
     "dotrs_CChsCrtLkOnGmRmSAT(7|rule(10,30,60,1,3,2)|[@MV,@NV]|['a','b']|'own'|'riv'|'rn'|'bn'"
     "|5|6|T|100|200)"},
    {20204, 1, R"([[7,[10,30,60],[1,3,2]],[],[],"rn",5,"bn",6,"RJ+","own"])",
     "dotrs_CChsCrtLkOnGmRmOVR(7|rule(10,30,60,1,3,2)|[]|[]|'rn'|'bn'|5|6|'RJ+'|'own')"},
    // Moves and game end
    {20101, 0, "[7,300,@M]", "dotrs_CChsGMGoStoneByOther(7|300|(1,2)|(3,4)|@MP)"},
    {20102, 1, "7", "dotrs_CChsRecRegApp(7)"},
    {20122, 2, R"([7,"asker"])", "dotrs_CChsRecRegApp(7|'asker')"},
    {20103, 1, "[7,true]", "dotrs_CChsRecRegRst(7|T)"},
    {20123, 2, R"([7,"ans",false])", "dotrs_CChsRecRegRst(7|'ans'|F)"},
    {20108, 1, "7", "dotrs_CChsRecStdOffApp(7)"},
    {20128, 2, R"([7,"offer"])", "dotrs_CChsRecStdOffApp(7|'offer')"},
    {20109, 1, "[7,false]", "dotrs_CChsRecStdOffRst(7|F)"},
    {20129, 2, R"([7,"ans",true])", "dotrs_CChsRecStdOffRst(7|'ans'|T)"},
    {20116, 1, R"([7,"u","ODD"])", "dotrs_CChsRecGmOver(7|'u'|'ODD')"},
    // Return to a game and re-game
    {20215, 1, R"([7,100,200,"own","riv",true,2,[99,[10,30,60],[1,3,2]],[[@M]],["a"]])",
     "dotrs_CChsUsCmBackToGmSelf(7|100|200|'own'|'riv'|T|2|rule(10,30,60,1,3,2)|[@MV]|['a'])"},
    {20216, 1, R"([7,"back",true,false,100,200])",
     "dotrs_CChsUsCmBackToGmOther(7|'back'|T|F|100|200)"},
    {20220, 0, "[7,2]", "dotrs_CChsRecQyReGm(7|2)"},
    {20222, 0, "[7,1]", "dotrs_CChsRecQyReGm(7|1)"},
    {20224, 1, "[7,true]", "dotrs_CChsRecRspReGm(7|T)"},
    {20226, 0, "7", "dotrs_CChsRecReGmStart(7)"},
    {20227, 0, R"([7,2,"r","b"])", "dotrs_CChsRecReGmStartLKOn(7|2|'r'|'b')"},
    {20230, 0, R"([7,"nobody"])", "dotrs_CChsRecQyReGm_CT(7|'nobody')"},
    {20232, 0, R"([7,"r"])", "dotrs_CChsRecQyReGm_CT(7|'r')"},
    {20234, 1, "[7,false]", "dotrs_CChsRecRspReGm_CT(7|F)"},
    {20236, 0, "7", "dotrs_CChsRecReGmStart_CT(7)"},
    {20237, 0, R"([7,"r","b"])", "dotrs_CChsRecReGmStartLKOn_CT(7|'r'|'b')"},
    // Lessons
    {20211, 1, "[9,true]", "dotrs_CChsCrtSCLRm(9|T)"},
    {20301, 1, "9", "dts_CChsSclRspCLBD(9)"},
    {20303, 1, "9", "dts_CChsSclRspCBADMD(9)"},
    {20305, 1, "[9,[4,5,2,7]]", "dts_CChsSclRspCBADST(9|4|5|2|7)"},
    {20307, 1, R"([9,["AB",4,5]])", "dts_CChsSclRspCBADMK(9|4|5|'AB')"},
    {20309, 1, "9", "dts_CChsSclRspCBPYMD(9)"},
    {20311, 1, "9", "dts_CChsSclRspNBPYMD(9)"},
    {20313, 1, R"([9,"qp"])", "dts_CChsSclRspLDQP(9|'qp')"},
    {20315, 1, "[9,3]", "dts_CChsSclRspGONEXT(9|3)"},
    {20317, 1, "[9,8]", "dts_CChsSclRspGONEXT5(9|8)"},
    {20319, 1, "[9,40]", "dts_CChsSclRspGOEND(9|40)"},
    {20321, 1, "[9,2]", "dts_CChsSclRspGOPRES(9|2)"},
    {20323, 1, "[9,0]", "dts_CChsSclRspGOPRES5(9|0)"},
    {20325, 1, "[9,-1]", "dts_CChsSclRspGOSTART(9|-1)"},
    {20327, 1, "[9,[@M]]", "dts_CChsSclRspGOSTEP(9|1|2|3|4|@MP)"},
    {20329, 1, "9", "dts_CChsSclRspCLMK(9)"},
    {20331, 1, "9", "dts_CChsSclRspSTDBG(9)"},
    {20333, 1, "9", "dts_CChsSclRspSTDED(9)"},
    {20334, 1,
     R"([9,true,"t","tn",5,6,"qp",3,["s1"],[[1,2,1,5]],[["A",0,0]],[[@M]],[[@N]],[["B",1,1]],false])",
     "dts_CChsSclRspCMIN(9|T|'t'|'tn'|5|6|'qp'|3|['s1']|[stone(1,2)c1t5]|[mark'A'(0,0)]|[@MV]"
     "|[@NV]|[mark'B'(1,1)]|F)"},
    {20337, 1, R"(["u",-5,[["id","dt","ru","rn",3,"bu","bn",4,1,"RL+"]]])",
     "dts_CChsSclRspQPLIST('u'|-5|[{id,dt,ru,rn,3,bu,bn,4,1,RL+}])"},
    {20339, 1, R"([9,"qp"])", "dts_CChsSclRspQPINFO(9|'qp')"},
    {20281, 1, "[]", "dts_CChsRspUserQPList([])"},
    {20283, 1, R"("rec")", "dts_CChsRspUserQPInfo('rec')"},
    // Post-game review
    {20240, 0, "7", "dts_CChsRecSvCFP_FP(7)"},
    {20242, 1, "7", "dts_CChsRecStartFP_FP(7)"},
    {20244, 1, "[7,-1]", "dts_CChsRecBKOne_FP(7|-1)"},
    {20246, 1, "[7,5]", "dts_CChsRecBK5_FP(7|5)"},
    {20248, 1, "7", "dts_CChsRecBKST_FP(7)"},
    {20250, 1, "[7,6]", "dts_CChsRecFDOne_FP(7|6)"},
    {20252, 1, "[7,11]", "dts_CChsRecFD5_FP(7|11)"},
    {20254, 1, "[7,40]", "dts_CChsRecFDED_FP(7|40)"},
    {20256, 1, "7", "dts_CChsRecStdyBgn_FP(7)"},
    {20258, 1, "7", "dts_CChsRecStdyOvr_FP(7)"},
    {20260, 1, R"([7,"op"])", "dts_CChsRecSelDsChgUs_FP(7|'op')"},
    {20262, 1, "7", "dts_CChsRecWDChgPower_FP(7)"},
    {20264, 1, "[7,[@M]]", "dts_CChsRecMoveStone_FP(7|(1,2)|(3,4)|@MP)"},
    {20266, 1, R"([7,["C",4,7]])", "dts_CChsRecAddMark_FP(7|(4,7)|'C')"},
    {20268, 1, "7", "dts_CChsRecClrMark_FP(7)"},
    {20270, 1, "7", "dts_CChsRecEndFP_FP(7)"},
    {20205, 1, R"([[7,[10,30,60],[1,3,2]],[[@M]],["a"],"rn",5,"bn",6,"ST","own","op",1])",
     "dotrs_CChsCrtLkOnGmRmFP_Sgl(7|rule(10,30,60,1,3,2)|[@MV]|['a']|'rn'|'bn'|5|6|'ST'|'own'"
     "|'op'|1)"},
    {20206, 1,
     R"([[7,[10,30,60],[1,3,2]],[],[],"rn",5,"bn",6,"ST","own","op",0,[[@N]],[["A",2,3]]])",
     "dotrs_CChsCrtLkOnGmRmFP_Sty(7|rule(10,30,60,1,3,2)|[]|[]|'rn'|'bn'|5|6|'ST'|'own'|'op'|0"
     "|[@NV]|[mark'A'(2,3)])"},
    // Relayed games
    {21101, 1, "31", "dts_CCRspCrtVRGmRm(31)"},
    {21103, 1, "[31,true]", "dts_CCRspUPVRGmInfo(31|T)"},
    {21105, 1, "[31,false]", "dts_CCRspVRGmStart(31|F)"},
    {21111, 1, "[31,true]", "dts_CCRspVRGmOver(31|T)"},
    {21113, 1, "[31,true]", "dts_CCRspVRGmSvQP(31|T)"},
    {21118, 1, R"([31,"boc"])", "dts_CCRspVRGmAuzhBocUsid(31|'boc')"},
    {21116, 1,
     R"([31,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,true,"res","boc",[100,2],[200,3],[[@M],[@N]]])",
     "dts_CCRspVRGmCmAgn(31|'rn'|'rf'|'rl'|'bn'|'bf'|'bl'|'gm'|3600|60|30|3|'oi'|2|T|'res'|'boc'"
     "|100|2|200|3|[@MV,@NV])"},
    // Broadcast rooms
    {21121, 1,
     R"([31,41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,[[@M]],[100,2],[200,3],[[4,"d1","qp","mk","note"]]])",
     "dts_CCCrtVRBocRoom(31|41|'rn'|'rf'|'rl'|'bn'|'bf'|'bl'|'gm'|3600|60|30|3|'oi'|2|[@MV]|100"
     "|2|200|3|[{4,d1,,,,qp,mk,note}])"},
    {21122, 1, R"([41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi"])",
     "dts_CCRspBOCGmInfoChange(41|'rn'|'rf'|'rl'|'bn'|'bf'|'bl'|'gm'|3600|60|30|3|'oi')"},
    {21123, 1, "41", "dts_CCRspBOCGmStart(41)"},
    {21124, 1, "[41,[@M],[100,2],[200,3]]", "dts_CCRspBOCGoStep(41|1|2|3|4|@MP|100|2|200|3)"},
    {21125, 1, "41", "dts_CCRspBOCRegtOne(41)"},
    {21152, 1, R"([41,"res","oi"])", "dts_CCRspBocGmOver(41|'res'|'oi')"},
    {21154, 1, "41", "dts_CCRspBOCMngMtExtRm(41)"},
    {21156, 1, "41", "dts_CCRspBOCMngDelExtRm(41)"},
    {21157, 1,
     R"([31,41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,["u1"],[[@M]],[],[100,2],[200,3],"res"])",
     "dts_CCRspBocMngCnBoc(31|41|'rn'|'rf'|'rl'|'bn'|'bf'|'bl'|'gm'|3600|60|30|3|'oi'|'res'|2"
     "|['u1']|[@MV]|100|2|200|3|[])"},
    // The 28-item viewer snapshot: the result text travels last.
    {21158, 1,
     R"([31,41,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,"cm","cmn",7,15,12,[[@N]],[["A",1,2]],["u1","u2"],[[@M],[@N]],[[4,"d1","qp","mk","note"]],[100,2],[200,3],"res"])",
     "dts_CCCrtVRBocLkOnRoom(31|41|'rn'|'rf'|'rl'|'bn'|'bf'|'bl'|'gm'|3600|60|30|3|'oi'|'res'|2"
     "|'cm'|'cmn'|7|15|12|[@NV]|[mark'A'(1,2)]|['u1','u2']|[@MV,@NV]|100|2|200|3"
     "|[{4,d1,,,,qp,mk,note}])"},
    {21159, 1, R"([41,"cm"])", "dts_CCRspBOCMngCnBocLkOn(41|'cm')"},
    // Broadcast boards
    {21128, 1, "[41,15,12]", "dts_CCRspBOCMngChgSts(41|15|12)"},
    {21130, 1, "[41,[@M]]", "dts_CCRspBOCMngGoStep(41|1|2|3|4|@MP)"},
    {21132, 1, R"([41,["C",4,7]])", "dts_CCRspBOCMngAddMark(41|4|7|'C')"},
    {21134, 1, "41", "dts_CCRspBOCMngClrMark(41)"},
    {21136, 1, "[41,11]", "dts_CCRspBOCMngBkOne(41|11)"},
    {21138, 1, "[41,7]", "dts_CCRspBOCMngBk5(41|7)"},
    {21140, 1, "41", "dts_CCRspBOCMngBkSt(41)"},
    {21142, 1, "[41,13]", "dts_CCRspBOCMngGNOne(41|13)"},
    {21144, 1, "[41,18]", "dts_CCRspBOCMngGN5(41|18)"},
    {21146, 1, "[41,40]", "dts_CCRspBOCMngGNLst(41|40)"},
    {21148, 1, "[41,20]", "dts_CCRspBOCMngJump(41|20)"},
    {21150, 1, R"([41,12,"d9","own","qp","mk","note"])",
     "dts_CCRspBOCMngScmDgm(41|{12,d9,own,,,qp,mk,note})"},
    // Record lists
    {20351, 1, R"([1000,[["c1","u","nm","tp",1,0,"up","zh"]]])",
     "dts_CCRspSGFUNLIST(1000|[{c1,u,nm,tp,,1,0,,up,zh}])"},
    {20353, 1, R"("courseware")", "dts_CCRspSGFUNINFO('courseware')"},
    {20355, 1, R"([1000,[["v1","u","nm","tp",3,50,"up","zh",600]]])",
     "dts_CCRspVIDLIST(1000|[{v1,u,nm,tp,,3,50,,up,zh,600}])"},
    // A recording is handed on byte for byte, whatever it holds.
    {20357, 1, R"({"raw":4,"hex":"00ff80fe4142"})", "dts_CCRspVIDINFO(x00ff80fe4142)"},
    {21401, 1, R"([0,[["id","dt","gm","B-name","B-level","R-name","R-level","res"]]])",
     "dts_CCRspVRGmQPList(0|[{id,dt,gm,R:R-name,R-level,B:B-name,B-level,res,0}])"},
    {21403, 1, "[-3,[]]", "dts_CCRspBocQPList(-3|[])"},
    {21405, 1, R"([0,"qp",[[4,"d1","q","m","n"]]])",
     "dts_CCRspVRGmQPInfo(0|'qp'|[{4,d1,,,,q,m,n}])"},
    {21407, 1, R"([-3,"qp"])", "dts_CChsSclRspQPINFO(-3|'qp')"},
    {21409, 1, R"([-3,"qp",[]])", "dts_CCRspVRGmQPInfo(-3|'qp'|[])"},
    {21411, 1, R"([-3,"qp",[]])", "dts_CCRspBocQPInfo(-3|'qp'|[])"},
};

// Each row runs once per game. Some rows hold more than the plain path: 20052 sends [10,30,60,99]
// and [1,3,2,99] and expects rule(10,30,60,1,3,2), so surplus terms are ignored, and 21158 expects
// the result text in the middle of the call although it is the last item of the body.
TEST_F(ChessFixture, EveryReceiveRuleCallsItsReceiverWithTheBodyValues) {
    for (const auto& g : games) {
        QStringList messages;
        // All messages of a game are built before the first one is received, so the codec is
        // started once per game.
        for (const auto& c : receiveCases)
            messages.append(messageJson(c.type, c.head + g.offset, forGame(c.body, g)));
        const auto frames = framesOf(messages);
        ASSERT_EQ(frames.size(), std::size(receiveCases));
        for (size_t i = 0; i < std::size(receiveCases); ++i) {
            const auto& c = receiveCases[i];
            SCOPED_TRACE(c.head + g.offset);
            // The recorder keeps its entries between messages; without this step the comparison
            // below would see the calls of earlier rows too.
            callsOf(g.kind).clear();
            receive(TZQGONETSERMessage(frames[qsizetype(i)]));
            // Comparing with a list of one entry demands exactly one call, so a second or a
            // missing call fails as well as a wrong value.
            EXPECT_EQ(callsOf(g.kind), QStringList{forGame(c.call, g)});
        }
    }
}

// The wire tables hold a case for every head code and transaction id of the catalogue.
TEST(ChessCatalogue, WireTablesCoverTheCatalogue) {
    // Collects the heads of the table, so that a catalogue rule without a row is reported by class
    // name and code.
    QSet<qint32> heads;
    for (const auto& c : receiveCases)
        heads.insert(c.head);
    // Walking the Chinese family is enough, as the twin test ties the international codes to it.
    // Transaction ids are not looked at here; EverySenderBuildsItsMessage checks those.
    for (const auto& cls : TZQGONETChessActions::get_CChsFamily().classes) {
        for (const auto& rule : cls.rules) {
            for (qint32 code : rule.codes)
                EXPECT_TRUE(heads.contains(code)) << cls.name.toStdString() << " " << code;
        }
    }
}

struct SendCase {
    // The offset is added before sending, as for the head of a ReceiveCase.
    qint32 trsId; // Chinese chess
    QStringList params;
    // Its head is a Chinese-chess number as well; messageFor moves it for the other game.
    const char* message; // plain JSON of [type, [head], body, attachment]
};

// Marks a whole parameter, not a part of one. paramsFor replaces it by 12 or leaves it out, while
// the expected message uses @PJ for the same purpose.
const QString P = "@P"; // the promotion code of international chess, 12

const std::vector<SendCase>& sendCases() {
    // Built on the first call and then shared by both games. The rows fix two different readings
    // of a flag text: 20022 turns "1" into true and 20025 turns "yes" into false, whereas 20031
    // turns "no" into true and 20032 turns "0" into false. Changing how one group reads flags must
    // leave the other alone. A text that only looks like a flag stays text: the last "0" of 20041
    // is sent as "0".
    static const std::vector<SendCase> cases = {
        // Invitations, rooms and terms
        {20001, {"u2"}, R"([0,[20003],"u2",null])"},
        {20002, {"5", "u1"}, R"([0,[20005],[5,"u1"],null])"},
        {20040, {"desc", "0", "pw"}, R"([0,[20200],["desc",false,"pw"],null])"},
        {20042, {"7", "riv"}, R"([0,[20212],[7,"riv"],null])"},
        {20010,
         {"7", "10", "30", "60", "1", "3", "2"},
         R"([0,[20051],[7,[10,30,60],[1,3,2]],null])"},
        {20011, {"1", "7"}, R"([1,[20053],[1,7],null])"},
        {20012, {"7", "5", "20", "30", "2", "0", "0"}, R"([1,[20054],[7,[5,20,30],[2,0,0]],null])"},
        {20013, {"7", "first"}, R"([0,[20056],[7,"first"],null])"},
        // Moves, answers and claims
        {20020, {"7", "-1", "1", "2", "3", "4", P}, R"([0,[20101],[7,-1,1,2,3,4@PJ],null])"},
        {20021, {"7"}, R"([0,[20102],7,null])"},
        {20022, {"7", "1"}, R"([0,[20103],[7,true],null])"},
        {20024, {"7"}, R"([0,[20108],7,null])"},
        {20025, {"7", "yes"}, R"([0,[20109],[7,false],null])"},
        {20023, {"7"}, R"([0,[20106],7,null])"},
        {20026, {"7"}, R"([0,[20112],7,null])"},
        {20027, {"7"}, R"([0,[20114],7,null])"},
        {20030, {"7"}, R"([0,[20118],7,null])"},
        // Re-game
        {20031, {"7", "no"}, R"([1,[20221],[7,true],null])"},
        {20032, {"7", "0"}, R"([1,[20223],[7,false],null])"},
        {20033, {"7"}, R"([0,[20225],7,null])"},
        {20034, {"7", ""}, R"([1,[20231],[7,true],null])"},
        {20035, {"7", "1"}, R"([1,[20233],[7,true],null])"},
        {20036, {"7"}, R"([0,[20235],7,null])"},
        // Lessons
        {20041, {"d", "1", "0", "0"}, R"([0,[20210],["d",true,false,"0"],null])"},
        {20070, {"9"}, R"([0,[20300],9,null])"},
        {20071, {"9"}, R"([0,[20302],9,null])"},
        {20072, {"9", "4", "5", "2", "7"}, R"([0,[20304],[9,[4,5,2,7]],null])"},
        {20073, {"9", "AB", "4", "5"}, R"([0,[20306],[9,["AB",4,5]],null])"},
        {20074, {"9"}, R"([0,[20308],9,null])"},
        {20075, {"9"}, R"([0,[20310],9,null])"},
        {20076, {"9", "qp"}, R"([0,[20312],[9,"qp"],null])"},
        {20077, {"9", "3"}, R"([0,[20314],[9,3],null])"},
        {20078, {"9", "8"}, R"([0,[20316],[9,8],null])"},
        {20079, {"9", "40"}, R"([0,[20318],[9,40],null])"},
        {20080, {"9", "2"}, R"([0,[20320],[9,2],null])"},
        {20081, {"9", "0"}, R"([0,[20322],[9,0],null])"},
        {20082, {"9", "0"}, R"([0,[20324],[9,0],null])"},
        {20083, {"9", "1", "2", "3", "4", P}, R"([0,[20326],[9,[1,2,3,4@PJ]],null])"},
        {20084, {"9"}, R"([0,[20328],9,null])"},
        {20085, {"9"}, R"([0,[20330],9,null])"},
        {20086, {"9"}, R"([0,[20332],9,null])"},
        {20087, {"1001", "me", "9", "0"}, R"([0,[20336],[1001,"me",9,0],null])"},
        {20088, {"9", "r1"}, R"([0,[20338],[9,"r1"],null])"},
        {20060, {"u", "2"}, R"([0,[20280],["u",2],null])"},
        {20061, {"r1"}, R"([0,[20282],"r1",null])"},
        // Post-game review
        {20045, {"7"}, R"([0,[20241],7,null])"},
        {20046, {"7", "-1"}, R"([0,[20243],[7,-1],null])"},
        {20047, {"7", "3"}, R"([0,[20245],[7,3],null])"},
        {20048, {"7"}, R"([0,[20247],7,null])"},
        {20049, {"7", "4"}, R"([0,[20249],[7,4],null])"},
        {20050, {"7", "9"}, R"([0,[20251],[7,9],null])"},
        {20051, {"7", "40"}, R"([0,[20253],[7,40],null])"},
        {20052, {"7"}, R"([0,[20255],7,null])"},
        {20053, {"7"}, R"([0,[20257],7,null])"},
        {20054, {"7", "op"}, R"([0,[20259],[7,"op"],null])"},
        {20055, {"7"}, R"([0,[20261],7,null])"},
        {20056, {"7", "1", "2", "3", "4", P}, R"([0,[20263],[7,[1,2,3,4@PJ]],null])"},
        {20057, {"7", "C", "4", "7"}, R"([0,[20265],[7,["C",4,7]],null])"},
        {20058, {"7"}, R"([0,[20267],7,null])"},
        {20059, {"7"}, R"([0,[20269],7,null])"},
        // Relayed games
        {20111, {"desc", ""}, R"([0,[21100],["desc",""],null])"},
        {20112,
         {"31", "rn", "rf", "rl", "bn", "bf", "bl", "gm", "3600", "60", "30", "3", "a\rb"},
         R"([0,[21102],[31,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"a\rb"],null])"},
        {20113, {"31", "x"}, R"([0,[21104],31,null])"},
        {20114,
         {"31", "1", "2", "3", "4", P, "100", "2", "200", "3"},
         R"([0,[21106],[31,[1,2,3,4@PJ],[100,2],[200,3]],null])"},
        {20115, {"31"}, R"([0,[21108],31,null])"},
        {20117, {"31", "12", "mid"}, R"([0,[21109],[31,12,"mid"],null])"},
        {20118, {"31", "RJ+", "oi"}, R"([0,[21110],[31,"RJ+","oi"],null])"},
        {20119, {"31"}, R"([0,[21112],31,null])"},
        {20120, {"31"}, R"([0,[21114],31,null])"},
        {20121, {"31"}, R"([0,[21115],31,null])"},
        {20122, {"31", "boc"}, R"([0,[21117],[31,"boc"],null])"},
        // Broadcast rooms
        {20130, {"31", "desc", "0", "pw"}, R"([0,[21120],[31,"desc",false,"pw"],null])"},
        {20143, {"31", "41"}, R"([0,[21153],[31,41],null])"},
        {20144, {"31", "41"}, R"([0,[21155],[31,41],null])"},
        {20145, {"31", "41"}, R"([0,[21160],[31,41],null])"},
        {20146, {"41", "31"}, R"([0,[21326],[41,31],null])"},
        // Broadcast boards
        {20131, {"41", "15", "12"}, R"([0,[21127],[41,15,12],null])"},
        {20132, {"41", "1", "2", "3", "4", P}, R"([0,[21129],[41,[1,2,3,4@PJ]],null])"},
        {20133, {"41", "C", "4", "7"}, R"([0,[21131],[41,["C",4,7]],null])"},
        {20134, {"41"}, R"([0,[21133],41,null])"},
        {20135, {"41", "11"}, R"([0,[21135],[41,11],null])"},
        {20136, {"41", "7"}, R"([0,[21137],[41,7],null])"},
        {20137, {"41"}, R"([0,[21139],41,null])"},
        {20138, {"41", "13"}, R"([0,[21141],[41,13],null])"},
        {20139, {"41", "18"}, R"([0,[21143],[41,18],null])"},
        {20140, {"41", "40"}, R"([0,[21145],[41,40],null])"},
        {20141, {"41", "20"}, R"([0,[21147],[41,20],null])"},
        {20142,
         {"41", "12", "own", "qp", "mk", "note"},
         R"([0,[21149],[41,12,"own","qp","mk","note"],null])"},
        // Record lists
        {20100, {"1000", "", "0"}, R"([0,[20350],[1000,"",0],null])"},
        {20101, {"c1", "pw"}, R"([0,[20352],["c1","pw"],null])"},
        {20102, {"1000", "cat", "1"}, R"([0,[20354],[1000,"cat",1],null])"},
        {20103, {"v1", ""}, R"([0,[20356],["v1",""],null])"},
        {20150, {"1", "k", "-3", "0"}, R"([0,[21400],[1,"k",-3,0],null])"},
        {20151, {"1", "k", "9", "2"}, R"([0,[21402],[1,"k",9,2],null])"},
        {20152, {"9", "r1"}, R"([0,[21404],[9,"r1"],null])"},
        {20153, {"-3", "r1"}, R"([0,[21406],[-3,"r1"],null])"},
        {20154, {"-3", "r1"}, R"([0,[21408],[-3,"r1"],null])"},
        {20155, {"-3", "r1"}, R"([0,[21410],[-3,"r1"],null])"},
    };
    return cases;
}

QStringList paramsFor(const QStringList& params, const Game& g) {
    QStringList list;
    for (const auto& p : params) {
        // Leaving the placeholder out, instead of sending an empty text, matters because the
        // number of parameters is checked: the move 20020 gets six and its twin 30020 gets seven.
        if (p == P) {
            if (g.kind == Kind::International)
                list.append("12");
        } else {
            list.append(p);
        }
    }
    return list;
}
// The Chinese-chess numbers of the expected message moved to the game.
QString messageFor(const char* message, const Game& g) {
    QJsonArray parts = parse(forGame(message, g)).toArray();
    // Replaces the head list with the shifted number: [0,[20003],"u2",null] becomes
    // [0,[30003],"u2",null] for international chess. Type, body and attachment are left as they
    // are.
    parts[1] = QJsonArray{parts[1].toArray().at(0).toInt() + g.offset};
    // Both sides of the comparison go through the same compact writer, so spacing in the table
    // does not matter.
    return tlvjson::compact(parts);
}

TEST_F(ChessFixture, EverySenderBuildsItsMessage) {
    QSet<qint32> ids;
    // Coverage comes first: a send id of the Chinese family without a row in the table is named
    // with its class.
    for (const auto& c : sendCases())
        ids.insert(c.trsId);
    for (const auto& cls : TZQGONETChessActions::get_CChsFamily().classes) {
        for (qint32 id : cls.sendIds)
            EXPECT_TRUE(ids.contains(id)) << cls.name.toStdString() << " " << id;
    }
    for (const auto& g : games) {
        QStringList hexFrames;
        for (const auto& c : sendCases()) {
            // Emptied for each row so that the size check below counts the frames of this one
            // send.
            sent.clear();
            ASSERT_EQ(send(c.trsId + g.offset, paramsFor(c.params, g)), TZQGONETSendResult::Sent)
                << c.trsId + g.offset;
            ASSERT_EQ(sent.size(), 1);
            // Frames are kept as hex text because the codec takes one line per message; decoding
            // then needs a single run for the whole table.
            hexFrames.append(QString::fromLatin1(sent.front().toHex()));
        }
        const QStringList decoded = tlvjson::run_Python("decode", hexFrames);
        // A codec run that returned too few lines would otherwise make the loop read past the end
        // of the list.
        ASSERT_EQ(decoded.size(), qsizetype(sendCases().size()));
        for (size_t i = 0; i < sendCases().size(); ++i) {
            const auto& c = sendCases()[i];
            // The decoded line is tagged JSON, so it is parsed and stripped of its tags before it
            // is compared with the plain text of the row.
            EXPECT_EQ(tlvjson::compact(plain(parse(decoded[qsizetype(i)]))),
                      messageFor(c.message, g))
                << c.trsId + g.offset;
        }
    }
}

TEST_F(ChessFixture, StalemateClaimIsInternationalChessOnly) {
    // The accepted send comes first and the refused one second. That one frame is there afterwards
    // shows that the unknown id 20028 sent nothing.
    ASSERT_EQ(send(30028, {"7"}), TZQGONETSendResult::Sent);
    EXPECT_EQ(send(20028, {"7"}), TZQGONETSendResult::UnknownTransaction);
    ASSERT_EQ(sent.size(), 1);
    // Compared in tagged form, so the test also fixes that the room 7 travels as an integer and
    // not as text.
    EXPECT_EQ(tlvjson::run_Python("decode", {QString::fromLatin1(sent.front().toHex())}),
              QStringList{R"([{"i":0},[{"i":30115}],{"i":7},null])"});
}

TEST_F(ChessFixture, ShortListsSendNothing) {
    // Most rows are one or more parameters short. The rows 20060 and 20076 are one too long
    // instead, because these two senders take exactly two. For 20114 eight are given where nine
    // are needed: the room, four for the move and two pairs of clock values.
    const struct {
        qint32 trsId;
        QStringList params;
    } cases[] = {
        {20002, {"5"}},                             // answer needs two
        {20010, {"7", "10", "30", "60", "1", "3"}}, // terms need seven
        {30020, {"7", "-1", "1", "2", "3", "4"}},   // the international move needs its promotion
        {30083, {"9", "1", "2", "3", "4"}},
        {30056, {"7", "1", "2", "3", "4"}},
        {30132, {"41", "1", "2", "3", "4"}},
        {20114, {"31", "1", "2", "3", "4", "100", "2", "200"}},
        {20060, {"u", "2", "extra"}},  // Chinese chess takes exactly two
        {20076, {"9", "qp", "extra"}}, // exactly two
        {20077, {"9"}},
        {20111, {"desc"}},
        {20112, {"31"}},
        {20133, {"41", "C", "4"}},
        {20155, {"-3"}},
        {20074, {}},
        {20021, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(send(c.trsId, c.params), TZQGONETSendResult::WrongParameterCount) << c.trsId;
    // The list has the right length of six, so the refusal comes from "x", which is no decimal
    // number, and not from the count.
    EXPECT_EQ(send(20020, {"7", "x", "1", "2", "3", "4"}), TZQGONETSendResult::NotDecimal);
    // Nothing clears the list during this test, so one check at the end covers all the refused
    // sends above.
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(ChessFixture, LongListsSendTheirFirstItems) {
    // Surplus items are dropped: 20020 ignores a seventh parameter, so a promotion code does no
    // harm in Chinese chess. 30060 accepts the extra item that its twin 20060 refuses, so the two
    // games differ here and the difference has to be kept.
    const struct {
        qint32 trsId;
        QStringList params;
        const char* message;
    } cases[] = {
        {20020, {"7", "-1", "1", "2", "3", "4", "12"}, R"([0,[20101],[7,-1,1,2,3,4],null])"},
        {30060, {"u", "2", "extra"}, R"([0,[30280],["u",2],null])"},
        {20114,
         {"31", "1", "2", "3", "4", "100", "2", "200", "3", "x"},
         R"([0,[21106],[31,[1,2,3,4],[100,2],[200,3]],null])"},
    };
    QStringList hexFrames;
    for (const auto& c : cases) {
        // sent.front() below must be the frame of this row, not the one left by the row before.
        sent.clear();
        ASSERT_EQ(send(c.trsId, c.params), TZQGONETSendResult::Sent) << c.trsId;
        hexFrames.append(QString::fromLatin1(sent.front().toHex()));
    }
    const QStringList decoded = tlvjson::run_Python("decode", hexFrames);
    ASSERT_EQ(decoded.size(), qsizetype(std::size(cases)));
    // The messages here carry their real heads, such as 30280, so they are parsed directly and not
    // passed through messageFor, which would shift them.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(tlvjson::compact(plain(parse(decoded[qsizetype(i)]))),
                  tlvjson::compact(parse(cases[i].message)));
}

// Bodies that cannot be read are reported as 1001 and call nothing; bodies
// below a room message's length guard are dropped without a report.
TEST_F(ChessFixture, MalformedAndShortBodies) {
    // The rows mark the edge between the two outcomes. For 20202 a body of seven items is below
    // the guard and is dropped in silence, while eight items pass the guard and then fail in
    // reading, which is reported. A wrong type is reported too, as with "x" in place of the last
    // number of 20205.
    const struct {
        // Holds the real head of either game, so no offset is added in this test.
        qint32 head;
        qint32 type;
        const char* body;
        // True if main must get opt_Error(1001) once; the chess beans must stay untouched in both
        // cases.
        bool reported;
    } cases[] = {
        {20101, 0, "[7,300,1,2,3]", true},   // move item missing
        {30101, 0, "[7,300,1,2,3,4]", true}, // no promotion code
        {30327, 1, "[9,[1,2,3,4]]", true},
        {30264, 1, "[7,[1,2,3,4]]", true},
        {20264, 1, "7", true},
        {20058, 2, R"(["red","black"])", true}, // no terms block
        {20052, 0, "[7,[10,30]]", true},
        {20202, 1, R"([[7,[1,2,3],[1,2,0]],[],[],"o","r","rn",5,"bn"])", true}, // 8 items, reads 9
        {20202, 1, R"([[7,[1,2,3],[1,2,0]],[],[],"o","r","rn",5])", false},
        {20215, 1, R"([7,100,200,"own","riv",true,2,[7,[1,2,3],[1,2,0]],[]])", false},
        {20205, 1, R"([[7,[1,2,3],[1,2,0]],[],[],"rn",5,"bn",6,"ST","o","op","x"])", true},
        {20206, 1, R"([[7,[1,2,3],[1,2,0]],[],[],"rn",5,"bn",6,"ST","o","op",0,[]])", false},
        {20007, 1, R"([7,"owner"])", false},
        {20203, 1, "7", false},
        {21116, 1,
         R"([31,"rn","rf","rl","bn","bf","bl","gm",3600,60,30,3,"oi",2,1,"res","boc",[100,2],[200,3],[]])",
         true}, // the saved flag is no Boolean
        {20334, 1, R"([9,true,"t","tn",5,6,"qp",3,["s1"],[[1,2,1]],[],[],[],[],false])", true},
        {21158, 1, "[31,41]", true},
        {20116, 0, R"([7,"u","ST"])", false}, // another message type selects nothing
    };
    QStringList messages;
    for (const auto& c : cases)
        messages.append(messageJson(c.type, c.head, c.body));
    const auto frames = framesOf(messages);
    ASSERT_EQ(frames.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].head);
        // The expectation has to be in place before the message is received. It is verified and
        // cleared after each row, so a missing report is charged to the row named in the trace and
        // does not spill over into the next.
        if (cases[i].reported)
            EXPECT_CALL(main, opt_Error(1001));
        receive(TZQGONETSERMessage(frames[qsizetype(i)]));
        ::testing::Mock::VerifyAndClearExpectations(&main);
        // Neither list is cleared between rows, so after one unwanted call the later rows fail as
        // well; the first failing row is the one to look at.
        EXPECT_TRUE(cchsBean.calls.isEmpty());
        EXPECT_TRUE(ichsBean.calls.isEmpty());
    }
}

TEST(ChessCatalogueWithoutBeans, AMissingBeanIsAFailureOfTheMessage) {
    ::testing::StrictMock<MockMainForm> main;
    // No chess bean is named in this context. The table and the main window are present, so the
    // missing receiver is the one thing that can go wrong.
    const TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, nullptr};
    EXPECT_CALL(main, opt_Error(1001));
    // Type 1, head 20102 and body 7 are the same as in a working row of receiveCases, so the
    // report 1001 cannot come from the body. The strict mock turns any other call on the main
    // window into a failure.
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, wire::message(1, 20102, wire::I(7)));
}

} // namespace
