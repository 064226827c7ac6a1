#pragma once

#include "chess/lessons/CZQChessRecordBoardMng.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

// Lesson board modes, the same for the teacher's and the students' boards,
// the entry message and the lesson recording.
enum TZQChessLessonMode {
    ChsLessonEmpty = -1,
    ChsLessonSetup = 1,
    ChsLessonSetupPlay = 2,
    ChsLessonSetupStudy = 3,
    ChsLessonOpeningPlay = 4,
    ChsLessonOpeningStudy = 5,
    ChsLessonRecord = 6,
    ChsLessonRecordStudy = 7,
};

// What the teacher's and the students' lesson boards share: the lesson
// record, the set-up, play and study lists, the modes and every step that
// changes them. The teacher's board announces what these steps did; the
// students' board repeats the steps it is told of, so both run the same code.
// Each step returns whether anything changed.
template <TZQChessKind Kind> class TZQChessLessonMngBase : public TZQChessRecordBoardMng<Kind> {
public:
    using Record = TZQChessRecordBoardMng<Kind>;
    using typename Record::Base;
    using typename Record::Game;
    using typename Record::Mark;
    using typename Record::Move;
    using typename Record::QiPu;
    using typename Record::Stone;

    TZQChessLessonMngBase(QWidget* Owner, TZQGoResourceMIX* resmix);

    QString get_NowStdyDlgQPString() const;
    bool clear_AddMark();
    void to_PaintAddMark() override;
    static bool is_StudyMode(int mode);

    QList<Move> Ply_AddMoves;

protected:
    // Called after letter marks went away by any step; the teacher announces it.
    std::function<void()> on_MarksCleared;

    bool do_ClrBoardAll();
    void do_NewBoardAll();
    bool do_EnterSetup();
    void do_SetupToPlay();
    bool do_LoadFromString(const QString& qpstr);
    bool do_BeginStudy();
    bool do_EndStudy();
    bool do_PlaceStone(const TPoint& at);
    void do_AddMark(const TPoint& at, const QString& text);
    // A move that the board accepted, with its result, into the mode's list.
    void keep_Move(const Move& move);

    bool go_Next();
    bool go_Next5();
    bool go_End();
    bool go_Jump(int stdx);
    bool go_Pres();
    bool go_Pres5();
    bool go_Start();

    static bool is_OnBoard(int x, int y) { return Base::Board::is_CorctPos(x, y); }
    void show_Notice(QString TZQGOLangDic::*text) const;

private:
    void clear_Lists();
    void reset_ToRecordStart();
    bool at_RecordEnd() const { return this->Index_QPStep >= this->record_Count(); }
    // A record with moves; an empty one only has its marks drawn again.
    bool has_Record();
    // The record mode with steps ahead; at the record's end, as when empty,
    // only the marks are drawn again.
    bool can_GoForward();
    void erase_Piece(const TPoint& at);
    void draw_Piece(const TPoint& at);
    void clear_Status();

    bool setup_Back();
    bool setup_Back5();
    bool setup_Start();
    bool play_Back();
    bool play_Back5();
    bool play_Start();
    bool record_Back();
    bool record_Back5();
    bool record_Start();
    bool study_Back();
    bool study_Back5();
    bool study_Start();
    using Step = bool (TZQChessLessonMngBase::*)();
    bool by_Mode(Step setup, Step play, Step record, Step study);
};

extern template class TZQChessLessonMngBase<TZQChessKind::Chinese>;
extern template class TZQChessLessonMngBase<TZQChessKind::International>;
