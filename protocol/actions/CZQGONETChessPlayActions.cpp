#include "protocol/actions/CZQGONETChessRows.h"

namespace {

template <TZQChessKind Kind> struct PlayRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::B1;
    using T::I;
    using T::S;
    using T::Seq;
    using typename T::Bean;
    using typename T::Ctx;
    using typename T::Item;
    using typename T::Rc;
    using typename T::Rd;

    // [room, time_base, time_step, time_sec, game_type, regt_count, stone_col]
    static Item terms() { return Seq({I(0), Seq({I(1), I(2), I(3)}), Seq({I(4), I(5), I(6)})}); }

    static TZQGONETReceiveFn receiveTerms(void (Bean::*op)(int, const typename Rd::Rule&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            const auto rule = Rd::read_Rule(rc.body);
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rule);
            return 0;
        };
    }

    static std::vector<TZQGONETActionClass> requests() {
        return {
            {.name = T::name("TZQGONTAct_CChsGameApply"),
             .sendIds = T::id(20001),
             .sends = {T::send(20003, S(0), 1)},
             .rules = T::on1(20004),
             .receive = T::bareStr(&Bean::dotrs_CChsRecGMApply)},
            {.name = T::name("TZQGONTAct_CChsRspGameApply"),
             .sendIds = T::id(20002),
             .sends = {T::send(20005, Seq({I(0), S(1)}), 2)},
             .rules = T::on1(20006),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     Rd::bean(ctx).dotrs_CChsRecGMResponse(rc.body.integer_At(0),
                                                           rc.body.string_At(1));
                     return 0;
                 }},
            {.name = T::name("TZQGONTAct_CChsCrtGameRoom"),
             .rules = T::on1(20007, 1, 3),
             .receive = T::intStrStr(&Bean::dotrs_CrtCChsGameRoom)},
            {.name = T::name("TZQAct_CCHSCRTGMRM"),
             .sendIds = T::id(20040),
             .sends = {T::send(20200, Seq({S(0), T::B(1), S(2)}), 3)},
             .rules = T::on1(20201),
             .receive = T::bareInt(&Bean::dotrs_CChsCrtGmRm)},
            {.name = T::name("TZQAct_CCHSCRTGMRmRival"),
             .sendIds = T::id(20042),
             .sends = {T::send(20212, Seq({I(0), S(1)}), 2)},
             .rules = T::on1(20213),
             .receive = T::intInt(&Bean::dotrs_CChsSetGmRmRival)},
            {.name = T::name("TZQAct_CChsGmConsult"),
             .sendIds = T::id(20010),
             .sends = {T::send(20051, terms(), 7)},
             .rules = T::on1(20052, 0),
             .receive = receiveTerms(&Bean::dotrs_CChsRecGmConsult)},
            {.name = T::name("TZQAct_CChsGmCstResult"),
             .sendIds = T::id(20011),
             .sends = {T::sendTyped(1, 20053, Seq({I(0), I(1)}), 2)},
             .rules = T::on1(20053),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const bool accepted = rc.body.integer_At(0) == 0;
                     Rd::bean(ctx).dotrs_CChsRecGmConsultResult(rc.body.integer_At(1), accepted);
                     return 0;
                 }},
            {.name = T::name("TZQAct_CChsGmCstEdit"),
             .sendIds = T::id(20012),
             .sends = {T::sendTyped(1, 20054, terms(), 7)},
             .rules = T::on1(20054),
             .receive = receiveTerms(&Bean::dotrs_CChsRecEditGmConsult)},
            {.name = T::name("TZQAct_CChsGmStCol"),
             .sendIds = T::id(20013),
             .sends = {T::send(20056, Seq({I(0), S(1)}), 2)},
             .rules = T::on1(20057, 0),
             .receive = T::intStr(&Bean::dotrs_CChsRecStCol)},
            {.name = T::name("TZQAct_CCHSGMRMConsultLKON"),
             .rules = T::on1(20058, 2),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto block = rc.body.at(2);
                     const auto rule = Rd::read_Rule(block);
                     Rd::bean(ctx).dotrs_CChsRecGmConsultLKON(
                         block.integer_At(0), rc.body.string_At(0), rc.body.string_At(1), rule);
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSGMRMRDY"),
             .rules = T::on1(20203, 1, 3),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmRDY(
                         rc.body.integer_At(0), rc.body.at(1).to_Strings(), rc.body.string_At(2));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSGMRMSAT"),
             .rules = T::on1(20202, 1, 8),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const auto block = b.at(0);
                     Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmSAT(
                         block.integer_At(0), Rd::read_Rule(block), Rd::read_Moves(b.at(1)),
                         b.at(2).to_Strings(), b.string_At(3), b.string_At(4), b.string_At(5),
                         b.string_At(7), b.integer_At(6), b.integer_At(8), b.boolean_At(9),
                         b.integer_At(10), b.integer_At(11));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSGMRMOVR"),
             .rules = T::on1(20204, 1, 8),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     const auto block = b.at(0);
                     Rd::bean(ctx).dotrs_CChsCrtLkOnGmRmOVR(
                         block.integer_At(0), Rd::read_Rule(block), Rd::read_Moves(b.at(1)),
                         b.at(2).to_Strings(), b.string_At(3), b.string_At(5), b.integer_At(4),
                         b.integer_At(6), b.string_At(7), b.string_At(8));
                     return 0;
                 }},
        };
    }

    // A send-only class whose body is the Integer room number alone.
    static TZQGONETActionClass claim(const char* cchsName, qint32 trsId, qint32 head) {
        return {
            .name = T::name(cchsName), .sendIds = T::id(trsId), .sends = {T::send(head, I(0), 1)}};
    }

    static std::vector<TZQGONETActionClass> moves() {
        std::vector<TZQGONETActionClass> rows = {
            {.name = T::name("TZQAct_CChsGmGoStone"),
             .sendIds = T::id(20020),
             .sends = {T::send(20101, Seq(T::ints(0, 2 + T::MoveItems)), 2 + T::MoveItems)},
             .rules = T::on1(20101, 0),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     int promotion = Rd::NoPromotion;
                     if constexpr (Rd::HasPromotion)
                         promotion = b.integer_At(6);
                     Rd::bean(ctx).dotrs_CChsGMGoStoneByOther(
                         b.integer_At(0), b.integer_At(1), TPoint(b.integer_At(2), b.integer_At(3)),
                         TPoint(b.integer_At(4), b.integer_At(5)), promotion);
                     return 0;
                 }},
            {.name = T::name("TZQAct_CChsGmRegApp"),
             .sendIds = T::id(20021),
             .sends = {T::send(20102, I(0), 1)},
             .rules = T::on1(20102),
             .receive = T::bareInt(&Bean::dotrs_CChsRecRegApp)},
            {.name = T::name("TZQAct_CChsGmRegAppLKON"),
             .rules = T::on1(20122, 2),
             .receive = T::intStr(&Bean::dotrs_CChsRecRegApp)},
            // The undo and draw answers are true only for "1".
            {.name = T::name("TZQAct_CChsGmRegRsp"),
             .sendIds = T::id(20022),
             .sends = {T::send(20103, Seq({I(0), B1(1)}), 2)},
             .rules = T::on1(20103),
             .receive = T::intBool(&Bean::dotrs_CChsRecRegRst)},
            {.name = T::name("TZQAct_CChsGmRegRspLKON"),
             .rules = T::on1(20123, 2),
             .receive = T::intStrBool(&Bean::dotrs_CChsRecRegRst)},
            {.name = T::name("TZQAct_CChsGmStdOffApp"),
             .sendIds = T::id(20024),
             .sends = {T::send(20108, I(0), 1)},
             .rules = T::on1(20108),
             .receive = T::bareInt(&Bean::dotrs_CChsRecStdOffApp)},
            {.name = T::name("TZQAct_CChsGmStdOffAppLKON"),
             .rules = T::on1(20128, 2),
             .receive = T::intStr(&Bean::dotrs_CChsRecStdOffApp)},
            {.name = T::name("TZQAct_CChsGmStdOffRsp"),
             .sendIds = T::id(20025),
             .sends = {T::send(20109, Seq({I(0), B1(1)}), 2)},
             .rules = T::on1(20109),
             .receive = T::intBool(&Bean::dotrs_CChsRecStdOffRst)},
            {.name = T::name("TZQAct_CChsGmStdOffRspLKON"),
             .rules = T::on1(20129, 2),
             .receive = T::intStrBool(&Bean::dotrs_CChsRecStdOffRst)},
            claim("TZQAct_CChsGmSurrender", 20023, 20106),
            claim("TZQAct_CChsGmTIMEOVFLOW", 20026, 20112),
            claim("TZQAct_CChsGmKILLKING", 20027, 20114),
            claim("TZQAct_CChsGmVTNRule", 20030, 20118),
            {.name = T::name("TZQAct_CChsGmOverRST"),
             .rules = T::on1(20116),
             .receive = T::intStrStr(&Bean::dotrs_CChsRecGmOver)},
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
        return T::sendTyped(1, head, Seq({I(0), T::B(1)}), 2);
    }

    static std::vector<TZQGONETActionClass> returnAndReGame() {
        return {
            {.name = T::name("TZQAct_CCHSDsCtGmSelf"),
             .rules = T::on1(20215, 1, 10),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dotrs_CChsUsCmBackToGmSelf(
                         b.integer_At(0), b.integer_At(1), b.integer_At(2), b.string_At(3),
                         b.string_At(4), b.boolean_At(5), b.integer_At(6), Rd::read_Rule(b.at(7)),
                         Rd::read_Moves(b.at(8)), b.at(9).to_Strings());
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSDsCtGmOther"),
             .rules = T::on1(20216, 1, 6),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dotrs_CChsUsCmBackToGmOther(b.integer_At(0), b.string_At(1),
                                                               b.boolean_At(2), b.boolean_At(3),
                                                               b.integer_At(4), b.integer_At(5));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSOwnerReGm"),
             .sendIds = T::id(20031),
             .sends = {reGmAnswer(20221)},
             .rules = T::on1(20220, 0),
             .receive = T::intInt(&Bean::dotrs_CChsRecQyReGm)},
            {.name = T::name("TZQAct_CCHSRivalReGm"),
             .sendIds = T::id(20032),
             .sends = {reGmAnswer(20223)},
             .rules = T::on1(20222, 0),
             .receive = T::intInt(&Bean::dotrs_CChsRecQyReGm)},
            {.name = T::name("TZQAct_CCHSOwnerReqReGm"),
             .sendIds = T::id(20033),
             .sends = {T::send(20225, I(0), 1)},
             .rules = T::on1(20224),
             .receive = T::intBool(&Bean::dotrs_CChsRecRspReGm)},
            {.name = T::name("TZQAct_CCHSReGmStartRival"),
             .rules = T::on1(20226, 0),
             .receive = T::bareInt(&Bean::dotrs_CChsRecReGmStart)},
            {.name = T::name("TZQAct_CCHSReGmStartLKOn"),
             .rules = T::on1(20227, 0),
             .receive =
                 [](const Ctx& ctx, const Rc& rc) {
                     const auto& b = rc.body;
                     Rd::bean(ctx).dotrs_CChsRecReGmStartLKOn(b.integer_At(0), b.integer_At(1),
                                                              b.string_At(2), b.string_At(3));
                     return 0;
                 }},
            {.name = T::name("TZQAct_CCHSOwnerReGm_CT"),
             .sendIds = T::id(20034),
             .sends = {reGmAnswer(20231)},
             .rules = T::on1(20230, 0),
             .receive = T::intStr(&Bean::dotrs_CChsRecQyReGm_CT)},
            {.name = T::name("TZQAct_CCHSRivalReGm_CT"),
             .sendIds = T::id(20035),
             .sends = {reGmAnswer(20233)},
             .rules = T::on1(20232, 0),
             .receive = T::intStr(&Bean::dotrs_CChsRecQyReGm_CT)},
            {.name = T::name("TZQAct_CCHSOwnerReqReGm_CT"),
             .sendIds = T::id(20036),
             .sends = {T::send(20235, I(0), 1)},
             .rules = T::on1(20234),
             .receive = T::intBool(&Bean::dotrs_CChsRecRspReGm_CT)},
            {.name = T::name("TZQAct_CCHSReGmStartRival_CT"),
             .rules = T::on1(20236, 0),
             .receive = T::bareInt(&Bean::dotrs_CChsRecReGmStart_CT)},
            {.name = T::name("TZQAct_CCHSReGmStartLKOn_CT"),
             .rules = T::on1(20237, 0),
             .receive = T::intStrStr(&Bean::dotrs_CChsRecReGmStartLKOn_CT)},
        };
    }
};

} // namespace

template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_PlayClasses() {
    using Rows = PlayRows<Kind>;
    auto classes = Rows::requests();
    for (auto* group : {&Rows::moves, &Rows::returnAndReGame}) {
        auto more = group();
        classes.insert(classes.end(), more.begin(), more.end());
    }
    return classes;
}

template std::vector<TZQGONETActionClass> chess_PlayClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_PlayClasses<TZQChessKind::International>();
