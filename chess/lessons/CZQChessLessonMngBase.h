#pragma once

#include "chess/CZQChessMngKind.h"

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
template <TZQChessKind Kind> class TZQChessLessonMngBase : public TZQChessMngKind<Kind>::Base {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = typename Game::Base;
    using QiPu = typename Game::QiPu;
    using Stone = typename Game::Stone;
    using Move = typename Game::Move;
    using Mark = typename Game::Mark;
    static constexpr int AddNothing = -1, AddPiece = 1, AddMark = 2;
    static constexpr int MaxLetterMarks = 26;

    TZQChessLessonMngBase(QWidget* Owner, TZQGoResourceMIX* resmix);

    QString get_NowStdyDlgQPString() const;
    bool set_AddToBoardStone(const Stone& st);
    bool clear_AddMark();
    void to_PaintAddMark();
    void to_ResizeBdSize();
    void to_PaintBoardCod();
    static bool is_StudyMode(int mode);

    QList<Stone> St_BoardStones;
    QList<Move> St_AddMoves;
    QList<Move> Ply_AddMoves;
    QiPu Manul_Chs;
    int Index_QPStep = -1;
    int Index_StdStep = -1;
    QList<Mark> Add_Marks;
    int add_mode = AddNothing;
    Stone add_stone;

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
    static bool is_Piece(int type, int colour) {
        return type >= 1 && type <= Game::PieceTypes && Base::Board::is_Colour(colour);
    }
    void show_Notice(QString TZQGOLangDic::*text) const;

private:
    void clear_Lists();
    void reset_ToRecordStart();
    int record_Count() const { return int(Manul_Chs.stone_id.size()); }
    bool at_RecordEnd() const { return Index_QPStep >= record_Count(); }
    void draw_Mark(const Mark& mark);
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
