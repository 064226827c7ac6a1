#pragma once

#include "protocol/actions/CZQGONETChessReader.h"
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
    static std::vector<TZQGONETReceiveRule> on1(qint32 head, qint32 type = 1, int ignoreBelow = 0) {
        return {on(n(head), type, ignoreBelow)};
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
    static Item roomAndMark() { return Seq({I(0), Seq({S(1), I(2), I(3)})}); }

    // Receivers of the common body shapes.
    static TZQGONETReceiveFn bareInt(void (Bean::*op)(int)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.to_Integer());
            return 0;
        };
    }
    static TZQGONETReceiveFn bareStr(void (Bean::*op)(const QString&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.to_String());
            return 0;
        };
    }
    static TZQGONETReceiveFn intInt(void (Bean::*op)(int, int)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rc.body.integer_At(1));
            return 0;
        };
    }
    static TZQGONETReceiveFn intBool(void (Bean::*op)(int, bool)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rc.body.boolean_At(1));
            return 0;
        };
    }
    static TZQGONETReceiveFn intStr(void (Bean::*op)(int, const QString&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rc.body.string_At(1));
            return 0;
        };
    }
    static TZQGONETReceiveFn intStrBool(void (Bean::*op)(int, const QString&, bool)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rc.body.string_At(1), rc.body.boolean_At(2));
            return 0;
        };
    }
    static TZQGONETReceiveFn intStrStr(void (Bean::*op)(int, const QString&, const QString&)) {
        return [op](const Ctx& ctx, const Rc& rc) {
            (Rd::bean(ctx).*op)(rc.body.integer_At(0), rc.body.string_At(1), rc.body.string_At(2));
            return 0;
        };
    }
    static TZQGONETReceiveFn ignored() {
        return [](const Ctx&, const Rc&) { return 0; };
    }
};

// The rows of each group of chess messages.
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_PlayClasses();
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_LessonClasses();
template <TZQChessKind Kind> std::vector<TZQGONETActionClass> chess_BroadcastClasses();
