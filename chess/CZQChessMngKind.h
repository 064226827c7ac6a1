#pragma once

#include "chess/CZQCCQiPu.h"
#include "chess/CZQCCShowManagerInterface.h"
#include "chess/CZQICQiPu.h"
#include "chess/CZQICShowManagerInterface.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"

// What a board manager built once for both games needs to know of the game:
// its base, records and sizes, and the few steps in which the two bases
// differ (clicks during a slide, selecting, own and shown moves, the opening).
// Points are board points, except where a step says otherwise.
template <TZQChessKind Kind> struct TZQChessMngKind;

template <> struct TZQChessMngKind<TZQChessKind::International> {
    using Base = TZQICShowManagerInterface;
    using QiPu = TZQICQiPu;
    using Stone = ZQIC_Stone;
    using Move = ZQIC_MOVPOS;
    using Mark = ZQIC_MARK;
    static constexpr bool IsIChs = true;
    static constexpr int Width = ZQIC_BOARD_W, Height = ZQIC_BOARD_H;
    static constexpr int PieceTypes = ZQIC_ST_PAWN;
    static constexpr int FirstColour = ZQIC_COL_WHITE, BlackColour = ZQIC_COL_BLACK;
    // The right button is a button like the others.
    static constexpr bool RightButtonShowsHint = false;
    static constexpr QString TZQGOLangDic::*RefusedSetup = &TZQGOLangDic::ERR_ICHSADSTPOS;
    static constexpr QString TZQGOLangDic::*KingMissing = &TZQGOLangDic::MSG_ICKINGMUSTBE;

    // A click waits while a move slides or the check highlight runs.
    static bool is_Busy(const Base& b) { return b.paint_ctrl->is_Moving() || b.is_GentFlashing(); }
    // Selects the piece on the screen square only when it has a legal target,
    // with its target marks.
    static void select_Piece(Base& b, const TPoint& p) { b.do_selStone(p.x(), p.y()); }
    // An own move; the promotion dialog names the piece a pawn becomes.
    static int play_Own(Base& b, const TPoint& src, const TPoint& dst, int& promotion) {
        promotion = -1;
        Move move;
        move.src_pos = src;
        move.dst_pos = dst;
        move.pwn_chg = -1;
        return b.dotrs_GoStoneSelf(move, promotion);
    }
    // Someone else's move, played on screen; the move carries its promotion.
    static int play_Shown(Base& b, const Move& m) { return b.dotrs_GoStoneOther(m, m.pwn_chg); }
    static int play_Model(Base& b, const Move& m) { return b.go_LogicStone(m); }
    static void show_Opening(Base& b) { b.ini_Board(); }
    static void clear_Targets(Base& b) { b.to_clrMoveMark(true); }
    static Move make_Move(const TPoint& src, const TPoint& dst, int promotion, int result) {
        Move move;
        move.src_pos = src;
        move.dst_pos = dst;
        move.is_kcmv = result == ZQIC_MV_CASTLING;
        move.pwn_chg = promotion;
        return move;
    }
    static int promotion_Of(const Move& m) { return m.pwn_chg; }
    // A received promotion code: one of the four pieces, else none (-1).
    static int checked_Promotion(int code) { return ZQIC_PromotionType(code) > 0 ? code : -1; }
};

template <> struct TZQChessMngKind<TZQChessKind::Chinese> {
    using Base = TZQCCShowManagerInterface;
    using QiPu = TZQCCQiPu;
    using Stone = ZQCC_Stone;
    using Move = ZQCC_MOVPOS;
    using Mark = ZQCC_MARK;
    static constexpr bool IsIChs = false;
    static constexpr int Width = ZQCC_BOARD_W, Height = ZQCC_BOARD_H;
    static constexpr int PieceTypes = ZQCC_ST_BING;
    static constexpr int FirstColour = ZQCC_COL_RED, BlackColour = ZQCC_COL_BLACK;
    // The right button only names the point under the mouse.
    static constexpr bool RightButtonShowsHint = true;
    static constexpr QString TZQGOLangDic::*RefusedSetup = &TZQGOLangDic::ERR_CCHSADSTPOS;
    static constexpr QString TZQGOLangDic::*KingMissing = &TZQGOLangDic::MSG_CCKINGMUSTBE;

    static bool is_Busy(const Base&) { return false; }
    // Any piece on the board point is selected at once, without target marks.
    static void select_Piece(Base& b, const TPoint& p) {
        b.sel_pos = p;
        b.PlaySoundOfSel();
        b.repaint_Mark();
    }
    static int play_Own(Base& b, const TPoint& src, const TPoint& dst, int& promotion) {
        promotion = -1;
        return b.go_Stone(src, dst);
    }
    static int play_Shown(Base& b, const Move& m) { return b.go_Stone(m.src_pos, m.dst_pos); }
    static int play_Model(Base& b, const Move& m) { return b.go_LogicStone(m.src_pos, m.dst_pos); }
    static void show_Opening(Base& b) { b.to_iniStones(); }
    static void clear_Targets(Base&) {}
    static Move make_Move(const TPoint& src, const TPoint& dst, int, int) {
        Move move;
        move.src_pos = src;
        move.dst_pos = dst;
        return move;
    }
    static int promotion_Of(const Move&) { return -1; }
    static int checked_Promotion(int) { return -1; }
};
