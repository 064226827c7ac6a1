/*
 * Builds the action rows for relayed games, broadcast rooms, broadcast boards and stored game
 * records, once per chess kind. A row ties a name and send id to a request layout, an answer head
 * code and a receiver, or to just the sending or receiving half. Requests are laid out from the
 * caller's items by index; answers are unpacked from the body and passed to a method of the game's
 * bean. Wherever a row both sends and receives, the answer's head code is the request's plus one,
 * such as 21100 and 21101. chess_BroadcastClasses joins the four groups into one list.
 */
#include "protocol/actions/CZQGONETChessRows.h"

namespace {

// The base depends on Kind, so its names are not found by plain lookup: they are either pulled in
// by the using lines or written with T::. All members are static, and the struct serves only as a
// scope that fixes Kind for the rows.
template <TZQChessKind Kind> struct BroadcastRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::I, T::S, T::Seq;
    using F = TZQGONETFieldReader;
    using typename T::Bean, typename T::Ctx, typename T::Item, typename T::Rc, typename T::Rd;

    // A request of one Integer room number, further items ignored.
    static TZQGONETSendForm roomRequest(qint32 head) { return T::send(head, I(0), 1); }
    // A request whose list must match its body item for item.
    static TZQGONETSendForm exact(qint32 head, std::vector<Item> items) {
        // Taken before the list is moved into Seq. Function arguments have no fixed order of
        // evaluation, so calling size() inside the call below could read a vector that is already
        // emptied. The count is then given as both the lower and the upper limit.
        const int count = int(items.size());
        return T::send(head, Seq(std::move(items)), count, count);
    }
    // Makes text items for consecutive body positions: strings(1, 7) yields S(1) to S(7). A count
    // of zero gives an empty list.
    static std::vector<Item> strings(int first, int count) {
        std::vector<Item> items;
        for (int i = 0; i < count; ++i)
            items.push_back(S(first + i));
        return items;
    }

    // A clock pair: [main time, byo-yomi periods].
    struct Clock {
        // Item 0 of the pair.
        int time = 0;
        // Item 1 of the pair.
        int periods = 0;
    };
    // Expects the nested pair itself, so callers pass b.at(n) and not the whole body. The
    // receivers spread the result into plain integer arguments, always time before periods; the
    // compiler would not notice if the two were swapped.
    static Clock read_Clock(const TZQGONETBodyReader& pair) {
        return {pair.integer_At(0), pair.integer_At(1)};
    }

    // Rows for relaying a game into a room: creating the room, updating its details, start, moves,
    // regret, end and a few room requests. Rows that only send have no answer head, and the one
    // that only receives has no send id.
    static std::vector<TZQGONETActionClass> relayedGames() {
        // [room, red name, face, level, black name, face, level, game name,
        //  main time, step time, byo-yomi seconds, byo-yomi count, other information]
        std::vector<Item> info = {I(0)};
        // The list grows in body order: the room at 0, texts at 1 to 7, integers at 8 to 11 and a
        // text at 12. That makes 13 items, and since the row using it goes through exact(), a
        // caller must supply all 13.
        for (auto&& item : strings(1, 7))
            info.push_back(item);
        for (auto&& item : T::ints(8, 4))
            info.push_back(item);
        info.push_back(S(12));
        // First body index after the move, which itself starts at 1 behind the room number. The
        // caller passes the clocks as four flat items from here on, and the request regroups them
        // into two pairs. With a move of four items, for example, moveEnd is 5, the clocks are
        // items 5 to 8 and at least 9 items are needed. Deriving it from MoveItems keeps the row
        // right for both games.
        const int moveEnd = 1 + T::MoveItems;
        return {
            T::sendAndReceive(T::name("TZQAct_CCCrtVRGmRm"), T::n(20111),
                              exact(21100, {S(0), S(1)}), T::onN(21101),
                              T::bareInt(&Bean::dts_CCRspCrtVRGmRm)),
            T::sendAndReceive(T::name("TZQAct_CCUpVRGmInfo"), T::n(20112), exact(21102, info),
                              T::onN(21103), T::intBool(&Bean::dts_CCRspUPVRGmInfo)),
            T::sendAndReceive(T::name("TZQAct_CCVRRmGmStart"), T::n(20113), roomRequest(21104),
                              T::onN(21105), T::intBool(&Bean::dts_CCRspVRGmStart)),
            T::sendOnly(T::name("TZQAct_CCVRGmGoStone"), T::n(20114),
                        T::send(21106,
                                Seq({I(0), T::move(1), Seq({I(moveEnd), I(moveEnd + 1)}),
                                     Seq({I(moveEnd + 2), I(moveEnd + 3)})}),
                                moveEnd + 4)),
            T::sendOnly(T::name("TZQAct_CCVRGmRegret"), T::n(20115), roomRequest(21108)),
            T::sendOnly(T::name("TZQAct_CCVRGmMidInfo"), T::n(20117),
                        exact(21109, {I(0), I(1), S(2)})),
            T::sendAndReceive(T::name("TZQAct_CCVRRmGmOver"), T::n(20118),
                              exact(21110, {I(0), S(1), S(2)}), T::onN(21111),
                              T::intBool(&Bean::dts_CCRspVRGmOver)),
            T::sendAndReceive(T::name("TZQAct_CCVRSVQP"), T::n(20119), roomRequest(21112),
                              T::onN(21113), T::intBool(&Bean::dts_CCRspVRGmSvQP)),
            T::sendOnly(T::name("TZQAct_CCEXTVRMTRM"), T::n(20120), roomRequest(21114)),
            T::sendOnly(T::name("TZQAct_CCEXTVRDELRM"), T::n(20121), roomRequest(21115)),
            T::receiveOnly(T::name("TZQAct_CCComInVRGmRm"), T::onN(21116),
                           [](const Ctx& ctx, const Rc& rc) {
                               // Items 17 and 18 are nested clock pairs, so they are opened here
                               // and handed on as four integers, followed by the move list from
                               // item 19. The indices follow the body, while the argument order
                               // follows the bean method.
                               const auto& b = rc.body;
                               const Clock first = read_Clock(b.at(17));
                               const Clock second = read_Clock(b.at(18));
                               F::call_With_Leading_Items(Rd::bean(ctx), &Bean::dts_CCRspVRGmCmAgn,
                                                          b, first.time, first.periods, second.time,
                                                          second.periods, Rd::read_Moves(b.at(19)));
                               return 0;
                           }),
            T::sendAndReceive(T::name("TZQAct_CCVRAUTHBOC"), T::n(20122),
                              exact(21117, {I(0), S(1)}), T::onN(21118),
                              T::intStr(&Bean::dts_CCRspVRGmAuzhBocUsid)),
        };
    }

    // Rows for the life of a broadcast room: creating it, pushed game events, pausing or ending
    // it, resuming it, and onlookers' entry. The pushed events have a head code but no send id,
    // because no request of this side leads to them.
    static std::vector<TZQGONETActionClass> broadcastRooms() {
        return {
            T::sendAndReceive(T::name("TSAct_CCBocCrtRM"), T::n(20130),
                              exact(21120, {I(0), S(1), T::B(2), S(3)}), T::onN(21121),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // Unlike the relayed room above, the move list here comes before
                                  // the clocks, both in the body (15, then 16 and 17) and in the
                                  // arguments. The diagrams from item 18 close the call.
                                  const auto& b = rc.body;
                                  const Clock first = read_Clock(b.at(16));
                                  const Clock second = read_Clock(b.at(17));
                                  F::call_With_Leading_Items(
                                      Rd::bean(ctx), &Bean::dts_CCCrtVRBocRoom, b,
                                      Rd::read_Moves(b.at(15)), first.time, first.periods,
                                      second.time, second.periods, Rd::read_Diagrams(b.at(18)));
                                  return 0;
                              }),
            T::receiveOnly(T::name("TSAct_CCBocUPDGMINFO"), T::onN(21122),
                           T::fields(&Bean::dts_CCRspBOCGmInfoChange)),
            T::receiveOnly(T::name("TSAct_CCBocGMSTART"), T::onN(21123),
                           T::bareInt(&Bean::dts_CCRspBOCGmStart)),
            T::receiveOnly(T::name("TSAct_CCBocGMGOSTN"), T::onN(21124),
                           [](const Ctx& ctx, const Rc& rc) {
                               // The body is the room, a nested move and two clock pairs, the same
                               // grouping that the relayed move request 21106 sends.
                               const auto& b = rc.body;
                               const auto move = Rd::read_Move(b.at(1));
                               const Clock first = read_Clock(b.at(2));
                               const Clock second = read_Clock(b.at(3));
                               // The move is spread into source x and y, then destination x and y.
                               // Both games share this one argument list, so the promotion is
                               // fetched through promotion_Of and not from a field of the move.
                               Rd::bean(ctx).dts_CCRspBOCGoStep(
                                   b.integer_At(0), move.src_pos.x(), move.src_pos.y(),
                                   move.dst_pos.x(), move.dst_pos.y(), Rd::promotion_Of(move),
                                   first.time, first.periods, second.time, second.periods);
                               return 0;
                           }),
            T::receiveOnly(T::name("TSAct_CCBocGMRegret"), T::onN(21125),
                           T::bareInt(&Bean::dts_CCRspBOCRegtOne)),
            T::receiveOnly(T::name("TSAct_CCBocGMOver"), T::onN(21152),
                           T::intStrStr(&Bean::dts_CCRspBocGmOver)),
            T::sendAndReceive(T::name("TSAct_CCBocMngPauseBocExtRm"), T::n(20143),
                              exact(21153, {I(0), I(1)}), T::onN(21154),
                              T::bareInt(&Bean::dts_CCRspBOCMngMtExtRm)),
            T::sendAndReceive(T::name("TSAct_CCBocMngOverBocExtRm"), T::n(20144),
                              exact(21155, {I(0), I(1)}), T::onN(21156),
                              T::bareInt(&Bean::dts_CCRspBOCMngDelExtRm)),
            T::receiveOnly(T::name("TSAct_CCBocMngComAgain"), T::onN(21157),
                           [](const Ctx& ctx, const Rc& rc) {
                               // Body order and argument order differ here. Text item 20 is passed
                               // first, then items 14, 15 and 16, then the clocks from 18 and 19,
                               // and last the diagrams from 17. Change an index only together with
                               // the matching argument.
                               const auto& b = rc.body;
                               const Clock first = read_Clock(b.at(18));
                               const Clock second = read_Clock(b.at(19));
                               F::call_With_Leading_Items(
                                   Rd::bean(ctx), &Bean::dts_CCRspBocMngCnBoc, b, b.string_At(20),
                                   b.integer_At(14), b.at(15).to_Strings(),
                                   Rd::read_Moves(b.at(16)), first.time, first.periods, second.time,
                                   second.periods, Rd::read_Diagrams(b.at(17)));
                               return 0;
                           }),
            T::receiveOnly(T::name("TSAct_CCBocCrtLkOnRm"), T::onN(21158),
                           [](const Ctx& ctx, const Rc& rc) {
                               // Items 20 and 23 are both move lists, with the marks (21) and a
                               // list of strings (22) between them. They have the same type, so
                               // exchanging them would still compile. The clocks at 25 and 26 are
                               // passed before the diagrams at 24.
                               const auto& b = rc.body;
                               const Clock first = read_Clock(b.at(25));
                               const Clock second = read_Clock(b.at(26));
                               // The result text travels last and is handed on before the game
                               // state.
                               F::call_With_Leading_Items(
                                   Rd::bean(ctx), &Bean::dts_CCCrtVRBocLkOnRoom, b, b.string_At(27),
                                   b.integer_At(14), b.string_At(15), b.string_At(16),
                                   b.integer_At(17), b.integer_At(18), b.integer_At(19),
                                   Rd::read_Moves(b.at(20)), Rd::read_Marks(b.at(21)),
                                   b.at(22).to_Strings(), Rd::read_Moves(b.at(23)), first.time,
                                   first.periods, second.time, second.periods,
                                   Rd::read_Diagrams(b.at(24)));
                               return 0;
                           }),
            T::receiveOnly(T::name("TSAct_CCBocMngComAgainLkOn"), T::onN(21159),
                           T::intStr(&Bean::dts_CCRspBOCMngCnBocLkOn)),
            T::sendOnly(T::name("TSAct_CCBocNmUserExtRm"), T::n(20145), exact(21160, {I(0), I(1)})),
            T::sendOnly(T::name("TSAct_CCTsBocNmUserExtRm"), T::n(20146),
                        exact(21326, {I(0), I(1)})),
        };
    }

    // Builds a row for stepping through the game: exactly two integers go out, and two integers
    // come back to the given method. The answer code is derived from the request code, so head
    // 21135 is answered under 21136. Use it only for messages that keep this numbering.
    static TZQGONETActionClass navigation(const char* cchsName, qint32 trsId, qint32 head,
                                          void (Bean::*op)(int, int)) {
        return T::sendAndReceive(T::name(cchsName), T::n(trsId), exact(head, {I(0), I(1)}),
                                 T::onN(head + 1), T::intInt(op));
    }

    static std::vector<TZQGONETActionClass> broadcastBoards() {
        // The move and mark rows set only a lower limit: the room plus MoveItems for a move, and
        // four items for a mark. Going back to the start does not use navigation(), as it sends
        // just the room and its answer carries a single integer.
        return {
            T::sendAndReceive(T::name("TSAct_CCBocChgStus"), T::n(20131),
                              exact(21127, T::ints(0, 3)), T::onN(21128),
                              T::fields(&Bean::dts_CCRspBOCMngChgSts)),
            T::sendAndReceive(T::name("TSAct_CCBocMngGoStn"), T::n(20132),
                              T::send(21129, T::roomAndMove(), 1 + T::MoveItems), T::onN(21130),
                              T::roomMove(&Bean::dts_CCRspBOCMngGoStep)),
            T::sendAndReceive(T::name("TSAct_CCBocMngMark"), T::n(20133),
                              T::send(21131, T::roomAndMark(), 4), T::onN(21132),
                              T::roomMark(&Bean::dts_CCRspBOCMngAddMark)),
            T::sendAndReceive(T::name("TSAct_CCBocMngClrMark"), T::n(20134), roomRequest(21133),
                              T::onN(21134), T::bareInt(&Bean::dts_CCRspBOCMngClrMark)),
            navigation("TSAct_CCBocMngPres", 20135, 21135, &Bean::dts_CCRspBOCMngBkOne),
            navigation("TSAct_CCBocMngPres5", 20136, 21137, &Bean::dts_CCRspBOCMngBk5),
            T::sendAndReceive(T::name("TSAct_CCBocMngStart"), T::n(20137), roomRequest(21139),
                              T::onN(21140), T::bareInt(&Bean::dts_CCRspBOCMngBkSt)),
            navigation("TSAct_CCBocMngNext", 20138, 21141, &Bean::dts_CCRspBOCMngGNOne),
            navigation("TSAct_CCBocMngNext5", 20139, 21143, &Bean::dts_CCRspBOCMngGN5),
            navigation("TSAct_CCBocMngEnd", 20140, 21145, &Bean::dts_CCRspBOCMngGNLst),
            navigation("TSAct_CCBocMngJump", 20141, 21147, &Bean::dts_CCRspBOCMngJump),
            T::sendAndReceive(T::name("TSAct_CCBocVryDgm"), T::n(20142),
                              exact(21149, {I(0), I(1), S(2), S(3), S(4), S(5)}), T::onN(21150),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // The diagram's fields lie in the body itself beside the room
                                  // number, not in a nested list. The whole body is therefore
                                  // passed, with 1 as the place to begin, because item 0 is the
                                  // room.
                                  const auto diagram =
                                      TZQGONETRecordReader::read_SmcDgmFull(rc.body, 1);
                                  Rd::bean(ctx).dts_CCRspBOCMngScmDgm(rc.body.integer_At(0),
                                                                      diagram);
                                  return 0;
                              }),
        };
    }

    // A record answer with diagrams: [room, record text, diagrams].
    static TZQGONETReceiveFn
    recordWithDiagrams(void (Bean::*op)(int, const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
        // The bean accessor is a template argument, so the shared receiver is bound to this game's
        // bean at compile time and only the method varies at run time.
        return TZQGONETReceivers::recordWithDiagrams<&Rd::bean>(op);
    }
    // Builds a row asking for one record by an integer and a text, both required. As in
    // navigation(), the answer code is head plus one, such as 21405 for 21404. The receiver is
    // passed in because some answers carry diagrams and others only text.
    static TZQGONETActionClass recordRequest(const char* cchsName, qint32 trsId, qint32 head,
                                             TZQGONETReceiveFn receive) {
        return T::sendAndReceive(T::name(cchsName), T::n(trsId), exact(head, {I(0), S(1)}),
                                 T::onN(head + 1), std::move(receive));
    }

    // Rows that list stored records or fetch a single one. List answers hand a number and a set of
    // rows to the bean, with a row reader chosen to fit the kind of record.
    static std::vector<TZQGONETActionClass> recordLists() {
        // Shared by two rows. exact() takes its list by value and moves from its own copy, so this
        // one stays whole for the next use.
        const auto search = std::vector<Item>{I(0), S(1), I(2)};
        // The same search with one more integer, for the lists of relayed and broadcast games. It
        // too is shared by two rows.
        const auto roomSearch = std::vector<Item>{I(0), S(1), I(2), I(3)};
        return {
            T::sendAndReceive(T::name("TSAct_CCSUNList"), T::n(20100), exact(20350, search),
                              T::onN(20351),
                              T::numberAndRows(&Bean::dts_CCRspSGFUNLIST, &Rd::read_SgfUn)),
            T::sendAndReceive(T::name("TSAct_CCSUNInfo"), T::n(20101), exact(20352, {S(0), S(1)}),
                              T::onN(20353), T::bareStr(&Bean::dts_CCRspSGFUNINFO)),
            T::sendAndReceive(T::name("TSAct_CCVIDList"), T::n(20102), exact(20354, search),
                              T::onN(20355),
                              T::numberAndRows(&Bean::dts_CCRspVIDLIST, &Rd::read_Vid)),
            {.name = T::name("TSAct_CCVIDInfo"),
             .sendIds = T::id(20103),
             .sends = {exact(20356, {S(0), S(1)})},
             .rules = T::on1(20357),
             // The recording travels as the String's bytes, not as text.
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     // The body is the value itself here and not a list, so it is converted whole
                     // without an index.
                     Rd::bean(ctx).dts_CCRspVIDINFO(rc.body.to_Bytes());
                     return 0;
                 }},
            T::sendAndReceive(T::name("TSAct_CCVRGmQPList"), T::n(20150), exact(21400, roomSearch),
                              T::onN(21401),
                              T::numberAndRows(&Bean::dts_CCRspVRGmQPList, &Rd::read_VRRow)),
            T::sendAndReceive(T::name("TSAct_CCBocQPList"), T::n(20151), exact(21402, roomSearch),
                              T::onN(21403),
                              T::numberAndRows(&Bean::dts_CCRspBocQPList, &Rd::read_VRRow)),
            recordRequest("TSAct_CCVRGmQPInfo", 20152, 21404,
                          recordWithDiagrams(&Bean::dts_CCRspVRGmQPInfo)),
            recordRequest("TSAct_CCQPPCQVmQPInfo", 20153, 21406,
                          T::intStr(&Bean::dts_CChsSclRspQPINFO)),
            recordRequest("TSAct_CCQPPCVRGmQPInfo", 20154, 21408,
                          recordWithDiagrams(&Bean::dts_CCRspVRGmQPInfo)),
            recordRequest("TSAct_CCQPPCBocQPInfo", 20155, 21410,
                          recordWithDiagrams(&Bean::dts_CCRspBocQPInfo)),
        };
    }
};

} // namespace

template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_BroadcastClasses() {
    using Rows = BroadcastRows<Kind>;
    std::vector<TZQGONETActionClass> classes;
    // The groups are static members with one signature, so their addresses are plain function
    // pointers of a single type and can share this list. Its order is the order of the classes in
    // the result; a new group has to be added here to reach the family.
    for (auto* group :
         {&Rows::relayedGames, &Rows::broadcastRooms, &Rows::broadcastBoards, &Rows::recordLists}) {
        auto more = group();
        classes.insert(classes.end(), more.begin(), more.end());
    }
    return classes;
}

// The template's body is visible only in this source file, so both versions are instantiated here
// for other files to link against. Another chess kind would need its own line, or its use
// elsewhere would fail at link time.
template std::vector<TZQGONETActionClass> chess_BroadcastClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_BroadcastClasses<TZQChessKind::International>();
