/*
 * Gives the broadcast rooms one way to read either game's information, and builds the caption and
 * information lines from it. TZQChessBocRoomKind maps the differing first-side names, white or
 * red, onto common ones; the templates below go through it and read the shared fields directly.
 * They keep no state and take the dictionary as an argument, so the texts follow the dictionary
 * passed in.
 */
#pragma once

#include "chess/CZQCCLogicDef.h"
#include "chess/CZQCCQiPu.h"
#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessTrsBean.h"
#include "chess/CZQICLogicDef.h"
#include "chess/CZQICQiPu.h"
#include "client/CMainForm.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QStringList>

// What the two games' broadcast rooms name differently, and the texts both
// sides of a chess broadcast build alike from the relayed game's information.
template <TZQChessKind Kind> struct TZQChessBocRoomKind;
template <> struct TZQChessBocRoomKind<TZQChessKind::International> {
    using Info = ZQIC_GAMEINFO;
    static constexpr int GameKind = ChessKindIChs;
    static constexpr QString TZQGOLangDic::*FirstSide = &TZQGOLangDic::GAME_WHITE;
    static constexpr QString TZQGOLangDic::*FirstCap = &TZQGOLangDic::CAP_WHITE;
    static const QString& first_Name(const Info& g) { return g.wt_name; }
    static const QString& first_Level(const Info& g) { return g.wt_level; }
    static void set_RecordFirst(TZQICQiPu& record, const Info& g) {
        record.game_white = g.wt_name;
        record.game_whitelevel = g.wt_level;
    }
    static TZQChessTrsBean<TZQChessKind::International>* bean(TMainForm& m) {
        // Null when the bean is of another concrete type, so callers must test the result.
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(&m.get_IChsTrsBean());
    }
};
template <> struct TZQChessBocRoomKind<TZQChessKind::Chinese> {
    using Info = ZQCC_GAMEINFO;
    static constexpr int GameKind = ChessKindCChs;
    static constexpr QString TZQGOLangDic::*FirstSide = &TZQGOLangDic::GAME_RED;
    static constexpr QString TZQGOLangDic::*FirstCap = &TZQGOLangDic::CAP_RED;
    static const QString& first_Name(const Info& g) { return g.rd_name; }
    static const QString& first_Level(const Info& g) { return g.rd_level; }
    // Sets the first side alone; black's fields need no mapping between the games and are left to
    // the caller.
    static void set_RecordFirst(TZQCCQiPu& record, const Info& g) {
        record.game_red = g.rd_name;
        record.game_redlevel = g.rd_level;
    }
    static TZQChessTrsBean<TZQChessKind::Chinese>* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>*>(&m.get_CChsTrsBean());
    }
};

inline QString chessBocKind_Filled(const QString& text, const QString& value) {
    // Works on a copy, so the dictionary's text keeps its marker for the next use. "Room %1%" with
    // "12" gives "Room 12"; a text without the marker comes back unchanged.
    return QString(text).replace(QStringLiteral("%1%"), value, Qt::CaseInsensitive);
}

// The room's caption: number, game name, the two players and a result.
template <TZQChessKind Kind>
QString chessBocKind_Title(const TZQGOLangDic& d, int roomnum,
                           const typename TZQChessBocRoomKind<Kind>::Info& g) {
    using K = TZQChessBocRoomKind<Kind>;
    QString title =
        chessBocKind_Filled(d.*TZQChessBeanTraits<Kind>::BocCaption, QString::number(roomnum));
    if (!g.gm_name.isEmpty())
        title += QStringLiteral("  ") + g.gm_name + QStringLiteral("  ");
    // The pairing needs both names; with one missing, neither is shown. Black comes first here,
    // whereas the information lines begin with the first side.
    if (!g.bk_name.isEmpty() && !K::first_Name(g).isEmpty())
        title += g.bk_name + QStringLiteral("【") + d.CAP_BLACK + QStringLiteral("】 VS  ") +
                 K::first_Name(g) + QStringLiteral("【") + d.*K::FirstCap + QStringLiteral("】   ");
    // A result of one character counts as none, just like an empty one; chessBocKind_InfoLines
    // uses the same test.
    if (g.gm_result.size() > 1)
        title += g.gm_result;
    return title;
}

// The game information tab's lines.
template <TZQChessKind Kind>
QStringList chessBocKind_InfoLines(const TZQGOLangDic& d,
                                   const typename TZQChessBocRoomKind<Kind>::Info& g) {
    using K = TZQChessBocRoomKind<Kind>;
    const QString rule = QStringLiteral("============");
    // These nine entries are present even when a field is empty, so a missing game name leaves a
    // blank line. With the closing rule the list has 10 entries, or 11 with a result. The main
    // time goes through get_TimeStringShow, while the other limits appear as plain numbers.
    QStringList lines{
        rule,
        g.gm_name,
        d.*K::FirstSide + QStringLiteral(" : ") + K::first_Name(g) + QStringLiteral(" , ") +
            K::first_Level(g),
        d.GAME_BLACK + QStringLiteral(" : ") + g.bk_name + QStringLiteral(" , ") + g.bk_level,
        chessBocKind_Filled(d.BOC_GMLMTM, TZQGoUtils::get_TimeStringShow(g.gm_lmttm)),
        chessBocKind_Filled(d.BOC_GMLMSTPTM, QString::number(g.gm_stplmtm)),
        chessBocKind_Filled(d.BOC_GMLMSEC, QString::number(g.gm_lmtsec)),
        chessBocKind_Filled(d.BOC_GMLMSCT, QString::number(g.gm_lmtsecct)),
        g.gm_otherinfo};
    if (g.gm_result.size() > 1)
        lines << g.gm_result;
    lines << rule;
    return lines;
}
