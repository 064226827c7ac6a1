// Go play rooms: game requests and arrangement, moves and counting, connection
// and re-game, bets, the watchers' copies, room snapshots and the review.
#include "go/CZQGoSGFInfo.h"
#include "protocol/CZQGONETUtils.h"
#include "protocol/CZQGoMainFormGoInterface.h"
#include "protocol/CZQGoTrsBeanInterface.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

namespace {

using namespace zqgo_rows::names;
using F = TZQGONETFieldReader;

TZQGoMainFormGoInterface& main_Of(const Ctx& ctx) {
    return G::go_Main(ctx);
}

// A class read through its own bean: the sends its rows cannot decide.
class TZQGONETGoHandBean : public TZQGONETTransActionBean {
public:
    using SendFn = std::function<TZQGONETSendResult(const Ctx&, const QStringList&)>;
    // The receiver may be empty, in which case do_ReceiveTrs does nothing and returns 0. The send
    // function is called without such a test, so a row made by hand has to supply one.
    TZQGONETGoHandBean(TZQGONETReceiveFn receive, SendFn send)
        : m_receive(std::move(receive)), m_send(std::move(send)) {}

    // Repacks the raw message as head, type and body, the form the receivers of the table rows
    // work on, and runs the row's receiver.
    int do_ReceiveTrs(const Ctx& ctx, const TZQGONETSERMessage& recmsg) override {
        if (!m_receive)
            return 0;
        // A message without a type object gets type -1. Receivers that compare the type with 0 or
        // 1 then match nothing, instead of taking a missing type for type 0.
        const Rc received{recmsg.get_Head_Operation(),
                          recmsg.MSG_Type ? recmsg.MSG_Type->get_Value() : -1,
                          Body(recmsg.MSG_Body)};
        try {
            // The catch is wider than TZQGONETReadError: a standard exception thrown by the main
            // form during the call also ends as ResultUnreadable and does not leave the bean.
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

// Turns a row into one with its own bean. The factory holds copies of the receiver and the send
// function and makes a new bean on each call, so beans share no state and do not depend on the row
// they came from.
Cls hand(Cls cls, TZQGONETGoHandBean::SendFn send) {
    const TZQGONETReceiveFn receive = cls.receive;
    cls.create = [receive, send]() { return std::make_unique<TZQGONETGoHandBean>(receive, send); };
    return cls;
}

// The terms of a proposal: [room, [clock], [terms]] from the parameters at `from`.
R::Item termsItem(int from) {
    // Uses twelve parameters counted from `from`. With 0 that is the room at 0, the clock at 1 to
    // 3 and the terms at 4 to 11, of which 9 is a boolean. The minimum counts of 12 and 13 in
    // send_Arrangement follow from this.
    return R::Seq({R::I(from), R::Seq({R::I(from + 1), R::I(from + 2), R::I(from + 3)}),
                   R::Seq({R::I(from + 4), R::I(from + 5), R::I(from + 6), R::I(from + 7),
                           R::I(from + 8), R::B(from + 9), R::I(from + 10), R::I(from + 11)})});
}

// Accept or cancel ("0" or "1" and the room), a proposal of 12 parameters, or
// a counter-proposal of 13; any other list sends nothing.
TZQGONETSendResult send_Arrangement(const Ctx& ctx, const QStringList& params) {
    // The number of parameters picks the form. A proposal goes out as head 601 and comes in as
    // 602, an answer goes out as 602 and comes in as 601, so the receiver of this row tests the
    // heads the other way round.
    static const TZQGONETSendForm answer = R::form(1, 602, R::Seq({R::I(0), R::I(1)}), 2);
    static const TZQGONETSendForm proposal = R::form(0, 601, termsItem(0), 12);
    // The code comes last in the parameters but first in the body: p0 to p12 travel as [p12, [p0,
    // [p1, p2, p3], [p4 to p11]]]. The receiver finds the terms as item 1 for this reason.
    static const TZQGONETSendForm counter = R::form(1, 602, R::Seq({R::I(12), termsItem(0)}), 13);
    switch (params.size()) {
    case 2: {
        const auto code = TZQGONETUtils::to_Decimal(params[0]);
        // Two parameters can only accept or cancel. A list such as "2", "17" is refused, because
        // the receiving side expects terms and not a room number after code 2. The refusal uses
        // WrongParameterCount although the count itself is right.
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
    // The digit test is needed beside the conversion, since toLongLong also accepts a sign and
    // surrounding spaces: "-5" and " 5" would pass without it.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Catches what the loop lets through. An empty text has no wrong character but does not
    // convert, and 9223372036854775808 is one above the largest 64-bit value. Leading zeros are
    // accepted.
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

// Returns the checked text and not a number, so the amount is handed on exactly as it was
// received. A bad amount throws, which ends the reading of the entire message.
QString amount_At(const Body& body, qsizetype index) {
    const QString text = body.string_At(index);
    if (!is_Amount(text))
        throw TZQGONETReadError("amount is not a decimal number");
    return text;
}

TZQGONETSendResult send_Stake(const Ctx& ctx, const QStringList& params) {
    static const TZQGONETSendForm stake = R::form(0, 411, R::Seq({R::I(0), R::I(1), R::S(2)}), 3);
    // The count has to be tested before params[2] is touched. A short list and a bad amount give
    // different results, so the caller can tell them apart.
    if (params.size() < 3)
        return TZQGONETSendResult::WrongParameterCount;
    // The form sends the amount as a string item, so its digits are checked here before anything
    // goes out.
    if (!is_Amount(params[2]))
        return TZQGONETSendResult::NotDecimal;
    return TZQGONETTableActionBean::send_Form(ctx, stake, params);
}

// Adds the [string, string, amount] entries of one side to the bets. The flag picks the side, and
// the add methods report through their return value whether the stake was taken.
void read_Stakes(const Body& entries, TZQGOBetInfo& bets, bool black) {
    for (const auto& entry : entries.to_Items()) {
        const UserBet_Record stake{entry.string_At(0), entry.string_At(1), amount_At(entry, 2)};
        // One refused stake rejects the message as a whole, because a list with an entry left out
        // would show wrong sums.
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

// The body is [room, black stakes, white stakes, black figures, white figures]. Everything is
// gathered in a local object and the main form is called last, so an exception on the way leaves
// it with the bets it had before.
int receive_BetInfo(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    TZQGOBetInfo bets;
    read_Stakes(b.at(1), bets, true);
    read_Stakes(b.at(2), bets, false);
    using Bets = TZQGOBetInfo;
    const Body bk = b.at(3);
    // Items 0 to 3 fill the listed members in the order of the pointers, and item 4 is the list of
    // earlier results. Reordering the pointers would put values into the wrong members. White
    // below follows the same layout.
    F::read_Members(bk, 0, bets, &Bets::bk_rank, &Bets::bk_score, &Bets::bk_curlevscr,
                    &Bets::bk_totalscr);
    bets.bk_ClrScore = read_Results(bk.at(4));
    const Body wt = b.at(4);
    F::read_Members(wt, 0, bets, &Bets::wt_rank, &Bets::wt_score, &Bets::wt_curlevscr,
                    &Bets::wt_totalscr);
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
                 // The heads are crossed between the directions: a request is sent as head 3 and
                 // received as head 4, an answer is sent as 4 and received as 3. Both head and
                 // type are tested, and another pairing is passed over with 0.
                 if (rc.head == 4 && rc.type == 0)
                     main_Of(ctx).dotrs_RecGMApply(rc.body.to_String());
                 if (rc.head == 3 && rc.type == 1)
                     main_Of(ctx).dotrs_RecGMResponse(rc.body.integer_At(0), rc.body.string_At(1));
                 return 0;
             }},
        R::receiveOnly("TSAct_GmRmOvFwOther", R::on(10, 1),
                       G::whole(&M::dts_RecUsCNotRspGmAppByRmOvFw)),
        R::receiveOnly("TSAct_GmRmOvFwSelf", R::on(11, 1), G::items(&M::dts_RecRmOvFwByGmApp)),
        R::sendAndReceive("TZQGONTAct_CRTGMRoom", 1411,
                          R::form(0, 903, R::Seq({R::S(0), R::B(1), R::S(2)}), 3), R::on(913, 1),
                          G::whole<M, int>(&M::dotrs_CrtGameRoom)),
        R::receiveOnly("TZQGONTAct_CrtGameRoom", R::on(107, 2, 3),
                       G::items<M, int, const QString&, const QString&>(&M::dotrs_CrtGameRoom)),
        R::sendAndReceive("TZQGONTAct_CRTGMRmChallanger", 1412,
                          R::form(0, 910, R::Seq({R::I(0), R::S(1)}), 2), R::on(920, 1),
                          G::items(&M::dotrs_SetGmRmChallanger)),
        hand({.name = "TZQGONTAct_GameArranger",
              .sendIds = {1006},
              .rules = {{{601, 602}, R::AnyType}},
              .receive =
                  [](const Ctx& ctx, const Rc& rc) {
                      // The rule lets both heads in with any type, so the sorting is done here:
                      // 602 with type 0 is a proposal, 601 with type 1 an answer. Other pairings
                      // fall through to the 0 at the end.
                      const Body& b = rc.body;
                      if (rc.head == 602 && rc.type == 0) {
                          // A proposal needs its room, clock and terms, so two items or fewer
                          // count as unreadable before read_Rule is given the body.
                          if (b.count() <= 2)
                              return int(TZQGONETTransActionBean::ResultUnreadable);
                          main_Of(ctx).dotrs_ShowGmReqDlg(b.integer_At(0), G::read_Rule(b));
                      } else if (rc.head == 601 && rc.type == 1) {
                          // An answer carries its code and the room, whatever the code.
                          if (b.count() < 2)
                              return int(TZQGONETTransActionBean::ResultUnreadable);
                          switch (b.integer_At(0)) {
                          case 0:
                              main_Of(ctx).dotrs_GMPlayOK(b.integer_At(1));
                              break;
                          case 1:
                              main_Of(ctx).dotrs_GMPlayCancel(b.integer_At(1));
                              break;
                          case 2: {
                              // With code 2, item 1 is the nested list of new terms, and the room
                              // is that list's item 0. The dialog is thus opened just as for a
                              // first proposal.
                              const Body terms = b.at(1);
                              main_Of(ctx).dotrs_ShowGmReqDlg(terms.integer_At(0),
                                                              G::read_Rule(terms));
                              break;
                          }
                          // An unknown code is ignored and the message still counts as handled.
                          default:
                              break;
                          }
                      }
                      return 0;
                  }},
             send_Arrangement),
        R::sendAndReceive("TZQGONTAct_GameStart", 1007,
                          R::form(0, 605, R::Seq({R::I(0), R::S(1)}), 2), R::on(606, 0),
                          [](const Ctx& ctx, const Rc& rc) {
                              main_Of(ctx).dotrs_GMBegin(rc.body.integer_At(0),
                                                         rc.body.string_At(1), true);
                              return 0;
                          }),
    };
}

// A class whose body both ways is the room number alone.
Cls roomOnly(const char* name, qint32 trsId, qint32 head, qint32 recHead, qint32 recType,
             void (M::*receiver)(int)) {
    Cls cls = R::receiveOnly(name, R::on(recHead, recType), G::whole(receiver));
    // A transaction id of 0 marks a row that only receives: no send id or form is set and `head`
    // goes unused, as for TZQGONTAct_GMNotValid.
    if (trsId) {
        cls.sendIds = {trsId};
        cls.sends = {R::form(0, head, R::I(0), 1)};
    }
    return cls;
}

// Needs four parameters: the room, the first value of the point and its two coordinates. The
// caller passes that first value as an item, because counting and added stones use an integer
// while added marks use a string.
TZQGONETSendForm roomAndPoint(qint32 head, R::Item first) {
    return R::form(0, head, R::roomAndPoint(std::move(first)), 4);
}

// A point mark of counting: [room, [colour, x, y]].
Cls countingMark(const char* name, qint32 trsId, qint32 head,
                 void (M::*receiver)(int, int, int, int)) {
    // Both directions use the same head with type 0, so a mark set by the other player arrives in
    // the form in which one's own is sent.
    return R::sendAndReceive(name, trsId, roomAndPoint(head, R::I(1)), R::on(head, 0),
                             G::room_And_Point(receiver));
}

// A request of one player to the other: [room] asks, [room, agreed] answers.
Cls playerRequest(const char* name, qint32 trsId, qint32 head, qint32 answerType, int answerMax,
                  void (M::*request)(int), void (M::*response)(int, bool)) {
    // Both receivers are built once and copied into the lambda by [=], because the locals are gone
    // by the time a message arrives.
    const auto asked = G::whole(request);
    const auto answered = G::items(response);
    // The answer always uses the next head, so 702 is answered by 703 and 801 by 802. The
    // parameter counts of the two forms do not overlap: exactly one asks, two or more answer.
    return {.name = name,
            .sendIds = {trsId},
            .sends = {R::form(0, head, R::I(0), 1, 1),
                      R::form(answerType, head + 1, R::Seq({R::I(0), R::B(1)}), 2, answerMax)},
            .rules = {R::on(head, 0), R::on(head + 1, answerType)},
            .receive = [=](const Ctx& ctx, const Rc& rc) {
                // The type is compared again beside the head, so the question and the answer are
                // each accepted with their own type only. The counting request relies on
                // answerType here, since its answer has type 0 like its question.
                if (rc.head == head && rc.type == 0)
                    return asked(ctx, rc);
                if (rc.head == head + 1 && rc.type == answerType) {
                    // Without the second item there is no decision to hand on, so a short answer
                    // is unreadable and is not taken for a refusal.
                    if (rc.body.count() < 2)
                        return int(TZQGONETTransActionBean::ResultUnreadable);
                    return answered(ctx, rc);
                }
                return 0;
            }};
}

// The room and the mover's clock that a move or a pass starts with.
struct MoveClock {
    // Members are initialised in the order of this declaration, which is also the order of items
    // 0, 1 and 2. What follows from item 3 on differs between a move and a pass and is left to the
    // receiver.
    int room, seconds, periods;
    explicit MoveClock(const Body& b)
        : room(b.integer_At(0)), seconds(b.integer_At(1)), periods(b.integer_At(2)) {}
};

std::vector<Cls> moves_And_Counting() {
    return {
        R::sendAndReceive(
            "TZQGONTAct_PlayGoStone", 1100,
            R::form(0, 701,
                    R::Seq({R::I(0), R::I(4), R::I(5), R::Seq({R::I(1), R::I(2), R::I(3)})}), 6),
            R::on(701, 0),
            [](const Ctx& ctx, const Rc& rc) {
                // The parameters come as room, the three stone values, then the two clock values,
                // but the body puts the clock first: p0 to p5 travel as [p0, p4, p5, [p1, p2,
                // p3]]. The receiver therefore finds the clock at items 1 and 2 and the stone at
                // item 3.
                const Body& b = rc.body;
                const MoveClock t(b);
                const TZQGoStone st = G::read_Stone(b.at(3));
                // The stone goes ahead of the clock here, while net_LKONGoStone for the watchers
                // takes the clock first. The clock and the position are plain integers, so an
                // exchanged order can go unnoticed by the compiler.
                main_Of(ctx).dotrs_PlayGoStone(t.room, st.pos_x, st.pos_y, st.st_color, t.seconds,
                                               t.periods);
                return 0;
            }),
        R::sendAndReceive("TZQGONTAct_PlayPassOne", 1101,
                          R::form(0, 704, R::Seq({R::I(0), R::I(1), R::I(2)}), 3), R::on(704, 0),
                          G::items(&M::dotrs_PlayPassOne)),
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
        R::sendAndReceive("TZQGONTAct_GMCALResult", 1305,
                          R::form(0, 805, R::Seq({R::I(0), R::S(1), R::S(2)}), 3), R::on(805, 0),
                          G::items(&M::dotrs_GMCalResultReq)),
        roomOnly("TZQGONTAct_GMCALAgreeRst", 1306, 806, 806, 0, &M::dotrs_GMCalAgreeRst),
        roomOnly("TZQGONTAct_GMCONTINUE", 1302, 807, 807, 0, &M::dotrs_GMContinue),
    };
}

// A re-game query and its answer; the query passes `status`, or for the
// handicap queries 4 when the second item is 2 and 3 otherwise.
Cls reGame(const char* name, qint32 trsId, qint32 queryHead, int status) {
    // The query comes in with queryHead, and the row sends just the answer, with the next head and
    // type 1: 611 is answered by 612.
    return R::sendAndReceive(name, trsId, R::form(1, queryHead + 1, R::Seq({R::I(0), R::B(1)}), 2),
                             R::on(queryHead, 0), [status](const Ctx& ctx, const Rc& rc) {
                                 int room = 0;
                                 int passed = status;
                                 // Status 0 stands for the handicap queries, whose body is a list:
                                 // [17, 2] is passed on as room 17 with 4, and [17, 1] as room 17
                                 // with 3. For the other queries the body is the bare room number
                                 // and the given status is used unchanged.
                                 if (status == 0) {
                                     room = rc.body.integer_At(0);
                                     passed = rc.body.integer_At(1) == 2 ? 4 : 3;
                                 } else {
                                     room = rc.body.to_Integer();
                                 }
                                 main_Of(ctx).dotrs_RecRMReGMQuery(room, passed);
                                 return 0;
                             });
}

// Restores the game for the player who was cut off, so it carries the rule, the stones and the
// user list beside the clocks. All arguments have to be read before the call can happen, so a
// damaged body leaves the game untouched.
int receive_ContinueSelf(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const G::Clocks c(b.at(1), b.at(2));
    G::go_Bean(ctx).dotrs_GoUsCmBackToGmSelf(
        b.integer_At(0), c.bkTime, c.bkCount, c.wtTime, c.wtCount, b.string_At(3), b.boolean_At(4),
        b.string_At(5), G::read_Rule(b.at(6)), G::read_Stones(b.at(7)), b.at(8).to_Strings());
    return 0;
}

// The other player still has the game, so clocks, names and turn are enough. The two names are
// items 1 and 2 but go behind the clock values in the call; the last three arguments are all
// strings, so their order needs care.
int receive_ContinueOther(const Ctx& ctx, const Rc& rc) {
    const Body& b = rc.body;
    const int room = b.integer_At(0);
    const QString owner = b.string_At(1);
    const QString back = b.string_At(2);
    const G::Clocks c(b.at(3), b.at(4));
    const QString turn = b.string_At(5);
    G::go_Bean(ctx).dotrs_GoUsCmBackToGmOther(room, c.bkTime, c.bkCount, c.wtTime, c.wtCount, owner,
                                              back, turn);
    return 0;
}

// Room, user id and nickname of a disconnect notice.
Cls disconnectNotice(const char* name, qint32 trsId, qint32 sendHead, qint32 recHead,
                     void (M::*receiver)(int, const QString&, const QString&)) {
    Cls cls = R::receiveOnly(name, R::on(recHead, 0), G::items(receiver));
    // As in roomOnly, id 0 leaves the row without a send. With an id the two heads are given
    // separately: 2150 sends 1203 and receives 1204.
    if (trsId) {
        cls.sendIds = {trsId};
        cls.sends = {R::form(0, sendHead, R::I(0), 1)};
    }
    return cls;
}

std::vector<Cls> connection_And_ReGame() {
    return {
        R::sendAndReceive("TZQNMACT_GMHearBeat", 1950,
                          R::form(0, 2100, R::Seq({R::I(0), R::S(1)}), 2), R::on(2101, 0),
                          [](const Ctx& ctx, const Rc&) {
                              // The main window leaves the receive drain before the client ends;
                              // 1 is a code the error display has no text for.
                              main_Of(ctx).dts_AbnormalDisConnect();
                              return 1;
                          }),
        disconnectNotice("TZQGONTAct_SOneDisConnect", 0, 0, 1200, &M::dotrs_DisConnectSomeOne),
        disconnectNotice("TZQGONTAct_DisConUserOverTime", 2150, 1203, 1204,
                         &M::dotrs_DisConnectUserGmLose),
        roomOnly("TZQGONTAct_DisConGmFail", 0, 0, 1205, 0, &M::dotrs_GmFailByDisconnect),
        R::receiveOnly("TZQGONTAct_DisConGmContinueSelf", R::on(1201, 0), receive_ContinueSelf),
        R::receiveOnly("TZQGONTAct_DisConGmContinueOther", R::on(1202, 0), receive_ContinueOther),
        reGame("TZQGONTAct_RMREGMBWTRS", 1902, 611, 1),
        reGame("TZQGONTAct_CHREGMBWTRS", 1903, 613, 1),
        reGame("TZQGONTAct_RMREGMSAME", 1912, 621, 2),
        reGame("TZQGONTAct_CHREGMSAME", 1913, 623, 2),
        reGame("TZQGONTAct_RMREGMWITHYD", 1922, 631, 0),
        reGame("TZQGONTAct_CHREGMWITHYD", 1923, 633, 0),
        R::receiveOnly("TZQGONTAct_CHREGMRSP", R::on(615, 1), G::items(&M::dotrs_RecCHRspReGM)),
        R::sendAndReceive("TZQGONTAct_REGAMENOYD", 1901, R::form(0, 616, R::I(0), 1), R::on(617, 0),
                          G::whole<M, int>(&M::dotrs_RspReGM)),
        R::sendAndReceive("TZQGONTAct_REGAMEYD", 1941, R::form(0, 616, R::I(0), 1), R::on(618, 0),
                          G::items<M, int, const QString&>(&M::dotrs_RspReGM)),
    };
}

// The stake row is made by hand because its amount has to be checked before sending, which a form
// alone does not do. The other rows here use the ordinary table bean.
std::vector<Cls> bets() {
    return {
        R::sendAndReceive("TZQGONTAct_APPBET", 1960, R::form(0, 415, R::I(0), 1), R::on(416, 1),
                          G::items(&M::dotrs_RspAppBet)),
        hand({.name = "TZQGONTAct_TOBET",
              .sendIds = {1961},
              .rules = {R::on(412, 1)},
              .receive = G::items(&M::dotrs_ResToBet)},
             send_Stake),
        R::receiveOnly("TZQGONTAct_RMBETINFO", R::on(413, 2), receive_BetInfo),
        R::receiveOnly("TZQGONTAct_RMBETINFOUPD", R::on(414, 2),
                       [](const Ctx& ctx, const Rc& rc) {
                           // Item 4 goes through amount_At, so an update with a malformed amount
                           // throws before the main form sees any part of it.
                           const Body& b = rc.body;
                           main_Of(ctx).dotrs_GetRmBetInfoUpdt(b.integer_At(0), b.integer_At(1),
                                                               b.string_At(2), b.string_At(3),
                                                               amount_At(b, 4));
                           return 0;
                       }),
    };
}

// A copy for the watchers: [room, user id], [room, user id, agreed] or
// [room, [colour, x, y]].
template <class... Args> Cls lookOn(const char* name, qint32 head, void (M::*receiver)(Args...)) {
    // The argument types are deduced from the receiver, so one helper covers bodies with and
    // without the agreed flag. Type 2 is fixed for the watchers' copies.
    return R::receiveOnly(name, R::on(head, 2), G::items(receiver));
}
Cls lookOnMark(const char* name, qint32 head, void (M::*receiver)(int, int, int, int)) {
    return R::receiveOnly(name, R::on(head, 2), G::room_And_Point(receiver));
}

std::vector<Cls> look_On() {
    return {
        R::receiveOnly("TZQGONTAct_LKONGoStone", R::on(721, 2),
                       [](const Ctx& ctx, const Rc& rc) {
                           const Body& b = rc.body;
                           const MoveClock t(b);
                           const TZQGoStone st = G::read_Stone(b.at(3));
                           main_Of(ctx).net_LKONGoStone(t.room, t.seconds, t.periods, st.pos_x,
                                                        st.pos_y, st.st_color);
                           return 0;
                       }),
        lookOn("TZQGONTAct_LKONAppRegRet", 722, &M::net_LKONAppRegRet),
        lookOn("TZQGONTAct_LKONRespRegRet", 723, &M::net_LKONRespRegRet),
        R::receiveOnly("TZQGONTAct_LKONGoPass", R::on(724, 2),
                       [](const Ctx& ctx, const Rc& rc) {
                           // A pass has the same clock items as a move but a string as item 3 in
                           // place of the stone. That string goes second in the call, ahead of the
                           // clock.
                           const Body& b = rc.body;
                           const MoveClock t(b);
                           main_Of(ctx).net_LKONGoPass(t.room, b.string_At(3), t.seconds,
                                                       t.periods);
                           return 0;
                       }),
        lookOn("TZQGONTAct_LKONGMSurrend", 726, &M::net_LKONGMSurrend),
        lookOn("TZQGONTAct_LKONAppStdOff", 728, &M::net_LKONAppStdOff),
        lookOn("TZQGONTAct_LKONRespStdOff", 729, &M::net_LKONRespStdOff),
        lookOn("TZQGONTAct_LKONGMTimeFlow", 732, &M::net_LKONGMTimeFlow),
        lookOn("TZQGONTAct_LKONAPPCalc", 821, &M::net_LKONAPPCalc),
        lookOn("TZQGONTAct_LKONRespCalc", 822, &M::net_LKONRespCalc),
        lookOnMark("TZQGONTAct_LKONStoneMarkDead", 823, &M::net_LKONStoneMarkDead),
        lookOn("TZQGONTAct_LKONCalcOver", 824, &M::net_LKONCalcOver),
        lookOn("TZQGONTAct_LKONCalcResult", 826, &M::net_LKONCalcResult),
        lookOn("TZQGONTAct_LKONCancelCalc", 827, &M::net_LKONCancelCalc),
        lookOnMark("TZQGONTAct_LKONStoneMarkDBAlive", 828, &M::net_LKONStoneMarkDBAlive),
    };
}

// The items 0 to 8 of a finished game's snapshot.
struct FinishedGame {
    // The defaults are replaced by the constructor. Members are set in the order declared here, so
    // the constructor's list is kept in the same order.
    int room = 0;
    TZQGOGameRuleInfo rule;
    QString bkNick, wtNick, winner, margin;
    int bkLevel = 0, wtLevel = 0;
    QList<TZQGoStone> moves;
    QStringList users;

    // Item 0 is itself a list that starts with the room, and read_Rule gets that same list. Names
    // and levels alternate in the body: black name and level at 1 and 2, white name and level at 3
    // and 4.
    explicit FinishedGame(const Body& b)
        : room(b.at(0).integer_At(0)), rule(G::read_Rule(b.at(0))), bkNick(b.string_At(1)),
          wtNick(b.string_At(3)), winner(b.string_At(5)), margin(b.string_At(6)),
          bkLevel(b.integer_At(2)), wtLevel(b.integer_At(4)), moves(G::read_Stones(b.at(7))),
          users(b.at(8).to_Strings()) {}
};

// A finished game under review: its snapshot, then the owner, the holder of
// the review and the step shown.
struct ReviewedGame : FinishedGame {
    QString owner, holder;
    int step = 0;

    // The base reads items 0 to 8 first, then this part adds 9 to 11, so either part may throw
    // before a ReviewedGame exists.
    explicit ReviewedGame(const Body& b)
        : FinishedGame(b), owner(b.string_At(9)), holder(b.string_At(10)), step(b.integer_At(11)) {}
};

// Each receiver reads its snapshot into locals or a struct and only then calls the bean. The bean
// methods take long runs of strings and integers, which makes the named values the main guard
// against a wrong order.
std::vector<Cls> snapshots() {
    return {
        R::receiveOnly("TZQGONTAct_RCGMRMRDY", R::on(906, 1, 3),
                       [](const Ctx& ctx, const Rc& rc) {
                           const Body& b = rc.body;
                           const int room = b.integer_At(0);
                           const QStringList users = b.at(1).to_Strings();
                           G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRDY(room, users, b.string_At(2));
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_RCGMRMBGN", R::on(905, 1, 3),
                       [](const Ctx& ctx, const Rc& rc) {
                           const Body& b = rc.body;
                           // The room is the first item of the nested rule list and not an item of
                           // the body itself.
                           const int room = b.at(0).integer_At(0);
                           const TZQGOGameRuleInfo rule = G::read_Rule(b.at(0));
                           const QList<TZQGoStone> moves = G::read_Stones(b.at(1));
                           const QStringList users = b.at(2).to_Strings();
                           const QString owner = b.string_At(3), rival = b.string_At(4);
                           // Name and level of a side are neighbours in the body, 5 and 6 for
                           // black, 7 and 8 for white, but the call takes both names and then both
                           // levels.
                           const QString bkNick = b.string_At(5), wtNick = b.string_At(7);
                           const int bkLevel = b.integer_At(6), wtLevel = b.integer_At(8);
                           const bool ownerBlack = b.boolean_At(9);
                           // Here both times come first and both counts after them, unlike the
                           // messages that continue a game, which keep the two clock values of one
                           // side together in a list.
                           const int bkTime = b.integer_At(10), wtTime = b.integer_At(11);
                           const int bkCount = b.integer_At(12), wtCount = b.integer_At(13);
                           G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmSAT(
                               room, rule, moves, users, owner, rival, bkNick, wtNick, bkLevel,
                               wtLevel, ownerBlack, bkTime, wtTime, bkCount, wtCount);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_RCGMRMOVER", R::on(908, 1, 9),
                       [](const Ctx& ctx, const Rc& rc) {
                           const FinishedGame g(rc.body);
                           // The owner is read separately because ReviewedGame would also read
                           // items 10 and 11, which this call has no use for.
                           const QString owner = rc.body.string_At(9);
                           G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmOVR(
                               g.room, g.rule, g.bkNick, g.wtNick, g.bkLevel, g.wtLevel, g.winner,
                               g.margin, g.moves, g.users, owner);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_RCGMRMFuPanStudyOnly", R::on(1280, 1, 9),
                       [](const Ctx& ctx, const Rc& rc) {
                           const ReviewedGame g(rc.body);
                           G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRStdSng(
                               g.room, g.rule, g.bkNick, g.wtNick, g.bkLevel, g.wtLevel, g.winner,
                               g.margin, g.moves, g.users, g.owner, g.holder, g.step);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_RCGMRMFuPanStudyPlay", R::on(1281, 1, 9),
                       [](const Ctx& ctx, const Rc& rc) {
                           const ReviewedGame g(rc.body);
                           // Items 12 and 13 exist for this state alone: the stones tried out and
                           // the marks on the board, added to what the study-only snapshot holds.
                           const QList<TZQGoStone> trial = G::read_Stones(rc.body.at(12));
                           const QList<Stone_Mark> marks = G::read_Marks(rc.body.at(13));
                           G::go_Bean(ctx).dotrs_GoCrtLkOnGmRmRStdPly(
                               g.room, g.rule, g.bkNick, g.wtNick, g.bkLevel, g.wtLevel, g.winner,
                               g.margin, g.moves, g.users, g.owner, g.holder, g.step, trial, marks);
                           return 0;
                       }),
        R::receiveOnly("TZQGONTAct_RCGMRMArrange", R::on(607, 2),
                       [](const Ctx& ctx, const Rc& rc) {
                           const Body& b = rc.body;
                           // The list is two strings for black and white and then the terms. With
                           // two items or fewer the terms are missing and the message is
                           // unreadable.
                           if (b.count() <= 2)
                               return int(TZQGONETTransActionBean::ResultUnreadable);
                           const QString black = b.string_At(0), white = b.string_At(1);
                           // The terms list begins with the room and also goes to read_Rule, the
                           // same layout as a counter-proposal in TZQGONTAct_GameArranger.
                           const Body terms = b.at(2);
                           G::go_Bean(ctx).dotrs_GoRecGmConsultLKON(terms.integer_At(0), black,
                                                                    white, G::read_Rule(terms));
                           return 0;
                       }),
    };
}

// A review operation on the room alone, sent with `head` and received with head + 1.
Cls reviewRoom(const char* name, qint32 trsId, qint32 head,
               std::function<void(TZQGoMainFormGoInterface&, int)> receiver) {
    // The room travels as a bare integer both ways, and the echo has the next head with type 1:
    // 1250 comes back as 1251. The receiver is a std::function, so lambdas with a fixed flag and
    // wrapped members both fit.
    return R::sendAndReceive(name, trsId, R::form(0, head, R::I(0), 1), R::on(head + 1, 1),
                             [receiver](const Ctx& ctx, const Rc& rc) {
                                 const int room = rc.body.to_Integer();
                                 receiver(main_Of(ctx), room);
                                 return 0;
                             });
}

std::vector<Cls> review() {
    // Wraps a member that takes just the room into the (form, room) shape of reviewRoom. The two
    // discussion rows write their lambdas out because fupan_RecToDiscuss also takes a flag, true
    // for the beginning and false for the end.
    const auto call = [](void (M::*op)(int)) { return [op](M& m, int room) { (m.*op)(room); }; };
    return {
        R::receiveOnly("TZQGONTAct_FPANRMOWNERCANDIS", R::on(1249, 0),
                       G::whole(&M::fupan_RecCanDiscuss)),
        reviewRoom("TZQGONTAct_FPANDISCUSSBEGIN", 2301, 1250,
                   [](M& m, int room) { m.fupan_RecToDiscuss(room, true); }),
        reviewRoom("TZQGONTAct_FPANDISCUSSOVER", 2302, 1278,
                   [](M& m, int room) { m.fupan_RecToDiscuss(room, false); }),
        reviewRoom("TZQGONTAct_FPANGOPRES", 2303, 1252, call(&M::fupan_RecDSGoPres)),
        reviewRoom("TZQGONTAct_FPANGOPRES5", 2304, 1254, call(&M::fupan_RecDSGoPres5)),
        reviewRoom("TZQGONTAct_FPANGOSTART", 2305, 1256, call(&M::fupan_RecDSGoStart)),
        reviewRoom("TZQGONTAct_FPANGONEXT", 2306, 1258, call(&M::fupan_RecDSGoNext)),
        reviewRoom("TZQGONTAct_FPANGONEXT5", 2307, 1260, call(&M::fupan_RecDSGoNext5)),
        R::sendAndReceive("TZQGONTAct_FPANGOJUMP", 2308,
                          R::form(0, 1262, R::Seq({R::I(0), R::I(1)}), 2), R::on(1263, 1),
                          G::items(&M::fupan_RecDSGoJump)),
        reviewRoom("TZQGONTAct_FPANTOSTUDYPLAY", 2309, 1264, call(&M::fupan_RecDSToStudyPlay)),
        reviewRoom("TZQGONTAct_FPANTOSTUDYONLY", 2310, 1266, call(&M::fupan_RecDSToStudyOnly)),
        R::sendAndReceive("TZQGONTAct_FPANADDSTONE", 2311, roomAndPoint(1268, R::I(1)),
                          R::on(1269, 1), G::room_And_Point(&M::fupan_RecDSAddStone)),
        R::sendAndReceive("TZQGONTAct_FPANADDMARK", 2312, roomAndPoint(1270, R::S(1)),
                          R::on(1271, 1), G::room_And_Point(&M::fupan_RecDSAddMark)),
        reviewRoom("TZQGONTAct_FPANCLRMARK", 2313, 1272, call(&M::fupan_RecDSClrMarks)),
        R::sendAndReceive("TZQGONTAct_FPANTOSDPOWER", 2314,
                          R::form(0, 1274, R::Seq({R::I(0), R::S(1)}), 2), R::on(1275, 1),
                          G::items(&M::fupan_RecToOwnDiscuss)),
        reviewRoom("TZQGONTAct_FPANTORECPOWER", 2315, 1276, call(&M::fupan_RecUsOwnerRecPower)),
    };
}

} // namespace

// Stands outside the unnamed namespace so that TZQGONETGoActions can link to it. It joins the
// seven groups in the order listed and returns a new vector on each call, so the caller owns the
// rows.
std::vector<TZQGONETActionClass> zqgo_rows::play_Rows() {
    std::vector<Cls> rows;
    for (auto part : {request_And_Arrangement(), moves_And_Counting(), connection_And_ReGame(),
                      bets(), look_On(), snapshots(), review()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}
