#include "protocol/actions/CZQGONETChessRows.h"

namespace {

template <TZQChessKind Kind> struct BroadcastRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::I;
    using T::S;
    using T::Seq;
    using typename T::Bean;
    using typename T::Ctx;
    using typename T::Item;
    using typename T::Rc;
    using typename T::Rd;

    // A request of one Integer room number, further items ignored.
    static TZQGONETSendForm roomRequest(qint32 head) { return T::send(head, I(0), 1); }
    // A request whose list must match its body item for item.
    static TZQGONETSendForm exact(qint32 head, std::vector<Item> items) {
        const int count = int(items.size());
        return T::send(head, Seq(std::move(items)), count, count);
    }
    static std::vector<Item> strings(int first, int count) {
        std::vector<Item> items;
        for (int i = 0; i < count; ++i)
            items.push_back(S(first + i));
        return items;
    }

    // A clock pair: [main time, byo-yomi periods].
    struct Clock {
        int time = 0;
        int periods = 0;
    };
    static Clock read_Clock(const TZQGONETBodyReader& pair) {
        return {pair.integer_At(0), pair.integer_At(1)};
    }

    static std::vector<TZQGONETActionClass> relayedGames() {
        // [room, red name, face, level, black name, face, level, game name,
        //  main time, step time, byo-yomi seconds, byo-yomi count, other information]
        std::vector<Item> info = {I(0)};
        for (auto&& item : strings(1, 7))
            info.push_back(item);
        for (auto&& item : T::ints(8, 4))
            info.push_back(item);
        info.push_back(S(12));
        const int moveEnd = 1 + T::MoveItems;
        return {
            {.name = T::name("TZQAct_CCCrtVRGmRm"),
             .sendIds = T::id(20111),
             .sends = {exact(21100, {S(0), S(1)})},
             .rules = T::on1(21101),
             .receive = T::bareInt(&Bean::dts_CCRspCrtVRGmRm)},
            {.name = T::name("TZQAct_CCUpVRGmInfo"),
             .sendIds = T::id(20112),
             .sends = {exact(21102, info)},
             .rules = T::on1(21103),
             .receive = T::intBool(&Bean::dts_CCRspUPVRGmInfo)},
            {.name = T::name("TZQAct_CCVRRmGmStart"),
             .sendIds = T::id(20113),
             .sends = {roomRequest(21104)},
             .rules = T::on1(21105),
             .receive = T::intBool(&Bean::dts_CCRspVRGmStart)},
            {.name = T::name("TZQAct_CCVRGmGoStone"),
             .sendIds = T::id(20114),
             .sends = {T::send(21106,
                               Seq({I(0), T::move(1), Seq({I(moveEnd), I(moveEnd + 1)}),
                                    Seq({I(moveEnd + 2), I(moveEnd + 3)})}),
                               moveEnd + 4)}},
            {.name = T::name("TZQAct_CCVRGmRegret"),
             .sendIds = T::id(20115),
             .sends = {roomRequest(21108)}},
            {.name = T::name("TZQAct_CCVRGmMidInfo"),
             .sendIds = T::id(20117),
             .sends = {exact(21109, {I(0), I(1), S(2)})}},
            {.name = T::name("TZQAct_CCVRRmGmOver"),
             .sendIds = T::id(20118),
             .sends = {exact(21110, {I(0), S(1), S(2)})},
             .rules = T::on1(21111),
             .receive = T::intBool(&Bean::dts_CCRspVRGmOver)},
            {.name = T::name("TZQAct_CCVRSVQP"),
             .sendIds = T::id(20119),
             .sends = {roomRequest(21112)},
             .rules = T::on1(21113),
             .receive = T::intBool(&Bean::dts_CCRspVRGmSvQP)},
            {.name = T::name("TZQAct_CCEXTVRMTRM"),
             .sendIds = T::id(20120),
             .sends = {roomRequest(21114)}},
            {.name = T::name("TZQAct_CCEXTVRDELRM"),
             .sendIds = T::id(20121),
             .sends = {roomRequest(21115)}},
            {.name = T::name("TZQAct_CCComInVRGmRm"),
             .rules = T::on1(21116),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const Clock first = read_Clock(b.at(17));
                     const Clock second = read_Clock(b.at(18));
                     Rd::bean(ctx).dts_CCRspVRGmCmAgn(
                         b.integer_At(0), b.string_At(1), b.string_At(2), b.string_At(3),
                         b.string_At(4), b.string_At(5), b.string_At(6), b.string_At(7),
                         b.integer_At(8), b.integer_At(9), b.integer_At(10), b.integer_At(11),
                         b.string_At(12), b.integer_At(13), b.boolean_At(14), b.string_At(15),
                         b.string_At(16), first.time, first.periods, second.time, second.periods,
                         Rd::read_Moves(b.at(19)));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCVRAUTHBOC"),
             .sendIds = T::id(20122),
             .sends = {exact(21117, {I(0), S(1)})},
             .rules = T::on1(21118),
             .receive = T::intStr(&Bean::dts_CCRspVRGmAuzhBocUsid)},
        };
    }

    static std::vector<TZQGONETActionClass> broadcastRooms() {
        return {
            {.name = T::name("TSAct_CCBocCrtRM"),
             .sendIds = T::id(20130),
             .sends = {exact(21120, {I(0), S(1), T::B(2), S(3)})},
             .rules = T::on1(21121),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const Clock first = read_Clock(b.at(16));
                     const Clock second = read_Clock(b.at(17));
                     Rd::bean(ctx).dts_CCCrtVRBocRoom(
                         b.integer_At(0), b.integer_At(1), b.string_At(2), b.string_At(3),
                         b.string_At(4), b.string_At(5), b.string_At(6), b.string_At(7),
                         b.string_At(8), b.integer_At(9), b.integer_At(10), b.integer_At(11),
                         b.integer_At(12), b.string_At(13), b.integer_At(14),
                         Rd::read_Moves(b.at(15)), first.time, first.periods, second.time,
                         second.periods, Rd::read_Diagrams(b.at(18)));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocUPDGMINFO"),
             .rules = T::on1(21122),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dts_CCRspBOCGmInfoChange(
                         b.integer_At(0), b.string_At(1), b.string_At(2), b.string_At(3),
                         b.string_At(4), b.string_At(5), b.string_At(6), b.string_At(7),
                         b.integer_At(8), b.integer_At(9), b.integer_At(10), b.integer_At(11),
                         b.string_At(12));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocGMSTART"),
             .rules = T::on1(21123),
             .receive = T::bareInt(&Bean::dts_CCRspBOCGmStart)},
            {.name = T::name("TSAct_CCBocGMGOSTN"),
             .rules = T::on1(21124),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const auto move = Rd::read_Move(b.at(1));
                     const Clock first = read_Clock(b.at(2));
                     const Clock second = read_Clock(b.at(3));
                     Rd::bean(ctx).dts_CCRspBOCGoStep(
                         b.integer_At(0), move.src_pos.x(), move.src_pos.y(), move.dst_pos.x(),
                         move.dst_pos.y(), Rd::promotion_Of(move), first.time, first.periods,
                         second.time, second.periods);
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocGMRegret"),
             .rules = T::on1(21125),
             .receive = T::bareInt(&Bean::dts_CCRspBOCRegtOne)},
            {.name = T::name("TSAct_CCBocGMOver"),
             .rules = T::on1(21152),
             .receive = T::intStrStr(&Bean::dts_CCRspBocGmOver)},
            {.name = T::name("TSAct_CCBocMngPauseBocExtRm"),
             .sendIds = T::id(20143),
             .sends = {exact(21153, {I(0), I(1)})},
             .rules = T::on1(21154),
             .receive = T::bareInt(&Bean::dts_CCRspBOCMngMtExtRm)},
            {.name = T::name("TSAct_CCBocMngOverBocExtRm"),
             .sendIds = T::id(20144),
             .sends = {exact(21155, {I(0), I(1)})},
             .rules = T::on1(21156),
             .receive = T::bareInt(&Bean::dts_CCRspBOCMngDelExtRm)},
            {.name = T::name("TSAct_CCBocMngComAgain"),
             .rules = T::on1(21157),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const Clock first = read_Clock(b.at(18));
                     const Clock second = read_Clock(b.at(19));
                     Rd::bean(ctx).dts_CCRspBocMngCnBoc(
                         b.integer_At(0), b.integer_At(1), b.string_At(2), b.string_At(3),
                         b.string_At(4), b.string_At(5), b.string_At(6), b.string_At(7),
                         b.string_At(8), b.integer_At(9), b.integer_At(10), b.integer_At(11),
                         b.integer_At(12), b.string_At(13), b.string_At(20), b.integer_At(14),
                         b.at(15).to_Strings(), Rd::read_Moves(b.at(16)), first.time, first.periods,
                         second.time, second.periods, Rd::read_Diagrams(b.at(17)));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocCrtLkOnRm"),
             .rules = T::on1(21158),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const Clock first = read_Clock(b.at(25));
                     const Clock second = read_Clock(b.at(26));
                     // The result text travels last and is handed on before the game state.
                     Rd::bean(ctx).dts_CCCrtVRBocLkOnRoom(
                         b.integer_At(0), b.integer_At(1), b.string_At(2), b.string_At(3),
                         b.string_At(4), b.string_At(5), b.string_At(6), b.string_At(7),
                         b.string_At(8), b.integer_At(9), b.integer_At(10), b.integer_At(11),
                         b.integer_At(12), b.string_At(13), b.string_At(27), b.integer_At(14),
                         b.string_At(15), b.string_At(16), b.integer_At(17), b.integer_At(18),
                         b.integer_At(19), Rd::read_Moves(b.at(20)), Rd::read_Marks(b.at(21)),
                         b.at(22).to_Strings(), Rd::read_Moves(b.at(23)), first.time, first.periods,
                         second.time, second.periods, Rd::read_Diagrams(b.at(24)));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocMngComAgainLkOn"),
             .rules = T::on1(21159),
             .receive = T::intStr(&Bean::dts_CCRspBOCMngCnBocLkOn)},
            {.name = T::name("TSAct_CCBocNmUserExtRm"),
             .sendIds = T::id(20145),
             .sends = {exact(21160, {I(0), I(1)})}},
            {.name = T::name("TSAct_CCTsBocNmUserExtRm"),
             .sendIds = T::id(20146),
             .sends = {exact(21326, {I(0), I(1)})}},
        };
    }

    static TZQGONETActionClass navigation(const char* cchsName, qint32 trsId, qint32 head,
                                          void (Bean::*op)(int, int)) {
        return {.name = T::name(cchsName),
                .sendIds = T::id(trsId),
                .sends = {exact(head, {I(0), I(1)})},
                .rules = T::on1(head + 1),
                .receive = T::intInt(op)};
    }

    static std::vector<TZQGONETActionClass> broadcastBoards() {
        return {
            {.name = T::name("TSAct_CCBocChgStus"),
             .sendIds = T::id(20131),
             .sends = {exact(21127, T::ints(0, 3))},
             .rules = T::on1(21128),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dts_CCRspBOCMngChgSts(b.integer_At(0), b.integer_At(1),
                                                         b.integer_At(2));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocMngGoStn"),
             .sendIds = T::id(20132),
             .sends = {T::send(21129, T::roomAndMove(), 1 + T::MoveItems)},
             .rules = T::on1(21130),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto move = Rd::read_Move(rc.body.at(1));
                     Rd::bean(ctx).dts_CCRspBOCMngGoStep(rc.body.integer_At(0), move.src_pos.x(),
                                                         move.src_pos.y(), move.dst_pos.x(),
                                                         move.dst_pos.y(), Rd::promotion_Of(move));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocMngMark"),
             .sendIds = T::id(20133),
             .sends = {T::send(21131, T::roomAndMark(), 4)},
             .rules = T::on1(21132),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto mark = Rd::read_Mark(rc.body.at(1));
                     Rd::bean(ctx).dts_CCRspBOCMngAddMark(rc.body.integer_At(0), mark.mk_pos.x(),
                                                          mark.mk_pos.y(), mark.mk_val);
                     return 0;
                 }},
            {.name = T::name("TSAct_CCBocMngClrMark"),
             .sendIds = T::id(20134),
             .sends = {roomRequest(21133)},
             .rules = T::on1(21134),
             .receive = T::bareInt(&Bean::dts_CCRspBOCMngClrMark)},
            navigation("TSAct_CCBocMngPres", 20135, 21135, &Bean::dts_CCRspBOCMngBkOne),
            navigation("TSAct_CCBocMngPres5", 20136, 21137, &Bean::dts_CCRspBOCMngBk5),
            {.name = T::name("TSAct_CCBocMngStart"),
             .sendIds = T::id(20137),
             .sends = {roomRequest(21139)},
             .rules = T::on1(21140),
             .receive = T::bareInt(&Bean::dts_CCRspBOCMngBkSt)},
            navigation("TSAct_CCBocMngNext", 20138, 21141, &Bean::dts_CCRspBOCMngGNOne),
            navigation("TSAct_CCBocMngNext5", 20139, 21143, &Bean::dts_CCRspBOCMngGN5),
            navigation("TSAct_CCBocMngEnd", 20140, 21145, &Bean::dts_CCRspBOCMngGNLst),
            navigation("TSAct_CCBocMngJump", 20141, 21147, &Bean::dts_CCRspBOCMngJump),
            {.name = T::name("TSAct_CCBocVryDgm"),
             .sendIds = T::id(20142),
             .sends = {exact(21149, {I(0), I(1), S(2), S(3), S(4), S(5)})},
             .rules = T::on1(21150),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     ZQMornaSmcDgm_Info diagram;
                     diagram.sdgm_stdidx = b.integer_At(1);
                     diagram.sdgm_id = b.string_At(2);
                     diagram.sdgm_usid = b.string_At(3);
                     diagram.sdgm_qpinfo = b.string_At(4);
                     diagram.sdgm_admkinfo = b.string_At(5);
                     diagram.sdgm_note = b.string_At(6);
                     Rd::bean(ctx).dts_CCRspBOCMngScmDgm(b.integer_At(0), diagram);
                     return 0;
                 }},
        };
    }

    // A record answer with diagrams: [room, record text, diagrams].
    static TZQGONETReceiveFn
    recordWithDiagrams(void (Bean::*op)(int, const QString&, const QList<ZQMornaSmcDgm_Info>&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            const auto& b = rc.body;
            (Rd::bean(ctx).*op)(b.integer_At(0), b.string_At(1), Rd::read_Diagrams(b.at(2)));
            return 0;
        };
    }
    template <class Row>
    static TZQGONETReceiveFn page(void (Bean::*op)(int, const QList<Row>&),
                                  Row (*read)(const TZQGONETBodyReader&)) {
        return [op, read](const Ctx& ctx, const Rc& rc) {
            const auto rows = Rd::read_List(rc.body.at(1), read);
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rows);
            return 0;
        };
    }
    static TZQGONETActionClass recordRequest(const char* cchsName, qint32 trsId, qint32 head,
                                             TZQGONETReceiveFn receive) {
        return {.name = T::name(cchsName),
                .sendIds = T::id(trsId),
                .sends = {exact(head, {I(0), S(1)})},
                .rules = T::on1(head + 1),
                .receive = std::move(receive)};
    }

    static std::vector<TZQGONETActionClass> recordLists() {
        const auto search = std::vector<Item>{I(0), S(1), I(2)};
        const auto roomSearch = std::vector<Item>{I(0), S(1), I(2), I(3)};
        return {
            {.name = T::name("TSAct_CCSUNList"),
             .sendIds = T::id(20100),
             .sends = {exact(20350, search)},
             .rules = T::on1(20351),
             .receive = page(&Bean::dts_CCRspSGFUNLIST, &Rd::read_SgfUn)},
            {.name = T::name("TSAct_CCSUNInfo"),
             .sendIds = T::id(20101),
             .sends = {exact(20352, {S(0), S(1)})},
             .rules = T::on1(20353),
             .receive = T::bareStr(&Bean::dts_CCRspSGFUNINFO)},
            {.name = T::name("TSAct_CCVIDList"),
             .sendIds = T::id(20102),
             .sends = {exact(20354, search)},
             .rules = T::on1(20355),
             .receive = page(&Bean::dts_CCRspVIDLIST, &Rd::read_Vid)},
            {.name = T::name("TSAct_CCVIDInfo"),
             .sendIds = T::id(20103),
             .sends = {exact(20356, {S(0), S(1)})},
             .rules = T::on1(20357),
             // The recording travels as the String's bytes, not as text.
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     Rd::bean(ctx).dts_CCRspVIDINFO(rc.body.to_Bytes());
                     return 0;
                 }},
            {.name = T::name("TSAct_CCVRGmQPList"),
             .sendIds = T::id(20150),
             .sends = {exact(21400, roomSearch)},
             .rules = T::on1(21401),
             .receive = page(&Bean::dts_CCRspVRGmQPList, &Rd::read_VRRow)},
            {.name = T::name("TSAct_CCBocQPList"),
             .sendIds = T::id(20151),
             .sends = {exact(21402, roomSearch)},
             .rules = T::on1(21403),
             .receive = page(&Bean::dts_CCRspBocQPList, &Rd::read_VRRow)},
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
    for (auto* group :
         {&Rows::relayedGames, &Rows::broadcastRooms, &Rows::broadcastBoards, &Rows::recordLists}) {
        auto more = group();
        classes.insert(classes.end(), more.begin(), more.end());
    }
    return classes;
}

template std::vector<TZQGONETActionClass> chess_BroadcastClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_BroadcastClasses<TZQChessKind::International>();
