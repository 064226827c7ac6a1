#pragma once

#include "protocol/actions/CZQGONETChessReader.h"
#include "protocol/actions/CZQGONETReceivers.h"
#include "protocol/actions/CZQGONETRowBuilder.h"

#include <vector>

// Short forms for the rows of the chess families, written once for both
// games: numbers are given as the Chinese-chess ones and moved for the game.
template <TZQChessKind Kind> struct TZQGONETChessRows : TZQGONETRowBuilder {
    using Rd = TZQGONETChessReader<Kind>;
    using Bean = typename Rd::Bean;
    using Ctx = TZQGONETActionContext;
    using Rc = TZQGONETReceived;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;
    static constexpr qint32 Offset = TZQChessWireTypes<Kind>::NumberOffset;
    // Items of a move: four points' coordinates and the promotion code.
    static constexpr int MoveItems = IsIChs ? 5 : 4;

    static qint32 n(qint32 cchs) { return cchs + Offset; }
    // "TZQAct_CCHSxxx" -> "TZQAct_ICHSxxx" and the like.
    static QString name(const char* cchs) {
        QString text = QString::fromLatin1(cchs);
        if constexpr (IsIChs) {
            const auto at = text.indexOf(QLatin1String("_CC"));
            if (at >= 0)
                text[at + 1] = QLatin1Char('I');
        }
        return text;
    }
    static std::vector<qint32> id(qint32 cchs) { return {n(cchs)}; }
    static TZQGONETSendForm send(qint32 head, Item body, int minCount, int maxCount = Unbounded) {
        return form(0, n(head), std::move(body), minCount, maxCount);
    }
    static TZQGONETSendForm sendTyped(qint32 type, qint32 head, Item body, int minCount,
                                      int maxCount = Unbounded) {
        return form(type, n(head), std::move(body), minCount, maxCount);
    }
    static TZQGONETReceiveRule onN(qint32 head, qint32 type = 1, int ignoreBelow = 0) {
        return on(n(head), type, ignoreBelow);
    }
    static std::vector<TZQGONETReceiveRule> on1(qint32 head, qint32 type = 1, int ignoreBelow = 0) {
        return {onN(head, type, ignoreBelow)};
    }
    // Integer items first .. first + count - 1.
    static std::vector<Item> ints(int first, int count) {
        std::vector<Item> items;
        for (int i = 0; i < count; ++i)
            items.push_back(I(first + i));
        return items;
    }
    static Item move(int first) { return Seq(ints(first, MoveItems)); }
    // A list of the Integer room and then one move.
    static Item roomAndMove() { return Seq({I(0), move(1)}); }
    static Item roomAndMark() { return roomAndPoint(S(1)); }

    // Receivers of the common body shapes: the bean called with the whole
    // body, or with the items 0, 1, ...
    static TZQGONETReceiveFn bareInt(void (Bean::*op)(int)) { return TZQGONETReceivers::whole<&Rd::bean>(op); }
    static TZQGONETReceiveFn bareStr(void (Bean::*op)(const QString&)) {
        return TZQGONETReceivers::whole<&Rd::bean>(op);
    }
    template <class... Args> static TZQGONETReceiveFn fields(void (Bean::*op)(Args...)) {
        return TZQGONETReceivers::items<&Rd::bean>(op);
    }
    static TZQGONETReceiveFn intInt(void (Bean::*op)(int, int)) { return fields(op); }
    static TZQGONETReceiveFn intBool(void (Bean::*op)(int, bool)) { return fields(op); }
    static TZQGONETReceiveFn intStr(void (Bean::*op)(int, const QString&)) { return fields(op); }
    static TZQGONETReceiveFn intStrBool(void (Bean::*op)(int, const QString&, bool)) {
        return fields(op);
    }
    static TZQGONETReceiveFn intStrStr(void (Bean::*op)(int, const QString&, const QString&)) {
        return fields(op);
    }
    // [room, move] handed on as room, source x and y, target x and y, promotion.
    static TZQGONETReceiveFn roomMove(void (Bean::*op)(int, int, int, int, int, int)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            const auto move = Rd::read_Move(rc.body.at(1));
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), move.src_pos.x(), move.src_pos.y(),
                                move.dst_pos.x(), move.dst_pos.y(), Rd::promotion_Of(move));
            return 0;
        };
    }
    // [room, mark] handed on as room, x, y and the mark's text.
    static TZQGONETReceiveFn roomMark(void (Bean::*op)(int, int, int, const QString&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            const auto mark = Rd::read_Mark(rc.body.at(1));
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), mark.mk_pos.x(), mark.mk_pos.y(),
                                mark.mk_val);
            return 0;
        };
    }
    // [number, rows read by `read`]
    template <class Row>
    static TZQGONETReceiveFn numberAndRows(void (Bean::*op)(int, const QList<Row>&),
                                           Row (*read)(const TZQGONETBodyReader&)) {
        return TZQGONETReceivers::numberAndRows<&Rd::bean>(op, read);
    }
    static TZQGONETReceiveFn ignored() {
        return [](const Ctx&, const Rc&) { return 0; };
    }
};

// The rows of each group of chess messages.
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_PlayClasses();
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_LessonClasses();
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_BroadcastClasses();
