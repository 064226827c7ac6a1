/*
 * Turns the nested, positional bodies of chess messages into typed records for Chinese or
 * international chess. Kind selects the bean, the record types and whether a move has a promotion
 * code, and if constexpr drops the branch of the other game. A handler gets its bean from bean()
 * and passes nested items to the read functions, which are static and keep no state. The list
 * readers apply the single-record readers, so a change to one record's layout reaches its lists as
 * well.
 */
#pragma once

#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGONETBodyReader.h"
#include "protocol/CZQGONETFieldReader.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQChessBeanTypes.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <QtCore/QList>

// Readers of the records that the chess messages carry, for either game. Each
// reads by position and kind and throws TZQGONETReadError on a missing or
// foreign item.
template <TZQChessKind Kind> class TZQGONETChessReader {
    using F = TZQGONETFieldReader;

public:
    using Bean = TZQChessTrsBeanInterface<Kind>;
    // Supplies the record names used below, such as Rule, Move and QPRow. It stays in the public
    // part because handlers outside the class name these types too.
    ZQ_CHESS_BEAN_TYPES(Bean)
    static constexpr bool HasPromotion = TZQChessWireTypes<Kind>::HasPromotion;
    // What a Chinese-chess move hands on as its promotion code.
    static constexpr int NoPromotion = -1;

    // The bean of this game in the context.
    static Bean& bean(const TZQGONETActionContext& ctx) {
        // The pointer is borrowed from the context, and callers get a reference, so they need no
        // null check of their own.
        Bean* found = nullptr;
        if constexpr (Kind == TZQChessKind::Chinese)
            found = ctx.cchs;
        else
            found = ctx.ichs;
        // A missing bean raises the same exception type as a malformed body, so code that catches
        // one also catches the other.
        if (!found)
            throw TZQGONETReadError("no chess bean");
        return *found;
    }

    // [room, [time_base, time_step, time_sec], [game_type, regt_count, stone_col]];
    // the room number is read apart.
    static Rule read_Rule(const TZQGONETBodyReader& block) {
        Rule rule;
        // The times are in item 1 and the game settings in item 2, each filled in the order of the
        // members listed. This order has to match the one in which the terms are sent.
        F::read_Members(block.at(1), 0, rule, &Rule::time_base, &Rule::time_step, &Rule::time_sec);
        F::read_Members(block.at(2), 0, rule, &Rule::game_type, &Rule::regt_count,
                        &Rule::stone_col);
        return rule;
    }

    // [sx, sy, dx, dy] and in international chess the promotion code.
    static Move read_Move(const TZQGONETBodyReader& move) {
        // In Chinese chess item 4 is not looked at, so four integers suffice: [1, 2, 3, 4] is a
        // move from (1, 2) to (3, 4). International chess needs the fifth.
        Move record;
        record.src_pos = TPoint(move.integer_At(0), move.integer_At(1));
        record.dst_pos = TPoint(move.integer_At(2), move.integer_At(3));
        if constexpr (HasPromotion)
            record.pwn_chg = move.integer_At(4);
        return record;
    }
    // Lets shared handlers ask for a promotion code without naming pwn_chg, which is compiled only
    // for the game with promotion; the other gets -1.
    static int promotion_Of(const Move& move) {
        if constexpr (HasPromotion)
            return move.pwn_chg;
        else
            return NoPromotion;
    }

    // [x, y, colour, piece type]
    static Stone read_Stone(const TZQGONETBodyReader& stone) {
        Stone record;
        record.c_pos = TPoint(stone.integer_At(0), stone.integer_At(1));
        record.c_col = stone.integer_At(2);
        record.c_type = stone.integer_At(3);
        return record;
    }
    // [text, x, y]
    static Mark read_Mark(const TZQGONETBodyReader& mark) {
        // The text comes first here, so the coordinates are at 1 and 2, not at 0 and 1 as in a
        // stone.
        Mark record;
        record.mk_val = mark.string_At(0);
        record.mk_pos = TPoint(mark.integer_At(1), mark.integer_At(2));
        return record;
    }

    // The order of the member pointers is the order of the ten items on the wire. Red or white
    // comes before black here, unlike in read_VRRow, so the lists cannot be copied from one to the
    // other.
    static QPRow read_QPRow(const TZQGONETBodyReader& row) {
        QPRow r;
        if constexpr (Kind == TZQChessKind::Chinese)
            F::read_Members(row, 0, r, &QPRow::cchsqp_id, &QPRow::cchsqp_dt,
                            &QPRow::cchsqp_rduserid, &QPRow::cchsqp_rdnick, &QPRow::cchsqp_rdlevel,
                            &QPRow::cchsqp_bkuserid, &QPRow::cchsqp_bknick, &QPRow::cchsqp_bklevel,
                            &QPRow::cchsqp_gmtype, &QPRow::cchsqp_result);
        else
            F::read_Members(row, 0, r, &QPRow::ichsqp_id, &QPRow::ichsqp_dt,
                            &QPRow::ichsqp_wtuserid, &QPRow::ichsqp_wtnick, &QPRow::ichsqp_wtlevel,
                            &QPRow::ichsqp_bkuserid, &QPRow::ichsqp_bknick, &QPRow::ichsqp_bklevel,
                            &QPRow::ichsqp_gmtype, &QPRow::ichsqp_result);
        return r;
    }

    // Black travels before red (white).
    static VRRow read_VRRow(const TZQGONETBodyReader& row) {
        // Eight items, without user ids or game type. Both players' names and levels have matching
        // types, so a swapped pair would show up as wrong data, not as an error.
        VRRow r;
        if constexpr (Kind == TZQChessKind::Chinese)
            F::read_Members(row, 0, r, &VRRow::cchsqp_id, &VRRow::cchsqp_dt, &VRRow::cchsqp_gmname,
                            &VRRow::cchsqp_bkname, &VRRow::cchsqp_bklevel, &VRRow::cchsqp_rdname,
                            &VRRow::cchsqp_rdlevel, &VRRow::cchsqp_result);
        else
            F::read_Members(row, 0, r, &VRRow::ichsqp_id, &VRRow::ichsqp_dt, &VRRow::ichsqp_gmname,
                            &VRRow::ichsqp_bkname, &VRRow::ichsqp_bklevel, &VRRow::ichsqp_wtname,
                            &VRRow::ichsqp_wtlevel, &VRRow::ichsqp_result);
        return r;
    }

    static Vid read_Vid(const TZQGONETBodyReader& row) {
        // One member per item, nine in all, in wire order. The same list serves both games, so no
        // branch on Kind is needed.
        return F::template read_Record<&Vid::vid_id, &Vid::vid_usid, &Vid::vid_name, &Vid::vid_tpid,
                                       &Vid::vid_lktp, &Vid::vid_lkprice, &Vid::vid_updatime,
                                       &Vid::vid_langug, &Vid::vid_tmlength>(row);
    }
    static SgfUn read_SgfUn(const TZQGONETBodyReader& row) {
        return F::template read_Record<&SgfUn::qpun_id, &SgfUn::qpun_usid, &SgfUn::qpun_name,
                                       &SgfUn::qpun_tpid, &SgfUn::qpun_lktp, &SgfUn::qpun_lkprice,
                                       &SgfUn::qpun_updatime, &SgfUn::qpun_langug>(row);
    }

    // Every child of a sequence through one reader, in order.
    template <class Read> static auto read_List(const TZQGONETBodyReader& list, Read read) {
        // The element type follows from the reader passed in, so a new record type needs its own
        // read function but no new list code.
        return F::read_List(list, read);
    }
    static QList<Move> read_Moves(const TZQGONETBodyReader& list) {
        // Refers to read_Move of the same Kind, so lists in international chess include the
        // promotion codes.
        return read_List(list, &TZQGONETChessReader::read_Move);
    }
    static QList<Mark> read_Marks(const TZQGONETBodyReader& list) {
        return read_List(list, &TZQGONETChessReader::read_Mark);
    }
    static QList<ZQMornaSmcDgm_Info> read_Diagrams(const TZQGONETBodyReader& list) {
        // Diagram rows have one record type for both games, so a shared reader handles them and
        // Kind plays no part.
        return TZQGONETRecordReader::read_SmcDgmBroadcastRows(list);
    }
};
