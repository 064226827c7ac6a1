/*
 * Builds the tables of message classes for playing a game: invitation and room set-up, agreeing
 * the terms, moves and claims, return to a running game and a new game in the same room. Requests
 * are described by a body made from the caller's arguments, and incoming messages by a code and a
 * handler that unpacks the body for the bean. chess_PlayClasses joins the rows of requests(),
 * moves() and returnAndReGame() in that order. Terms are sent and read in one nested shape, so
 * terms() and the reader's read_Rule must change together.
 */
#include "protocol/actions/CZQGONETChessRows.h"

#include <string>

namespace {

// The same rows serve both games, with Kind choosing the bean and the length of a move. As the
// base depends on Kind, its members have to be named through T:: or brought in by the using
// declarations below.
template <TZQChessKind Kind> struct PlayRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::B1, T::I, T::S, T::Seq;
    using typename T::Bean, typename T::Ctx, typename T::Item, typename T::Rc, typename T::Rd;

    // [room, time_base, time_step, time_sec, game_type, regt_count, stone_col]
    static Item terms() { return Seq({I(0), Seq({I(1), I(2), I(3)}), Seq({I(4), I(5), I(6)})}); }

    // Makes the handler for the two messages that carry terms, a proposal on 20052 and an edit on
    // 20054. Their body has the shape built by terms(), for instance [12, [600, 30, 3], [1, 2,
    // 0]], which takes seven arguments although it has three top-level items.
    static TZQGONETReceiveFn receiveTerms(void (Bean::*op)(int, const typename Rd::Rule&)) {
        // op is captured by value because the handler outlives this call; a reference to the
        // parameter would dangle by the time a message arrives.
        return [op](const Ctx& ctx, const Rc& rc) {
            // The whole body is the block here, whereas other handlers pass a nested item.
            // read_Rule uses items 1 and 2, and item 0, the room number, is read in the call
            // below.
            const auto rule = Rd::read_Rule(rc.body);
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rule);
            return 0;
        };
    }

    // Reply codes do not follow one rule here. Most requests are answered on the next code, such
    // as 20003 and 20004, but the rows built with sendTyped use one code in both directions, 20053
    // or 20054. Check both numbers when copying a row.
    static std::vector<TZQGONETActionClass> requests() {
        return {
            T::sendAndReceive(T::name("TZQGONTAct_CChsGameApply"), T::n(20001),
                              T::send(20003, S(0), 1), T::onN(20004),
                              T::bareStr(&Bean::dotrs_CChsRecGMApply)),
            T::sendAndReceive(T::name("TZQGONTAct_CChsRspGameApply"), T::n(20002),
                              T::send(20005, Seq({I(0), S(1)}), 2), T::onN(20006),
                              T::fields(&Bean::dotrs_CChsRecGMResponse)),
            T::receiveOnly(T::name("TZQGONTAct_CChsCrtGameRoom"), T::onN(20007, 1, 3),
                           T::intStrStr(&Bean::dotrs_CrtCChsGameRoom)),
            T::sendAndReceive(T::name("TZQAct_CCHSCRTGMRM"), T::n(20040),
                              T::send(20200, Seq({S(0), T::B(1), S(2)}), 3), T::onN(20201),
                              T::bareInt(&Bean::dotrs_CChsCrtGmRm)),
            T::sendAndReceive(T::name("TZQAct_CCHSCRTGMRmRival"), T::n(20042),
                              T::send(20212, Seq({I(0), S(1)}), 2), T::onN(20213),
                              T::intInt(&Bean::dotrs_CChsSetGmRmRival)),
            T::sendAndReceive(T::name("TZQAct_CChsGmConsult"), T::n(20010),
                              T::send(20051, terms(), 7), T::onN(20052, 0),
                              receiveTerms(&Bean::dotrs_CChsRecGmConsult)),
            T::sendAndReceive(T::name("TZQAct_CChsGmCstResult"), T::n(20011),
                              T::sendTyped(1, 20053, Seq({I(0), I(1)}), 2), T::onN(20053),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // Zero means accepted, the reverse of the usual reading of an
                                  // integer as a truth value. The result also comes before the
                                  // room number: [0, 12] calls the bean with 12 and true, and [1,
                                  // 12] with 12 and false.
                                  const bool accepted = rc.body.integer_At(0) == 0;
                                  Rd::bean(ctx).dotrs_CChsRecGmConsultResult(rc.body.integer_At(1),
                                                                             accepted);
                                  return 0;
                              }),
            T::sendAndReceive(T::name("TZQAct_CChsGmCstEdit"), T::n(20012),
                              T::sendTyped(1, 20054, terms(), 7), T::onN(20054),
                              receiveTerms(&Bean::dotrs_CChsRecEditGmConsult)),
            T::sendAndReceive(T::name("TZQAct_CChsGmStCol"), T::n(20013),
                              T::send(20056, Seq({I(0), S(1)}), 2), T::onN(20057, 0),
                              T::intStr(&Bean::dotrs_CChsRecStCol)),
            T::receiveOnly(T::name("TZQAct_CCHSGMRMConsultLKON"), T::onN(20058, 2),
                           [](const Ctx& ctx, const Rc& rc) {
                               // The block with the terms is the last item here, behind two texts,
                               // and the room number is inside it. Reading item 0 of the body as
                               // the room number would hit a text.
                               const auto block = rc.body.at(2);
                               const auto rule = Rd::read_Rule(block);
                               Rd::bean(ctx).dotrs_CChsRecGmConsultLKON(block.integer_At(0),
                                                                        rc.body.string_At(0),
                                                                        rc.body.string_At(1), rule);
                               return 0;
                           }),
            T::receiveOnly(T::name("TZQAct_CCHSGMRMRDY"), T::onN(20203, 1, 3),
                           [](const Ctx& ctx, const Rc& rc) {
                               // Item 1 is a nested list of texts, so it counts as one position
                               // and the closing text stays at 2 however many entries the list
                               // has.
                               Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmRDY(rc.body.integer_At(0),
                                                                      rc.body.at(1).to_Strings(),
                                                                      rc.body.string_At(2));
                               return 0;
                           }),
            T::receiveOnly(T::name("TZQAct_CCHSGMRMSAT"), T::onN(20202, 1, 8),
                           [](const Ctx& ctx, const Rc& rc) {
                               const auto& b = rc.body;
                               // The room number is inside this block rather than in the body
                               // itself, so it is read from the block together with the terms.
                               const auto block = b.at(0);
                               // The arguments do not follow the body at one point: the text at 7
                               // is passed before the integer at 6. The positions, not the order
                               // of the lines, tie each value to its place in the message.
                               Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmSAT(
                                   block.integer_At(0), Rd::read_Rule(block),
                                   Rd::read_Moves(b.at(1)), b.at(2).to_Strings(), b.string_At(3),
                                   b.string_At(4), b.string_At(5), b.string_At(7), b.integer_At(6),
                                   b.integer_At(8), b.boolean_At(9), b.integer_At(10),
                                   b.integer_At(11));
                               return 0;
                           }),
            T::receiveOnly(T::name("TZQAct_CCHSGMRMOVR"), T::onN(20204, 1, 8),
                           [](const Ctx& ctx, const Rc& rc) {
                               const auto& b = rc.body;
                               const auto block = b.at(0);
                               // Texts 3 and 5 are passed together, then integers 4 and 6,
                               // although the body alternates them. Putting the indexes in rising
                               // order would not fit the bean's parameters.
                               Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmOVR(
                                   block.integer_At(0), Rd::read_Rule(block),
                                   Rd::read_Moves(b.at(1)), b.at(2).to_Strings(), b.string_At(3),
                                   b.string_At(5), b.integer_At(4), b.integer_At(6), b.string_At(7),
                                   b.string_At(8));
                               return 0;
                           }),
        };
    }

    // A send-only class whose body is the Integer room number alone.
    static TZQGONETActionClass claim(const char* cchsName, qint32 trsId, qint32 head) {
        // No receive part is given, so such a class sends and has no handler of its own.
        // Designated initialisers must follow the order in which the members are declared, so
        // these cannot be rearranged freely.
        return {
            .name = T::name(cchsName), .sendIds = T::id(trsId), .sends = {T::send(head, I(0), 1)}};
    }

    // An undo or draw message has two receiving rows: one for the code that is also sent, and one
    // 20 higher with an extra text, such as 20102 and 20122. Both name the same bean method, and
    // the parameter type of the helper picks the overload, so the helper has to match the body.
    static std::vector<TZQGONETActionClass> moves() {
        // The rows go into a named vector, not straight into a return, because international chess
        // appends one more at the end.
        std::vector<TZQGONETActionClass> rows = {
            T::sendAndReceive(T::name("TZQAct_CChsGmGoStone"), T::n(20020),
                              T::send(20101, Seq(T::ints(0, 2 + T::MoveItems)), 2 + T::MoveItems),
                              T::onN(20101, 0),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // This move is flat, not nested as in the lesson messages: two
                                  // integers, then the from and to coordinates at 2 to 5. That is
                                  // why read_Move is not used here.
                                  const auto& b = rc.body;
                                  // The default of -1 stands for Chinese chess, where the body
                                  // ends at item 5. With two leading integers and four
                                  // coordinates, the promotion code of international chess falls
                                  // at item 6; reading it for both games would throw on a
                                  // Chinese-chess body.
                                  int promotion = Rd::NoPromotion;
                                  if constexpr (Rd::HasPromotion)
                                      promotion = b.integer_At(6);
                                  Rd::bean(ctx).dotrs_CChsGMGoStoneByOther(
                                      b.integer_At(0), b.integer_At(1),
                                      TPoint(b.integer_At(2), b.integer_At(3)),
                                      TPoint(b.integer_At(4), b.integer_At(5)), promotion);
                                  return 0;
                              }),
            T::sendAndReceive(T::name("TZQAct_CChsGmRegApp"), T::n(20021), T::send(20102, I(0), 1),
                              T::onN(20102), T::bareInt(&Bean::dotrs_CChsRecRegApp)),
            T::receiveOnly(T::name("TZQAct_CChsGmRegAppLKON"), T::onN(20122, 2),
                           T::intStr(&Bean::dotrs_CChsRecRegApp)),
            // The undo and draw answers are true only for "1".
            T::sendAndReceive(T::name("TZQAct_CChsGmRegRsp"), T::n(20022),
                              T::send(20103, Seq({I(0), B1(1)}), 2), T::onN(20103),
                              T::intBool(&Bean::dotrs_CChsRecRegRst)),
            T::receiveOnly(T::name("TZQAct_CChsGmRegRspLKON"), T::onN(20123, 2),
                           T::intStrBool(&Bean::dotrs_CChsRecRegRst)),
            T::sendAndReceive(T::name("TZQAct_CChsGmStdOffApp"), T::n(20024),
                              T::send(20108, I(0), 1), T::onN(20108),
                              T::bareInt(&Bean::dotrs_CChsRecStdOffApp)),
            T::receiveOnly(T::name("TZQAct_CChsGmStdOffAppLKON"), T::onN(20128, 2),
                           T::intStr(&Bean::dotrs_CChsRecStdOffApp)),
            T::sendAndReceive(T::name("TZQAct_CChsGmStdOffRsp"), T::n(20025),
                              T::send(20109, Seq({I(0), B1(1)}), 2), T::onN(20109),
                              T::intBool(&Bean::dotrs_CChsRecStdOffRst)),
            T::receiveOnly(T::name("TZQAct_CChsGmStdOffRspLKON"), T::onN(20129, 2),
                           T::intStrBool(&Bean::dotrs_CChsRecStdOffRst)),
            claim("TZQAct_CChsGmSurrender", 20023, 20106),
            claim("TZQAct_CChsGmTIMEOVFLOW", 20026, 20112),
            claim("TZQAct_CChsGmKILLKING", 20027, 20114),
            claim("TZQAct_CChsGmVTNRule", 20030, 20118),
            T::receiveOnly(T::name("TZQAct_CChsGmOverRST"), T::onN(20116),
                           T::intStrStr(&Bean::dotrs_CChsRecGmOver)),
        };
        // The stalemate claim has no Chinese-chess twin.
        if constexpr (T::IsIChs)
            rows.push_back({.name = "TZQAct_IChsGmBIHE",
                            .sendIds = {30028},
                            .sends = {T::form(0, 30115, I(0), 1)}});
        return rows;
    }

    // A re-game answer: [room, accepted], true for any text but "0".
    static TZQGONETSendForm reGmAnswer(qint32 head) {
        // Both answers to a re-game query use this form, with the head one above the code of the
        // query: 20220 is answered on 20221 and 20222 on 20223.
        return T::sendTyped(1, head, Seq({I(0), T::B(1)}), 2);
    }

    // The classes of one re-game variant, named with `suffix`: the owner's and
    // the rival's answers to the query, the owner's request, the start for the
    // rival and for the watchers; ids from `firstId`, head codes from `firstHead`.
    static std::vector<TZQGONETActionClass>
    reGame(const std::string& suffix, qint32 firstId, qint32 firstHead, TZQGONETReceiveFn query,
           void (Bean::*answer)(int, bool), void (Bean::*start)(int), TZQGONETReceiveFn watch) {
        // The joined string is a temporary, so the pointer from c_str() is valid just for the
        // T::name call. With the suffix "_CT", the stem "TZQAct_CCHSOwnerReGm" gives
        // "TZQAct_CCHSOwnerReGm_CT".
        const auto name = [&](const char* stem) { return T::name((stem + suffix).c_str()); };
        // A variant takes three ids and eight head codes. From 20031 and 20220 these are ids 20031
        // to 20033 and codes 20220 to 20227, so the next variant can start at id 20034 at the
        // earliest. In the owner's request the received code, 20224, is below the sent one, 20225,
        // unlike the request pairs elsewhere.
        return {
            T::sendAndReceive(name("TZQAct_CCHSOwnerReGm"), T::n(firstId),
                              reGmAnswer(firstHead + 1), T::onN(firstHead, 0), query),
            T::sendAndReceive(name("TZQAct_CCHSRivalReGm"), T::n(firstId + 1),
                              reGmAnswer(firstHead + 3), T::onN(firstHead + 2, 0), query),
            T::sendAndReceive(name("TZQAct_CCHSOwnerReqReGm"), T::n(firstId + 2),
                              T::send(firstHead + 5, I(0), 1), T::onN(firstHead + 4),
                              T::intBool(answer)),
            T::receiveOnly(name("TZQAct_CCHSReGmStartRival"), T::onN(firstHead + 6, 0),
                           T::bareInt(start)),
            T::receiveOnly(name("TZQAct_CCHSReGmStartLKOn"), T::onN(firstHead + 7, 0), watch),
        };
    }

    // Begins with the two messages about a returning player, then appends both re-game variants.
    static std::vector<TZQGONETActionClass> returnAndReGame() {
        std::vector<TZQGONETActionClass> rows = {
            T::receiveOnly(T::name("TZQAct_CCHSDsCtGmSelf"), T::onN(20215, 1, 10),
                           [](const Ctx& ctx, const Rc& rc) {
                               // The block at 7 is read for its terms alone; its first item is
                               // left unread, and the leading integers come from the body itself.
                               const auto& b = rc.body;
                               Rd::bean(ctx).dotrs_CChsUsCmBackToGmSelf(
                                   b.integer_At(0), b.integer_At(1), b.integer_At(2),
                                   b.string_At(3), b.string_At(4), b.boolean_At(5), b.integer_At(6),
                                   Rd::read_Rule(b.at(7)), Rd::read_Moves(b.at(8)),
                                   b.at(9).to_Strings());
                               return 0;
                           }),
            T::receiveOnly(T::name("TZQAct_CCHSDsCtGmOther"), T::onN(20216, 1, 6),
                           T::fields(&Bean::dotrs_CChsUsCmBackToGmOther)),
        };
        // The variants differ in what the query and the watchers' start carry, so those two
        // handlers are passed ready-made, while answer and start have one signature in both and
        // are passed as bean methods. Here the plain query holds two integers and the "_CT" query
        // an integer and a text.
        for (auto variant :
             {reGame("", 20031, 20220, T::intInt(&Bean::dotrs_CChsRecQyReGm),
                     &Bean::dotrs_CChsRecRspReGm, &Bean::dotrs_CChsRecReGmStart,
                     T::fields(&Bean::dotrs_CChsRecReGmStartLKOn)),
              reGame("_CT", 20034, 20230, T::intStr(&Bean::dotrs_CChsRecQyReGm_CT),
                     &Bean::dotrs_CChsRecRspReGm_CT, &Bean::dotrs_CChsRecReGmStart_CT,
                     T::intStrStr(&Bean::dotrs_CChsRecReGmStartLKOn_CT))})
            rows.insert(rows.end(), variant.begin(), variant.end());
        return rows;
    }
};

} // namespace

// Returns a freshly built vector that the caller owns; no table is cached between calls.
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_PlayClasses() {
    using Rows = PlayRows<Kind>;
    auto classes = Rows::requests();
    // Both entries are static functions without parameters and with the same return type, which
    // lets one pointer type cover them. A new group of that form needs just a further entry here,
    // and its place in the list sets its place in the result.
    for (auto* group : {&Rows::moves, &Rows::returnAndReGame}) {
        auto more = group();
        classes.insert(classes.end(), more.begin(), more.end());
    }
    return classes;
}

// These lines generate the code for both games. Without them, callers in other source files would
// find no definition to link to, since the template body is visible here alone.
template std::vector<TZQGONETActionClass> chess_PlayClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_PlayClasses<TZQChessKind::International>();
