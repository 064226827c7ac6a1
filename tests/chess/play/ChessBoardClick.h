// Board clicks on a chess play room as the user's mouse makes them, moves
// written as in the engines' protocol, and the promotion dialog's choice.
#pragma once

#include "chess/CDialogPawnChange.h"
#include "chess/CZQChessViewKind.h"
#include "chess/CZQICLogicDef.h"
#include "chess/play/CZQChessGMPlayMng.h"
#include "rooms/board/CZQBoardPaintBox.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

// Clicks the middle of a board point's screen cell; false when no pixel of
// the board shows that point.
template <TZQChessKind Kind> bool click_ChessPoint(TZQChessGMPlayMng<Kind>& mng, const TPoint& model) {
    bool firstDown;
    if constexpr (Kind == TZQChessKind::International)
        firstDown = mng.get_IsWhiteDown();
    else
        firstDown = mng.get_IsRedDown();
    const TPoint cell = firstDown ? model : TZQChessViewKind<Kind>::flip(model);
    const QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    for (int y = 0; y < layer->height(); y += 2)
        for (int x = 0; x < layer->width(); x += 2)
            if (mng.transClickPosToLogicPos(x, y) == cell &&
                mng.transClickPosToLogicPos(x + 6, y + 6) == cell) {
                mng.ShowCtrl_MouseDown(Qt::LeftButton, x + 3, y + 3);
                return true;
            }
    return false;
}

// A move such as "e2e4" or "c7c8n" (files from a, ranks from the first
// side's edge: 1 to 8, or 1 to 10 in Chinese chess) as board points, whose
// row 0 is the second side's edge; the promotion code is -1 when there is none.
struct ChessTextMove {
    TPoint src{-1, -1}, dst{-1, -1};
    int promotion = -1;
    bool valid() const { return src.x() >= 0 && dst.x() >= 0; }
};

inline ChessTextMove chess_TextMove(const QString& text, int height) {
    ChessTextMove move;
    int at = 0;
    const auto point = [&](TPoint& p) {
        if (at >= text.size() || text[at] < 'a' || text[at] > 'i')
            return;
        const int file = text[at++].unicode() - 'a';
        int rank = 0;
        while (at < text.size() && text[at].isDigit())
            rank = rank * 10 + text[at++].digitValue();
        if (rank >= 1 && rank <= height)
            p = TPoint(file, height - rank);
    };
    point(move.src);
    point(move.dst);
    if (at < text.size()) {
        const QString pieces = QStringLiteral("qrnb");
        const int piece = int(pieces.indexOf(text[at]));
        move.promotion = piece < 0 ? -1 : ZQIC_MV_TOQUEEN + piece;
    }
    return move;
}

// Picks the promotion piece in the dialog and closes it with OK.
inline void choose_Promotion(TDialogPawnChange& dialog, int promotion) {
    switch (promotion) {
    case ZQIC_MV_TOROOK: dialog.Image_RookClick(); break;
    case ZQIC_MV_TOKNIGHT: dialog.Image_KnightClick(); break;
    case ZQIC_MV_TOBISHOP: dialog.Image_BishopClick(); break;
    default: dialog.Image_QueenClick(); break;
    }
    dialog.Btn_OkClick();
}

// The pieces on the board and the letter marks, as text to compare two boards.
template <TZQChessKind Kind> QString chess_BoardText(const TZQChessGMPlayMng<Kind>& mng) {
    QStringList parts;
    for (const auto& stone : mng.the_board->get_NowBoardStones())
        parts << QStringLiteral("%1.%2@%3,%4")
                     .arg(stone.c_type)
                     .arg(stone.c_col)
                     .arg(stone.c_pos.x())
                     .arg(stone.c_pos.y());
    for (const auto& mark : mng.Add_Marks)
        parts << QStringLiteral("%1@%2,%3").arg(mark.mk_val).arg(mark.mk_pos.x()).arg(mark.mk_pos.y());
    return parts.join(' ');
}
