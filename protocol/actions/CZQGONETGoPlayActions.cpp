// Go play rooms: game requests and arrangement, moves and counting, connection
// and re-game, bets, the watchers' copies, room snapshots and the review.
#include "go/CZQGoSGFInfo.h"
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using R = TZQGONETRowBuilder;
using Ctx = TZQGONETActionContext;
using Rc = TZQGONETReceived;
using Body = TZQGONETBodyReader;
using G = TZQGONETGoReader;
using Cls = TZQGONETActionClass;

TZQGoMainFormGoInterface& main_Of(const Ctx& ctx) {
    return G::go_Main(ctx);
}

// A class read through its own bean: the sends its rows cannot decide.
class TZQGONETGoHandBean : public TZQGONETTransActionBean {
public:
    using SendFn = std::function<TZQGONETSendResult(const Ctx&, const QStringList&)>;
    TZQGONETGoHandBean(TZQGONETReceiveFn receive, SendFn send)
        : m_receive(std::move(receive)), m_send(std::move(send)) {}

    int do_ReceiveTrs(const Ctx& ctx, const TZQGONETSERMessage& recmsg) override {
        if (!m_receive)
            return 0;
        const Rc received{recmsg.get_Head_Operation(),
                          recmsg.MSG_Type ? recmsg.MSG_Type->get_Value() : -1,
                          Body(recmsg.MSG_Body)};
        try {
            return m_receive(ctx, received);
        } catch (const std::exception&) {
            return ResultUnreadable;
        }
    }
    TZQGONETSendResult do_SendTrs(const Ctx& ctx, const QStringList& parmeters) override {
        return m_send(ctx, parmeters);
    }

private:
    TZQGONETReceiveFn m_receive;
    SendFn m_send;
};

Cls hand(Cls cls, TZQGONETGoHandBean::SendFn send) {
    const TZQGONETReceiveFn receive = cls.receive;
    cls.create = [receive, send]() { return std::make_unique<TZQGONETGoHandBean>(receive, send); };
    return cls;
}

// The terms of a proposal: [room, [clock], [terms]] from the parameters at `from`.
R::Item termsItem(int from) {
    return R::Seq({R::I(from), R::Seq({R::I(from + 1), R::I(from + 2), R::I(from + 3)}),
                   R::Seq({R::I(from + 4), R::I(from + 5), R::I(from + 6), R::I(from + 7),
                           R::I(from + 8), R::B(from + 9), R::I(from + 10), R::I(from + 11)})});
}

// Accept or cancel ("0" or "1" and the room), a proposal of 12 parameters, or
// a counter-proposal of 13; any other list sends nothing.
TZQGONETSendResult send_Arrangement(const Ctx& ctx, const QStringList& params) {
    static const TZQGONETSendForm answer = R::form(1, 602, R::Seq({R::I(0), R::I(1)}), 2);
    static const TZQGONETSendForm proposal = R::form(0, 601, termsItem(0), 12);
    static const TZQGONETSendForm counter = R::form(1, 602, R::Seq({R::I(12), termsItem(0)}), 13);
    switch (params.size()) {
    case 2: {
        const auto code = TZQGONETUtils::to_Decimal(params[0]);
        if (!code || (*code != 0 && *code != 1))
            return TZQGONETSendResult::WrongParameterCount;
        return TZQGONETTableActionBean::send_Form(ctx, answer, params);
    }
    case 12:
        return TZQGONETTableActionBean::send_Form(ctx, proposal, params);
    case 13:
        return TZQGONETTableActionBean::send_Form(ctx, counter, params);
    default:
        return TZQGONETSendResult::WrongParameterCount;
    }
}

// A money amount: decimal digits only, within 64 bits.
bool is_Amount(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

QString amount_At(const Body& body, qsizetype index) {
    const QString text = body.string_At(index);
    if (!is_Amount(text))
        throw TZQGONETReadError("amount is not a decimal number");
    return text;
}

TZQGONETSendResult send_Stake(const Ctx& ctx, const QStringList& params) {
    static const TZQGONETSendForm stake = R::form(0, 411, R::Seq({R::I(0), R::I(1), R::S(2)}), 3);
    if (params.size() < 3)
        return TZQGONETSendResult::WrongParameterCount;
    if (!is_Amount(params[2]))
        return TZQGONETSendResult::NotDecimal;
    return TZQGONETTableActionBean::send_Form(ctx, stake, params);
}

void read_Stakes(const Body& entries, TZQGOBetInfo& bets, bool black) {
    for (const auto& entry : entries.to_Items()) {
        const UserBet_Record stake{entry.string_At(0), entry.string_At(1), amount_At(entry, 2)};
        if (!(black ? bets.add_BkBetMoney(stake) : bets.add_WtBetMoney(stake)))
            throw TZQGONETReadError("stake sum out of range");
    }
}

QList<UserSCor_Record> read_Results(const Body& results) {
    QList<UserSCor_Record> list;
    for (const auto& result : results.to_Items())
        list.append(
            {result.string_At(0), TZQGoSGFInfo::get_GMResultString(result.string_At(1), 0)});
    return list;
}

int receive_BetInfo(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    TZQGOBetInfo bets;
    read_Stakes(b.at(1), bets, true);
    read_Stakes(b.at(2), bets, false);
    const Body bk = b.at(3);
    bets.bk_rank = bk.integer_At(0);
    bets.bk_score = bk.integer_At(1);
    bets.bk_curlevscr = bk.string_At(2);
    bets.bk_totalscr = bk.string_At(3);
    bets.bk_ClrScore = read_Results(bk.at(4));
    const Body wt = b.at(4);
    bets.wt_rank = wt.integer_At(0);
    bets.wt_score = wt.integer_At(1);
    bets.wt_curlevscr = wt.string_At(2);
    bets.wt_totalscr = wt.string_At(3);
    bets.wt_ClrScore = read_Results(wt.at(4));
    main_Of(ctx).dotrs_GetRmBetInfo(room, bets);
    return 0;
}

std::vector<Cls> request_And_Arrangement() {
    return {
        {.name = "TZQGONTAct_GameApply",
         .sendIds = {1003, 1004},
         .sends = {R::form(0, 3, R::S(0), 1, 1), R::form(1, 4, R::Seq({R::I(0), R::S(1)}), 2)},
         .rules = {R::on(4, 0), R::on(3, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 if (rc.head == 4 && rc.type == 0)
                     main_Of(ctx).dotrs_RecGMApply(rc.body.to_String());
                 if (rc.head == 3 && rc.type == 1)
                     main_Of(ctx).dotrs_RecGMResponse(rc.body.integer_At(0), rc.body.string_At(1));
                 return 0;
             }},
        {.name = "TSAct_GmRmOvFwOther",
         .rules = {R::on(10, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dts_RecUsCNotRspGmAppByRmOvFw(rc.body.to_String());
                 return 0;
             }},
        {.name = "TSAct_GmRmOvFwSelf",
         .rules = {R::on(11, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dts_RecRmOvFwByGmApp(rc.body.string_At(0), rc.body.integer_At(1));
                 return 0;
             }},
        {.name = "TZQGONTAct_CRTGMRoom",
         .sendIds = {1411},
         .sends = {R::form(0, 903, R::Seq({R::S(0), R::B(1), R::S(2)}), 3)},
         .rules = {R::on(913, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_CrtGameRoom(rc.body.to_Integer());
                 return 0;
             }},
        {.name = "TZQGONTAct_CrtGameRoom",
         .rules = {R::on(107, 2, 3)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 main_Of(ctx).dotrs_CrtGameRoom(b.integer_At(0), b.string_At(1), b.string_At(2));
                 return 0;
             }},
        {.name = "TZQGONTAct_CRTGMRmChallanger",
         .sendIds = {1412},
         .sends = {R::form(0, 910, R::Seq({R::I(0), R::S(1)}), 2)},
         .rules = {R::on(920, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_SetGmRmChallanger(rc.body.integer_At(0), rc.body.integer_At(1));
                 return 0;
             }},
        hand({.name = "TZQGONTAct_GameArranger",
              .sendIds = {1006},
              .rules = {{{601, 602}, R::AnyType}},
              .receive =
                  [](const Ctx& ctx, const Rc& rc) {
                      const Body& b = rc.body;
                      if (rc.head == 602 && rc.type == 0) {
                          if (b.count() <= 2)
                              return int(TZQGONETTransActionBean::ResultUnreadable);
                          main_Of(ctx).dotrs_ShowGmReqDlg(b.integer_At(0), G::read_Rule(b));
                      } else if (rc.head == 601 && rc.type == 1) {
                          switch (b.integer_At(0)) {
                          case 0:
                              main_Of(ctx).dotrs_GMPlayOK(b.integer_At(1));
                              break;
                          case 1:
                              main_Of(ctx).dotrs_GMPlayCancel(b.integer_At(1));
                              break;
                          case 2: {
                              const Body terms = b.at(1);
                              main_Of(ctx).dotrs_ShowGmReqDlg(terms.integer_At(0),
                                                              G::read_Rule(terms));
                              break;
                          }
                          default:
                              break;
                          }
                      }
                      return 0;
                  }},
             send_Arrangement),
        {.name = "TZQGONTAct_GameStart",
         .sendIds = {1007},
         .sends = {R::form(0, 605, R::Seq({R::I(0), R::S(1)}), 2)},
         .rules = {R::on(606, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_GMBegin(rc.body.integer_At(0), rc.body.string_At(1), true);
                 return 0;
             }},
    };
}

// A class whose body both ways is the room number alone.
Cls roomOnly(const char* name, qint32 trsId, qint32 head, qint32 recHead, qint32 recType,
             void (TZQGoMainFormGoInterface::*receiver)(int)) {
    Cls cls{.name = name,
            .rules = {R::on(recHead, recType)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.to_Integer();
                (main_Of(ctx).*receiver)(room);
                return 0;
            }};
    if (trsId) {
        cls.sendIds = {trsId};
        cls.sends = {R::form(0, head, R::I(0), 1)};
    }
    return cls;
}

// A point mark of counting: [room, [colour, x, y]].
Cls countingMark(const char* name, qint32 trsId, qint32 head,
                 void (TZQGoMainFormGoInterface::*receiver)(int, int, int, int)) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::form(0, head, R::Seq({R::I(0), R::Seq({R::I(1), R::I(2), R::I(3)})}), 4)},
            .rules = {R::on(head, 0)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const TZQGoStone st = G::read_Stone(rc.body.at(1));
                (main_Of(ctx).*receiver)(room, st.pos_x, st.pos_y, st.st_color);
                return 0;
            }};
}

// A request of one player to the other: [room] asks, [room, agreed] answers.
Cls playerRequest(const char* name, qint32 trsId, qint32 head, qint32 answerType, int answerMax,
                  void (TZQGoMainFormGoInterface::*request)(int),
                  void (TZQGoMainFormGoInterface::*response)(int, bool)) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::form(0, head, R::I(0), 1, 1),
                      R::form(answerType, head + 1, R::Seq({R::I(0), R::B(1)}), 2, answerMax)},
            .rules = {R::on(head, 0), R::on(head + 1, answerType)},
            .receive = [=](const Ctx& ctx, const Rc& rc) {
                if (rc.head == head && rc.type == 0) {
                    const int room = rc.body.to_Integer();
                    (main_Of(ctx).*request)(room);
                } else if (rc.head == head + 1 && rc.type == answerType) {
                    if (rc.body.count() < 2)
                        return int(TZQGONETTransActionBean::ResultUnreadable);
                    const int room = rc.body.integer_At(0);
                    const bool agreed = rc.body.boolean_At(1);
                    (main_Of(ctx).*response)(room, agreed);
                }
                return 0;
            }};
}

std::vector<Cls> moves_And_Counting() {
    using M = TZQGoMainFormGoInterface;
    return {
        {.name = "TZQGONTAct_PlayGoStone",
         .sendIds = {1100},
         .sends = {R::form(
             0, 701, R::Seq({R::I(0), R::I(4), R::I(5), R::Seq({R::I(1), R::I(2), R::I(3)})}), 6)},
         .rules = {R::on(701, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 const int room = b.integer_At(0);
                 const int seconds = b.integer_At(1);
                 const int periods = b.integer_At(2);
                 const TZQGoStone st = G::read_Stone(b.at(3));
                 main_Of(ctx).dotrs_PlayGoStone(room, st.pos_x, st.pos_y, st.st_color, seconds,
                                                periods);
                 return 0;
             }},
        {.name = "TZQGONTAct_PlayPassOne",
         .sendIds = {1101},
         .sends = {R::form(0, 704, R::Seq({R::I(0), R::I(1), R::I(2)}), 3)},
         .rules = {R::on(704, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 main_Of(ctx).dotrs_PlayPassOne(b.integer_At(0), b.integer_At(1), b.integer_At(2));
                 return 0;
             }},
        roomOnly("TZQGONTAct_GMTimeFlow", 1202, 712, 712, 0, &M::dotrs_GMTimeFlow),
        playerRequest("TZQGONTAct_PlayRegret", 1102, 702, 1, 2, &M::dotrs_GMRegRequest,
                      &M::dotrs_GMRegResponse),
        playerRequest("TZQGONTAct_GMOverStdOff", 1203, 708, 1, 2, &M::dotrs_GMStdOffRequest,
                      &M::dotrs_GMStdOffResponse),
        // The counting answer travels as type 0, and any longer list answers.
        playerRequest("TZQGONTAct_GMAPPCALC", 1301, 801, 0, R::Unbounded, &M::dotrs_GMAPPCalcReq,
                      &M::dotrs_GMAPPCalcRsp),
        roomOnly("TZQGONTAct_GMSurrender", 1201, 706, 706, 0, &M::dotrs_GMSurrend),
        roomOnly("TZQGONTAct_GMNotValid", 0, 0, 830, 1, &M::dotrs_GMNotValid),
        countingMark("TZQGONTAct_GMCALCDEAD", 1303, 803, &M::dotrs_GMCalcDeadStone),
        countingMark("TZQGONTAct_GMCALCDBALIVE", 1310, 808, &M::dotrs_GMCalcDBAlive),
        roomOnly("TZQGONTAct_GMCALCOVER", 1304, 804, 804, 0, &M::dotrs_GMCalOVERReq),
        {.name = "TZQGONTAct_GMCALResult",
         .sendIds = {1305},
         .sends = {R::form(0, 805, R::Seq({R::I(0), R::S(1), R::S(2)}), 3)},
         .rules = {R::on(805, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 main_Of(ctx).dotrs_GMCalResultReq(b.integer_At(0), b.string_At(1), b.string_At(2));
                 return 0;
             }},
        roomOnly("TZQGONTAct_GMCALAgreeRst", 1306, 806, 806, 0, &M::dotrs_GMCalAgreeRst),
        roomOnly("TZQGONTAct_GMCONTINUE", 1302, 807, 807, 0, &M::dotrs_GMContinue),
    };
}

// A re-game query and its answer; the query passes `status`, or for the
// handicap queries 4 when the second item is 2 and 3 otherwise.
Cls reGame(const char* name, qint32 trsId, qint32 queryHead, int status) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::form(1, queryHead + 1, R::Seq({R::I(0), R::B(1)}), 2)},
            .rules = {R::on(queryHead, 0)},
            .receive = [status](const Ctx& ctx, const Rc& rc) {
                int room = 0;
                int passed = status;
                if (status == 0) {
                    room = rc.body.integer_At(0);
                    passed = rc.body.integer_At(1) == 2 ? 4 : 3;
                } else {
                    room = rc.body.to_Integer();
                }
                main_Of(ctx).dotrs_RecRMReGMQuery(room, passed);
                return 0;
            }};
}

int receive_ContinueSelf(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    const Body black = b.at(1);
    const Body white = b.at(2);
    const int bkTime = black.integer_At(0);
    const int bkCount = black.integer_At(1);
    const int wtTime = white.integer_At(0);
    const int wtCount = white.integer_At(1);
    const QString turn = b.string_At(3);
    const bool owner = b.boolean_At(4);
    const QString opponent = b.string_At(5);
    const TZQGOGameRuleInfo rule = G::read_Rule(b.at(6));
    const QList<TZQGoStone> moves = G::read_Stones(b.at(7));
    const QStringList users = b.at(8).to_Strings();
    G::go_Bean(ctx).dotrs_GoUsCmBackToGmSelf(room, bkTime, bkCount, wtTime, wtCount, turn, owner,
                                             opponent, rule, moves, users);
    return 0;
}

int receive_ContinueOther(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    const QString owner = b.string_At(1);
    const QString back = b.string_At(2);
    const Body black = b.at(3);
    const Body white = b.at(4);
    const int bkTime = black.integer_At(0);
    const int bkCount = black.integer_At(1);
    const int wtTime = white.integer_At(0);
    const int wtCount = white.integer_At(1);
    const QString turn = b.string_At(5);
    G::go_Bean(ctx).dotrs_GoUsCmBackToGmOther(room, bkTime, bkCount, wtTime, wtCount, owner, back,
                                              turn);
    return 0;
}

// Room, user id and nickname of a disconnect notice.
Cls disconnectNotice(const char* name, qint32 trsId, qint32 sendHead, qint32 recHead,
                     void (TZQGoMainFormGoInterface::*receiver)(int, const QString&,
                                                                const QString&)) {
    Cls cls{.name = name,
            .rules = {R::on(recHead, 0)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const Body& b = rc.body;
                const int room = b.integer_At(0);
                const QString usid = b.string_At(1);
                const QString nick = b.string_At(2);
                (main_Of(ctx).*receiver)(room, usid, nick);
                return 0;
            }};
    if (trsId) {
        cls.sendIds = {trsId};
        cls.sends = {R::form(0, sendHead, R::I(0), 1)};
    }
    return cls;
}

std::vector<Cls> connection_And_ReGame() {
    using M = TZQGoMainFormGoInterface;
    return {
        {.name = "TZQNMACT_GMHearBeat",
         .sendIds = {1950},
         .sends = {R::form(0, 2100, R::Seq({R::I(0), R::S(1)}), 2)},
         .rules = {R::on(2101, 0)},
         .receive =
             [](const Ctx& ctx, const Rc&) {
                 // The main window leaves the receive drain before the client ends;
                 // 1 is a code the error display has no text for.
                 main_Of(ctx).dts_AbnormalDisConnect();
                 return 1;
             }},
        disconnectNotice("TZQGONTAct_SOneDisConnect", 0, 0, 1200, &M::dotrs_DisConnectSomeOne),
        disconnectNotice("TZQGONTAct_DisConUserOverTime", 2150, 1203, 1204,
                         &M::dotrs_DisConnectUserGmLose),
        roomOnly("TZQGONTAct_DisConGmFail", 0, 0, 1205, 0, &M::dotrs_GmFailByDisconnect),
        {.name = "TZQGONTAct_DisConGmContinueSelf",
         .rules = {R::on(1201, 0)},
         .receive = receive_ContinueSelf},
        {.name = "TZQGONTAct_DisConGmContinueOther",
         .rules = {R::on(1202, 0)},
         .receive = receive_ContinueOther},
        reGame("TZQGONTAct_RMREGMBWTRS", 1902, 611, 1),
        reGame("TZQGONTAct_CHREGMBWTRS", 1903, 613, 1),
        reGame("TZQGONTAct_RMREGMSAME", 1912, 621, 2),
        reGame("TZQGONTAct_CHREGMSAME", 1913, 623, 2),
        reGame("TZQGONTAct_RMREGMWITHYD", 1922, 631, 0),
        reGame("TZQGONTAct_CHREGMWITHYD", 1923, 633, 0),
        {.name = "TZQGONTAct_CHREGMRSP",
         .rules = {R::on(615, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_RecCHRspReGM(rc.body.integer_At(0), rc.body.boolean_At(1));
                 return 0;
             }},
        {.name = "TZQGONTAct_REGAMENOYD",
         .sendIds = {1901},
         .sends = {R::form(0, 616, R::I(0), 1)},
         .rules = {R::on(617, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_RspReGM(rc.body.to_Integer());
                 return 0;
             }},
        {.name = "TZQGONTAct_REGAMEYD",
         .sendIds = {1941},
         .sends = {R::form(0, 616, R::I(0), 1)},
         .rules = {R::on(618, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_RspReGM(rc.body.integer_At(0), rc.body.string_At(1));
                 return 0;
             }},
    };
}

std::vector<Cls> bets() {
    return {
        {.name = "TZQGONTAct_APPBET",
         .sendIds = {1960},
         .sends = {R::form(0, 415, R::I(0), 1)},
         .rules = {R::on(416, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).dotrs_RspAppBet(rc.body.integer_At(0), rc.body.string_At(1));
                 return 0;
             }},
        hand({.name = "TZQGONTAct_TOBET",
              .sendIds = {1961},
              .rules = {R::on(412, 1)},
              .receive =
                  [](const Ctx& ctx, const Rc& rc) {
                      main_Of(ctx).dotrs_ResToBet(rc.body.integer_At(0), rc.body.string_At(1));
                      return 0;
                  }},
             send_Stake),
        {.name = "TZQGONTAct_RMBETINFO", .rules = {R::on(413, 2)}, .receive = receive_BetInfo},
        {.name = "TZQGONTAct_RMBETINFOUPD",
         .rules = {R::on(414, 2)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 main_Of(ctx).dotrs_GetRmBetInfoUpdt(b.integer_At(0), b.integer_At(1),
                                                     b.string_At(2), b.string_At(3),
                                                     amount_At(b, 4));
                 return 0;
             }},
    };
}

// Look-on members of the form [room, user id].
Cls lookOnUser(const char* name, qint32 head,
               void (TZQGoMainFormGoInterface::*receiver)(int, const QString&)) {
    return {.name = name,
            .rules = {R::on(head, 2)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const QString usid = rc.body.string_At(1);
                (main_Of(ctx).*receiver)(room, usid);
                return 0;
            }};
}

// [room, user id, agreed]
Cls lookOnAnswer(const char* name, qint32 head,
                 void (TZQGoMainFormGoInterface::*receiver)(int, const QString&, bool)) {
    return {.name = name,
            .rules = {R::on(head, 2)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const QString usid = rc.body.string_At(1);
                const bool agreed = rc.body.boolean_At(2);
                (main_Of(ctx).*receiver)(room, usid, agreed);
                return 0;
            }};
}

// [room, [colour, x, y]]
Cls lookOnMark(const char* name, qint32 head,
               void (TZQGoMainFormGoInterface::*receiver)(int, int, int, int)) {
    return {.name = name,
            .rules = {R::on(head, 2)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.integer_At(0);
                const TZQGoStone st = G::read_Stone(rc.body.at(1));
                (main_Of(ctx).*receiver)(room, st.pos_x, st.pos_y, st.st_color);
                return 0;
            }};
}

std::vector<Cls> look_On() {
    using M = TZQGoMainFormGoInterface;
    return {
        {.name = "TZQGONTAct_LKONGoStone",
         .rules = {R::on(721, 2)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 const int room = b.integer_At(0);
                 const int seconds = b.integer_At(1);
                 const int periods = b.integer_At(2);
                 const TZQGoStone st = G::read_Stone(b.at(3));
                 main_Of(ctx).net_LKONGoStone(room, seconds, periods, st.pos_x, st.pos_y,
                                              st.st_color);
                 return 0;
             }},
        lookOnUser("TZQGONTAct_LKONAppRegRet", 722, &M::net_LKONAppRegRet),
        lookOnAnswer("TZQGONTAct_LKONRespRegRet", 723, &M::net_LKONRespRegRet),
        {.name = "TZQGONTAct_LKONGoPass",
         .rules = {R::on(724, 2)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 const int room = b.integer_At(0);
                 const int seconds = b.integer_At(1);
                 const int periods = b.integer_At(2);
                 main_Of(ctx).net_LKONGoPass(room, b.string_At(3), seconds, periods);
                 return 0;
             }},
        lookOnUser("TZQGONTAct_LKONGMSurrend", 726, &M::net_LKONGMSurrend),
        lookOnUser("TZQGONTAct_LKONAppStdOff", 728, &M::net_LKONAppStdOff),
        lookOnAnswer("TZQGONTAct_LKONRespStdOff", 729, &M::net_LKONRespStdOff),
        lookOnUser("TZQGONTAct_LKONGMTimeFlow", 732, &M::net_LKONGMTimeFlow),
        lookOnUser("TZQGONTAct_LKONAPPCalc", 821, &M::net_LKONAPPCalc),
        lookOnAnswer("TZQGONTAct_LKONRespCalc", 822, &M::net_LKONRespCalc),
        lookOnMark("TZQGONTAct_LKONStoneMarkDead", 823, &M::net_LKONStoneMarkDead),
        lookOnUser("TZQGONTAct_LKONCalcOver", 824, &M::net_LKONCalcOver),
        {.name = "TZQGONTAct_LKONCalcResult",
         .rules = {R::on(826, 2)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 main_Of(ctx).net_LKONCalcResult(b.integer_At(0), b.string_At(1), b.string_At(2));
                 return 0;
             }},
        lookOnUser("TZQGONTAct_LKONCancelCalc", 827, &M::net_LKONCancelCalc),
        lookOnMark("TZQGONTAct_LKONStoneMarkDBAlive", 828, &M::net_LKONStoneMarkDBAlive),
    };
}

// The items 0 to 8 of a finished game's snapshot.
struct FinishedGame {
    int room = 0;
    TZQGOGameRuleInfo rule;
    QString bkNick, wtNick, winner, margin;
    int bkLevel = 0, wtLevel = 0;
    QList<TZQGoStone> moves;
    QStringList users;

    explicit FinishedGame(const Body& b)
        : room(b.at(0).integer_At(0)), rule(G::read_Rule(b.at(0))), bkNick(b.string_At(1)),
          wtNick(b.string_At(3)), winner(b.string_At(5)), margin(b.string_At(6)),
          bkLevel(b.integer_At(2)), wtLevel(b.integer_At(4)), moves(G::read_Stones(b.at(7))),
          users(b.at(8).to_Strings()) {}
};

std::vector<Cls> snapshots() {
    return {
        {.name = "TZQGONTAct_RCGMRMRDY",
         .rules = {R::on(906, 1, 3)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 const int room = b.integer_At(0);
                 const QStringList users = b.at(1).to_Strings();
                 G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRDY(room, users, b.string_At(2));
                 return 0;
             }},
        {.name = "TZQGONTAct_RCGMRMBGN",
         .rules = {R::on(905, 1, 3)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 const int room = b.at(0).integer_At(0);
                 const TZQGOGameRuleInfo rule = G::read_Rule(b.at(0));
                 const QList<TZQGoStone> moves = G::read_Stones(b.at(1));
                 const QStringList users = b.at(2).to_Strings();
                 const QString owner = b.string_At(3), rival = b.string_At(4);
                 const QString bkNick = b.string_At(5), wtNick = b.string_At(7);
                 const int bkLevel = b.integer_At(6), wtLevel = b.integer_At(8);
                 const bool ownerBlack = b.boolean_At(9);
                 const int bkTime = b.integer_At(10), wtTime = b.integer_At(11);
                 const int bkCount = b.integer_At(12), wtCount = b.integer_At(13);
                 G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmSAT(
                     room, rule, moves, users, owner, rival, bkNick, wtNick, bkLevel, wtLevel,
                     ownerBlack, bkTime, wtTime, bkCount, wtCount);
                 return 0;
             }},
        {.name = "TZQGONTAct_RCGMRMOVER",
         .rules = {R::on(908, 1, 9)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const FinishedGame g(rc.body);
                 const QString owner = rc.body.string_At(9);
                 G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmOVR(g.room, g.rule, g.bkNick, g.wtNick,
                                                        g.bkLevel, g.wtLevel, g.winner, g.margin,
                                                        g.moves, g.users, owner);
                 return 0;
             }},
        {.name = "TZQGONTAct_RCGMRMFuPanStudyOnly",
         .rules = {R::on(1280, 1, 9)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const FinishedGame g(rc.body);
                 const QString owner = rc.body.string_At(9), holder = rc.body.string_At(10);
                 const int step = rc.body.integer_At(11);
                 G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRStdSng(
                     g.room, g.rule, g.bkNick, g.wtNick, g.bkLevel, g.wtLevel, g.winner, g.margin,
                     g.moves, g.users, owner, holder, step);
                 return 0;
             }},
        {.name = "TZQGONTAct_RCGMRMFuPanStudyPlay",
         .rules = {R::on(1281, 1, 9)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const FinishedGame g(rc.body);
                 const QString owner = rc.body.string_At(9), holder = rc.body.string_At(10);
                 const int step = rc.body.integer_At(11);
                 const QList<TZQGoStone> trial = G::read_Stones(rc.body.at(12));
                 const QList<Stone_Mark> marks = G::read_Marks(rc.body.at(13));
                 G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRStdPly(
                     g.room, g.rule, g.bkNick, g.wtNick, g.bkLevel, g.wtLevel, g.winner, g.margin,
                     g.moves, g.users, owner, holder, step, trial, marks);
                 return 0;
             }},
        {.name = "TZQGONTAct_RCGMRMArrange",
         .rules = {R::on(607, 2)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const Body& b = rc.body;
                 if (b.count() <= 2)
                     return int(TZQGONETTransActionBean::ResultUnreadable);
                 const QString black = b.string_At(0), white = b.string_At(1);
                 const Body terms = b.at(2);
                 G::go_Bean(ctx).dotrs_GoRecGmConsultLKON(terms.integer_At(0), black, white,
                                                          G::read_Rule(terms));
                 return 0;
             }},
    };
}

// A review operation on the room alone, sent with `head` and received with head + 1.
Cls reviewRoom(const char* name, qint32 trsId, qint32 head,
               std::function<void(TZQGoMainFormGoInterface&, int)> receiver) {
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::form(0, head, R::I(0), 1)},
            .rules = {R::on(head + 1, 1)},
            .receive = [receiver](const Ctx& ctx, const Rc& rc) {
                const int room = rc.body.to_Integer();
                receiver(main_Of(ctx), room);
                return 0;
            }};
}

std::vector<Cls> review() {
    using M = TZQGoMainFormGoInterface;
    const auto call = [](void (M::*op)(int)) { return [op](M& m, int room) { (m.*op)(room); }; };
    return {
        {.name = "TZQGONTAct_FPANRMOWNERCANDIS",
         .rules = {R::on(1249, 0)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).fupan_RecCanDiscuss(rc.body.to_Integer());
                 return 0;
             }},
        reviewRoom("TZQGONTAct_FPANDISCUSSBEGIN", 2301, 1250,
                   [](M& m, int room) { m.fupan_RecToDiscuss(room, true); }),
        reviewRoom("TZQGONTAct_FPANDISCUSSOVER", 2302, 1278,
                   [](M& m, int room) { m.fupan_RecToDiscuss(room, false); }),
        reviewRoom("TZQGONTAct_FPANGOPRES", 2303, 1252, call(&M::fupan_RecDSGoPres)),
        reviewRoom("TZQGONTAct_FPANGOPRES5", 2304, 1254, call(&M::fupan_RecDSGoPres5)),
        reviewRoom("TZQGONTAct_FPANGOSTART", 2305, 1256, call(&M::fupan_RecDSGoStart)),
        reviewRoom("TZQGONTAct_FPANGONEXT", 2306, 1258, call(&M::fupan_RecDSGoNext)),
        reviewRoom("TZQGONTAct_FPANGONEXT5", 2307, 1260, call(&M::fupan_RecDSGoNext5)),
        {.name = "TZQGONTAct_FPANGOJUMP",
         .sendIds = {2308},
         .sends = {R::form(0, 1262, R::Seq({R::I(0), R::I(1)}), 2)},
         .rules = {R::on(1263, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).fupan_RecDSGoJump(rc.body.integer_At(0), rc.body.integer_At(1));
                 return 0;
             }},
        reviewRoom("TZQGONTAct_FPANTOSTUDYPLAY", 2309, 1264, call(&M::fupan_RecDSToStudyPlay)),
        reviewRoom("TZQGONTAct_FPANTOSTUDYONLY", 2310, 1266, call(&M::fupan_RecDSToStudyOnly)),
        {.name = "TZQGONTAct_FPANADDSTONE",
         .sendIds = {2311},
         .sends = {R::form(0, 1268, R::Seq({R::I(0), R::Seq({R::I(1), R::I(2), R::I(3)})}), 4)},
         .rules = {R::on(1269, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const int room = rc.body.integer_At(0);
                 const TZQGoStone st = G::read_Stone(rc.body.at(1));
                 main_Of(ctx).fupan_RecDSAddStone(room, st.pos_x, st.pos_y, st.st_color);
                 return 0;
             }},
        {.name = "TZQGONTAct_FPANADDMARK",
         .sendIds = {2312},
         .sends = {R::form(0, 1270, R::Seq({R::I(0), R::Seq({R::S(1), R::I(2), R::I(3)})}), 4)},
         .rules = {R::on(1271, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 const int room = rc.body.integer_At(0);
                 const Stone_Mark mk = G::read_Mark(rc.body.at(1));
                 main_Of(ctx).fupan_RecDSAddMark(room, mk.x, mk.y, mk.adchr);
                 return 0;
             }},
        reviewRoom("TZQGONTAct_FPANCLRMARK", 2313, 1272, call(&M::fupan_RecDSClrMarks)),
        {.name = "TZQGONTAct_FPANTOSDPOWER",
         .sendIds = {2314},
         .sends = {R::form(0, 1274, R::Seq({R::I(0), R::S(1)}), 2)},
         .rules = {R::on(1275, 1)},
         .receive =
             [](const Ctx& ctx, const Rc& rc) {
                 main_Of(ctx).fupan_RecToOwnDiscuss(rc.body.integer_At(0), rc.body.string_At(1));
                 return 0;
             }},
        reviewRoom("TZQGONTAct_FPANTORECPOWER", 2315, 1276, call(&M::fupan_RecUsOwnerRecPower)),
    };
}

} // namespace

std::vector<TZQGONETActionClass> zqgo_rows::play_Rows() {
    std::vector<Cls> rows;
    for (auto part : {request_And_Arrangement(), moves_And_Counting(), connection_And_ReGame(),
                      bets(), look_On(), snapshots(), review()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}
