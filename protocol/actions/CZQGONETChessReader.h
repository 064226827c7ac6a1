#pragma once

#include "protocol/CZQGONETActionContext.h"
#include "protocol/CZQGONETBodyReader.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQGONETRecordReader.h"
#include "protocol/actions/CZQIChsTrsBean.h"

#include <QtCore/QList>

// Readers of the records that the chess messages carry, for either game. Each
// reads by position and kind and throws TZQGONETReadError on a missing or
// foreign item.
template <TZQChessKind Kind> class TZQGONETChessReader {
public:
    using Bean = TZQChessTrsBeanInterface<Kind>;
    using Rule = typename Bean::Rule;
    using Move = typename Bean::Move;
    using Stone = typename Bean::Stone;
    using Mark = typename Bean::Mark;
    using QPRow = typename Bean::QPRow;
    using VRRow = typename Bean::VRRow;
    using Vid = typename Bean::Vid;
    using SgfUn = typename Bean::SgfUn;
    static constexpr bool HasPromotion = TZQChessWireTypes<Kind>::HasPromotion;
    // What a Chinese-chess move hands on as its promotion code.
    static constexpr int NoPromotion = -1;

    // The bean of this game in the context.
    static Bean& bean(const TZQGONETActionContext& ctx) {
        Bean* found = nullptr;
        if constexpr (Kind == TZQChessKind::Chinese)
            found = ctx.cchs;
        else
            found = ctx.ichs;
        if (!found)
            throw TZQGONETReadError("no chess bean");
        return *found;
    }

    // [room, [time_base, time_step, time_sec], [game_type, regt_count, stone_col]];
    // the room number is read apart.
    static Rule read_Rule(const TZQGONETBodyReader& block) {
        const TZQGONETBodyReader times = block.at(1);
        const TZQGONETBodyReader terms = block.at(2);
        Rule rule;
        rule.time_base = times.integer_At(0);
        rule.time_step = times.integer_At(1);
        rule.time_sec = times.integer_At(2);
        rule.game_type = terms.integer_At(0);
        rule.regt_count = terms.integer_At(1);
        rule.stone_col = terms.integer_At(2);
        return rule;
    }

    // [sx, sy, dx, dy] and in international chess the promotion code.
    static Move read_Move(const TZQGONETBodyReader& move) {
        Move record;
        record.src_pos = TPoint(move.integer_At(0), move.integer_At(1));
        record.dst_pos = TPoint(move.integer_At(2), move.integer_At(3));
        if constexpr (HasPromotion)
            record.pwn_chg = move.integer_At(4);
        return record;
    }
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
        Mark record;
        record.mk_val = mark.string_At(0);
        record.mk_pos = TPoint(mark.integer_At(1), mark.integer_At(2));
        return record;
    }

    static QPRow read_QPRow(const TZQGONETBodyReader& row) {
        QPRow record;
        if constexpr (Kind == TZQChessKind::Chinese) {
            record.cchsqp_id = row.string_At(0);
            record.cchsqp_dt = row.string_At(1);
            record.cchsqp_rduserid = row.string_At(2);
            record.cchsqp_rdnick = row.string_At(3);
            record.cchsqp_rdlevel = row.integer_At(4);
            record.cchsqp_bkuserid = row.string_At(5);
            record.cchsqp_bknick = row.string_At(6);
            record.cchsqp_bklevel = row.integer_At(7);
            record.cchsqp_gmtype = row.integer_At(8);
            record.cchsqp_result = row.string_At(9);
        } else {
            record.ichsqp_id = row.string_At(0);
            record.ichsqp_dt = row.string_At(1);
            record.ichsqp_wtuserid = row.string_At(2);
            record.ichsqp_wtnick = row.string_At(3);
            record.ichsqp_wtlevel = row.integer_At(4);
            record.ichsqp_bkuserid = row.string_At(5);
            record.ichsqp_bknick = row.string_At(6);
            record.ichsqp_bklevel = row.integer_At(7);
            record.ichsqp_gmtype = row.integer_At(8);
            record.ichsqp_result = row.string_At(9);
        }
        return record;
    }

    // Black travels before red (white).
    static VRRow read_VRRow(const TZQGONETBodyReader& row) {
        VRRow record;
        if constexpr (Kind == TZQChessKind::Chinese) {
            record.cchsqp_id = row.string_At(0);
            record.cchsqp_dt = row.string_At(1);
            record.cchsqp_gmname = row.string_At(2);
            record.cchsqp_bkname = row.string_At(3);
            record.cchsqp_bklevel = row.string_At(4);
            record.cchsqp_rdname = row.string_At(5);
            record.cchsqp_rdlevel = row.string_At(6);
            record.cchsqp_result = row.string_At(7);
        } else {
            record.ichsqp_id = row.string_At(0);
            record.ichsqp_dt = row.string_At(1);
            record.ichsqp_gmname = row.string_At(2);
            record.ichsqp_bkname = row.string_At(3);
            record.ichsqp_bklevel = row.string_At(4);
            record.ichsqp_wtname = row.string_At(5);
            record.ichsqp_wtlevel = row.string_At(6);
            record.ichsqp_result = row.string_At(7);
        }
        return record;
    }

    static Vid read_Vid(const TZQGONETBodyReader& row) {
        Vid record;
        record.vid_id = row.string_At(0);
        record.vid_usid = row.string_At(1);
        record.vid_name = row.string_At(2);
        record.vid_tpid = row.string_At(3);
        record.vid_lktp = row.integer_At(4);
        record.vid_lkprice = row.integer_At(5);
        record.vid_updatime = row.string_At(6);
        record.vid_langug = row.string_At(7);
        record.vid_tmlength = row.integer_At(8);
        return record;
    }

    static SgfUn read_SgfUn(const TZQGONETBodyReader& row) {
        SgfUn record;
        record.qpun_id = row.string_At(0);
        record.qpun_usid = row.string_At(1);
        record.qpun_name = row.string_At(2);
        record.qpun_tpid = row.string_At(3);
        record.qpun_lktp = row.integer_At(4);
        record.qpun_lkprice = row.integer_At(5);
        record.qpun_updatime = row.string_At(6);
        record.qpun_langug = row.string_At(7);
        return record;
    }

    // Every child of a sequence through one reader, in order.
    template <class Read> static auto read_List(const TZQGONETBodyReader& list, Read read) {
        QList<decltype(read(list))> records;
        for (const auto& child : list.to_Items())
            records.append(read(child));
        return records;
    }
    static QList<Move> read_Moves(const TZQGONETBodyReader& list) {
        return read_List(list, &TZQGONETChessReader::read_Move);
    }
    static QList<Mark> read_Marks(const TZQGONETBodyReader& list) {
        return read_List(list, &TZQGONETChessReader::read_Mark);
    }
    static QList<ZQMornaSmcDgm_Info> read_Diagrams(const TZQGONETBodyReader& list) {
        return TZQGONETRecordReader::read_SmcDgmBroadcastRows(list);
    }
};
