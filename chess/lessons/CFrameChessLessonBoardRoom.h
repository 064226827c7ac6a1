/*
 * Answers the base room's questions about the board (mode, study record, description lines) and
 * passes its orders (resizing, sound, coordinates, saving) on to the board that a derived class
 * hands out through get_LessonBoard. The board is asked for anew on each call and no pointer to it
 * is kept here. Calls that come before the board exists therefore do nothing or return an empty
 * value.
 */
#pragma once

#include "chess/lessons/CFrameChessLessonRoom.h"
#include "chess/lessons/CZQChessLessonMngBase.h"
#include "chess/lessons/CZQChessRecordFiles.h"
#include "chess/lessons/CZQChessRecordRows.h"
#include "client/CMainForm.h"

// A chess lesson room of one game over its lesson board: what both sides do
// with the board alike (size, skin, sounds, coordinates, the study record,
// the record's description and saving it).
template <TZQChessKind Kind> class TFrameChessLessonBoardRoom : public TFrameChessLessonRoom {
public:
    using Board = TZQChessLessonMngBase<Kind>;

    TFrameChessLessonBoardRoom(TMainForm& main, int roomtype)
        : TFrameChessLessonRoom(main, int(Kind), roomtype) {}

    void reset_GoImg(TZQGoResourceMIX*) override { resize_Board(); }
    // The two games' boards name their sound switch differently. The branch is chosen at compile
    // time, so each game's board needs only its own method.
    void set_StoneSoundAffect(bool issd) override {
        Board* board = get_LessonBoard();
        if (!board)
            return;
        if constexpr (Kind == TZQChessKind::International)
            board->set_StoneSoundAffect(issd);
        else
            board->set_IsPlaySound(issd);
    }

protected:
    // Null until the side has made its board.
    virtual Board* get_LessonBoard() const = 0;

    void resize_Board() override {
        if (Board* board = get_LessonBoard())
            board->to_ResizeBdSize();
    }
    QString get_StudyRecord() const override {
        const Board* board = get_LessonBoard();
        return board ? board->get_NowStdyDlgQPString() : QString();
    }
    int get_BoardMode() const override {
        const Board* board = get_LessonBoard();
        return board ? board->Mng_Mode : ChsLessonEmpty;
    }
    // The room title reads entries 0, 1, 2 and 7 of the short list, so a change to the order of
    // that list also changes the title.
    QStringList get_RecordLines(bool simple) const override {
        const Board* board = get_LessonBoard();
        if (!board)
            return {};
        const TZQChessRecordTexts texts = TZQChessRecordRows<Kind>::record_Texts(*m_main.LANG_DIC);
        return simple ? board->Manul_Chs.get_QPInfoShowStrListSimple(texts)
                      : board->Manul_Chs.get_QPInfoShowStrList(texts);
    }
    void save_Record() override {
        if (const Board* board = get_LessonBoard())
            TZQChessRecordFiles<Kind>::save_ByDialog(m_main, this, board->Manul_Chs,
                                                     m_main.LANG_DIC->CAP_SGFSAVE);
    }
    void paint_Coordinates() override {
        if (Board* board = get_LessonBoard())
            board->to_PaintBoardCod();
    }
};
