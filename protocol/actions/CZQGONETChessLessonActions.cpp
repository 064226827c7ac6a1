#include "protocol/actions/CZQGONETChessRows.h"

namespace {

template <TZQChessKind Kind> struct LessonRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::I;
    using T::S;
    using T::Seq;
    using typename T::Bean;
    using typename T::Ctx;
    using typename T::Rc;
    using typename T::Rd;

    // A teacher's operation of one Integer room number (sent head, received head + 1).
    static TZQGONETActionClass roomOnly(const char* cchsName, qint32 trsId, qint32 head,
                                        void (Bean::*op)(int)) {
        return {.name = T::name(cchsName),
                .sendIds = T::id(trsId),
                .sends = {T::send(head, I(0), 1)},
                .rules = T::on1(head + 1),
                .receive = T::bareInt(op)};
    }
    // [room, index] with the guard of the group.
    static TZQGONETActionClass roomIndex(const char* cchsName, qint32 trsId, qint32 head,
                                         void (Bean::*op)(int, int), int maxCount) {
        return {.name = T::name(cchsName),
                .sendIds = T::id(trsId),
                .sends = {T::send(head, Seq({I(0), I(1)}), 2, maxCount)},
                .rules = T::on1(head + 1),
                .receive = T::intInt(op)};
    }

    static std::vector<TZQGONETActionClass> lessons() {
        std::vector<TZQGONETActionClass> rows = {
            {.name = T::name("TZQAct_CCHSCRTSCLRM"),
             .sendIds = T::id(20041),
             .sends = {T::send(20210, Seq({S(0), T::B(1), T::B(2), S(3)}), 4)},
             .rules = T::on1(20211),
             .receive = T::intBool(&Bean::dotrs_CChsCrtSCLRm)},
            roomOnly("TSAct_CCHSSCLCLBD", 20070, 20300, &Bean::dts_CChsSclRspCLBD),
            roomOnly("TSAct_CCHSSCLCBADMD", 20071, 20302, &Bean::dts_CChsSclRspCBADMD),
            {.name = T::name("TSAct_CCHSSCLCBADST"),
             .sendIds = T::id(20072),
             .sends = {T::send(20304, Seq({I(0), Seq(T::ints(1, 4))}), 5)},
             .rules = T::on1(20305),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto stone = Rd::read_Stone(rc.body.at(1));
                     Rd::bean(ctx).dts_CChsSclRspCBADST(rc.body.integer_At(0), stone.c_pos.x(),
                                                        stone.c_pos.y(), stone.c_col, stone.c_type);
                     return 0;
                 }},
            {.name = T::name("TSAct_CCHSSCLCBADMK"),
             .sendIds = T::id(20073),
             .sends = {T::send(20306, T::roomAndMark(), 4)},
             .rules = T::on1(20307),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto mark = Rd::read_Mark(rc.body.at(1));
                     Rd::bean(ctx).dts_CChsSclRspCBADMK(rc.body.integer_At(0), mark.mk_pos.x(),
                                                        mark.mk_pos.y(), mark.mk_val);
                     return 0;
                 }},
            roomOnly("TSAct_CCHSSCLCBPYMD", 20074, 20308, &Bean::dts_CChsSclRspCBPYMD),
            roomOnly("TSAct_CCHSSCLNBPYMD", 20075, 20310, &Bean::dts_CChsSclRspNBPYMD),
            {.name = T::name("TSAct_CCHSSCLLDQP"),
             .sendIds = T::id(20076),
             .sends = {T::send(20312, Seq({I(0), S(1)}), 2, 2)},
             .rules = T::on1(20313),
             .receive = T::intStr(&Bean::dts_CChsSclRspLDQP)},
            roomIndex("TSAct_CCHSSCLGONEXT", 20077, 20314, &Bean::dts_CChsSclRspGONEXT, 2),
            roomIndex("TSAct_CCHSSCLGONEXT5", 20078, 20316, &Bean::dts_CChsSclRspGONEXT5, 2),
            roomIndex("TSAct_CCHSSCLGOEND", 20079, 20318, &Bean::dts_CChsSclRspGOEND, 2),
            roomIndex("TSAct_CCHSSCLGOPRES", 20080, 20320, &Bean::dts_CChsSclRspGOPRES, 2),
            roomIndex("TSAct_CCHSSCLGOPRES5", 20081, 20322, &Bean::dts_CChsSclRspGOPRES5, 2),
            roomIndex("TSAct_CCHSSCLGOSTART", 20082, 20324, &Bean::dts_CChsSclRspGOSTART, 2),
            {.name = T::name("TSAct_CCHSSCLGOSTEP"),
             .sendIds = T::id(20083),
             .sends = {T::send(20326, T::roomAndMove(), 1 + T::MoveItems)},
             .rules = T::on1(20327),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto move = Rd::read_Move(rc.body.at(1));
                     Rd::bean(ctx).dts_CChsSclRspGOSTEP(rc.body.integer_At(0), move.src_pos.x(),
                                                        move.src_pos.y(), move.dst_pos.x(),
                                                        move.dst_pos.y(), Rd::promotion_Of(move));
                     return 0;
                 }},
            roomOnly("TSAct_CCHSSCLCLMK", 20084, 20328, &Bean::dts_CChsSclRspCLMK),
            roomOnly("TSAct_CCHSSCLSTDBG", 20085, 20330, &Bean::dts_CChsSclRspSTDBG),
            roomOnly("TSAct_CCHSSCLSTDED", 20086, 20332, &Bean::dts_CChsSclRspSTDED),
            {.name = T::name("TSAct_CCHSSCLCMIN"),
             .rules = T::on1(20334),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dts_CChsSclRspCMIN(
                         b.integer_At(0), b.boolean_At(1), b.string_At(2), b.string_At(3),
                         b.integer_At(4), b.integer_At(5), b.string_At(6), b.integer_At(7),
                         b.at(8).to_Strings(), Rd::read_List(b.at(9), &Rd::read_Stone),
                         Rd::read_Marks(b.at(10)), Rd::read_Moves(b.at(11)),
                         Rd::read_Moves(b.at(12)), Rd::read_Marks(b.at(13)), b.boolean_At(14));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCHSSCLQPLIST"),
             .sendIds = T::id(20087),
             .sends = {T::send(20336, Seq({I(0), S(1), I(2), I(3)}), 4, 4)},
             .rules = T::on1(20337),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dts_CChsSclRspQPLIST(b.string_At(0), b.integer_At(1),
                                                        Rd::read_List(b.at(2), &Rd::read_QPRow));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCHSSCLQPINFO"),
             .sendIds = T::id(20088),
             .sends = {T::send(20338, Seq({I(0), S(1)}), 2, 2)},
             .rules = T::on1(20339),
             .receive = T::intStr(&Bean::dts_CChsSclRspQPINFO)},
            // The international-chess sender takes a longer list; the Chinese-chess one does not.
            {.name = T::name("TZQAct_CCHSUSQPList"),
             .sendIds = T::id(20060),
             .sends = {T::send(20280, Seq({S(0), I(1)}), 2, T::IsIChs ? T::Unbounded : 2)},
             .rules = T::on1(20281),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     Rd::bean(ctx).dts_CChsRspUserQPList(Rd::read_List(rc.body, &Rd::read_QPRow));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSUSQPInfo"),
             .sendIds = T::id(20061),
             .sends = {T::send(20282, S(0), 1)},
             .rules = T::on1(20283),
             .receive = T::bareStr(&Bean::dts_CChsRspUserQPInfo)},
        };
        return rows;
    }

    // The review-state message of an entering user; the study form adds its branch.
    template <bool Study> static int receiveReviewState(const Ctx& ctx, const Rc& rc) {
        const auto& b = rc.body;
        const QString rdnick = b.string_At(3);
        const int rdlevel = b.integer_At(4);
        const QString bknick = b.string_At(5);
        const int bklevel = b.integer_At(6);
        const QString ovrst = b.string_At(7);
        const QString owner = b.string_At(8);
        const QString operatorId = b.string_At(9);
        const int stdx = b.integer_At(10);
        const auto block = b.at(0);
        const auto rule = Rd::read_Rule(block);
        const auto moves = Rd::read_Moves(b.at(1));
        const auto users = b.at(2).to_Strings();
        if constexpr (Study) {
            Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmFP_Sty(
                block.integer_At(0), rule, moves, users, rdnick, bknick, rdlevel, bklevel, ovrst,
                owner, operatorId, stdx, Rd::read_Moves(b.at(11)), Rd::read_Marks(b.at(12)));
        } else {
            Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmFP_Sgl(block.integer_At(0), rule, moves, users,
                                                      rdnick, bknick, rdlevel, bklevel, ovrst,
                                                      owner, operatorId, stdx);
        }
        return 0;
    }

    static std::vector<TZQGONETActionClass> review() {
        return {
            {.name = T::name("TSAct_CCHSFPCanST"),
             .rules = T::on1(20240, 0),
             .receive = T::bareInt(&Bean::dts_CChsRecSvCFP_FP)},
            roomOnly("TSAct_CCHSFPStart", 20045, 20241, &Bean::dts_CChsRecStartFP_FP),
            roomIndex("TSAct_CCHSFPGoPres", 20046, 20243, &Bean::dts_CChsRecBKOne_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoPres5", 20047, 20245, &Bean::dts_CChsRecBK5_FP, T::Unbounded),
            roomOnly("TSAct_CCHSFPGoStart", 20048, 20247, &Bean::dts_CChsRecBKST_FP),
            roomIndex("TSAct_CCHSFPGoNext", 20049, 20249, &Bean::dts_CChsRecFDOne_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoNext5", 20050, 20251, &Bean::dts_CChsRecFD5_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoEnd", 20051, 20253, &Bean::dts_CChsRecFDED_FP, T::Unbounded),
            roomOnly("TSAct_CCHSFPBGStudy", 20052, 20255, &Bean::dts_CChsRecStdyBgn_FP),
            roomOnly("TSAct_CCHSFPEDStudy", 20053, 20257, &Bean::dts_CChsRecStdyOvr_FP),
            {.name = T::name("TSAct_CCHSFPSelChger"),
             .sendIds = T::id(20054),
             .sends = {T::send(20259, Seq({I(0), S(1)}), 2)},
             .rules = T::on1(20260),
             .receive = T::intStr(&Bean::dts_CChsRecSelDsChgUs_FP)},
            roomOnly("TSAct_CCHSFPUnSelChger", 20055, 20261, &Bean::dts_CChsRecWDChgPower_FP),
            {.name = T::name("TSAct_CCHSFPMvStone"),
             .sendIds = T::id(20056),
             .sends = {T::send(20263, T::roomAndMove(), 1 + T::MoveItems)},
             .rules = T::on1(20264),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto move = Rd::read_Move(rc.body.at(1));
                     Rd::bean(ctx).dts_CChsRecMoveStone_FP(rc.body.integer_At(0), move.src_pos,
                                                           move.dst_pos, Rd::promotion_Of(move));
                     return 0;
                 }},
            {.name = T::name("TSAct_CCHSFPAddMark"),
             .sendIds = T::id(20057),
             .sends = {T::send(20265, T::roomAndMark(), 4)},
             .rules = T::on1(20266),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto mark = Rd::read_Mark(rc.body.at(1));
                     Rd::bean(ctx).dts_CChsRecAddMark_FP(rc.body.integer_At(0), mark.mk_pos,
                                                         mark.mk_val);
                     return 0;
                 }},
            roomOnly("TSAct_CCHSFPClrMark", 20058, 20267, &Bean::dts_CChsRecClrMark_FP),
            roomOnly("TSAct_CCHSFPEnd", 20059, 20269, &Bean::dts_CChsRecEndFP_FP),
            {.name = T::name("TSAct_CCHSGMRMFPSingle"),
             .rules = T::on1(20205, 1, 11),
             .receive = &receiveReviewState<false>},
            {.name = T::name("TSAct_CCHSGMRMFPStudy"),
             .rules = T::on1(20206, 1, 13),
             .receive = &receiveReviewState<true>},
        };
    }
};

} // namespace

template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_LessonClasses() {
    auto classes = LessonRows<Kind>::lessons();
    auto more = LessonRows<Kind>::review();
    classes.insert(classes.end(), more.begin(), more.end());
    return classes;
}

template std::vector<TZQGONETActionClass> chess_LessonClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_LessonClasses<TZQChessKind::International>();
