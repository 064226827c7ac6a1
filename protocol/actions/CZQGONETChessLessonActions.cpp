/*
 * Builds the tables of message classes for chess lessons and game review, once for Chinese and
 * once for international chess. A row joins a name to the code of an incoming message and its
 * handler and, where there is a request, to an id and a body built from the caller's arguments.
 * The handlers written out here read the incoming body by position and pass the values to a method
 * of the game's bean, keeping nothing between messages. chess_LessonClasses calls lessons() and
 * review() and joins their rows in that order.
 */
#include "protocol/actions/CZQGONETChessRows.h"

namespace {

// Kind is fixed at compile time, so both games share these rows and differ where a base constant
// or the bean type differs. The base depends on Kind, and unqualified names are not looked up in
// such a base; the using declarations make them visible. A further helper used without T:: has to
// be added there too.
template <TZQChessKind Kind> struct LessonRows : TZQGONETChessRows<Kind> {
    using T = TZQGONETChessRows<Kind>;
    using T::I, T::S, T::Seq;
    using typename T::Bean, typename T::Ctx, typename T::Rc, typename T::Rd;

    // A teacher's operation of one Integer room number (sent head, received head + 1).
    static TZQGONETActionClass roomOnly(const char* cchsName, qint32 trsId, qint32 head,
                                        void (Bean::*op)(int)) {
        // The reply code is derived, not passed: head 20300 is sent and 20301 is awaited. A call
        // must therefore give the sent code, since passing the reply code would shift both by one.
        return T::sendAndReceive(T::name(cchsName), T::n(trsId), T::send(head, I(0), 1),
                                 T::onN(head + 1), T::bareInt(op));
    }
    // [room, index] with the guard of the group.
    static TZQGONETActionClass roomIndex(const char* cchsName, qint32 trsId, qint32 head,
                                         void (Bean::*op)(int, int), int maxCount) {
        // The body is built from arguments 0 and 1 whatever maxCount is; maxCount decides how long
        // an argument list is accepted. The lesson rows pass 2, which with the minimum of 2 leaves
        // exactly two, while the review rows pass Unbounded, so further arguments are tolerated
        // but not sent.
        return T::sendAndReceive(T::name(cchsName), T::n(trsId),
                                 T::send(head, Seq({I(0), I(1)}), 2, maxCount), T::onN(head + 1),
                                 T::intInt(op));
    }

    // Request codes in this table are even and the reply is the next odd number, so a new request
    // needs two free codes; 20334 is received without a request.
    static std::vector<TZQGONETActionClass> lessons() {
        // The argument count after a body counts nested values one by one. The stone row sends a
        // room number and one inner list of four values, so its count is 5, not 2.
        std::vector<TZQGONETActionClass> rows = {
            T::sendAndReceive(T::name("TZQAct_CCHSCRTSCLRM"), T::n(20041),
                              T::send(20210, Seq({S(0), T::B(1), T::B(2), S(3)}), 4), T::onN(20211),
                              T::intBool(&Bean::dotrs_CChsCrtSCLRm)),
            roomOnly("TSAct_CCHSSCLCLBD", 20070, 20300, &Bean::dts_CChsSclRspCLBD),
            roomOnly("TSAct_CCHSSCLCBADMD", 20071, 20302, &Bean::dts_CChsSclRspCBADMD),
            T::sendAndReceive(T::name("TSAct_CCHSSCLCBADST"), T::n(20072),
                              T::send(20304, Seq({I(0), Seq(T::ints(1, 4))}), 5), T::onN(20305),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // The stone travels as one nested item, so the body [12, [3, 4,
                                  // 1, 2]] reaches the bean as 12, 3, 4, 1, 2: room, x, y, colour
                                  // and piece type. A missing value throws here, before the bean
                                  // is called.
                                  const auto stone = Rd::read_Stone(rc.body.at(1));
                                  Rd::bean(ctx).dts_CChsSclRspCBADST(
                                      rc.body.integer_At(0), stone.c_pos.x(), stone.c_pos.y(),
                                      stone.c_col, stone.c_type);
                                  return 0;
                              }),
            T::sendAndReceive(T::name("TSAct_CCHSSCLCBADMK"), T::n(20073),
                              T::send(20306, T::roomAndMark(), 4), T::onN(20307),
                              T::roomMark(&Bean::dts_CChsSclRspCBADMK)),
            roomOnly("TSAct_CCHSSCLCBPYMD", 20074, 20308, &Bean::dts_CChsSclRspCBPYMD),
            roomOnly("TSAct_CCHSSCLNBPYMD", 20075, 20310, &Bean::dts_CChsSclRspNBPYMD),
            T::sendAndReceive(T::name("TSAct_CCHSSCLLDQP"), T::n(20076),
                              T::send(20312, Seq({I(0), S(1)}), 2, 2), T::onN(20313),
                              T::intStr(&Bean::dts_CChsSclRspLDQP)),
            roomIndex("TSAct_CCHSSCLGONEXT", 20077, 20314, &Bean::dts_CChsSclRspGONEXT, 2),
            roomIndex("TSAct_CCHSSCLGONEXT5", 20078, 20316, &Bean::dts_CChsSclRspGONEXT5, 2),
            roomIndex("TSAct_CCHSSCLGOEND", 20079, 20318, &Bean::dts_CChsSclRspGOEND, 2),
            roomIndex("TSAct_CCHSSCLGOPRES", 20080, 20320, &Bean::dts_CChsSclRspGOPRES, 2),
            roomIndex("TSAct_CCHSSCLGOPRES5", 20081, 20322, &Bean::dts_CChsSclRspGOPRES5, 2),
            roomIndex("TSAct_CCHSSCLGOSTART", 20082, 20324, &Bean::dts_CChsSclRspGOSTART, 2),
            T::sendAndReceive(T::name("TSAct_CCHSSCLGOSTEP"), T::n(20083),
                              T::send(20326, T::roomAndMove(), 1 + T::MoveItems), T::onN(20327),
                              T::roomMove(&Bean::dts_CChsSclRspGOSTEP)),
            roomOnly("TSAct_CCHSSCLCLMK", 20084, 20328, &Bean::dts_CChsSclRspCLMK),
            roomOnly("TSAct_CCHSSCLSTDBG", 20085, 20330, &Bean::dts_CChsSclRspSTDBG),
            roomOnly("TSAct_CCHSSCLSTDED", 20086, 20332, &Bean::dts_CChsSclRspSTDED),
            T::receiveOnly(T::name("TSAct_CCHSSCLCMIN"), T::onN(20334),
                           [](const Ctx& ctx, const Rc& rc) {
                               // Positions 0 to 14 are read, so the body needs fifteen items. If
                               // one is missing the read throws and the bean method is not
                               // entered, which spares the bean a half-filled state.
                               const auto& b = rc.body;
                               // The arguments follow the order of the body. Items 10 and 13 are
                               // both mark lists and items 11 and 12 both move lists, so
                               // exchanging two of a kind would still compile and silently mix up
                               // the data.
                               Rd::bean(ctx).dts_CChsSclRspCMIN(
                                   b.integer_At(0), b.boolean_At(1), b.string_At(2), b.string_At(3),
                                   b.integer_At(4), b.integer_At(5), b.string_At(6),
                                   b.integer_At(7), b.at(8).to_Strings(),
                                   Rd::read_List(b.at(9), &Rd::read_Stone),
                                   Rd::read_Marks(b.at(10)), Rd::read_Moves(b.at(11)),
                                   Rd::read_Moves(b.at(12)), Rd::read_Marks(b.at(13)),
                                   b.boolean_At(14));
                               return 0;
                           }),
            T::sendAndReceive(T::name("TSAct_CCHSSCLQPLIST"), T::n(20087),
                              T::send(20336, Seq({I(0), S(1), I(2), I(3)}), 4, 4), T::onN(20337),
                              [](const Ctx& ctx, const Rc& rc) {
                                  const auto& b = rc.body;
                                  // The rows are nested as item 2, behind a text and a number. The
                                  // user's list further down has no such leading items, so the two
                                  // handlers cannot share their positions.
                                  Rd::bean(ctx).dts_CChsSclRspQPLIST(
                                      b.string_At(0), b.integer_At(1),
                                      Rd::read_List(b.at(2), &Rd::read_QPRow));
                                  return 0;
                              }),
            T::sendAndReceive(T::name("TSAct_CCHSSCLQPINFO"), T::n(20088),
                              T::send(20338, Seq({I(0), S(1)}), 2, 2), T::onN(20339),
                              T::intStr(&Bean::dts_CChsSclRspQPINFO)),
            // The international-chess sender takes a longer list; the Chinese-chess one does not.
            T::sendAndReceive(
                T::name("TZQAct_CCHSUSQPList"), T::n(20060),
                T::send(20280, Seq({S(0), I(1)}), 2, T::IsIChs ? T::Unbounded : 2), T::onN(20281),
                [](const Ctx& ctx, const Rc& rc) {
                    // The body itself is the list, so it goes to read_List whole; taking item 0
                    // first would treat the first row as the list. The wider limit for
                    // international chess changes how many arguments are accepted, not what is
                    // sent.
                    Rd::bean(ctx).dts_CChsRspUserQPList(Rd::read_List(rc.body, &Rd::read_QPRow));
                    return 0;
                }),
            T::sendAndReceive(T::name("TZQAct_CCHSUSQPInfo"), T::n(20061), T::send(20282, S(0), 1),
                              T::onN(20283), T::bareStr(&Bean::dts_CChsRspUserQPInfo)),
        };
        return rows;
    }

    // The review-state message of an entering user; the study form adds its branch.
    template <bool Study> static int receiveReviewState(const Ctx& ctx, const Rc& rc) {
        // In the body, name and level alternate per player in items 3 to 6, but the bean takes
        // both names and then both levels. Named locals keep the pairs apart, because two swapped
        // strings or two swapped integers would still compile.
        const auto& b = rc.body;
        const QString rdnick = b.string_At(3);
        const int rdlevel = b.integer_At(4);
        const QString bknick = b.string_At(5);
        const int bklevel = b.integer_At(6);
        const QString ovrst = b.string_At(7);
        const QString owner = b.string_At(8);
        const QString operatorId = b.string_At(9);
        const int stdx = b.integer_At(10);
        // Item 0 is a nested block with the room number first and the game terms behind it.
        // read_Rule does not return the room number, so the calls below fetch it from the block
        // themselves.
        const auto block = b.at(0);
        const auto rule = Rd::read_Rule(block);
        const auto moves = Rd::read_Moves(b.at(1));
        const auto users = b.at(2).to_Strings();
        // The study form carries two more items, moves at 11 and marks at 12. They are read in
        // this branch alone because the other form ends at item 10, where reading on would throw.
        // The 13 and 11 in the two registrations match these lengths.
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

    // Code 20240 is received alone, so the pairs after it start odd: 20241 is sent and 20242
    // awaited, the reverse of lessons(). The last two rows use 20205 and 20206, outside that run.
    // TSAct_CCHSFPGoStart sends the room alone, although its lesson counterpart
    // TSAct_CCHSSCLGOSTART also sends an index.
    static std::vector<TZQGONETActionClass> review() {
        return {
            T::receiveOnly(T::name("TSAct_CCHSFPCanST"), T::onN(20240, 0),
                           T::bareInt(&Bean::dts_CChsRecSvCFP_FP)),
            roomOnly("TSAct_CCHSFPStart", 20045, 20241, &Bean::dts_CChsRecStartFP_FP),
            roomIndex("TSAct_CCHSFPGoPres", 20046, 20243, &Bean::dts_CChsRecBKOne_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoPres5", 20047, 20245, &Bean::dts_CChsRecBK5_FP, T::Unbounded),
            roomOnly("TSAct_CCHSFPGoStart", 20048, 20247, &Bean::dts_CChsRecBKST_FP),
            roomIndex("TSAct_CCHSFPGoNext", 20049, 20249, &Bean::dts_CChsRecFDOne_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoNext5", 20050, 20251, &Bean::dts_CChsRecFD5_FP, T::Unbounded),
            roomIndex("TSAct_CCHSFPGoEnd", 20051, 20253, &Bean::dts_CChsRecFDED_FP, T::Unbounded),
            roomOnly("TSAct_CCHSFPBGStudy", 20052, 20255, &Bean::dts_CChsRecStdyBgn_FP),
            roomOnly("TSAct_CCHSFPEDStudy", 20053, 20257, &Bean::dts_CChsRecStdyOvr_FP),
            T::sendAndReceive(T::name("TSAct_CCHSFPSelChger"), T::n(20054),
                              T::send(20259, Seq({I(0), S(1)}), 2), T::onN(20260),
                              T::intStr(&Bean::dts_CChsRecSelDsChgUs_FP)),
            roomOnly("TSAct_CCHSFPUnSelChger", 20055, 20261, &Bean::dts_CChsRecWDChgPower_FP),
            T::sendAndReceive(T::name("TSAct_CCHSFPMvStone"), T::n(20056),
                              T::send(20263, T::roomAndMove(), 1 + T::MoveItems), T::onN(20264),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // promotion_Of gives the fifth item of the move in international
                                  // chess and -1 in Chinese chess, so one call fits both beans.
                                  // Naming the promotion field here would bind the handler to the
                                  // game that has it.
                                  const auto move = Rd::read_Move(rc.body.at(1));
                                  Rd::bean(ctx).dts_CChsRecMoveStone_FP(rc.body.integer_At(0),
                                                                        move.src_pos, move.dst_pos,
                                                                        Rd::promotion_Of(move));
                                  return 0;
                              }),
            T::sendAndReceive(T::name("TSAct_CCHSFPAddMark"), T::n(20057),
                              T::send(20265, T::roomAndMark(), 4), T::onN(20266),
                              [](const Ctx& ctx, const Rc& rc) {
                                  // The mark arrives as [text, x, y], but the bean takes the
                                  // position before the text: [12, ["A", 3, 4]] becomes 12, the
                                  // point (3, 4) and "A".
                                  const auto mark = Rd::read_Mark(rc.body.at(1));
                                  Rd::bean(ctx).dts_CChsRecAddMark_FP(rc.body.integer_At(0),
                                                                      mark.mk_pos, mark.mk_val);
                                  return 0;
                              }),
            roomOnly("TSAct_CCHSFPClrMark", 20058, 20267, &Bean::dts_CChsRecClrMark_FP),
            roomOnly("TSAct_CCHSFPEnd", 20059, 20269, &Bean::dts_CChsRecEndFP_FP),
            T::receiveOnly(T::name("TSAct_CCHSGMRMFPSingle"), T::onN(20205, 1, 11),
                           &receiveReviewState<false>),
            T::receiveOnly(T::name("TSAct_CCHSGMRMFPStudy"), T::onN(20206, 1, 13),
                           &receiveReviewState<true>),
        };
    }
};

} // namespace

// Both tables are built anew on each call and the caller owns the result, so changing the returned
// rows does not affect a later call.
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_LessonClasses() {
    auto classes = LessonRows<Kind>::lessons();
    auto more = LessonRows<Kind>::review();
    classes.insert(classes.end(), more.begin(), more.end());
    return classes;
}

// The template body is in this source file, so other source files can link only to the games
// instantiated here. A further kind would need its own line.
template std::vector<TZQGONETActionClass> chess_LessonClasses<TZQChessKind::Chinese>();
template std::vector<TZQGONETActionClass> chess_LessonClasses<TZQChessKind::International>();
