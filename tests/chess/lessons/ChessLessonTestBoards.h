// The teacher's lesson script of both chess games and the board comparisons
// that the lesson board tests and the lesson room tests share.
#pragma once

#include "chess/lessons/CZQChessLessonMngBase.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <string>

namespace chess_lesson_test {

struct LessonPoint {
    int x, y;
};
struct LessonStep {
    int sx, sy, dx, dy;
};
struct LessonPiece {
    int x, y, colour, type;
};

// The teacher's script in each game: a set-up, three moves and a study from
// it, then a ten-move record with a study at its fourth move.
template <TZQChessKind K> struct LessonScript;
template <> struct LessonScript<TZQChessKind::International> {
    static constexpr TZQChessKind Kind = TZQChessKind::International;
    static constexpr int FirstHead = 30300;
    static constexpr LessonPiece setup[3] = {{4, 7, 1, 1}, {4, 0, 2, 1}, {0, 7, 1, 5}};
    static constexpr LessonStep play[3] = {{0, 7, 0, 4}, {4, 0, 3, 0}, {4, 7, 4, 6}};
    static constexpr LessonStep study = {3, 0, 2, 0};
    static constexpr LessonStep record[10] = {{4, 6, 4, 4}, {4, 1, 4, 3}, {6, 7, 5, 5},
                                              {1, 0, 2, 2}, {5, 7, 2, 4}, {5, 0, 2, 3},
                                              {3, 6, 3, 5}, {3, 1, 3, 2}, {1, 7, 2, 5},
                                              {6, 0, 5, 2}};
    static constexpr LessonStep recordStudy = {5, 7, 2, 4};
};
template <> struct LessonScript<TZQChessKind::Chinese> {
    static constexpr TZQChessKind Kind = TZQChessKind::Chinese;
    static constexpr int FirstHead = 20300;
    static constexpr LessonPiece setup[3] = {{4, 9, 1, 1}, {3, 0, 2, 1}, {0, 9, 1, 5}};
    static constexpr LessonStep play[3] = {{0, 9, 0, 6}, {3, 0, 3, 1}, {4, 9, 4, 8}};
    static constexpr LessonStep study = {3, 1, 3, 2};
    static constexpr LessonStep record[10] = {{1, 7, 4, 7}, {1, 0, 2, 2}, {1, 9, 2, 7},
                                              {0, 0, 1, 0}, {0, 9, 1, 9}, {2, 3, 2, 4},
                                              {6, 6, 6, 5}, {7, 0, 6, 2}, {7, 9, 6, 7},
                                              {8, 0, 7, 0}};
    static constexpr LessonStep recordStudy = {6, 6, 6, 5};
};
inline constexpr LessonPoint SetupMark = {3, 3};
inline constexpr LessonPoint StudyMark = {5, 5};

template <TZQChessKind Kind> typename TZQChessMngKind<Kind>::Move lesson_Move(const LessonStep& s) {
    auto move = TZQChessMngKind<Kind>::make_Move(TPoint(s.sx, s.sy), TPoint(s.dx, s.dy), -1, 0);
    return move;
}

template <TZQChessKind Kind> QString lesson_RecordText(const LessonStep (&steps)[10]) {
    typename TZQChessMngKind<Kind>::QiPu record;
    record.initial_sgf();
    for (const LessonStep& s : steps)
        record.addLastStep(lesson_Move<Kind>(s));
    return record.get_SaveQiPuString();
}

template <class Mng> void quiet_Board(Mng& mng) {
    if constexpr (Mng::Game::IsIChs)
        mng.set_StoneSoundAffect(false);
    else
        mng.set_IsPlaySound(false);
}

// The board as text, a row a line: '.' empty, the piece type as a letter,
// capital for the first side.
template <class Mng> std::string board_Text(const Mng& mng) {
    using Game = typename Mng::Game;
    std::string text;
    for (int y = 0; y < Game::Height; ++y) {
        for (int x = 0; x < Game::Width; ++x) {
            const auto& st = mng.the_board->cell(TPoint(x, y));
            const char letter = char('a' + st.c_type - 1);
            text += !st.is_Occupied() ? '.'
                    : st.c_col == Game::FirstColour ? char(letter - 'a' + 'A')
                                                    : letter;
        }
        text += '\n';
    }
    return text;
}

template <class Move> std::string moves_Text(const QList<Move>& moves) {
    std::string text;
    for (const Move& m : moves)
        text += QStringLiteral("%1%2-%3%4 ")
                    .arg(m.src_pos.x())
                    .arg(m.src_pos.y())
                    .arg(m.dst_pos.x())
                    .arg(m.dst_pos.y())
                    .toStdString();
    return text;
}

// Whether the board's letter layer shows anything.
template <class Mng> bool board_HasLetters(const Mng& board) {
    const QImage& layer = board.paint_ctrl->layers.chr_Marks();
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (qAlpha(layer.pixel(x, y)) != 0)
                return true;
    return false;
}

template <class Mark> std::string marks_Text(const QList<Mark>& marks) {
    std::string text;
    for (const Mark& m : marks)
        text += QStringLiteral("%1@%2,%3 ")
                    .arg(m.mk_val)
                    .arg(m.mk_pos.x())
                    .arg(m.mk_pos.y())
                    .toStdString();
    return text;
}

// Both boards alike. A board rebuilt at entry has not been through the
// studies that ended before, so only the state a running study has counts.
template <class A, class B> void expect_SameBoards(const A& t, const B& s, bool rebuilt = false) {
    EXPECT_EQ(board_Text(t), board_Text(s));
    EXPECT_EQ(t.Mng_Mode, s.Mng_Mode);
    EXPECT_EQ(t.Index_QPStep, s.Index_QPStep);
    EXPECT_EQ(moves_Text(t.the_board->play_history.stone_movs),
              moves_Text(s.the_board->play_history.stone_movs));
    EXPECT_EQ(marks_Text(t.Add_Marks), marks_Text(s.Add_Marks));
    // What the study dialog would open with.
    EXPECT_EQ(t.get_NowStdyDlgQPString(), s.get_NowStdyDlgQPString());
    if (!rebuilt || A::Core::is_StudyMode(t.Mng_Mode)) {
        EXPECT_EQ(t.Index_StdStep, s.Index_StdStep);
        EXPECT_TRUE(t.St_AddMoves == s.St_AddMoves) << moves_Text(s.St_AddMoves);
    }
    if (!rebuilt || t.Mng_Mode < ChsLessonRecord) {
        EXPECT_TRUE(t.Ply_AddMoves == s.Ply_AddMoves) << moves_Text(s.Ply_AddMoves);
    }
}

// A click in the middle of the board point (the first side is at the bottom).
template <class Mng> void click_Point(Mng& mng, int x, int y) {
    const QWidget* layer = mng.paint_ctrl->layers.ctl_marks.data();
    for (int py = 0; py < layer->height(); py += 2)
        for (int px = 0; px < layer->width(); px += 2)
            if (mng.transClickPosToLogicPos(px, py) == TPoint(x, y) &&
                mng.transClickPosToLogicPos(px + 6, py + 6) == TPoint(x, y))
                return mng.ShowCtrl_MouseDown(Qt::LeftButton, px + 3, py + 3);
    ADD_FAILURE() << "no pixel for " << x << "," << y;
}

} // namespace chess_lesson_test
